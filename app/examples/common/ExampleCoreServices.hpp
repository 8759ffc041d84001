#pragma once
// ExampleCoreServices: what the game's upper parts answer the core runtime with, for the example
// programs, which run one module without the rest of the game. Analytics, music, sounds, the
// master volume, the banner and links become debug lines; no app-open ad or promotion shows;
// the back key is the engine's and presses no button (the examples have no back buttons); the
// network is reachable (the examples' services are local). Made, it is the installed target
// until it goes.
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "game/core/CoreServices.hpp"

namespace ef::examples {

class ExampleCoreServices final : public game::CoreServices {
  public:
    ExampleCoreServices() { game::CoreServices::Install(this); }
    ~ExampleCoreServices() override { game::CoreServices::Install(nullptr); }
    ExampleCoreServices(const ExampleCoreServices&) = delete;
    ExampleCoreServices& operator=(const ExampleCoreServices&) = delete;

    void LogEvent(const std::string& name) override { log::Debugf("analytics: {}", name); }
    bool SplAdsShowed() override { return false; }
    void ResetAppOpenTimer() override {}
    void ShowMoreGames(std::function<void()>) override {}
    void HideBanner() override { log::Debug("banner: hide"); }
    void PlayMusic(const std::string& name) override { log::Debugf("music: {}", name); }
    void PlaySound(const std::string& name) override { log::Debugf("sound: {}", name); }
    void SetMasterVolume(float volume) override { log::Debugf("master volume: {}", volume); }
    bool BackPressed() override { return Input::BackPressed(); }
    bool HasButton(GameObject&) override { return false; }
    void PressButton(GameObject&) override {}
    void OpenUrl(const std::string& url) override { log::Debugf("open url: {}", url); }
    void ExitTransition(std::function<void()> onEnded) override {
        if (onEnded) onEnded();
    }
    bool UseAIG() override { return false; }
    bool InternetAvailable() override { return true; }
};

}  // namespace ef::examples
