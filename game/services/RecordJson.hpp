#pragma once
// Reads and writes the remote records (RemoteRecords.hpp) as JSON, member by member.
//
// Reading is lenient the way the backend's readers are: a member absent from the document (or
// null) keeps the value the record already holds; a member of the wrong type (a string for a
// bool, 2.5 for an int, a list with one bad element) also keeps it, and so does a member outside
// the range its record gives it (ValueRange: bounds of each number, a list's exact length, weights
// that must add up to more than 0). Each such member is reported in `problems` with the reason.
// Only a text that is not a JSON object at all fails as a whole; the record is then left exactly
// as it was. Unknown members are ignored.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Result.hpp"
#include "game/services/RemoteRecords.hpp"

namespace ef::game {

// A member the reader skipped, and why ("has the wrong type", "is -5, below 0").
struct RecordProblem {
    std::string member;
    std::string why;
};

class RecordJson {
  public:
    // Fills `record` from a parsed object; answers the members that were skipped.
    template <typename R>
    static std::vector<RecordProblem> Read(const nlohmann::json& object, R& record) {
        Reader reader{object, {}};
        record.Visit(reader);
        return std::move(reader.problems);
    }

    // Parses text into `record` (see above). On a document that is not a JSON object the record
    // is untouched and the error says why.
    template <typename R>
    static Status Parse(std::string_view text, R& record, std::vector<RecordProblem>& problems) {
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded()) return Fail("not valid JSON");
        if (!doc.is_object()) return Fail("not a JSON object");
        problems = Read(doc, record);
        return {};
    }

    template <typename R>
    static nlohmann::json Write(const R& record) {
        Writer writer;
        const_cast<R&>(record).Visit(writer);
        return std::move(writer.out);
    }

    template <typename R>
    static std::string WriteText(const R& record) {
        return Write(record).dump();
    }

  private:
    struct Reader {
        const nlohmann::json& object;
        std::vector<RecordProblem> problems;

        template <typename T>
        void operator()(const char* name, T& field, const ValueRange& range = {}) {
            auto it = object.find(name);
            if (it == object.end() || it->is_null()) return;
            T value{};
            if (!Convert(*it, value)) {
                problems.push_back({name, "has the wrong type"});
                return;
            }
            std::string why = OutOfRange(value, range);
            if (!why.empty()) {
                problems.push_back({name, std::move(why)});
                return;
            }
            field = std::move(value);
        }
    };

    struct Writer {
        nlohmann::json out = nlohmann::json::object();

        template <typename T>
        void operator()(const char* name, T& field, const ValueRange& = {}) {
            if constexpr (std::is_enum_v<T>)
                out[name] = static_cast<int>(field);
            else
                out[name] = field;
        }
    };

    // Why a converted value is outside `range` (empty when it is inside).
    static std::string Bounds(double v, const ValueRange& range) {
        if (v < range.min) return fmt::format("is {}, below {}", v, range.min);
        if (v > range.max) return fmt::format("is {}, above {}", v, range.max);
        return {};
    }
    template <typename T>
    static std::string OutOfRange(const T& value, const ValueRange& range) {
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
            return Bounds(static_cast<double>(value), range);
        } else if constexpr (std::is_enum_v<T>) {
            return Bounds(static_cast<double>(static_cast<int>(value)), range);
        } else if constexpr (std::is_same_v<T, std::vector<int>>) {
            if (range.length >= 0 && value.size() != static_cast<size_t>(range.length))
                return fmt::format("has {} entries, not {}", value.size(), range.length);
            double sum = 0;
            for (size_t i = 0; i < value.size(); ++i) {
                const std::string why = Bounds(value[i], range);
                if (!why.empty()) return fmt::format("entry {} {}", i, why);
                sum += value[i];
            }
            if (range.positiveSum && !(sum > 0)) return "has weights that add up to 0";
            return {};
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            if (range.length >= 0 && value.size() != static_cast<size_t>(range.length))
                return fmt::format("has {} entries, not {}", value.size(), range.length);
            return {};
        } else {
            return {};
        }
    }

    static bool Convert(const nlohmann::json& j, bool& out) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    }
    static bool Convert(const nlohmann::json& j, int& out) {
        if (j.is_number_integer()) {
            const auto v = j.get<int64_t>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return false;
            out = static_cast<int>(v);
            return true;
        }
        if (j.is_number_unsigned()) {
            const auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(v);
            return true;
        }
        // A whole number written with a fraction part ("60.0") is still that number.
        if (j.is_number_float()) {
            const double d = j.get<double>();
            if (std::trunc(d) != d || d < std::numeric_limits<int>::min() ||
                d > std::numeric_limits<int>::max())
                return false;
            out = static_cast<int>(d);
            return true;
        }
        return false;
    }
    static bool Convert(const nlohmann::json& j, float& out) {
        if (!j.is_number()) return false;
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out = static_cast<float>(d);
        return true;
    }
    static bool Convert(const nlohmann::json& j, std::string& out) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    static bool Convert(const nlohmann::json& j, E& out) {
        int v = 0;
        if (!Convert(j, v)) return false;
        out = static_cast<E>(v);
        return true;
    }
    template <typename T>
    static bool Convert(const nlohmann::json& j, std::vector<T>& out) {
        if (!j.is_array()) return false;
        std::vector<T> list;
        list.reserve(j.size());
        for (const auto& element : j) {
            T value{};
            if (!Convert(element, value)) return false;
            list.push_back(std::move(value));
        }
        out = std::move(list);
        return true;
    }
};

}  // namespace ef::game
