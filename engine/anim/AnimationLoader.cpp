/*
 * Turns JSON text into clips and an optional controller, checking values as they are read. Parse
 * tests nesting and syntax, then reads the clips before the controller, because states look up
 * their clips by name in the set filled so far. Reader's methods return false at the first failure
 * and their callers pass that straight up, so Parse returns the recorded error and drops the
 * half-built objects. Clips and controller are filled while still mutable and become const once
 * they are stored in the set.
 */
#include "engine/anim/AnimationLoader.hpp"

#include "engine/anim/JsonReader.hpp"
#include "engine/platform/ContentFile.hpp"

#include <cmath>
#include <initializer_list>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace ef {
namespace {

using Json = nlohmann::json;

// Compares whole names, so a misspelt one does not count as built in and goes on to the
// Type.property check in Curve.
bool IsBuiltInNumber(std::string_view p) {
    for (std::string_view b : {"localPosition.x", "localPosition.y", "localPosition.z",
                               "localScale.x", "localScale.y", "localScale", "localRotation"})
        if (p == b) return true;
    return false;
}

// NonNegative applies this bound to whatever it reads, so a state's speed and a transition's
// exitTime and offset are held to 3600 too, although they are not seconds.
constexpr float kMaxClipSeconds = 3600;

// Walks the document; the first failure is kept in `error` with the place it happened.
class Reader : public anim_detail::JsonReader {
  public:
    explicit Reader(std::string_view source) : JsonReader(std::string(source)) {}

    // A time in a clip, in seconds: from 0 to an hour, far beyond any clip of the game, so a
    // damaged length (1e30) cannot turn the player's times into noise.
    bool NonNegative(const Json& o, const char* key, const std::string& where, float& out,
                     bool required) {
        if (!Number(o, key, where, out, required)) return false;
        if (out < 0) return Fail(where, fmt::format("'{}' must not be negative", key));
        if (out > kMaxClipSeconds)
            return Fail(where, fmt::format("'{}' is {} s, more than the {} s a clip may last", key,
                                           out, kMaxClipSeconds));
        return true;
    }

    // An absent optional key succeeds and leaves out as the caller set it. An empty string is
    // refused only for a required key, which is why a curve's path may be empty but its property
    // may not.
    bool String(const Json& o, const char* key, const std::string& where, std::string& out,
                bool required) {
        auto it = o.find(key);
        if (it == o.end())
            return required ? Fail(where, fmt::format("'{}' is missing", key)) : true;
        if (!it->is_string()) return Fail(where, fmt::format("'{}' must be a string", key));
        out = it->get<std::string>();
        if (required && out.empty()) return Fail(where, fmt::format("'{}' must not be empty", key));
        return true;
    }

    // An absent key leaves out alone, so the caller's initial value serves as the default. Numbers
    // such as 0 and 1 are refused, not converted.
    bool Bool(const Json& o, const char* key, const std::string& where, bool& out) {
        auto it = o.find(key);
        if (it == o.end()) return true;
        if (!it->is_boolean()) return Fail(where, fmt::format("'{}' must be true or false", key));
        out = it->get<bool>();
        return true;
    }

    // On success out points to an array even when the key is absent, so callers loop without a
    // null check and cannot tell a missing array from an empty one. The fallback is static so that
    // the pointer stays valid after the return; otherwise it points into the document, which must
    // outlive its use.
    bool Array(const Json& o, const char* key, const std::string& where, const Json*& out) {
        static const Json kEmpty = Json::array();
        auto it = o.find(key);
        out = &kEmpty;
        if (it == o.end()) return true;
        if (!it->is_array()) return Fail(where, fmt::format("'{}' must be an array", key));
        out = &*it;
        return true;
    }

    // Reads one key and appends it to the curve. The type of 'v' decides the kind, the key at
    // index 0 sets it for the whole curve, and later keys must agree, so keys have to be passed in
    // file order starting at 0.
    bool Key(const Json& j, const std::string& where, AnimationCurve& curve, size_t index) {
        if (!Members(j, where, {"t", "v", "interp"})) return false;
        Keyframe k;
        if (!NonNegative(j, "t", where, k.time, true)) return false;
        auto v = j.find("v");
        if (v == j.end()) return Fail(where, "'v' is missing");
        CurveKind kind;
        if (v->is_number()) {
            kind = CurveKind::Float;
            if (!Number(j, "v", where, k.value, true)) return false;
        } else if (v->is_boolean()) {
            kind = CurveKind::Bool;
            k.value = v->get<bool>() ? 1.0f : 0.0f;
            // Replaces the Linear default of Keyframe: flags and texts have no values in between.
            k.interpolation = Interpolation::Constant;
        } else if (v->is_string()) {
            kind = CurveKind::Text;
            k.text = v->get<std::string>();
            k.interpolation = Interpolation::Constant;
        } else {
            return Fail(where, "'v' must be a number, true/false or a string");
        }
        // Indexed by the CurveKind value, so the order must follow that enum. A curve starting
        // with true and going on with 1 fails with "'v' is a number but the curve's first key is
        // true/false".
        static const char* kKindNames[] = {"a number", "true/false", "a string"};
        if (index == 0)
            curve.kind = kind;
        else if (kind != curve.kind)
            return Fail(where, fmt::format("'v' is {} but the curve's first key is {}",
                                           kKindNames[int(kind)], kKindNames[int(curve.kind)]));
        if (auto in = j.find("interp"); in != j.end()) {
            // Refused even for "constant", which is what bool and text keys already are.
            if (kind != CurveKind::Float)
                return Fail(where, "'interp' only applies to number keys");
            const std::string s = in->is_string() ? in->get<std::string>() : "";
            if (s == "constant")
                k.interpolation = Interpolation::Constant;
            else if (s == "linear")
                k.interpolation = Interpolation::Linear;
            else if (s == "smooth")
                k.interpolation = Interpolation::Smooth;
            else
                return Fail(where, "'interp' must be \"constant\", \"linear\" or \"smooth\"");
        }
        // Keys go straight into the curve without the sort of AddCurve, so this check is what
        // keeps them ascending for Evaluate. Equal times pass: two keys at t 1 make a jump.
        if (!curve.keys.empty() && k.time < curve.keys.back().time)
            return Fail(where, fmt::format("t {} is before the previous key's {}", k.time,
                                           curve.keys.back().time));
        curve.keys.push_back(std::move(k));
        return true;
    }

    // Reads path, property and keys, then matches the property against the kind of its keys. That
    // match has to come last, since the kind is not known until the first key has been read.
    bool Curve(const Json& j, const std::string& where, AnimationCurve& curve) {
        if (!Members(j, where, {"path", "property", "keys"})) return false;
        if (!String(j, "path", where, curve.path, false) ||
            !String(j, "property", where, curve.property, true))
            return false;
        const Json* keys;
        if (!Array(j, "keys", where, keys)) return false;
        // Clip takes the time of the last key of each curve, and the curve's kind comes from its
        // first key, so an empty list cannot be let through.
        if (keys->empty()) return Fail(where, "'keys' must hold at least one key");
        for (size_t i = 0; i < keys->size(); ++i)
            if (!Key((*keys)[i], fmt::format("{}: keys[{}]", where, i), curve, i)) return false;
        const std::string& p = curve.property;
        if (p == "active") {
            if (curve.kind != CurveKind::Bool) return Fail(where, "'active' takes true/false keys");
        } else if (IsBuiltInNumber(p)) {
            // For example, 'localRotation' with true/false keys stops here, as does 'active' with
            // 0 and 1 in the branch above.
            if (curve.kind != CurveKind::Float)
                return Fail(where, fmt::format("'{}' takes number keys", p));
        } else if (p.find('.') == std::string::npos || p.front() == '.' || p.back() == '.') {
            // "SpriteRenderer.color.a" passes because a dot stands inside it, while "color",
            // ".color" and "color." fail. This tests the form alone; whether such a property
            // exists is not looked up here. String has already refused an empty property, so
            // front() and back() have a character to read.
            return Fail(
                where,
                fmt::format("property '{}' is neither built in nor of the form Type.property", p));
        }
        return true;
    }

    // Fills a clip that the caller has just created: curves and events are appended to what it
    // holds. On failure the clip is left partly filled, and Parse drops it.
    bool Clip(const Json& j, const std::string& at, AnimationClip& clip) {
        // The name is added to the place before anything is checked, so that even an error about
        // the clip's own members can say "clips[0] 'Open'". A name that is not a string is passed
        // over here and reported by String below.
        std::string where = at;
        if (j.is_object())
            if (auto n = j.find("name"); n != j.end() && n->is_string())
                where = fmt::format("{} '{}'", at, n->get<std::string>());
        if (!Members(j, where, {"name", "length", "loop", "curves", "events"})) return false;
        if (!String(j, "name", where, clip.name, true) || !Bool(j, "loop", where, clip.loop))
            return false;
        // NonNegative refuses negative values, so -1 cannot come from the file and can only mean
        // that no length was given.
        float length = -1;  // none given: up to the last key or event
        if (j.contains("length") && !NonNegative(j, "length", where, length, true)) return false;
        const Json* curves;
        const Json* events;
        if (!Array(j, "curves", where, curves) || !Array(j, "events", where, events)) return false;
        float last = 0;
        for (size_t i = 0; i < curves->size(); ++i) {
            AnimationCurve c;
            if (!Curve((*curves)[i], fmt::format("{}: curves[{}]", where, i), c)) return false;
            // Keys are ascending, so the last one is the curve's latest time; Curve has made sure
            // that there is one.
            last = std::max(last, c.keys.back().time);
            clip.curves.push_back(std::move(c));
        }
        for (size_t i = 0; i < events->size(); ++i) {
            const std::string ew = fmt::format("{}: events[{}]", where, i);
            const Json& e = (*events)[i];
            AnimationEvent ev;
            if (!Members(e, ew, {"t", "name"}) || !NonNegative(e, "t", ew, ev.time, true) ||
                !String(e, "name", ew, ev.name, true))
                return false;
            last = std::max(last, ev.time);
            clip.events.push_back(std::move(ev));
        }
        // Unlike keys, events may stand in any order in the file. CollectEvents stops at the first
        // one past its range and so needs them sorted; events of equal time keep their file order.
        std::stable_sort(
            clip.events.begin(), clip.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        // With the last key at 0.5 and an event at 0.8, a clip without a length lasts 0.8 s, and
        // one with length 0.6 fails. A clip with no curves, events or length gets length 0.
        if (length < 0) {
            length = last;
        } else if (last > length) {
            return Fail(where,
                        fmt::format("a key or event at {} s lies beyond the clip's length of {} s",
                                    last, length));
        }
        clip.length = length;
        return true;
    }

    // Adds each parameter as soon as it is read, so that FindParameter sees the earlier ones and
    // catches a name used twice.
    bool Parameters(const Json& params, AnimatorController& c) {
        for (size_t i = 0; i < params.size(); ++i) {
            const std::string pw = fmt::format("controller: parameters[{}]", i);
            const Json& p = params[i];
            std::string name, type;
            bool def = false;
            if (!Members(p, pw, {"name", "type", "default"}) ||
                !String(p, "name", pw, name, true) || !String(p, "type", pw, type, true) ||
                !Bool(p, "default", pw, def))
                return false;
            if (c.FindParameter(name) >= 0)
                return Fail(pw, fmt::format("parameter '{}' is declared twice", name));
            // The type is tested together with the presence of 'default', so a trigger that has
            // one gets its own message instead of being called an unknown type.
            if (type == "bool")
                c.AddBool(name, def);
            else if (type == "trigger" && !p.contains("default"))
                c.AddTrigger(name);
            else if (type == "trigger")
                return Fail(pw, "a trigger has no 'default'");
            else
                return Fail(pw, "'type' must be \"bool\" or \"trigger\"");
        }
        return true;
    }

    // Needs the file's clips to be in the set already. Each state shares ownership of its clip, so
    // the controller can outlive the AnimationSet it came from, and several states may play the
    // same clip.
    bool States(const Json& states, const AnimationSet& set, AnimatorController& c) {
        if (states.empty()) return Fail("controller", "'states' must hold at least one state");
        for (size_t i = 0; i < states.size(); ++i) {
            const std::string sw = fmt::format("controller: states[{}]", i);
            const Json& s = states[i];
            std::string name, clip;
            float speed = 1;
            if (!Members(s, sw, {"name", "clip", "speed"}) || !String(s, "name", sw, name, true) ||
                !String(s, "clip", sw, clip, true) || !NonNegative(s, "speed", sw, speed, false))
                return false;
            // Transition reads "*" in 'from' as any state, so a state of that name could not be
            // told apart from it.
            if (name == "*") return Fail(sw, "'*' is reserved for \"any state\"");
            if (c.FindState(name) >= 0)
                return Fail(sw, fmt::format("state '{}' is declared twice", name));
            auto found = set.FindClip(clip);
            if (!found) return Fail(sw, fmt::format("clip '{}' is not in this file", clip));
            c.AddState(name, std::move(found), speed);
        }
        return true;
    }

    // Looks the parameter up in the controller, so the parameters must have been added before. The
    // condition joins the transition only after its checks have passed.
    bool Condition(const Json& cj, const std::string& cw, const AnimatorController& c,
                   AnimatorTransition& tr) {
        AnimatorCondition cond;
        if (!Members(cj, cw, {"param", "value"}) ||
            !String(cj, "param", cw, cond.parameter, true) || !Bool(cj, "value", cw, cond.value))
            return false;
        const int p = c.FindParameter(cond.parameter);
        if (p < 0) return Fail(cw, fmt::format("'{}' is not a parameter", cond.parameter));
        // A trigger is tested for being set and nothing else, so a 'value' next to it would have
        // no effect and is refused.
        if (c.parameters()[p].type == AnimatorParameterType::Trigger && cj.contains("value"))
            return Fail(cw,
                        fmt::format("'{}' is a trigger, which takes no 'value'", cond.parameter));
        tr.conditions.push_back(std::move(cond));
        return true;
    }

    // One transition: "from" a state or "*" (any state) "to" a state, with its exit time,
    // offset and conditions.
    bool Transition(const Json& t, const std::string& tw, AnimatorController& c) {
        std::string from, to;
        if (!Members(t, tw, {"from", "to", "conditions", "exitTime", "offset", "toSelf"}) ||
            !String(t, "from", tw, from, true) || !String(t, "to", tw, to, true))
            return false;
        if (from != "*" && c.FindState(from) < 0)
            return Fail(tw, fmt::format("'from' state '{}' is not a state", from));
        if (c.FindState(to) < 0) return Fail(tw, fmt::format("'to' state '{}' is not a state", to));
        // The transition joins the controller first and is filled in through this reference. If a
        // later check fails, the unfinished one stays in the controller, which Parse then discards
        // as a whole.
        AnimatorTransition& tr =
            from == "*" ? c.AddAnyStateTransition(to) : c.AddTransition(from, to);
        float exitTime = -1;  // none
        if ((t.contains("exitTime") && !NonNegative(t, "exitTime", tw, exitTime, true)) ||
            !NonNegative(t, "offset", tw, tr.offset, false) ||
            !Bool(t, "toSelf", tw, tr.canTransitionToSelf))
            return false;
        // An exitTime of 0 is a real one and passes this test; only the initial -1 means that none
        // was given.
        if (exitTime >= 0) tr.WithExitTime(exitTime);
        // Tests the value, not the presence of the key: "toSelf": false is accepted on a
        // transition from a named state.
        if (tr.canTransitionToSelf && from != "*")
            return Fail(tw, "'toSelf' only applies to transitions from \"*\"");
        const Json* conds;
        if (!Array(t, "conditions", tw, conds)) return false;
        for (size_t k = 0; k < conds->size(); ++k)
            if (!Condition((*conds)[k], fmt::format("{}: conditions[{}]", tw, k), c, tr))
                return false;
        return true;
    }

    // Parameters, then states (their clips from this file), the default state, transitions.
    bool Controller(const Json& j, const AnimationSet& set, AnimatorController& c) {
        const std::string where = "controller";
        if (!Members(j, where, {"name", "defaultState", "parameters", "states", "transitions"}))
            return false;
        if (!String(j, "name", where, c.name, false)) return false;
        const Json* params;
        const Json* states;
        const Json* transitions;
        if (!Array(j, "parameters", where, params) || !Array(j, "states", where, states) ||
            !Array(j, "transitions", where, transitions))
            return false;
        // The order matters: conditions look up parameters, and the default state and the
        // transitions look up states, so both lists must be complete before the steps below.
        if (!Parameters(*params, c) || !States(*states, set, c)) return false;
        std::string def;
        if (!String(j, "defaultState", where, def, false)) return false;
        if (!def.empty()) {
            if (c.FindState(def) < 0)
                return Fail(where, fmt::format("defaultState '{}' is not a state", def));
            // Called only with a name found among the states. Without a 'defaultState' the
            // controller keeps the default it has by now.
            c.SetDefaultState(def);
        }
        for (size_t i = 0; i < transitions->size(); ++i)
            if (!Transition((*transitions)[i], fmt::format("controller: transitions[{}]", i), c))
                return false;
        // Runs last so that it sees the controller with all its states and transitions; a failure
        // here fails the whole load.
        if (Status s = c.Validate(); !s) return Fail(where, s.error());
        return true;
    }

  private:
};

}  // namespace

// Compares names one by one and returns null when none matches. Parse also calls it while the set
// is still growing, to find duplicates and to give states their clips.
std::shared_ptr<const AnimationClip> AnimationSet::FindClip(std::string_view name) const {
    for (const auto& c : clips)
        if (c->name == name) return c;
    return nullptr;
}

Result<AnimationSet> AnimationLoader::Parse(std::string_view text, std::string_view source) {
    Reader r(source);
    // Runs on the raw text, so input nested too deeply is refused before a document tree is built
    // from it.
    if (Status nesting = ContentFile::CheckJsonNesting(text); !nesting) {
        r.Fail("", nesting.error());
        return Fail(r.error);
    }
    // With exceptions off, a syntax error comes back as a discarded value, which must be tested
    // before the document is used.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        r.Fail("", "not valid JSON");
        return Fail(r.error);
    }
    if (!r.Members(doc, "", {"clips", "controller"})) return Fail(r.error);
    const Json* clips;
    if (!r.Array(doc, "clips", "", clips)) return Fail(r.error);
    AnimationSet set;
    for (size_t i = 0; i < clips->size(); ++i) {
        auto clip = std::make_shared<AnimationClip>();
        if (!r.Clip((*clips)[i], fmt::format("clips[{}]", i), *clip)) return Fail(r.error);
        // Looked up before the clip is added, so it is compared with earlier clips and not with
        // itself. States refer to clips by name, so a second "Open" would be ambiguous.
        if (set.FindClip(clip->name)) {
            r.Fail(fmt::format("clips[{}]", i),
                   fmt::format("clip '{}' is declared twice", clip->name));
            return Fail(r.error);
        }
        set.clips.push_back(std::move(clip));
    }
    if (auto c = doc.find("controller"); c != doc.end()) {
        auto controller = std::make_shared<AnimatorController>();
        if (!r.Controller(*c, set, *controller)) return Fail(r.error);
        set.controller = std::move(controller);
    }
    return set;
}

// The size limit is handed to the read itself. Messages carry the file name without its folders,
// both for a failed read here and, through source, for errors found by Parse.
Result<AnimationSet> AnimationLoader::LoadFile(const std::filesystem::path& path) {
    Result<std::string> text = ContentFile::Read(path, ContentFile::kMaxJsonBytes);
    if (!text) return Fail(fmt::format("{}: {}", path.filename().string(), text.error()));
    return Parse(*text, path.filename().string());
}

}  // namespace ef
