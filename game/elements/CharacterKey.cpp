#include "game/elements/CharacterKey.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/CoreServices.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/level/PlayerController.hpp"
#include "game/services/API.hpp"

namespace ef::game {
namespace {

constexpr const char* kCollectSound = "KeyCollect";

}  // namespace

void CharacterKey::OnTriggerEnter2D(ef::Collider2D& other) {
    if (other.gameObject().tag != traits_.characterTag) return;
    if (PlayerController* character = ElementLevel::CharacterOf(other, traits_.characterTag))
        character->hasKey = true;
    CoreServices::Get().PlaySound(kCollectSound);
    API::Vibrate(HapticTypes::MediumImpact);
    // The key flies to the character's own key place on the interface, which shows the level's
    // key when it lands; without an interface the key shows at once.
    const bool isFire = traits_.isFire;
    if (GamePlayCanvasController* hud = ElementLevel::Interface()) {
        hud->SetPosKey(isFire, transform().position().xy(), hud->KeyPlace(isFire));
    } else if (GameManager* flow = ElementLevel::Flow()) {
        flow->FindKey(isFire);
    }
    gameObject().SetActive(false);
}

}  // namespace ef::game
