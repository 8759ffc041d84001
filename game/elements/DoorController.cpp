/*
 * Picks the sprite set that matches the level's theme and puts it on the door's renderers and
 * mask. Start calls the overload without arguments, which fetches the theme from the level flow
 * and hands it to the overload that does the work. Parts and sprites are paired by index, so the
 * order of both lists matters.
 */
#include "game/elements/DoorController.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Fields.hpp"
#include "game/elements/ElementLevel.hpp"

namespace ef::game {
namespace {

// Name and loaded sprite are set together so that the two always agree.
void Show(ef::SpriteRenderer& r, const std::string& sprite) {
    r.spriteName = sprite;
    r.sprite = ef::SpriteLibrary::Load(sprite);
}

void Show(ef::SpriteMask& m, const std::string& sprite) {
    m.spriteName = sprite;
    m.sprite = ef::SpriteLibrary::Load(sprite);
}

}  // namespace

void DoorController::Start() {
    SetSpriteForPartDoor();
}

bool DoorController::SetSpriteForPartDoor() {
    const GameManager* flow = ElementLevel::Flow();
    if (!flow) {
        ef::log::Warningf(
            "DoorController on \"{}\": the level has no GameManager to give its theme; the door "
            "keeps its sprites",
            gameObject().name);
        return false;
    }
    return SetSpriteForPartDoor(flow->levelTheme);
}

bool DoorController::SetSpriteForPartDoor(LevelTheme theme) {
    // Applying every match in order leaves the last one; only that one is loaded.
    const PartDoorSprite* chosen = nullptr;
    // There is no break on a match, because a later entry for the same theme must replace an
    // earlier one.
    for (const PartDoorSprite& entry : listPartDoorSprite)
        if (entry.levelTheme == theme) chosen = &entry;
    if (!chosen) return false;
    const std::vector<std::string>& sprites = chosen->partDoorSprite;
    if (sprites.size() < partDoorSpriteRender.size())
        ef::log::Warningf(
            "DoorController on \"{}\": theme {} lists {} sprites for {} parts; the other parts "
            "keep "
            "theirs",
            gameObject().name, static_cast<int>(theme), sprites.size(),
            partDoorSpriteRender.size());
    // Stops at the shorter list: with 3 parts and 2 sprites, parts 0 and 1 change and part 2 keeps
    // its sprite. An empty reference is skipped without shifting the pairing of the others.
    for (size_t j = 0; j < partDoorSpriteRender.size() && j < sprites.size(); ++j)
        if (ef::SpriteRenderer* r = partDoorSpriteRender[j].Get()) Show(*r, sprites[j]);
    // The mask needs at least two sprites in the entry, however many renderers there are; with
    // fewer it keeps its present one.
    if (ef::SpriteMask* mask = partDoorSpriteMask.Get(); mask && sprites.size() > kMaskSprite)
        Show(*mask, sprites[kMaskSprite]);
    // True means that an entry matched the theme, even if its sprite list was empty.
    return true;
}

void DoorController::VisitFields(ef::FieldVisitor& v) {
    v.Field("doorType", doorType);
    v.RecordList(
        "listPartDoorSprite", listPartDoorSprite.size(),
        [this](size_t n) { listPartDoorSprite.resize(n); },
        [this](ef::FieldVisitor& r, size_t i) {
            r.Field("levelTheme", listPartDoorSprite[i].levelTheme);
            r.Field("partDoorSprite", listPartDoorSprite[i].partDoorSprite);
        });
    v.Field("partDoorSpriteRender", partDoorSpriteRender);
    v.Field("partDoorSpriteMask", partDoorSpriteMask);
}

}  // namespace ef::game
