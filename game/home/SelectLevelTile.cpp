/*
 * Draws one level tile from the stored progress and replays its level on a click. Init(n) loads
 * the level's kind and portrait and hands over to Init(), which each enable runs too, so frame,
 * number and lock follow the progress. A click has to pass IsPlayable before it stores the level
 * and starts the game.
 */
#include "game/home/SelectLevelTile.hpp"

#include "engine/scene/Fields.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/home/HomeLayout.hpp"
#include "game/home/MainMenuManager.hpp"

namespace ef::game {
namespace {

constexpr int kTilesPerPage = 10;

}  // namespace

void SelectLevelTile::Awake() {
    if (bound_) return;
    bound_ = true;
    if (auto* button = gameObject().GetComponent<ui::Button>())
        button->onClick.AddListener([self = Ref<SelectLevelTile>(this)] {
            if (SelectLevelTile* t = self.Get()) t->Click();
        });
}

void SelectLevelTile::OnEnable() {
    Init();
}

void SelectLevelTile::Init(int n) {
    level = n;
    const LevelProgressData& data = LevelProgressData::Shipped();
    levelType = data.TypeOf(n);
    // A level that the list does not hold leaves the portrait as it was.
    if (const LevelProgress* p = data.Level(n); p && bossAvatarImage)
        bossAvatarImage->sprite = p->iconLevel;
    Init();
}

void SelectLevelTile::Init() {
    home::SetText(levelText, std::to_string(level));
    // Number and lock go back to their plain state first; otherwise a tile that last showed a won
    // bonus level would keep its number hidden and its lock on.
    if (levelText) levelText->gameObject().SetActive(true);
    home::SetActive(iconLock, false);
    std::string frame = frameGreenSprite;
    // The order of the tests matters: a bonus level not reached yet is gray but keeps its number
    // and has no lock; the lock comes once it is unlocked. With LevelUnlocked at 12, coin level 12
    // is green and 13 gray.
    if (GameConfig::LevelUnlocked() < level) {
        frame = frameGraySprite;
    } else if (levelType == LevelType::Bonus) {
        frame = frameGraySprite;
        if (levelText) levelText->gameObject().SetActive(false);
        home::SetActive(iconLock, true);
    }
    if (ui::Image* image = frameAvatarImage.Get()) image->sprite = frame;
    switch (levelType) {
        case LevelType::Coin:
        case LevelType::Bonus:
            home::SetActive(bGParent, true);
            home::SetActive(bossAvatarParent, false);
            break;
        case LevelType::Boss:
            home::SetActive(bGParent, false);
            home::SetActive(bossAvatarParent, true);
            break;
        // Rescue tiles keep both parents as they were set before.
        case LevelType::Rescue:
            break;
    }
}

bool SelectLevelTile::IsPlayable() const {
    return GameConfig::LevelUnlocked() >= level && levelType != LevelType::Bonus;
}

void SelectLevelTile::Click() {
    if (!IsPlayable()) return;
    // Level and flag are written before PlayGame, so they are already in place when the game
    // starts.
    GameConfig::SetCurrentLevel(level);
    MainMenuFlags::isChooseLevelSelected = true;
    MainMenuManager::Instance()->PlayGame();
}

void SelectLevelTile::SetLevelId() {
    Transform* parent = transform().parent();
    if (!parent) return;
    int i = 0;
    for (Transform* child : parent->children()) {
        // The index counts each child, with or without a tile, so a child without one uses up a
        // number. With startLevelPart 11 the third child gets level 13. Only `level` is written;
        // kind and look stay until Init runs.
        if (i >= kTilesPerPage) break;
        if (auto* tile = child->gameObject().GetComponent<SelectLevelTile>())
            tile->level = startLevelPart + i;
        ++i;
    }
}

void SelectLevelTile::VisitFields(FieldVisitor& v) {
    v.Field("level", level, {1, LevelProgressData::kLevels, ""});
    v.Field("levelType", levelType);
    v.Field("startLevelPart", startLevelPart, {1, LevelProgressData::kLevels, ""});
    v.Field("levelText", levelText);
    v.Field("iconLock", iconLock);
    v.Field("frameAvatarImage", frameAvatarImage);
    v.Field("frameGraySprite", frameGraySprite);
    v.Field("frameGreenSprite", frameGreenSprite);
    v.Field("bGParent", bGParent);
    v.Field("bossAvatarParent", bossAvatarParent);
    v.Field("bossAvatarImage", bossAvatarImage);
}

}  // namespace ef::game
