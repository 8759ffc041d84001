#include "game/elements/CoinItem.hpp"

#include <map>
#include <memory>

#include "engine/anim/AnimationLoader.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Transform.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/GameConfig.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/level/GameManager.hpp"
#include "game/services/API.hpp"

namespace ef::game {
namespace {

// Every coin of a level plays the same clips; the file is read once per content folder.
std::shared_ptr<const ef::AnimatorController> CoinController(const std::string& file) {
    // Keyed by the resolved path, not by the name given, so the same file name under another
    // content folder gets its own entry.
    static std::map<std::string, std::shared_ptr<const ef::AnimatorController>> loaded;
    const std::string path = ef::paths::Content(file).string();
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    std::shared_ptr<const ef::AnimatorController> controller;
    if (auto set = ef::AnimationLoader::LoadFile(path); !set)
        ef::log::Errorf("Coin animation \"{}\" could not be loaded ({}); coins vanish at once",
                        file, set.error());
    else if (!set->controller)
        ef::log::Errorf("Coin animation \"{}\" has no controller; coins vanish at once", file);
    else
        controller = set->controller;
    // A failed load is stored too, as a null controller, so the error is logged once per path and
    // later coins do not read the file again.
    loaded.emplace(path, controller);
    return controller;
}

// A step from `from` towards `to` of at most `maxStep` (world units), landing on `to` when closer.
ef::Vec3 StepTowards(ef::Vec3 from, ef::Vec3 to, float maxStep) {
    const ef::Vec3 d = to - from;
    const float length = d.Length();
    // Returning the target itself avoids overshooting it and dividing by a zero length. With
    // maxStep 0.15, a distance of 0.6 scales d by 0.25, while a distance of 0.1 lands exactly.
    if (length <= maxStep || length <= 0) return to;
    return from + d * (maxStep / length);
}

}  // namespace

void CoinItem::Awake() {
    ef::Animator* a = gameObject().GetComponent<ef::Animator>();
    if (!a && !animationFile.empty()) a = gameObject().AddComponent<ef::Animator>();
    // A controller already set on the animator is kept; the file only fills a gap.
    if (a && !a->controller() && !animationFile.empty())
        if (auto controller = CoinController(animationFile)) a->SetController(controller);
    animator = a;
}

void CoinItem::OnTriggerEnter2D(ef::Collider2D& other) {
    if (collected_) return;
    if (ElementLevel::IsCharacter(other)) {
        if (!isMove) Collect();
        return;
    }
    if (other.gameObject().tag != kMagnetTag || drawn_) return;
    // The pull zone rides the character as its child; the character is what the coin flies to.
    ef::Transform* parent = other.transform().parent();
    targetMove = parent ? &parent->gameObject() : &other.gameObject();
    isMove = true;
    drawn_ = true;
}

void CoinItem::Update() {
    if (!isMove) return;
    const ef::GameObject* target = targetMove.Get();
    // drawn_ stays set here, so no magnet can pull this coin again, but with isMove cleared a
    // character's touch collects it.
    if (!target) {
        // The character went away mid-flight: the coin stays where it is, to be touched.
        isMove = false;
        return;
    }
    const ef::Vec3 aim = target->transform().position() + offset;
    const ef::Vec3 here = StepTowards(transform().position(), aim, kMagnetStep);
    transform().SetPosition(here);
    // Tested after the move, so a coin 0.24 away steps 0.15, is left 0.09 short and is collected
    // in the same frame.
    if (ef::Vec3::Distance(here, aim) < kArriveDistance) {
        isMove = false;
        Collect();
    }
}

void CoinItem::Collect() {
    collected_ = true;
    // Nothing touches a collected coin again while its collect animation plays (a bomb, the
    // other character, a magnet ring).
    if (ef::Collider2D* c = gameObject().GetComponent<ef::Collider2D>()) c->SetEnabled(false);
    CoreServices::Get().PlaySound(kCollectSound);
    ef::Animator* a = animator.Get();
    if (a && a->HasState(kCollectState))
        a->Play(kCollectState);
    else
        ef::GameObject::Destroy(&gameObject());
    API::Vibrate(HapticTypes::MediumImpact);
    if (GameManager* flow = ElementLevel::Flow())
        flow->CollectCoin(GameConfig::coinValue);
    else
        ef::log::Warningf("Pick-ups: a coin of {} was taken in a scene without a GameManager",
                          GameConfig::coinValue);
}

void CoinItem::OnAnimationEvent(std::string_view name) {
    if (name == kCollectedEvent) ef::GameObject::Destroy(&gameObject());
}

void CoinItem::VisitFields(ef::FieldVisitor& v) {
    v.Field("animator", animator);
    v.Field("isMove", isMove);
    v.Field("targetMove", targetMove);
    v.Field("offset", offset);
    v.Field("animationFile", animationFile);
}

}  // namespace ef::game
