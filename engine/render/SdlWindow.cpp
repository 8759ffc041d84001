/*
 * Starts SDL's video subsystem, opens one window on it and boils the event queue down to a short
 * summary for the frame loop. VideoAvailable can be asked first, but Create does its own start and
 * driver check and works without it. Create's start is given back on its later failure paths or by
 * the destructor, so the subsystem lasts at least as long as the window.
 */
#include "engine/render/SdlWindow.hpp"

#include <SDL.h>

#include <cstring>

#include "engine/render/SdlEventListener.hpp"

namespace ef {
namespace {
// The null test has to come first, as strcmp needs a real string. No driver at all counts as
// headless.
bool IsHeadlessDriver(const char* driver) {
    return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0 ||
           std::strcmp(driver, "evdev") == 0;
}
}  // namespace

bool SdlWindow::VideoAvailable(std::string* why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why) *why = std::string("SDL video did not start: ") + SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    bool ok = true;
    // Past this test the driver is not null, so the next branch can join it to the message
    // directly.
    if (IsHeadlessDriver(driver)) {
        if (why)
            *why = std::string("the video driver is '") + (driver ? driver : "none") +
                   "', not a display";
        ok = false;
    } else if (SDL_GetNumVideoDisplays() <= 0) {
        if (why) *why = std::string("video driver '") + driver + "' sees no display";
        ok = false;
    }
    // A display that is there is about to be opened: video stays started, so the window does not
    // connect to the display server a second time (SDL counts the starts; SDL_Quit ends them).
    if (!ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

Result<std::unique_ptr<SdlWindow>> SdlWindow::Create(const SdlWindowOptions& options) {
    // Phones: the game is laid out for landscape only.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // After a successful VideoAvailable this raises SDL's count from 1 to 2, and the destructor
    // takes it back to 1, so video keeps running after the window closes.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Fail(std::string("SDL video did not start: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsHeadlessDriver(driver) && !options.allowHeadlessDriver) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Fail(std::string("no display: the video driver is '") + (driver ? driver : "none") +
                    "'");
    }
    // With high DPI allowed, the window can hold more pixels than units: 1280 x 720 units on a
    // display scaled by 2 are 2560 x 1440 pixels. Hence the separate WindowSize and DrawableSize.
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window) {
        // The error text is copied before the subsystem is stopped, which could change it.
        std::string error = std::string("cannot create the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Fail(error);
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window));
}

// The window goes before the subsystem it lives in.
SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    SDL_GetWindowSizeInPixels(window_, &width, &height);
}

bool SdlWindow::hasFocus() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

const char* SdlWindow::videoDriver() const {
    return SDL_GetCurrentVideoDriver();
}

// Drains the queue in one go. Within a pump the latest focus or minimise change wins: lost and
// then gained leaves focusChange at +1. quitRequested and resized, once set, stay set.
SdlPumpResult SdlWindow::Pump(SdlEventListener& sink) {
    SdlPumpResult result;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The sink gets each event first, including the kinds the summary below ignores.
        sink.OnSdlEvent(event);
        if (event.type == SDL_QUIT) {
            result.quitRequested = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    result.focusChange = +1;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    result.focusChange = -1;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    result.minimiseChange = +1;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    result.minimiseChange = -1;
                    break;
                // SDL sends this for any change of size, whether by the user or by a call from the
                // program, whereas SDL_WINDOWEVENT_RESIZED leaves out the latter.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    result.resized = true;
                    break;
                default:
                    break;
            }
        }
    }
    return result;
}

}  // namespace ef
