/*
 * Looks up a spawn point by a linear scan on each call, with a case-sensitive id match; among
 * duplicates, the one the scene lists first wins.
 */
#include "engine/content/SpawnPoint.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/Scene.hpp"

namespace ef {

SpawnPoint* SpawnPoint::Find(const Scene& scene, std::string_view id) {
    std::vector<SpawnPoint*> all;
    scene.FindObjectsOfType(all);
    for (SpawnPoint* s : all)
        if (s->id == id) return s;
    return nullptr;
}

void SpawnPoint::VisitFields(FieldVisitor& v) {
    v.Field("id", id);
}

}  // namespace ef
