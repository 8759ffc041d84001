/*
 * Routes notification requests to the installed provider, or to a desktop one that keeps them as a
 * JSON array in the settings store. Send reads the array, appends one entry and writes it all
 * back; Pending turns the stored entries into structs again. Nothing here removes an entry when
 * its time comes: it stays until CancelAll.
 */
#include "game/services/LocalNotifications.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/store/Prefs.hpp"

namespace ef::game {
namespace {

using json = nlohmann::json;

// Not owned: an installed provider must outlive its use, or be replaced through Install(nullptr)
// first.
LocalNotifications* gInstalled = nullptr;

json ToJson(const LocalNotification& n) {
    // The JSON library makes an object, not an array, from a list of pairs that each begin with a
    // string. Pending reads these same keys.
    return {
        {"channel", n.channel},        {"title", n.title}, {"text", n.text},
        {"largeIcon", n.largeIcon},    {"color", n.color}, {"fireAfterMinutes", n.fireAfterMinutes},
        {"repeatHours", n.repeatHours}};
}

json StoredList() {
    // Parsing without exceptions gives a discarded value for broken text. That is not an array, so
    // damaged settings read as an empty list.
    json list = json::parse(ef::Prefs::GetString(StoredLocalNotifications::kPendingKey, "[]"),
                            nullptr, /*allow_exceptions=*/false);
    return list.is_array() ? list : json::array();
}

}  // namespace

LocalNotifications& LocalNotifications::Get() {
    static StoredLocalNotifications desktop;
    return gInstalled ? *gInstalled : desktop;
}

void LocalNotifications::Install(LocalNotifications* provider) {
    gInstalled = provider;
}

void StoredLocalNotifications::CancelAll() {
    log::Info("notifications: every pending notification cancelled");
    ef::Prefs::SetString(kPendingKey, "[]");
}

void StoredLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    log::Infof("notifications: channel \"{}\" ({}: {})", channel.id, channel.name,
               channel.description);
}

void StoredLocalNotifications::Send(const LocalNotification& n) {
    log::Infof("notifications: \"{}\" / \"{}\" on {} in {} minutes{}", n.title, n.text, n.channel,
               n.fireAfterMinutes,
               n.repeatHours > 0 ? ", then every " + std::to_string(n.repeatHours) + " hours" : "");
    json list = StoredList();
    list.push_back(ToJson(n));
    ef::Prefs::SetString(kPendingKey, list.dump());
}

std::vector<LocalNotification> StoredLocalNotifications::Pending() {
    std::vector<LocalNotification> out;
    for (const json& j : StoredList()) {
        // Entries that are not objects are skipped, and missing keys take the defaults below.
        if (!j.is_object()) continue;
        LocalNotification n;
        n.channel = j.value("channel", "");
        n.title = j.value("title", "");
        n.text = j.value("text", "");
        n.largeIcon = j.value("largeIcon", "");
        n.color = j.value("color", "");
        n.fireAfterMinutes = j.value("fireAfterMinutes", 0);
        n.repeatHours = j.value("repeatHours", 0);
        out.push_back(std::move(n));
    }
    return out;
}

}  // namespace ef::game
