/*
 * Drives two preview skeletons with one independent routine each, alternating a looped idle with a
 * randomly chosen win animation. Each routine waits for its skeleton's data, idles for timeIdle
 * seconds, then repeats the chosen animation countPlayerAnim times before idling again. The name
 * and the plays left are kept per skeleton in the component's fields. Enabling stops both old
 * routines first, so a skeleton is not driven twice.
 */
#include "game/skins/RandomAnimPlayer.hpp"

#include <random>

#include "engine/scene/Fields.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "game/skins/SkinCatalogue.hpp"

namespace ef::game {
namespace {

constexpr int kFirstWin = 3, kLastWin = 11;

// Both ends are included: "boy_win_" gives nine names, boy_win_3 to boy_win_11.
std::vector<std::string> Numbered(const char* prefix) {
    std::vector<std::string> names;
    for (int i = kFirstWin; i <= kLastWin; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

}  // namespace

RandomAnimPlayer::RandomAnimPlayer()
    : boyAnim(Numbered("boy_win_")), girlAnim(Numbered("girl_win_")) {}

void RandomAnimPlayer::OnEnable() {
    StopRoutine(boyRoutine_);
    StopRoutine(girlRoutine_);
    boyRoutine_ = StartRoutine(Showcase(Ref<RandomAnimPlayer>(this), true));
    girlRoutine_ = StartRoutine(Showcase(Ref<RandomAnimPlayer>(this), false));
}

void RandomAnimPlayer::OnDisable() {
    StopRoutine(boyRoutine_);
    StopRoutine(girlRoutine_);
}

Routine RandomAnimPlayer::Showcase(Ref<RandomAnimPlayer> self, bool boy) {
    // What the waits look at lives here in the routine's frame; their predicates capture one
    // pointer to it (a co_await's temporaries must stay small and trivially copyable for the
    // compiler we build with).
    struct Watch {
        Ref<RandomAnimPlayer> self;
        bool boy;
        std::string playing;
        ui::SkeletonImage* Skeleton() const {
            RandomAnimPlayer* p = self.Get();
            if (!p) return nullptr;
            return boy ? p->playerFire.Get() : p->playerIce.Get();
        }
    } watch{self, boy, {}};
    const Watch* w = &watch;
    co_await WaitUntil{[w] {
        ui::SkeletonImage* s = w->Skeleton();
        return s && s->data();
    }};
    // Skips only the first idle phase; the flag is cleared in the first pass, so later rounds
    // start with the idle.
    bool winFirst = self.Get() && self.Get()->isPlayAnimRandomOnStart;
    while (RandomAnimPlayer* p = self.Get()) {
        if (!winFirst) {
            if (ui::SkeletonImage* s = watch.Skeleton())
                s->SetAnimation(0, boy ? p->boyAnimIdle : p->GirlAnimIdle, true);
            co_await WaitSeconds{p->timeIdle};
        }
        winFirst = false;
        // The component may be destroyed during the idle wait, so the pointer is fetched again
        // before use.
        p = self.Get();
        if (!p) co_return;
        const std::vector<std::string>& list = boy ? p->boyAnim : p->girlAnim;
        // With nothing to play the routine goes back to the idle and its wait, since winFirst is
        // already false here.
        if (list.empty() || p->countPlayerAnim <= 0) continue;
        watch.playing = list[std::uniform_int_distribution<size_t>(
            0, list.size() - 1)(SkinCatalogue::Random())];
        (boy ? p->animNameBoy : p->animNameGirl) = watch.playing;
        (boy ? p->timeBoy : p->timeGirl) = p->countPlayerAnim;
        while (true) {
            RandomAnimPlayer* q = self.Get();
            ui::SkeletonImage* s = watch.Skeleton();
            if (!q || !s) co_return;
            // The counter holds plays, not seconds: with countPlayerAnim at 2 it goes 2, 1, 0, and
            // the outer loop then returns to the idle.
            if ((boy ? q->timeBoy : q->timeGirl) <= 0) break;
            s->SetAnimation(0, watch.playing, false);
            // Once; a preview dressed again meanwhile keeps the animation (DressPreview), and
            // one taken over by something else ends this round.
            co_await WaitUntil{[w] {
                ui::SkeletonImage* again = w->Skeleton();
                const SkeletonTrack* t = again ? again->GetCurrent(0) : nullptr;
                return !t || t->animation != w->playing || t->IsComplete();
            }};
            if (RandomAnimPlayer* r = self.Get()) --(boy ? r->timeBoy : r->timeGirl);
        }
    }
}

void RandomAnimPlayer::VisitFields(FieldVisitor& v) {
    v.Field("playerFire", playerFire);
    v.Field("playerIce", playerIce);
    v.Field("countPlayerAnim", countPlayerAnim);
    v.Field("timeIdle", timeIdle);
    v.Field("isPlayAnimRandomOnStart", isPlayAnimRandomOnStart);
    v.Field("boyAnim", boyAnim);
    v.Field("girlAnim", girlAnim);
    v.Field("boyAnimIdle", boyAnimIdle);
    v.Field("GirlAnimIdle", GirlAnimIdle);
}

}  // namespace ef::game
