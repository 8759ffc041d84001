/*
 * Adds the count to the GameConfig balance before posting the event, so a listener that reads the
 * balance on that event finds the new amount. A type outside the three enumerators matches no
 * case: nothing is credited and nothing is posted.
 */
#include "game/level/FlyingItemType.hpp"

#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"

namespace ef::game {

void CreditFlyingItems(FlyingItemType type, int count) {
    switch (type) {
        case FlyingItemType::Coin:
            GameConfig::SetGold(GameConfig::Gold() + static_cast<float>(count));
            EventDispatcher::PostEvent(EventID::UpdateCoin, nullptr);
            break;
        case FlyingItemType::Heart:
            GameConfig::SetHeart(GameConfig::Heart() + static_cast<float>(count));
            EventDispatcher::PostEvent(EventID::UpdateCoin, nullptr);
            break;
        case FlyingItemType::Magnet:
            GameConfig::SetMagnetTime(GameConfig::MagnetTime() + static_cast<float>(count));
            EventDispatcher::PostEvent(EventID::UpdateMagnetTime, nullptr);
            break;
    }
}

}  // namespace ef::game
