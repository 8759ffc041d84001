#pragma once
// Reads and writes the remote records (RemoteRecords.hpp) as JSON, member by member.
//
// Reading is lenient the way the backend's readers are: a member absent from the document (or
// null) keeps the value the record already holds; a member of the wrong type (a string for a
// bool, 2.5 for an int, a list with one bad element) also keeps it, and its name is reported in
// `problems`. Only a text that is not a JSON object at all fails as a whole; the record is then
// left exactly as it was. Unknown members are ignored.
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Result.hpp"

namespace ef::game {

class RecordJson {
  public:
    // Fills `record` from a parsed object; answers the names of the members that were skipped.
    template <typename R>
    static std::vector<std::string> Read(const nlohmann::json& object, R& record) {
        Reader reader{object, {}};
        record.Visit(reader);
        return std::move(reader.problems);
    }

    // Parses text into `record` (see above). On a document that is not a JSON object the record
    // is untouched and the error says why.
    template <typename R>
    static Status Parse(std::string_view text, R& record, std::vector<std::string>& problems) {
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
        std::vector<std::string> problems;

        template <typename T>
        void operator()(const char* name, T& field) {
            auto it = object.find(name);
            if (it == object.end() || it->is_null()) return;
            T value{};
            if (Convert(*it, value))
                field = std::move(value);
            else
                problems.emplace_back(name);
        }
    };

    struct Writer {
        nlohmann::json out = nlohmann::json::object();

        template <typename T>
        void operator()(const char* name, T& field) {
            if constexpr (std::is_enum_v<T>)
                out[name] = static_cast<int>(field);
            else
                out[name] = field;
        }
    };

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
