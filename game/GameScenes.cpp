#include "game/GameScenes.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/KeepAcrossScenes.hpp"
#include "game/core/ScenePlaceholder.hpp"
#include "game/core/TransitionFX.hpp"
#include "game/core/TransitionMask.hpp"
#include "game/core/splControl.hpp"

namespace ef::game {
namespace {

ef::Status BuildSplash(ef::Scene& scene) {
    scene.CreateGameObject("splControl")->AddComponent<splControl>();
    // The fade lives across scenes and uncovers each new scene; one is enough for the process.
    ef::SceneManager* sm = ef::SceneManager::Instance();
    if (!sm || !sm->persistentScene().FindObjectOfType<TransitionFX>(true)) {
        ef::GameObject* fade = scene.CreateGameObject("TransitionFX");
        fade->AddComponent<TransitionMask>();
        fade->AddComponent<TransitionFX>()->uncoverOnSceneLoad = true;
        fade->AddComponent<KeepAcrossScenes>();
    }
    return {};
}

ef::SceneBuilder Placeholder(std::string objectName, std::string message) {
    return [objectName = std::move(objectName),
            message = std::move(message)](ef::Scene& scene) -> ef::Status {
        scene.CreateGameObject(objectName)->AddComponent<ScenePlaceholder>()->message = message;
        return {};
    };
}

}  // namespace

void RegisterGameScenes(ef::SceneManager& scenes) {
    scenes.Register(kSplashSceneIndex, "Splash", BuildSplash);
    scenes.Register(kHomeSceneIndex, "Home", Placeholder("HomePlaceholder", "Home scene loaded"));
    for (int level = 1; level <= kLevelCount; ++level)
        scenes.Register(level + 1, "Level" + std::to_string(level),
                        Placeholder("LevelPlaceholder", "Level scene " + std::to_string(level) +
                                                            " loaded (placeholder)"));
    scenes.RegisterNamed(kArenaSceneName, Placeholder("ArenaPlaceholder",
                                                      "StickClashModeScene loaded (placeholder)"));
    scenes.SetFallbackScene(kHomeSceneIndex);
    scenes.onSceneLoaded.push_back([](ef::Scene& scene) {
        ef::log::Infof("Loaded scene {} ({})", scene.buildIndex(), scene.name());
    });
}

}  // namespace ef::game
