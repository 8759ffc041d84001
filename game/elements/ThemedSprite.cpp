/*
 * Puts the sprite for a theme on the target renderer. Awake settles the renderer, Start passes the
 * level's theme to Show, and Show can be called again with another theme.
 */
#include "game/elements/ThemedSprite.hpp"

#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/elements/ElementLevel.hpp"

namespace ef::game {

void ThemedSprite::VisitFields(ef::FieldVisitor& v) {
    v.Field("sprites", sprites);
    v.Field("target", target);
}

void ThemedSprite::Awake() {
    if (!target) target = gameObject().GetComponent<ef::SpriteRenderer>();
}

void ThemedSprite::Start() {
    if (GameManager* flow = ElementLevel::Flow()) Show(flow->levelTheme);
}

bool ThemedSprite::Show(LevelTheme theme) {
    const size_t i = static_cast<size_t>(theme);
    ef::SpriteRenderer* r = target.Get();
    // All checks come before the first write, so a false result leaves the renderer untouched.
    // With four entries, a theme value of 4 is refused here.
    if (!r || i >= sprites.size() || sprites[i].empty()) return false;
    r->spriteName = sprites[i];
    r->sprite = ef::SpriteLibrary::Load(sprites[i]);
    return true;
}

}  // namespace ef::game
