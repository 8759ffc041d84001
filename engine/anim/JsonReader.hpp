#pragma once
// The common checks of this module's JSON readers (clip files, skeleton files): each failure is
// kept in `error` as "<file>: <place>: <what>", and only the first one counts.
#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ef::anim_detail {

class JsonReader {
  public:
    using Json = nlohmann::json;
    explicit JsonReader(std::string source) : source_(std::move(source)) {}
    std::string error;

    bool Fail(const std::string& where, const std::string& what) {
        error = fmt::format("{}: {}{}{}", source_, where, where.empty() ? "" : ": ", what);
        return false;
    }

    // An object whose members are all in `allowed` ("comment" is always allowed).
    bool Members(const Json& o, const std::string& where,
                 std::initializer_list<std::string_view> allowed) {
        if (!o.is_object()) return Fail(where, "must be an object");
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool ok = it.key() == "comment";
            for (std::string_view a : allowed) ok = ok || it.key() == a;
            if (!ok) return Fail(where, fmt::format("unknown member '{}'", it.key()));
        }
        return true;
    }

    // A number a float holds (1e308 would become infinity); a missing optional one leaves
    // `out` as it was.
    bool Number(const Json& o, const char* key, const std::string& where, float& out,
                bool required) {
        auto it = o.find(key);
        if (it == o.end())
            return required ? Fail(where, fmt::format("'{}' is missing", key)) : true;
        if (!it->is_number()) return Fail(where, fmt::format("'{}' must be a number", key));
        const double d = it->get<double>();
        if (!(std::fabs(d) <= FLT_MAX))
            return Fail(where, fmt::format("'{}' is {}, more than a float holds", key, d));
        out = static_cast<float>(d);
        return true;
    }

  protected:
    std::string source_;
};

}  // namespace ef::anim_detail
