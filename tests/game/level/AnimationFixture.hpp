#pragma once
// Level characters on the small two-character skeleton of tests/fixtures/skeletons, in an empty
// scene of the shared game fixture (GameFixture), with frame animation, the level interface
// whose magnet time the characters' animations read (unstarted: `magnet` sets its time) and
// (when asked) the effect pool of a level.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/skeleton/SkeletonData.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/level/MixSkinManager.hpp"
#include "game/level/PlayerAnimationController.hpp"
#include "tests/support/GameFixture.hpp"

namespace ef::game::test {

inline std::shared_ptr<const ef::SkeletonData> CharsSkeleton() {
    // The skeleton is parsed on the first call and shared by later ones. The path is relative, so
    // tests must run from the folder that contains tests/. A failed parse is reported once, and
    // null is returned from then on.
    static const std::shared_ptr<const ef::SkeletonData> data = [] {
        std::ifstream in("tests/fixtures/skeletons/chars.skel.json");
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = ef::SkeletonData::Parse("chars", text.str());
        EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.error());
        return parsed.ok() ? *parsed : nullptr;
    }();
    return data;
}

class AnimationFixture : public GameFixture {
  protected:
    AnimationFixture() {
        rt->AddSystem(&animation, ef::AnimationSystem::kOrder);
        GameConfig::SetUnlockUseSwordSkill(false);
        rt->scenes().Register(0, "Test", [](ef::Scene&) { return ef::Status{}; });
        EXPECT_TRUE(rt->scenes().LoadSceneImmediate(0).ok());
        UnstartedInterface();
    }
    ~AnimationFixture() override {
        rt->scenes().UnloadAll();
        rt->RemoveSystem(&animation);
    }

    ef::Scene& scene() { return *rt->scenes().activeScene(); }

    // A character object with its skeleton and controller; Start runs on the next frame.
    PlayerAnimationController* MakeCharacter(const std::string& nameChar, const std::string& tag) {
        ef::GameObject* go = scene().CreateGameObject(nameChar);
        go->tag = tag;
        // Inactive until the end, so that the controller has its name, skeleton and smoke point
        // before it is activated.
        go->SetActive(false);
        auto* ske = go->AddComponent<ef::Skeleton2D>();
        ske->player().SetData(CharsSkeleton());
        auto* anim = go->AddComponent<PlayerAnimationController>();
        anim->nameChar = nameChar;
        anim->playerSkeleton = ske;
        ef::GameObject* feet = scene().CreateGameObject("SmokePoint", &go->transform());
        feet->transform().SetLocalPosition({-0.3f, 0, 0});
        anim->transformSpawSmoke = feet;
        anim->transformPlayer = go;
        go->SetActive(true);
        return anim;
    }

    PoolingManager* MakePool(int smokeCopies) {
        ef::GameObject* go = scene().CreateGameObject("PoolingManager");
        go->SetActive(false);
        auto* pool = go->AddComponent<PoolingManager>();
        PoolingInfo smoke;
        smoke.name = "SmokeRuns";
        smoke.nameTemplate = PooledEffectKind::SmokeRuns;
        smoke.templatePrefab = "effects/SmokeRuns";
        smoke.countStartSpawn = smokeCopies;
        pool->vfxPoolingInfo = {smoke};
        go->SetActive(true);
        return pool;
    }

    static ef::Skeleton2D& Skeleton(PlayerAnimationController* a) {
        return *a->playerSkeleton.Get();
    }
    // Null when nothing is playing on track 0; Playing turns that into an empty string.
    static ef::SkeletonTrack* Track(PlayerAnimationController* a) {
        return Skeleton(a).GetCurrent(0);
    }
    static std::string Playing(PlayerAnimationController* a) {
        ef::SkeletonTrack* t = Track(a);
        return t ? t->animation : "";
    }
    static std::vector<std::string> Parts(PlayerAnimationController* a) {
        return Skeleton(a).player().skin().parts();
    }
    // What a player sees: whether the weapon slot draws anything.
    static bool ShowsWeapon(const ef::SkeletonPlayer& p) {
        // A skeleton without the slot and a slot with no attachment both count as showing no
        // weapon.
        const ef::SkeletonSlotPose* slot = p.FindSlot("weapon");
        return slot && slot->attachment;
    }

    // Counts 60 frames to a second and rounds to the nearest: 0.33 s is 19.8 frames and runs 20,
    // where plain truncation would run 19.
    void RunSeconds(float seconds) { rt->RunFrames(int(seconds * 60.0f + 0.5f)); }

    ef::AnimationSystem animation;
    float& magnet = GamePlayCanvasController::useMagnet;  // the level's magnet time, seconds
};

}  // namespace ef::game::test
