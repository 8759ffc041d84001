/*
 * Turns a source's JSON text into promotions grouped by location and hands out one of them at
 * random on request. Start feeds the source's text to OnReceivePromoData, which rebuilds the map
 * and then notifies the listeners. Parsing leaves the downloaded-file names empty, and the lookup
 * passes over an item until one of them is set.
 */
#include "game/services/PromoManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/APIExtension.hpp"

namespace ef::game {

void PromoManager::Start() {
    if (source) OnReceivePromoData(source->PromoDataJson());
}

// The old items go first, so text that does not parse leaves the map empty, and the listeners
// still run.
void PromoManager::OnReceivePromoData(std::string_view json) {
    allPromoData.clear();
    // With exceptions off, bad text gives a discarded value, which is not an array and so reaches
    // the warning.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_array()) {
        for (const nlohmann::json& j : root) {
            if (!j.is_object()) continue;
            PromoData d;
            d.location = j.value("location", std::string());
            d.max_stage = j.value("max_stage", 0);
            d.videoUrl = j.value("videoUrl", std::string());
            d.imageUrl = j.value("imageUrl", std::string());
            d.promoUrl = j.value("promoUrl", std::string());
            allPromoData[d.location].push_back(std::move(d));
        }
    } else {
        log::Warning("promotions: the data is not a JSON array; no promotion is shown");
    }
    // Looping over a copy lets a listener add or remove entries without invalidating the
    // iteration.
    const auto listeners = EventOnDataChanged;
    for (const auto& l : listeners)
        if (l) l();
}

bool PromoManager::IsDataReady(const std::string& location) const {
    return GetPromoDataForLocation(location).has_value();
}

// Picks anew on each call, so two calls can return different items. With a stored stage of 10, an
// item with max_stage 5 qualifies and one with 20 does not.
std::optional<PromoData> PromoManager::GetPromoDataForLocation(const std::string& location) const {
    const auto it = allPromoData.find(location);
    if (it == allPromoData.end()) return std::nullopt;
    const int stage = Prefs::GetInt(kMaxStageKey, 0);
    std::vector<const PromoData*> ready;
    for (const PromoData& d : it->second)
        if (d.max_stage <= stage &&
            (!d.VideoFileDownloaded.empty() || !d.ImageFileDownloaded.empty()))
            ready.push_back(&d);
    if (ready.empty()) return std::nullopt;
    // The empty check above guarantees at least one candidate to draw from.
    return *ready[size_t(APIExtension::RandomBelow(int(ready.size())))];
}

void PromoManager::PlayVideoFullscreen(const std::string& location,
                                       std::function<void(bool)> callback, float) {
    // Nothing is ever downloaded in this build, so there is never a promotion to play.
    if (!IsDataReady(location)) {
        if (callback) callback(false);
        return;
    }
    log::Infof("promotions: a full-screen promotion for {} has no player in this build", location);
    if (callback) callback(false);
}

void PromoManager::VisitFields(ef::FieldVisitor& v) {
    v.Field("ErrorWaitTime", ErrorWaitTime);
}

}  // namespace ef::game
