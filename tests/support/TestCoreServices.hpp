#pragma once
// TestCoreServices: the CoreServices of the tests. It records what the game asked for and
// answers with what a test sets; made, it is the installed target, and it removes itself when
// it goes (only if still installed).
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/CoreServices.hpp"

namespace ef::game::test {

class TestCoreServices final : public CoreServices {
  public:
    TestCoreServices() { CoreServices::Install(this); }
    ~TestCoreServices() override {
        if (CoreServices::Installed() && &CoreServices::Get() == this)
            CoreServices::Install(nullptr);
    }
    TestCoreServices(const TestCoreServices&) = delete;
    TestCoreServices& operator=(const TestCoreServices&) = delete;

    // --- what was asked, in order
    std::vector<std::string> events;  // analytics event names
    std::vector<std::string> music, sounds;
    std::vector<float> masterVolumes;
    int appOpenTimerResets = 0;
    std::vector<std::string> urls;
    int bannersHidden = 0;
    int moreGames = 0;  // promotions asked for; they never close

    // --- what it answers
    bool splAdShown = false;
    bool useAIG = false;
    bool internet = true;
    // Unset: the engine's back key.
    std::function<bool()> backPressed;

    void LogEvent(const std::string& name) override { events.push_back(name); }
    bool SplAdsShowed() override { return splAdShown; }
    void ResetAppOpenTimer() override { ++appOpenTimerResets; }
    void ShowMoreGames(std::function<void()>) override { ++moreGames; }
    void HideBanner() override { ++bannersHidden; }
    void PlayMusic(const std::string& name) override { music.push_back(name); }
    void PlaySound(const std::string& name) override { sounds.push_back(name); }
    void SetMasterVolume(float volume) override { masterVolumes.push_back(volume); }
    bool BackPressed() override { return backPressed ? backPressed() : ef::Input::BackPressed(); }
    // The object's own button, as the game's services press it.
    bool HasButton(ef::GameObject& object) override {
        return object.GetComponent<ef::ui::Button>() != nullptr;
    }
    void PressButton(ef::GameObject& object) override {
        if (auto* b = object.GetComponent<ef::ui::Button>()) b->onClick.Invoke();
    }
    void OpenUrl(const std::string& url) override { urls.push_back(url); }
    void ExitTransition(std::function<void()> onEnded) override {
        if (onEnded) onEnded();
    }
    bool UseAIG() override { return useAIG; }
    bool InternetAvailable() override { return internet; }

    int Count(const std::vector<std::string>& list, const std::string& name) const {
        int n = 0;
        for (const std::string& s : list) n += s == name;
        return n;
    }
};

// Makes `target` the installed CoreServices for its lifetime, then puts back the one before.
class ScopedCoreServices {
  public:
    explicit ScopedCoreServices(CoreServices& target)
        : previous_(CoreServices::Installed() ? &CoreServices::Get() : nullptr) {
        CoreServices::Install(&target);
    }
    ~ScopedCoreServices() { CoreServices::Install(previous_); }
    ScopedCoreServices(const ScopedCoreServices&) = delete;
    ScopedCoreServices& operator=(const ScopedCoreServices&) = delete;

  private:
    CoreServices* previous_;
};

}  // namespace ef::game::test
