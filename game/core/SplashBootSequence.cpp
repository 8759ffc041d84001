/*
 * Settles the saved progress when the splash starts, waits on real time, then leaves for the
 * chosen scene behind the fade. Boot sets CurrentLevel before its first wait, and FinishBoot later
 * reads it through ChooseScene. The LoadedGame preference carries the first-start state across
 * runs of the app.
 */
#include "game/core/SplashBootSequence.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/MainMenuFlags.hpp"
#include "game/core/SceneMgr.hpp"
#include "game/core/TransitionFX.hpp"

namespace ef::game {
namespace {

// "LoadedGame": 0 never started, 1 first start under way, 2 started before.
constexpr const char* kLoadedGame = "LoadedGame";

void Fade(std::function<void()> covered) {
    if (TransitionFX* fx = TransitionFX::Instance())
        fx->StartFade(std::move(covered));
    else
        covered();
}

}  // namespace

void SplashBootSequence::VisitFields(ef::FieldVisitor& v) {
    v.Field("indexScene", indexScene);
    v.Field("logo", logo);
}

void SplashBootSequence::Awake() {
    CoreServices::Get().PlayMusic("BG");
}

void SplashBootSequence::Start() {
    GameConfig::SetUnlockUseSwordSkill(false);
    StartRoutine(Boot());
    log::Debug("GameConfig.LevelUnlocked :" + std::to_string(GameConfig::LevelUnlocked()));
}

ef::Routine SplashBootSequence::Boot() {
    // Takes progress from LastestLevel when LevelUnlocked is still 0. With LastestLevel 12,
    // LevelUnlocked becomes 12, CurrentLevel 13 and the scene loaded 14.
    if (GameConfig::LevelUnlocked() == 0 && GameConfig::LastestLevel() > 1)
        GameConfig::SetLevelUnlocked(GameConfig::LastestLevel());
    GameConfig::SetCurrentLevel(GameConfig::LevelUnlocked() + 1);

    CoreServices::Get().LogEvent("StartSPL");
    if (Prefs::GetInt(kLoadedGame, 0) == 0) {
        Prefs::SetInt(kLoadedGame, 1);
        CoreServices::Get().LogEvent("StartSPL_Only");
    }

    co_await ef::WaitRealSeconds{3.0f};
    if (!CoreServices::Get().SplAdsShowed()) {
        co_await ef::WaitRealSeconds{2.0f};
        Fade([] {
            CoreServices::Get().ShowMoreGames([] {});
            FinishBoot();
        });
    } else {
        Fade([] { FinishBoot(); });
    }
}

void SplashBootSequence::FinishBoot() {
    // A first start that was cut short leaves 1 behind, so the next run skips StartSPL_Only but
    // still logs EndSPL_Only once it gets here.
    if (Prefs::GetInt(kLoadedGame, 0) == 1) {
        Prefs::SetInt(kLoadedGame, 2);
        CoreServices::Get().LogEvent("EndSPL_Only");
    }
    CoreServices::Get().LogEvent("EndSPL");
    // The screen is already covered: no second fade.
    SceneMgr::LoadScene(ChooseScene(), "", false);
}

// Level 150 gives scene 151, while CurrentLevel 151 gives home. Choosing home also sets a flag, so
// calling this is not a pure query.
int SplashBootSequence::ChooseScene() {
    const int level = GameConfig::CurrentLevel();
    if (level > kLevelCount) {
        MainMenuFlags::isHome = true;
        return kHomeSceneIndex;
    }
    return level + 1;
}

ef::Routine SplashBootSequence::DelayFade() {
    co_await ef::WaitRealSeconds{3.0f};
    // The covered step may run after this component or its logo is destroyed, so both are held as
    // Refs and tested before use.
    ef::Ref<SplashBootSequence> self(this);
    ef::Ref<ef::GameObject> logoRef = logo;
    Fade([self, logoRef] {
        const int index = ChooseScene();
        if (self) self->indexScene = index;
        if (ef::SceneManager* sm = ef::SceneManager::Instance())
            sm->LoadSceneAsync(index, [logoRef] {
                if (logoRef) logoRef->SetActive(false);
            });
    });
}

}  // namespace ef::game
