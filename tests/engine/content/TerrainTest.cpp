// The 2D terrain kit: outlines cut into triangles, meshes with fill, edge and caps, materials
// read from content, paths with colliders that things stand on, and forcing another material
// onto a path at run time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LevelFixture.hpp"
#include "engine/content/DynamicBox.hpp"
#include "engine/content/TerrainPath.hpp"
#include "engine/content/Triangulation.hpp"
#include "engine/core/Log.hpp"

namespace ef::test {
namespace {

using ::testing::HasSubstr;

// Sums the signed areas of the triangles, half the cross product of two sides. (0,0), (2,0), (2,2)
// gives (2*2 - 2*0) / 2 = 2, and the same corners clockwise give -2. A triangle with the wrong
// winding therefore lowers the sum. Fewer than three indices give 0.
float TriangleArea(const std::vector<Vec2>& p, const std::vector<int>& tris) {
    float sum = 0;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vec2 a = p[size_t(tris[t])], b = p[size_t(tris[t + 1])], c = p[size_t(tris[t + 2])];
        sum += ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

// Unlike TriangleArea this takes absolute values, so winding has no effect. Triangles that overlap
// are counted twice, which makes the sum too large and exposes them when it is compared with the
// expected area.
float PieceArea(const TerrainPiece& piece) {
    float sum = 0;
    for (size_t t = 0; t + 2 < piece.indices.size(); t += 3) {
        const Vec2 a = piece.vertices[size_t(piece.indices[t])].position;
        const Vec2 b = piece.vertices[size_t(piece.indices[t + 1])].position;
        const Vec2 c = piece.vertices[size_t(piece.indices[t + 2])].position;
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

// Checks the return value and the signed area together. The clockwise square must also give +4, so
// the cutter has to turn its triangles counter-clockwise whatever the direction of the outline.
TEST(Triangulation, CutsSimpleOutlinesOfEitherWindingAndRefusesCrossedOnes) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        bool ok;
        float area;
    };
    // The L is a 3 x 1 foot with a 1 x 2 upright, so 3 + 2 = 5. Refused outlines expect area 0.
    const Case cases[] = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true, 4},
        {"square clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, true, 4},
        {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, true, 5},
        {"collinear points", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, true, 2},
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, false, 0},
        {"flat", {{0, 0}, {1, 0}, {2, 0}}, false, 0},
        {"two points", {{0, 0}, {1, 1}}, false, 0},
    };
    for (const Case& c : cases) {
        // A new vector for each case, so triangles of an earlier outline cannot be summed with the
        // points of this one.
        std::vector<int> tris;
        EXPECT_EQ(TriangulatePolygon(c.outline, tris), c.ok) << c.name;
        EXPECT_NEAR(TriangleArea(c.outline, tris), c.area, 1e-4)
            << c.name;  // all counter-clockwise
    }
}

TEST(TerrainMesh, ClosedOutlineFillsItsAreaAndEdgesItsTop) {
    Result<TerrainMaterial> m = TerrainMaterial::Load("theme1");
    ASSERT_TRUE(m) << m.error();
    const std::vector<Vec2> box{{0, 0}, {5, 0}, {5, 3}, {0, 3}};
    Result<TerrainMesh> mesh = TerrainMesh::Build(box, true, *m);
    ASSERT_TRUE(mesh) << mesh.error();
    // The fill is cut along the 2 x 2 repeat grid yet covers exactly the outline.
    EXPECT_NEAR(PieceArea(mesh->fill), 15, 1e-3);
    // outlineTriangles counts the triangles before the grid cut, three indices apiece. The 5 x 3
    // box spans several grid cells, so the cut fill must hold more indices than that.
    EXPECT_GT(mesh->fill.indices.size(), size_t(mesh->outlineTriangles) * 3);
    // Cutting along the repeat keeps u between 0 and 1 inside a piece, where an uncut 5 wide box
    // would run through two and a half repeats.
    for (const TerrainVertex& v : mesh->fill.vertices) {
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.x, 1);
    }
    EXPECT_EQ(mesh->topRuns, 1);  // only the top edge faces up
    // The top is 5 long, so the strip is a 5 by edgeHeight rectangle. The caps are separate pieces
    // and do not add to this area.
    EXPECT_NEAR(PieceArea(mesh->edge), 5 * m->edgeHeight, 1e-3);
    EXPECT_FALSE(mesh->leftCap.empty());
    EXPECT_FALSE(mesh->rightCap.empty());
    // The strip stands edgeRaise above the outline; caps reach capWidth past its ends.
    EXPECT_NEAR(mesh->bounds.y + mesh->bounds.height, 3 + m->edgeRaise, 1e-4);
    // The outline starts at x = 0, so the left bound is the cap's width to the left of it.
    EXPECT_NEAR(mesh->bounds.x, -m->capWidth, 1e-4);
}

TEST(TerrainMesh, OpenPathsEdgeOnlyTheirUpwardRuns) {
    Result<TerrainMaterial> m = TerrainMaterial::Load("theme1");
    ASSERT_TRUE(m) << m.error();
    // Flat, then a wall straight down, then flat again: two runs, no fill.
    const std::vector<Vec2> steps{{0, 2}, {3, 2}, {3, 0}, {6, 0}};
    Result<TerrainMesh> mesh = TerrainMesh::Build(steps, false, *m);
    ASSERT_TRUE(mesh) << mesh.error();
    EXPECT_TRUE(mesh->fill.empty());
    // The vertical wall between (3,2) and (3,0) faces sideways, so it gets no edge and splits the
    // path into two runs.
    EXPECT_EQ(mesh->topRuns, 2);
    // Drawn right to left it is the same ledge.
    const std::vector<Vec2> reversed{{6, 0}, {3, 0}, {3, 2}, {0, 2}};
    Result<TerrainMesh> back = TerrainMesh::Build(reversed, false, *m);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->topRuns, 2);
    // Equal areas show that the direction of drawing decides neither which side is up nor how much
    // gets an edge.
    EXPECT_NEAR(PieceArea(back->edge), PieceArea(mesh->edge), 1e-4);

    // One point makes no segment, so there is nothing to build and the result is an error.
    EXPECT_FALSE(TerrainMesh::Build(std::vector<Vec2>{{0, 0}}, false, *m));
    // The sides (0,0)-(2,2) and (2,0)-(0,2) meet at (1,1).
    Result<TerrainMesh> crossed =
        TerrainMesh::Build(std::vector<Vec2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true, *m);
    ASSERT_FALSE(crossed);
    EXPECT_THAT(crossed.error(), HasSubstr("crosses itself"));
}

TEST(TerrainMaterial, EveryThemeLoadsAndBadDocumentsSayWhatIsWrong) {
    for (const char* theme : {"theme1", "theme2", "theme3", "theme4"}) {
        Result<TerrainMaterial> m = TerrainMaterial::Load(theme);
        ASSERT_TRUE(m) << m.error();
        EXPECT_EQ(m->name, theme);
        EXPECT_FALSE(m->edge.empty());
    }
    struct Case {
        const char* json;
        const char* says;
    };
    // Each document breaks one rule, and the message must hold both the file name and the reason.
    // The misspelt "fil" shows that unknown keys are errors and are not skipped.
    const Case cases[] = {
        {R"({"edge": "a"})", "\"fill\" (a sprite name) is required"},
        {R"({"fill": "a", "fil": "b"})", "unknown key \"fil\""},
        {R"({"fill": "a", "edgeHeight": "thick"})", "\"edgeHeight\" must be a number"},
        {R"({"fill": "a", "fillSize": [2]})", "\"fillSize\" must be two positive numbers"},
        {R"({"fill": "a", "color": "red"})", "\"color\" must be a colour"},
        {R"({"fill": "a", "topAngle": 120})", "at most 90 degrees"},
        {R"([1, 2])", "not a JSON object"},
    };
    for (const Case& c : cases) {
        Result<TerrainMaterial> m = TerrainMaterial::Parse(c.json, "x", "x.material.json");
        ASSERT_FALSE(m) << c.json;
        EXPECT_THAT(m.error(), HasSubstr("x.material.json")) << c.json;
        EXPECT_THAT(m.error(), HasSubstr(c.says)) << c.json;
    }
    // A name that climbs into another folder must give an error, not a material.
    EXPECT_FALSE(TerrainMaterial::Load("../levels/fixture_001"));
}

// Terrain paths in an otherwise empty scene, built in code with no map file. Tests add ground with
// Path and falling bodies with Box, then run frames.
class TerrainPathTest : public LevelFixture {
  protected:
    void SetUp() override {
        // The base must run first, as it fills the registry and the options.
        LevelFixture::SetUp();
        // A default Status counts as success, so this builder loads a scene with no objects.
        runtime.scenes().Register(0, "Terrain", [](Scene&) { return Status{}; });
        ASSERT_TRUE(runtime.scenes().LoadSceneImmediate(0));
    }
    // The component is added before its points are known, so Rebuild has to be called once they
    // are set. The check is an EXPECT because a fatal ASSERT needs a function that returns void;
    // callers that depend on the shape test built() themselves.
    TerrainPath* Path(std::vector<Vec2> points, bool closed) {
        GameObject* go = scene().CreateGameObject("Path");
        auto* path = go->AddComponent<TerrainPath>();
        path->points = std::move(points);
        path->closed = closed;
        Status built = path->Rebuild();
        EXPECT_TRUE(built) << built.error();
        return path;
    }
    GameObject* Box(Vec2 at) {
        GameObject* go = scene().CreateGameObject("Box");
        go->transform().SetPosition({at, 0});
        go->AddComponent<DynamicBox>();
        return go;
    }
};

TEST_F(TerrainPathTest, ThingsLandOnClosedPathsAndOnTopOfOpenLedges) {
    TerrainPath* ground = Path({{-5, -1}, {5, -1}, {5, 0}, {-5, 0}}, true);
    ASSERT_TRUE(ground->built());
    // Path sets neither tag nor layer, so both values come from the component.
    EXPECT_EQ(ground->gameObject().tag, "Ground");
    EXPECT_EQ(ground->gameObject().layer, 10);
    Path({{-2, 3}, {2, 3}}, false);  // a ledge
    // x = 4 lies outside the ledge, which spans -2 to 2, so this box falls past it to the ground
    // at y = 0. The other one starts above the ledge and must stop at y = 3.
    GameObject* onGround = Box({4, 2});
    GameObject* onLedge = Box({0, 5});
    runtime.RunFrames(120);
    // The box comes to rest with its centre half a unit above the surface: 0 + 0.5 here and 3 +
    // 0.5 on the ledge.
    EXPECT_NEAR(onGround->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(onLedge->transform().position().y, 3.5f, 0.05f);
}

TEST_F(TerrainPathTest, ForcingAMaterialRebuildsDrawingAndCollider) {
    TerrainPath* path = Path({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, true);
    ASSERT_TRUE(path->built());
    // A copy, taken before the change, so it can be compared with the rebuilt collider's points.
    const std::vector<Vec2> outline = path->collider()->points();
    ASSERT_TRUE(path->SetMaterial("theme3"));
    EXPECT_EQ(path->material, "theme3");
    EXPECT_EQ(path->activeMaterial().name, "theme3");
    EXPECT_EQ(path->activeMaterial().fill, "art/tiles/terrain/theme3_fill");
    EXPECT_EQ(path->collider()->points(), outline);
    EXPECT_EQ(path->gameObject().GetComponents<EdgeCollider2D>().size(),
              1u);  // rebuilt, not added again
    // Friction belongs to the material, so a new material must reach the collider as well as the
    // drawing.
    EXPECT_FLOAT_EQ(path->collider()->friction(), path->activeMaterial().friction);

    // Capturing starts here, so the warning found below comes from the failed call and not from
    // the earlier change.
    log::LogCapture logs;
    EXPECT_FALSE(path->SetMaterial("no_such_material"));
    // A failed change leaves both the field and the loaded material as they were, so the two still
    // agree.
    EXPECT_EQ(path->material, "theme3");
    EXPECT_EQ(path->activeMaterial().name, "theme3");
    EXPECT_TRUE(logs.Contains(log::Level::Warning, "no terrain material \"no_such_material\""));
}

TEST_F(TerrainPathTest, ABrokenOutlineKeepsThePreviousShape) {
    TerrainPath* path = Path({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, true);
    // This is the number of indices, three per triangle. It serves as a fingerprint of the good
    // shape.
    const size_t triangles = path->mesh().fill.indices.size();
    // The bow tie again. Assigning points changes nothing that is built until Rebuild runs, and
    // when that fails the old mesh stays.
    path->points = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    Status s = path->Rebuild();
    ASSERT_FALSE(s);
    EXPECT_THAT(s.error(), HasSubstr("crosses itself"));
    EXPECT_EQ(path->mesh().fill.indices.size(), triangles);
    EXPECT_EQ(path->collider()->points().size(), 4u);
}

}  // namespace
}  // namespace ef::test
