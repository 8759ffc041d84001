// The word reward popup on a page of its own, and the word's completion in the level flow.
#include "HudFixture.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "game/core/GameConfig.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/WordCompletedController.hpp"

namespace ef::game::test {
namespace {

// Drives the word reward popup from a scene that holds nothing but its page, then checks how the
// level flow hands a finished word over to it. The constructor registers that scene, Open loads it
// and activates the controller, and Only narrows the reward table so that a test knows which kind
// of reward the box gives. The tests and the controller meet in GameConfig, so gold and the word
// ID are set before the step that reads them.
class WordReward : public HudFixture {
  protected:
    WordReward() {
        // A page that cannot be instantiated becomes the scene's failing status, which the
        // expectation in Open then reports.
        rt->scenes().Register(5, "WordPage", [](ef::Scene& s) {
            ef::GameObject* go = s.CreateGameObject("Canvas");
            go->AddComponent<ef::ui::RectTransform>();
            go->AddComponent<ef::ui::Canvas>();
            go->AddComponent<ef::ui::CanvasScaler>()->matchWidthOrHeight = 1;
            auto page =
                ef::InstantiatePrefab("pages/WordCompletedPage", s, Options(), &go->transform());
            return page ? ef::Status{} : ef::Fail(page.error());
        });
    }
    WordCompletedController* Open() {
        EXPECT_TRUE(rt->scenes().LoadSceneImmediate(5).ok());
        auto* w = rt->scenes().FindObjectOfType<WordCompletedController>(true);
        w->gameObject().SetActive(true);
        Frames(2);
        return w;
    }
    // Leaves only the page's first entry of `type` in the reward table, so the box gives it.
    static void Only(WordCompletedController* w, RewardItemType type) {
        // Call this between Open and the tap. With one entry left the draw can only yield index 0:
        // r either falls within that entry's rate or lies past the sum, which also gives 0.
        std::erase_if(w->listItemConfigs,
                      [type](const ItemRewardConfig& c) { return c.typeItem != type; });
        w->listItemConfigs.resize(1);
    }
};

TEST_F(WordReward, ThePopupShowsTheWordJustCompleted) {
    struct Case {
        int id;
        const char* word;
    };
    // The popup shows the word before the current ID, because completing a word has already
    // advanced it: ID 4 gives RED, the word of ID 3. ID 0 has nothing before it and gives the same
    // word as ID 1.
    for (const Case c :
         {Case{0, "QUENZO"}, Case{1, "QUENZO"}, Case{4, "RED"}, Case{12, "BUBBLE"}}) {
        GameConfig::SetCurrentIDWordIngame(c.id);
        EXPECT_EQ(WordCompletedController::CompletedWord(), c.word) << c.id;
    }
    GameConfig::SetCurrentIDWordIngame(4);
    WordCompletedController* w = Open();
    EXPECT_EQ(w->wordDisplayText->text, "RED");
    EXPECT_TRUE(Active(w->openButton.Get()));
    EXPECT_FALSE(Active(w->noThanksButton.Get()));
    EXPECT_EQ(w->boxSkeleton->GetCurrent(0)->animation, "close");
}

TEST_F(WordReward, TheDrawWalksTheRatesInOrderSkippingEmptyOnes) {
    WordCompletedController w;
    w.listItemConfigs = {{0.5f, RewardItemType::COIN, {1}},
                         {0, RewardItemType::SKIN, {2}},
                         {0.3f, RewardItemType::HEART, {1}},
                         {0.1f, RewardItemType::MAGNET, {30}}};
    struct Case {
        float r;
        int entry;
    };
    // The rates add up to 0.9. Entry 0 covers r below 0.5, entry 2 starts at exactly 0.5 and runs
    // to 0.8, and entry 3 runs on to 0.9; the zero rate of entry 1 covers nothing. An r of 0.95
    // lies past the sum and falls back to entry 0.
    for (const Case c : {Case{0, 0}, Case{0.49f, 0}, Case{0.5f, 2}, Case{0.79f, 2}, Case{0.85f, 3},
                         Case{0.95f, 0}}) {
        EXPECT_EQ(w.RateRewardAt(c.r), c.entry) << c.r;
    }
}

TEST_F(WordReward, OpeningTheBoxCreditsCoinsAndOffersToDoubleThem) {
    GameConfig::SetGold(50);
    WordCompletedController* w = Open();
    Only(w, RewardItemType::COIN);
    int coinPosts = 0;
    EventDispatcher::RegisterListener(
        EventID::UpdateCoin,
        MakeListener(this, 1, [&](ef::Component*, const std::any&) { ++coinPosts; }));
    Tap(w->openButton.Get());
    EXPECT_FALSE(Active(w->openButton.Get()));
    Seconds(0.7f);  // the box opens
    ASSERT_EQ(w->typeItemReward.typeItem, RewardItemType::COIN);
    // The amount is read from the popup, so the checks are relative to it: with 10 coins the gold
    // goes from 50 to 60, and the video adds 20 more to reach 80.
    const int amount = w->valueReward;
    EXPECT_GT(amount, 0);
    EXPECT_EQ(GameConfig::Gold(), 50 + amount);
    EXPECT_EQ(coinPosts, 1);
    EXPECT_TRUE(Active(w->rewardCoin));
    EXPECT_EQ(w->rewardCoinValueText->text, "+" + std::to_string(amount));
    EXPECT_EQ(w->adsRewardValueText->text, "+" + std::to_string(2 * amount));
    EXPECT_EQ(std::count(core.sounds.begin(), core.sounds.end(), "OpenBox"), 1);

    EXPECT_FALSE(Active(w->noThanksButton.Get()));
    // Declining is held back: the button is still hidden once the box is open and appears within
    // the next 3.1 seconds.
    Seconds(3.1f);
    ASSERT_TRUE(Active(w->noThanksButton.Get()));
    Settle();
    TapForVideo(w->getWithAdsButton.Get());
    AnswerReward(true);
    EXPECT_EQ(GameConfig::Gold(), 50 + 3 * amount) << "twice the amount more for the video";
    EXPECT_FALSE(Active(w->getWithAdsButton.Get()));
    EXPECT_EQ(
        w->noThanksButton->transform().GetChild(0)->gameObject().GetComponent<ef::ui::Text>()->text,
        "继续")
        << "the row \"Continues\" of the table";
    Tap(w->noThanksButton.Get());
    EXPECT_FALSE(w->gameObject().activeSelf());
}

TEST_F(WordReward, ASkinFromTheBoxIsOwnedAndWornAtOnce) {
    WordCompletedController* w = Open();
    Only(w, RewardItemType::SKIN);
    int skinPosts = 0;
    EventDispatcher::RegisterListener(
        EventID::UpdateShopSkin,
        MakeListener(this, 1, [&](ef::Component*, const std::any&) { ++skinPosts; }));
    Tap(w->openButton.Get());
    Seconds(0.7f);
    ASSERT_EQ(w->typeItemReward.typeItem, RewardItemType::SKIN);
    // For a skin, valueReward holds the skin's ID and not an amount.
    EXPECT_TRUE(GameConfig::IsUnlockedSkin(w->valueReward));
    EXPECT_EQ(GameConfig::SelectedSkin(), w->valueReward);
    EXPECT_EQ(skinPosts, 1);
    EXPECT_TRUE(Active(w->noThanksButton.Get())) << "a skin needs no doubling";
    EXPECT_FALSE(Active(w->getWithAdsButton.Get()));
}

TEST_F(WordReward, CompletingTheWordMovesToTheNextOne) {
    GameConfig::SetCurrentIDWordIngame(3);
    GameConfig::SetCurrentLetterIngameCollected("0 R;2 D;");
    LoadLevel();
    // The level flow's word check, on a manager that never woke (no level around it).
    ef::GameObject* holder = scene().CreateGameObject("Flow");
    // Deactivated before the component is added, which is what keeps the manager from waking.
    holder->SetActive(false);
    auto* gm = holder->AddComponent<GameManager>();
    gm->letterWordInGame = {{0, u'R'}, {1, u'E'}, {2, u'D'}};
    // The letters were collected as R, D, E, so the check must not depend on their order. A full
    // set moves the word ID from 3 to 4 and empties the stored letters, which belonged to the
    // finished word.
    gm->letterCurrentCollected = {{0, u'R'}, {2, u'D'}, {1, u'E'}};
    gm->CheckWordVictory();
    EXPECT_EQ(GameConfig::CurrentIDWordIngame(), 4);
    EXPECT_EQ(GameConfig::CurrentLetterIngameCollected(), "");
    EXPECT_TRUE(MainMenuFlags::isWordComplete);
    EXPECT_EQ(WordCompletedController::CompletedWord(), "RED");
}

}  // namespace
}  // namespace ef::game::test
