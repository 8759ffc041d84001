#pragma once
// LevelProgressNotes: the home screen's strip of the current block of ten levels, one note per
// level (passed, current and pulsing, ahead) and the block's boss picture. It shows when
// created; 4 seconds later (scaled time) it fades out in 0.5 s, when canDeative allows it.
//
// The block is that of "CurrentLevel"; levels 101-150 reuse the records of levels 21-70. At the
// first level of a block (b = 0) the strip is hidden at once; above 150 levels it is hidden.
// Records outside the list (a stored level out of range) are skipped, never read.
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/home/LevelNote.hpp"

namespace ef::ui {
class Image;
}

namespace ef::game {

class LevelProgressNotes final : public SceneSingleton<LevelProgressNotes> {
    EF_COMPONENT(LevelProgressNotes)
  public:
    static constexpr float kFadeOutDelay = 4;  // scaled seconds after showing
    static constexpr float kFadeOutSeconds = 0.5f;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr int kPulseLoops = 10;

    std::vector<ef::Ref<LevelNote>> levelNotes;
    ef::Ref<ef::ui::Image> bossImage;
    bool canDeative = true;
    bool isDeactive = false;
    bool showedBanner = false;

    // The record index (0-based) level `currentLevel`'s block reads from: cl in the rule above.
    static int BlockLevel(int currentLevel);

    void LoadLevelProgress(bool isEnd);
    void ActiveChild(bool active);
    void SetCanDeactive() { canDeative = true; }
    void ForceDisable();

    void Awake() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    ef::GameObject* Strip() const;
    ef::RoutineHandle fadeRoutine_;
};

}  // namespace ef::game
