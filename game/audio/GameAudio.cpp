/*
 * Finds the audio manager that already lives across scenes, or builds one on a new object in the
 * given scene.
 */
#include "game/audio/GameAudio.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/AudioManifest.hpp"
#include "game/core/KeepAcrossScenes.hpp"

namespace ef::game {

AudioManager* AddGameAudio(ef::Scene& scene) {
    if (ef::SceneManager* sm = ef::SceneManager::Instance())
        if (AudioManager* kept = sm->persistentScene().FindObjectOfType<AudioManager>(true))
            return kept;
    ef::GameObject* host = scene.CreateGameObject("AudioManager");
    AudioManager* manager = nullptr;
    if (auto manifest = AudioManifest::Load()) {
        manager = manifest->AddManager(*host);
    } else {
        // A manifest error still yields a source and a manager, so callers get an object to work
        // with.
        ef::log::Errorf("{}; the game plays no sound", manifest.error());
        host->AddComponent<ef::AudioSource>();
        manager = host->AddComponent<AudioManager>();
    }
    // Added after either branch, so a manager without a manifest is kept too.
    host->AddComponent<KeepAcrossScenes>();
    return manager;
}

}  // namespace ef::game
