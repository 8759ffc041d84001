/*
 * Keeps a preview skeleton moving by playing one animation at a time in a routine that runs while
 * the component is enabled. Before each play NextAnimation stays or switches, and the play is
 * counted off once its track completes. Disabling stops the routine but leaves the name and the
 * plays left in the fields, so enabling continues from there.
 */
#include "game/skins/RandomAnim.hpp"

#include <random>

#include "engine/scene/Fields.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "game/skins/SkinCatalogue.hpp"

namespace ef::game {

void RandomAnim::NextAnimation() {
    // With the defaults, idle plays while the count falls from 3 to 0, and the following call
    // switches to idle2 with 2 plays.
    if (countPlayAnim > 0) return;
    isChangeAnim = true;
    if (anim == kIdle) {
        anim = kIdle2;
        countPlayAnim = 2;
    } else {
        anim = kIdle;
        countPlayAnim = std::uniform_int_distribution<int>(3, 5)(SkinCatalogue::Random());
    }
}

void RandomAnim::OnEnable() {
    StopRoutine(routine_);
    routine_ = StartRoutine(Play(Ref<RandomAnim>(this)));
}

void RandomAnim::OnDisable() {
    StopRoutine(routine_);
}

Routine RandomAnim::Play(Ref<RandomAnim> self) {
    // The waits' predicates capture one pointer into the routine's frame (a co_await's
    // temporaries must stay small and trivially copyable for the compiler we build with).
    struct Watch {
        Ref<RandomAnim> self;
        std::string playing;
        ui::SkeletonImage* Skeleton() const {
            RandomAnim* r = self.Get();
            return r ? r->ske.Get() : nullptr;
        }
    } watch{self, {}};
    const Watch* w = &watch;
    co_await WaitUntil{[w] {
        ui::SkeletonImage* s = w->Skeleton();
        return s && s->data();
    }};
    while (RandomAnim* r = self.Get()) {
        r->NextAnimation();
        ui::SkeletonImage* s = watch.Skeleton();
        if (!s) co_return;
        watch.playing = r->anim;
        if (!s->SetAnimation(0, watch.playing, false)) co_return;  // the skeleton lacks it
        co_await WaitUntil{[w] {
            ui::SkeletonImage* sk = w->Skeleton();
            const SkeletonTrack* t = sk ? sk->GetCurrent(0) : nullptr;
            return !t || t->animation != w->playing || t->IsComplete();
        }};
        // Counted after the wait, so a play cut off by disabling is not used up.
        if (RandomAnim* again = self.Get()) --again->countPlayAnim;
    }
}

void RandomAnim::VisitFields(FieldVisitor& v) {
    v.Field("ske", ske);
    v.Field("anim", anim);
    v.Field("countPlayAnim", countPlayAnim);
}

}  // namespace ef::game
