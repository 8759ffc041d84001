#pragma once
// MobileNotificationManager: the daily invitation back into the game. When it starts it
// cancels every pending notification, registers the channel "message_channel_id" and sends one
// notification on it: a title picked from titleArray, "Play Game Now", icon "icon_1", green,
// first 720 minutes from now and then every 24 hours. Every start replaces the pending one, so
// at most one is ever scheduled. It logs "App was opened with notification!" when the app was.
#include <array>
#include <string>

#include "engine/scene/Component.hpp"

namespace ef::game {

class MobileNotificationManager final : public ef::Component {
    EF_COMPONENT(MobileNotificationManager)
  public:
    static constexpr const char* kChannelId = "message_channel_id";
    static constexpr const char* kChannelName = "messagechannel name";
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr const char* kText = "Play Game Now";
    static constexpr const char* kLargeIcon = "icon_1";
    static constexpr const char* kGreen = "#00FF00";
    static constexpr int kFirstAfterMinutes = 720;
    static constexpr int kRepeatHours = 24;

    std::array<std::string, 4> titleArray{"You Have A Gift", "I Miss You",
                                          "Many gifts are waiting for you",
                                          "Continue with the adventures ..."};

    void PushNotification(const std::string& title, const std::string& text, int minutes);
    void PushNotification_Span(const std::string& title, const std::string& text, int minutes,
                               int repeatHours);

    void Start() override;
};

}  // namespace ef::game
