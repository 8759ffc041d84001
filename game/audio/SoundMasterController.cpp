/*
 * Plays clips through coroutines: the SoundPlay methods start a routine, which checks the sound
 * switch, waits out the delay, plays and then calls back. Menu and result sounds share the click
 * source, loops use the loop source, and positional clips each get a temporary object tracked in
 * tempAudioSources. Settings live in fields mirrored to Prefs. Start must run before the stored
 * values take effect, and it also resolves the fallback sources before applying the volume.
 */
#include "game/audio/SoundMasterController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/time/Time.hpp"

namespace ef::game {
namespace {

// Counts scaled frame time from 0 until it reaches `seconds`, one step per frame.
ef::Routine WaitScaled(float seconds) {
    // A delay of 0 or less returns without waiting a frame. With 0.05 s and frames of 0.02 s, t
    // goes 0.02, 0.04, 0.06, so the wait lasts three frames.
    float t = 0;
    while (t < seconds) {
        t += ef::Time::DeltaTime();
        co_await ef::NextFrame{};
    }
}

}  // namespace

SoundMasterController* SoundMasterController::Instance() {
    ef::Object* o = instance_.GetObject();
    // An instance already marked for destruction counts as gone, so a new controller can claim the
    // place before the old one is removed.
    if (!o || o->IsDestroyRequested()) return nullptr;
    return dynamic_cast<SoundMasterController*>(o);
}

void SoundMasterController::Awake() {
    // Returns before instance_ is written, so a duplicate never displaces the live controller. The
    // whole object goes, with its other components.
    if (Instance() && Instance() != this) {
        ef::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = ef::RefBase(Id());
}

void SoundMasterController::Start() {
    // Missing keys are first filled from the field values, then everything is read back. On a
    // first run the configured defaults therefore win, and afterwards the stored settings do.
    if (!ef::Prefs::HasKey(saveNameSound)) ef::Prefs::SetInt(saveNameSound, soundOn ? 1 : 0);
    if (!ef::Prefs::HasKey(saveNameMusic)) ef::Prefs::SetInt(saveNameMusic, musicOn ? 1 : 0);
    if (!ef::Prefs::HasKey(saveNameVolume)) ef::Prefs::SetFloat(saveNameVolume, volume);
    tempAudioSources.clear();
    soundOn = ef::Prefs::GetInt(saveNameSound) > 0;
    musicOn = ef::Prefs::GetInt(saveNameMusic) > 0;
    volume = ef::Prefs::GetFloat(saveNameVolume);
    // Resolve the fallbacks now, so that the volume reaches the object's own source too.
    ClickSource();
    LoopSource();
    ApplyVolume();
}

void SoundMasterController::VisitFields(ef::FieldVisitor& v) {
    v.Field("soundOn", soundOn);
    v.Field("musicOn", musicOn);
    v.Field("volume", volume);
    v.Field("saveNameSound", saveNameSound);
    v.Field("saveNameMusic", saveNameMusic);
    v.Field("saveNameVolume", saveNameVolume);
    v.Field("aSclick", aSclick);
    v.Field("aSbkg", aSbkg);
    v.Field("aSloop", aSloop);
    v.Field("audioSoucesMaxCount", audioSoucesMaxCount);
}

void SoundMasterController::SetSoundOn(bool on) {
    // Routines test this only when they begin, so switching it off does not stop a clip that is
    // already playing or waiting out its delay.
    soundOn = on;
    ef::Prefs::SetInt(saveNameSound, on ? 1 : 0);
}

void SoundMasterController::SetMusicOn(bool on) {
    musicOn = on;
    ef::Prefs::SetInt(saveNameMusic, on ? 1 : 0);
}

void SoundMasterController::SetVolume(float v) {
    // NaN needs its own case because clamp would pass it through. So 1.7 becomes 1, -0.2 becomes 0
    // and NaN becomes 0.
    volume = std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f);
    ef::Prefs::SetFloat(saveNameVolume, volume);
    ApplyVolume();
}

void SoundMasterController::ApplyVolume() {
    for (ef::AudioSource* s : {aSclick.Get(), aSbkg.Get(), aSloop.Get()})
        if (s) s->volume = volume;
    for (auto& r : tempAudioSources)
        if (ef::AudioSource* s = r.Get()) s->volume = volume;
}

ef::AudioSource* SoundMasterController::ClickSource() {
    if (!aSclick) aSclick = gameObject().GetComponent<ef::AudioSource>();
    return aSclick.Get();
}

ef::AudioSource* SoundMasterController::LoopSource() {
    if (!aSloop) aSloop = gameObject().GetComponent<ef::AudioSource>();
    return aSloop.Get();
}

ef::Routine SoundMasterController::PlayClip(float playDelay, Clip aC, Callback callBack) {
    if (!soundOn) co_return;
    // Held as a Ref, not a raw pointer, because the source may be destroyed while the routine is
    // suspended; it is tested again after each wait.
    ef::Ref<ef::AudioSource> source = ClickSource();
    co_await WaitScaled(playDelay);
    // Without a clip nothing is started, but the routine still waits for whatever the source is
    // playing and then runs the callback.
    if (source && aC) {
        source->clip = aC;
        source->Play();
    }
    while (source && source->isPlaying()) co_await ef::NextFrame{};
    if (callBack) callBack();
}

ef::Routine SoundMasterController::PlayLoopClip(float playDelay, bool loop, Clip aC,
                                                Callback callBack) {
    if (!soundOn) co_return;
    ef::Ref<ef::AudioSource> source = LoopSource();
    co_await WaitScaled(playDelay);
    if (source && aC) {
        source->clip = aC;
        // With loop set, the wait below lasts until the source stops playing, for example through
        // StopLoopClip, and only then does the callback run.
        source->loop = loop;
        source->Play();
    }
    while (source && source->isPlaying()) co_await ef::NextFrame{};
    if (callBack) callBack();
}

void SoundMasterController::StopLoopClip() {
    if (ef::AudioSource* s = LoopSource()) s->Stop();
}

ef::AudioSource* SoundMasterController::CreateASAtPos(ef::Vec3 pos) {
    ef::GameObject* go = gameObject().scene()->CreateGameObject("AudioSource at point");
    go->transform().SetPosition(pos);
    return go->AddComponent<ef::AudioSource>();
}

ef::Routine SoundMasterController::PlayClipAtPoint(float playDelay, Clip aC, Callback callBack,
                                                   ef::Vec3 pos, float volumeK) {
    // Drops references to destroyed sources first, so they do not use up places under the limit.
    // With a limit of 10 and 10 live sources, the next request ends here without its callback.
    std::erase_if(tempAudioSources, [](const ef::Ref<ef::AudioSource>& r) { return !r; });
    if (!soundOn || static_cast<int>(tempAudioSources.size()) >= audioSoucesMaxCount) co_return;
    ef::Ref<ef::AudioSource> source = CreateASAtPos(pos);
    // Listed before the delay, so clips still waiting to start count towards the limit as well.
    tempAudioSources.push_back(source);
    // volumeK scales the master volume: 0.5 at a volume of 0.8 gives 0.4.
    source->volume = volumeK * volume;
    co_await WaitScaled(playDelay);
    if (source && aC) {
        source->clip = aC;
        source->Play();
    }
    while (source && source->isPlaying()) co_await ef::NextFrame{};
    std::erase(tempAudioSources, source);
    // The temporary object belongs to this routine and is removed before the callback runs, unless
    // something else destroyed it earlier.
    if (source) ef::GameObject::Destroy(&source->gameObject());
    if (callBack) callBack();
}

void SoundMasterController::SoundPlayClip(float playDelay, Clip aC, Callback callBack) {
    StartRoutine(PlayClip(playDelay, std::move(aC), std::move(callBack)));
}

void SoundMasterController::SoundPlayClipAtPos(float playDelay, Clip aC, Callback callBack,
                                               ef::Vec3 pos, float volumeK) {
    StartRoutine(PlayClipAtPoint(playDelay, std::move(aC), std::move(callBack), pos, volumeK));
}

void SoundMasterController::SoundPlayClick(float d, Callback cb) {
    SoundPlayClip(d, menuClick, std::move(cb));
}
void SoundMasterController::SoundPlayPopUp(float d, Callback cb) {
    SoundPlayClip(d, menuPopup, std::move(cb));
}
void SoundMasterController::SoundPlayCheck(float d, Callback cb) {
    SoundPlayClip(d, menuCheck, std::move(cb));
}
void SoundMasterController::SoundPlayScreenChange(float d, Callback cb) {
    SoundPlayClip(d, screenChange, std::move(cb));
}
void SoundMasterController::SoundPlayWinCoins(float d, Callback cb) {
    SoundPlayClip(d, winCoins, std::move(cb));
}
void SoundMasterController::SoundPlayWinLevel(float d, Callback cb) {
    SoundPlayClip(d, winLevel, std::move(cb));
}
void SoundMasterController::SoundPlayLooseLevel(float d, Callback cb) {
    SoundPlayClip(d, looseLevel, std::move(cb));
}
void SoundMasterController::SoundPlayGetStar(float d, Callback cb) {
    SoundPlayClip(d, getStar, std::move(cb));
}
void SoundMasterController::SoundPlayBuy(float d, Callback cb) {
    SoundPlayClip(d, buy, std::move(cb));
}
void SoundMasterController::SoundPlayMovesLeft(float d, Callback cb) {
    SoundPlayClip(d, leftMoves5, std::move(cb));
}
void SoundMasterController::SoundPlayTimeLeft(float d, Callback cb) {
    SoundPlayClip(d, leftSeconds10, std::move(cb));
}
void SoundMasterController::SoundPlayGood(float d, Callback cb) {
    SoundPlayClip(d, good, std::move(cb));
}
// Unlike the other named sounds, this one uses a temporary source at the controller's position, so
// it leaves the click source alone but falls under the positional limit.
void SoundMasterController::SoundPlayDropItem(float d, Callback cb) {
    SoundPlayClipAtPos(d, dropItem, std::move(cb), transform().position(), 1);
}

}  // namespace ef::game
