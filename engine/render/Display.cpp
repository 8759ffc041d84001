/*
 * Owns the one open window and turns what each pump reports into listener calls, runtime requests
 * and callbacks. Open creates the window first and the constructor then registers the Display as
 * current, so a failed Open leaves no trace in gCurrent. BeginFrame passes the Display itself to
 * the pump as the event listener, and OnSdlEvent fans each event out.
 */
#include "engine/render/Display.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/render/SdlWindow.hpp"

namespace ef {
namespace {
Display* gCurrent = nullptr;
}

bool Display::Available(std::string* why) {
    return SdlWindow::VideoAvailable(why);
}

Result<std::unique_ptr<Display>> Display::Open(const DisplayOptions& options) {
    if (gCurrent) return Fail("a display is already open");
    SdlWindowOptions w;
    w.title = options.title;
    w.width = options.width;
    w.height = options.height;
    w.resizable = options.resizable;
    w.allowHeadlessDriver = options.allowHeadlessDriver;
    auto window = SdlWindow::Create(w);
    if (!window) return Fail(window.error());
    return std::unique_ptr<Display>(new Display(window.take(), options));
}

Display* Display::Current() {
    return gCurrent;
}

Display::Display(std::unique_ptr<SdlWindow> window, const DisplayOptions& options)
    : window_(std::move(window)), options_(options) {
    gCurrent = this;
    RefreshSizes();
    log::Infof("Window {}x{} ({}x{} pixels), video driver {}", windowWidth_, windowHeight_,
               drawableWidth_, drawableHeight_, window_->videoDriver());
}

Display::~Display() {
    if (gCurrent == this) gCurrent = nullptr;
}

void Display::RefreshSizes() {
    window_->WindowSize(windowWidth_, windowHeight_);
    window_->DrawableSize(drawableWidth_, drawableHeight_);
}

void Display::AddEventListener(SdlEventListener* listener) {
    // Adding a listener twice keeps one entry, so a single removal is enough.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void Display::RemoveEventListener(SdlEventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    // During dispatch the slot is blanked, not erased, so the loop's indices stay valid.
    if (dispatching_)
        *it = nullptr;
    else
        listeners_.erase(it);
}

void Display::OnSdlEvent(const SDL_Event& event) {
    dispatching_ = true;
    // The index and the re-read size allow a listener to add another during dispatch, even if the
    // vector reallocates; the newcomer gets this same event.
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i]) listeners_[i]->OnSdlEvent(event);
    dispatching_ = false;
    // Slots blanked during the loop are dropped here, once no index depends on them.
    std::erase(listeners_, nullptr);
}

void Display::BeginFrame() {
    const SdlPumpResult pumped = window_->Pump(*this);
    Runtime* rt = Runtime::Current();
    if (pumped.quitRequested && rt) rt->RequestQuit();
    if (pumped.resized) {
        // Sizes are refreshed before the callbacks, so the getters already agree with the
        // arguments.
        RefreshSizes();
        // Iterates over a copy, so a callback may change onResized itself.
        for (auto& fn : std::vector(onResized)) fn(drawableWidth_, drawableHeight_);
    }
    // Zero means no change and the sign gives the direction. A report that matches focused_ is
    // dropped, so a gain while already focused notifies nobody.
    if (pumped.focusChange != 0 && (pumped.focusChange > 0) != focused_) {
        focused_ = pumped.focusChange > 0;
        if (rt) {
            if (options_.pauseWhenUnfocused) rt->SetPaused(!focused_);
            rt->NotifyApplicationFocus(focused_);
        }
        for (auto& fn : std::vector(onFocusChanged)) fn(focused_);
    }
    // "Restored" also follows un-maximising; only a restore after a minimise is a resume.
    if (pumped.minimiseChange != 0 && (pumped.minimiseChange > 0) != minimised_) {
        minimised_ = pumped.minimiseChange > 0;
        if (rt) rt->NotifyApplicationPause(minimised_);
    }
}

}  // namespace ef
