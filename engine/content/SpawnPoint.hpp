#pragma once
// SpawnPoint: a named place where something enters the level (map class "SpawnPoint", usually a
// point object). Layout field `id` ("Fire", "Ice", "Pet" ...); the game decides what spawns.
#include <string>
#include <string_view>

#include "engine/scene/Component.hpp"

namespace ef {

class Scene;

class SpawnPoint : public Component {
    EF_COMPONENT(SpawnPoint)
  public:
    std::string id;

    // The first active spawn point of the scene with that id, or null.
    static SpawnPoint* Find(const Scene& scene, std::string_view id);
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace ef
