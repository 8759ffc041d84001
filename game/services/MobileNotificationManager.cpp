/*
 * Schedules the invitation once per start, through whichever provider LocalNotifications::Get
 * returns.
 */
#include "game/services/MobileNotificationManager.hpp"

#include <random>

#include "engine/core/Log.hpp"
#include "game/services/LocalNotifications.hpp"

namespace ef::game {

void MobileNotificationManager::Start() {
    LocalNotifications& service = LocalNotifications::Get();
    // Cancelling has to come before the send, or the repeating notification of an earlier start
    // would remain beside the new one.
    service.CancelAll();
    service.RegisterChannel({kChannelId, kChannelName, kChannelDescription});
    // Static, so the generator is seeded once per process.
    static std::minstd_rand random{std::random_device{}()};
    // Both bounds are inclusive, so four titles give indices 0 to 3.
    std::uniform_int_distribution<size_t> pick(0, titleArray.size() - 1);
    PushNotification_Span(titleArray[pick(random)], kText, kFirstAfterMinutes, kRepeatHours);
    if (service.OpenedWith()) log::Info("App was opened with notification!");
}

void MobileNotificationManager::PushNotification(const std::string& title, const std::string& text,
                                                 int minutes) {
    // The final 0 is repeatHours, which makes this a one-time notification.
    LocalNotifications::Get().Send({kChannelId, title, text, kLargeIcon, kGreen, minutes, 0});
}

void MobileNotificationManager::PushNotification_Span(const std::string& title,
                                                      const std::string& text, int minutes,
                                                      int repeatHours) {
    LocalNotifications::Get().Send(
        {kChannelId, title, text, kLargeIcon, kGreen, minutes, repeatHours});
}

}  // namespace ef::game
