/*
 * Keeps a list of scene and world pairs: WorldFor adds to it on demand, FixedStep steps what is
 * there, and the unload callback or the destructor removes entries, calling DetachAll before a
 * world is destroyed. The static functions reach the list through gInstance. The layer matrix
 * beside it holds one row of bits per layer and is kept symmetric.
 */
#include "engine/physics/PhysicsSystem.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"

namespace ef {
namespace {
PhysicsSystem* gInstance = nullptr;
}

PhysicsSystem::PhysicsSystem(Runtime& runtime, PhysicsSystemDef def)
    : runtime_(runtime), def_(def), self_(std::make_shared<PhysicsSystem*>(this)) {
    if (gInstance)
        log::Error("A second PhysicsSystem was created while one exists; the newest one wins");
    gInstance = this;
    // All bits set: every layer collides with every layer, itself included, until a pair is
    // ignored.
    matrix_.fill(~0u);
    runtime_.AddSystem(this, def_.systemOrder);
    // The callback must hold a weak pointer. A shared copy would keep self_ alive in the manager's
    // list, and lock() would then succeed after this system is destroyed.
    std::weak_ptr<PhysicsSystem*> weak = self_;
    runtime_.scenes().onSceneUnloading.push_back([weak](Scene& scene) {
        if (auto self = weak.lock()) (*self)->DestroyWorld(scene);
    });
}

PhysicsSystem::~PhysicsSystem() {
    // Every world is detached before the first one is destroyed, so no DetachAll runs with some of
    // the worlds already gone.
    for (auto& [scene, world] : worlds_) world->DetachAll();
    worlds_.clear();
    // A runtime that is already gone has taken its system list with it.
    if (Runtime::Current() == &runtime_) runtime_.RemoveSystem(this);
    // Only the current holder clears the pointer, so destroying an older system leaves a newer one
    // reachable.
    if (gInstance == this) gInstance = nullptr;
}

PhysicsSystem* PhysicsSystem::Instance() {
    return gInstance;
}

PhysicsWorld2D* PhysicsSystem::FindWorld(const Scene& scene) const {
    for (auto& [s, w] : worlds_)
        if (s == &scene) return w.get();
    return nullptr;
}

PhysicsWorld2D* PhysicsSystem::WorldFor(Scene& scene) {
    if (PhysicsWorld2D* w = FindWorld(scene)) return w;
    // A scene being torn down (or not yet handed to the manager) must not get a world that
    // would outlive it.
    const auto loaded = runtime_.scenes().loadedScenes();
    if (std::find(loaded.begin(), loaded.end(), &scene) == loaded.end()) return nullptr;
    // Each world sits behind a unique_ptr, so pointers handed out earlier stay valid when the
    // vector grows and moves its entries.
    worlds_.emplace_back(&scene, std::make_unique<PhysicsWorld2D>(scene, *this, def_.world));
    return worlds_.back().second.get();
}

PhysicsWorld2D* PhysicsSystem::ActiveWorld() {
    Scene* s = runtime_.scenes().activeScene();
    return s ? WorldFor(*s) : nullptr;
}

// Uses FindWorld rather than WorldFor, so asking about an object never creates a world.
PhysicsWorld2D* PhysicsSystem::WorldOf(const GameObject& object) {
    return gInstance && object.scene() ? gInstance->FindWorld(*object.scene()) : nullptr;
}

void PhysicsSystem::DestroyWorld(Scene& scene) {
    auto it =
        std::find_if(worlds_.begin(), worlds_.end(), [&](auto& e) { return e.first == &scene; });
    if (it == worlds_.end()) return;
    // The entry stays in the list during DetachAll, so FindWorld still answers for this scene
    // until the erase destroys the world.
    it->second->DetachAll();
    worlds_.erase(it);
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        log::Warningf("Physics2D.IgnoreLayerCollision: layers must be 0..31 (got {} and {})", a, b);
        return;
    }
    // Both rows change together so that LayersCollide gives the same answer in either order.
    // Ignoring 8 and 10 clears bit 10 in row 8 and bit 8 in row 10.
    if (ignore) {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    } else {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    }
    // Rises on every accepted call, even one that changes no bit, so a different number means the
    // matrix may have changed.
    ++matrixVersion_;
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
    // The range test has to come first because LayersCollide wraps its arguments with & 31 and
    // would read layer 32 as layer 0.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return !LayersCollide(a, b);
}

// Scenes without a world are skipped, not given one.
void PhysicsSystem::FixedStep(float fixedDt) {
    // Loaded-scene order keeps the run deterministic: the active world, then the persistent one.
    for (Scene* s : runtime_.scenes().loadedScenes())
        if (PhysicsWorld2D* w = FindWorld(*s)) w->Step(fixedDt);
}

PhysicsWorld2D* PhysicsSystem::WorldToJoin(Component& component) {
    // Never reset, so the warning isn't repeated if a system is created and destroyed later.
    static bool warned = false;
    PhysicsSystem* system = Instance();
    if (!system) {
        if (!warned)
            log::Warning(
                "Colliders and bodies do nothing without a PhysicsSystem; create one after the "
                "Runtime");
        warned = true;
        return nullptr;
    }
    Scene* scene = component.gameObject().scene();
    return scene ? system->WorldFor(*scene) : nullptr;
}

}  // namespace ef
