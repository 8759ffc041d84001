// Hearts, magnets and trial skins, free and for a rewarded video, through real physics
// triggers; videos answer at once through the instant ad provider unless held on screen.
#include <gtest/gtest.h>

#include "engine/platform/Paths.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameConfig.hpp"
#include "game/elements/HeartInGame.hpp"
#include "game/elements/MagnetItem.hpp"
#include "game/elements/SkinInGame.hpp"
#include "game/level/AdsMessagePanel.hpp"
#include "game/services/AdPrompt.hpp"
#include "tests/game/elements/PickupFixture.hpp"

namespace ef::game::test {
namespace {

// An ad prompt popup in the level (AdPrompt): it records what it was asked to offer and keeps
// what to run once its video is watched.
class RecordingPrompt : public AdPrompt {
    EF_COMPONENT(RecordingPrompt)
  public:
    // One entry for each offer in the order made, so a test can check both how many times the
    // popup was asked and for what.
    std::vector<std::pair<AdPromptItemType, int>> prompts;
    std::function<void()> watched;
    void ShowAds(AdPromptItemType type, int id, std::function<void()> onReward) override {
        prompts.emplace_back(type, id);
        // Kept and not run, so a test can look at the item while the offer is open and then call
        // `watched` itself. A later offer replaces the earlier callback.
        watched = std::move(onReward);
    }
};

// Adds a complete walk in and out of an item, a look at the animation its skeleton plays, and
// counters for two bus events to the pick-up level.
class PickupItemTest : public PickupFixture {
  protected:
    // A character comes from the side into the item at `at`, and steps back out.
    void Touch(bool fire, ef::Vec2 at) {
        // The capsule is one unit tall with its feet at the body's position, so half a unit is
        // taken off to centre it on the item. For an item at {2, 1} the body starts at {-1, 0.5}
        // and moves to {2, 0.5}.
        ef::GameObject* who = Body(fire, {at.x - 3, at.y - 0.5f});
        // The body exists away from the item for a step first, so the move that follows is a real
        // entry into the trigger.
        Steps(1);
        MoveTo(who, {at.x, at.y - 0.5f});
        Steps(2);
        MoveTo(who, {at.x - 3, at.y - 0.5f});
        Steps(2);
        ef::GameObject::Destroy(who);
        // Lets the destruction take effect, so the next touch is made by its own character alone.
        Steps(1);
    }
    // Expects a child called "Item" holding the skeleton, as the heart, magnet and skin prefabs
    // have. An idle track gives an empty string instead of a null dereference.
    static std::string Animation(ef::GameObject* item) {
        auto* ske = item->transform().Find("Item")->gameObject().GetComponent<ef::Skeleton2D>();
        const ef::SkeletonTrack* t = ske->GetCurrent(0);
        return t ? t->animation : "";
    }
    // One entry is added per event and the payload is ignored, so the size of each list is the
    // number of events heard since `ListenToBus`.
    std::vector<std::string> updateCoin, updateSkin;
    void ListenToBus() {
        EventDispatcher::RegisterListener(
            EventID::UpdateCoin, MakeListener(this, 11, [this](ef::Component*, const std::any&) {
                updateCoin.push_back("coin");
            }));
        EventDispatcher::RegisterListener(
            EventID::UpdateShopSkin,
            MakeListener(this, 12, [this](ef::Component*, const std::any&) {
                updateSkin.push_back("skin");
            }));
    }
};

// --- hearts --------------------------------------------------------------------------------------

TEST_F(PickupItemTest, FreeHeartIsTakenOnceForGood) {
    ListenToBus();
    ef::GameObject* heart = Place("Heart", {2, 1});
    Steps(1);
    EXPECT_EQ(Animation(heart), "collect");
    Touch(true, {2, 1});
    EXPECT_FALSE(heart->activeSelf());
    // A fresh store holds one heart and the reward is two, so the player now has three.
    EXPECT_EQ(GameConfig::Heart(), 1 + GameConfig::HeartAdReward);
    // This saved value is what keeps the next free heart hidden below. The rewarded heart placed
    // beside that one shows that it does not affect rewarded hearts.
    EXPECT_EQ(ef::Prefs::GetInt(HeartInGame::kFreeHeartKey), 1);
    EXPECT_EQ(Count("MagnetCollect"), 1);
    EXPECT_EQ(Flying(hud, "HeartFake"), 1) << "the heart flies to the interface";
    EXPECT_EQ(updateCoin.size(), 1u);
    EXPECT_EQ(Videos(), 0);

    // The free heart of the next level does not come up again; a rewarded one does.
    ef::GameObject* next = Place("Heart", {5, 1});
    ef::GameObject* ads = Place("HeartAds", {8, 1});
    Steps(1);
    EXPECT_FALSE(next->activeSelf());
    EXPECT_TRUE(ads->activeSelf());
    EXPECT_EQ(Animation(ads), "free");
}

TEST_F(PickupItemTest, RewardedHeartGrantsOnlyAfterAWatchedVideo) {
    ef::GameObject* heart = Place("HeartAds", {2, 1});
    auto* item = heart->GetComponent<HeartInGame>();

    // Holding the video splits the touch from its outcome. `Releases` presses the button again
    // before each half, so letting go before the video and after it are proved separately; an
    // instant answer would merge the two.
    facade->net->holdOnScreen = true;
    VideosWatched(false);
    EXPECT_TRUE(Releases([&] { Touch(true, {2, 1}); })) << "the controls go before the video";
    EXPECT_TRUE(Releases([&] { facade->net->Close(); })) << "and after its failure";
    facade->net->holdOnScreen = false;
    EXPECT_TRUE(heart->activeSelf()) << "a failed video leaves the heart in place";
    EXPECT_TRUE(item->canWatchAds);
    EXPECT_EQ(GameConfig::Heart(), 1);
    EXPECT_EQ(Videos(), 1);
    // The whole list is compared, so a failed video may write this one event and nothing else.
    EXPECT_EQ(Analytics(), std::vector<std::string>{"RewardVideoAd Cancel=LiveInGame"});
    EXPECT_EQ(AnalyticsService::rewardIDIP, RewardID::LiveInGame) << "the request was logged";

    VideosWatched(true);
    facade->net->holdOnScreen = true;
    EXPECT_TRUE(Releases([&] { Touch(false, {2, 1}); }));
    EXPECT_TRUE(Releases([&] {
        // A watched video is reported in two calls, the reward first and then the close. Closing
        // without the reward is how the failure above was made.
        facade->net->Reward();
        facade->net->Close();
    })) << "and after the watched video";
    facade->net->holdOnScreen = false;
    EXPECT_FALSE(heart->activeSelf());
    EXPECT_FALSE(item->canWatchAds);
    EXPECT_EQ(GameConfig::Heart(), 1 + GameConfig::HeartAdReward);
    // Were this key set here, a player who watched a video would lose the free heart of a later
    // level.
    EXPECT_EQ(ef::Prefs::GetInt(HeartInGame::kFreeHeartKey), 0)
        << "a rewarded heart is not the free one";
    EXPECT_EQ(Flying(hud, "HeartFake"), 1);
    // Only the last event is read, because the cancel from the first attempt is still in the
    // queue.
    EXPECT_EQ(Analytics().back(), "RewardVideoAd Completed=LiveInGame");
}

TEST_F(PickupItemTest, AdPromptTakesOverWhenTheRemoteAsksForIt) {
    remote().UseAdsInGameMessage = true;
    auto* popup = scene().CreateGameObject("AdsMessagePanel")->AddComponent<RecordingPrompt>();
    ef::GameObject* heart = Place("HeartAds", {2, 1});
    Touch(true, {2, 1});
    ASSERT_EQ(popup->prompts.size(), 1u);
    EXPECT_EQ(popup->prompts[0].first, AdPromptItemType::Heart);
    EXPECT_EQ(Videos(), 0) << "the popup asks for the video itself";
    EXPECT_TRUE(heart->activeSelf());
    // Running the kept callback plays the part of a watched video. The heart grants itself here
    // although the provider was never called, which shows the grant hangs on the callback alone.
    popup->watched();
    EXPECT_FALSE(heart->activeSelf());
    EXPECT_EQ(GameConfig::Heart(), 3);
    EXPECT_EQ(Analytics(), std::vector<std::string>{"RewardVideoAd Completed=LiveInGame"});

    // Without a popup in the scene the video is asked for directly.
    ef::GameObject::Destroy(&popup->gameObject());
    // The popup has to be gone before the next heart is touched. The remote flag stays on, so what
    // follows is decided by the missing popup and not by the setting.
    Steps(1);
    Place("HeartAds", {6, 1});
    Touch(true, {6, 1});
    EXPECT_EQ(Videos(), 1);
    // Three hearts from the popup's grant plus two from this video, which the instant provider
    // answers as watched.
    EXPECT_EQ(GameConfig::Heart(), 5);
}

// The shipped popup (the level canvas carries it): what it shows for each item, a failed video
// that keeps it open for another try, and the watched one that grants and closes it.
TEST_F(PickupItemTest, ShippedAdPromptOffersTheMagnetUntilItsVideoIsWatched) {
    remote().UseAdsInGameMessage = true;
    ef::SceneFileOptions options;
    options.prefabRoot = ef::paths::Content("prefabs");
    // Loaded directly because `Place` looks only among the elements, while this popup belongs to
    // the interface prefabs.
    auto made = ef::InstantiatePrefab("ui/AdsMessagePanel", scene(), options);
    ASSERT_TRUE(made) << made.error();
    auto* panel = (*made)->GetComponent<AdsMessagePanel>();
    ASSERT_TRUE(panel && panel->adsButton && panel->closeButton && panel->magnetText);
    EXPECT_FALSE(panel->IsOpen());

    ef::GameObject* magnet = Place("MagnetAds", {2, 1});
    const float before = GameConfig::MagnetTime();
    Touch(true, {2, 1});
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_TRUE(panel->magnetObject->activeSelf());
    EXPECT_FALSE(panel->heartObject->activeSelf());
    EXPECT_FALSE(panel->playerObject->activeSelf());
    EXPECT_EQ(panel->magnetText->text, "+90s");
    EXPECT_EQ(panel->adsButtonText->text, AdsMessagePanel::kGetText);
    EXPECT_EQ(Videos(), 0) << "nothing is asked for until the player chooses to watch";

    VideosWatched(false);
    // Pressing the button is what asks for the video. The same button is pressed again for the
    // second try, without the magnet being touched anew.
    panel->adsButton->onClick.Invoke();
    Steps(2);
    EXPECT_EQ(Videos(), 1);
    EXPECT_TRUE(panel->IsOpen()) << "a failed video keeps the offer";
    EXPECT_TRUE(magnet->activeSelf());
    EXPECT_EQ(GameConfig::MagnetTime(), before);

    VideosWatched(true);
    panel->adsButton->onClick.Invoke();
    Steps(2);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(magnet->activeSelf());
    EXPECT_EQ(GameConfig::MagnetTime(), before + remote().MagnetTime);
    // The order matters as much as the names. The popup opened once and stayed open through the
    // failure, so there is one OpenPopup for two tries. The grant then adds the magnet's own
    // completion after the popup's.
    EXPECT_EQ(Analytics(),
              (std::vector<std::string>{
                  "ChannelFollow AdsMessage=OpenPopup", "RewardVideoAd Cancel=AdsMessageRequest",
                  "Reward_Completed", "RewardVideoAd Completed=AdsMessageRequest",
                  "RewardVideoAd Completed=MagnetGame"}));

    // A skin shows the two characters and "试完"; closing drops the offer unwatched.
    bool granted = false;
    // Offered straight to the popup with no item in the level, so the flag alone tells whether the
    // reward was given.
    panel->ShowAds(AdPromptItemType::Skin, 3, [&] { granted = true; });
    EXPECT_TRUE(panel->playerObject->activeSelf());
    EXPECT_FALSE(panel->magnetObject->activeSelf());
    EXPECT_EQ(panel->adsButtonText->text, AdsMessagePanel::kTrySkinText);
    // Both previews wear the offered skin, though this showing is the first to wake them.
    ASSERT_TRUE(panel->playerFire && panel->playerIce);
    // The id is appended to a prefix for each character: skin 3 becomes "Char/B3" on the fire
    // preview and "Char/G3" on the ice one.
    EXPECT_EQ(panel->playerFire->player().skin().name(), "Char/B3");
    EXPECT_EQ(panel->playerIce->player().skin().name(), "Char/G3");
    panel->closeButton->onClick.Invoke();
    EXPECT_FALSE(panel->IsOpen());
    // A press after closing must do nothing. The count stays at the two videos the magnet asked
    // for, and the callback is not run.
    panel->adsButton->onClick.Invoke();
    Steps(2);
    EXPECT_FALSE(granted);
    EXPECT_EQ(Videos(), 2);
}

// --- magnets -------------------------------------------------------------------------------------

TEST_F(PickupItemTest, FreeMagnetIsSilentForTheIceCharacterOnly) {
    for (const bool fire : {true, false}) {
        SCOPED_TRACE(fire ? "fire" : "ice");
        // Sounds are cleared and the magnet time is read afresh on each pass, because both build
        // up over the loop and the expectations concern one magnet.
        sounds.clear();
        const float before = GameConfig::MagnetTime();
        const int taken = ef::Prefs::GetInt(MagnetItem::kFreeMagnetKey);
        ef::GameObject* magnet = Place("Magnet", {fire ? 2.0f : 10.0f, 1});
        Steps(1);
        Touch(fire, magnet->transform().position().xy());
        EXPECT_FALSE(magnet->activeSelf());
        EXPECT_EQ(Count("MagnetCollect"), fire ? 1 : 0);
        EXPECT_EQ(GameConfig::MagnetTime(), before + remote().MagnetTime);
        // The count goes from 0 to 1 and then to 2. The second magnet is still offered because
        // only one had been taken when it appeared.
        EXPECT_EQ(ef::Prefs::GetInt(MagnetItem::kFreeMagnetKey), taken + 1);
    }
    EXPECT_EQ(Flying(hud, "MagnetFake"), 2) << "each magnet flies to the interface";
    EXPECT_EQ(Videos(), 0);
}

TEST_F(PickupItemTest, FreeMagnetIsHiddenOnceTwoHaveBeenTaken) {
    for (const int taken : {0, 1, 2, 3}) {
        SCOPED_TRACE(taken);
        // Written before the magnet is placed, since the magnet reads the count when it starts.
        ef::Prefs::SetInt(MagnetItem::kFreeMagnetKey, taken);
        ef::GameObject* free = Place("Magnet", {0, 5});
        ef::GameObject* ads = Place("MagnetAds", {3, 5});
        Steps(1);
        // Shown for 0 and 1, hidden for 2 and 3. The value past the limit guards against a test
        // for exactly two.
        EXPECT_EQ(free->activeSelf(), taken < 2);
        EXPECT_TRUE(ads->activeSelf());
        if (free->activeSelf()) {
            EXPECT_EQ(Animation(free), "collect");
        }
        EXPECT_EQ(Animation(ads), "free");
        ef::GameObject::Destroy(free);
        ef::GameObject::Destroy(ads);
        Steps(1);
    }
}

TEST_F(PickupItemTest, RewardedMagnetRetryDependsOnWhoTriedIt) {
    VideosWatched(false);
    // Fire: locked until 1 s after the failed video.
    ef::GameObject* magnet = Place("MagnetAds", {2, 1});
    auto* item = magnet->GetComponent<MagnetItem>();
    // The video is not held here, so it fails within the touch itself and this covers the whole
    // attempt at once.
    EXPECT_TRUE(Releases([&] { Touch(true, {2, 1}); })) << "the failed video lets go";
    EXPECT_TRUE(magnet->activeSelf());
    EXPECT_FALSE(item->canWatchAds);
    EXPECT_EQ(Count("MagnetCollect"), 1);
    // A full touch takes six steps and is over before the lock ends, so the character really meets
    // the magnet while it is locked.
    Touch(true, {2, 1});
    EXPECT_EQ(Videos(), 1) << "no second video within the second";
    Seconds(1.0f);
    EXPECT_TRUE(item->canWatchAds);

    // Ice: can try again at once.
    EXPECT_TRUE(Releases([&] { Touch(false, {2, 1}); }));
    EXPECT_TRUE(Releases([&] { Touch(false, {2, 1}); }));
    // One from fire's first touch and two from ice. Fire's touch during the lock added none.
    EXPECT_EQ(Videos(), 3);
    EXPECT_TRUE(item->canWatchAds);
    EXPECT_EQ(GameConfig::MagnetTime(), 0);

    VideosWatched(true);
    EXPECT_TRUE(Releases([&] { Touch(false, {2, 1}); })) << "every outcome lets go";
    EXPECT_FALSE(magnet->activeSelf());
    EXPECT_EQ(GameConfig::MagnetTime(), remote().MagnetTime);
    EXPECT_EQ(Flying(hud, "MagnetFake"), 1);
    // A magnet paid for with a video does not use up one of the two free ones.
    EXPECT_EQ(ef::Prefs::GetInt(MagnetItem::kFreeMagnetKey), 0);
    EXPECT_EQ(Analytics().back(), "RewardVideoAd Completed=MagnetGame");
}

// --- trial skins
// ----------------------------------------------------------------------------------

TEST_F(PickupItemTest, TrialSkinShowsOnlyWhatThePlayerCouldTry) {
    constexpr int kOwned = 5;    // a premium skin: owned from the first run
    constexpr int kLocked = 10;  // a coin skin not bought
    GameConfig::SetSelectedSkin(3);
    GameConfig::UnlockSkin(3);
    struct Case {
        int skin;
        bool free;
        bool shown;
        const char* animation;
    };
    // Skin 3 is worn and owned, so it is hidden either way. The locked skin is shown both ways,
    // with its own animation for each. The owned skin that is not worn comes up only when the
    // trial is free.
    for (const Case& c : {Case{3, true, false, ""}, Case{3, false, false, ""},
                          Case{kLocked, true, true, "try2"}, Case{kLocked, false, true, "try"},
                          Case{kOwned, true, true, "try2"}, Case{kOwned, false, false, ""}}) {
        SCOPED_TRACE(std::to_string(c.skin) + (c.free ? " free" : " rewarded"));
        // The layout callback runs before the first step, so the item already has its skin and
        // flag when it decides whether to show.
        ef::GameObject* item = Place("SkinTry", {0, 5}, [&](ef::GameObject& o) {
            o.GetComponent<SkinInGame>()->skinIndex = c.skin;
            o.GetComponent<SkinInGame>()->isFreeTrySkin = c.free;
        });
        Steps(1);
        EXPECT_EQ(item->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(Animation(item), c.animation);
        }
        ef::GameObject::Destroy(item);
        Steps(1);
    }
}

TEST_F(PickupItemTest, TrialSkinDressesItsPreviewsAndAppliesTheSkin) {
    ListenToBus();
    GameConfig::SetSelectedSkin(3);  // not owned: nothing to go back to
    ef::GameObject* item = Place("SkinTry", {2, 1}, [](ef::GameObject& o) {
        o.GetComponent<SkinInGame>()->skinIndex = 12;
        o.GetComponent<SkinInGame>()->isFreeTrySkin = true;
    });
    Steps(1);
    auto* skin = item->GetComponent<SkinInGame>();
    EXPECT_EQ(skin->boySkeleton->player().skin().name(), "Char/B12");
    EXPECT_EQ(skin->girlSkeleton->player().skin().name(), "Char/G12");

    EXPECT_TRUE(Releases([&] { Touch(false, {2, 1}); })) << "when touched and when applied";
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(GameConfig::SelectedSkin(), 12);
    // Skin 3 was selected but not owned, so zero is stored as the skin to return to. The rewarded
    // test below has an owned skin selected, and there its index is kept.
    EXPECT_EQ(GameConfig::LastSelectedSkin(), 0);
    EXPECT_EQ(updateSkin.size(), 1u);
    // A free trial is touched and applied in one go, and sounds once. The rewarded one sounds on
    // the touch and again on the reward.
    EXPECT_EQ(Count("MagnetCollect"), 1);
    EXPECT_EQ(Analytics(), std::vector<std::string>{SkinInGame::kFreeTryEvent});
    EXPECT_EQ(Videos(), 0);
}

TEST_F(PickupItemTest, RewardedTrialSkinAppliesAfterTheVideoAndKeepsTheOwnedSkinToGoBackTo) {
    GameConfig::SetSelectedSkin(5);  // premium: owned
    ef::GameObject* item = Place(
        "SkinTry", {2, 1}, [](ef::GameObject& o) { o.GetComponent<SkinInGame>()->skinIndex = 10; });
    Steps(1);
    // As with the heart, the video is held so that the release on touch and the release after the
    // failure are each seen alone.
    facade->net->holdOnScreen = true;
    VideosWatched(false);
    EXPECT_TRUE(Releases([&] { Touch(true, {2, 1}); })) << "when touched";
    EXPECT_TRUE(Releases([&] { facade->net->Close(); })) << "and after the failed video";
    facade->net->holdOnScreen = false;
    EXPECT_TRUE(item->activeSelf());
    EXPECT_EQ(GameConfig::SelectedSkin(), 5);
    EXPECT_EQ(Analytics(), std::vector<std::string>{"RewardVideoAd Cancel=TrySkinInGame"});

    VideosWatched(true);
    // The failed attempt already made its sound on the touch, so the list is emptied to count the
    // successful attempt by itself.
    sounds.clear();
    Touch(true, {2, 1});
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(GameConfig::SelectedSkin(), 10);
    // Skin 5 is owned, so it is remembered as the one to go back to when the trial of skin 10 is
    // over.
    EXPECT_EQ(GameConfig::LastSelectedSkin(), 5);
    EXPECT_EQ(Count("MagnetCollect"), 2) << "on the touch and again after the video";
}

}  // namespace
}  // namespace ef::game::test
