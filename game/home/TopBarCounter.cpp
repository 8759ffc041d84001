/*
 * Prints the amount of one item and prints it again when a coin or magnet event arrives. It
 * listens only between OnEnable and OnDisable, which must name the same events and build the same
 * listener, or a registration would be left behind.
 */
#include "game/home/TopBarCounter.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/home/HomeRewardFlyIn.hpp"
#include "game/level/TextData.hpp"

namespace ef::game {

void TopBarCounter::Refresh() {
    // Looked up once and then kept; without a text nothing is drawn.
    if (!label) label = gameObject().GetComponent<ui::Text>();
    ui::Text* t = label.Get();
    if (!t) return;
    const float shown = HomeRewardFlyIn::Shown(item);
    t->text = item == FlyingItemType::Magnet ? TextData::MinutesSeconds(shown)
                                             : TextData::ShortNumber(shown);
}

void TopBarCounter::OnEnable() {
    RegisterListener(this, EventID::UpdateCoin, MakeListener(this, &TopBarCounter::Refresh));
    RegisterListener(this, EventID::UpdateMagnetTime, MakeListener(this, &TopBarCounter::Refresh));
    // Events sent while the counter was disabled were missed, so it reads the amount now.
    Refresh();
}

void TopBarCounter::OnDisable() {
    RemoveListener(this, EventID::UpdateCoin, MakeListener(this, &TopBarCounter::Refresh));
    RemoveListener(this, EventID::UpdateMagnetTime, MakeListener(this, &TopBarCounter::Refresh));
}

void TopBarCounter::VisitFields(FieldVisitor& v) {
    v.Field("label", label);
    v.Field("item", item);
}

}  // namespace ef::game
