/*
 * Connects a component's public playback settings and listeners to its SkeletonPlayer. Load
 * fetches the shared data, then sets skin, first animation and pose in that order; later calls go
 * to the player. The settings are plain fields, so SyncSettings copies them across before loading,
 * starting or queueing an animation, and on each Tick.
 */
#include "engine/skeleton/SkeletonBinding.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"

namespace ef {

SkeletonBinding::SkeletonBinding() {
    // The component's listeners are read when called, so game code may set them at any time.
    player_.onComplete = [this](SkeletonTrack& t) {
        // The listener is copied before the call, so it may replace or clear onComplete while it
        // runs.
        if (auto fn = onComplete) fn(t);
    };
    player_.onEvent = [this](SkeletonTrack& t, std::string_view e) {
        if (auto fn = onEvent) fn(t, e);
    };
}

void SkeletonBinding::SyncSettings() {
    player_.timeScale = timeScale;
    player_.defaultMix = defaultMix;
}

bool SkeletonBinding::Load(std::string_view name) {
    // A failed load returns before anything is changed, so the previous name, data and tracks
    // remain.
    auto loaded = SkeletonData::Load(name);
    if (!loaded) {
        log::Warningf("{}: {}", BindingDescription(), loaded.error());
        return false;
    }
    skeletonName = std::string(name);
    SyncSettings();
    player_.SetData(loaded.value());
    if (!initialSkin.empty()) player_.SetSkin(initialSkin);
    if (!initialAnimation.empty()) player_.SetAnimation(0, initialAnimation, loop);
    player_.ApplyCurrentPose();
    return true;
}

void SkeletonBinding::LoadNamedSkeleton() {
    // Does nothing when game code already called Load, so Awake does not restart what is playing.
    if (!skeletonName.empty() && !player_.data()) Load(skeletonName);
}

SkeletonTrack* SkeletonBinding::SetAnimation(int track, std::string_view name, bool loopIt) {
    SyncSettings();
    SkeletonTrack* t = player_.SetAnimation(track, name, loopIt);
    // The first frame shows at once, not one frame later.
    if (t) player_.ApplyCurrentPose();
    return t;
}

SkeletonTrack* SkeletonBinding::AddAnimation(int track, std::string_view name, bool loopIt,
                                             float delay) {
    SyncSettings();
    // No pose is applied here, unlike in SetAnimation; the queued animation shows through later
    // updates.
    return player_.AddAnimation(track, name, loopIt, delay);
}

SkeletonTrack* SkeletonBinding::GetCurrent(int track) {
    return player_.GetCurrent(track);
}

void SkeletonBinding::ClearTrack(int track) {
    player_.ClearTrack(track);
}

void SkeletonBinding::ClearTracks() {
    player_.ClearTracks();
}

void SkeletonBinding::SetSkin(std::string_view name) {
    if (!player_.data()) {
        // Without data there is nothing to dress yet; Load applies the remembered name. The
        // overload for a composed skin has no such fallback.
        initialSkin = std::string(name);
        return;
    }
    player_.SetSkin(name);
}

void SkeletonBinding::SetSkin(const SkeletonSkin& composed) {
    player_.SetSkin(composed);
}

void SkeletonBinding::SetToSetupPose() {
    player_.SetToSetupPose();
}

float SkeletonBinding::AnimationDuration(std::string_view name) const {
    // -1 marks an unknown length, since 0 is a valid duration.
    return player_.data() ? player_.data()->AnimationDuration(name) : -1.0f;
}

void SkeletonBinding::Tick(float dt) {
    SyncSettings();
    player_.Update(dt);
}

// defaultMix is not among these fields; Skeleton2D visits it in its own VisitFields.
void SkeletonBinding::VisitPlaybackFields(FieldVisitor& v) {
    v.Field("skeletonName", skeletonName);
    v.Field("initialSkin", initialSkin);
    v.Field("initialAnimation", initialAnimation);
    v.Field("loop", loop);
    v.Field("timeScale", timeScale);
}

}  // namespace ef
