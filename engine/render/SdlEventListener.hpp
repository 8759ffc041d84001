#pragma once
// SdlEventListener: receives every SDL event the display pumps, in the order they arrived,
// during Display::BeginFrame (before any Update of the frame). The input module implements it
// in its SDL backend file and registers with Display::AddEventListener.
// SDL_Event is only declared here; implementations include <SDL.h> to read it.
union SDL_Event;

namespace ef {

class SdlEventListener {
  public:
    virtual ~SdlEventListener() = default;
    virtual void OnSdlEvent(const SDL_Event& event) = 0;
};

}  // namespace ef
