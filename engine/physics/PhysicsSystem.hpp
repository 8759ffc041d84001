#pragma once
// PhysicsSystem: the engine system that owns the physics worlds (one per loaded scene, made on
// demand when the first body or collider of the scene is enabled) and steps them every fixed
// step (Time::FixedDeltaTime(), 0.02 s), after FixedUpdate: the active scene's world first, then
// the persistent scene's. A world goes with its scene (SceneManager::onSceneUnloading).
// It also keeps what every world shares: the layer collision matrix and whether queries see
// triggers.
//
// Make one after the Runtime and before loading scenes; it adds itself to the runtime and takes
// itself out when destroyed:
//     ef::Runtime runtime;
//     ef::PhysicsSystem physics(runtime);
// Without a PhysicsSystem, bodies and colliders do nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/runtime/Runtime.hpp"

namespace ef {

class GameObject;
class Scene;

struct PhysicsSystemDef {
    PhysicsWorldDef world;  // every world starts from this
    int systemOrder = 0;    // place among the runtime's systems
};

class PhysicsSystem final : public EngineSystem {
  public:
    static constexpr int kLayerCount = 32;

    explicit PhysicsSystem(Runtime& runtime, PhysicsSystemDef def = {});
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    static PhysicsSystem* Instance();
    // The world of the component's scene, made on demand, or nullptr (with one warning per run when
    // there is no PhysicsSystem at all): how bodies and colliders find where to live when enabled.
    static PhysicsWorld2D* WorldToJoin(Component& component);

    // The world of a loaded scene, made on demand; nullptr for a scene that is not loaded (one
    // being torn down, or built outside the scene manager).
    PhysicsWorld2D* WorldFor(Scene& scene);
    PhysicsWorld2D* FindWorld(const Scene& scene) const;
    // The active scene's world (made on demand); nullptr without an active scene.
    PhysicsWorld2D* ActiveWorld();
    // Through Instance(): the existing world of the object's scene, or nullptr.
    static PhysicsWorld2D* WorldOf(const GameObject& object);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const {
        return (matrix_[layerA & 31] >> (layerB & 31)) & 1u;
    }
    // Bit per layer that `layer` collides with.
    uint32_t CollisionMask(int layer) const { return matrix_[layer & 31]; }
    uint64_t matrixVersion() const { return matrixVersion_; }

    // Whether ray casts and overlaps report trigger colliders (true by default).
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    const PhysicsSystemDef& def() const { return def_; }

    void FixedStep(float fixedDt) override;

  private:
    void DestroyWorld(Scene& scene);

    Runtime& runtime_;
    PhysicsSystemDef def_;
    std::vector<std::pair<Scene*, std::unique_ptr<PhysicsWorld2D>>> worlds_;
    std::array<uint32_t, kLayerCount> matrix_{};
    uint64_t matrixVersion_ = 1;
    bool queriesHitTriggers_ = true;
    // The scene manager keeps our unload callback after we are gone; it checks this first.
    std::shared_ptr<PhysicsSystem*> self_;
};

}  // namespace ef
