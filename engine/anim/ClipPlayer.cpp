/*
 * Plays stored clips on one object by moving a time cursor and applying poses through bindings
 * built on first use. Play poses the object at time 0 and starts the cursor; each Advance then
 * moves it, fires the events it passed and applies the new pose. The playing clip is held by name,
 * so its entry is looked up again on every step.
 */
#include "engine/anim/ClipPlayer.hpp"

#include <cmath>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/IAnimationEventReceiver.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {

std::string ClipPlayer::Owner() const {
    return fmt::format("ClipPlayer on '{}'", gameObject().name);
}

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    // Replacing the playing clip stops it, since time_ belongs to the old one. The new Entry has
    // an empty binding, so Bound resolves its curves on next use.
    if (current_ == clip->name) Stop();
    std::string name = clip->name;
    clips_.insert_or_assign(std::move(name), Entry{std::move(clip), {}});
}

bool ClipPlayer::HasClip(std::string_view name) const {
    return clips_.find(name) != clips_.end();
}

ClipPlayer::Entry* ClipPlayer::Lookup(std::string_view name, const char* action) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        log::Warningf("{}: no clip '{}'; {}", Owner(), name, action);
        return nullptr;
    }
    return &it->second;
}

const ClipBinding& ClipPlayer::Bound(Entry& e) {
    // Bound lazily so that a clip added before the object's children exist still finds them.
    if (!e.binding.clip()) e.binding = ClipBinding(e.clip, gameObject(), Owner());
    return e.binding;
}

float ClipPlayer::ClipLength(std::string_view name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        log::Warningf("{}: no clip '{}'; its length reads 0", Owner(), name);
        return 0;
    }
    return it->second.clip->length;
}

bool ClipPlayer::Play(std::string_view name) {
    Entry* e = Lookup(name, "nothing plays");
    if (!e) return false;
    current_ = std::string(name);
    time_ = 0;
    playing_ = true;
    // Asks the first Advance to count events at the very start. Later steps begin where the last
    // one ended, and counting that point again would fire its events twice.
    includeStart_ = true;
    Bound(*e).Apply(0);
    return true;
}

void ClipPlayer::Stop() {
    playing_ = false;
    current_.clear();
}

bool ClipPlayer::Sample(std::string_view name, float seconds) {
    Entry* e = Lookup(name, "nothing is sampled");
    if (!e) return false;
    Bound(*e).Apply(e->clip->SampleTime(std::isfinite(seconds) ? seconds : 0.0));
    return true;
}

void ClipPlayer::Advance(float dt) {
    if (!playing_) return;
    auto it = clips_.find(current_);
    if (it == clips_.end()) {
        Stop();
        return;
    }
    Entry& e = it->second;
    const std::shared_ptr<const AnimationClip> clip = e.clip;  // a handler may replace it
    const double from = time_;
    // Stays unwrapped for a looping clip: at speed 2, a dt of 0.1 moves 1.0 to 1.2. A negative dt
    // or speed adds 0.
    const double to = time_ + std::max(0.0, double(dt) * std::max(0.0f, speed));
    time_ = to;
    const bool includeStart = includeStart_;
    includeStart_ = false;

    std::vector<const AnimationEvent*> events;
    clip->CollectEvents(from, to, includeStart, events);
    // Copied, because a handler's Play or Stop changes current_, and the check below needs the old
    // name.
    const std::string playing = current_;
    for (const AnimationEvent* ev : events) {
        if (!IAnimationEventReceiver::Dispatch(gameObject(), ev->name) &&
            unheardEvents_.insert(ev->name).second)
            log::Warningf("{}: event '{}' has no receiver on the object", Owner(), ev->name);
        // A handler that started, stopped or restarted a clip owns the pose from here.
        if (!playing_ || current_ != playing || time_ != to || !isActiveAndEnabled()) return;
    }
    Bound(e).Apply(clip->SampleTime(to));
    // current_ keeps the name when a clip ends by itself, unlike Stop, which clears it.
    if (!clip->loop && to >= clip->length) playing_ = false;
}

void ClipPlayer::OnEnable() {
    AnimationSystem::Track(Id());
    if (!playOnEnable.empty()) Play(playOnEnable);
}

void ClipPlayer::OnDisable() {
    AnimationSystem::Untrack(Id());
}

}  // namespace ef
