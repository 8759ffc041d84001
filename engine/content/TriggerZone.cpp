/*
 * Gives a map object a trigger collider when it is built, then turns the enter and exit callbacks
 * into counts, optional log lines and calls to the handlers. The two counters are the only state
 * it gathers, and the occupant count is their difference.
 */
#include "engine/content/TriggerZone.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {

Status TriggerZone::OnBuiltFromMap(const MapObjectInfo& info) {
    GameObject& go = gameObject();
    // An existing collider wins: the map object's kind and size are not even checked.
    if (auto* existing = go.GetComponent<Collider2D>()) {
        existing->SetTrigger(true);
        return {};
    }
    switch (info.kind) {
        case TiledObjectKind::Rectangle:
        // An ellipse gets the box around it, so its corners also trigger.
        case TiledObjectKind::Ellipse:
        case TiledObjectKind::Tile: {
            if (info.size.x <= 0 || info.size.y <= 0)
                return Fail(info.where +
                            ": a Trigger needs an area (this one has a zero width or height)");
            auto* box = go.AddComponent<BoxCollider2D>();
            box->SetSize(info.size);
            box->SetTrigger(true);
            return {};
        }
        case TiledObjectKind::Polygon: {
            auto* poly = go.AddComponent<PolygonCollider2D>();
            poly->SetPoints(info.points);
            poly->SetTrigger(true);
            return {};
        }
        default:
            return Fail(info.where + ": a Trigger must be a rectangle, ellipse or polygon");
    }
}

void TriggerZone::OnTriggerEnter2D(Collider2D& other) {
    ++enters_;
    if (logEvents)
        log::Infof("Trigger \"{}\": \"{}\" entered", gameObject().name, other.gameObject().name);
    // The count is already raised here, so a handler that reads occupants() sees the newcomer
    // included. The test is needed because calling an empty std::function throws.
    if (onEnter) onEnter(other);
}

void TriggerZone::OnTriggerExit2D(Collider2D& other) {
    ++exits_;
    if (logEvents)
        log::Infof("Trigger \"{}\": \"{}\" left", gameObject().name, other.gameObject().name);
    if (onExit) onExit(other);
}

void TriggerZone::VisitFields(FieldVisitor& v) {
    v.Field("logEvents", logEvents);
}

}  // namespace ef
