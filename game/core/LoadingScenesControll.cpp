#include "game/core/LoadingScenesControll.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/time/Time.hpp"

namespace ef::game {

void LoadingScenesControll::VisitFields(ef::FieldVisitor& v) {
    v.Field("NextScenes", NextScenes);
}

void LoadingScenesControll::OnEnable() {
    countTime = 5;
}

void LoadingScenesControll::Update() {
    countTime -= ef::Time::UnscaledDeltaTime();
    if (countTime > 0) return;
    // Far in the future, so the load is requested once.
    countTime = 150;
    if (ef::SceneManager* sm = ef::SceneManager::Instance()) sm->LoadScene(NextScenes);
}

}  // namespace ef::game
