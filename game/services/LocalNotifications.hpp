#pragma once
// LocalNotifications: the platform's local-notification service, behind one interface, so the
// game schedules the same way on every platform. The desktop has no notification centre: its
// provider (StoredLocalNotifications, the one installed unless a platform installs its own)
// writes a log line for each request and keeps what would be pending in the settings store, so
// "one pending notification" can be read back ("PendingNotifications", a JSON list).
#include <optional>
#include <string>
#include <vector>

namespace ef::game {

struct LocalNotification {
    std::string channel;
    std::string title;
    std::string text;
    std::string largeIcon;
    std::string color;         // "#RRGGBB"
    int fireAfterMinutes = 0;  // from now
    int repeatHours = 0;       // 0: once
};

struct NotificationChannel {
    std::string id, name, description;
    int importance = 3;  // default importance
};

class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;
    virtual void CancelAll() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Send(const LocalNotification& notification) = 0;
    // The notification the app was opened with, if it was.
    virtual std::optional<LocalNotification> OpenedWith() = 0;

    // The installed provider (the desktop one unless Install was given another).
    static LocalNotifications& Get();
    static void Install(LocalNotifications* provider);  // nullptr: the desktop one again
};

class StoredLocalNotifications final : public LocalNotifications {
  public:
    static constexpr const char* kPendingKey = "PendingNotifications";

    void CancelAll() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    void Send(const LocalNotification& notification) override;
    std::optional<LocalNotification> OpenedWith() override { return std::nullopt; }

    // What is pending now, as stored.
    static std::vector<LocalNotification> Pending();
};

}  // namespace ef::game
