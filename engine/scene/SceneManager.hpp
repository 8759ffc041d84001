#pragma once
// SceneManager: the build list of scenes and the loaded ones.
//
// Build list: index -> (name, builder). A builder fills an empty Scene (from a scene file, a
// level map or code) and returns an error to refuse the load; a refused load leaves nothing
// half-built and the current scene stays until the fallback scene (if any) replaces it.
// Loads requested during a frame happen at the end of that frame (after destroyed objects are
// freed), so no handler ever runs on a half-replaced scene. LoadSceneAsync completes one frame
// later and then calls its callback.
// Objects marked DontDestroyOnLoad live in the persistent scene, which is never unloaded.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.hpp"
#include "engine/scene/Scene.hpp"

namespace ef {

using SceneBuilder = std::function<Status(Scene&)>;

class SceneManager {
  public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The manager of the running runtime (nullptr when none).
    static SceneManager* Instance();

    void Register(int buildIndex, std::string name, SceneBuilder builder);
    // A scene addressed only by name (not in the numbered list); a second registration of the
    // name replaces the first.
    void RegisterNamed(std::string name, SceneBuilder builder);
    int sceneCountInBuildSettings() const;
    bool HasScene(int buildIndex) const;
    bool HasScene(const std::string& name) const;
    std::string NameOf(int buildIndex) const;
    // A registered scene may be marked as a stand-in: it loads, but only holds the place of
    // content still to come, so nothing should advertise it yet. Registering the name again
    // (the real scene) clears the mark; an unknown name is reported and left alone.
    void MarkStandIn(const std::string& name);
    bool IsStandIn(const std::string& name) const;

    // Requests a load replacing the active scene. Returns false (with an error line) when
    // the scene is unknown.
    bool LoadScene(int buildIndex);
    bool LoadScene(const std::string& name);
    bool LoadSceneAsync(int buildIndex, std::function<void()> onLoaded);
    bool LoadSceneAsync(const std::string& name, std::function<void()> onLoaded);
    // Loads now; for start-up and tests (never from inside a frame's handlers).
    Status LoadSceneImmediate(int buildIndex);
    Status LoadSceneImmediate(const std::string& name);
    bool isLoadPending() const { return pending_.has_value(); }

    // Scene loaded when a requested scene fails to build (the home scene); -1 for none.
    void SetFallbackScene(int buildIndex) { fallbackIndex_ = buildIndex; }
    // Called with the message of every refused load (the game shows it to the player).
    std::function<void(const std::string&)> onLoadFailed;
    // Called after each successful load, once the new scene's Awake/OnEnable have run.
    std::vector<std::function<void(Scene&)>> onSceneLoaded;
    // Called just before a scene is destroyed.
    std::vector<std::function<void(Scene&)>> onSceneUnloading;

    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    // Loaded scenes in search order: the active scene, then the persistent one.
    std::vector<Scene*> loadedScenes() const;

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* s : loadedScenes())
            if (T* t = s->FindObjectOfType<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* s : loadedScenes()) s->FindObjectsOfType<T>(out, includeInactive);
        return out;
    }
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view nameOrPath) const;

    // Frame loop: frees destroyed objects and performs a pending load.
    void EndOfFrame();
    // How many scenes have been loaded so far (a changing count says a new scene came in).
    uint64_t loadCount() const { return loadCount_; }
    // Tears down every scene (process end or runtime reset).
    void UnloadAll();

  private:
    struct Entry {
        int index = -1;
        std::string name;
        SceneBuilder builder;
        bool standIn = false;
    };
    struct Pending {
        int index;
        std::string name;
        bool async;
        int framesLeft;
        std::function<void()> onLoaded;
    };
    const Entry* Lookup(int index) const;
    const Entry* Lookup(const std::string& name) const;
    Status DoLoad(const Entry& e);

    std::map<int, Entry> numbered_;
    std::vector<Entry> named_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<Pending> pending_;
    uint64_t loadCount_ = 0;
    int fallbackIndex_ = -1;
    bool loading_ = false;
};

}  // namespace ef
