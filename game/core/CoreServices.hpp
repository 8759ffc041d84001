#pragma once
// CoreServices: the one place where the core runtime reaches parts of the game that sit above
// it (analytics, ads, cross-promotion, audio) or platform pieces it does not own (back key,
// buttons, links, the camera kit's exit transition). Each hook is a plain function object with
// a default that keeps the game running without the real provider, mostly by logging the
// request. The owners of those parts install their own functions at start-up; tests replace
// them and call Reset() afterwards. A hook set to an empty function is a programmer mistake.
#include <functional>
#include <string>

namespace ef {
class GameObject;
}

namespace ef::game {

struct CoreServices {
    // Analytics event by name ("StartSPL"). Default: the log line "analytics: <name>".
    static std::function<void(const std::string& name)> logEvent;
    // Whether the app-open ad was shown on the splash. Default: false.
    static std::function<bool()> splAdsShowed;
    // The full-screen more-games promotion; `onClosed` runs when it is dismissed. Default:
    // logs the request and never calls onClosed.
    static std::function<void(std::function<void()> onClosed)> showMoreGames;
    // Hides the banner ad. Default: the log line "banner: hide".
    static std::function<void()> hideBanner;
    // Music track and sound effect by name. Defaults log "audio: music <name>" and
    // "audio: sound <name>".
    static std::function<void(const std::string& name)> playMusic;
    static std::function<void(const std::string& name)> playSound;
    // The back key went down this frame. Default: ef::Input::BackPressed().
    static std::function<bool()> backPressed;
    // The click handlers of the button on `object`, or an empty function when it has none.
    // Default: logs a warning and answers empty.
    static std::function<std::function<void()>(GameObject& object)> buttonClickOf;
    // Opens a link with the platform's opener. Default: the log line "open url: <url>".
    static std::function<void(const std::string& url)> openUrl;
    // The camera kit's exit transition; `onEnded` runs when it has ended. Default: ends at once.
    static std::function<void(std::function<void()> onEnded)> exitTransition;
    // The remote app record's `useAIG` (in-game ad placements allowed). Default: false, the
    // record's initial value.
    static std::function<bool()> useAIG;
    // Network reachability. Default: some network interface other than loopback is up.
    static std::function<bool()> internetAvailable;

    // Puts every hook back to its default.
    static void Reset();
};

}  // namespace ef::game
