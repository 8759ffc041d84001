/*
 * Matches the custom properties of one map object to the fields of its components. The constructor
 * turns each property into an entry, Visit walks one component's fields, and each field callback
 * claims its entry through Take before converting the value. The first problem is kept in error_
 * and stops further claims, so fields visited after it keep their values. Finish belongs after the
 * last Visit, because it reports entries that are still unclaimed as errors.
 */
#include "engine/content/TiledPropertyVisitor.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "engine/content/ArtPath.hpp"
#include "engine/scene/Component.hpp"

namespace ef {
namespace {

// "1.5, 2" -> {1.5, 2}; false unless there are between minN and maxN finite numbers that a
// float holds, and nothing else ("nan", "inf" and "1e39" are refused).
bool ParseNumbers(const std::string& s, float* out, int minN, int maxN) {
    const char* p = s.c_str();
    int n = 0;
    while (true) {
        while (*p == ' ') ++p;
        char* end = nullptr;
        const double d = std::strtod(p, &end);
        // No progress by strtod means no number here, as in an empty text or after the comma of
        // "1,". The n == maxN test comes before the store, so a surplus number cannot run past the
        // end of out. The negated comparison also catches NaN, for which a plain "> FLT_MAX" would
        // be false.
        if (end == p || n == maxN || !(std::fabs(d) <= FLT_MAX)) return false;
        const float v = static_cast<float>(d);
        // Numbers are stored as they are read, so out may be partly filled when the result is
        // false; ReadVector passes a scratch array for that reason.
        out[n++] = v;
        p = end;
        while (*p == ' ') ++p;
        if (*p == '\0') break;
        if (*p != ',') return false;
        ++p;
    }
    return n >= minN;
}

}  // namespace

TiledPropertyVisitor::TiledPropertyVisitor(const TiledProperties& properties, std::string where,
                                           const ComponentRegistry& registry)
    : where_(std::move(where)) {
    for (const TiledProperty& p : properties.All()) {
        // The entry keeps a pointer to the property, so the properties must outlive this visitor.
        Entry e{&p, {}, p.name};
        // Only the first dot can split off a component. "SpringJoint.spring.force" becomes
        // component SpringJoint and field "spring.force" if the registry knows that name;
        // otherwise the whole name stays a plain field path, which is how "spring.force" reaches a
        // nested record.
        if (const size_t dot = p.name.find('.'); dot != std::string::npos) {
            std::string canonical = registry.Canonical(std::string_view(p.name).substr(0, dot));
            if (!canonical.empty()) {
                e.component = std::move(canonical);
                e.field = p.name.substr(dot + 1);
            }
        }
        entries_.push_back(std::move(e));
    }
}

void TiledPropertyVisitor::Visit(Component& component) {
    current_ = &component;
    prefix_.clear();
    // Recorded even if the component takes nothing, so Finish can tell an absent component from an
    // unknown field.
    visited_.push_back(component.TypeName());
    component.VisitFields(*this);
    current_ = nullptr;
}

// A qualified entry wins over a plain one wherever it stands in the list. With both "force" and
// "Spring.force" present, Spring takes the second and "force" stays free for a later component. A
// claimed entry is never handed out again, so a plain name sets one component only.
TiledPropertyVisitor::Entry* TiledPropertyVisitor::Take(std::string_view name) {
    if (!current_ || !error_.empty()) return nullptr;
    // Record has put the names of the enclosing records in prefix_, so field "force" inside
    // "spring" is looked up as "spring.force".
    const std::string path = prefix_ + std::string(name);
    Entry* plain = nullptr;
    for (Entry& e : entries_) {
        if (e.taken || e.field != path) continue;
        if (e.component == current_->TypeName()) {
            e.taken = true;
            return &e;
        }
        if (e.component.empty() && !plain) plain = &e;
    }
    if (plain) plain->taken = true;
    return plain;
}

void TiledPropertyVisitor::WrongType(const Entry& e, std::string_view name, const char* expected) {
    if (!error_.empty()) return;
    error_ = fmt::format("{}: property \"{}\" is {}, but field \"{}{}\" of {} takes {}", where_,
                         e.property->name, TiledPropertyTypeName(e.property->type), prefix_, name,
                         current_->TypeName(), expected);
}

void TiledPropertyVisitor::NotNumbers(const Entry& e, std::string_view name, const char* form) {
    if (!error_.empty()) return;
    std::string text = std::get<std::string>(e.property->value);
    // Keeps the message short: a text of 50 bytes becomes its first 37 and three dots, 40 in all.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    error_ = fmt::format(
        "{}: property \"{}\" holds \"{}\", but field \"{}{}\" of {} takes {} in finite numbers",
        where_, e.property->name, text, prefix_, name, current_->TypeName(), form);
}

void TiledPropertyVisitor::Field(std::string_view name, bool& v) {
    Entry* e = Take(name);
    if (!e) return;
    if (e->property->type == TiledPropertyType::Bool)
        v = std::get<bool>(e->property->value);
    else
        WrongType(*e, name, "a bool");
}

void TiledPropertyVisitor::Field(std::string_view name, int& v) {
    ReadInt(name, v);
}

// The result says that a property was claimed, not that v was set: a wrong type also gives true.
// Callers that go on to use v must check error_ as well.
bool TiledPropertyVisitor::ReadInt(std::string_view name, int& v) {
    Entry* e = Take(name);
    if (!e) return false;
    if (e->property->type == TiledPropertyType::Int)
        v = std::get<int>(e->property->value);
    else
        WrongType(*e, name, "an int");
    return true;
}

void TiledPropertyVisitor::Field(std::string_view name, float& v) {
    ReadFloat(name, v);
}

bool TiledPropertyVisitor::ReadFloat(std::string_view name, float& v) {
    Entry* e = Take(name);
    if (!e) return false;
    // A designer who types 2 for a speed means 2.0.
    if (e->property->type == TiledPropertyType::Float) {
        // Checked before the conversion: 1e308 would become infinity in a float.
        const double d = std::get<double>(e->property->value);
        // Written as a negation so that NaN is refused along with values that are too large.
        if (!(std::fabs(d) <= FLT_MAX)) {
            if (error_.empty())
                error_ = fmt::format("{}: field \"{}{}\" of {} is {}, more than a float holds",
                                     where_, prefix_, name, current_->TypeName(), d);
            return true;
        }
        v = float(d);
    } else if (e->property->type == TiledPropertyType::Int)
        v = float(std::get<int>(e->property->value));
    else
        WrongType(*e, name, "a float");
    return true;
}

// The value is stored first and checked afterwards, so a value out of range stays in v while
// error_ makes Finish fail. Testing error_ first keeps a type error from being replaced by a range
// error about the old value.
void TiledPropertyVisitor::FieldInRange(std::string_view name, float& v, const FieldRange& range) {
    if (ReadFloat(name, v) && error_.empty() && !range.Contains(v)) OutOfRange(name, v, range);
}

void TiledPropertyVisitor::FieldInRange(std::string_view name, int& v, const FieldRange& range) {
    if (ReadInt(name, v) && error_.empty() && !range.Contains(v)) OutOfRange(name, v, range);
}

void TiledPropertyVisitor::FieldInRange(std::string_view name, Vec2& v, const FieldRange& range) {
    if (!ReadVector(name, v, nullptr) || !error_.empty()) return;
    // Each coordinate is tested alone and the first bad one is reported: if the range holds
    // neither number of "5, 9", the message is about 5.
    for (float x : {v.x, v.y})
        if (error_.empty() && !range.Contains(x)) OutOfRange(name, x, range);
}

void TiledPropertyVisitor::FieldInRange(std::string_view name, Vec3& v, const FieldRange& range) {
    // Starts at zero, which is harmless because x and y are copied only after a successful read.
    // ReadVector writes z directly, and also only on success.
    Vec2 xy;
    if (!ReadVector(name, xy, &v.z) || !error_.empty()) return;
    v.x = xy.x;
    v.y = xy.y;
    for (float x : {v.x, v.y, v.z})
        if (error_.empty() && !range.Contains(x)) OutOfRange(name, x, range);
}

// Overwrites error_ without looking at it, so callers check that it is empty first.
void TiledPropertyVisitor::OutOfRange(std::string_view name, double v, const FieldRange& range) {
    error_ = fmt::format("{}: field \"{}{}\" of {} {}", where_, prefix_, name, current_->TypeName(),
                         FieldRangeMessage(v, range));
}

void TiledPropertyVisitor::Field(std::string_view name, std::string& v) {
    Entry* e = Take(name);
    if (!e) return;
    if (e->property->type == TiledPropertyType::String)
        v = std::get<std::string>(e->property->value);
    else if (e->property->type == TiledPropertyType::File)
        v = ArtPath::ContentRelative(std::get<std::filesystem::path>(e->property->value));
    else
        WrongType(*e, name, "a string");
}

bool TiledPropertyVisitor::ReadVector(std::string_view name, Vec2& xy, float* z) {
    Entry* e = Take(name);
    if (!e) return false;
    // The third slot starts with the current z, so "1, 2" given to a Vec3 field sets x and y and
    // keeps the depth.
    float f[3] = {0, 0, z ? *z : 0};
    const char* form = z ? "\"x, y\" or \"x, y, z\"" : "\"x, y\"";
    if (e->property->type != TiledPropertyType::String) {
        WrongType(*e, name, z ? "a string \"x, y\" or \"x, y, z\"" : "a string \"x, y\"");
    } else if (ParseNumbers(std::get<std::string>(e->property->value), f, 2, z ? 3 : 2)) {
        xy = {f[0], f[1]};
        if (z) *z = f[2];
    } else {
        NotNumbers(*e, name, form);
    }
    return true;
}

void TiledPropertyVisitor::Field(std::string_view name, Vec2& v) {
    ReadVector(name, v, nullptr);
}

void TiledPropertyVisitor::Field(std::string_view name, Vec3& v) {
    Vec2 xy{v.x, v.y};
    if (ReadVector(name, xy, &v.z) && error_.empty()) {
        v.x = xy.x;
        v.y = xy.y;
    }
}

void TiledPropertyVisitor::Field(std::string_view name, Color& v) {
    Entry* e = Take(name);
    if (!e) return;
    if (e->property->type == TiledPropertyType::Color)
        v = std::get<TiledColor>(e->property->value).ToColor();
    else
        WrongType(*e, name, "a color");
}

void TiledPropertyVisitor::Reference(std::string_view name, RefBase& ref, bool (*accepts)(Object*),
                                     const char* typeName) {
    Entry* e = Take(name);
    if (!e) return;
    if (e->property->type != TiledPropertyType::Object) return WrongType(*e, name, "an object");
    const int id = std::get<TiledObjectRef>(e->property->value).id;
    // An id of 0 needs no lookup, so the reference is cleared at once instead of being queued.
    if (id == 0) {
        ref.Reset();
        return;
    }
    // The queue holds the address of the component's own reference, so the component must stay
    // where it is until the references are resolved. The typeName pointer is kept too, while the
    // property name is copied.
    references_.push_back({&ref, id, accepts, typeName, e->property->name});
}

void TiledPropertyVisitor::List(std::string_view name, size_t, const std::function<void(size_t)>&,
                                const std::function<void(FieldVisitor&, size_t)>&) {
    // Claimed only to report it. Without a matching property the list is left alone, and its
    // elements are not visited in either case.
    Entry* e = Take(name);
    if (!e || !error_.empty()) return;
    error_ = fmt::format(
        "{}: property \"{}\": field \"{}{}\" of {} is a list, which map properties cannot set",
        where_, e->property->name, prefix_, name, current_->TypeName());
}

void TiledPropertyVisitor::Record(std::string_view name,
                                  const std::function<void(FieldVisitor&)>& fields) {
    // Saved and restored around the callback so that records can nest and the fields after this
    // one get their own path again.
    const std::string saved = prefix_;
    prefix_ += std::string(name) + ".";
    fields(*this);
    prefix_ = saved;
}

// An error met during the visits comes first; after that the first unclaimed property, in the
// order of the map's list, decides the message.
Status TiledPropertyVisitor::Finish() const {
    if (!error_.empty()) return Fail(error_);
    for (const Entry& e : entries_) {
        if (e.taken) continue;
        if (!e.component.empty()) {
            // Separates a component the object lacks from one that was visited but did not claim
            // the field.
            bool has = false;
            for (const std::string& v : visited_) has = has || v == e.component;
            if (!has)
                return Fail(fmt::format("{}: property \"{}\": the object has no {} component",
                                        where_, e.property->name, e.component));
            return Fail(fmt::format("{}: property \"{}\": {} has no field \"{}\"", where_,
                                    e.property->name, e.component, e.field));
        }
        if (visited_.empty())
            return Fail(
                fmt::format("{}: property \"{}\": the object has no class, so no field can take it",
                            where_, e.property->name));
        return Fail(
            fmt::format("{}: property \"{}\" matches no field of the object's components ({})",
                        where_, e.property->name, fmt::join(visited_, ", ")));
    }
    return {};
}

}  // namespace ef
