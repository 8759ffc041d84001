// The personal shop through the shipped home scene: dealing, turning, videos, taking, re-dealing
// and the badge, and the lists it refuses to deal from.
#include <algorithm>
#include <set>

#include "engine/store/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "game/services/ToastMgr.hpp"
#include "game/skins/PersonalShopCard.hpp"
#include "game/skins/PersonalShopMgr.hpp"
#include "tests/game/home/HomeFixture.hpp"

namespace ef::game::test {
namespace {

// Drives the shop by tapping its cards. Remote lists, owned skins and stored card state have to be
// in place before Open, since the cards are dealt from them. Which slot gets which skin is not
// assumed: tests find a card with SlotOf or compare sorted lists. The card helpers dereference the
// shop without a check, so they are for use after Open.
class PersonalShop : public HomeFixture {
  protected:
    // Home with the remote list `skins` / `videos`, then the shop opened from its home button.
    void Open(std::vector<int> skins, std::vector<int> videos) {
        // The two lists run in parallel: entry n of skinPercent is the number of videos that skin
        // n of skinIndex needs. With {10, 12} and {7, 15}, skin 12 needs 15 videos.
        facade->api->skinShopRemote.skinIndex = std::move(skins);
        facade->api->skinShopRemote.skinPercent = std::move(videos);
        GameConfig::SetLevelUnlocked(8);
        MainMenuFlags::isHome = true;
        LoadHome();
        Press("GiftsButton");
        Frames(2);
        ASSERT_EQ(currentPage(), "PersonalShop");
    }
    void Press(std::string_view name) {
        // A frame passes first so that elements shown by the previous step are laid out before the
        // tap looks for them.
        Frames(1);
        Tap(name);
    }
    PersonalShopMgr* shop() { return PersonalShopMgr::Existing(); }
    PersonalShopCard* Card(int slot) { return shop()->personalItems[slot].Get(); }
    std::string CardPath(int slot, const char* child = nullptr) {
        return "PersonalShop/Card" + std::to_string(slot) + (child ? std::string("/") + child : "");
    }
    // The slot of the card dealt `skin`, or -1.
    int SlotOf(int skin) {
        // The Shown check leaves out hidden cards, which exist in personalItems even when no skin
        // was dealt to them.
        for (int n = 0; n < PersonalShopMgr::kCards; ++n)
            if (Card(n)->skinIndex == skin && Shown(CardPath(n))) return n;
        return -1;
    }
    std::vector<int> Dealt() {
        std::vector<int> skins;
        for (int n = 0; n < PersonalShopMgr::kCards; ++n)
            if (Shown(CardPath(n))) skins.push_back(Card(n)->skinIndex);
        return skins;
    }
    void Turn(int slot) {
        Press(CardPath(slot));
        // The wait leaves a margin: at 60 frames a second the 19 steps take about 0.32 s.
        Seconds(0.6f);  // 19 steps of 0.01 s, one a frame
    }
    void Watch(int slot, bool watched = true) {
        Frames(1);
        TapForVideo(CardPath(slot, "AdsButton"));
        AnswerReward(watched);
    }
    void Take(int slot) { Press(CardPath(slot, "GetButton")); }
    float BarWidth(int slot) {
        return Find(CardPath(slot, "Fill"))->GetComponent<ef::ui::RectTransform>()->sizeDelta.x;
    }
    // Turns, watches and takes the card of `slot` that needs one video.
    void TakeWithOneVideo(int slot) {
        // The order matters: the video button appears once the card is turned, and the take button
        // once the count is reached.
        Turn(slot);
        Watch(slot);
        Take(slot);
    }
};

// The bar grows by 150 / required + 1 per video (exactly 10 for 15 videos) up to its 150 width;
// at the required count the skin is taken for free and the reward counter pays for it, never
// below zero.
TEST_F(PersonalShop, AFlippedCardCountsItsVideosAndGivesTheSkinAtTheCount) {
    // Five locked skins for five cards, so each of them is dealt and both skins under test are
    // sure to have a slot.
    Open({10, 12, 13, 15, 16}, {7, 15, 1, 1, 1});
    EXPECT_EQ(Dealt().size(), 5u);
    EXPECT_TRUE(Shown("PersonalShop/Hand"));
    const int seven = SlotOf(10), fifteen = SlotOf(12);
    ASSERT_GE(seven, 0);
    ASSERT_GE(fifteen, 0);
    EXPECT_FALSE(Shown(CardPath(seven, "AdsButton"))) << "face down";
    Turn(seven);
    EXPECT_FALSE(Shown("PersonalShop/Hand"));
    EXPECT_EQ(ef::Prefs::GetInt("HasTutCard"), 1);
    EXPECT_TRUE(Shown(CardPath(seven, "AdsButton")));
    EXPECT_EQ(TextOf(CardPath(seven, "Count")), "0/7");
    Watch(seven, false);
    EXPECT_EQ(TextOf(CardPath(seven, "Count")), "0/7") << "a closed video counts nothing";
    // 150 / 7 is 21 in whole numbers, plus 1 makes 22 a video. Six videos give 132; the seventh
    // would give 154 and is cut to 150.
    const float widths[] = {22, 44, 66, 88, 110, 132, 150};
    for (int v = 1; v <= 7; ++v) {
        SCOPED_TRACE(v);
        Watch(seven);
        EXPECT_EQ(BarWidth(seven), widths[v - 1]);
        EXPECT_EQ(Shown(CardPath(seven, "AdsButton")), v < 7);
        EXPECT_EQ(Shown(CardPath(seven, "GetButton")), v == 7);
    }
    EXPECT_EQ(TextOf(CardPath(seven, "Count")), "7/7");
    // Set after the videos, because it replaces whatever count they left: 2 - 7 would be -5.
    API::SetRewardCount(2);
    Take(seven);
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(10));
    EXPECT_EQ(GameConfig::SelectedSkin(), 10);
    EXPECT_EQ(API::rewardCount(), 0) << "2 videos counted, 7 paid: the counter stops at zero";
    EXPECT_EQ(TextOf(CardPath(seven, "GetButton")), "已解锁");
    EXPECT_FALSE(Shown(CardPath(seven, "Bar")));

    Turn(fifteen);
    for (int v = 1; v <= 3; ++v) Watch(fifteen);
    // Three steps of exactly 10; the extra 1 would have made it 33.
    EXPECT_EQ(BarWidth(fifteen), 30);
    EXPECT_EQ(TextOf(CardPath(fifteen, "Count")), "3/15");
}

TEST_F(PersonalShop, FiveTakenSkinsDealFiveNewCardsFaceDownWhileFiveAreLeft) {
    // Ten skins make exactly two full deals, and one video each keeps the taking short.
    const std::vector<int> ten = {10, 12, 13, 14, 15, 16, 17, 18, 19, 27};
    Open(ten, std::vector<int>(ten.size(), 1));
    const std::vector<int> first = Dealt();
    ASSERT_EQ(first.size(), 5u);
    for (int n = 0; n < 5; ++n) TakeWithOneVideo(n);
    // Taking the fifth skin starts the new deal; the wait lets the cards finish turning before
    // they are read.
    Seconds(0.6f);
    const std::vector<int> second = Dealt();
    ASSERT_EQ(second.size(), 5u);
    for (int skin : second) {
        EXPECT_EQ(std::count(first.begin(), first.end(), skin), 0) << skin;
        EXPECT_FALSE(GameConfig::IsUnlockedSkin(skin));
    }
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        // facedUp is true while the card still lies face down: the same card has 0 stored as
        // opened and shows neither button.
        EXPECT_TRUE(Card(n)->facedUp);
        EXPECT_EQ(ef::Prefs::GetInt(PersonalShopCard::OpenedKey(n)), 0);
        EXPECT_EQ(ef::Prefs::GetInt(PersonalShopCard::ValueKey(n)), 0);
        EXPECT_FALSE(Shown(CardPath(n, "AdsButton")));
        EXPECT_FALSE(Shown(CardPath(n, "GetButton")));
    }
    // Five more taken: nothing is left to deal, and the cards stay as they are.
    for (int n = 0; n < 5; ++n) TakeWithOneVideo(n);
    // All ten skins are owned now, so there is no third deal and the taken cards keep their skins
    // and their label.
    EXPECT_EQ(Dealt(), second);
    EXPECT_EQ(TextOf(CardPath(0, "GetButton")), "已解锁");
}

TEST_F(PersonalShop, FewerThanFiveLockedSkinsAreDealtOnFewerCardsAndTheRestHidden) {
    // Unlocked before the shop opens, so the deal leaves them out. Skin 10 is also listed twice,
    // which must not bring it back; 13, 15 and 16 remain for five cards.
    GameConfig::UnlockSkin(10);
    GameConfig::UnlockSkin(12);
    Open({10, 12, 13, 15, 16, 10}, {1, 1, 2, 2, 2, 1});
    std::vector<int> dealt = Dealt();
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(dealt, (std::vector<int>{13, 15, 16}));
    // A card left without a skin has skinIndex 0: 5 cards less 3 dealt gives 2.
    EXPECT_EQ(std::count_if(shop()->personalItems.begin(), shop()->personalItems.end(),
                            [](const Ref<PersonalShopCard>& c) { return c->skinIndex == 0; }),
              2);
    // The same three come back at the next visit.
    Press("PersonalShop/CloseButton");
    Frames(2);
    Press("GiftsButton");
    Frames(2);
    std::vector<int> again = Dealt();
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, dealt);
}

TEST_F(PersonalShop, WithEverySkinOfTheListOwnedNoCardIsDealtAndThePageSaysSo) {
    for (int skin : {10, 12}) GameConfig::UnlockSkin(skin);
    // Open also checks that the page is shown, so having nothing to deal does not keep the shop
    // from opening.
    Open({10, 12}, {1, 1});
    Frames(1);
    EXPECT_TRUE(Dealt().empty());
    ASSERT_NE(ToastMgr::Existing(), nullptr);
    EXPECT_EQ(ToastMgr::Existing()->text(), "个人商店的皮肤你都已拥有");
}

TEST_F(PersonalShop, ACardWhoseSkinLeftTheListIsDealtAgain) {
    // Stored state as an earlier visit would leave it: card 0 is open with 3 videos counted for
    // skin 27, which the list below lacks, and cards 1 to 4 hold skins 13 to 16, which it has.
    ef::Prefs::SetInt(PersonalShopCard::SkinKey(0), 27);
    ef::Prefs::SetInt(PersonalShopCard::OpenedKey(0), 1);
    ef::Prefs::SetInt(PersonalShopCard::ValueKey(0), 3);
    for (int n = 1; n < 5; ++n) ef::Prefs::SetInt(PersonalShopCard::SkinKey(n), 12 + n);
    Open({13, 14, 15, 16, 17, 18}, {2, 2, 2, 2, 2, 2});
    const std::vector<int> dealt = Dealt();
    ASSERT_EQ(dealt.size(), 5u);
    EXPECT_EQ(std::set<int>(dealt.begin(), dealt.end()).size(), 5u) << "no skin twice";
    // Skins 13 to 16 stay on their cards, so only 17 and 18 are free for card 0.
    EXPECT_TRUE(Card(0)->skinIndex == 17 || Card(0)->skinIndex == 18) << Card(0)->skinIndex;
    EXPECT_GE(Card(0)->indexList, 0);
    EXPECT_TRUE(Card(0)->facedUp);
    // The 3 videos belonged to skin 27 and do not carry over; the new skin starts at "0/2".
    EXPECT_EQ(ef::Prefs::GetInt(PersonalShopCard::ValueKey(0)), 0);
    Turn(0);
    EXPECT_EQ(TextOf(CardPath(0, "Count")), "0/2");
}

TEST_F(PersonalShop, ListsOfDifferentLengthsFallBackToTheBuiltInListWithOneWarning) {
    // Five skins against four video counts: the lists cannot be paired, so neither is used.
    Open({10, 12, 13, 15, 16}, {1, 1, 1, 1});
    // A default-constructed SkinShopRemote holds the built-in list, so each dealt skin has to be
    // found in it.
    const SkinShopRemote builtIn;
    for (int skin : Dealt())
        EXPECT_EQ(std::count(builtIn.skinIndex.begin(), builtIn.skinIndex.end(), skin), 1) << skin;
    // The second visit meets the same bad lists again, to show that the warning is not repeated.
    Press("PersonalShop/CloseButton");
    Frames(2);
    Press("GiftsButton");
    Frames(2);
    int warnings = 0;
    for (const auto& e : logs.Entries())
        warnings += e.level == ef::log::Level::Warning &&
                    e.text.find("skinShopRemote") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(PersonalShop, TheHomeBadgeShowsWhileADealtSkinHasItsVideos) {
    // Skin 10 needs a single video and the others two, so it is the only one that can be ready in
    // this test.
    Open({10, 12, 13, 15, 16}, {1, 2, 2, 2, 2});
    const int one = SlotOf(10);
    EXPECT_FALSE(Shown("GiftsButton/PersonalNotif"));
    Turn(one);
    // The count is reached but the skin is not taken, which is the state the badge announces.
    Watch(one);
    Press("PersonalShop/CloseButton");
    Frames(2);
    ASSERT_EQ(currentPage(), "HomePage");
    EXPECT_TRUE(Shown("GiftsButton/PersonalNotif"));
    // A later visit computes it at the start.
    MainMenuFlags::isHome = true;
    LoadHome();
    EXPECT_TRUE(Shown("GiftsButton/PersonalNotif"));
    Press("GiftsButton");
    Frames(2);
    // No turn or video is needed after the reload: the deal, the open card and its count are kept,
    // so the same slot still offers skin 10.
    Take(one);
    Press("PersonalShop/CloseButton");
    Frames(2);
    // The four skins left have no videos counted, so nothing is ready once skin 10 is taken.
    EXPECT_FALSE(Shown("GiftsButton/PersonalNotif"));
}

}  // namespace
}  // namespace ef::game::test
