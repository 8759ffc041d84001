#pragma once
// IMapObjectReceiver: a component that wants the shape of the map object it was built from.
//
// The level builder calls OnBuiltFromMap on every component of the object's root that
// implements it, after the map's properties were set as fields and every object reference was
// resolved, and before any Awake. Returning an error refuses the whole level, so a component
// can check what only it understands (a material name, a shape it cannot use) and say so:
// start the message with info.where.
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Result.hpp"
#include "engine/tiled/TiledMap.hpp"

namespace ef {

struct MapObjectInfo {
    std::string where;                    // "level_003.tmj: object 12 (\"Door\")", for messages
    const TiledObject* object = nullptr;  // valid during the call only
    TiledObjectKind kind = TiledObjectKind::Rectangle;
    Vec2 size;                 // world units: rectangles, ellipses and tile objects
    std::vector<Vec2> points;  // world units relative to the object: polygons and polylines
};

class IMapObjectReceiver {
  public:
    virtual ~IMapObjectReceiver() = default;
    virtual Status OnBuiltFromMap(const MapObjectInfo& info) = 0;
};

}  // namespace ef
