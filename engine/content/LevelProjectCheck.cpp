/*
 * Builds each object type of an objecttypes.xml file as a real object in a throwaway scene,
 * applies the defaults the editor shows, and reports the fields whose value changes. The XML
 * defaults become typed properties, and text snapshots of the object's fields from before and
 * after they land are compared by component and field path. Creation and property setting go
 * through MapClassFactory. A file that can't be read or lacks its root element ends the check at
 * once; later problems are gathered and returned together.
 */
#include "engine/content/LevelProjectCheck.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <pugixml.hpp>

#include "engine/content/MapClassFactory.hpp"
#include "engine/scene/Scene.hpp"

namespace ef {
namespace {

// Every field of a component as text, by its path, to tell which ones a property set changed.
class FieldSnapshot final : public FieldVisitor {
  public:
    // Keyed by the dotted path within one component, so a field x inside a record body is stored
    // as body.x.
    std::map<std::string, std::string> values;
    void Field(std::string_view n, bool& v) override { Put(n, v ? "true" : "false"); }
    void Field(std::string_view n, int& v) override { Put(n, std::to_string(v)); }
    void Field(std::string_view n, float& v) override { Put(n, fmt::format("{}", v)); }
    void Field(std::string_view n, std::string& v) override { Put(n, "\"" + v + "\""); }
    void Field(std::string_view n, Vec2& v) override { Put(n, fmt::format("{}, {}", v.x, v.y)); }
    void Field(std::string_view n, Vec3& v) override {
        Put(n, fmt::format("{}, {}, {}", v.x, v.y, v.z));
    }
    void Field(std::string_view n, Color& v) override {
        Put(n, fmt::format("{} {} {} {}", v.r, v.g, v.b, v.a));
    }
    // Only whether a reference is set is recorded, so pointing it at another object doesn't count
    // as a change.
    void Reference(std::string_view n, RefBase& ref, bool (*)(Object*), const char*) override {
        Put(n, ref.GetObject() ? "set" : "none");
    }
    // Lists leave no entry in values, so the before and after comparison doesn't cover them.
    void List(std::string_view, size_t, const std::function<void(size_t)>&,
              const std::function<void(FieldVisitor&, size_t)>&) override {}
    void Record(std::string_view n, const std::function<void(FieldVisitor&)>& fields) override {
        // Restored after the nested fields, so records can nest and the next sibling gets the
        // outer prefix again.
        const std::string saved = prefix_;
        prefix_ += std::string(n) + ".";
        fields(*this);
        prefix_ = saved;
    }
    using FieldVisitor::Field;

  private:
    void Put(std::string_view n, std::string v) { values[prefix_ + std::string(n)] = std::move(v); }
    std::string prefix_;
};

// The component's type name goes in front of each path, to keep equal field names of different
// component types apart.
std::map<std::string, std::string> Snapshot(GameObject& go) {
    std::map<std::string, std::string> all;
    for (const auto& c : go.components()) {
        FieldSnapshot s;
        c->VisitFields(s);
        for (auto& [k, v] : s.values) all[std::string(c->TypeName()) + "." + k] = v;
    }
    return all;
}

// An objecttypes.xml default, typed as the editor would store it in a map.
Result<TiledProperty> ReadProperty(const pugi::xml_node& p) {
    TiledProperty out;
    out.name = p.attribute("name").as_string();
    const std::string type = p.attribute("type").as_string("string");
    const std::string value = p.attribute("default").as_string();
    if (out.name.empty()) return Fail("a property without a name");
    char* end = nullptr;
    if (type == "bool") {
        if (value != "true" && value != "false")
            return Fail("default \"" + value + "\" is not true or false");
        out.type = TiledPropertyType::Bool;
        out.value = value == "true";
    } else if (type == "int") {
        const long v = std::strtol(value.c_str(), &end, 10);
        // strtol leaves end at the first character it didn't use, so "12px" stops at the p and is
        // rejected. Empty text needs its own test, because there *end is zero as well.
        if (value.empty() || *end) return Fail("default \"" + value + "\" is not an int");
        out.type = TiledPropertyType::Int;
        out.value = int(v);
    } else if (type == "float") {
        const double v = std::strtod(value.c_str(), &end);
        if (value.empty() || *end) return Fail("default \"" + value + "\" is not a number");
        out.type = TiledPropertyType::Float;
        out.value = v;
    } else if (type == "string") {
        out.type = TiledPropertyType::String;
        out.value = value;
    } else if (type == "object") {
        out.type = TiledPropertyType::Object;
        // The default text of an object property isn't used; the reference gets id 0.
        out.value = TiledObjectRef{0};
    } else {
        // Colours and files have no default worth comparing; only their type is checked.
        return Fail("type \"" + type +
                    "\" is not used by level objects (bool, int, float, string or object)");
    }
    return out;
}

}  // namespace

Status CheckLevelObjectTypes(const std::filesystem::path& file, const LevelBuildOptions& options) {
    const std::string name = file.filename().string();
    pugi::xml_document doc;
    if (pugi::xml_parse_result r = doc.load_file(file.c_str()); !r)
        return Fail(fmt::format("{}: {} ({})", name, r.description(), r.offset));
    const pugi::xml_node root = doc.child("objecttypes");
    if (!root) return Fail(name + ": no <objecttypes> element");

    MapClassFactory factory(options);
    std::string problems;
    auto problem = [&](const std::string& line) {
        problems += (problems.empty() ? "" : "\n") + line;
    };
    for (const pugi::xml_node& t : root.children("objecttype")) {
        const std::string type = t.attribute("name").as_string();
        const std::string where = fmt::format("{}: object type \"{}\"", name, type);
        Scene scratch("project check", -1);
        scratch.BeginBuild();
        Result<GameObject*> go = factory.Create(type, where, scratch, nullptr);
        if (!go) {
            problem(go.error());
            continue;
        }
        TiledProperties defaults;
        for (const pugi::xml_node& p : t.children("property")) {
            Result<TiledProperty> prop = ReadProperty(p);
            if (!prop) {
                problem(fmt::format("{}: property \"{}\": {}", where,
                                    p.attribute("name").as_string(), prop.error()));
                // The bad property is left out, and the type's other defaults are still checked.
                continue;
            }
            defaults.Set(prop.take());
        }
        // Must be taken before the properties are applied, while the fields still hold the
        // defaults of the class or prefab.
        const auto before = Snapshot(**go);
        std::vector<TiledPropertyVisitor::PendingReference> refs;
        if (Status s = factory.ApplyProperties(**go, defaults, where, refs); !s) {
            problem(s.error());
            // The comparison needs the defaults to have been applied, so a type that fails here is
            // reported and skipped.
            continue;
        }
        // The second snapshot holds the editor's values and before holds the game's: a class
        // default of 3 with an editor default of 5 is reported as 5 in the editor but 3 in the
        // game.
        for (const auto& [field, value] : Snapshot(**go))
            if (auto it = before.find(field); it != before.end() && it->second != value)
                problem(fmt::format("{}: the default of {} is {} in the editor but {} in the game",
                                    where, field, value, it->second));
    }
    if (!problems.empty()) return Fail(problems);
    return {};
}

}  // namespace ef
