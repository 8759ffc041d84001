// The level builder on our fixture level and on small maps: what each map element becomes,
// where it lands in world units, what the references point at, and that the level plays
// (boxes fall onto the tile colliders, the trigger notices them).
#include <gtest/gtest.h>

#include "LevelFixture.hpp"
#include "engine/content/DynamicBox.hpp"
#include "engine/content/LevelMap.hpp"
#include "engine/content/SpawnPoint.hpp"
#include "engine/content/TerrainPath.hpp"
#include "engine/content/TileCollision.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/time/Time.hpp"

namespace ef::test {
namespace {

class FixtureLevel : public LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Status s = Load(kLevels / "fixture_001.tmj");
        ASSERT_TRUE(s) << s.error();
    }
    void ExpectAt(const std::string& path, Vec2 world) {
        GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        EXPECT_NEAR(o->transform().position().x, world.x, 1e-4) << path;
        EXPECT_NEAR(o->transform().position().y, world.y, 1e-4) << path;
    }
};

TEST_F(FixtureLevel, MapBecomesLevelRootWithSizeAndProperties) {
    auto* info = scene().FindObjectOfType<LevelMap>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->gameObject().name, "Level");
    EXPECT_EQ(info->mapName, "fixture_001.tmj");
    EXPECT_EQ(info->width, 30);
    EXPECT_EQ(info->height, 16);
    EXPECT_EQ(info->bounds(), (Rect{0, 0, 30, 16}));
    Result<std::string> theme = info->properties.GetString("theme", "");
    ASSERT_TRUE(theme);
    EXPECT_EQ(*theme, "Theme1");
}

TEST_F(FixtureLevel, TileLayersDrawTheirCellsWithTilesetArtAndSortingLayers) {
    auto* ground = Find("Level/Ground")->GetComponent<TileLayerRenderer>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->sortingLayerName, "Ground");
    // Floor (2 rows of 30), walls (2 x 8), platform 4, planks 6, step 2.
    EXPECT_EQ(ground->quads().size(), 60u + 16u + 4u + 6u + 2u);
    ASSERT_FALSE(ground->arts().empty());
    EXPECT_EQ(ground->arts()[0].art, "art/tiles/theme1/tiles.svg");
    // Tiled row 15 (the bottom row, soil: local id 1) is world y 0..1.
    bool bottomSoil = false;
    for (const TileQuad& q : ground->quads())
        if (q.min == Vec2{0, 0}) {
            const TileArt& a = ground->arts()[q.art];
            bottomSoil = a.region == Rect{1.0f / 8, 0, 1.0f / 8, 0.5f};
        }
    EXPECT_TRUE(bottomSoil);

    auto* background = Find("Level/Background")->GetComponent<TileLayerRenderer>();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->sortingLayerName, "Default");
    EXPECT_EQ(background->sortingOrder, -100);
}

TEST_F(FixtureLevel, SolidTilesBecomeFewMergedGroundBoxes) {
    GameObject* collision = Find("Level/TileCollision");
    ASSERT_NE(collision, nullptr);
    EXPECT_EQ(collision->tag, "Ground");
    EXPECT_EQ(collision->layer, 10);
    const auto boxes = collision->GetComponents<BoxCollider2D>();
    // Floor, two walls, platform, planks, step: decoration and background tiles are not solid.
    std::string all;
    for (BoxCollider2D* b : boxes) all += Num(b->offset()) + Num(b->size()) + " ";
    ASSERT_EQ(boxes.size(), 6u) << all;
    float area = 0;
    bool floor = false;
    for (BoxCollider2D* b : boxes) {
        area += b->size().x * b->size().y;
        floor = floor || (b->size() == Vec2{30, 2} && b->offset() == Vec2{15, 1});
    }
    EXPECT_TRUE(floor);
    EXPECT_FLOAT_EQ(area, 60 + 16 + 4 + 6 + 2);
}

TEST_F(FixtureLevel, ObjectsBecomeTheirClassesAtTheirWorldPlaces) {
    // Rectangles at their centre, y flipped: Box 1 is 64 px at (384, 320) of a 1024 px map.
    ExpectAt("Level/Objects/Box 1", {6.5f, 10.5f});
    GameObject* box = Find("Level/Objects/Box 1");
    ASSERT_NE(box->GetComponent<DynamicBox>(), nullptr);
    ASSERT_NE(box->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(box->GetComponent<BoxCollider2D>()->size(), (Vec2{1, 1}));
    EXPECT_EQ(box->tag, "box");
    EXPECT_EQ(box->GetComponent<DynamicBox>()->mass, 1);
    EXPECT_EQ(Find("Level/Objects/Box 2")->GetComponent<DynamicBox>()->mass, 2);
    auto* look = box->GetComponent<SpriteRenderer>();
    ASSERT_NE(look, nullptr);  // from the map's "sprite" property
    EXPECT_EQ(look->spriteName, "art/tiles/crate");
    EXPECT_EQ(look->size, (Vec2{1, 1}));

    // A tile object takes its tile's class and draws its tile.
    GameObject* crate = Find("Level/Objects/Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_NE(crate->GetComponent<DynamicBox>(), nullptr);
    auto* art = crate->GetComponent<TileLayerRenderer>();
    ASSERT_NE(art, nullptr);
    ASSERT_EQ(art->quads().size(), 1u);
    EXPECT_EQ(art->quads()[0].min, (Vec2{-0.5f, -0.5f}));
    ExpectAt("Level/Objects/Crate", {21.5f, 11.5f});

    GameObject* zone = Find("Level/Objects/Zone");
    ASSERT_NE(zone->GetComponent<TriggerZone>(), nullptr);
    auto* area = zone->GetComponent<BoxCollider2D>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isTrigger());
    EXPECT_EQ(area->size(), (Vec2{4, 3}));
    ExpectAt("Level/Objects/Zone", {7, 3.5f});

    SpawnPoint* fire = SpawnPoint::Find(scene(), "Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->gameObject().name, "Fire");
    ExpectAt("Level/Objects/Fire", {2, 2.25f});
    EXPECT_NE(SpawnPoint::Find(scene(), "Ice"), nullptr);
    EXPECT_EQ(SpawnPoint::Find(scene(), "Pet"), nullptr);
}

TEST_F(FixtureLevel, TerrainPathsGetMaterialAndGroundColliders) {
    auto* hill = Find("Level/Terrain/Hill")->GetComponent<TerrainPath>();
    ASSERT_NE(hill, nullptr);
    EXPECT_TRUE(hill->built());
    EXPECT_TRUE(hill->closed);
    EXPECT_EQ(hill->activeMaterial().name, "theme1");
    EXPECT_EQ(hill->gameObject().tag, "Ground");
    EXPECT_EQ(hill->gameObject().layer, 10);
    ASSERT_NE(hill->collider(), nullptr);
    EXPECT_EQ(hill->collider()->mode(), EdgeMode2D::Loop);
    EXPECT_EQ(hill->collider()->points().size(), 5u);
    EXPECT_GT(hill->mesh().fill.indices.size(), 0u);
    EXPECT_EQ(hill->mesh().topRuns, 1);

    auto* ledge = Find("Level/Terrain/Ledge")->GetComponent<TerrainPath>();
    ASSERT_NE(ledge, nullptr);
    EXPECT_FALSE(ledge->closed);
    ASSERT_NE(ledge->collider(), nullptr);
    EXPECT_EQ(ledge->collider()->mode(), EdgeMode2D::Chain);
    // Rising to the right: 256 px across, 32 px up.
    EXPECT_EQ(ledge->collider()->points().back(), (Vec2{4, 0.5f}));
}

TEST_F(FixtureLevel, CollisionLayerObjectsBecomeStaticGround) {
    GameObject* left = Find("Level/Collision/Left bound");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->tag, "Ground");
    EXPECT_EQ(left->layer, 10);
    ASSERT_NE(left->GetComponent<BoxCollider2D>(), nullptr);
    EXPECT_EQ(left->GetComponent<BoxCollider2D>()->size(), (Vec2{1, 16}));
    EXPECT_EQ(left->GetComponent<Rigidbody2D>(), nullptr);
}

TEST_F(FixtureLevel, BoxesFallOntoTheGroundAndTheTriggerLogsThem) {
    log::LogCapture logs;
    auto* zone = Find("Level/Objects/Zone")->GetComponent<TriggerZone>();
    runtime.RunFrames(180);  // 3 s
    const Vec3 box = Find("Level/Objects/Box 1")->transform().position();
    EXPECT_NEAR(box.y, 2.5f, 0.05f);  // resting on the floor, whose top is y = 2
    EXPECT_NEAR(Find("Level/Objects/Crate")->transform().position().y, 7.5f,
                0.05f);  // on the planks
    EXPECT_GE(zone->enterCount(), 1);
    EXPECT_TRUE(logs.Contains("Trigger \"Zone\": \"Box 1\" entered"));
}

TEST_F(LevelFixture, ReferencesPointAtWhatTheNamedObjectsBecame) {
    Status s = Load(kFixtures / "references.tmj");
    ASSERT_TRUE(s) << s.error();
    auto* sw = scene().FindObjectOfType<SwitchButton>();
    ASSERT_NE(sw, nullptr);
    // A component-typed field takes the named object's component; "class" counts like "type".
    ASSERT_TRUE(sw->Rope);
    EXPECT_EQ(sw->Rope->gameObject().name, "Rope");
    ASSERT_TRUE(sw->pos1);
    EXPECT_EQ(sw->pos1->name, "Top");
    ASSERT_TRUE(sw->pos2);
    EXPECT_EQ(sw->pos2->name, "Bottom");
    EXPECT_EQ(sw->speed, 3);  // an int property sets a float field

    // A prefab class: the map's property overrides the prefab's value, the rest is the prefab's.
    GameObject* bottom = sw->pos2.Get();
    EXPECT_EQ(bottom->tag, "pos");
    EXPECT_EQ(bottom->GetComponent<SpawnPoint>()->id, "from map");

    GameObject* hidden = scene().Find("Level/Objects/Hidden");
    EXPECT_EQ(hidden, nullptr);  // Find skips inactive objects
    std::vector<SpawnPoint*> all;
    scene().FindObjectsOfType(all, true);
    bool hiddenInactive = false;
    for (SpawnPoint* p : all)
        hiddenInactive =
            hiddenInactive || (p->gameObject().name == "Hidden" && !p->gameObject().activeSelf());
    EXPECT_TRUE(hiddenInactive);

    // Tiled turns a rectangle clockwise about its top-left corner.
    GameObject* tilted = Find("Level/Objects/Tilted");
    ASSERT_NE(tilted, nullptr);
    EXPECT_FLOAT_EQ(tilted->transform().localRotation(), -90);
    EXPECT_NEAR(tilted->transform().position().x, 0.5f, 1e-5);
    EXPECT_NEAR(tilted->transform().position().y, 2.0f, 1e-5);
}

TEST(MergeSolidCells, CoversEverySolidCellOnceWithFewRectangles) {
    struct Case {
        const char* name;
        int width, height;
        std::vector<uint8_t> cells;
        size_t rectangles;
    };
    const Case cases[] = {
        {"empty", 3, 2, {0, 0, 0, 0, 0, 0}, 0},
        {"full", 3, 2, {1, 1, 1, 1, 1, 1}, 1},
        {"floor with a hole", 5, 1, {1, 1, 0, 1, 1}, 2},
        {"L shape", 3, 3, {1, 0, 0, 1, 0, 0, 1, 1, 1}, 2},
        {"checker", 2, 2, {1, 0, 0, 1}, 2},
        {"step", 4, 2, {0, 0, 1, 1, 1, 1, 1, 1}, 2},
        // A pillar on a floor must not cut the floor in two.
        {"pillar on a floor", 5, 3, {0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1}, 2},
    };
    for (const Case& c : cases) {
        const std::vector<CellRect> rects = MergeSolidCells(c.cells, c.width, c.height);
        EXPECT_EQ(rects.size(), c.rectangles) << c.name;
        std::vector<int> covered(c.cells.size(), 0);
        for (const CellRect& r : rects)
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width; ++x) ++covered[size_t(y * c.width + x)];
        for (size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_EQ(covered[i], c.cells[i] ? 1 : 0) << c.name << " cell " << i;
    }
}

TEST(TileLayerRenderer, CornerUvsFollowTiledFlips) {
    using Uv = std::array<Vec2, 4>;  // top-left, top-right, bottom-right, bottom-left
    EXPECT_EQ(TileLayerRenderer::CornerUvs(0),
              (Uv{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}));
    EXPECT_EQ(TileLayerRenderer::CornerUvs(kTiledFlipHorizontal),
              (Uv{Vec2{1, 0}, Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}}));
    EXPECT_EQ(TileLayerRenderer::CornerUvs(kTiledFlipVertical),
              (Uv{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}}));
    // Diagonal + horizontal is Tiled's 90 degrees clockwise: the art's bottom-left shows top-left.
    EXPECT_EQ(TileLayerRenderer::CornerUvs(kTiledFlipDiagonal | kTiledFlipHorizontal),
              (Uv{Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}}));
}

}  // namespace
}  // namespace ef::test
