#pragma once
// PoolingInfo: one pooled effect kind as the level layout sets it.
#include <string>

#include "game/core/pool/PooledEffectKind.hpp"

namespace ef {
class FieldVisitor;
}

namespace ef::game {

struct PoolingInfo {
    // The kind's name; the editing tools keep it equal to nameTemplate's name. Nothing reads it.
    std::string name;
    PooledEffectKind nameTemplate = PooledEffectKind::DeadFireVFX;
    // The effect's object template: a prefab name under content/prefabs ("effects/SmokeRuns").
    // Layout field "template" (a keyword in C++, hence the member's name).
    std::string templatePrefab;
    int countStartSpawn = 0;  // copies made when the level starts

    void VisitFields(FieldVisitor& v);
};

}  // namespace ef::game
