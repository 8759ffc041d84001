/*
 * Plays animations on tracks and turns them into a posed skeleton ready to draw. Update advances
 * the tracks one by one, firing callbacks on the way, and ApplyPose then samples their keys into
 * local bone and slot values, looks up attachments and finishes with the world transforms that
 * CollectDrawItems and Bounds read. Tracks keep raw pointers into the shared SkeletonData, so
 * SetData drops them before it lets go of the old data. Callbacks may replace tracks in
 * mid-update, hence replaced ones are parked in retired_ while updateDepth_ is above zero. Slots
 * change attachment by name first, and slotDirty_ marks which names still need a lookup.
 */
#include "engine/skeleton/SkeletonPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/Log.hpp"

namespace ef {

// State of one track. `previous` is filled only when `current` was given a mix time above zero,
// and `queueStart` means something only while the queue is not empty.
struct SkeletonPlayer::TrackState {
    std::unique_ptr<SkeletonTrack> current;
    std::unique_ptr<SkeletonTrack> previous;  // fading out under `current`
    std::deque<std::unique_ptr<SkeletonTrack>> queue;
    float queueStart = 0;  // current's trackTime at which queue.front() takes over
    bool fresh = true;     // current has not advanced yet: events at its time 0 are still due
};

namespace {

// Brings an angle into [-180, 180), so that a difference of two angles becomes the short way
// round: 350 gives 530, then 170, then -10. The extra 360 is needed because fmod keeps the sign of
// its input: -190 gives -10, then 350, then 170.
float WrapDegrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

// Index of the last key at or before `time` (0 when time is before every key).
template <typename Key>
size_t KeyAt(const std::vector<Key>& keys, float time) {
    // Needs keys sorted by ascending time. upper_bound finds the first key later than `time`, so
    // the one before it is wanted: with keys at 0, 0.5 and 1, time 0.5 finds index 2 and returns
    // 1. Of several keys at the same time the last one wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
    return it == keys.begin() ? 0 : size_t(it - keys.begin()) - 1;
}

// Fraction of the way from key i to key i + 1 at `time`, shaped by key i's curve.
template <typename Key>
float SegmentFraction(const std::vector<Key>& keys, size_t i, float time) {
    // Key i + 1 must exist; callers check that first. Two keys at the same time count as fully
    // passed instead of dividing by zero.
    const Key& k = keys[i];
    const float span = keys[i + 1].time - k.time;
    return k.curve.Apply(span > 0 ? (time - k.time) / span : 1.0f);
}

// `keys` must not be empty. Outside the keyed range the nearest key's values are held: the test on
// keys[i].time catches times before the first key, the size test those after the last.
void SampleKeys(const std::vector<SkeletonKey>& keys, float time, float& a, float& b) {
    const size_t i = KeyAt(keys, time);
    if (i + 1 >= keys.size() || time <= keys[i].time) {
        a = keys[i].a;
        b = keys[i].b;
        return;
    }
    const float f = SegmentFraction(keys, i, time);
    a = Lerp(keys[i].a, keys[i + 1].a, f);
    b = Lerp(keys[i].b, keys[i + 1].b, f);
}

Color SampleColor(const std::vector<SkeletonColorKey>& keys, float time) {
    const size_t i = KeyAt(keys, time);
    if (i + 1 >= keys.size() || time <= keys[i].time) return keys[i].color;
    return Color::Lerp(keys[i].color, keys[i + 1].color, SegmentFraction(keys, i, time));
}

Color Multiply(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

bool KeysSlot(const SkeletonAnimation& anim, int slot) {
    for (const SkeletonSlotTimeline& tl : anim.slots)
        if (tl.slot == slot) return true;
    return false;
}

}  // namespace

// (a, c) is where the local x axis points in skeleton space, so the angle includes the turns of
// all parent bones.
float SkeletonBonePose::WorldRotation() const {
    return std::atan2(c, a) * kRad2Deg;
}

SkeletonPlayer::SkeletonPlayer() = default;
SkeletonPlayer::~SkeletonPlayer() = default;

void SkeletonPlayer::SetData(std::shared_ptr<const SkeletonData> data) {
    // Runs before data_ is replaced, as the tracks point into the old data's animations. The
    // TrackState objects themselves stay in tracks_, because Advance may hold a reference to one
    // when a callback calls this.
    for (auto& ts : tracks_) RetireAll(*ts);
    data_ = std::move(data);
    skin_.Clear();
    warned_.clear();
    bones_.assign(data_ ? data_->bones().size() : 0, {});
    slots_.assign(data_ ? data_->slots().size() : 0, {});
    // All slots start dirty, so SetToSetupPose resolves each of them, even where the set-up name
    // equals the empty name just assigned.
    slotDirty_.assign(slots_.size(), 1);
    SetToSetupPose();
}

// Creates the missing tracks up to `index`. Each TrackState is a separate heap object, so
// references to it survive the growth of tracks_, for instance when a callback starts a higher
// track.
SkeletonPlayer::TrackState& SkeletonPlayer::Track(int index) {
    const size_t i = size_t(std::max(index, 0));
    while (tracks_.size() <= i) tracks_.push_back(std::make_unique<TrackState>());
    return *tracks_[i];
}

// Takes ownership: outside an update the track is destroyed when this returns, inside one it lives
// on until the next outermost Update.
void SkeletonPlayer::Retire(std::unique_ptr<SkeletonTrack> track) {
    // A listener may be running on it; outside an update nothing can be.
    if (updateDepth_ > 0) retired_.push_back(std::move(track));
}

void SkeletonPlayer::RetireAll(TrackState& ts) {
    if (ts.current) Retire(std::move(ts.current));
    if (ts.previous) Retire(std::move(ts.previous));
    for (auto& q : ts.queue) Retire(std::move(q));
    ts.queue.clear();
    // queueStart needs no reset, as ScheduleQueue sets it again when the next animation is queued.
    ts.fresh = true;
}

bool SkeletonPlayer::ValidTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    log::Warningf("{}: track {} is outside 0..{}",
                  data_ ? data_->name() : std::string("(no skeleton)"), track, kMaxTracks - 1);
    return false;
}

void SkeletonPlayer::WarnMissingAnimation(std::string_view name) {
    // Controllers ask again every frame; one line per name says enough.
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    warned_.emplace_back(name);
    log::Warningf("{}: no animation \"{}\"", data_ ? data_->name() : std::string("(no skeleton)"),
                  name);
}

SkeletonTrack* SkeletonPlayer::SetAnimation(int track, std::string_view name, bool loop) {
    if (!ValidTrack(track)) return nullptr;
    const SkeletonAnimation* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (!anim) {
        WarnMissingAnimation(name);
        return nullptr;
    }
    return Start(track, *anim, loop, 0, false);
}

SkeletonTrack* SkeletonPlayer::AddAnimation(int track, std::string_view name, bool loop,
                                            float delay) {
    if (!ValidTrack(track)) return nullptr;
    const SkeletonAnimation* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (!anim) {
        WarnMissingAnimation(name);
        return nullptr;
    }
    return Start(track, *anim, loop, std::max(delay, 0.0f), true);
}

// Common path of SetAnimation and AddAnimation. `anim` must belong to data_, since the track keeps
// its address. The returned pointer stays good after the moves below, because only ownership moves
// and not the track itself.
SkeletonTrack* SkeletonPlayer::Start(int track, const SkeletonAnimation& anim, bool loop,
                                     float delay, bool queue) {
    TrackState& ts = Track(track);
    auto t = std::make_unique<SkeletonTrack>();
    t->animation = anim.name;
    t->loop = loop;
    t->duration = anim.duration;
    t->data = &anim;
    t->delay = delay;
    SkeletonTrack* result = t.get();
    if (queue && ts.current) {
        ts.queue.push_back(std::move(t));
        // Only the front of the queue has a start time. Later entries wait until they reach the
        // front, as their start depends on when the one before them begins.
        if (ts.queue.size() == 1) ScheduleQueue(ts);
        return result;
    }
    // Reached by SetAnimation, and by AddAnimation on an empty track; in the second case the delay
    // is counted down by Advance before playback starts.
    for (auto& q : ts.queue) Retire(std::move(q));
    ts.queue.clear();
    SetCurrent(ts, std::move(t));
    return result;
}

// Makes `track` current and decides what happens to the old one: it becomes `previous` when there
// is a fade, else it is retired. A fade still running loses its outgoing animation, so at most two
// animations mix on a track.
void SkeletonPlayer::SetCurrent(TrackState& ts, std::unique_ptr<SkeletonTrack> track) {
    SkeletonTrack* old = ts.current.get();
    float mix = 0;
    // An animation still waiting out its delay has shown nothing, so there is nothing to fade
    // from.
    if (old && old->delay <= 0 && data_) {
        mix = data_->MixDuration(old->animation, track->animation);
        // A negative mix time means that the data has none for this pair; zero is a real answer
        // and gives a hard cut.
        if (mix < 0) mix = defaultMix;
    }
    track->mixDuration = std::max(mix, 0.0f);
    track->mixTime = 0;
    if (ts.previous) Retire(std::move(ts.previous));
    if (track->mixDuration > 0)
        ts.previous = std::move(ts.current);
    else if (ts.current)
        Retire(std::move(ts.current));
    ts.current = std::move(track);
    ts.fresh = true;
}

void SkeletonPlayer::ScheduleQueue(TrackState& ts) {
    if (ts.queue.empty() || !ts.current) return;
    const SkeletonTrack& cur = *ts.current;
    // A looping track hands over at the end of the pass it is in: with duration 2 and trackTime 5,
    // floor(2.5) + 1 is 3, so the end is 6, and a delay of 0.5 makes queueStart 6.5. Otherwise the
    // end is simply the duration.
    float end = cur.duration;
    if (cur.loop && cur.duration > 0)
        end = (std::floor(std::max(cur.trackTime, 0.0f) / cur.duration) + 1) * cur.duration;
    ts.queueStart = std::max(end, 0.0f) + ts.queue.front()->delay;
}

SkeletonTrack* SkeletonPlayer::GetCurrent(int track) {
    if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
    return tracks_[size_t(track)]->current.get();
}

void SkeletonPlayer::ClearTrack(int track) {
    if (track >= 0 && size_t(track) < tracks_.size()) RetireAll(*tracks_[size_t(track)]);
}

void SkeletonPlayer::ClearTracks() {
    for (auto& ts : tracks_) RetireAll(*ts);
}

bool SkeletonPlayer::SetSkin(std::string_view name) {
    if (data_ && name.find('+') != std::string_view::npos) {
        bool known = true;
        // Walks the parts between '+' signs. `<=` lets the loop see an empty last part ("A+") and
        // still stop, as start then moves past the size. Empty parts do not count as unknown.
        for (size_t start = 0; start <= name.size();) {
            const size_t end = std::min(name.find('+', start), name.size());
            const std::string_view part = name.substr(start, end - start);
            known = known && (part.empty() || data_->HasSkin(part));
            start = end + 1;
        }
        SetSkin(SkeletonSkin::Compose(*data_, name));
        return known;
    }
    skin_.Clear();
    bool known = true;
    if (data_ && name != "default") {
        if (data_->FindSkin(name)) {
            skin_ = SkeletonSkin(std::string(name));
            skin_.AddSkin(*data_, name);
        } else {
            log::Warningf("{}: no skin \"{}\"", data_->name(), name);
            known = false;
        }
    }
    // Names have not changed here but what they lead to may have, so all slots are looked up
    // again, dirty or not.
    ResolveAttachments();
    return known;
}

void SkeletonPlayer::SetSkin(const SkeletonSkin& composed) {
    skin_ = composed;
    ResolveAttachments();
}

void SkeletonPlayer::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void SkeletonPlayer::SetBonesToSetupPose() {
    if (!data_) return;
    const auto& setup = data_->bones();
    for (size_t i = 0; i < bones_.size(); ++i) {
        SkeletonBonePose& b = bones_[i];
        b.x = setup[i].x;
        b.y = setup[i].y;
        b.rotation = setup[i].rotation;
        b.scaleX = setup[i].scaleX;
        b.scaleY = setup[i].scaleY;
    }
    UpdateWorldTransforms();
}

void SkeletonPlayer::SetSlotsToSetupPose() {
    if (!data_) return;
    const auto& setup = data_->slots();
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = setup[i].color;
        SetSlotAttachment(i, setup[i].attachment);
    }
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slotDirty_[i]) ResolveAttachment(int(i));
}

// Only records the name and marks the slot. While a pose is built a slot may be renamed by the
// set-up pose and by several tracks, and the lookup is then done once, at the end.
void SkeletonPlayer::SetSlotAttachment(size_t slot, std::string_view name) {
    SkeletonSlotPose& s = slots_[slot];
    if (s.attachmentName == name) return;
    s.attachmentName.assign(name);
    slotDirty_[slot] = 1;
}

void SkeletonPlayer::ResolveAttachment(int slot) {
    SkeletonSlotPose& s = slots_[size_t(slot)];
    slotDirty_[size_t(slot)] = 0;
    s.attachment = nullptr;
    // An empty name, or one found in neither skin, leaves the pointer null, and the slot is then
    // skipped when drawing and measuring.
    if (s.attachmentName.empty() || !data_) return;
    s.attachment = skin_.Find(slot, s.attachmentName);
    if (!s.attachment) s.attachment = data_->defaultSkin().Find(slot, s.attachmentName);
}

void SkeletonPlayer::ResolveAttachments() {
    for (size_t i = 0; i < slots_.size(); ++i) ResolveAttachment(int(i));
}

void SkeletonPlayer::Update(float dt) {
    if (!data_) return;
    // A nested call must not advance tracks that are in the middle of reporting, nor clear
    // retired_, which may hold the track whose listener is running.
    if (updateDepth_ > 0) {
        ApplyCurrentPose();
        return;
    }
    retired_.clear();
    // Callbacks may replace the data; keep what is being walked alive until the end.
    const std::shared_ptr<const SkeletonData> hold = data_;
    ++updateDepth_;
    // The size is read again on each round, so a track added by a callback is advanced in this
    // same update.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Advance(int(i), dt);
        // The tracks now belong to other data, and whatever the callback started on them should
        // begin with the next update.
        if (data_ != hold) break;
    }
    --updateDepth_;
    ApplyCurrentPose();
}

void SkeletonPlayer::Advance(int index, float dt) {
    TrackState& ts = *tracks_[size_t(index)];
    SkeletonTrack* cur = ts.current.get();
    if (!cur) return;
    const float scaled = dt * timeScale;

    // The outgoing animation keeps moving at its own speed while it fades, but reports no events.
    // The fade runs on the skeleton's clock, not on the track's timeScale, so slowing an animation
    // does not lengthen its fade.
    if (ts.previous) {
        ts.previous->trackTime += scaled * ts.previous->timeScale;
        cur->mixTime += scaled;
        if (cur->mixTime >= cur->mixDuration) Retire(std::move(ts.previous));
    }

    float step = scaled * cur->timeScale;
    // The part of the step beyond the delay is played at once: delay 0.1 and step 0.25 leave
    // -0.15, so playback advances by 0.15.
    if (cur->delay > 0) {
        cur->delay -= step;
        if (cur->delay > 0) return;
        step = -cur->delay;
        cur->delay = 0;
    }
    const float from = cur->trackTime;
    const float to = from + step;
    cur->trackTime = to;
    // Cleared before any callback runs: a listener that starts a new animation sets ts.fresh
    // again, and clearing it afterwards would undo that.
    const bool fresh = ts.fresh;
    ts.fresh = false;
    const std::shared_ptr<const SkeletonData> data = data_;

    // The track's listener, then the skeleton's, both hear every instant; afterwards the walk
    // goes on only while the track still plays this animation (a listener may replace it).
    // Copies of the listeners are called, as a listener may reassign itself.
    auto stillCurrent = [&] { return ts.current.get() == cur && data_ == data; };
    auto fireEvent = [&](const std::string& name) {
        if (auto fn = cur->onEvent) fn(*cur, name);
        if (auto fn = onEvent) fn(*cur, name);
        return stillCurrent();
    };
    auto fireComplete = [&] {
        if (auto fn = cur->onComplete) fn(*cur);
        if (auto fn = onComplete) fn(*cur);
        return stillCurrent();
    };
    // An instant at track time t is reported when it lies in (from, to]; a track that has not
    // advanced yet also reports what lies at `from` (events at 0).
    auto due = [&](float t) { return (fresh ? t >= from : t > from) && t <= to; };

    const auto& events = cur->data->events;
    const float d = cur->duration;
    // trackTime goes on growing past the end, but the duration lies in (from, to] for one update
    // only, so completion is reported once.
    if (!cur->loop) {
        for (const SkeletonEventKey& e : events)
            if (due(e.time) && !fireEvent(e.name)) return;
        if (due(d) && !fireComplete()) return;
    } else if (d <= 0) {
        // A pass takes no time: each update is one pass.
        for (const SkeletonEventKey& e : events)
            if (!fireEvent(e.name)) return;
        if (!fireComplete()) return;
    } else {
        // Visits the passes touched by this step: with d 1, from 0.9 and to 2.1 these are 0, 1 and
        // 2, giving completions at 1 and 2, while `due` drops what lies outside the step. When
        // more than kMaxPassesPerUpdate are touched, the earliest are skipped.
        const double first = std::floor(std::max(from, 0.0f) / d);
        double last = std::floor(to / d);
        double pass = std::max(first, last - (kMaxPassesPerUpdate - 1));
        for (; pass <= last; ++pass) {
            const float start = float(pass * d);
            for (const SkeletonEventKey& e : events)
                if (due(start + e.time) && !fireEvent(e.name)) return;
            if (due(start + d) && !fireComplete()) return;
        }
    }

    // Also catches an animation queued by a listener just now. If onComplete of a 1 second
    // animation adds one without delay at trackTime 1.02, queueStart is 1, and the new one takes
    // over here at 0.02 with no idle frame between.
    if (!ts.queue.empty() && cur->trackTime >= ts.queueStart) {
        const float leftover = cur->trackTime - ts.queueStart;
        std::unique_ptr<SkeletonTrack> next = std::move(ts.queue.front());
        ts.queue.pop_front();
        // The delay is already part of queueStart; left in place, Advance would wait for it a
        // second time.
        next->delay = 0;
        next->trackTime = leftover;
        SetCurrent(ts, std::move(next));
        ScheduleQueue(ts);
    }
}

void SkeletonPlayer::ApplyCurrentPose() {
    if (!data_) return;
    bool playing = false;
    // An animation that has ended still counts as playing and holds its last pose. One still in
    // its delay does not, so bones edited by hand stay untouched until it starts.
    for (const auto& ts : tracks_) playing = playing || (ts->current && ts->current->delay <= 0);
    if (playing) ApplyPose();
}

// Rebuilds from the set-up pose each time, so nothing adds up from frame to frame, and local
// values edited by hand are overwritten.
void SkeletonPlayer::ApplyPose() {
    const auto& setupBones = data_->bones();
    const auto& setupSlots = data_->slots();
    for (size_t i = 0; i < bones_.size(); ++i) {
        SkeletonBonePose& b = bones_[i];
        b.x = setupBones[i].x;
        b.y = setupBones[i].y;
        b.rotation = setupBones[i].rotation;
        b.scaleX = setupBones[i].scaleX;
        b.scaleY = setupBones[i].scaleY;
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = setupSlots[i].color;
        SetSlotAttachment(i, setupSlots[i].attachment);
    }

    for (const auto& tsPtr : tracks_) {
        const TrackState& ts = *tsPtr;
        const SkeletonTrack* cur = ts.current.get();
        if (!cur || cur->delay > 0 || !cur->data) continue;
        const SkeletonTrack* prev = ts.previous.get();
        const float alpha = cur->mixDuration > 0 ? Clamp01(cur->mixTime / cur->mixDuration) : 1.0f;
        if (!prev || !prev->data || alpha >= 1) {
            ApplyAnimation(*cur->data, cur->AnimationTime(), 1);
            continue;
        }
        // During a fade the outgoing animation goes on at full weight and the current one over it
        // by alpha. A copy of the pose below is kept first, because the outgoing animation
        // overwrites it.
        underBones_ = bones_;
        underSlots_ = slots_;
        ApplyAnimation(*prev->data, prev->AnimationTime(), 1);
        ApplyAnimation(*cur->data, cur->AnimationTime(), alpha);
        // What only the outgoing animation moved eases back to the pose below this track, so
        // nothing snaps when the fade ends.
        const auto& prevKeys = prev->data->keyedBones;
        const auto& curKeys = cur->data->keyedBones;
        for (size_t i = 0; i < bones_.size(); ++i) {
            // One bit per SkeletonBoneProperty: those the outgoing animation keys and the current
            // one does not. With 0 below, 40 from the outgoing animation and alpha 0.25, a
            // rotation comes out as 30.
            const uint8_t only = uint8_t(prevKeys[i] & ~curKeys[i]);
            if (!only) continue;
            SkeletonBonePose& b = bones_[i];
            const SkeletonBonePose& u = underBones_[i];
            if (only & (1u << int(SkeletonBoneProperty::Rotate)))
                b.rotation += WrapDegrees(u.rotation - b.rotation) * alpha;
            if (only & (1u << int(SkeletonBoneProperty::Translate))) {
                b.x = Lerp(b.x, u.x, alpha);
                b.y = Lerp(b.y, u.y, alpha);
            }
            if (only & (1u << int(SkeletonBoneProperty::Scale))) {
                b.scaleX = Lerp(b.scaleX, u.scaleX, alpha);
                b.scaleY = Lerp(b.scaleY, u.scaleY, alpha);
            }
        }
        for (const SkeletonSlotTimeline& tl : prev->data->slots) {
            if (KeysSlot(*cur->data, tl.slot)) continue;
            const size_t s = size_t(tl.slot);
            slots_[s].color = Color::Lerp(slots_[s].color, underSlots_[s].color, alpha);
            // Names cannot be blended, so they switch halfway through the fade, at the same point
            // where ApplyAnimation lets the incoming attachments in.
            if (alpha >= 0.5f) SetSlotAttachment(s, underSlots_[s].attachmentName);
        }
    }

    for (size_t i = 0; i < slots_.size(); ++i)
        if (slotDirty_[i]) ResolveAttachment(int(i));
    UpdateWorldTransforms();
}

// Lays one animation over the pose built so far. Keys are relative to the set-up pose: rotation
// and translation are added, scale is multiplied, so a set-up scale of 2 with a key of 1.5 aims at
// 3. At alpha 1 the target replaces what lower tracks left, but only for the properties keyed
// here.
void SkeletonPlayer::ApplyAnimation(const SkeletonAnimation& anim, float time, float alpha) {
    const auto& setup = data_->bones();
    for (const SkeletonBoneTimeline& tl : anim.bones) {
        SkeletonBonePose& b = bones_[size_t(tl.bone)];
        const SkeletonBoneData& s = setup[size_t(tl.bone)];
        float va = 0, vb = 0;
        SampleKeys(tl.keys, time, va, vb);
        switch (tl.property) {
            case SkeletonBoneProperty::Rotate: {
                const float target = s.rotation + va;
                // Keyed angles are plain numbers (a 360 turn is a turn); a fade between two
                // poses takes the short way.
                b.rotation =
                    alpha >= 1 ? target : b.rotation + WrapDegrees(target - b.rotation) * alpha;
                break;
            }
            case SkeletonBoneProperty::Translate:
                b.x = Lerp(b.x, s.x + va, alpha);
                b.y = Lerp(b.y, s.y + vb, alpha);
                break;
            case SkeletonBoneProperty::Scale:
                b.scaleX = Lerp(b.scaleX, s.scaleX * va, alpha);
                b.scaleY = Lerp(b.scaleY, s.scaleY * vb, alpha);
                break;
        }
    }
    const auto& setupSlots = data_->slots();
    for (const SkeletonSlotTimeline& tl : anim.slots) {
        const size_t si = size_t(tl.slot);
        SkeletonSlotPose& s = slots_[si];
        if (!tl.colors.empty()) s.color = Color::Lerp(s.color, SampleColor(tl.colors, time), alpha);
        if (!tl.attachments.empty() && alpha >= 0.5f) {
            // Before the first key the slot shows its set-up attachment.
            if (time < tl.attachments.front().time)
                SetSlotAttachment(si, setupSlots[si].attachment);
            else
                SetSlotAttachment(si, tl.attachments[KeyAt(tl.attachments, time)].attachment);
        }
    }
}

// One pass is enough only if each parent comes before its children in the data, as a child reads
// its parent's finished world values.
void SkeletonPlayer::UpdateWorldTransforms() {
    if (!data_) return;
    const auto& setup = data_->bones();
    for (size_t i = 0; i < bones_.size(); ++i) {
        SkeletonBonePose& b = bones_[i];
        const float r = b.rotation * kDeg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        // Scale is applied first, then rotation.
        const float la = cs * b.scaleX, lb = -sn * b.scaleY, lc = sn * b.scaleX, ld = cs * b.scaleY;
        const int parent = setup[i].parent;
        if (parent < 0) {
            b.a = la;
            b.b = lb;
            b.c = lc;
            b.d = ld;
            b.worldX = b.x;
            b.worldY = b.y;
            continue;
        }
        const SkeletonBonePose& p = bones_[size_t(parent)];
        // Parent matrix times local matrix; the bone's origin goes through the parent's matrix
        // too. With a parent at (1, 0) turned by 90 degrees, a child at local (2, 0) lands at (1,
        // 2).
        b.a = p.a * la + p.b * lc;
        b.b = p.a * lb + p.b * ld;
        b.c = p.c * la + p.d * lc;
        b.d = p.c * lb + p.d * ld;
        b.worldX = p.a * b.x + p.b * b.y + p.worldX;
        b.worldY = p.c * b.x + p.d * b.y + p.worldY;
    }
}

// The pointer leads into bones_, so it must not be kept across SetData.
const SkeletonBonePose* SkeletonPlayer::FindBone(std::string_view name) const {
    const int i = data_ ? data_->FindBone(name) : -1;
    return i < 0 ? nullptr : &bones_[size_t(i)];
}

const SkeletonSlotPose* SkeletonPlayer::FindSlot(std::string_view name) const {
    const int i = data_ ? data_->FindSlot(name) : -1;
    return i < 0 ? nullptr : &slots_[size_t(i)];
}

void SkeletonPlayer::CollectDrawItems(std::vector<SkeletonDrawItem>& out, bool flipX) const {
    out.clear();
    if (!data_) return;
    const auto& setup = data_->slots();
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SkeletonSlotPose& s = slots_[i];
        const SkeletonAttachment* att = s.attachment;
        if (!att) continue;
        const Color color = Multiply(s.color, att->color);
        if (color.a <= 0) continue;
        const SkeletonBonePose& bone = bones_[size_t(setup[i].bone)];
        SkeletonDrawItem& item = out.emplace_back();
        item.sprite = att->sprite;
        item.color = color;
        item.attachment = att;
        for (int c = 0; c < 4; ++c) {
            item.corners[c] = bone.LocalToWorld(att->corners[c]);
            // Mirrored after the world transform, so it works for any bone rotation. The corners
            // keep their order, hence corner 0 ends up on the right and the winding is reversed.
            if (flipX) item.corners[c].x = -item.corners[c].x;
        }
    }
}

// Unlike CollectDrawItems, this counts fully transparent attachments too, so the bounds do not
// jump when something fades out. `out` is left untouched when false is returned.
bool SkeletonPlayer::Bounds(Rect& out, bool flipX) const {
    if (!data_) return false;
    const auto& setup = data_->slots();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SkeletonAttachment* att = slots_[i].attachment;
        if (!att) continue;
        const SkeletonBonePose& bone = bones_[size_t(setup[i].bone)];
        for (const Vec2& corner : att->corners) {
            Vec2 p = bone.LocalToWorld(corner);
            if (flipX) p.x = -p.x;
            // The first corner sets all four limits; starting from zero would always pull the root
            // into the bounds, turning an x range of 2..5 into 0..5.
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    if (any) out = {x0, y0, x1 - x0, y1 - y0};
    return any;
}

}  // namespace ef
