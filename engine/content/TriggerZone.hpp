#pragma once
// TriggerZone: an area that notices what enters and leaves it. Map class "Trigger" (an alias):
// a rectangle or ellipse gets a trigger BoxCollider2D of its size, a polygon a trigger
// PolygonCollider2D of its outline (a collider already on the object is kept and made a
// trigger instead).
// Every enter and exit is counted, passed to onEnter / onExit and, with `logEvents` (a layout
// field, on by default), written to the log as
//   Trigger "Zone": "Box 3" entered      /      Trigger "Zone": "Box 3" left
#include <functional>

#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/scene/Component.hpp"

namespace ef {

class TriggerZone : public Component, public IMapObjectReceiver {
    EF_COMPONENT(TriggerZone)
  public:
    bool logEvents = true;
    std::function<void(Collider2D&)> onEnter, onExit;

    int enterCount() const { return enters_; }
    int exitCount() const { return exits_; }
    // Colliders inside now.
    int occupants() const { return enters_ - exits_; }

    Status OnBuiltFromMap(const MapObjectInfo& info) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    void VisitFields(FieldVisitor& v) override;

  private:
    int enters_ = 0, exits_ = 0;
};

}  // namespace ef
