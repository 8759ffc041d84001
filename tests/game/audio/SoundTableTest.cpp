/*
 * Checks the JSON manifest that maps sound names to clip files, against the names the game asks
 * for. The manifest is loaded or parsed into a result that holds either the table or an error
 * text, and from there it builds an AudioManager, fills the clip fields of other components, or is
 * read by a manager that was given its path. Malformed text is refused as a whole, while a clip
 * file that cannot be loaded only leaves its own name silent.
 */
#include "tests/game/audio/AudioFixture.hpp"

#include "engine/platform/Paths.hpp"
#include "game/audio/AudioManifest.hpp"
#include "game/audio/SoundMasterController.hpp"
#include "game/audio/StickClashAudioManager.hpp"

namespace ef::game::test {
namespace {

using audio_SoundTable = AudioFixture;

// Every name the game passes to Shot / PlayMusic.
const std::vector<std::string> kEffects = {
    "button",      "Click",      "ClickCoinPet",  "PlayerSwap",   "JumpFire",   "JumpIce",
    "jump",        "Die",        "YeahMale",      "YeahFemale",   "Yeah",       "OpenDoor",
    "CloseDoor",   "KeyCollect", "BreakCage",     "GatCan",       "pushbutton", "RockFail",
    "SpikeBreak",  "Diamon",     "MagnetCollect", "LetterColect", "EggCrack",   "Win",
    "RandomSFX",   "Spin",       "BoxAppear",     "OpenBox",      "OpenCard",   "LevelUp",
    "StartAttack", "EnemyYeah",  "EnemyDead"};
// A track added to the manifest has to be added here too, because a test below compares the number
// of tracks with this list. Effects are checked by name only.
const std::vector<std::string> kMusic = {"BG", "BossBG"};

// The check runs from the names to the manifest, so an effect that the manifest has but kEffects
// lacks goes unnoticed.
TEST_F(audio_SoundTable, EveryNameOfTheTableHasARealSound) {
    auto manifest = AudioManifest::Load();
    ASSERT_TRUE(manifest.ok()) << manifest.error();
    AudioManager* m = manifest->AddManager(*scene().CreateGameObject("Audio"));

    for (const std::string& name : kEffects) {
        const Sound* s = m->GetSoundByName(name);
        // These two checks must abort the test, since the following lines dereference the sound
        // and take the first of its clips.
        ASSERT_NE(s, nullptr) << "no sound named " << name;
        ASSERT_FALSE(s->clips.empty()) << name << " has no clip that loads";
        EXPECT_GT(s->clips.front()->length(), 0.0f) << name;
    }
    for (const std::string& name : kMusic) {
        std::shared_ptr<ef::AudioClip> clip;
        // The clip stays null when no track has the name, which the assertion after the loop
        // reports.
        for (const MusicTrack& t : m->tracks)
            if (t.name == name) clip = t.track;
        ASSERT_NE(clip, nullptr) << "no music track named " << name;
        EXPECT_GE(clip->length(), 30.0f) << name << " is too short to loop under a level";
    }

    m->Shot("Diamon");
    EXPECT_EQ(m->sfx->oneShotCount(), 1);
    m->PlayMusic("BG");
    RunSeconds(0.5f);
    EXPECT_TRUE(m->music->isPlaying());
    EXPECT_FLOAT_EQ(m->music->volume, 0.7f);
}

TEST_F(audio_SoundTable, ComponentClipsComeFromTheManifest) {
    auto manifest = AudioManifest::Load();
    ASSERT_TRUE(manifest.ok()) << manifest.error();
    ef::GameObject* go = scene().CreateGameObject("Map");
    // Both components sit on one object; the overload of ApplyTo picks the manifest entries by the
    // component's type.
    auto* map = go->AddComponent<SoundMasterController>();
    auto* arena = go->AddComponent<StickClashAudioManager>();
    manifest->ApplyTo(*map);
    manifest->ApplyTo(*arena);
    // The fields are listed by hand, so a new clip field is covered only once it is added here.
    for (const auto& clip :
         {map->menuClick, map->menuPopup, map->menuCheck, map->screenChange, map->winCoins,
          map->winLevel, map->looseLevel, map->getStar, map->buy, map->leftMoves5,
          map->leftSeconds10, map->good, map->dropItem, arena->attackLoopClip})
        EXPECT_NE(clip, nullptr);
    // This is the opposite direction: an entry whose file does not load gives a null clip, and the
    // failure prints the file's name.
    for (const auto& e : manifest->clips())
        EXPECT_NE(manifest->Clip(e.component, e.field), nullptr) << e.file;
}

TEST_F(audio_SoundTable, AManagerLaidOutInASceneFileReadsItsManifest) {
    ef::GameObject* go = scene().CreateGameObject("Audio");
    go->AddComponent<ef::AudioSource>();
    go->SetActive(false);  // a scene file sets the fields before the manager wakes
    auto* m = go->AddComponent<AudioManager>();
    // The manager reads this path when it wakes, so it has to be set before the object is
    // activated.
    m->manifest = "audio/sounds.json";
    go->SetActive(true);
    EXPECT_NE(m->GetSoundByName("OpenDoor"), nullptr);
    EXPECT_EQ(m->tracks.size(), kMusic.size());
}

// Each reason is a part of the error text, and it names the place of the fault, as in sounds[0],
// so that whoever edits the manifest can find the entry.
TEST_F(audio_SoundTable, BrokenManifestsAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // The cases go from the whole document inwards: syntax, top-level type, type of a list, then
    // single entries. A missing key gives the same message as one of the wrong type. File names
    // that climb out of the audio folder or start at the root are refused.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "must be an object"},
        {R"({"sounds": {}})", "\"sounds\" must be a list"},
        {R"({"sounds": [{"files": ["a.wav"]}]})", "sounds[0]: \"name\" must be a string"},
        {R"({"sounds": [{"name": "a", "files": ["../../secret.wav"]}]})",
         "files[0] must name a file inside"},
        {R"({"tracks": [{"name": "BG", "file": "/etc/passwd"}]})",
         "tracks[0]: \"file\" must name a file inside"},
        {R"({"clips": [{"component": "Saw", "file": "a.wav"}]})",
         "clips[0]: \"field\" must be a string"},
    };
    for (const Case& c : cases) {
        // The second argument is the folder that the file names are relative to and must stay
        // inside.
        auto m = AudioManifest::Parse(c.json, ef::paths::Content("audio"));
        ASSERT_FALSE(m.ok()) << c.json;
        EXPECT_NE(m.error().find(c.reason), std::string::npos) << c.json << " -> " << m.error();
    }
    auto missing = AudioManifest::Load(ef::paths::Content("audio/none.json"));
    ASSERT_FALSE(missing.ok());
    // The error for an absent manifest has to contain the file's name.
    EXPECT_NE(missing.error().find("none.json"), std::string::npos);
}

// An absent clip file is no parse error. The name stays known with an empty clip list, and playing
// it does nothing, so one bad file cannot take the other sounds away.
TEST_F(audio_SoundTable, AClipFileThatDoesNotLoadLeavesItsNameSilent) {
    auto manifest = AudioManifest::Parse(
        R"({"sounds": [{"name": "ghost", "files": ["ghost.wav"]}]})", ef::paths::Content("audio"));
    ASSERT_TRUE(manifest.ok()) << manifest.error();
    AudioManager* m = manifest->AddManager(*scene().CreateGameObject("Audio"));
    ASSERT_NE(m->GetSoundByName("ghost"), nullptr);
    EXPECT_TRUE(m->GetSoundByName("ghost")->clips.empty());
    m->Shot("ghost");
    EXPECT_EQ(m->sfx->oneShotCount(), 0);
}

}  // namespace
}  // namespace ef::game::test
