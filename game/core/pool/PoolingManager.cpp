/*
 * Keeps prefab copies for reuse. Warm-up and GetVFX both create through CreateCopy, which parents
 * the copy to the pool, names it after its kind and lists it. An inactive copy is a free one, so
 * deactivating it is all it takes to return it, and GetVFX looks for such a copy before making
 * another. Timed deactivations are routines whose handles are held in pendingDisables_, so that
 * DisableAllObject and OnDisable can stop them.
 */
#include "game/core/pool/PoolingManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/time/RoutineScheduler.hpp"

namespace ef::game {

// Instance() is reached only when a pool is already cached or has just been found, so its
// create-when-missing path is not taken from here.
PoolingManager* PoolingManager::Find() {
    if (HasInstance()) return Instance();
    ef::SceneManager* sm = ef::SceneManager::Instance();
    PoolingManager* found = sm ? sm->FindObjectOfType<PoolingManager>(true) : nullptr;
    // Instance() caches what it finds, so later calls skip the search.
    return found ? Instance() : nullptr;
}

void PoolingManager::Start() {
    StartSpawnObject();
}

void PoolingManager::StartSpawnObject() {
    for (const PoolingInfo& info : vfxPoolingInfo) {
        // A count of zero or less warms up nothing; GetVFX then makes the kind's first copy on
        // demand.
        for (int i = 0; i < info.countStartSpawn; ++i) {
            ef::GameObject* copy = CreateCopy(info);
            if (!copy) break;  // the prefab is broken; one warning is enough
            copy->SetActive(false);
        }
    }
}

ef::GameObject* PoolingManager::GetVFX(PooledEffectKind name) {
    const std::string kind = NameTemplatePoolName(name);
    for (const ef::Ref<ef::GameObject>& ref : listVFXPool) {
        ef::GameObject* copy = ref.Get();
        // One list holds all kinds, so the name test is what separates them. A copy destroyed
        // elsewhere stays listed, but its ref gives null or an object awaiting destruction, and
        // both are passed over.
        if (copy && !copy->IsDestroyRequested() && !copy->activeSelf() && copy->name == kind) {
            copy->SetActive(true);
            return copy;
        }
    }
    auto info = std::find_if(vfxPoolingInfo.begin(), vfxPoolingInfo.end(),
                             [&](const PoolingInfo& i) { return i.nameTemplate == name; });
    if (info == vfxPoolingInfo.end()) return nullptr;
    ef::GameObject* copy = CreateCopy(*info);
    // A prefab stored inactive would otherwise leave here looking free, and the next call could
    // hand out the same copy again.
    if (copy && !copy->activeSelf()) copy->SetActive(true);
    return copy;
}

ef::GameObject* PoolingManager::CreateCopy(const PoolingInfo& info) {
    ef::GameObject* copy = InstantiateTemplate(info.templatePrefab, &transform());
    if (!copy) return nullptr;
    copy->name = NameTemplatePoolName(info.nameTemplate);
    listVFXPool.emplace_back(copy);
    return copy;
}

void PoolingManager::DisableObjectWithTime(ef::GameObject* obj, float time) {
    if (!obj) return;
    // Finished handles are dropped now and then so the list stays as long as what is pending.
    if (pendingDisables_.size() >= 64) {
        ef::RoutineScheduler* s = ef::RoutineScheduler::Current();
        // Pruning removes finished routines only, so the list can still grow past 64 while that
        // many are pending. Without a scheduler nothing can be running, and every handle goes.
        std::erase_if(pendingDisables_,
                      [s](ef::RoutineHandle h) { return !s || !s->IsRunning(h); });
    }
    // The object may be destroyed during the wait, so the routine holds a Ref and checks it when
    // the time is up instead of keeping the raw pointer.
    ef::Ref<ef::GameObject> target(obj);
    const ef::RoutineHandle h = Invoke(
        [target] {
            if (ef::GameObject* o = target.Get()) o->SetActive(false);
        },
        time);
    if (h) pendingDisables_.push_back(h);
}

void PoolingManager::DisableAllObject() {
    // The timers stop first; one left running could later switch off a copy that had been handed
    // out again in the meantime.
    for (ef::RoutineHandle h : pendingDisables_) StopRoutine(h);
    pendingDisables_.clear();
    // Iterates over its own copy of the child list, because SetActive runs component callbacks
    // that may change the hierarchy.
    const std::vector<ef::Transform*> children = transform().children();
    for (ef::Transform* child : children) child->gameObject().SetActive(false);
}

void PoolingManager::OnDisable() {
    // Disabling only the component leaves its routines running; the pending deactivations
    // belong to the pool, so they end with it.
    for (ef::RoutineHandle h : pendingDisables_) StopRoutine(h);
    pendingDisables_.clear();
}

const AlphabetSprite* PoolingManager::FindAlphabetSprite(char16_t letter) const {
    for (const AlphabetSprite& a : alphabetSprite)
        if (a.letter == letter) return &a;
    return nullptr;
}

ef::GameObject* PoolingManager::InstantiateTemplate(std::string_view prefab,
                                                    ef::Transform* parent) {
    // The parent's scene takes precedence over the active one, so a copy always lands in the same
    // scene as its parent.
    ef::Scene* scene = parent ? parent->gameObject().scene() : nullptr;
    if (!scene) {
        ef::SceneManager* sm = ef::SceneManager::Instance();
        scene = sm ? sm->activeScene() : nullptr;
    }
    if (!scene) {
        ef::log::Warningf("No scene to make a copy of \"{}\" in", prefab);
        return nullptr;
    }
    if (prefab.empty()) {
        ef::log::Warning("An object template has no prefab name; set it in the layout");
        return nullptr;
    }
    ef::SceneFileOptions options;
    options.prefabRoot = ef::paths::Content("prefabs");
    auto made = ef::InstantiatePrefab(prefab, *scene, options, parent);
    if (!made) {
        ef::log::Warningf("Could not make a copy of \"{}\": {}", prefab, made.error());
        return nullptr;
    }
    return *made;
}

// Covers layout data only; the list of copies and the pending handles are runtime state. For both
// record lists the resize callback must run before entries are visited by index.
void PoolingManager::VisitFields(ef::FieldVisitor& v) {
    v.RecordList(
        "vfxPoolingInfo", vfxPoolingInfo.size(), [&](size_t n) { vfxPoolingInfo.resize(n); },
        [&](ef::FieldVisitor& r, size_t i) { vfxPoolingInfo[i].VisitFields(r); });
    v.Field("keyIceFakeTemplate", keyIceFakeTemplate);
    v.Field("keyFireFakeTemplate", keyFireFakeTemplate);
    v.Field("heartFakeTemplate", heartFakeTemplate);
    v.Field("magnetFakeTemplate", magnetFakeTemplate);
    v.Field("letterIngameFakeTemplate", letterIngameFakeTemplate);
    v.RecordList(
        "alphabetSprite", alphabetSprite.size(), [&](size_t n) { alphabetSprite.resize(n); },
        [&](ef::FieldVisitor& r, size_t i) { alphabetSprite[i].VisitFields(r); });
}

}  // namespace ef::game
