/*
 * Binds one pool entry's members to their layout keys, called for each record by
 * PoolingManager::VisitFields.
 */
#include "game/core/pool/PoolingInfo.hpp"

#include "engine/scene/Fields.hpp"

namespace ef::game {

void PoolingInfo::VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("nameTemplate", nameTemplate);
    v.Field("template", templatePrefab);
    v.Field("countStartSpawn", countStartSpawn);
}

}  // namespace ef::game
