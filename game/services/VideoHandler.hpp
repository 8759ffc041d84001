#pragma once
// VideoHandler: plays one promotion into an image of the canvas. This build has no video
// decoder, so it shows the promotion's picture (a file in the save folder) and reports the end
// at once; volume and loop are kept for the day a video plays.
#include <functional>
#include <string>

namespace ef::ui {
class Image;
}

namespace ef::game {

class VideoHandler {
  public:
    // False when the picture does not load (the image stays hidden).
    static bool Play(ef::ui::Image& target, const std::string& pictureFile, float volume, bool loop,
                     std::function<void()> onEnd);
    static void Close(ef::ui::Image& target, bool freePicture);
};

}  // namespace ef::game
