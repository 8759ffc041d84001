/*
 * Chooses one sprite by the level's theme and puts it on the target once, in Start; Awake has
 * filled in the default renderer by then.
 */
#include "game/elements/ThemeSprite.hpp"

#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/elements/ElementLevel.hpp"
#include "game/level/GameManager.hpp"

namespace ef::game {

void ThemeSprite::Awake() {
    if (!target) target = gameObject().GetComponent<ef::SpriteRenderer>();
}

void ThemeSprite::Start() {
    const GameManager* flow = ElementLevel::Flow();
    ef::SpriteRenderer* sr = target.Get();
    if (!flow || !sr) return;
    const auto theme = static_cast<size_t>(flow->levelTheme);
    // The size test must come first because it guards the indexing; a negative theme would turn
    // into a huge size_t and fail it too. A sprite already shown by name is not loaded again.
    if (theme >= sprites.size() || sprites[theme].empty() || sprites[theme] == sr->spriteName)
        return;
    sr->sprite = ef::SpriteLibrary::Load(sprites[theme]);
    // Name and sprite change together, so spriteName keeps describing what is shown.
    sr->spriteName = sprites[theme];
}

void ThemeSprite::VisitFields(ef::FieldVisitor& v) {
    v.Field("sprites", sprites);
    v.Field("target", target);
}

}  // namespace ef::game
