#pragma once
// Feeds the window's SDL events to the engine's input state (SDL backend file).
#include "engine/render/Display.hpp"
#include "engine/render/SdlEventListener.hpp"

namespace ef::app {

class SdlInputBridge final : public SdlEventListener {
  public:
    explicit SdlInputBridge(Display& display);
    ~SdlInputBridge() override;
    void OnSdlEvent(const SDL_Event& event) override;

  private:
    Display& display_;
};

}  // namespace ef::app
