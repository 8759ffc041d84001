/*
 * Runs the arena's screen: texts, skins, step markers, buttons, health bars and the switch to the
 * result panel, all drawn from GameConfig and the manager. Events registered in OnEnable refresh
 * the parts they touch. A press on the fight button animates the emblem, shows the bars and only
 * then calls the manager's Fight. ChangeHealthBar drains the bars in random hits towards the
 * widths from KeptWidths; an outcome event brings the result panel after a delay, and the
 * next-level or replay event resets everything through SetWithNextLevel. Start has to save the
 * scene's layout first, since the resets restore it.
 */
#include "game/arena/StickClashUIManager.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/render/Camera.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/time/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/arena/BossStickClashController.hpp"
#include "game/arena/CharacterStickClashGirlController.hpp"
#include "game/arena/CreepStickClashController.hpp"
#include "game/arena/GameStickClashManager.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/core/SceneIndex.hpp"
#include "game/core/SceneMgr.hpp"
#include "game/level/MixSkinManager.hpp"
#include "game/level/TweenAnimation.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"

namespace ef::game {

namespace {

constexpr float kMinHitShare = 0.1f, kMaxHitShare = 0.5f;  // of what a bar still has to lose
constexpr float kFightGraphicBelowBars = 0.5f;             // canvas units below the bars' centre
constexpr float kFightGraphicSmall = 0.25f;

void Show(const ef::Ref<ef::GameObject>& o, bool show) {
    if (ef::GameObject* g = o.Get()) g->SetActive(show);
}

template <typename T>
void Show(const ef::Ref<T>& c, bool show) {
    if (T* t = c.Get()) t->gameObject().SetActive(show);
}

void SetText(const ef::Ref<ef::ui::Text>& t, std::string s) {
    if (ef::ui::Text* text = t.Get()) text->text = std::move(s);
}

GameStickClashManager* Rules() {
    return GameStickClashManager::Existing();
}

}  // namespace

int StickClashUIManager::UpgradePrice() {
    return int(API::RecordOf(&API::gameRemote).ArenaUpgradePrice);
}

// Widths the two bars end with, the characters' first and the enemy's second. The loser's bar ends
// empty and the winner keeps its lead as a share of its own strength: with 8 against 6 and a full
// width of 400, (8 - 6) / 8 is 25 %, giving {100, 0}; 6 against 8 gives {0, 100}. A tie takes the
// second branch with a lead of 0, so both bars empty.
std::array<float, 2> StickClashUIManager::KeptWidths(int characters, int enemy, float full) {
    if (characters < enemy) {
        const float percent = float(enemy - characters) / float(enemy) * 100;
        return {0, full * percent / 100};
    }
    // Zero strength would divide by zero here, so the lead then counts as 0.
    const float percent = characters > 0 ? float(characters - enemy) / float(characters) * 100 : 0;
    return {full * percent / 100, 0};
}

// --- start and listeners
// ------------------------------------------------------------------------------

void StickClashUIManager::Start() {
    API::ShowBannerIfLive(BannerPosition::Top);
    auto bind = [this](const ef::Ref<ef::ui::Button>& b, auto fn) {
        if (ef::ui::Button* button = b.Get())
            button->onClick.AddListener([self = ef::Ref<StickClashUIManager>(this), fn] {
                if (StickClashUIManager* m = self.Get()) fn(*m);
            });
    };
    bind(fightButton, [](StickClashUIManager& m) { m.FightButtonClick(); });
    bind(upgradeButton, [](StickClashUIManager& m) { m.UpgradeButtonClick(false); });
    bind(upgradeWithAdsButton, [](StickClashUIManager& m) { m.UpgradeButtonClick(true); });
    bind(homeButton, [](StickClashUIManager& m) { m.HomeBtnClick(); });
    if (ef::ui::RectTransform* arrow = arrowNote.Get()) {
        // The bob is on the arrow's picture, so the arrow itself can move between markers.
        ef::Transform& bob = arrow->transform().childCount() > 0 ? *arrow->transform().GetChild(0)
                                                                 : arrow->transform();
        if (auto* rt = bob.gameObject().GetComponent<ef::ui::RectTransform>())
            ef::Tween::AnchorMoveTo(*rt, {rt->anchoredPosition.x, rt->anchoredPosition.y - 30},
                                    0.5f)
                .SetEase(ef::Ease::Linear)
                .SetLoops(-1, ef::LoopType::Yoyo);
    }
    // The scene's layout is the full state of the bars: ChangeHealthBar measures losses against
    // these sizes and ResetHealthBar puts them back. They have to be read before the first hit
    // changes the fill.
    if (ef::ui::RectTransform* fill = playerHealthBarFillRect.Get()) {
        sizeHealthBarFill = fill->sizeDelta;
        startPosHealthBarFill = fill->anchoredPosition;
    }
    if (ef::ui::RectTransform* fill = enemyHealthBarFillRect.Get()) {
        sizeEnemyHealthBarFill = fill->sizeDelta;
        startPosEnemyHealthBarFill = fill->anchoredPosition;
    }
    if (ef::ui::RectTransform* g = fightGraphic.Get()) {
        // Rest place and scale that SetWithNextLevel restores after the emblem has moved to the
        // bars. Only x is kept, because the scale is put back evenly on x and y.
        fightGraphicStart_ = g->anchoredPosition;
        fightGraphicScale_ = g->transform().localScale().x;
    }
    UpdateLevelTexts();
    UpdateCharacterTexts();
    UpdateEnemyTexts();
    UpdateLevelProgress();
    UpdateUpgradeButton();
    Show(healthBarObj, false);
    CheckTutorial();
}

// A won level and a loss share one handler. OnDisable has to remove the same pairs of event and
// method, so a listener added here needs its line there too.
void StickClashUIManager::OnEnable() {
    using M = StickClashUIManager;
    RegisterListener(this, EventID::UpdateStickClashModeGameLevel, MakeListener(this, &M::OnLevel));
    RegisterListener(this, EventID::UpdateStickClashModeCharacterLevel,
                     MakeListener(this, &M::OnCharacter));
    RegisterListener(this, EventID::UpdateStickClashModeEnemyLevel,
                     MakeListener(this, &M::OnEnemy));
    RegisterListener(this, EventID::StickClashModeWinLevel, MakeListener(this, &M::OnOutcome));
    RegisterListener(this, EventID::StickClashModeLose, MakeListener(this, &M::OnOutcome));
    RegisterListener(this, EventID::StickClashModeNextLevel, MakeListener(this, &M::OnNextLevel));
    RegisterListener(this, EventID::StickClashModeNextStep, MakeListener(this, &M::OnNextStep));
    RegisterListener(this, EventID::StickClashModeReplayLevel, MakeListener(this, &M::OnReplay));
    RegisterListener(this, EventID::UpdateCoin, MakeListener(this, &M::OnCoin));
}

void StickClashUIManager::OnDisable() {
    using M = StickClashUIManager;
    RemoveListener(this, EventID::UpdateStickClashModeGameLevel, MakeListener(this, &M::OnLevel));
    RemoveListener(this, EventID::UpdateStickClashModeCharacterLevel,
                   MakeListener(this, &M::OnCharacter));
    RemoveListener(this, EventID::UpdateStickClashModeEnemyLevel, MakeListener(this, &M::OnEnemy));
    RemoveListener(this, EventID::StickClashModeWinLevel, MakeListener(this, &M::OnOutcome));
    RemoveListener(this, EventID::StickClashModeLose, MakeListener(this, &M::OnOutcome));
    RemoveListener(this, EventID::StickClashModeNextLevel, MakeListener(this, &M::OnNextLevel));
    RemoveListener(this, EventID::StickClashModeNextStep, MakeListener(this, &M::OnNextStep));
    RemoveListener(this, EventID::StickClashModeReplayLevel, MakeListener(this, &M::OnReplay));
    RemoveListener(this, EventID::UpdateCoin, MakeListener(this, &M::OnCoin));
}

void StickClashUIManager::OnLevel(const std::any&) {
    UpdateLevelTexts();
}
void StickClashUIManager::OnCharacter(const std::any&) {
    UpdateCharacterTexts();
}
void StickClashUIManager::OnEnemy(const std::any&) {
    UpdateEnemyTexts();
}
// Restarting the wait means that a second outcome within the delay still gives one showing of the
// result.
void StickClashUIManager::OnOutcome(const std::any&) {
    StopRoutine(result_);
    result_ = StartRoutine(ShowResultLater());
}
void StickClashUIManager::OnNextLevel(const std::any&) {
    SetWithNextLevel();
    UpdateLevelProgress();
}
// The fight runs on into the next step, so the bars are refilled but stay visible, and the fight
// button stays locked.
void StickClashUIManager::OnNextStep(const std::any&) {
    ResetHealthBar();
    UpdateLevelProgress();
}
// A loss keeps the step, so the markers are left as they are.
void StickClashUIManager::OnReplay(const std::any&) {
    SetWithNextLevel();
}
void StickClashUIManager::OnCoin(const std::any&) {
    UpdateUpgradeButton();
}

ef::Routine StickClashUIManager::ShowResultLater() {
    co_await ef::WaitSeconds{kResultDelay};
    ShowResult();
}

// --- texts and skins
// ----------------------------------------------------------------------------------

void StickClashUIManager::UpdateLevelTexts() {
    SetText(levelGameText, fmt::format("{}{}", kLevelPrefix, GameConfig::StickClashCurrentLevel()));
    SetText(stepGameText,
            fmt::format("{}{}", kStepPrefix, GameConfig::StickClashCurrentStepOfLevel()));
}

void StickClashUIManager::UpdateCharacterTexts() {
    SetText(characterLevelText,
            fmt::format("{}{}", kCharacterLevelPrefix, GameConfig::StickClashCharacterLevel()));
    const std::string strength = std::to_string(GameConfig::StickClashCharacterStrength());
    SetText(characterStrengthText, strength);
    SetText(characterStrengthInfoText, strength);
    SetText(upgradeDameNextValueText,
            fmt::format("{}{}{}", kGainPrefix, GameConfig::StickClashCharacterCurrentDameUpgrade(),
                        kGainSuffix));
    // The first upgrade costs nothing, so the price appears only once TutorialUpgrade is set.
    SetText(upgradeValueText,
            GameConfig::TutorialUpgrade() ? std::to_string(UpgradePrice()) : std::string(kFree));
    SetCharSkin();
}

void StickClashUIManager::UpdateEnemyTexts() {
    SetText(enemyLevelText,
            fmt::format("{}{}", kCharacterLevelPrefix, GameConfig::StickClashEnemyLevel()));
    const std::string strength = std::to_string(GameConfig::StickClashEnemyStrength());
    SetText(enemyStrengthText, strength);
    SetText(enemyStrengthInfoText, strength);
    // Steps 1 to 4 have a creep and step 5 the boss; testing with >= also gives the boss to a
    // stored step above 5.
    const bool boss =
        GameConfig::StickClashCurrentStepOfLevel() >= GameStickClashManager::MaxStepOfLevel;
    Show(creepSke, !boss);
    Show(bossSke, boss);
    if (boss)
        SetBossSkin();
    else
        SetCreepSkin();
}

void StickClashUIManager::SetCharSkin() {
    MixSkinManager* mixer = MixSkinManager::Existing();
    if (!mixer) return;
    if (ef::ui::SkeletonImage* fire = playerFireSke.Get())
        mixer->SetSkinSkeletonPreview(fire, "boy");
    if (ef::ui::SkeletonImage* ice = playerIceSke.Get()) mixer->SetSkinSkeletonPreview(ice, "girl");
}

void StickClashUIManager::SetCreepSkin() {
    if (ef::ui::SkeletonImage* ske = creepSke.Get())
        ske->SetSkin(fmt::format("C{}", GameConfig::StickClashCreepSkinSelectedID()));
}

void StickClashUIManager::SetBossSkin() {
    if (ef::ui::SkeletonImage* ske = bossSke.Get())
        ske->SetSkin(fmt::format("boss{}", GameConfig::StickClashBossSkinSelectedID()));
}

// --- progress, tutorial and the upgrade button
// --------------------------------------------------------

void StickClashUIManager::UpdateLevelProgress() {
    // Steps count from 1 and markers from 0. On step 3, markers 0 and 1 show their mark as done,
    // marker 2 shows it, replays its animation and gets the arrow, and the marks of later ones are
    // hidden.
    const int s = GameConfig::StickClashCurrentStepOfLevel();
    for (int i = 0; i < int(note.size()); ++i) {
        ef::ui::RectTransform* marker = note[size_t(i)].Get();
        if (!marker || marker->transform().childCount() == 0) continue;
        ef::GameObject& mark = marker->transform().GetChild(0)->gameObject();
        if (i > s - 1) {
            mark.SetActive(false);
        } else if (i == s - 1) {
            mark.SetActive(true);
            if (auto* tween = marker->gameObject().GetComponent<TweenAnimation>()) tween->Restart();
            if (ef::ui::RectTransform* arrow = arrowNote.Get())
                arrow->anchoredPosition.x = marker->anchoredPosition.x;
        } else {
            mark.SetActive(true);
        }
    }
}

// Two flags lead the player through three stages. Before TutorialAttack is set, the upgrade panel
// is hidden and the attack hand shows; after it the panel opens with the upgrade hand; once
// TutorialUpgrade is set that hand goes too. A changed flag shows only when this runs again.
void StickClashUIManager::CheckTutorial() {
    if (GameConfig::TutorialAttack()) {
        Show(upgradePanel, true);
        Show(handUpgrade, !GameConfig::TutorialUpgrade());
        Show(handAttack, false);
    } else {
        Show(upgradePanel, false);
        Show(handAttack, true);
    }
}

void StickClashUIManager::UpdateUpgradeButton() {
    SetText(coinValueText, std::to_string(int(GameConfig::Gold())));
    ef::ui::Button* button = upgradeButton.Get();
    if (!button) return;
    auto* image = button->gameObject().GetComponent<ef::ui::Image>();
    auto* pulse = button->gameObject().GetComponent<TweenAnimation>();
    // Before TutorialUpgrade is set the button counts as affordable with any amount of gold,
    // matching the free first upgrade in UpgradeButtonClick.
    const bool canPay =
        !GameConfig::TutorialUpgrade() || GameConfig::Gold() >= float(UpgradePrice());
    if (image) image->sprite = canPay ? blueButtonSprite : grayButtonSprite;
    if (pulse) {
        // OnCoin can come here many times; a pulse already playing is left alone, as a restart
        // each time would make it jump back to its beginning.
        if (canPay && !pulse->isPlaying())
            pulse->Restart();
        else if (!canPay)
            pulse->Kill();
    }
}

// --- buttons
// ------------------------------------------------------------------------------------------

void StickClashUIManager::FightButtonClick() {
    GameStickClashManager* rules = Rules();
    if (!rules || rules->Fighting()) return;
    CoreServices::Get().PlaySound("StartAttack");
    Show(upgradePanel, false);
    Show(handAttack, false);
    Show(levelGameText, false);
    // Fighting() turns true only when FightButtonRoutine reaches Fight, after its waits. Locking
    // the button covers that gap, so a second press does not start the sequence over;
    // SetWithNextLevel unlocks it.
    if (ef::ui::Button* b = fightButton.Get()) b->interactable = false;
    StopRoutine(fight_);
    fight_ = StartRoutine(FightButtonRoutine());
}

ef::Routine StickClashUIManager::FightButtonRoutine() {
    if (ef::ui::RectTransform* g = fightGraphic.Get())
        ef::Tween::ScaleTo(g->transform(), fightGraphicScale_ * 0.85f, kFightButtonShrink)
            .SetLoops(2, ef::LoopType::Yoyo);
    co_await ef::WaitSeconds{kFightButtonDelay};
    ef::ui::RectTransform* g = fightGraphic.Get();
    ef::GameObject* bars = healthBarObj.Get();
    if (g && bars) {
        // The emblem moves between the two bars; its own button stays where it was.
        const auto* barsRect = bars->GetComponent<ef::ui::RectTransform>();
        // With the bars at y 200 the emblem goes to y 199.5. Without a RectTransform on the bars
        // it stays in place and only shrinks.
        const ef::Vec2 to = barsRect
                                ? ef::Vec2{barsRect->anchoredPosition.x,
                                           barsRect->anchoredPosition.y - kFightGraphicBelowBars}
                                : g->anchoredPosition;
        // Ends the press animation if it is still going, so that two tweens do not write the same
        // scale.
        ef::Tween::Kill(g->transform());
        ef::Tween::AnchorMoveTo(*g, to, kFightButtonShrink).SetEase(ef::Ease::Linear);
        ef::Tween::ScaleTo(g->transform(), kFightGraphicSmall, kFightButtonShrink)
            .SetEase(ef::Ease::Linear);
        co_await ef::WaitSeconds{kFightButtonShrink};
    }
    // The bars appear once any move of the emblem is over, and the manager is looked up afresh
    // because it may have gone during the waits.
    Show(healthBarObj, true);
    if (GameStickClashManager* rules = Rules()) rules->Fight();
}

void StickClashUIManager::UpgradeButtonClick(bool isAds) {
    GameStickClashManager* rules = Rules();
    if (!rules) return;
    if (isAds) {
        AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::StickClashUpgrade);
        API::ShowRewardOrFail([self = ef::Ref<StickClashUIManager>(this)](bool success) {
            if (!success) {
                AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::StickClashUpgrade);
                return;
            }
            AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::StickClashUpgrade);
            StickClashUIManager* m = self.Get();
            GameStickClashManager* r = Rules();
            if (!m || !r) return;
            r->Upgrade(1, false);
            // The flag has to be set before the two calls below: UpdateCharacterTexts picks
            // between price and free by it, and CheckTutorial hides the hand by it.
            GameConfig::SetTutorialUpgrade(true);
            m->UpdateCharacterTexts();
            m->CheckTutorial();
            PostEvent(m, EventID::UpdateCoin);
        });
        return;
    }
    if (GameConfig::TutorialUpgrade()) {
        const int price = UpgradePrice();
        // Too little gold opens the request panel and leaves before anything is charged or
        // upgraded. With a price of 100, 99 gold is refused and 100 is enough, leaving 0.
        if (GameConfig::Gold() < float(price)) {
            Show(coinRequestPanel, true);
            return;
        }
        GameConfig::SetGold(GameConfig::Gold() - float(price));
        rules->Upgrade(1, false);
    } else {
        rules->Upgrade(1, false);
        GameConfig::SetTutorialUpgrade(true);
        UpdateCharacterTexts();
    }
    CheckTutorial();
    // Comes after the gold has changed, so OnCoin redraws the amount and the button's colour from
    // the new value.
    PostEvent(this, EventID::UpdateCoin);
}

void StickClashUIManager::HomeBtnClick() {
    if (SceneMgr::isLoading) return;
    GameConfig::SetUnlockUseSwordSkill(false);
    if (GameStickClashManager* rules = Rules()) rules->StopAll();
    // Drops a pending result panel, bar hit or fight start, so none of them goes off while an ad
    // or the scene change is under way.
    StopAllRoutines();
    // The time scale is global and would carry over into the next scene.
    ef::Time::SetTimeScale(1);
    // Captures nothing, so it can still run if this object has gone while the ad was open.
    auto goHome = [] {
        if (API* api = API::Existing()) api->HideBanner();
        MainMenuFlags::isHome = true;
        SceneMgr::LoadScene(kHomeSceneIndex, "HomePage", true);
    };
    // The threshold is tested against CurrentLevel, not the arena's own StickClashCurrentLevel.
    // Below it the scene change is asked for at once, with no ad.
    if (GameConfig::CurrentLevel() >= kInterstitialFromLevel)
        API::ShowFullOrSkip([goHome](bool) { goHome(); });
    else
        goHome();
}

// --- result and reset
// ----------------------------------------------------------------------------------

void StickClashUIManager::ShowResult() {
    Show(gamePlayPanel, false);
    Show(resultPanel, true);
}

void StickClashUIManager::SetWithNextLevel() {
    // Stopped before the refill below; a hit still to come would take width off a bar that is full
    // again.
    StopRoutine(bars_);
    UpdateLevelTexts();
    UpdateCharacterTexts();
    UpdateEnemyTexts();
    ResetHealthBar();
    Show(healthBarObj, false);
    Show(levelGameText, true);
    CheckTutorial();
    if (ef::ui::Button* b = fightButton.Get()) {
        b->gameObject().SetActive(true);
        b->interactable = true;
    }
    if (ef::ui::RectTransform* g = fightGraphic.Get()) {
        // The scale tween runs on the transform and the move on the RectTransform, so each needs
        // its own Kill. A tween left running would overwrite the values set below.
        ef::Tween::Kill(g->transform());
        ef::Tween::Kill(*g);
        g->anchoredPosition = fightGraphicStart_;
        g->transform().SetLocalScale({fightGraphicScale_, fightGraphicScale_, 1});
    }
    Show(resultPanel, false);
    Show(gamePlayPanel, true);
}

// --- health bars
// --------------------------------------------------------------------------------------

void StickClashUIManager::ChangeHealthBar() {
    GameStickClashManager* rules = Rules();
    if (!rules) return;
    maxCountChangeHealthBar = ArenaRandom(4, 5);
    countChangePlayerHealthBar = countChangeEnemyHealthBar = 0;
    const int c = rules->characterStrength, e = rules->enemyStrength;
    const auto kept = KeptWidths(c, e, sizeHealthBarFill.x);
    const auto keptEnemy = KeptWidths(c, e, sizeEnemyHealthBarFill.x);
    percentFill =
        c < e ? float(e - c) / float(e) * 100 : (c > 0 ? float(c - e) / float(c) * 100 : 0);
    // From here these fields hold the width each bar still has to lose, and HitBars counts them
    // down. With 8 against 6 and both full widths 400, the characters' bar has 300 to lose and the
    // enemy's 400.
    currentSizeDeltaPlayerHealthBar = sizeHealthBarFill.x - kept[0];
    currentSizeDeltaEnemyHealthBar = sizeEnemyHealthBarFill.x - keptEnemy[1];
    StopRoutine(bars_);
    bars_ = StartRoutine(HealthBarRoutine(rules->timeCheckWin));
}

// Spreads the hits evenly, the last one landing at the end of the time: 1 s with 4 hits gives one
// every 0.25 s. The floor of 1 keeps the division valid.
ef::Routine StickClashUIManager::HealthBarRoutine(float seconds) {
    const int hits = std::max(1, maxCountChangeHealthBar);
    for (int i = 1; i <= hits; ++i) {
        co_await ef::WaitSeconds{seconds / float(hits)};
        HitBars(i == hits);
    }
}

void StickClashUIManager::HitBars(bool last) {
    // Takes a random 10 % to 50 % of what is left, and all of it on the last hit, so the total
    // comes out right whatever was drawn. With 300 left and a draw of 50, k is 0.3: 90 goes and
    // 210 stays.
    auto share = [last](float& left) {
        const float k =
            kMinHitShare + (kMaxHitShare - kMinHitShare) * float(ArenaRandom(0, 100)) / 100;
        const float take = last ? left : left * k;
        left -= take;
        return take;
    };
    if (ef::ui::RectTransform* fill = playerHealthBarFillRect.Get()) {
        const float take = share(currentSizeDeltaPlayerHealthBar);
        ++countChangePlayerHealthBar;
        // Shrinks towards the middle of the screen: the width goes and the left edge follows.
        const ef::Vec2 size{std::max(0.0f, fill->sizeDelta.x - take), fill->sizeDelta.y};
        const ef::Vec2 pos{fill->anchoredPosition.x + take, fill->anchoredPosition.y};
        // Tween::To is given only a getter and a setter; SetTarget ties it to the fill so that
        // ResetHealthBar can end it with Kill(*fill).
        ef::Tween::To([fill] { return fill->sizeDelta; },
                      [fill](ef::Vec2 v) { fill->sizeDelta = v; }, size, kHitTweenSeconds)
            .SetEase(ef::Ease::OutSine)
            .SetTarget(fill);
        ef::Tween::AnchorMoveTo(*fill, pos, kHitTweenSeconds).SetEase(ef::Ease::OutSine);
    }
    if (ef::ui::RectTransform* fill = enemyHealthBarFillRect.Get()) {
        const float take = share(currentSizeDeltaEnemyHealthBar);
        ++countChangeEnemyHealthBar;
        const ef::Vec2 size{std::max(0.0f, fill->sizeDelta.x - take), fill->sizeDelta.y};
        ef::Tween::To([fill] { return fill->sizeDelta; },
                      [fill](ef::Vec2 v) { fill->sizeDelta = v; }, size, kHitTweenSeconds)
            .SetEase(ef::Ease::OutSine)
            .SetTarget(fill);
    }
}

void StickClashUIManager::ResetHealthBar() {
    if (ef::ui::RectTransform* fill = playerHealthBarFillRect.Get()) {
        // The hit tweens are ended first; one still running would go on writing its own size and
        // position over the restored ones.
        ef::Tween::Kill(*fill);
        fill->sizeDelta = sizeHealthBarFill;
        fill->anchoredPosition = startPosHealthBarFill;
    }
    if (ef::ui::RectTransform* fill = enemyHealthBarFillRect.Get()) {
        ef::Tween::Kill(*fill);
        fill->sizeDelta = sizeEnemyHealthBarFill;
        fill->anchoredPosition = startPosEnemyHealthBarFill;
    }
}

// --- info boxes
// ---------------------------------------------------------------------------------------

void StickClashUIManager::LateUpdate() {
    GameStickClashManager* rules = Rules();
    if (!rules) return;
    // One box serves both characters and follows the girl; the enemy's box follows whichever of
    // creep and boss is in play, and keeps its place when there is none.
    PlaceInfo(characterInfoObj.Get(), rules->characterGirlController.Get(), kCharacterInfoAbove);
    PlaceInfo(enemyInfoObj.Get(), rules->ActiveEnemy(), kEnemyInfoAbove);
}

// Goes from world position to screen pixels to canvas units. `above` is added before the
// projection, so it is in world units, not pixels. If the box, the fighter, the camera or the
// canvas is absent, or the canvas has no positive scale, the box keeps its last position.
void StickClashUIManager::PlaceInfo(ef::ui::RectTransform* box, const ef::Component* over,
                                    float above) {
    ef::Camera* cam = ef::Camera::main();
    if (!box || !over || !cam) return;
    const ef::ui::Canvas* canvas = box->gameObject().GetComponentInParent<ef::ui::Canvas>();
    if (!canvas || canvas->scaleFactor() <= 0) return;
    const ef::Vec3 p = over->transform().position();
    const ef::Vec2 px = cam->WorldToScreenPoint({p.x, p.y + above});
    const ef::Vec2 units = canvas->ScreenToCanvas(px);
    // The boxes are anchored at the canvas's bottom-left corner.
    box->anchoredPosition = units;
}

// The saved layouts of bars and emblem are not listed, because Start reads them from the scene.
void StickClashUIManager::VisitFields(ef::FieldVisitor& v) {
    v.Field("levelGameText", levelGameText);
    v.Field("stepGameText", stepGameText);
    v.Field("characterLevelText", characterLevelText);
    v.Field("characterStrengthText", characterStrengthText);
    v.Field("characterStrengthInfoText", characterStrengthInfoText);
    v.Field("enemyLevelText", enemyLevelText);
    v.Field("enemyStrengthText", enemyStrengthText);
    v.Field("enemyStrengthInfoText", enemyStrengthInfoText);
    v.Field("fightButton", fightButton);
    v.Field("fightGraphic", fightGraphic);
    v.Field("upgradeButton", upgradeButton);
    v.Field("upgradeWithAdsButton", upgradeWithAdsButton);
    v.Field("homeButton", homeButton);
    v.Field("gamePlayPanel", gamePlayPanel);
    v.Field("resultPanel", resultPanel);
    v.Field("upgradePanel", upgradePanel);
    v.Field("coinRequestPanel", coinRequestPanel);
    v.Field("characterInfoObj", characterInfoObj);
    v.Field("enemyInfoObj", enemyInfoObj);
    v.Field("upgradeValueText", upgradeValueText);
    v.Field("upgradeDameNextValueText", upgradeDameNextValueText);
    v.Field("healthBarObj", healthBarObj);
    v.Field("playerHealthBarFillRect", playerHealthBarFillRect);
    v.Field("enemyHealthBarFillRect", enemyHealthBarFillRect);
    v.Field("grayButtonSprite", grayButtonSprite);
    v.Field("blueButtonSprite", blueButtonSprite);
    v.Field("note", note);
    v.Field("arrowNote", arrowNote);
    v.Field("playerFireSke", playerFireSke);
    v.Field("playerIceSke", playerIceSke);
    v.Field("creepSke", creepSke);
    v.Field("bossSke", bossSke);
    v.Field("handAttack", handAttack);
    v.Field("handUpgrade", handUpgrade);
    v.Field("coinValueText", coinValueText);
}

}  // namespace ef::game
