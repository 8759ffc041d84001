#pragma once
// A headless level for the doors, keys and cage: the characters' level (PlayerFixture: physics,
// skeletons, tweens, a fresh settings store) plus frame animation, a real level flow
// (GameManager) made last as a level scene has it, and builders for doors, keys and the cage.
// Characters are put into and out of goals by moving them; each physics step is one frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/elements/Cage.hpp"
#include "game/elements/FireCharacterDoor.hpp"
#include "game/elements/FireCharacterKey.hpp"
#include "game/elements/IceCharacterDoor.hpp"
#include "game/elements/IceCharacterKey.hpp"
#include "game/elements/SharedDoor.hpp"
#include "game/level/GameManager.hpp"
#include "tests/game/level/PlayerFixture.hpp"

namespace ef::game::test {

inline constexpr float kDoorHeight = 1.2f;  // the test doors' trigger, from the ground up

class ElementFixture : public PlayerFixture {
  protected:
    ElementFixture() {
        steerTheLastMade = false;
        rt->AddSystem(&animation, ef::AnimationSystem::kOrder);
    }
    ~ElementFixture() override {
        rt->scenes().UnloadAll();
        rt->RemoveSystem(&animation);
    }

    // Replaces the level by scene `index` (level index − 1), for the rules that read it.
    void LoadLevelScene(int index) {
        rt->scenes().Register(index, "Level" + std::to_string(index - 1),
                              [](ef::Scene&) { return ef::Status{}; });
        ASSERT_TRUE(rt->scenes().LoadSceneImmediate(index).ok());
        scene().CreateGameObject("MixSkinManager")->AddComponent<MixSkinManager>();
    }

    void Ground() { Block("Ground", 0, 0, {40, 1}); }

    // A door standing on the ground at x: its trigger over the opening, a leaf the clips move,
    // the victory anchor 0.5 above the ground. `clipFile` empty: no animator.
    template <typename D>
    D* Door(float x, const std::string& clipFile, const std::function<void(D&)>& layout = {}) {
        ef::GameObject* o = scene().CreateGameObject(D::StaticTypeName());
        o->SetActive(false);
        o->transform().SetPosition({x, 0, 0});
        auto* trigger = o->AddComponent<ef::BoxCollider2D>();
        trigger->SetTrigger(true);
        trigger->SetSize({0.6f, kDoorHeight});
        trigger->SetOffset({0, kDoorHeight * 0.5f});
        ef::GameObject* leaf = scene().CreateGameObject("Leaf", &o->transform());
        leaf->transform().SetLocalPosition({0, 0.65f, 0});
        ef::GameObject* anchor = scene().CreateGameObject("Anchor", &o->transform());
        anchor->transform().SetLocalPosition({0.1f, 0.5f, 0});
        D* door = o->AddComponent<D>();
        door->doorAnimation = clipFile;
        if constexpr (std::is_same_v<D, FireCharacterDoor>) door->FireDoor = anchor;
        if constexpr (std::is_same_v<D, IceCharacterDoor>) door->IceDoor = anchor;
        if (layout) layout(*door);
        o->SetActive(true);
        return door;
    }
    FireCharacterDoor* FireDoor(float x) {
        return Door<FireCharacterDoor>(x, "anim/door_fire.json");
    }
    IceCharacterDoor* IceDoor(float x) { return Door<IceCharacterDoor>(x, "anim/door_ice.json"); }

    // A key on the ground at x (tag "KeyFire" / "KeyIce").
    template <typename K>
    ef::GameObject* Key(float x) {
        const char* tag = K::kTraits.isFire ? "KeyFire" : "KeyIce";
        ef::GameObject* k = Zone(tag, tag, {x, 0.5f}, {0.4f, 0.4f});
        k->AddComponent<K>();
        return k;
    }

    // The level flow, made after everything it looks for; keyFire / keyIce are its HUD keys.
    GameManager* Flow() {
        ef::GameObject* o = scene().CreateGameObject("GameManager");
        o->SetActive(false);
        hudKeyFire = scene().CreateGameObject("HudKeyFire");
        hudKeyIce = scene().CreateGameObject("HudKeyIce");
        GameManager* gm = o->AddComponent<GameManager>();
        gm->keyFire = hudKeyFire;
        gm->keyIce = hudKeyIce;
        o->SetActive(true);
        return gm;
    }

    // Both characters on the ground, each with its key taken (keys at x = 20 and 21, out of
    // the way; a key's flight to the level interface, where there is one, has landed), the fire
    // one at fireX, the ice one at iceX.
    void CharactersWithKeys(float fireX, float iceX) {
        Key<FireCharacterKey>(20);
        Key<IceCharacterKey>(22);
        fire = Character<FireController>({20, 0});
        ice = Character<IceController>({22, 0});
        Steps(3);
        if (GamePlayCanvasController::Live()) Seconds(0.55f);
        fire->transform().SetPosition({fireX, 0, 0});
        ice->transform().SetPosition({iceX, 0, 0});
    }

    static void MoveTo(PlayerController* c, float x) { c->transform().SetPosition({x, 0, 0}); }
    static std::string StateOf(const CharacterDoor* door) {
        return door->anim ? door->anim->GetCurrentStateInfo().name : std::string();
    }
    int Played(const std::string& name) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }

    ef::AnimationSystem animation;
    std::vector<std::string>& sounds = core.sounds;
    FireController* fire = nullptr;
    IceController* ice = nullptr;
    ef::GameObject* hudKeyFire = nullptr;
    ef::GameObject* hudKeyIce = nullptr;
};

}  // namespace ef::game::test
