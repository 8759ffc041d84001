// The victory popup on the level's "VictoryPage": amounts, the sweeping multiplier, the delayed
// no-thanks, the claim by video, the way home.
#include "HudFixture.hpp"
#include "game/level/UiConfetti.hpp"
#include "game/level/VictoryPopup.hpp"

namespace ef::game::test {
namespace {

TEST(VictorySections, TheArrowsXPicksTheSection) {
    // Six bounds make five sections, each 180 units wide.
    const std::vector<float> bounds{-450, -270, -90, 90, 270, 450};
    struct Case {
        float x;
        int section;
    };
    // A section includes its lower bound but not its upper one: -270 already belongs to section 1,
    // while 450 lies past the last section and gives -1, as does anything left of -450.
    for (const Case c :
         {Case{-450, 0}, Case{-271, 0}, Case{-270, 1}, Case{-90, 2}, Case{0, 2}, Case{89.9f, 2},
          Case{90, 3}, Case{270, 4}, Case{449, 4}, Case{450, -1}, Case{-451, -1}}) {
        EXPECT_EQ(VictoryPopup::SectionAt(c.x, bounds), c.section) << c.x;
    }
    // The arrow at 0 is in section 2, the middle one. The result may serve as an index only when x
    // is within the bounds, since -1 cast to size_t becomes a huge number.
    EXPECT_EQ(VictoryPopup::kMultipliers[static_cast<size_t>(VictoryPopup::SectionAt(0, bounds))],
              5);
}

class VictoryPage : public HudFixture {
  protected:
    VictoryPopup* Show(int coins) {
        LoadLevel();
        // The order matters. The flow belongs to the loaded level, and the popup reads the coins
        // when it is shown, so they must be set between those two calls.
        flow()->coinCollectOfLevel = coins;
        pages()->ShowPage("VictoryPage");
        Frames(1);
        return rt->scenes().FindObjectOfType<VictoryPopup>(true);
    }
    // Stops the sweep with the arrow at x, as if it had been caught there.
    static void ArrowAt(VictoryPopup* p, float x) {
        // The sweep is stopped first, or the next frame would move the arrow away from x.
        p->StopSlider();
        p->arrowRect->anchoredPosition.x = x;
    }
};

TEST_F(VictoryPage, TheBaseAmountIsTheLevelsCoinsButAtLeastOneHundred) {
    VictoryPopup* popup = Show(40);
    ASSERT_NE(popup, nullptr);
    // 40 coins are below the minimum, so the base is raised to 100.
    EXPECT_EQ(popup->valueCoin, 100);
    EXPECT_EQ(popup->valueCoinCollectedValueText->text, "100");
    // The arrow starts in the first section, where the offer is twice the base: 2 x 100.
    EXPECT_EQ(popup->valueRewardCoinText->text, "200");
    // Hiding and showing the popup makes it read the level's coins again, so one popup can serve
    // for several amounts.
    popup->gameObject().SetActive(false);
    flow()->coinCollectOfLevel = 350;
    popup->gameObject().SetActive(true);
    EXPECT_EQ(popup->valueCoinCollectedValueText->text, "350");
    // The note under it says where the amount comes from.
    EXPECT_EQ(popup->baseAmountNoteText->text, "本关收集了 350 金币");
    popup->gameObject().SetActive(false);
    // With exactly 100 the base equals the minimum, but the coins were really collected, so the
    // note must name them and not the minimum.
    flow()->coinCollectOfLevel = 100;
    popup->gameObject().SetActive(true);
    EXPECT_EQ(popup->baseAmountNoteText->text, "本关收集了 100 金币") << "exactly the minimum";
    popup->gameObject().SetActive(false);
    flow()->coinCollectOfLevel = 0;
    popup->gameObject().SetActive(true);
    EXPECT_EQ(popup->baseAmountNoteText->text, "每关至少 100 金币");
}

// Nothing of the popup overlaps another at the usual screens, wherever the arrow is, and every
// part stays on its card.
TEST_F(VictoryPage, NothingOverlapsAtTheUsualScreens) {
    auto rectOf = [](const ef::Component* c) {
        return c->gameObject().GetComponent<ef::ui::RectTransform>()->pixelRect();
    };
    // The comparisons are strict, so parts that only share an edge do not overlap: 0 to 10 and 10
    // to 20 are fine.
    auto overlap = [](const ef::Rect& a, const ef::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    // Here shared edges are allowed, so a part may reach right up to the border of its card.
    auto inside = [](const ef::Rect& in, const ef::Rect& out) {
        return in.x >= out.x && in.y >= out.y && in.x + in.width <= out.x + out.width &&
               in.y + in.height <= out.y + out.height;
    };
    for (const ef::Vec2 screen :
         {ef::Vec2{1280, 720}, ef::Vec2{1920, 1080}, ef::Vec2{2340, 1080}, ef::Vec2{1024, 768}}) {
        SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
        // The size is set before the popup is shown, so the whole layout is made for this screen.
        ef::Input::SetScreenSize(screen);
        VictoryPopup* popup = Show(350);
        ASSERT_NE(popup, nullptr);
        Seconds(3.2f);  // "no thanks" is up
        ef::GameObject* card = Child(popup->gameObject(), "Card");
        ef::GameObject* label = Child(*card, "Label");
        ASSERT_TRUE(card && label);
        const ef::Rect cardRect = rectOf(card->GetComponent<ef::ui::RectTransform>());
        EXPECT_TRUE(inside(cardRect, {0, 0, screen.x, screen.y}));
        // The no-thanks part is measured by its text, not by the rectangle of the button around
        // it.
        const ef::ui::Text* noThanks =
            popup->noThanksButton->gameObject().GetComponentInChildren<ef::ui::Text>();
        // The order gives the part numbers in the failure messages: 0 the label, 1 the coins, 2
        // the note, 3 the reward button, 4 the no-thanks text.
        const std::vector<ef::Rect> fixed = {rectOf(label->GetComponent<ef::ui::RectTransform>()),
                                             rectOf(popup->valueCoinCollectedValueText.Get()),
                                             rectOf(popup->baseAmountNoteText.Get()),
                                             rectOf(popup->rewardCoinButton.Get()),
                                             rectOf(noThanks)};
        for (size_t i = 0; i < fixed.size(); ++i) {
            EXPECT_TRUE(inside(fixed[i], cardRect)) << "part " << i;
            // Starting at i + 1 checks each pair once and never a part against itself, which makes
            // ten pairs for five parts.
            for (size_t j = i + 1; j < fixed.size(); ++j)
                EXPECT_FALSE(overlap(fixed[i], fixed[j])) << "parts " << i << " and " << j;
        }
        // The section bounds include both ends of the sweep, where the arrow is furthest out. Its
        // rectangle is read again after a frame at each stop, while the fixed parts were measured
        // once.
        for (const float x : popup->listLimitPosXSlotSlider) {
            ArrowAt(popup, x);
            Frames(1);
            for (size_t i = 0; i < fixed.size(); ++i)
                EXPECT_FALSE(overlap(rectOf(popup->arrowRect.Get()), fixed[i]))
                    << "the arrow at " << x << " and part " << i;
        }
    }
}

TEST_F(VictoryPage, NoThanksShowsThreeSecondsLaterAndPaysTheBaseAmount) {
    VictoryPopup* popup = Show(250);
    EXPECT_FALSE(Active(popup->noThanksButton.Get()));
    // The waits of 2.9 and 0.2 s lie on either side of the three-second mark.
    Seconds(2.9f);
    EXPECT_FALSE(Active(popup->noThanksButton.Get()));
    Seconds(0.2f);
    ASSERT_TRUE(Active(popup->noThanksButton.Get()));

    Tap(popup->noThanksButton.Get());
    // The coins are paid at the tap, without a multiplier and before any interstitial.
    EXPECT_EQ(CoinsCredited(), 250);
    EXPECT_TRUE(Active(popup->blockClickObj));
    // The interstitial is due two seconds after the tap, so it is checked just before and just
    // after that time.
    Seconds(1.9f);
    EXPECT_EQ(InterstitialsShown(), 0);
    Seconds(0.2f);
    EXPECT_EQ(InterstitialsShown(), 1);
    Seconds(1.5f);
    EXPECT_EQ(activeIndex(), 1) << "home after the interstitial";
}

TEST_F(VictoryPage, TheArrowSweepsBothWaysAndTheSectionPops) {
    VictoryPopup* popup = Show(100);
    std::vector<int> seen;
    // Five seconds at 60 frames a second, enough for the 4.5 s that one sweep there and back
    // takes.
    for (int i = 0; i < 60 * 5; ++i) {
        Frames(1);
        // Only changes are recorded, so the list holds the order of the sections and not how long
        // the arrow stayed in each.
        if (seen.empty() || seen.back() != popup->indexSlotSlider)
            seen.push_back(popup->indexSlotSlider);
    }
    // 900 units at 400 per second: over in about 2.25 s, then back.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 3, 2, 1, 0}));
    // The section under the arrow is green and the others are white; the arrow is back in section
    // 0 by now.
    EXPECT_EQ(popup->listTextSlotSlider[0]->color, (ef::Color{0, 1, 0, 1}));
    EXPECT_EQ(popup->listTextSlotSlider[2]->color, ef::Color::White());
}

TEST_F(VictoryPage, ClaimingOverTheMiddlePaysFiveTimes) {
    VictoryPopup* popup = Show(120);
    // This stays short of the three seconds after which no-thanks would appear, so the claim comes
    // while that delay is still running.
    Seconds(2.5f);
    ArrowAt(popup, 10);
    TapForVideo(popup->rewardCoinButton.Get());
    EXPECT_EQ(RewardsShown(), 1);
    EXPECT_EQ(popup->valueXCoin, 5);
    AnswerReward(true);
    // The middle section pays 5 x 120 = 600, and only once the video has been answered with
    // success.
    EXPECT_EQ(CoinsCredited(), 600);
    EXPECT_FALSE(Active(popup->rewardCoinButton.Get()));
    // This brings the total to 3.3 s since the popup opened, past the time at which no-thanks
    // would have shown.
    Seconds(0.8f);
    EXPECT_FALSE(Active(popup->noThanksButton.Get())) << "the no-thanks delay was stopped";
    EXPECT_EQ(InterstitialsShown(), 0);
    // Together with the 0.8 s above this is 2.1 s after the reward, just past the two seconds
    // until the interstitial.
    Seconds(1.3f);
    EXPECT_EQ(InterstitialsShown(), 1);
}

TEST_F(VictoryPage, AVideoThatFailsLeavesThePopupUsable) {
    VictoryPopup* popup = Show(100);
    Seconds(0.3f);
    TapForVideo(popup->rewardCoinButton.Get());
    // Read after the tap, which has already stopped the sweep, so the check below can ask for
    // exact equality.
    const float stoppedAt = popup->arrowRect->anchoredPosition.x;
    Seconds(0.5f);
    EXPECT_EQ(popup->arrowRect->anchoredPosition.x, stoppedAt) << "the arrow waits for the video";
    AnswerReward(false);
    // The layer that blocks taps must be gone after a failed video, or neither button could be
    // used again.
    EXPECT_FALSE(Active(popup->blockClickObj));
    EXPECT_EQ(CoinsCredited(), 0);
    Seconds(0.3f);
    EXPECT_NE(popup->arrowRect->anchoredPosition.x, stoppedAt) << "and moves again after it";
}

TEST_F(VictoryPage, TheCelebrationStartsHalfASecondInWithTheWinSound) {
    VictoryPopup* popup = Show(100);
    // The checks below use the first three effects, so the test has to end here if there are
    // fewer.
    ASSERT_GE(popup->listEffectWin.size(), 3u);
    // The two waits of 0.4 and 0.2 s enclose the half second at which the sound and the first two
    // effects start.
    Seconds(0.4f);
    EXPECT_FALSE(popup->listEffectWin[0]->isPlaying());
    Seconds(0.2f);
    EXPECT_EQ(std::count(core.sounds.begin(), core.sounds.end(), "Win"), 1);
    EXPECT_TRUE(popup->listEffectWin[0]->isPlaying());
    EXPECT_TRUE(popup->listEffectWin[1]->isPlaying());
    EXPECT_FALSE(popup->listEffectWin[2]->isPlaying());
    // The third effect starts later than the others, somewhere between 0.6 and 1.6 s after the
    // popup opens.
    Seconds(1.0f);
    EXPECT_TRUE(popup->listEffectWin[2]->isPlaying());
}

}  // namespace
}  // namespace ef::game::test
