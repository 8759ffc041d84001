#include "game/core/TimedSceneLoader.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/time/Time.hpp"

namespace ef::game {

void TimedSceneLoader::VisitFields(ef::FieldVisitor& v) {
    v.Field("NextScenes", NextScenes);
}

void TimedSceneLoader::OnEnable() {
    countTime = 5;
}

void TimedSceneLoader::Update() {
    countTime -= ef::Time::UnscaledDeltaTime();
    if (countTime > 0) return;
    // Far in the future, so the load is requested once.
    countTime = 150;
    if (ef::SceneManager* sm = ef::SceneManager::Instance()) sm->LoadScene(NextScenes);
}

}  // namespace ef::game
