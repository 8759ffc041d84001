#pragma once
// A level-like scene with an effect pool whose kinds are the shipped effect prefabs.
#include <string>
#include <vector>

#include "../CoreFixture.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/GameComponents.hpp"
#include "game/core/pool/PoolingManager.hpp"

namespace ef::game::test {

class PoolFixture : public CoreFixture {
  protected:
    PoolFixture() {
        RegisterGameComponents();
        LoadEmptyScene();
    }

    static PoolingInfo Kind(PooledEffectKind kind, int count) {
        PoolingInfo info;
        info.name = NameTemplatePoolName(kind);
        info.nameTemplate = kind;
        info.templatePrefab = "effects/" + info.name;
        info.countStartSpawn = count;
        return info;
    }

    // A pool object carrying these kinds; it warms up at its Start, on the next frame.
    PoolingManager* MakePool(std::vector<PoolingInfo> kinds) {
        ef::GameObject* go = scene().CreateGameObject("PoolingManager");
        go->SetActive(false);  // fields first, then the lifecycle
        auto* pool = go->AddComponent<PoolingManager>();
        pool->vfxPoolingInfo = std::move(kinds);
        go->SetActive(true);
        return pool;
    }

    // Frames of 1/60 s until `seconds` of scaled time have passed.
    void RunSeconds(float seconds) { rt->RunFrames(int(seconds * 60.0f + 0.5f)); }

    static int CountNamed(const PoolingManager& pool, const std::string& name) {
        int n = 0;
        for (const auto& ref : pool.listVFXPool)
            if (ref.Get() && ref.Get()->name == name) ++n;
        return n;
    }
};

}  // namespace ef::game::test
