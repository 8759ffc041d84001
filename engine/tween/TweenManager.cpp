/*
 * Keeps the running tweens in one vector and drives them by index, because callbacks may add, kill
 * or take tweens during a pass. Killing only sets a flag and taking leaves a null slot; Compact
 * removes both once updating_, a depth counter, is back at 0. Handles go through Find, which stops
 * returning a tween as soon as it is flagged.
 */
#include "engine/tween/TweenManager.hpp"

#include <algorithm>

namespace ef {

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

TweenCore* TweenManager::Add(std::unique_ptr<TweenCore> tween) {
    tween->id = nextId_++;
    tweens_.push_back(std::move(tween));
    return tweens_.back().get();
}

TweenCore* TweenManager::Find(uint64_t id) const {
    // Ids are handed out from 1, so 0 marks a handle with no tween.
    if (id == 0) return nullptr;
    // Handles are mostly used right after creation: search from the newest.
    for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it)
        if (*it && (*it)->id == id) return (*it)->killed ? nullptr : it->get();
    return nullptr;
}

std::unique_ptr<TweenCore> TweenManager::Take(uint64_t id) {
    for (auto& t : tweens_)
        if (t && t->id == id && !t->killed) {
            // Moving out leaves a null slot, which the loops skip, so positions stay put during a
            // pass.
            std::unique_ptr<TweenCore> out = std::move(t);
            if (!updating_) Compact();
            return out;
        }
    return nullptr;
}

void TweenManager::Update(float dt, float unscaledDt) {
    ++updating_;
    // Fixing the count leaves tweens added by callbacks for the next update. The vector may
    // reallocate meanwhile, which moves the owning pointers but not the tweens they own.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* t = tweens_[i].get();
        if (!t || t->killed) continue;
        if (t->Advance(t->unscaled ? unscaledDt : dt)) t->killed = true;
    }
    --updating_;
    // A KillAll called from a callback raises the depth to 2 and returns it to 1, so it leaves the
    // list intact and this outer pass compacts.
    if (!updating_) Compact();
}

bool TweenManager::Kill(uint64_t id, bool complete) {
    TweenCore* t = Find(id);
    if (!t) return false;
    if (complete) t->Complete();
    t->killed = true;
    if (!updating_) Compact();
    return true;
}

int TweenManager::KillTarget(ObjectId target, bool complete) {
    // Without this, an empty id would match every tween that has no target.
    if (!target) return 0;
    int count = 0;
    // Complete runs callbacks, which may add tweens (they are kept) or kill some.
    ++updating_;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* t = tweens_[i].get();
        // A tween already killed by an earlier one's callback is skipped and not counted.
        if (!t || t->killed || t->target != target) continue;
        if (complete) t->Complete();
        t->killed = true;
        ++count;
    }
    --updating_;
    if (!updating_) Compact();
    return count;
}

void TweenManager::KillAll(bool complete) {
    ++updating_;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* t = tweens_[i].get();
        if (!t || t->killed) continue;
        if (complete) t->Complete();
        t->killed = true;
    }
    --updating_;
    if (!updating_) Compact();
}

void TweenManager::Clear() {
    // Destroying a tween may release lambdas that hold handles; move the list out first.
    auto old = std::move(tweens_);
    tweens_.clear();
    old.clear();
}

// Counts a tween whose target is destroyed until its next advance flags it; IsTweening excludes it
// straight away.
size_t TweenManager::ActiveCount() const {
    return size_t(std::count_if(tweens_.begin(), tweens_.end(),
                                [](const auto& t) { return t && !t->killed; }));
}

bool TweenManager::IsTweening(ObjectId target) const {
    if (!target) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return t && !t->killed && t->target == target && !t->TargetGone();
    });
}

void TweenManager::Compact() {
    std::erase_if(tweens_, [](const auto& t) { return !t || t->killed; });
}

}  // namespace ef
