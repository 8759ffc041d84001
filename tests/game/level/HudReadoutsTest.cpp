// The interface's read-outs, the magnet countdown, the word bar and the flying copies.
#include "HudFixture.hpp"
#include "game/core/GameConfig.hpp"
#include "game/level/LetterSlotController.hpp"
#include "game/level/TextData.hpp"
#include "game/level/TweenAnimation.hpp"

namespace ef::game::test {
namespace {

// Values below a million print in full. Exactly 1'000'000'000 still counts in millions (1000M),
// while 1'234'567'890 is already in billions. Millions keep at most two decimals and billions
// three, trailing zeros are dropped, and a negative value shortens like its positive twin.
TEST(HudTextData, ShortFormsOfCounters) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case c :
         {Case{0, "0"}, Case{999'999, "999999"}, Case{1'000'000, "1M"}, Case{1'500'000, "1.5M"},
          Case{1'234'567, "1.23M"}, Case{-1'500'000, "-1.5M"}, Case{1'000'000'000, "1000M"},
          Case{2'000'000'000, "2B"}, Case{2'500'000'001, "2.5B"}, Case{1'234'567'890, "1.235B"},
          Case{-3'000'000'000.0, "-3B"}, Case{12.5, "12.5"}}) {
        EXPECT_EQ(TextData::ShortNumber(c.value), c.text) << c.value;
    }
    // Fractions of a second are cut, not rounded, so 3599.5 stays at 59:59. Minutes never roll
    // over into hours: 6000 / 60 gives 100:00.
    EXPECT_EQ(TextData::MinutesSeconds(65), "01:05");
    EXPECT_EQ(TextData::MinutesSeconds(0), "00:00");
    EXPECT_EQ(TextData::MinutesSeconds(3599.5f), "59:59");
    EXPECT_EQ(TextData::MinutesSeconds(6000), "100:00");
}

using HudReadouts = HudFixture;

// The first half reads ValueText straight from the store with no level loaded; the second half
// checks the text element of a loaded level.
TEST_F(HudReadouts, ReadOutsFollowTheStoreOnUpdateCoin) {
    GameConfig::SetPetI(120);
    GameConfig::SetPetF(99);
    GameConfig::SetCurrentLevel(7);
    GameConfig::SetMagnetTime(125);
    // The pet counters are capped for display only: 120 becomes 99+, while 99 itself is still
    // printed as it is.
    EXPECT_EQ(TextData::ValueText(TextData::DataType::PetI), "99+");
    EXPECT_EQ(TextData::ValueText(TextData::DataType::PetF), "99");
    EXPECT_EQ(TextData::ValueText(TextData::DataType::Level), "关卡 7");
    EXPECT_EQ(TextData::ValueText(TextData::DataType::Magnet), "02:05");

    GameConfig::SetGold(1'500'000);
    EXPECT_EQ(TextData::ValueText(TextData::DataType::Gold), "1.5M");
    EXPECT_EQ(TextData::ValueText(TextData::DataType::LevelCoins), "0") << "outside a level";

    // The level's coin counter counts the coins as they are collected; the store's gold is
    // paid only with the win.
    LoadLevel();
    TextData* coins = nullptr;
    for (TextData* t : rt->scenes().FindObjectsOfType<TextData>())
        if (t->dataType == TextData::DataType::LevelCoins) coins = t;
    ASSERT_NE(coins, nullptr) << "the game page shows the level's coins";
    EXPECT_EQ(coins->textData->text, "0");
    // No frame runs between the call and the check, so CollectCoin has to refresh the counter
    // itself rather than leave it to a later update.
    flow()->CollectCoin(GameConfig::coinValue);
    EXPECT_EQ(coins->textData->text, "100");
    flow()->CollectCoin(GameConfig::coinValue);
    EXPECT_EQ(coins->textData->text, "200");
    EXPECT_EQ(GameConfig::Gold(), 1'500'000);
}

// The time is stored and the listeners are registered before LoadLevel, because the countdown
// starts while the level loads and its ActiveMagnet would otherwise be missed.
TEST_F(HudReadouts, StoredMagnetTimeCountsDownOnGameTime) {
    GameConfig::SetMagnetTime(65);
    int activated = 0, deactivated = 0;
    EventDispatcher::RegisterListener(
        EventID::ActiveMagnet,
        MakeListener(this, 1, [&](ef::Component*, const std::any&) { ++activated; }));
    EventDispatcher::RegisterListener(
        EventID::DeActiveMagnet,
        MakeListener(this, 2, [&](ef::Component*, const std::any&) { ++deactivated; }));
    LoadLevel();
    ef::ui::Text* timer = hud()->timeMagnet.Get();
    EXPECT_EQ(timer->text, "01:05");
    EXPECT_TRUE(Active(timer));
    EXPECT_EQ(activated, 1);
    // Two frames into the countdown the text still reads 65 while this value is already 64, so the
    // two can't be swapped for one another.
    EXPECT_EQ(GamePlayCanvasController::LevelMagnetTime(), 64)
        << "the animations see the level's magnet";

    Seconds(2);
    EXPECT_EQ(timer->text, "01:03");
    ef::Time::SetTimeScale(0);  // the pause freezes it
    Seconds(3);
    EXPECT_EQ(timer->text, "01:03");
    ef::Time::SetTimeScale(1);

    // Leaving the level keeps what is left.
    const float left = GameConfig::MagnetTime();
    // The store is written while the countdown runs, not on leaving: read before the next scene
    // loads, it has already dropped from 65 by the two seconds played.
    EXPECT_NEAR(left, 62, 1);
    ASSERT_TRUE(rt->scenes().LoadSceneImmediate(1).ok());
    Frames(1);
    EXPECT_EQ(GameConfig::MagnetTime(), left);
    // Leaving with time left is not running out, so no DeActiveMagnet may be sent.
    EXPECT_EQ(deactivated, 0);
}

TEST_F(HudReadouts, MagnetPickUpsJoinOneCountdown) {
    int activated = 0, deactivated = 0;
    EventDispatcher::RegisterListener(
        EventID::ActiveMagnet,
        MakeListener(this, 1, [&](ef::Component*, const std::any&) { ++activated; }));
    EventDispatcher::RegisterListener(
        EventID::DeActiveMagnet,
        MakeListener(this, 2, [&](ef::Component*, const std::any&) { ++deactivated; }));
    LoadLevel();
    Characters();
    // No stored time: on and at once off again.
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(deactivated, 1);
    EXPECT_FALSE(Active(hud()->timeMagnet.Get()));

    GameConfig::SetMagnetTime(10);
    // The pick-up's time goes into the store first; SetPosMagnet gets only the place and plays the
    // flight. The countdown begins when the copy lands, about 0.5 s later, which is why the full
    // 00:10 is still shown at 0.55 s.
    hud()->SetPosMagnet({3, 1});
    Seconds(0.45f);
    EXPECT_EQ(activated, 1) << "the magnet is still flying";
    Seconds(0.1f);
    EXPECT_EQ(activated, 2);
    EXPECT_TRUE(Active(hud()->timeMagnet.Get()));
    EXPECT_EQ(hud()->timeMagnet->text, "00:10");
    EXPECT_TRUE(fireC->Magnet->activeSelf()) << "the steered (fire) character shows its ring";

    Seconds(2);
    // The store runs down with the countdown, so the 30 is added to what remains. Storing a plain
    // 30 would throw away the rest of the first magnet.
    GameConfig::SetMagnetTime(GameConfig::MagnetTime() + 30);
    hud()->SetPosMagnet({3, 1});
    Seconds(0.6f);
    EXPECT_EQ(activated, 2) << "no second ActiveMagnet while one runs";
    Seconds(1);
    // 10 + 30 = 40, and about 3.65 s have run since the first landing (0.05 + 2 + 0.6 + 1), flight
    // of the second magnet included. Three whole seconds are gone, which leaves 37.
    EXPECT_EQ(hud()->timeMagnet->text, "00:37");

    Seconds(40);
    EXPECT_EQ(deactivated, 2);
    EXPECT_EQ(GamePlayCanvasController::useMagnet, 0);
    EXPECT_FALSE(Active(hud()->timeMagnet.Get()));

    // A magnet taken after the last one ran out starts a countdown of its own, and it runs out.
    GameConfig::SetMagnetTime(GameConfig::MagnetTime() + 5);
    hud()->SetPosMagnet({3, 1});
    Seconds(0.6f);
    EXPECT_EQ(activated, 3);
    EXPECT_TRUE(fireC->Magnet->activeSelf());
    Seconds(2);
    // The landing was about 0.1 s before the previous checks, so 2.1 s have run and 5 - 2 = 3.
    EXPECT_EQ(hud()->timeMagnet->text, "00:03");
    Seconds(5);
    EXPECT_EQ(deactivated, 3);
    EXPECT_FALSE(fireC->Magnet->activeSelf());
    EXPECT_EQ(GameConfig::MagnetTime(), 0);
}

TEST_F(HudReadouts, LetterSlotsAreLaidOutAlongTheWordBar) {
    LoadLevel();
    // The letters are set before the slots are spawned, since the slots take their colour from
    // them right then.
    Held({1, 4});
    std::vector<LetterInGameInfo> word;
    for (int i = 0; i < 6; ++i) word.push_back({i, static_cast<char16_t>(u"QUENZO"[i])});
    hud()->SpawnLetterSlot(word);
    ef::ui::RectTransform* bar = hud()->wordParentRect.Get();
    // The bar is 60 per letter less 10: 6 * 60 - 10 = 350, and 170 for the three letters further
    // down.
    EXPECT_EQ(bar->sizeDelta, (ef::Vec2{350, 50}));
    ASSERT_EQ(hud()->listLetterSlotController.size(), 6u);
    // Slots are 60 apart and centred on the bar: x = (i - (n - 1) / 2) * 60, so slot 0 of 6 sits
    // at -2.5 * 60 = -150.
    const float expected[] = {-150, -90, -30, 30, 90, 150};
    for (int i = 0; i < 6; ++i) {
        LetterSlotController* slot = hud()->listLetterSlotController[static_cast<size_t>(i)].Get();
        EXPECT_EQ(slot->gameObject().GetComponent<ef::ui::RectTransform>()->anchoredPosition.x,
                  expected[i]);
        EXPECT_EQ(slot->GetLetter(), u"QUENZO"[i]);
        EXPECT_EQ(slot->letterText->color == slot->letterTextGreen, i == 1 || i == 4) << i;
    }
    EXPECT_EQ(hud()->GetLetterSlotCollect(4), hud()->listLetterSlotController[4].Get());
    EXPECT_EQ(hud()->GetLetterSlotCollect(9), nullptr);

    // One slot per letter of a shorter word; the old slots go.
    hud()->SpawnLetterSlot({{0, u'R'}, {1, u'E'}, {2, u'D'}});
    // The frame lets the six old slots go before the count.
    Frames(1);
    EXPECT_EQ(hud()->wordParentRect->sizeDelta.x, 170);
    EXPECT_EQ(rt->scenes().FindObjectsOfType<LetterSlotController>(true).size(), 3u);
}

TEST_F(HudReadouts, TheLastLetterCompletesTheWordHalfASecondLater) {
    LoadLevel();
    flow()->letterWordInGame = {{0, u'R'}, {1, u'E'}, {2, u'D'}};
    hud()->SpawnLetterSlot(flow()->letterWordInGame);
    Held({0, 1});
    // The word is still one letter short at this call. The test adds that letter 0.4 s later and
    // still expects completion, so the check must read the flow's letters at the half second, not
    // now.
    hud()->SetPosLetterInGame(2, {4, 2}, "");
    // The bar shows, and its slots pop in one after the other (0.3 s each, 0.1 s apart).
    EXPECT_TRUE(Active(hud()->wordParentRect.Get()));
    LetterSlotController* first = hud()->listLetterSlotController.front().Get();
    Seconds(0.4f);
    EXPECT_FALSE(first->tweenAnim->isPlaying());
    Held({0, 1, 2});
    Seconds(0.15f);
    // At 0.55 s the last pop-in is over (0.2 + 0.3 = 0.5 s), so an animation playing on every slot
    // can only be the one for the completed word.
    for (const auto& s : hud()->listLetterSlotController)
        EXPECT_TRUE(s->tweenAnim->isPlaying()) << "completed";
    EXPECT_EQ(hud()->GetLetterSlotCollect(2)->letterText->color,
              hud()->GetLetterSlotCollect(2)->letterTextGreen);
    Seconds(2.6f);
    EXPECT_FALSE(Active(hud()->wordParentRect.Get())) << "the bar hides 3 s after the letter";
}

TEST_F(HudReadouts, KeysFlyToTheInterfaceAndShowTheLevelsKey) {
    LoadLevel();
    int calls = 0;
    // The flight's end is a world position, so the icon's place on the canvas is converted first.
    hud()->SetPosKey(true, {2, 1}, hud()->InterfaceToWorld(hud()->keyFireRect.Get()),
                     [&] { ++calls; });
    EXPECT_EQ(core.sounds, std::vector<std::string>{"BreakCage"});
    ef::GameObject* copy = hud()->GetFakeObj("KeyFireFake");
    ASSERT_NE(copy, nullptr) << "the flying copy is a second one while the first flies";
    Seconds(0.55f);
    EXPECT_EQ(calls, 1);
    // BuildLevel hides both key icons, so a visible one proves that the landing switched it on.
    EXPECT_TRUE(Active(flow()->keyFire)) << "the level's fire key shows on the interface";
    EXPECT_FALSE(Active(flow()->keyIce));
    // The copy that landed is hidden and reused.
    EXPECT_EQ(hud()->GetFakeObj("KeyFireFake"), hud()->listObjFake.front().Get());
    EXPECT_EQ(hud()->GetFakeObj("Coin"), nullptr);

    // The callback is left out here; the landing must still show the key without one.
    hud()->SetPosKey(false, {2, 1}, {0, 4});
    Seconds(0.55f);
    EXPECT_TRUE(Active(flow()->keyIce));
    EXPECT_EQ(core.sounds.size(), 1u) << "only a cage's key breaks it";
}

TEST_F(HudReadouts, RevivesPutThePetNextToTheRevivePoint) {
    LoadLevel();
    Characters();
    ef::GameObject* pet = scene().CreateGameObject("Pet");
    hud()->SetHeartReviveByPet(pet, true);
    // The pet stands at the character's safe point plus (-0.5, 1): (-2, 0) gives (-2.5, 1) and (2,
    // 0) gives (1.5, 1). The offset is not mirrored between the two sides.
    EXPECT_EQ(pet->transform().position().xy(), (ef::Vec2{-2.5f, 1}));
    hud()->SetPosPet3Revive(pet, false);
    EXPECT_EQ(pet->transform().position().xy(), (ef::Vec2{1.5f, 1}));
    hud()->SetHeartRevive(false);
    Seconds(1.05f);
    // The list holds the flying copies whichever call sent them, so all flights have to be over by
    // now.
    for (const auto& f : hud()->listObjFake)
        EXPECT_FALSE(f->activeSelf()) << "every heart has landed";
}

}  // namespace
}  // namespace ef::game::test
