#pragma once
// TiledPropertyVisitor: sets layout fields (engine/scene/Fields.hpp) from the custom properties
// of a Tiled map object.
//
// Names. "Component.field" sets that field of that component (the component named by its class
// or any alias of it); a plain "field" sets the field of the first component, in the object's
// component order, that declares it. Fields of nested records are reached with dots
// ("Spring.force", "SpringJoint.spring.force"). Lists cannot be set from properties.
//
// Types. bool -> bool; int -> int or enum (also float); float -> float (a value no float holds,
// such as 1e308, is refused); string -> string, or Vec2 / Vec3 written "x, y" / "x, y, z" in
// finite numbers ("nan" and "inf" are refused); color -> Color; file -> string, the path
// relative to the content folder ("art/ui/logo.svg"); object -> a reference (Ref<T>) to whatever
// the map object of that id was built into (a component-typed field takes that object's first
// component of its type; id 0 clears it). References are only recorded here: the level builder
// resolves them once every object exists.
//
// Errors. Finish() reports the first problem: a property of the wrong type for its field, a
// property no field takes, a component-qualified property for a component the object lacks.
// Every message starts with `where` and names the property and the field.
#include <string>
#include <vector>

#include "engine/core/Result.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/tiled/TiledProperties.hpp"

namespace ef {

class TiledPropertyVisitor final : public FieldVisitor {
  public:
    struct PendingReference {
        RefBase* ref = nullptr;
        int objectId = 0;
        bool (*accepts)(Object*) = nullptr;
        const char* typeName = "";
        std::string property;
    };

    TiledPropertyVisitor(const TiledProperties& properties, std::string where,
                         const ComponentRegistry& registry);

    // Offers the properties no earlier component took to this component's fields.
    void Visit(Component& component);
    Status Finish() const;
    const std::vector<PendingReference>& references() const { return references_; }

    void Field(std::string_view name, bool& v) override;
    void Field(std::string_view name, int& v) override;
    void Field(std::string_view name, float& v) override;
    void Field(std::string_view name, std::string& v) override;
    void Field(std::string_view name, Vec2& v) override;
    void Field(std::string_view name, Vec3& v) override;
    void Field(std::string_view name, Color& v) override;
    void Reference(std::string_view name, RefBase& ref, bool (*accepts)(Object*),
                   const char* typeName) override;
    void List(std::string_view name, size_t size, const std::function<void(size_t)>& resize,
              const std::function<void(FieldVisitor&, size_t)>& element) override;
    void Record(std::string_view name, const std::function<void(FieldVisitor&)>& fields) override;
    using FieldVisitor::Field;

  protected:
    void FieldInRange(std::string_view name, float& v, const FieldRange& range) override;
    void FieldInRange(std::string_view name, int& v, const FieldRange& range) override;
    void FieldInRange(std::string_view name, Vec2& v, const FieldRange& range) override;
    void FieldInRange(std::string_view name, Vec3& v, const FieldRange& range) override;

  public:
  private:
    struct Entry {
        const TiledProperty* property;
        std::string component;  // canonical class when qualified, else empty
        std::string field;      // the name without the component
        bool taken = false;
    };
    // The untaken property for the field `name` of the current component, or null.
    Entry* Take(std::string_view name);
    // Set v from the property, if there is one; true when there was.
    bool ReadInt(std::string_view name, int& v);
    bool ReadFloat(std::string_view name, float& v);
    // A Vec2 (z null) or Vec3 from an "x, y" / "x, y, z" string; true when there was one.
    bool ReadVector(std::string_view name, Vec2& xy, float* z);
    void OutOfRange(std::string_view name, double v, const FieldRange& range);
    void WrongType(const Entry& e, std::string_view name, const char* expected);
    // A string property for a vector field that is not `form` ("x, y") of finite numbers.
    void NotNumbers(const Entry& e, std::string_view name, const char* form);

    std::string where_;
    std::vector<Entry> entries_;
    std::vector<PendingReference> references_;
    std::vector<std::string> visited_;  // class names, for messages
    Component* current_ = nullptr;
    std::string prefix_;
    std::string error_;
};

}  // namespace ef
