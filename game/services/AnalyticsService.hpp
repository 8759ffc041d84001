#pragma once
// AnalyticsService: the game's analytics logger. Every call turns a game event into an
// analytics event (name plus parameters) or an attribution event (by token) and writes it, with
// the time and this process's session id, to the durable local queue (AnalyticsQueue); the
// uploader (AnalyticsUploader) sends the queue to the configured endpoint. Each call also
// writes a debug log line.
//
// Until Open() is called the events go to an in-memory queue (with one warning); Open moves
// them into the file, so events logged during start-up are kept. Main thread only.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.hpp"
#include "game/services/AnalyticsQueue.hpp"
#include "game/services/AnalyticsTags.hpp"
#include "game/services/AnalyticsUploader.hpp"

namespace ef::game {

class AnalyticsService {
  public:
    // The placement of the last rewarded-video Request, used by the impression event.
    static inline RewardID rewardIDIP = RewardID::X2Bonus;

    static void LogEvent(std::string_view eventName);
    static void LogEvent(std::string_view eventName, std::string_view paramName,
                         std::string_view paramValue);
    // Several parameters in order (the ad revenue event).
    static void LogEvent(std::string_view eventName, const std::vector<AnalyticsParameter>& params);

    // Request: no event, the placement is remembered. Other stages: "RewardVideoAd" with the
    // stage's name = the placement's name.
    static void RewardVideoAd(RewardType rewardType, RewardID rewardID);
    static void RewardVideoImpression();
    static void ButtonClick(ChannelID channelID, ButtonID buttonID);
    static void SkinTracking(SkinType skinType, int skinID);
    static void PetTracking(SkinType skinType, int petID);
    static void TrackAttributionEvent(std::string_view token);
    // Nothing is sent.
    static void AdsDisplay(RewardID rewardID, ChannelID channelID);

    // --- the queue -----------------------------------------------------------------------
    // Opens the durable queue (normally save folder / "analytics.db") and moves the events of
    // the in-memory queue into it. A damaged file is set aside (an error names where it went)
    // and a fresh queue starts, so later runs keep their events on disk again. On failure the
    // in-memory queue stays in use, and the error says why.
    static Status Open(const std::filesystem::path& file, const AnalyticsQueueLimits& limits = {});
    // Starts uploading from the open durable queue (no-op with a log line if none is open or
    // the endpoint is refused).
    static void StartUploader(const AnalyticsUploadSettings& settings);
    // Stops the uploader and closes the queue; later events go to a new in-memory queue.
    static void Close();

    // The queue in use (the in-memory one before Open); never nullptr.
    static AnalyticsQueue& Queue();
    static AnalyticsUploader* Uploader();
    static const std::string& SessionId();

    // Prints page `page` (1, 2, ...) of the events still queued in the save folder's
    // analytics.db (or the open queue), oldest first, one line each and kPageSize to a page, for
    // a person to read, with the total and what the cap dropped. Fails when the file cannot be
    // read.
    static Status PrintQueuedEvents(std::ostream& out, int page = 1);
    static constexpr int kPageSize = 100;
    static constexpr const char* kFileName = "analytics.db";
};

}  // namespace ef::game
