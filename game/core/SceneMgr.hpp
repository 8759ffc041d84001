#pragma once
// SceneMgr: every scene change of the game goes through here.
//
// A faded load covers the screen first (TransitionFX); on the covering frame it empties the
// event bus, hides the banner, requests the scene (it replaces the current one at the end of
// that frame) and clears `isLoading`. A load without fade clears `isLoading` and requests the
// scene at once, keeping the bus and the banner as they are.
//
// `isLoading` is true from the request of a faded (or animated) load until the scene is being
// loaded; the replay and home buttons test it and ignore clicks meanwhile.
#include <string>

namespace ef::game {

class SceneMgr {
  public:
    static inline bool isLoading = false;

    // `page` is accepted and ignored.
    static void LoadScene(int sceneIndex, const std::string& page = "", bool useFade = false);
    // Always behind the fade.
    static void LoadSceneWithName(const std::string& name);
    // Behind the camera kit's exit transition; `page` is ignored. The banner stays.
    static void LoadSceneWithLoading(const std::string& scene, const std::string& page);
    // Whether the scene of this name is in the build list with its own content (not a stand-in
    // for a scene still to come), so that something may send the player there.
    static bool CanOpen(const std::string& name);
};

}  // namespace ef::game
