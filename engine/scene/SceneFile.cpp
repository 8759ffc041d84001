/*
 * Turns scene and prefab JSON into live objects, all or nothing. LoadSceneFile reads the text,
 * LoadSceneJson parses it, and LoadDocument builds the objects in a private staging scene, so that
 * a failed load can be dropped whole. Loader walks the object tree, its Reader fills component
 * fields through the FieldVisitor interface, and references wait in a Context until the objects of
 * that file exist. The first error is kept in the Loader and stops the steps after it. On success
 * MoveInto hands the roots to the real scene and wakes them there.
 */
#include "engine/scene/SceneFile.hpp"

#include <cassert>
#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/platform/ContentFile.hpp"
#include "engine/scene/Fields.hpp"

namespace ef {
namespace {

using json = nlohmann::json;

// Limits far beyond the shipped files (prefabs nest 5 objects deep and hold at most 33), so that
// a damaged file is refused before it overflows the stack or costs seconds.
constexpr int kMaxPrefabDepth = 16;    // prefabs inside prefabs
// A prefab instance takes two levels: one for the entry that names the prefab and one for the root
// object inside the prefab.
constexpr int kMaxObjectDepth = 64;    // objects inside objects, prefab instances included
constexpr size_t kMaxObjects = 10000;  // made by one load, its prefabs included
constexpr size_t kMaxComponents = 64;  // on one object (the shipped ones have at most 8)
// Where an object header may place an object.
constexpr FieldRange kPositionRange{-1e5, 1e5, "m"};
constexpr FieldRange kRotationRange{-360, 360, "deg"};
constexpr FieldRange kScaleRange{-1000, 1000, ""};

// A JSON integer an int holds (9e18 does not: it would wrap).
bool IntNumber(const json& j, int& out) {
    // The unsigned case has to come first and be compared as unsigned. Read as a signed 64-bit
    // value, 18446744073709551615 would turn into -1 and pass the range test below.
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > std::uint64_t{INT_MAX}) return false;
    } else if (!j.is_number_integer() || j.get<std::int64_t>() < INT_MIN ||
               j.get<std::int64_t>() > INT_MAX) {
        return false;
    }
    out = j.get<int>();
    return true;
}

// A JSON number a float holds (1e308 does not: it would become infinity).
bool FloatNumber(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // The negated form refuses NaN as well, since a comparison with NaN is false. A value such as
    // 1e39 is a fine double but lies above FLT_MAX, about 3.4e38.
    if (!(std::fabs(d) <= FLT_MAX)) return false;
    out = static_cast<float>(d);
    return true;
}

// Names the JSON type for error messages. The integer test stands before the general number test,
// because an integer passes both.
std::string KindOf(const json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a bool";
    if (v.is_number_integer() || v.is_number_unsigned()) return "an integer";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "a list";
    return "an object";
}

// A reference read from a file but not yet looked up. ref points straight into the component being
// loaded, so that component, and any list that holds the Ref, must stay in place until ResolveRefs
// has run.
struct PendingRef {
    RefBase* ref;
    int id;
    std::string path;  // optional child path below the referenced object
    bool (*accepts)(Object*);
    const char* typeName;
    std::string where;  // for messages
};

// One file being loaded: its name for messages, its id space and its unresolved references.
struct Context {
    std::string file;
    // Each prefab load has its own map, so id 1 may occur both in a prefab and in the file that
    // uses it. That file reaches the prefab's root through the id it gives the instance, and
    // objects further down by adding a path.
    std::map<int, Object*> ids;
    std::vector<PendingRef> refs;
};

// The state of one load, shared by the main file and the prefabs inside it, which is why the
// counters hold across files. LoadDocument initialises it by position, so a change in the order of
// these fields must be made there too.
struct Loader {
    const SceneFileOptions& options;
    Scene& staging;
    std::string error;
    int depth = 0;        // prefabs being loaded inside each other
    int objectDepth = 0;  // objects being built inside each other
    size_t objects = 0;   // made so far

    const ComponentRegistry& Registry() const {
        return options.registry ? *options.registry : ComponentRegistry::Global();
    }
    bool Failed() const { return !error.empty(); }
    void Fail(const std::string& where, const std::string& what) {
        // The first error wins, as later ones may merely follow from it. The added ": " means the
        // stored text is never empty, which lets Failed use the string itself as the flag.
        if (error.empty()) error = where + ": " + what;
    }

    // --- reading field values ------------------------------------------------------------
    class Reader final : public FieldVisitor {
      public:
        // obj is kept by reference and must outlive the Reader. where names the object or
        // component for messages, and prefix is the way from its fields down to obj, such as
        // "items[2]" for the third entry of a list.
        Reader(Loader& l, Context& c, const json& obj, std::string where, std::string prefix = {})
            : l_(l), c_(c), obj_(obj), where_(std::move(where)), prefix_(std::move(prefix)) {}

        void Field(std::string_view name, bool& v) override {
            if (const json* j = Take(name)) {
                if (j->is_boolean())
                    v = j->get<bool>();
                else
                    Bad(name, "true or false", *j);
            }
        }
        void Field(std::string_view name, int& v) override {
            if (const json* j = Take(name)) {
                // On failure v keeps its old value. 3000000000 is an integer and gets the message
                // with the limits, while 1.5 or a string is told that an integer was expected.
                if (!IntNumber(*j, v))
                    Bad(name,
                        j->is_number_integer() ? "an integer from -2147483648 to 2147483647"
                                               : "an integer",
                        *j);
            }
        }
        void Field(std::string_view name, float& v) override {
            if (const json* j = Take(name)) {
                if (!FloatNumber(*j, v))
                    Bad(name, j->is_number() ? "a number within the range of a float" : "a number",
                        *j);
            }
        }

      protected:
        void FieldInRange(std::string_view name, float& v, const FieldRange& r) override {
            // Without this test a default that lies outside the range would be refused although
            // the file never mentions the field. The range is checked only after a good read,
            // since a failed one leaves the old value in v.
            if (!obj_.contains(std::string(name))) return;
            Field(name, v);
            if (!l_.Failed() && !r.Contains(v)) OutOfRange(name, v, r);
        }
        void FieldInRange(std::string_view name, int& v, const FieldRange& r) override {
            if (!obj_.contains(std::string(name))) return;
            Field(name, v);
            if (!l_.Failed() && !r.Contains(v)) OutOfRange(name, v, r);
        }
        void FieldInRange(std::string_view name, Vec2& v, const FieldRange& r) override {
            if (!obj_.contains(std::string(name))) return;
            Field(name, v);
            // Each coordinate must lie in the range by itself, and the first one outside it is the
            // one reported.
            for (float x : {v.x, v.y})
                if (!l_.Failed() && !r.Contains(x)) OutOfRange(name, x, r);
        }
        void FieldInRange(std::string_view name, Vec3& v, const FieldRange& r) override {
            if (!obj_.contains(std::string(name))) return;
            Field(name, v);
            for (float x : {v.x, v.y, v.z})
                if (!l_.Failed() && !r.Contains(x)) OutOfRange(name, x, r);
        }

      public:
        void Field(std::string_view name, std::string& v) override {
            if (const json* j = Take(name)) {
                if (j->is_string())
                    v = j->get<std::string>();
                else
                    Bad(name, "a string", *j);
            }
        }
        void Field(std::string_view name, Vec2& v) override {
            if (const json* j = Take(name)) {
                float f[3];
                if (Numbers(*j, f, 2, 2))
                    v = {f[0], f[1]};
                else
                    Bad(name, "a list of 2 numbers", *j);
            }
        }
        void Field(std::string_view name, Vec3& v) override {
            if (const json* j = Take(name)) {
                // The third number is optional and becomes 0 when left out, so a position of two
                // numbers also resets a z that a prefab had set.
                float f[3] = {0, 0, 0};
                if (Numbers(*j, f, 2, 3))
                    v = {f[0], f[1], f[2]};
                else
                    Bad(name, "a list of 2 or 3 numbers", *j);
            }
        }
        void Field(std::string_view name, Color& v) override {
            if (const json* j = Take(name)) {
                // Starts at 1 so that a list of three numbers gives an opaque colour.
                float f[4] = {1, 1, 1, 1};
                // A string that is not a valid hex colour falls through to the error at the end,
                // as does a list with a wrong length or a bad entry.
                if (j->is_string() && ParseHex(j->get<std::string>(), v)) return;
                if (j->is_array() && (j->size() == 3 || j->size() == 4)) {
                    bool ok = true;
                    for (size_t i = 0; i < j->size(); ++i)
                        if (!FloatNumber((*j)[i], f[i])) ok = false;
                    if (ok) {
                        v = {f[0], f[1], f[2], f[3]};
                        return;
                    }
                }
                Bad(name, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or a list of 3 or 4 numbers)", *j);
            }
        }
        // Null clears the reference at once. An id is only queued, because its target may stand
        // further down in the file and not exist yet; ResolveRefs fills it in or reports the
        // failure with the field's name stored here.
        void Reference(std::string_view name, RefBase& ref, bool (*accepts)(Object*),
                       const char* typeName) override {
            const json* j = Take(name);
            if (!j) return;
            if (j->is_null()) {
                ref.Reset();
                return;
            }
            int refId = 0;
            if (j->is_object() && j->contains("ref") && IntNumber((*j)["ref"], refId)) {
                std::string path;
                if (j->contains("path")) {
                    if (!(*j)["path"].is_string())
                        return Bad(name, "a reference { \"ref\": id, \"path\": \"A/B\" }", *j);
                    path = (*j)["path"].get<std::string>();
                }
                c_.refs.push_back({&ref, refId, path, accepts, typeName, Where(name)});
                return;
            }
            Bad(name, "a reference { \"ref\": id } or null", *j);
        }
        void List(std::string_view name, size_t, const std::function<void(size_t)>& resize,
                  const std::function<void(FieldVisitor&, size_t)>& element) override {
            const json* j = Take(name);
            if (!j) return;
            if (!j->is_array()) return Bad(name, "a list", *j);
            // The list gets its final size before any element is read. A queued reference keeps
            // the address of its Ref inside an element, and growing the list between elements
            // could move it.
            resize(j->size());
            for (size_t i = 0; i < j->size() && !l_.Failed(); ++i) {
                // Field functions look values up by name, so each element is wrapped in an object
                // under an empty name. The callback reads it with that name, and Qualified then
                // adds nothing, which gives "items[2]" in messages and not "items[2].".
                json holder = json::object();
                holder[""] = (*j)[i];
                Reader r(l_, c_, holder, where_, Qualified(name) + "[" + std::to_string(i) + "]");
                element(r, i);
                r.Finish();
            }
        }
        void Record(std::string_view name,
                    const std::function<void(FieldVisitor&)>& fields) override {
            const json* j = Take(name);
            if (!j) return;
            if (!j->is_object()) return Bad(name, "an object of fields", *j);
            // A nested Reader keeps its own set of used names, so its Finish refuses an unknown
            // key inside the record and names it with the full path.
            Reader r(l_, c_, *j, where_, Qualified(name));
            fields(r);
            r.Finish();
        }

        // Refuses keys that no field has asked for; a misspelt name would otherwise be ignored and
        // the default kept without a word. It has to run after the last field was visited.
        void Finish() {
            // After a failure Take stops marking names, so good fields would look unknown here.
            if (l_.Failed() || !obj_.is_object()) return;
            for (auto it = obj_.begin(); it != obj_.end(); ++it)
                if (!used_.count(it.key())) {
                    l_.Fail(where_, "unknown field \"" + Qualified(it.key()) + "\"");
                    return;
                }
        }

      private:
        // With the prefix "items[2]" the name "count" becomes "items[2].count"; without a prefix
        // the name stands alone.
        std::string Qualified(std::string_view name) const {
            if (name.empty()) return prefix_;
            return prefix_.empty() ? std::string(name) : prefix_ + "." + std::string(name);
        }
        std::string Where(std::string_view name) const {
            return where_ + ": field \"" + Qualified(name) + "\"";
        }
        // Finds a field's value and marks its name as used. Null means that the field is to keep
        // its present value, either because the file leaves it out or because the load has already
        // failed. This is what lets a component's VisitFields run to its end after an error
        // without doing harm.
        const json* Take(std::string_view name) {
            if (l_.Failed() || !obj_.is_object()) return nullptr;
            auto it = obj_.find(std::string(name));
            if (it == obj_.end()) return nullptr;
            used_.insert(std::string(name));
            return &*it;
        }
        void OutOfRange(std::string_view name, double v, const FieldRange& r) {
            l_.Fail(Where(name), FieldRangeMessage(v, r));
        }
        void Bad(std::string_view name, const std::string& expected, const json& got) {
            l_.Fail(Where(name), "expected " + expected + ", got " + KindOf(got));
        }
        // Fills out as it goes, so after a failure it may hold a mixture; callers use it only on
        // success. A list shorter than maxN leaves the remaining entries as the caller set them.
        static bool Numbers(const json& j, float* out, size_t minN, size_t maxN) {
            if (!j.is_array() || j.size() < minN || j.size() > maxN) return false;
            for (size_t i = 0; i < j.size(); ++i)
                if (!FloatNumber(j[i], out[i])) return false;
            return true;
        }
        // Reads "#RRGGBB" or "#RRGGBBAA" and touches c only on success. "#FF8000" gives 255, 128
        // and 0, stored as 1, about 0.502 and 0, and alpha keeps its starting 255, which is stored
        // as 1.
        static bool ParseHex(const std::string& s, Color& c) {
            if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
            unsigned v[4] = {255, 255, 255, 255};
            // Seven characters give three rounds and nine give four; i * 2 + 1 is where the pair
            // starts, after the '#'.
            for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                const std::string byte = s.substr(1 + i * 2, 2);
                char* end = nullptr;
                v[i] = static_cast<unsigned>(std::strtoul(byte.c_str(), &end, 16));
                // strtoul stops at the first character that is not a hex digit, so "1G" leaves end
                // at the G and is refused.
                if (!end || *end) return false;
            }
            c = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
            return true;
        }

        Loader& l_;
        Context& c_;
        const json& obj_;
        std::string where_;
        std::string prefix_;
        std::set<std::string> used_;
    };

    // --- objects ---------------------------------------------------------------------------
    static std::string ObjectWhere(const Context& c, const json& o) {
        // Builds the opening of a message from whatever can be read, such as level.json: object 7
        // ("Door"). BuildObject and BuildOneObject call it before o has been checked, hence the
        // tests for an object here.
        std::string w = c.file + ": object";
        int id = 0;
        if (o.is_object() && o.contains("id") && IntNumber(o["id"], id))
            w += " " + std::to_string(id);
        if (o.is_object() && o.contains("name") && o["name"].is_string())
            w += " (\"" + o["name"].get<std::string>() + "\")";
        return w;
    }

    // o must be a JSON object, which the callers check first: asking an iterator over a list for
    // its key throws.
    bool CheckKeys(const std::string& where, const json& o,
                   std::initializer_list<const char*> allowed) {
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool ok = false;
            for (const char* a : allowed) ok = ok || it.key() == a;
            if (!ok) {
                Fail(where, "unknown key \"" + it.key() + "\"");
                return false;
            }
        }
        return true;
    }

    // Serves new objects, prefab roots and child overrides alike. It starts from the object's
    // present values, so a key left out keeps what the prefab or the default gave. There is no
    // Finish here, because the same JSON object also holds keys such as "components"; CheckKeys
    // has already refused unknown ones.
    void ApplyObjectHeader(const std::string& where, const json& o, GameObject& go) {
        Reader reader(*this, dummy, o, where);
        FieldVisitor& r = reader;  // the ranged overloads live in the base
        // Values are read into locals and applied together at the end, so a bad header changes
        // nothing on the object.
        std::string name = go.name, tag = go.tag;
        int layer = go.layer;
        bool active = go.activeSelf();
        Vec3 pos = go.transform().localPosition(), scale = go.transform().localScale();
        float rot = go.transform().localRotation();
        r.Field("name", name);
        r.Field("tag", tag);
        r.Field("layer", layer, {0, 31});
        r.Field("active", active);
        r.Field("position", pos, kPositionRange);
        r.Field("rotation", rot, kRotationRange);
        // Scale is given as two numbers in the file; z is carried over unchanged when the scale is
        // set below.
        Vec2 s2{scale.x, scale.y};
        r.Field("scale", s2, kScaleRange);
        if (Failed()) return;
        go.name = name;
        go.tag = tag;
        go.layer = layer;
        go.transform().SetLocalPosition(pos);
        go.transform().SetLocalRotation(rot);
        go.transform().SetLocalScale({s2.x, s2.y, scale.z});
        // The staging scene is still building, so this changes the flag without sending an
        // activation through the subtree.
        go.SetActive(active);
    }

    // An id is optional; without one the object simply cannot be named by a reference. Objects and
    // components share the id space of their file, so a component may not reuse the id of an
    // object.
    bool RegisterId(Context& c, const std::string& where, const json& holder, Object* obj) {
        if (!holder.contains("id")) return true;
        int id = 0;
        if (!IntNumber(holder["id"], id)) {
            Fail(where, "\"id\" must be an integer from -2147483648 to 2147483647");
            return false;
        }
        // emplace leaves an existing entry alone and reports it, so the first owner keeps the id.
        if (!c.ids.emplace(id, obj).second) {
            Fail(where, "id " + std::to_string(id) + " is used twice");
            return false;
        }
        return true;
    }

    void AddComponents(Context& c, const std::string& where, const json& list, GameObject& go) {
        if (!list.is_array()) return Fail(where, "\"components\" must be a list");
        if (list.size() > kMaxComponents)
            return Fail(where, std::to_string(list.size()) + " components are more than the " +
                                   std::to_string(kMaxComponents) + " one object may have");
        for (const json& cj : list) {
            // Catches a failure in the fields of the component before this one.
            if (Failed()) return;
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                return Fail(where, "a component needs a \"type\" string");
            const std::string type = cj["type"].get<std::string>();
            if (!CheckKeys(where + ": component " + type, cj, {"type", "id", "enabled", "fields"}))
                return;
            std::unique_ptr<Component> comp = Registry().Create(type);
            if (!comp) return Fail(where, "unknown class \"" + type + "\"");
            // Attached before its fields are read, so the component already has its object when
            // VisitFields runs. Attach does not wake it, as the staging scene is still building;
            // the fields are therefore in place before Awake.
            Component* raw = go.AddComponent(std::move(comp));
            if (!RegisterId(c, where + ": component " + type, cj, raw)) return;
            if (cj.contains("enabled")) {
                if (!cj["enabled"].is_boolean())
                    return Fail(where + ": component " + type, "\"enabled\" must be true or false");
                raw->SetEnabled(cj["enabled"].get<bool>());
            }
            if (cj.contains("fields")) ApplyFields(c, where + ": " + type, cj["fields"], *raw);
        }
    }

    // Used for new components and for overrides. Fields that are not listed keep their value, so
    // an override may name a single field of a prefab's component.
    void ApplyFields(Context& c, const std::string& where, const json& fields, Component& comp) {
        if (!fields.is_object()) return Fail(where, "\"fields\" must be an object");
        Reader r(*this, c, fields, where);
        comp.VisitFields(r);
        r.Finish();
    }

    // One object and everything below it; the depth and count limits hold across prefabs.
    GameObject* BuildObject(Context& c, const json& o, Transform* parent) {
        if (objectDepth >= kMaxObjectDepth) {
            Fail(ObjectWhere(c, o),
                 "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
            return nullptr;
        }
        // An entry that names a prefab is not counted here, because the prefab's root comes
        // through this function itself and is counted then. The order of the test matters: objects
        // goes up only when the entry is a plain object.
        if (!(o.is_object() && o.contains("prefab")) && ++objects > kMaxObjects) {
            Fail(ObjectWhere(c, o), "more than " + std::to_string(kMaxObjects) +
                                        " objects in one load (a prefab repeated without end?)");
            return nullptr;
        }
        // Raised and lowered around one call, so none of the early returns in BuildOneObject can
        // leave the depth wrong.
        ++objectDepth;
        GameObject* go = BuildOneObject(c, o, parent);
        --objectDepth;
        return go;
    }

    GameObject* BuildOneObject(Context& c, const json& o, Transform* parent) {
        const std::string where = ObjectWhere(c, o);
        if (!o.is_object()) {
            Fail(c.file, "every object must be a JSON object");
            return nullptr;
        }
        if (o.contains("prefab")) return BuildPrefabInstance(c, o, parent, where);
        if (!CheckKeys(where, o,
                       {"id", "name", "tag", "layer", "active", "position", "rotation", "scale",
                        "components", "children"}))
            return nullptr;
        // The object must exist before its children are built, as they are linked to its
        // transform. Its name stays "GameObject" if the file gives none. After a failure the
        // half-built object remains in the staging scene, which LoadDocument discards.
        GameObject* go = staging.CreateGameObject("GameObject", parent);
        if (!RegisterId(c, where, o, go)) return nullptr;
        ApplyObjectHeader(where, o, *go);
        if (!Failed() && o.contains("components")) AddComponents(c, where, o["components"], *go);
        if (!Failed() && o.contains("children")) {
            if (!o["children"].is_array()) {
                Fail(where, "\"children\" must be a list");
                return nullptr;
            }
            for (const json& child : o["children"]) {
                if (Failed()) break;
                BuildObject(c, child, &go->transform());
            }
        }
        return Failed() ? nullptr : go;
    }

    // Builds the prefab first and then lays the instance's own changes over it. Overrides and
    // child overrides come before the added components and children, so they can address only what
    // the prefab itself contains.
    GameObject* BuildPrefabInstance(Context& c, const json& o, Transform* parent,
                                    const std::string& where) {
        if (!CheckKeys(where, o,
                       {"id", "prefab", "name", "tag", "layer", "active", "position", "rotation",
                        "scale", "overrides", "childOverrides", "components", "children"}))
            return nullptr;
        if (!o["prefab"].is_string()) {
            Fail(where, "\"prefab\" must be a prefab name");
            return nullptr;
        }
        GameObject* root = LoadPrefab(o["prefab"].get<std::string>(), parent, where);
        if (!root) return nullptr;
        // Registered in the context of the file that holds the instance. An id the prefab gives
        // its own root is kept apart, in the prefab's context.
        if (!RegisterId(c, where, o, root)) return nullptr;
        ApplyObjectHeader(where, o, *root);
        if (!Failed() && o.contains("overrides")) ApplyOverrides(c, where, o["overrides"], *root);
        if (!Failed() && o.contains("childOverrides")) {
            const json& co = o["childOverrides"];
            if (!co.is_object()) {
                Fail(where, "\"childOverrides\" must be an object of child paths");
                return nullptr;
            }
            for (auto it = co.begin(); it != co.end() && !Failed(); ++it) {
                Transform* t = &root->transform();
                // The key is a path below the prefab's root: "Arm/Hand" looks for Arm first and
                // then for Hand from there. The loop ends early, with t null, when a part is
                // missing.
                std::stringstream ss(it.key());
                std::string part;
                while (t && std::getline(ss, part, '/')) t = t->Find(part);
                const std::string cw = where + ": child \"" + it.key() + "\"";
                if (!t) {
                    Fail(cw, "the prefab has no such child");
                    return nullptr;
                }
                // Two refusals meet here. CheckKeys has already reported an unknown key, while a
                // value that is no object has no message yet, and Failed tells them apart.
                if (!it->is_object() || !CheckKeys(cw, *it,
                                                   {"name", "tag", "layer", "active", "position",
                                                    "rotation", "scale", "overrides"}))
                    return Failed() ? nullptr : (Fail(cw, "must be an object"), nullptr);
                ApplyObjectHeader(cw, *it, t->gameObject());
                if (!Failed() && it->contains("overrides"))
                    ApplyOverrides(c, cw, (*it)["overrides"], t->gameObject());
            }
        }
        if (!Failed() && o.contains("components")) AddComponents(c, where, o["components"], *root);
        if (!Failed() && o.contains("children")) {
            if (!o["children"].is_array()) {
                Fail(where, "\"children\" must be a list");
                return nullptr;
            }
            for (const json& child : o["children"]) {
                if (Failed()) break;
                BuildObject(c, child, &root->transform());
            }
        }
        return Failed() ? nullptr : root;
    }

    // A reference inside an override is queued in c, so its id is looked up in the file that makes
    // the override and not in the prefab.
    void ApplyOverrides(Context& c, const std::string& where, const json& ov, GameObject& go) {
        if (!ov.is_object())
            return Fail(where, "\"overrides\" must be an object of component types");
        for (auto it = ov.begin(); it != ov.end() && !Failed(); ++it) {
            const std::string type = Registry().Canonical(it.key());
            Component* target = nullptr;
            // The first component of the type is taken; a second one of the same type on the
            // object cannot be reached by an override.
            for (auto& comp : go.components())
                if (type == comp->TypeName()) {
                    target = comp.get();
                    break;
                }
            if (!target)
                return Fail(where,
                            "override of \"" + it.key() + "\", which the object does not have");
            ApplyFields(c, where + ": " + it.key(), *it, *target);
        }
    }

    // Reads, checks and builds one prefab below parent and resolves its references. A failure is
    // reported either under where, the place that asked for the prefab, or under the prefab's own
    // file name once its text has been read.
    GameObject* LoadPrefab(const std::string& name, Transform* parent, const std::string& where) {
        // A prefab that contains itself would otherwise load without end. Prefabs side by side do
        // not add up, since depth goes down again after each one.
        if (depth >= kMaxPrefabDepth) {
            Fail(where,
                 "prefab \"" + name + "\" nests too deeply (a prefab that contains itself?)");
            return nullptr;
        }
        // A name with ".." is never turned into a path; it gets an empty error in place of a file.
        // For other names the extension is added here, so "enemies/bat" stands for
        // enemies/bat.prefab.json below the prefab folder.
        Result<std::filesystem::path> file =
            name.find("..") == std::string::npos
                ? ContentFile::Resolve(options.prefabRoot, options.prefabRoot,
                                       name + ".prefab.json")
                : Result<std::filesystem::path>(Error{});
        // Tested before the result above, so a refused name gets this message and not the empty
        // error. The test for an empty name has to stand before name[0].
        if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') {
            Fail(where, "prefab name \"" + name + "\" must stay inside the prefab folder");
            return nullptr;
        }
        if (!file) {  // a link that leads out of the folder
            Fail(where, "prefab \"" + name + "\": " + file.error());
            return nullptr;
        }
        Result<std::string> text = ContentFile::Read(*file, ContentFile::kMaxJsonBytes);
        if (!text) {
            std::error_code ec;
            if (!std::filesystem::exists(*file, ec))
                Fail(where, "prefab \"" + name + "\" not found (" + file->string() + ")");
            else
                Fail(where, "prefab \"" + name + "\": " + text.error());
            return nullptr;
        }
        Context pc{file->filename().string(), {}, {}};
        if (Status nesting = ContentFile::CheckJsonNesting(*text); !nesting) {
            Fail(pc.file, nesting.error());
            return nullptr;
        }
        // With the last argument false, broken text gives a discarded value instead of an
        // exception.
        json doc = json::parse(*text, nullptr, false);
        if (doc.is_discarded()) {
            Fail(pc.file, "malformed JSON");
            return nullptr;
        }
        // An instance has one parent, one id and one header, and they apply to this single root.
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array() ||
            doc["objects"].size() != 1) {
            Fail(pc.file, "a prefab needs \"objects\" with exactly one root object");
            return nullptr;
        }
        ++depth;
        GameObject* root = BuildObject(pc, doc["objects"][0], parent);
        --depth;
        // Resolved now, against the prefab's own ids and before the caller applies its overrides.
        // In the other order the prefab's reference would overwrite the one set by the instance.
        if (!Failed()) ResolveRefs(pc);
        return Failed() ? nullptr : root;
    }

    // Must run when the objects of this context have been built, so that a reference may point
    // forwards as well as back. It stops at the first reference that cannot be filled.
    void ResolveRefs(Context& c) {
        for (PendingRef& p : c.refs) {
            auto it = c.ids.find(p.id);
            if (it == c.ids.end())
                return Fail(p.where, "reference to nothing (no id " + std::to_string(p.id) + ")");
            Object* target = it->second;
            assert(target && "ids name only objects this load has made");
            if (!p.path.empty()) {
                // An id names either an object or a component, so when the first cast fails the
                // target is a component and the path starts from the object it sits on.
                auto* go = dynamic_cast<GameObject*>(target);
                if (!go) go = &static_cast<Component*>(target)->gameObject();
                Transform* t = &go->transform();
                std::stringstream ss(p.path);
                std::string part;
                while (t && std::getline(ss, part, '/')) t = t->Find(part);
                if (!t)
                    return Fail(p.where,
                                "id " + std::to_string(p.id) + " has no child \"" + p.path + "\"");
                // A path always ends at an object. If the field wants a component, the search
                // below picks it from there: ref 3 with path "Arm/Hand" gives the first fitting
                // component on Hand.
                target = &t->gameObject();
            }
            // This is the place where the type is checked. Ref::Get later casts without a test, so
            // a target of the wrong type must not get through.
            if (!p.accepts(target)) {
                // A component-typed field given an object takes its first matching component.
                Object* found = nullptr;
                if (auto* go = dynamic_cast<GameObject*>(target))
                    for (auto& comp : go->components())
                        if (p.accepts(comp.get())) {
                            found = comp.get();
                            break;
                        }
                if (!found)
                    return Fail(p.where, "id " + std::to_string(p.id) +
                                             " is not (and has no component of) the field's type");
                target = found;
            }
            *p.ref = RefBase(target->Id());
        }
    }

    Context dummy;  // header fields never hold references
};

// Moves the finished roots into the real scene, linking each one below parent before waking it, so
// its handlers see the final parent and an inactive parent keeps it asleep. If the scene is itself
// building, waking is left to its EndBuild.
Status MoveInto(Scene& staging, Scene& scene, Transform* parent) {
    // A copy, because MoveRootTo takes entries out of the list being walked.
    std::vector<GameObject*> roots = staging.rootObjects();
    for (GameObject* r : roots) {
        staging.MoveRootTo(r, scene);
        if (parent) r->transform().SetParent(parent, false);
        if (!scene.isBuilding()) scene.ActivateSubtree(r);
    }
    return {};
}

Status LoadDocument(const json& doc, const std::string& fileName, Scene& scene,
                    const SceneFileOptions& options, Transform* parent) {
    // Lives for this call only. On an early return its destructor takes the partly built objects
    // along; on success MoveInto has emptied it.
    Scene staging("staging", -1);
    staging.BeginBuild();
    Loader loader{options, staging, {}, 0, 0, 0, {}};
    Context c{fileName, {}, {}};
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        return Fail(fileName + ": a scene file needs an \"objects\" list");
    for (const json& o : doc["objects"]) {
        if (loader.Failed()) break;
        // The returned pointer is not needed, as a failure shows in the loader's error.
        loader.BuildObject(c, o, nullptr);
    }
    // Left until the last root is built, so objects under different roots may refer to each other
    // in either direction.
    if (!loader.Failed()) loader.ResolveRefs(c);
    if (loader.Failed()) return Fail(loader.error);  // the staging scene takes every object with it
    return MoveInto(staging, scene, parent);
}

}  // namespace

// Loads from text already in memory; fileName is used for messages and never opened.
Status LoadSceneJson(std::string_view text, std::string_view fileName, Scene& scene,
                     const SceneFileOptions& options, Transform* parent) {
    // Checked on the raw text, before a tree is built from it.
    if (Status nesting = ContentFile::CheckJsonNesting(text); !nesting)
        return Fail(std::string(fileName) + ": " + nesting.error());
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return Fail(std::string(fileName) + ": malformed JSON");
    return LoadDocument(doc, std::string(fileName), scene, options, parent);
}

Status LoadSceneFile(const std::filesystem::path& file, Scene& scene,
                     const SceneFileOptions& options, Transform* parent) {
    Result<std::string> text = ContentFile::Read(file, ContentFile::kMaxJsonBytes);
    if (!text) return Fail(file.filename().string() + ": " + text.error());
    return LoadSceneJson(*text, file.filename().string(), scene, options, parent);
}

Result<GameObject*> InstantiatePrefab(std::string_view prefabName, Scene& scene,
                                      const SceneFileOptions& options, Transform* parent) {
    // The name is wrapped in a document with one prefab entry, so a prefab made at run time goes
    // through the same staging, limits and messages as one placed in a scene file.
    json doc = {{"objects", json::array({json{{"prefab", std::string(prefabName)}}})}};
    const size_t before = scene.rootObjects().size();
    Status st = LoadDocument(doc, std::string(prefabName) + ".prefab.json", scene, options, parent);
    if (!st) return Fail(st.error());
    if (parent) return &parent->children().back()->gameObject();
    if (scene.rootObjects().size() <= before)
        return Fail("prefab \"" + std::string(prefabName) + "\" produced nothing");
    return scene.rootObjects().back();
}

}  // namespace ef
