#pragma once
// Display: the game's window and its event pump, as an engine system.
//
// BeginFrame (registered first, kSystemOrder) takes every pending window event and hands it to
// the SDL event listeners (the input module), in arrival order, before any Update of the frame.
// It also acts on the ones the frame loop cares about:
//   quit (window closed)      -> Runtime::RequestQuit()
//   focus gained / lost       -> Runtime::NotifyApplicationFocus, onFocusChanged, and game time
//                                 paused while unfocused (DisplayOptions::pauseWhenUnfocused)
//   minimised / restored      -> Runtime::NotifyApplicationPause(true / false)
//   resized                   -> onResized (cameras follow the new aspect on the next render)
// One Display exists at a time (Current()). Without a real display (tests under
// SDL_VIDEODRIVER=dummy, a server without X) Available() is false and Open fails; run headless.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.hpp"
#include "engine/render/SdlEventListener.hpp"
#include "engine/runtime/Runtime.hpp"

namespace ef {

class SdlWindow;

struct DisplayOptions {
    std::string title = "Ember & Frost";
    int width = 1280, height = 720;  // window units; landscape
    bool resizable = true;
    bool pauseWhenUnfocused = true;
    // Opens even on SDL's "dummy" driver (no pixels reach a screen): event-pump tests.
    bool allowHeadlessDriver = false;
};

class Display final : public EngineSystem, private SdlEventListener {
  public:
    static constexpr int kSystemOrder = -1000;  // before input and everything else

    // A real video driver starts and reports at least one display. Cheap enough to call once
    // at start-up; `why` receives the reason when not.
    static bool Available(std::string* why = nullptr);
    static Result<std::unique_ptr<Display>> Open(const DisplayOptions& options = {});
    static Display* Current();
    ~Display() override;

    void BeginFrame() override;

    // Not owned; a listener removes itself before it dies (safe during dispatch).
    void AddEventListener(SdlEventListener* listener);
    void RemoveEventListener(SdlEventListener* listener);

    // Size of the drawing area in pixels (larger than the window size on high-density screens).
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // Size in window units, the units of pointer positions.
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    bool hasFocus() const { return focused_; }

    std::vector<std::function<void(bool focused)>> onFocusChanged;
    std::vector<std::function<void(int drawableWidth, int drawableHeight)>> onResized;

    SdlWindow& window() { return *window_; }

  private:
    Display(std::unique_ptr<SdlWindow> window, const DisplayOptions& options);
    void OnSdlEvent(const SDL_Event& event) override;
    void RefreshSizes();

    std::unique_ptr<SdlWindow> window_;
    DisplayOptions options_;
    std::vector<SdlEventListener*> listeners_;
    bool dispatching_ = false;
    int drawableWidth_ = 0, drawableHeight_ = 0, windowWidth_ = 0, windowHeight_ = 0;
    bool focused_ = true;
    bool minimised_ = false;
};

}  // namespace ef
