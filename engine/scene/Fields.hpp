#pragma once
// Layout fields: a component lists the fields that scene and prefab files may set, once, in
// VisitFields(FieldVisitor&). Loaders, savers and inspectors are visitors.
//
//   void VisitFields(FieldVisitor& v) override {
//       v.Field("speed", speed);            // float, int, bool, string, Vec2, Vec3, Color, enums
//       v.Field("jumpForce", jumpForce, {0, 50, "m/s"});  // a number with its valid range
//       v.Field("size", size, {0.01f, 100, "m"});          // a vector: each component in range
//       v.Field("mode", mode, {0, 2});                     // an enum: its valid values
//       v.Field("target", target);          // Ref<T>: another object or component of the scene
//       v.Field("points", points);          // std::vector of any of the above
//       v.Record("spring", [&](FieldVisitor& r) { r.Field("force", springForce); });
//       v.RecordList("pages", pages.size(), [&](size_t n) { pages.resize(n); },
//                    [&](FieldVisitor& r, size_t i) { pages[i].VisitFields(r); });
//   }
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/scene/Object.hpp"

namespace ef {

// The values a number field may take (inclusive) and its unit, for messages ("m", "s", "m/s",
// "deg", "" for a count). A value outside the range, or not finite, is refused by the loaders
// with the file, object and field named; other visitors read and write it as a plain field.
// For a vector every component must lie in the range; for an enum its number. Loaders refuse a
// number no float holds (1e308) in every float field, ranged or not.
struct FieldRange {
    double min = 0;
    double max = 0;
    const char* unit = "";

    bool Contains(double v) const { return v >= min && v <= max; }  // false for NaN
};

// "is 1e+308, outside 0 .. 50 m/s": the loaders' message for a value a range refuses.
inline std::string FieldRangeMessage(double v, const FieldRange& r) {
    char text[160];
    std::snprintf(text, sizeof text, "is %g, outside %g .. %g%s%s", v, r.min, r.max,
                  *r.unit ? " " : "", r.unit);
    return text;
}

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view name, bool& v) = 0;
    virtual void Field(std::string_view name, int& v) = 0;
    virtual void Field(std::string_view name, float& v) = 0;
    virtual void Field(std::string_view name, std::string& v) = 0;
    virtual void Field(std::string_view name, Vec2& v) = 0;
    virtual void Field(std::string_view name, Vec3& v) = 0;
    virtual void Field(std::string_view name, Color& v) = 0;
    // A reference; `accepts` tells whether an object has the field's type.
    virtual void Reference(std::string_view name, RefBase& ref, bool (*accepts)(Object*),
                           const char* typeName) = 0;
    // A list: `size` is the current length, `resize` sets a new one, `element` visits element i
    // under the name "" (so element visitors call Field("", x)).
    virtual void List(std::string_view name, size_t size, const std::function<void(size_t)>& resize,
                      const std::function<void(FieldVisitor&, size_t)>& element) = 0;
    // A nested record of fields.
    virtual void Record(std::string_view name,
                        const std::function<void(FieldVisitor&)>& fields) = 0;

    void RecordList(std::string_view name, size_t size, const std::function<void(size_t)>& resize,
                    const std::function<void(FieldVisitor&, size_t)>& element) {
        List(name, size, resize, [&](FieldVisitor& v, size_t i) {
            v.Record("", [&](FieldVisitor& r) { element(r, i); });
        });
    }

    void Field(std::string_view name, float& v, const FieldRange& range) {
        FieldInRange(name, v, range);
    }
    void Field(std::string_view name, int& v, const FieldRange& range) {
        FieldInRange(name, v, range);
    }
    void Field(std::string_view name, Vec2& v, const FieldRange& range) {
        FieldInRange(name, v, range);
    }
    void Field(std::string_view name, Vec3& v, const FieldRange& range) {
        FieldInRange(name, v, range);
    }
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    void Field(std::string_view name, E& e, const FieldRange& range) {
        int v = static_cast<int>(e);
        FieldInRange(name, v, range);
        e = static_cast<E>(v);
    }
    // A list whose every element (a number or a vector) lies in the range.
    template <typename T>
    void Field(std::string_view name, std::vector<T>& list, const FieldRange& range) {
        List(
            name, list.size(), [&](size_t n) { list.resize(n); },
            [&](FieldVisitor& v, size_t i) { v.Field("", list[i], range); });
    }

    template <typename T>
    void Field(std::string_view name, Ref<T>& ref) {
        Reference(
            name, ref, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }, typeid(T).name());
    }
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    void Field(std::string_view name, E& e) {
        int v = static_cast<int>(e);
        Field(name, v);
        e = static_cast<E>(v);
    }
    template <typename T>
    void Field(std::string_view name, std::vector<T>& list) {
        List(
            name, list.size(), [&](size_t n) { list.resize(n); },
            [&](FieldVisitor& v, size_t i) { FieldElement(v, list, i); });
    }

  protected:
    // Loaders override these to check the range; by default a ranged field is a plain one.
    virtual void FieldInRange(std::string_view name, float& v, const FieldRange&) {
        Field(name, v);
    }
    virtual void FieldInRange(std::string_view name, int& v, const FieldRange&) { Field(name, v); }
    virtual void FieldInRange(std::string_view name, Vec2& v, const FieldRange&) { Field(name, v); }
    virtual void FieldInRange(std::string_view name, Vec3& v, const FieldRange&) { Field(name, v); }

  private:
    template <typename T>
    static void FieldElement(FieldVisitor& v, std::vector<T>& list, size_t i) {
        if constexpr (std::is_same_v<T, bool>) {
            bool b = list[i];
            v.Field("", b);
            list[i] = b;
        } else {
            v.Field("", list[i]);
        }
    }
};

}  // namespace ef
