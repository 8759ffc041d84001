/*
 * Stores named, typed properties and reads them back through getters that check the type. Each
 * getter starts with Find: a missing name yields the caller's fallback, a property of an
 * unsuitable type yields the error built by WrongType, and a match is read from the value variant.
 * The type tag decides which alternative std::get asks for, so tag and value must agree or
 * std::get throws.
 */
#include "engine/tiled/TiledProperties.hpp"

#include <fmt/format.h>

namespace ef {

std::string_view TiledPropertyTypeName(TiledPropertyType type) {
    switch (type) {
        case TiledPropertyType::Bool:
            return "bool";
        case TiledPropertyType::Int:
            return "int";
        case TiledPropertyType::Float:
            return "float";
        case TiledPropertyType::String:
            return "string";
        case TiledPropertyType::Color:
            return "color";
        case TiledPropertyType::File:
            return "file";
        case TiledPropertyType::Object:
            return "object";
    }
    // Reached only if type holds a value outside the enumerators; leaving out a default label lets
    // compilers warn when a new enumerator has no case.
    return "?";
}

void TiledProperties::Set(TiledProperty property) {
    for (TiledProperty& p : items_) {
        if (p.name == property.name) {
            // Overwriting in place keeps the property's position and stops Set from adding a
            // second entry with the same name.
            p = std::move(property);
            return;
        }
    }
    items_.push_back(std::move(property));
}

const TiledProperty* TiledProperties::Find(std::string_view name) const {
    for (const TiledProperty& p : items_) {
        // The pointer refers to the stored entry, so a later Set with the same name changes what
        // it shows.
        if (p.name == name) return &p;
    }
    return nullptr;
}

bool TiledProperties::operator==(const TiledProperties& other) const {
    // Order does not matter: a, b equals b, a. Equal sizes and unique names make checking one
    // direction enough, and context_ is not compared.
    if (items_.size() != other.items_.size()) return false;
    for (const TiledProperty& p : items_) {
        const TiledProperty* q = other.Find(p.name);
        if (!q || !(*q == p)) return false;
    }
    return true;
}

Error TiledProperties::WrongType(const TiledProperty& property, TiledPropertyType expected) const {
    // context_ leads the message so that it tells whose property is wrong, as in: property "open"
    // is int, expected bool.
    return Fail(fmt::format("{}: property \"{}\" is {}, expected {}", context_, property.name,
                            TiledPropertyTypeName(property.type), TiledPropertyTypeName(expected)));
}

Result<bool> TiledProperties::GetBool(std::string_view name, bool fallback) const {
    const TiledProperty* p = Find(name);
    // The fallback covers only a missing name; a property that exists with the wrong type is an
    // error.
    if (!p) return fallback;
    if (p->type != TiledPropertyType::Bool) return WrongType(*p, TiledPropertyType::Bool);
    return std::get<bool>(p->value);
}

Result<int> TiledProperties::GetInt(std::string_view name, int fallback) const {
    const TiledProperty* p = Find(name);
    if (!p) return fallback;
    if (p->type != TiledPropertyType::Int) return WrongType(*p, TiledPropertyType::Int);
    return std::get<int>(p->value);
}

Result<float> TiledProperties::GetFloat(std::string_view name, float fallback) const {
    const TiledProperty* p = Find(name);
    if (!p) return fallback;
    // An int is accepted as a float, so 3 reads as 3.0, though magnitudes above 2^24 may be
    // rounded. GetInt does not accept the reverse.
    if (p->type == TiledPropertyType::Int) return static_cast<float>(std::get<int>(p->value));
    if (p->type != TiledPropertyType::Float) return WrongType(*p, TiledPropertyType::Float);
    return static_cast<float>(std::get<double>(p->value));
}

Result<std::string> TiledProperties::GetString(std::string_view name, std::string fallback) const {
    const TiledProperty* p = Find(name);
    if (!p) return fallback;
    // Color and file properties are rejected here too; they have getters of their own.
    if (p->type != TiledPropertyType::String) return WrongType(*p, TiledPropertyType::String);
    return std::get<std::string>(p->value);
}

Result<std::filesystem::path> TiledProperties::GetFile(std::string_view name,
                                                       std::filesystem::path fallback) const {
    const TiledProperty* p = Find(name);
    if (!p) return fallback;
    if (p->type != TiledPropertyType::File) return WrongType(*p, TiledPropertyType::File);
    return std::get<std::filesystem::path>(p->value);
}

Result<TiledColor> TiledProperties::GetColor(std::string_view name, TiledColor fallback) const {
    const TiledProperty* p = Find(name);
    if (!p) return fallback;
    if (p->type != TiledPropertyType::Color) return WrongType(*p, TiledPropertyType::Color);
    return std::get<TiledColor>(p->value);
}

Result<int> TiledProperties::GetObjectRef(std::string_view name, int fallback) const {
    const TiledProperty* p = Find(name);
    if (!p) return fallback;
    if (p->type != TiledPropertyType::Object) return WrongType(*p, TiledPropertyType::Object);
    // Gives the bare id, which TiledMap::FindObject can turn into the object. A fallback equal to
    // a real id cannot be told apart from a stored reference.
    return std::get<TiledObjectRef>(p->value).id;
}

}  // namespace ef
