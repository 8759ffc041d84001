/*
 * Computes texture coordinates for sprites and builds sprites that own a whole texture, including
 * the shared white one.
 */
#include "engine/render/Sprite.hpp"

namespace ef {

Rect Sprite::uvRect() const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
    const float w = float(texture->width()), h = float(texture->height());
    // For example, a rect at x 64 and 32 wide in a 256 pixel texture gives u 0.25 and width 0.125.
    return {textureRect.x / w, textureRect.y / h, textureRect.width / w, textureRect.height / h};
}

std::shared_ptr<Sprite> Sprite::FromImage(Image image, float pixelsPerUnit, Vec2 pivot,
                                          std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    // The sizes are read here because the image is moved into the texture below.
    s->sourceSize = {float(image.width), float(image.height)};
    s->textureRect = {0, 0, float(image.width), float(image.height)};
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->pivot = pivot;
    s->texture = std::make_shared<Texture>(std::move(image), s->name);
    return s;
}

std::shared_ptr<const Sprite> Sprite::White() {
    static const std::shared_ptr<const Sprite> white = [] {
        // Four pixels at 4 pixels per unit make a square of one world unit.
        auto s = FromImage(Image(4, 4, {255, 255, 255, 255}), 4, {0.5f, 0.5f}, "white");
        s->texture->linearFiltering = false;
        return s;
    }();
    return white;
}

}  // namespace ef
