/*
 * Draws the strip of ten level notes around the current level and hides it again after a delay.
 * LoadLevelProgress makes the strip visible, picks the boss picture, sets each note's look and
 * restarts the hide timer, which ends in ActiveChild(false). The fade tween has the strip as its
 * target, so showing the strip again can cancel a fade in progress.
 */
#include "game/home/LevelProgressNotes.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/SceneIndex.hpp"

namespace ef::game {
namespace {

constexpr int kBlock = 10;
constexpr int kReusedFrom = 100;  // levels past this read the records 80 earlier
constexpr int kReuseOffset = 80;

}  // namespace

int LevelProgressNotes::BlockLevel(int currentLevel) {
    // Level 100 still reads its own record; 101 becomes 21. The offset is a multiple of ten, so
    // the position within the block does not change.
    return currentLevel <= kReusedFrom ? currentLevel : currentLevel - kReuseOffset;
}

void LevelProgressNotes::Awake() {
    if (!CheckInstance()) return;
    // Loading makes the strip active, so the hiding for levels past the last must come after it.
    LoadLevelProgress(false);
    if (GameConfig::CurrentLevel() > kLevelCount) {
        if (GameObject* strip = Strip()) strip->SetActive(false);
    }
}

GameObject* LevelProgressNotes::Strip() const {
    // The strip is the first child and not this object, so hiding it leaves the component's own
    // object active.
    const auto& children = transform().children();
    return children.empty() ? nullptr : &children.front()->gameObject();
}

void LevelProgressNotes::LoadLevelProgress(bool /*isEnd*/) {
    // Must precede the b == 0 case below, which hides the strip again.
    ActiveChild(true);
    const LevelProgressData& data = LevelProgressData::Shipped();
    const int cl = BlockLevel(GameConfig::CurrentLevel());
    // Record index of the block's last level, read as level index + 1.
    if (const LevelProgress* boss = data.Level(cl / kBlock * kBlock + kBlock); boss && bossImage)
        bossImage->sprite = boss->iconLevel;
    // Level 34 gives b = 4. Adding ten before the second remainder keeps b within 0 to 9 for a
    // negative level as well: -3 gives 7.
    const int b = ((cl % kBlock) + kBlock) % kBlock;
    // Multiples of ten, such as level 40, land here; then no note equals b - 1 and each one is set
    // to the ahead look.
    if (b == 0)
        if (GameObject* strip = Strip()) strip->SetActive(false);
    for (size_t i = 0; i < levelNotes.size(); ++i) {
        LevelNote* note = levelNotes[i].Get();
        if (!note) continue;
        const int n = static_cast<int>(i);
        // For cl = 34, b is 4 and note 0 reads record 30, which is level 31; the current note is n
        // = 3, record 33, level 34.
        const int record = cl - b + n;  // 0-based record of this note's level
        // A strip drawn again stops the pulse of the note that was current before.
        Tween::Kill(note->transform());
        // A pulse stopped midway leaves the note at some scale between 1 and 1.2.
        note->transform().SetLocalScale({1, 1, 1});
        if (n == b - 1) {
            Tween::ScaleTo(note->transform(), kPulseScale, kPulseSeconds)
                .SetLoops(kPulseLoops, LoopType::Yoyo);
            note->UpdateImage(data.TypeOf(cl), LevelNote::kCurrent);
            continue;
        }
        // Level number = record + 1; outside the list the note keeps a normal look.
        const LevelType type = data.TypeOf(record + 1);
        note->UpdateImage(type, n < b - 1 ? LevelNote::kPassed : LevelNote::kAhead);
    }
    // Drawing again restarts the full delay; a timer left from the earlier drawing would hide the
    // strip too soon.
    StopRoutine(fadeRoutine_);
    fadeRoutine_ = Invoke(
        [self = Ref<LevelProgressNotes>(this)] {
            if (LevelProgressNotes* s = self.Get()) s->ActiveChild(false);
        },
        kFadeOutDelay);
}

void LevelProgressNotes::ActiveChild(bool active) {
    GameObject* strip = Strip();
    if (!strip) return;
    auto* group = strip->GetComponent<ui::CanvasGroup>();
    if (active) {
        // Ends a fade still running on the strip, which would otherwise keep lowering the alpha
        // and hide the strip on completion.
        Tween::Kill(*strip);
        if (group) group->alpha = 1;
        isDeactive = false;
        strip->SetActive(true);
        return;
    }
    // Checked when the timer fires. A refusal does not start another timer, so the strip then
    // stays until something else hides it.
    if (!canDeative) return;
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetEnabled(false);
    const Ref<LevelProgressNotes> self(this);
    const Ref<GameObject> stripRef(strip);
    // Shared by the immediate and the faded path. It can run after either object is gone, hence
    // the refs checked one by one.
    auto hide = [self, stripRef] {
        if (LevelProgressNotes* s = self.Get()) s->isDeactive = true;
        if (GameObject* g = stripRef.Get()) g->SetActive(false);
    };
    // Without a canvas group there is no alpha to fade.
    if (!group) {
        hide();
        return;
    }
    const Ref<ui::CanvasGroup> groupRef(group);
    Tween::To([groupRef] { return groupRef ? groupRef->alpha : 0.0f; },
              [groupRef](float a) {
                  if (ui::CanvasGroup* g = groupRef.Get()) g->alpha = a;
              },
              0.0f, kFadeOutSeconds)
        .SetTarget(strip)
        .OnComplete(hide);
}

void LevelProgressNotes::ForceDisable() {
    // Hides at once whatever canDeative says, and stops the timer so that it does not start a fade
    // on the hidden strip.
    StopRoutine(fadeRoutine_);
    if (GameObject* strip = Strip()) strip->SetActive(false);
    isDeactive = true;
}

void LevelProgressNotes::VisitFields(FieldVisitor& v) {
    v.Field("levelNotes", levelNotes);
    v.Field("bossImage", bossImage);
    v.Field("canDeative", canDeative);
    v.Field("isDeactive", isDeactive);
    v.Field("showedBanner", showedBanner);
}

}  // namespace ef::game
