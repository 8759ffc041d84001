#include "game/elements/CharacterKey.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/CoreServices.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/elements/ElementLinks.hpp"
#include "game/level/PlayerController.hpp"

namespace ef::game {
namespace {

constexpr const char* kCollectSound = "KeyCollect";

}  // namespace

void CharacterKey::OnTriggerEnter2D(ef::Collider2D& other) {
    if (other.gameObject().tag != traits_.characterTag) return;
    if (PlayerController* character = ElementLevel::CharacterOf(other, traits_.characterTag))
        character->hasKey = true;
    CoreServices::Get().PlaySound(kCollectSound);
    ElementLinks::vibrate(HapticTypes::MediumImpact);
    ElementLinks::flyKeyToHud(traits_.isFire, transform().position());
    gameObject().SetActive(false);
}

}  // namespace ef::game
