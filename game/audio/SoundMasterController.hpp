#pragma once
// SoundMasterController: the level map's small clip player (click, popup, win sounds ...) with
// its own sound switch, music switch and volume in the settings store ("mk_soundon",
// "mk_musicon", "mk_volume"). Not a scene singleton: the first one created claims Instance()
// and any later one destroys its own object.
//
// Clip routines wait `playDelay` seconds of scaled game time, play, wait while the clip plays
// and then call the optional callback. While the sound switch is off they end at once without
// the callback. Positional clips get a temporary object each, at most audioSoucesMaxCount at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

namespace ef::game {

class SoundMasterController : public ef::Component {
    EF_COMPONENT(SoundMasterController)
  public:
    using Clip = std::shared_ptr<ef::AudioClip>;
    using Callback = std::function<void()>;

    bool soundOn = true;
    bool musicOn = true;
    float volume = 1;  // 0..1
    std::string saveNameSound = "mk_soundon";
    std::string saveNameMusic = "mk_musicon";
    std::string saveNameVolume = "mk_volume";

    // aSclick and aSloop fall back to this object's own audio source when empty.
    ef::Ref<ef::AudioSource> aSclick;
    ef::Ref<ef::AudioSource> aSbkg;
    ef::Ref<ef::AudioSource> aSloop;

    Clip menuClick, menuPopup, menuCheck, screenChange, winCoins, winLevel, looseLevel, getStar,
        buy, leftMoves5, leftSeconds10, good, dropItem;

    std::vector<ef::Ref<ef::AudioSource>> tempAudioSources;  // positional sources playing now
    int audioSoucesMaxCount = 10;

    // The live controller, or nullptr.
    static SoundMasterController* Instance();

    bool SoundOn() const { return soundOn; }
    void SetSoundOn(bool on);
    bool MusicOn() const { return musicOn; }
    void SetMusicOn(bool on);
    float Volume() const { return volume; }
    void SetVolume(float v);  // clamped to 0..1, stored, applied

    ef::Routine PlayClip(float playDelay, Clip aC, Callback callBack);
    ef::Routine PlayClipAtPoint(float playDelay, Clip aC, Callback callBack, ef::Vec3 pos,
                                float volumeK);
    ef::Routine PlayLoopClip(float playDelay, bool loop, Clip aC, Callback callBack);
    void StopLoopClip();
    void ApplyVolume();
    // A new object at `pos` (world units) carrying a fresh audio source.
    ef::AudioSource* CreateASAtPos(ef::Vec3 pos);

    void SoundPlayClip(float playDelay, Clip aC, Callback callBack = {});
    void SoundPlayClipAtPos(float playDelay, Clip aC, Callback callBack, ef::Vec3 pos,
                            float volumeK);

    void SoundPlayClick(float playDelay, Callback callBack = {});
    void SoundPlayPopUp(float playDelay, Callback callBack = {});
    void SoundPlayCheck(float playDelay, Callback callBack = {});
    void SoundPlayScreenChange(float playDelay, Callback callBack = {});
    void SoundPlayWinCoins(float playDelay, Callback callBack = {});
    void SoundPlayWinLevel(float playDelay, Callback callBack = {});
    void SoundPlayLooseLevel(float playDelay, Callback callBack = {});
    void SoundPlayGetStar(float playDelay, Callback callBack = {});
    void SoundPlayBuy(float playDelay, Callback callBack = {});
    void SoundPlayMovesLeft(float playDelay, Callback callBack = {});
    void SoundPlayTimeLeft(float playDelay, Callback callBack = {});
    void SoundPlayGood(float playDelay, Callback callBack = {});
    void SoundPlayDropItem(float playDelay, Callback callBack = {});

    void Awake() override;
    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    ef::AudioSource* ClickSource();
    ef::AudioSource* LoopSource();
    static inline ef::RefBase instance_;
};

}  // namespace ef::game
