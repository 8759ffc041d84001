// Panels whose show and hide clips are authored animation clips (a ClipPlayer on the panel).
#include <gtest/gtest.h>

#include "engine/anim/AnimationLoader.hpp"
#include "engine/anim/ClipPlayer.hpp"
#include "engine/time/Time.hpp"
#include "game/core/ClipPlayerPanelClips.hpp"
#include "game/core/UIPanel.hpp"
#include "tests/game/core/CoreFixture.hpp"

namespace ef::game::test {
namespace {

// The clips differ in length on purpose of the timing below: PopIn takes 30 frames at 60 per
// second, PopOut 15.
constexpr const char* kClips = R"({ "clips": [
  { "name": "PopIn", "length": 0.5, "curves": [ { "property": "localScale", "keys": [ { "t": 0, "v": 0 }, { "t": 0.5, "v": 1 } ] } ] },
  { "name": "PopOut", "length": 0.25, "curves": [ { "property": "localScale", "keys": [ { "t": 0, "v": 1 }, { "t": 0.25, "v": 0 } ] } ] }
] })";

class PanelClipPlayerTest : public CoreFixture {
  protected:
    UIPanel* panel = nullptr;
    void SetUp() override {
        LoadEmptyScene();
        auto set = ef::AnimationLoader::Parse(kClips, "panel.json");
        ASSERT_TRUE(set.ok()) << set.error();
        ef::GameObject* go = scene().CreateGameObject("Popup");
        // The panel must start inactive, because showing one that is already active plays no clip.
        go->SetActive(false);
        auto* player = go->AddComponent<ef::ClipPlayer>();
        for (auto& c : set->clips) player->AddClip(c);
        go->AddComponent<ClipPlayerPanelClips>();
        panel = go->AddComponent<UIPanel>();
        // The names must match those in kClips, which is how the panel's requests reach the
        // authored clips.
        panel->show = "PopIn";
        panel->hide = "PopOut";
    }
    float Scale() const { return panel->transform().localScale().x; }
};

TEST_F(PanelClipPlayerTest, ShowAndHideClipsPlayOnRealTimeEvenWhenTheGameIsPaused) {
    ef::Time::SetTimeScale(0);
    panel->SetVisible(true, false);
    rt->RunFrames(15);  // a quarter of a second of real time
    // 0.25 s into a 0.5 s ramp from 0 to 1 gives a scale of 0.5.
    EXPECT_NEAR(Scale(), 0.5f, 0.05f);
    EXPECT_TRUE(panel->isPlaying());
    // 35 frames in all, past the 30 of PopIn, so the scale rests on its last key.
    rt->RunFrames(20);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    EXPECT_FALSE(panel->isPlaying());

    panel->SetVisible(false, false);
    // 5 of PopOut's 15 frames: still hiding, so the object must stay active. The 15 frames after
    // that carry it past the end.
    rt->RunFrames(5);
    EXPECT_TRUE(panel->gameObject().activeSelf()) << "a hide clip keeps the panel up until its end";
    rt->RunFrames(15);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_NEAR(Scale(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace ef::game::test
