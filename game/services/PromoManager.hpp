#pragma once
// PromoManager: promotional videos and pictures per place in the game ("location"), for
// PromoPlayer to show. The items come from a PromoSource; the desktop build's source has none
// to give (DesktopPromoSource answers an empty list), so every location reports no data and
// every full-screen request calls back at once with false.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SceneSingleton.hpp"

namespace ef::game {

struct PromoData {
    std::string location;
    int max_stage = 0;
    std::string videoUrl, imageUrl;
    std::string promoUrl;  // "game:" + package id, or "link:" + address
    std::string VideoFileDownloaded, ImageFileDownloaded;  // local files once downloaded
};

// Where promotion items come from.
class PromoSource {
  public:
    virtual ~PromoSource() = default;
    // A JSON array of PromoData.
    virtual std::string PromoDataJson() = 0;
};

// The desktop build: no promotion service feeds it.
class DesktopPromoSource final : public PromoSource {
  public:
    std::string PromoDataJson() override { return "[]"; }
};

class PromoManager : public SceneSingleton<PromoManager> {
    EF_COMPONENT(PromoManager)
  public:
    static constexpr const char* kMaxStageKey = "max_stage";

    std::map<std::string, std::vector<PromoData>> allPromoData;
    float ErrorWaitTime = 3;  // seconds before the next file after a failed download
    std::unique_ptr<PromoSource> source = std::make_unique<DesktopPromoSource>();
    // Runs after the data changed (listeners: the players of each location).
    std::vector<std::function<void()>> EventOnDataChanged;

    // Parses and groups the items by location; text that is not a JSON array gives none.
    void OnReceivePromoData(std::string_view json);
    // Some item of the location allowed at the stored "max_stage" has a downloaded file.
    bool IsDataReady(const std::string& location) const;
    std::optional<PromoData> GetPromoDataForLocation(const std::string& location) const;
    // Shows the location's promotion full screen; `callback(false)` at once when there is none.
    void PlayVideoFullscreen(const std::string& location, std::function<void(bool)> callback,
                             float waitTime);
    bool IsDownloading() const { return false; }

    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;
};

}  // namespace ef::game
