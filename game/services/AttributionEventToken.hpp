#pragma once
// AttributionEventToken: the twelve attribution event tokens of this build, one per role. The
// values are build settings (services.json, "attributionTokens"); ServicesConfig::Install
// copies them here. A token not configured is empty, and tracking it is refused with a log line.
#include <array>
#include <string>
#include <string_view>

namespace ef::game {

class AttributionEventToken {
  public:
    // The roles in their fixed order (also the member names in services.json).
    static constexpr std::array<std::string_view, 12> kRoles{
        "inter_click",       "inter_impression", "reward_click",   "reward_completed",
        "reward_impression", "lv5_completed",    "lv10_completed", "lv15_completed",
        "lv20_completed",    "lv25_completed",   "lv30_completed", "lv1_completed"};

    static inline std::string inter_click;
    static inline std::string inter_impression;
    static inline std::string reward_click;
    static inline std::string reward_completed;
    static inline std::string reward_impression;
    static inline std::string lv5_completed;
    static inline std::string lv10_completed;
    static inline std::string lv15_completed;
    static inline std::string lv20_completed;
    static inline std::string lv25_completed;
    static inline std::string lv30_completed;
    static inline std::string lv1_completed;

    // Sets the tokens in role order.
    static void Set(const std::array<std::string, 12>& tokens);
    // The token of the level-completion role for `level` (1, 5, 10 ... 30), or empty.
    static const std::string& ForCompletedLevel(int level);
};

}  // namespace ef::game
