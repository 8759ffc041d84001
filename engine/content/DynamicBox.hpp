#pragma once
// DynamicBox: a loose box that falls, slides and can be pushed. Map class "DynamicBox": a
// rectangle or tile object gets a dynamic Rigidbody2D and a BoxCollider2D of its size, and the
// object is tagged "box" on physics layer 9 ("Box"). Made in code, it uses `size`.
// Layout fields: size (world units, code only: the map gives the object's own), mass (kg),
// friction, bounciness, gravityScale, sprite (an art name stretched over the box; empty: a tile
// object shows its tile, any other box draws nothing).
#include <string>

#include "engine/content/IMapObjectReceiver.hpp"
#include "engine/scene/Component.hpp"

namespace ef {

class DynamicBox : public Component, public IMapObjectReceiver {
    EF_COMPONENT(DynamicBox)
  public:
    static constexpr int kBoxLayer = 9;
    static constexpr const char* kBoxTag = "box";

    Vec2 size{1, 1};
    float mass = 1;
    float friction = 0.4f;
    float bounciness = 0;
    float gravityScale = 1;
    std::string sprite;

    void Awake() override;
    Status OnBuiltFromMap(const MapObjectInfo& info) override;
    void VisitFields(FieldVisitor& v) override;

  private:
    void SetUp();
    bool setUp_ = false;
};

}  // namespace ef
