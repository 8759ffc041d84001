/*
 * Shows a promotion as a still picture: Play loads the file, registers the sprite under a name and
 * points the canvas image at that name, and Close hides the image.
 */
#include "game/services/VideoHandler.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/ui/Image.hpp"
#include "game/services/MoreGamesManager.hpp"

namespace ef::game {

bool VideoHandler::Play(ef::ui::Image& target, const std::string& pictureFile, float, bool,
                        std::function<void()> onEnd) {
    auto sprite = ef::SpriteLibrary::LoadFile(pictureFile);
    if (!sprite) {
        log::Warningf("promotions: {} does not load: {}", pictureFile, sprite.error());
        return false;
    }
    const std::string name = "promo/" + MoreGamesManager::CacheFileName(pictureFile);
    ef::SpriteLibrary::Adopt(name, *sprite);
    target.sprite = name;
    target.SetEnabled(true);
    // Runs before Play returns, so the caller's handler must not rely on Play's result.
    if (onEnd) onEnd();
    return true;
}

void VideoHandler::Close(ef::ui::Image& target, bool) {
    target.SetEnabled(false);
}

}  // namespace ef::game
