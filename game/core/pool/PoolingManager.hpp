#pragma once
// PoolingManager: the level's effect pool, a scene singleton of the level scene.
//
// Short effects (death bursts, revive stars, the swap flash, running smoke, rock breaks) are
// copies of prefabs kept under the pool's own object and reused: a copy is free while it is
// inactive and in use while active. Copies are named after their kind and matched by that name,
// so renaming one takes it out of reuse. The pool never shrinks; it grows by one copy whenever
// every copy of a kind is in use.
//
// Timed deactivations (DisableObjectWithTime) are routines of the pool on scaled game time;
// they end when the pool is disabled, deactivated or destroyed.
//
// The same object carries the level's fly-in templates (prefab names, instantiated with
// InstantiateTemplate) and the alphabet table of the hidden word's letters.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/core/pool/AlphabetSprite.hpp"
#include "game/core/pool/PooledEffectKind.hpp"
#include "game/core/pool/PoolingInfo.hpp"

namespace ef::game {

class PoolingManager : public SceneSingleton<PoolingManager> {
    EF_COMPONENT(PoolingManager)
  public:
    std::vector<PoolingInfo> vfxPoolingInfo;           // layout: the effect kinds
    std::vector<ef::Ref<ef::GameObject>> listVFXPool;  // every copy made so far, creation order
    std::string keyIceFakeTemplate;                    // prefab names of the fly-in copies
    std::string keyFireFakeTemplate;
    std::string heartFakeTemplate;
    std::string magnetFakeTemplate;
    std::string letterIngameFakeTemplate;
    std::vector<AlphabetSprite> alphabetSprite;  // layout: the alphabet table

    // The live pool without creating one (SceneSingleton::Instance would create an empty one
    // with an error line); nullptr when the scene has none.
    static PoolingManager* Find();

    // A free copy of the kind, made active; a new copy when none is free; nullptr when the kind
    // has no PoolingInfo (or its prefab cannot be made). The caller positions it.
    ef::GameObject* GetVFX(PooledEffectKind name);
    // Deactivates obj after `time` seconds of scaled game time (it is then free for reuse).
    void DisableObjectWithTime(ef::GameObject* obj, float time);
    // Stops every pending timed deactivation and deactivates every child of the pool.
    void DisableAllObject();
    // Warm-up: countStartSpawn inactive copies of each kind, in list order. Runs at Start.
    void StartSpawnObject();

    // The first alphabet entry for the letter, or nullptr.
    const AlphabetSprite* FindAlphabetSprite(char16_t letter) const;

    // A copy of an object template (a prefab name under content/prefabs) under `parent`, or at
    // the root of the active scene; nullptr and a warning when it cannot be made.
    static ef::GameObject* InstantiateTemplate(std::string_view prefab,
                                               ef::Transform* parent = nullptr);

    void Start() override;
    void OnDisable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    ef::GameObject* CreateCopy(const PoolingInfo& info);

    std::vector<ef::RoutineHandle> pendingDisables_;
};

}  // namespace ef::game
