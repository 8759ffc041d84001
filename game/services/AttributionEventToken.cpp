/*
 * Fills the token strings by position, through one ordered list of pointers to them, and picks a
 * token by completed level.
 */
#include "game/services/AttributionEventToken.hpp"

namespace ef::game {
namespace {

// Must list the members in the order of kRoles, since Set pairs them by index alone: position 5 is
// lv5_completed, and lv1_completed comes last, at 11.
std::array<std::string*, 12> Slots() {
    using T = AttributionEventToken;
    return {&T::inter_click,       &T::inter_impression, &T::reward_click,   &T::reward_completed,
            &T::reward_impression, &T::lv5_completed,    &T::lv10_completed, &T::lv15_completed,
            &T::lv20_completed,    &T::lv25_completed,   &T::lv30_completed, &T::lv1_completed};
}

}  // namespace

void AttributionEventToken::Set(const std::array<std::string, 12>& tokens) {
    auto slots = Slots();
    for (size_t i = 0; i < slots.size(); ++i) *slots[i] = tokens[i];
}

const std::string& AttributionEventToken::ForCompletedLevel(int level) {
    // Static, so the reference returned for a level such as 7 stays valid after the call.
    static const std::string none;
    switch (level) {
        case 1:
            return lv1_completed;
        case 5:
            return lv5_completed;
        case 10:
            return lv10_completed;
        case 15:
            return lv15_completed;
        case 20:
            return lv20_completed;
        case 25:
            return lv25_completed;
        case 30:
            return lv30_completed;
        default:
            return none;
    }
}

}  // namespace ef::game
