#pragma once
// SdlWindow: the SDL video subsystem and one window; pumps the event queue for Display.
// Only Display and the SDL render backend use it.
#include <memory>
#include <string>

#include "engine/core/Result.hpp"

struct SDL_Window;

namespace ef {

class SdlEventListener;

struct SdlWindowOptions {
    std::string title;
    int width = 1280, height = 720;  // window units
    bool resizable = true;
    bool allowHeadlessDriver = false;  // tests drive the pump on SDL's "dummy" driver
};

// What the display loop acts on after a pump (the raw events went to the listeners).
struct SdlPumpResult {
    bool quitRequested = false;
    int focusChange = 0;     // +1 gained, -1 lost, 0 none (the last change of the pump)
    int minimiseChange = 0;  // +1 minimised, -1 restored, 0 none
    bool resized = false;
};

class SdlWindow {
  public:
    // SDL video starts with a real driver (not "dummy" or "offscreen") and sees a display.
    // `why` receives the reason when it does not. When it does, video stays started for Create.
    static bool VideoAvailable(std::string* why = nullptr);
    static Result<std::unique_ptr<SdlWindow>> Create(const SdlWindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    void WindowSize(int& width, int& height) const;    // window units (pointer coordinates)
    void DrawableSize(int& width, int& height) const;  // pixels
    bool hasFocus() const;
    const char* videoDriver() const;

    // Takes every pending event, hands each to `sink`, and sums up what matters to the frame
    // loop.
    SdlPumpResult Pump(SdlEventListener& sink);

  private:
    explicit SdlWindow(SDL_Window* window) : window_(window) {}
    SDL_Window* window_;
};

}  // namespace ef
