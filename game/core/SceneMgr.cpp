/*
 * Routes scene changes either straight to the engine's scene manager or behind a cover that hides
 * the swap. The faded path hands a callback to TransitionFX and the animated one hands a callback
 * to CoreServices, so the real work there happens when the callback runs, not when the request is
 * made. A missing scene manager is logged and the load dropped.
 */
#include "game/core/SceneMgr.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/TransitionFX.hpp"

namespace ef::game {
namespace {

ef::SceneManager* Manager() {
    ef::SceneManager* sm = ef::SceneManager::Instance();
    if (!sm) log::Error("SceneMgr: no scene manager is running; the scene was not loaded");
    return sm;
}

template <typename Address>
void FadeAndLoad(Address address) {
    SceneMgr::isLoading = true;
    TransitionFX* fx = TransitionFX::Instance();
    // The address, an int index or a std::string name, is captured by value because the fade may
    // run this after the caller's argument is gone.
    auto load = [address] {
        EventDispatcher::ClearAllListener();
        CoreServices::Get().HideBanner();
        if (ef::SceneManager* sm = Manager()) sm->LoadScene(address);
        SceneMgr::isLoading = false;
    };
    if (!fx) {
        load();
        return;
    }
    fx->StartFade(load);
}

}  // namespace

void SceneMgr::LoadScene(int sceneIndex, const std::string&, bool useFade) {
    isLoading = true;
    if (useFade) {
        FadeAndLoad(sceneIndex);
        return;
    }
    isLoading = false;
    if (ef::SceneManager* sm = Manager()) sm->LoadScene(sceneIndex);
}

void SceneMgr::LoadSceneWithName(const std::string& name) {
    FadeAndLoad(name);
}

bool SceneMgr::CanOpen(const std::string& name) {
    const ef::SceneManager* sm = ef::SceneManager::Instance();
    return sm && sm->HasScene(name) && !sm->IsStandIn(name);
}

void SceneMgr::LoadSceneWithLoading(const std::string& scene, const std::string&) {
    isLoading = true;
    CoreServices::Get().ExitTransition([scene] {
        EventDispatcher::ClearAllListener();
        if (ef::SceneManager* sm = Manager()) sm->LoadScene(scene);
        isLoading = false;
    });
}

}  // namespace ef::game
