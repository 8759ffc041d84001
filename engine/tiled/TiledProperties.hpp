#pragma once
// Custom properties of a Tiled map, layer, tileset, tile or object, with typed getters.
//
// The loader has already checked that each value matches its declared type, so a property set
// never holds a bool declared as int. The getters check the caller's expectation instead: a
// missing property gives the fallback, one of another type gives an error naming the file, the
// owner and the property, e.g.
//   level_003.tmj: object 12 ("Door"): property "open" is bool, expected int
// A property set is a plain value: copy it freely; it owns everything it holds.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Result.hpp"

namespace ef {

// A colour as Tiled writes it ("#AARRGGBB" or "#RRGGBB"), 0..255 per channel.
struct TiledColor {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const TiledColor&) const = default;
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// The value of an "object" property: the id of an object of the same map; 0 means none.
struct TiledObjectRef {
    int id = 0;
    bool operator==(const TiledObjectRef&) const = default;
};

enum class TiledPropertyType { Bool, Int, Float, String, Color, File, Object };

// The name Tiled uses in its files ("bool", "int", "float", "string", "color", "file", "object").
std::string_view TiledPropertyTypeName(TiledPropertyType type);

struct TiledProperty {
    std::string name;
    TiledPropertyType type = TiledPropertyType::String;
    // Bool: bool, Int: int, Float: double, String: std::string, Color: TiledColor,
    // File: std::filesystem::path (resolved against the folder of the file that declares it,
    // empty when unset), Object: TiledObjectRef.
    std::variant<bool, int, double, std::string, TiledColor, std::filesystem::path, TiledObjectRef>
        value;
    // The custom enum type of a string or int property ("propertytype"), empty if none.
    std::string propertyType;
    bool operator==(const TiledProperty&) const = default;
};

class TiledProperties {
  public:
    TiledProperties() = default;
    // context prefixes the getters' messages: "level_003.tmj: object 12 (\"Door\")".
    explicit TiledProperties(std::string context) : context_(std::move(context)) {}

    const std::string& Context() const { return context_; }
    // Names are unique within one set; adding a name twice replaces the older value (this is
    // how a template instance overrides its template).
    void Set(TiledProperty property);

    const TiledProperty* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const std::vector<TiledProperty>& All() const { return items_; }
    bool Empty() const { return items_.empty(); }

    Result<bool> GetBool(std::string_view name, bool fallback) const;
    Result<int> GetInt(std::string_view name, int fallback) const;
    // Accepts int properties too: a designer who types 2 for a speed means 2.0.
    Result<float> GetFloat(std::string_view name, float fallback) const;
    Result<std::string> GetString(std::string_view name, std::string fallback) const;
    Result<std::filesystem::path> GetFile(std::string_view name,
                                          std::filesystem::path fallback) const;
    Result<TiledColor> GetColor(std::string_view name, TiledColor fallback) const;
    // The referenced object's id (0 when unset); the loader guarantees the object exists.
    Result<int> GetObjectRef(std::string_view name, int fallback = 0) const;

    // Equal when they hold the same properties, in any order (the editor sorts them by name on
    // save, a hand-written file need not); the context is ignored.
    bool operator==(const TiledProperties& other) const;

  private:
    Error WrongType(const TiledProperty& property, TiledPropertyType expected) const;

    std::string context_;
    std::vector<TiledProperty> items_;
};

}  // namespace ef
