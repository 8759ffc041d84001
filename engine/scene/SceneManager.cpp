/*
 * Keeps a table of scene builders and swaps the active scene, beside a persistent scene that
 * survives those swaps. LoadScene and LoadSceneAsync only check the request and store it in the
 * single pending slot; EndOfFrame later carries it out through DoLoad, while LoadSceneImmediate
 * goes there directly. DoLoad builds the new scene completely before the old one is dropped, so a
 * failed build leaves the running scene in place. Lookups of objects go through the active scene
 * first, then the persistent one.
 */
#include "engine/scene/SceneManager.hpp"

#include "engine/core/Log.hpp"

namespace ef {
namespace {
SceneManager* gInstance = nullptr;
}

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    gInstance = this;
}

SceneManager::~SceneManager() {
    UnloadAll();
    // A manager constructed later may have taken over the instance pointer, so it is cleared only
    // if it still points here.
    if (gInstance == this) gInstance = nullptr;
}

SceneManager* SceneManager::Instance() {
    return gInstance;
}

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    // Registering an index again replaces its whole entry.
    numbered_[buildIndex] = Entry{buildIndex, std::move(name), std::move(builder)};
}

void SceneManager::RegisterNamed(std::string name, SceneBuilder builder) {
    for (Entry& e : named_)
        if (e.name == name) {
            e = Entry{-1, std::move(name), std::move(builder)};
            return;
        }
    named_.push_back(Entry{-1, std::move(name), std::move(builder)});
}

int SceneManager::sceneCountInBuildSettings() const {
    return static_cast<int>(numbered_.size());
}
bool SceneManager::HasScene(int i) const {
    return Lookup(i) != nullptr;
}
bool SceneManager::HasScene(const std::string& n) const {
    return Lookup(n) != nullptr;
}
std::string SceneManager::NameOf(int i) const {
    const Entry* e = Lookup(i);
    return e ? e->name : std::string();
}

void SceneManager::MarkStandIn(const std::string& name) {
    for (auto& [i, e] : numbered_)
        if (e.name == name) {
            e.standIn = true;
            return;
        }
    for (auto& e : named_)
        if (e.name == name) {
            e.standIn = true;
            return;
        }
    log::Errorf("Scene '{}' is not in the build list; it cannot be marked as a stand-in", name);
}

bool SceneManager::IsStandIn(const std::string& name) const {
    const Entry* e = Lookup(name);
    return e && e->standIn;
}

const SceneManager::Entry* SceneManager::Lookup(int index) const {
    auto it = numbered_.find(index);
    return it == numbered_.end() ? nullptr : &it->second;
}

// Numbered scenes are searched before named ones, so a numbered scene hides a named one with the
// same name.
const SceneManager::Entry* SceneManager::Lookup(const std::string& name) const {
    for (auto& [i, e] : numbered_)
        if (e.name == name) return &e;
    for (auto& e : named_)
        if (e.name == name) return &e;
    return nullptr;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (!Lookup(buildIndex)) {
        log::Errorf("Scene with build index {} is not in the build list", buildIndex);
        return false;
    }
    // Overwrites any request still waiting: the last call before the load wins, and the earlier
    // request's onLoaded is never called.
    pending_ = Pending{buildIndex, {}, false, 0, {}};
    return true;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Lookup(name)) {
        log::Errorf("Scene '{}' is not in the build list", name);
        return false;
    }
    pending_ = Pending{-1, name, false, 0, {}};
    return true;
}

bool SceneManager::LoadSceneAsync(int buildIndex, std::function<void()> onLoaded) {
    if (!LoadScene(buildIndex)) return false;
    pending_->async = true;
    // One EndOfFrame is spent counting this down to 0 and the next one loads, whereas a plain
    // LoadScene loads at the first.
    pending_->framesLeft = 1;
    pending_->onLoaded = std::move(onLoaded);
    return true;
}

bool SceneManager::LoadSceneAsync(const std::string& name, std::function<void()> onLoaded) {
    if (!LoadScene(name)) return false;
    pending_->async = true;
    pending_->framesLeft = 1;
    pending_->onLoaded = std::move(onLoaded);
    return true;
}

Status SceneManager::LoadSceneImmediate(int buildIndex) {
    const Entry* e = Lookup(buildIndex);
    if (!e)
        return Fail("Scene with build index " + std::to_string(buildIndex) +
                    " is not in the build list");
    return DoLoad(*e);
}

Status SceneManager::LoadSceneImmediate(const std::string& name) {
    const Entry* e = Lookup(name);
    if (!e) return Fail("Scene '" + name + "' is not in the build list");
    return DoLoad(*e);
}

Status SceneManager::DoLoad(const Entry& e) {
    // The flag stays set through EndBuild, so an immediate load requested by a handler running
    // there fails here; LoadScene still works, as it only queues.
    if (loading_)
        return Fail("Scene '" + e.name + "' was requested while another scene was being built");
    loading_ = true;
    auto next = std::make_unique<Scene>(e.name, e.index);
    next->BeginBuild();
    // An entry without a builder gives an empty scene and counts as success.
    Status built = e.builder ? e.builder(*next) : Status{};
    if (!built) {
        loading_ = false;
        // The half-built scene goes without any handler having run.
        next.reset();
        log::Errorf("Scene '{}' could not be loaded: {}", e.name, built.error());
        if (onLoadFailed) onLoadFailed(built.error());
        // With fallback 0, a failure of scene 3 queues scene 0 for a later EndOfFrame; a failure
        // of scene 0 itself queues nothing, which prevents an endless retry.
        if (fallbackIndex_ >= 0 && fallbackIndex_ != e.index && Lookup(fallbackIndex_))
            pending_ = Pending{fallbackIndex_, {}, false, 0, {}};
        return built;
    }
    if (active_) {
        for (auto& cb : onSceneUnloading) cb(*active_);
        active_.reset();
    }
    // The scene becomes active before EndBuild, so handlers run there already find its objects
    // through this manager.
    active_ = std::move(next);
    ++loadCount_;
    active_->EndBuild();
    loading_ = false;
    for (auto& cb : onSceneLoaded) cb(*active_);
    return {};
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    if (active_) out.push_back(active_.get());
    out.push_back(persistent_.get());
    return out;
}

GameObject* SceneManager::FindWithTag(std::string_view tag) const {
    for (Scene* s : loadedScenes())
        if (GameObject* o = s->FindWithTag(tag)) return o;
    return nullptr;
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (Scene* s : loadedScenes()) s->FindGameObjectsWithTag(tag, out);
    return out;
}

GameObject* SceneManager::Find(std::string_view nameOrPath) const {
    for (Scene* s : loadedScenes())
        if (GameObject* o = s->Find(nameOrPath)) return o;
    return nullptr;
}

void SceneManager::EndOfFrame() {
    for (Scene* s : loadedScenes()) s->FlushDestroyed();
    if (!pending_) return;
    if (pending_->framesLeft > 0) {
        --pending_->framesLeft;
        return;
    }
    // The slot is emptied before loading because DoLoad and the handlers it runs may queue a new
    // request, which a later reset would erase.
    Pending p = std::move(*pending_);
    pending_.reset();
    const Entry* e = p.index >= 0 ? Lookup(p.index) : Lookup(p.name);
    if (!e) return;
    Status st = DoLoad(*e);
    // Runs after the onSceneLoaded callbacks, and not at all if the load failed.
    if (st && p.onLoaded) p.onLoaded();
}

void SceneManager::UnloadAll() {
    pending_.reset();
    if (active_) {
        for (auto& cb : onSceneUnloading) cb(*active_);
        active_.reset();
    }
    if (persistent_) {
        for (auto& cb : onSceneUnloading) cb(*persistent_);
        // Replaced by an empty scene rather than left null, since loadedScenes hands out this
        // pointer unchecked.
        persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    }
}

}  // namespace ef
