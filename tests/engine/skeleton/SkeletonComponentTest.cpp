// Skeletons in a running frame loop: a world Skeleton2D drawn through the render system with
// its sorting, an interface SkeletonImage on the canvas, and SkeletonSystem's clocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/skeleton/SkeletonSystem.hpp"
#include "engine/time/Time.hpp"
#include "tests/engine/render/RenderFixture.hpp"
#include "tests/engine/ui/UiFixture.hpp"

namespace ef::test {
namespace {

constexpr Rgba8 kBody{216, 69, 43, 255};  // "Char/B1" body, #d8452b
constexpr Rgba8 kBlue{0, 0, 255, 255};

struct SkeletonWorld : RenderFixture {
    SkeletonSystem skeletons;
    void SetUp() override {
        RenderFixture::SetUp();
        rt.AddSystem(&skeletons, SkeletonSystem::kOrder);
        camera->orthographicSize = 1;  // 180 pixels per unit: the walker is 234 pixels tall
    }
    void TearDown() override {
        rt.RemoveSystem(&skeletons);
        Time::SetTimeScale(1);
        RenderFixture::TearDown();
    }
    Skeleton2D* Walker(Vec2 at, const char* skin = "Char/B1") {
        GameObject* go = scene->CreateGameObject("Walker");
        go->transform().SetPosition({at.x, at.y, 0});
        auto* sk = go->AddComponent<Skeleton2D>();
        sk->initialSkin = skin;
        EXPECT_TRUE(sk->Load("test/walker"));
        return sk;
    }
};

TEST_F(SkeletonWorld, DrawsAtItsTransformWithSortingAndTint) {
    Skeleton2D* sk = Walker({0, 0});
    // Left of the front arm, over the body (torso at 0.55, body 0.3 wide centred 0.22 above).
    const Vec2 onBody{-0.1f, 0.65f};
    EXPECT_TRUE(Near(At(Frame(), *camera, onBody), kBody)) << At(Frame(), *camera, onBody);

    SpriteRenderer* cover = AddSprite("Cover", SolidSprite(kBlue, 0.1f), onBody, 1);
    EXPECT_EQ(At(Frame(), *camera, onBody), kBlue);
    cover->sortingOrder = -1;
    EXPECT_TRUE(Near(At(Frame(), *camera, onBody), kBody));
    cover->gameObject().SetActive(false);

    sk->transform().SetPosition({1, 0, 0});
    Image moved = Frame();
    EXPECT_TRUE(Near(At(moved, *camera, {0.9f, 0.65f}), kBody));
    EXPECT_TRUE(Near(At(moved, *camera, onBody), kBackground));

    sk->color = {1, 1, 1, 0};
    EXPECT_TRUE(Near(At(Frame(), *camera, {0.9f, 0.65f}), kBackground));
}

TEST_F(SkeletonWorld, SystemAdvancesOnScaledTimeAndCallsBack) {
    Skeleton2D* sk = Walker({0, 0});
    int steps = 0;
    std::vector<std::string> completed;
    sk->onEvent = [&](SkeletonTrack&, std::string_view e) { steps += e == "step"; };
    sk->onComplete = [&](SkeletonTrack& t) { completed.push_back(t.animation); };
    ASSERT_NE(sk->SetAnimation(0, "walk", true), nullptr);
    rt.RunFrames(50);  // 0.83 s: one pass and a little
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completed, (std::vector<std::string>{"walk"}));

    // Paused game: the world skeleton stands still unless it runs on real time.
    Time::SetTimeScale(0);
    const float before = sk->GetCurrent(0)->trackTime;
    rt.RunFrames(12);
    EXPECT_FLOAT_EQ(sk->GetCurrent(0)->trackTime, before);
    sk->useUnscaledTime = true;
    rt.RunFrames(12);
    EXPECT_NEAR(sk->GetCurrent(0)->trackTime, before + 0.2f, 1e-4f);
    Time::SetTimeScale(1);
    sk->useUnscaledTime = false;

    sk->SetEnabled(false);
    rt.RunFrames(6);
    EXPECT_NEAR(sk->GetCurrent(0)->trackTime, before + 0.2f, 1e-4f);
    sk->SetEnabled(true);

    // A one-shot: its length, then its completion, holding the last pose.
    EXPECT_FLOAT_EQ(sk->AnimationDuration("jump"), 0.6f);
    EXPECT_FLOAT_EQ(sk->AnimationDuration("fly"), -1.0f);
    completed.clear();
    sk->SetAnimation(0, "jump", false);
    rt.RunFrames(40);
    EXPECT_EQ(completed, (std::vector<std::string>{"jump"}));
    EXPECT_TRUE(sk->GetCurrent(0)->IsComplete());
}

TEST_F(SkeletonWorld, BonesFollowTheTransformAndFlip) {
    Skeleton2D* sk = Walker({1, 0});
    // The hand hangs 0.34 below the right shoulder (0.05, 0.93).
    Vec2 hand = sk->BoneWorldPosition("hand");
    EXPECT_NEAR(hand.x, 1.05f, 1e-4f);
    EXPECT_NEAR(hand.y, 0.59f, 1e-4f);
    sk->flipX = true;
    EXPECT_NEAR(sk->BoneWorldPosition("hand").x, 0.95f, 1e-4f);
    EXPECT_NEAR(sk->BoneWorldPosition("no such bone").x, 1.0f, 1e-4f);  // the root
    Rect bounds;
    ASSERT_TRUE(sk->GetWorldBounds(bounds));
    EXPECT_NEAR(bounds.y, 0, 1e-4f);  // the feet
    EXPECT_GT(bounds.y + bounds.height, 1.3f);
}

TEST_F(SkeletonWorld, BadNamesWarnAndKeepWhatWasShown) {
    log::LogCapture capture;
    GameObject* go = scene->CreateGameObject("Broken");
    auto* broken = go->AddComponent<Skeleton2D>();
    EXPECT_FALSE(broken->Load("test/nobody"));
    EXPECT_TRUE(capture.Contains(log::Level::Warning, "Skeleton2D on \"Broken\": "));
    EXPECT_TRUE(capture.Contains("test/nobody.skel.json: cannot find"));
    rt.RunFrames(2);  // nothing loaded: nothing drawn, nothing breaks

    Skeleton2D* sk = Walker({0, 0});
    sk->SetAnimation(0, "walk", true);
    sk->SetSkin("Char/B99");
    EXPECT_TRUE(capture.Contains("test/walker: no skin \"Char/B99\""));
    EXPECT_EQ(sk->player().FindSlot("body")->attachment, nullptr);  // default skin: no body
    EXPECT_EQ(sk->SetAnimation(0, "boy_fly", true), nullptr);
    EXPECT_TRUE(capture.Contains("test/walker: no animation \"boy_fly\""));
    EXPECT_EQ(sk->GetCurrent(0)->animation, "walk");
}

TEST(SkeletonRegistry, ComponentsAreKnownToSceneFiles) {
    ComponentRegistry registry;
    RegisterSkeletonComponents(registry);
    EXPECT_TRUE(registry.Has("Skeleton2D"));
    EXPECT_TRUE(registry.Has("SkeletonImage"));
}

using SkeletonCanvas = UiFixture;

TEST_F(SkeletonCanvas, StandsOnTheBottomCentreScaledToTheRectAndRunsWhilePaused) {
    SkeletonSystem skeletons;
    rt.AddSystem(&skeletons, SkeletonSystem::kOrder);
    ui::RectTransform* box = Box("Preview", root, 100, 100, 200, 260);
    auto* image = box->gameObject().AddComponent<ui::SkeletonImage>();
    image->initialSkin = "Char/B1+Weapon/S1";
    ASSERT_TRUE(image->Load("test/walker"));
    Frame();

    // 260 pixels over a 1.3 unit tall skeleton: 200 pixels per unit, feet at (200, 980).
    const auto* head = painter.Find("art/engine/examples/ember");
    ASSERT_NE(head, nullptr);
    EXPECT_NEAR(head->px.x + head->px.width / 2, 200, 0.01f);
    EXPECT_NEAR(head->px.y + head->px.height / 2, 980 - 1.15f * 200, 0.01f);
    EXPECT_NEAR(head->px.width, 84, 0.01f);
    EXPECT_NEAR(head->options.rotation, 0, 1e-3f);
    EXPECT_FALSE(head->options.flipX);
    // The weapon part's blade is drawn turned as its attachment is (10 degrees).
    size_t sprites = 0;
    bool turned = false;
    for (const auto& c : painter.commands()) {
        if (c.kind != ui::RecordingPainter::Command::Kind::Sprite) continue;
        ++sprites;
        turned = turned || std::abs(c.options.rotation - 10) < 1e-3f;
    }
    EXPECT_EQ(sprites, 8u);  // every slot shows something
    EXPECT_TRUE(turned);

    image->flipX = true;
    Frame();
    head = painter.Find("art/engine/examples/ember");
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->options.flipX);
    EXPECT_NEAR(head->options.rotation, 0, 1e-3f);

    // Menus run while the game is paused: interface skeletons use real time by default.
    Time::SetTimeScale(0);
    image->SetAnimation(0, "walk", true);
    Frame(30);
    EXPECT_NEAR(image->GetCurrent(0)->trackTime, 0.5f, 1e-4f);
    Time::SetTimeScale(1);
    rt.RemoveSystem(&skeletons);
}

}  // namespace
}  // namespace ef::test
