/*
 * Keeps one component disabled until the device's language and region, and then a geo-IP answer,
 * have been checked against lists of restricted entries. Awake settles the verdict at once when
 * the gate is off; otherwise it disables `held`, and Start runs the Check routine, which ends in
 * LetIn or Stop. The local checks come first, so a device they restrict sends no request. Of the
 * two endings, only LetIn enables `held` again.
 */
#include "game/services/RegionGate.hpp"

#include <algorithm>
#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/Network.hpp"
#include "engine/platform/SystemLocale.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"
#include "game/services/ServicesConfig.hpp"

namespace ef::game {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, so each char goes through unsigned
    // char first.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Matches by substring: the entry "zh" also matches a value "zho". Only the entries are lowered
// here, so callers must pass `value` in lower case; an empty value matches nothing.
bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return !value.empty() && std::any_of(list.begin(), list.end(), [&](const std::string& r) {
        return value.find(Lower(r)) != std::string::npos;
    });
}

}  // namespace

std::pair<std::string, std::string> RegionGate::LanguageAndRegion(std::string_view locale) {
    std::string name = Lower(locale.substr(0, locale.find_first_of(".@")));
    const size_t sep = name.find_first_of("_-");
    // Without a separator there is no region: "C.UTF-8" is cut to "c" and gives {"c", ""}.
    if (sep == std::string::npos) return {name, ""};
    return {name.substr(0, sep), name.substr(sep + 1, 2)};
}

bool RegionGate::AnswerRestricted(std::string_view body) const {
    const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    const auto it = j.find("country_code");
    if (it == j.end() || !it->is_string()) return false;
    return Contains(RestrictRegionsByIP, Lower(it->get<std::string>()));
}

void RegionGate::Awake() {
    if (!ServicesConfig::Current().regionGateEnabled) {
        verdict_ = Verdict::LetIn;
        return;
    }
    // An address already set on the component wins over the setting.
    if (IPSite.empty()) IPSite = ServicesConfig::Current().regionGateGeoIpUrl;
    if (ef::Component* h = held.Get()) h->SetEnabled(false);
}

void RegionGate::Start() {
    if (verdict_ == Verdict::Waiting) StartRoutine(Check());
}

ef::Routine RegionGate::Check() {
    const auto [language, region] = LanguageAndRegion(ef::SystemLocale::Name());
    if (Contains(RestrictLanguages, language)) {
        Stop("language " + language);
        co_return;
    }
    if (Contains(RestrictRegions, region)) {
        Stop("region " + region);
        co_return;
    }
    if (IPSite.empty() || !ef::Network::AnyInterfaceUp()) {
        LetIn();
        co_return;
    }
    // The callback shares ownership of this slot, so an answer that comes after the routine has
    // ended still writes to live memory.
    auto answer = std::make_shared<std::optional<ef::HttpResponse>>();
    const float timeout = ServicesConfig::Current().regionGateTimeoutSeconds;
    // A country code in a small JSON object: anything longer is not the service's answer.
    constexpr size_t kMaxGeoAnswerBytes = 4 * 1024;
    ef::HttpClient::Get(IPSite, ef::HttpLimits{timeout, kMaxGeoAnswerBytes},
                        [answer](const ef::HttpResponse& r) { *answer = r; });
    float waited = 0;
    while (!*answer && waited < timeout) {
        co_await ef::NextFrame{};
        // Unscaled time lets the timeout run out even while game time is slowed or paused.
        waited += ef::Time::UnscaledDeltaTime();
    }
    if (*answer && (*answer)->ok() && AnswerRestricted((*answer)->body)) {
        Stop("the geo-IP answer");
        co_return;
    }
    if (!*answer)
        log::Infof("region gate: no geo-IP answer within {} s; letting the player in", timeout);
    LetIn();
}

void RegionGate::LetIn() {
    verdict_ = Verdict::LetIn;
    if (ef::Component* h = held.Get()) h->SetEnabled(true);
}

void RegionGate::Stop(std::string_view why) {
    verdict_ = Verdict::Stopped;
    log::Infof("region gate: the start stops here ({})", why);
}

void RegionGate::VisitFields(ef::FieldVisitor& v) {
    v.Field("RestrictLanguages", RestrictLanguages);
    v.Field("RestrictRegions", RestrictRegions);
    v.Field("RestrictRegionsByIP", RestrictRegionsByIP);
    v.Field("IPSite", IPSite);
    v.Field("held", held);
}

}  // namespace ef::game
