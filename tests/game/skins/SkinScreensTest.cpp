// The skin screens through the shipped home scene: the preview on the home panel, the skin shop
// page with its coin roll, the new-skin popup after a rescue, and the trial from home.
#include <algorithm>

#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/time/WallClock.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/dailies/SpinRules.hpp"
#include "game/dailies/StoredTime.hpp"
#include "game/services/ToastMgr.hpp"
#include "game/skins/HomeSkinUI.hpp"
#include "game/skins/RandomAnimPlayer.hpp"
#include "game/skins/SkinShopMgr.hpp"
#include "tests/game/home/HomeFixture.hpp"

namespace ef::game::test {
namespace {

class SkinScreens : public HomeFixture {
  protected:
    // Home after winning `won` levels, with `gold` coins.
    void ComeHome(int won, float gold = 0) {
        GameConfig::SetLevelUnlocked(won);
        GameConfig::SetCurrentLevel(won + 1);
        GameConfig::SetGold(gold);
        MainMenuFlags::isHome = true;
        LoadHome();
    }
    HomeSkinUI* preview() { return HomeSkinUI::Existing(); }
    SkinShopMgr* shop() { return SkinShopMgr::Existing(); }
    void ShowOnPreview(int skin) {
        preview()->index = skin;
        preview()->CheckSkin();
    }
    // Taps on elements shown by the frame before are laid out first.
    void Press(std::string_view name) {
        Frames(1);
        Tap(name);
    }
    void PressForVideo(std::string_view name) {
        Frames(1);
        TapForVideo(name);
    }
    // A tab shown by the shop, laid out for taps.
    void ShowTab(SkinShopType tab) {
        shop()->SelectTab(static_cast<int>(tab));
        Frames(1);
    }
    void OpenShop() {
        Press("SkinButton");
        Frames(2);
        ASSERT_EQ(currentPage(), "SkinPage");
    }
    static std::string Dress(ef::GameObject* g) {
        auto* s = g ? g->GetComponent<ef::ui::SkeletonImage>() : nullptr;
        return s ? s->player().skin().name() : "<no skeleton>";
    }
    void OwnAllCoinSkinsBut(int left) {
        for (int skin : GameConfig::skinCoinDefaults)
            if (skin != left) GameConfig::UnlockSkin(skin);
    }
    float cost() { return API::RecordOf(&API::gameRemote).RandomCost; }
    bool Interactable(std::string_view name) {
        ef::GameObject* g = Find(name);
        auto* b = g ? g->GetComponent<ef::ui::Button>() : nullptr;
        return b && b->interactable;
    }
};

// A rescue skin has one threshold, its rescue level: the home preview offers it for a video
// exactly when the shop does (the preview reads the level before the one offered now).
TEST_F(SkinScreens, TheHomePreviewAndTheShopOfferARescueSkinFromTheSameLevel) {
    const struct {
        int skin, won;
        bool offered;
    } cases[] = {
        {1, 1, false},   {1, 2, false},   {1, 3, true},    // rescue position 0, level 3
        {3, 10, false},  {3, 14, false},  {3, 15, true},   // position 1, level 15
        {26, 45, false}, {26, 84, false}, {26, 85, true},  // position 8, level 85
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "skin " << c.skin << " after " << c.won << " wins");
        ComeHome(c.won);
        ShowOnPreview(c.skin);
        EXPECT_EQ(Shown("SkinPreview/GetButton"), c.offered);
        EXPECT_EQ(Shown("SkinPreview/TryButton"), !c.offered);
        EXPECT_EQ(Shown("SkinPreview/BuyButton"), !c.offered);
        EXPECT_FALSE(Shown("SkinPreview/SelectButton"));
        OpenShop();
        ShowTab(SkinShopType::Rescue);
        Press("RescueScroll/Tile" + std::to_string(c.skin));
        EXPECT_EQ(shop()->skinIndex, c.skin);
        EXPECT_EQ(Shown("SkinPage/GetAdsButton"), c.offered);
        EXPECT_EQ(Shown("SkinPage/TryButton"), !c.offered);
        EXPECT_EQ(Shown("RescueScroll/Tile" + std::to_string(c.skin) + "/Notif"), c.offered);
    }
}

TEST_F(SkinScreens, BrowsingWrapsBetweenTheLastSkinAndTheFirstAndDressesBothPreviews) {
    ComeHome(5);
    ASSERT_EQ(preview()->index, 0);
    Press("SkinPreview/Previous");
    EXPECT_EQ(preview()->index, 29);
    EXPECT_EQ(Dress(Find("SkinPreview/Fire")), "Char/B29");
    EXPECT_EQ(Dress(Find("SkinPreview/Ice")), "Char/G29");
    Press("SkinPreview/Next");
    EXPECT_EQ(preview()->index, 0);
    EXPECT_EQ(Dress(Find("SkinPreview/Fire")), "Char/B0");
    Press("SkinPreview/Next");
    EXPECT_EQ(Dress(Find("SkinPreview/Ice")), "Char/G1");
}

TEST_F(SkinScreens, AReachedRescueSkinIsGotForAVideoAndSelected) {
    ComeHome(3);
    ShowOnPreview(1);
    PressForVideo("SkinPreview/GetButton");
    AnswerReward(false);
    EXPECT_FALSE(GameConfig::IsUnlockedSkin(1));
    PressForVideo("SkinPreview/GetButton");
    AnswerReward(true);
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(1));
    EXPECT_EQ(GameConfig::SelectedSkin(), 1);
    EXPECT_FALSE(Shown("SkinPreview/GetButton"));
    EXPECT_FALSE(Shown("SkinPreview/SelectButton")) << "the skin shown is the one in use";
    Press("SkinPreview/Previous");
    Press("SkinPreview/SelectButton");
    EXPECT_EQ(GameConfig::SelectedSkin(), 0);
}

// A skin tried from home is worn for the level it starts; the next home visit puts back the
// skin selected before, or skin 0 when that one was not owned.
TEST_F(SkinScreens, ATrialFromHomeEndsAtTheNextVisitWithTheSkinBeforeOrSkinZero) {
    const struct {
        int selected;
        bool owned;
        int restored;
    } cases[] = {{5, true, 5}, {12, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected);
        GameConfig::SetSelectedSkin(c.selected);
        if (c.owned) GameConfig::UnlockSkin(c.selected);
        ComeHome(6);
        ShowOnPreview(16);
        PressForVideo("SkinPreview/TryButton");
        AnswerReward(true);
        Seconds(1);
        EXPECT_EQ(activeIndex(), LevelSceneIndex(7));
        EXPECT_EQ(GameConfig::SelectedSkin(), 16);
        EXPECT_EQ(GameConfig::LastSelectedSkin(), c.restored);
        MainMenuFlags::isHome = true;
        LoadHome();
        EXPECT_EQ(GameConfig::SelectedSkin(), c.restored);
        EXPECT_EQ(GameConfig::LastSelectedSkin(), 100);
        EXPECT_EQ(preview()->index, c.restored);
    }
    // A stored skin to restore that is not owned (an older build's trial) falls back to 0.
    GameConfig::SetSelectedSkin(16);
    GameConfig::SetLastSelectedSkin(27);
    ComeHome(6);
    EXPECT_EQ(GameConfig::SelectedSkin(), 0);
}

TEST_F(SkinScreens, TheShopsBuyButtonOpensTheCoinTabForACoinSkinAndTheNoticeSaysWhy) {
    ComeHome(2, 0);  // no rescue skin reached yet
    EXPECT_FALSE(Shown("SkinButton/SkinNotif"));
    ShowOnPreview(12);
    Press("SkinPreview/BuyButton");
    Frames(2);
    ASSERT_EQ(currentPage(), "SkinPage");
    EXPECT_TRUE(Shown("CoinScroll"));
    EXPECT_EQ(shop()->skinShopType, SkinShopType::Coin);
    EXPECT_EQ(shop()->skinIndex, 10) << "the selected skin is no coin skin";
    EXPECT_TRUE(Shown("SkinPage/RandomButton"));
    EXPECT_EQ(TextOf("SkinPage/RandomButton/Cost"), "10000");
    Press("SkinPage/CloseButton");
    Frames(2);
    EXPECT_EQ(currentPage(), "HomePage");
    GameConfig::SetGold(cost());
    PostEvent(preview(), EventID::UpdateCoin);
    EXPECT_TRUE(Shown("SkinButton/SkinNotif"));
    EXPECT_EQ(preview()->skinShopTabIndex, static_cast<int>(SkinShopType::Coin));
}

// The roll pays and owns its skin at the press; the draws shown afterwards only end on it.
TEST_F(SkinScreens, ARollPaysAndOwnsItsSkinBeforeTheDrawsAndEndsSelectingIt) {
    ComeHome(6, 25000);
    OpenShop();
    ShowTab(SkinShopType::Coin);
    const std::vector<int> before = SkinCatalogue::CoinSkinsAvailable();
    Press("SkinPage/RandomButton");
    EXPECT_TRUE(shop()->randoming);
    EXPECT_EQ(GameConfig::Gold(), 25000 - cost());
    const std::vector<int> after = SkinCatalogue::CoinSkinsAvailable();
    ASSERT_EQ(after.size(), before.size() - 1);
    int won = -1;
    for (int skin : before)
        if (std::find(after.begin(), after.end(), skin) == after.end()) won = skin;
    EXPECT_FALSE(Shown("SkinPage/RandomButton"));
    EXPECT_FALSE(Interactable("SkinPage/CloseButton"));
    EXPECT_FALSE(Interactable("CoinPill/AdsButton")) << "the home shop buttons wait too";
    EXPECT_TRUE(Shown("CoinScroll/Tile" + std::to_string(won) + "/Lock"))
        << "the tile keeps the prize hidden until the roll shows it";
    shop()->StartRandom();  // a second press while rolling does nothing
    EXPECT_EQ(GameConfig::Gold(), 25000 - cost());
    Seconds(8.5f);
    EXPECT_FALSE(shop()->randoming);
    EXPECT_EQ(GameConfig::SelectedSkin(), won);
    EXPECT_EQ(shop()->skinIndex, won);
    EXPECT_TRUE(Interactable("SkinPage/CloseButton"));
    EXPECT_TRUE(Interactable("CoinPill/AdsButton"));
    EXPECT_TRUE(Shown("SkinPage/SelectButton"));
    EXPECT_EQ(TextOf("SkinPage/SelectButton"), "已选择");
    EXPECT_TRUE(Shown("CoinScroll/Tile" + std::to_string(won) + "/Check"));
}

TEST_F(SkinScreens, ThePageLeftMidRollEndsTheRollWithTheButtonsBack) {
    ComeHome(6, 10000);
    OpenShop();
    ShowTab(SkinShopType::Coin);
    Press("SkinPage/RandomButton");
    Seconds(1);
    ASSERT_TRUE(shop()->randoming);
    pages()->ShowDefaultPage();  // the back key, a page shown over it
    Frames(2);
    EXPECT_FALSE(shop()->randoming);
    EXPECT_EQ(GameConfig::Gold(), 0);
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(GameConfig::SelectedSkin()));
    EXPECT_TRUE(SkinCatalogue::IsCoinSkin(GameConfig::SelectedSkin()));
    EXPECT_TRUE(Interactable("CoinPill/AdsButton"));
    OpenShop();
    EXPECT_TRUE(Interactable("SkinPage/CloseButton"));
    // A selection's celebration cut short by leaving: the showcase plays again at the next visit.
    ShowTab(SkinShopType::Premium);
    Press("PremiumScroll/Tile5");
    Press("SkinPage/SelectButton");
    EXPECT_FALSE(shop()->randomAnimPlayer->enabled());
    Press("SkinPage/CloseButton");
    Frames(2);
    OpenShop();
    EXPECT_TRUE(shop()->randomAnimPlayer->enabled());
}

TEST_F(SkinScreens, TheLastCoinSkinIsPaidAndGivenAtOnce) {
    OwnAllCoinSkinsBut(28);
    ComeHome(6, 12000);
    OpenShop();
    ShowTab(SkinShopType::Coin);
    Press("SkinPage/RandomButton");
    EXPECT_FALSE(shop()->randoming);
    EXPECT_EQ(GameConfig::Gold(), 2000);
    EXPECT_EQ(GameConfig::SelectedSkin(), 28);
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(28));
    EXPECT_FALSE(Shown("SkinPage/RandomButton")) << "nothing is left to roll for";
    EXPECT_TRUE(Interactable("SkinPage/CloseButton"));
}

TEST_F(SkinScreens, ARollWithoutTheCoinsOrWithoutASkinLeftChargesNothing) {
    ComeHome(6, 9999);
    OpenShop();
    ShowTab(SkinShopType::Coin);
    Press("SkinPage/RandomButton");
    EXPECT_TRUE(Shown("SkinPage/CoinRequest"));
    EXPECT_EQ(GameConfig::Gold(), 9999);
    EXPECT_FALSE(shop()->randoming);
    Press("SkinPage/CoinRequest");
    EXPECT_FALSE(Shown("SkinPage/CoinRequest"));
    // Every coin skin owned: the roll (reached by a stale button) is refused with a message.
    OwnAllCoinSkinsBut(-1);
    GameConfig::SetGold(50000);
    shop()->StartRandom();
    Frames(1);
    EXPECT_FALSE(shop()->randoming);
    EXPECT_EQ(GameConfig::Gold(), 50000);
    ASSERT_NE(ToastMgr::Existing(), nullptr);
    EXPECT_EQ(ToastMgr::Existing()->text(), "所有金币皮肤都已拥有");
}

TEST_F(SkinScreens, TheNewSkinPopupGivesTheRescuedSkinForAVideoThenTheNextLevel) {
    GameConfig::SetNewSkinID(3);
    ComeHome(15);
    ASSERT_EQ(currentPage(), "NewSkinPage");
    EXPECT_EQ(Dress(Find("NewSkinPage/Fire")), "Char/B3");
    EXPECT_FALSE(Shown("NewSkinPage/BackButton"));
    Seconds(3);
    EXPECT_TRUE(Shown("NewSkinPage/BackButton"));
    PressForVideo("NewSkinPage/GetButton");
    AnswerReward(true);
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(3));
    EXPECT_EQ(GameConfig::SelectedSkin(), 3);
    EXPECT_FALSE(Shown("NewSkinPage/GetButton"));
    EXPECT_FALSE(Shown("NewSkinPage/BackButton"));
    Seconds(1.2f);
    Press("NewSkinPage/NextButton");
    Seconds(1);
    EXPECT_EQ(activeIndex(), LevelSceneIndex(16));
    EXPECT_EQ(GameConfig::NewSkinID(), 0);
}

TEST_F(SkinScreens, TheNewSkinPopupClosedWithoutTheVideoShowsAnInterstitialFirst) {
    GameConfig::SetNewSkinID(3);
    ComeHome(15);
    ASSERT_EQ(currentPage(), "NewSkinPage");
    Seconds(3.2f);
    const int shown = facade->Calls("ShowInterstitial");
    Press("NewSkinPage/BackButton");
    Seconds(1);
    EXPECT_EQ(facade->Calls("ShowInterstitial"), shown + 1);
    EXPECT_EQ(currentPage(), "HomePage");
    EXPECT_EQ(GameConfig::NewSkinID(), 0);
    EXPECT_FALSE(GameConfig::IsUnlockedSkin(3));
}

TEST_F(SkinScreens, AfterAWinThePreviewsCheerOnceThenIdle) {
    WinAndComeHome(4, 0);
    Seconds(1.1f);
    auto playing = [&](const char* name) {
        auto* s = Find(name)->GetComponent<ef::ui::SkeletonImage>();
        const ef::SkeletonTrack* t = s->GetCurrent(0);
        return t ? t->animation : std::string("<none>");
    };
    EXPECT_EQ(playing("SkinPreview/Fire").rfind("boy_win_", 0), 0u) << playing("SkinPreview/Fire");
    EXPECT_EQ(playing("SkinPreview/Ice").rfind("girl_win_", 0), 0u) << playing("SkinPreview/Ice");
    Seconds(6);
    EXPECT_EQ(playing("SkinPreview/Fire"), "boy_idle");
    EXPECT_EQ(playing("SkinPreview/Ice"), "girl_idle");
}

TEST_F(SkinScreens, TheSpinAndPetDotsFollowTheFreeSpinAndTheSavedPetCoins) {
    GameConfig::SetCoinPetSaved(5001);
    ComeHome(6);
    EXPECT_TRUE(Shown("SpinButton/SpinNotif")) << "no spin yet";
    // The pet button itself waits for the pet shop; its dot is set all the same.
    EXPECT_TRUE(Find("PetButton/Notif")->activeSelf());
    WallClock::SetNow(StoredTime::Parse("2027-03-01 10:00:00", StoredTime::LegacyZone::Utc));
    StoredTime::Write(SpinRules::kKeyTimeSpin, WallClock::UtcNow() - 3600);
    GameConfig::SetCoinPetSaved(5000);
    ComeHome(6);
    EXPECT_FALSE(Shown("SpinButton/SpinNotif")) << "an hour to the next free spin";
    EXPECT_NEAR(preview()->timeRemaining, 3600, 1);
    EXPECT_FALSE(Find("PetButton/Notif")->activeSelf());
}

// The offer of the layout's skin moves on to another not-owned skin of its list once that one
// is owned, and gives its place to the hearts when the list is used up.
TEST_F(SkinScreens, TheHomeSkinOfferMovesOnAndEndsWithTheHearts) {
    ComeHome(6);
    ASSERT_TRUE(Shown("SkinOffer"));
    EXPECT_EQ(Dress(Find("SkinOffer/Fire")), "Char/B13");
    PressForVideo("SkinOffer");
    AnswerReward(true);
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(13));
    EXPECT_EQ(GameConfig::SelectedSkin(), 13);
    const std::string next = Dress(Find("SkinOffer/Fire"));
    EXPECT_NE(next, "Char/B13");
    for (int skin : {10, 15, 18}) GameConfig::UnlockSkin(skin);
    ComeHome(6);
    EXPECT_EQ(Dress(Find("SkinOffer/Fire")), "Char/B14");
    GameConfig::UnlockSkin(14);
    ComeHome(6);
    EXPECT_FALSE(Shown("SkinOffer"));
    EXPECT_TRUE(Shown("HeartOffer"));
    const float hearts = GameConfig::Heart();
    PressForVideo("HeartOffer");
    AnswerReward(true);
    EXPECT_EQ(GameConfig::Heart(), hearts + GameConfig::HeartAdReward);
}

}  // namespace
}  // namespace ef::game::test
