// The rewarded-interstitial countdown popup, the layout that makes room for the banner, and the
// panels that hide the banner while they are open.
#include "tests/game/services/ServicesFixture.hpp"

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/localization/CustomLocalization.hpp"
#include "game/services/BannerAwareCanvas.hpp"
#include "game/services/BannerHidingPanel.hpp"
#include "game/services/RewardInterstitialCountdown.hpp"

namespace ef::game::test {
namespace {

using AdPopupsTest = ServicesFixture;

// The distances of a rectangle's bottom and top edges from its anchors (positive up).
float BottomOffset(const ui::RectTransform& r) {
    // The anchored position places the pivot, so the share of the height below the pivot is taken
    // off. A stretched rectangle has a negative sizeDelta when it is inset: with a pivot of 0.5,
    // insets of 110 below and 20 above give a sizeDelta of -130 and a position of 45, so 45 + 65 =
    // 110.
    return r.anchoredPosition.y - r.sizeDelta.y * r.pivot.y;
}
float TopOffset(const ui::RectTransform& r) {
    // The same numbers give 45 - 65 = -20 here: an inset from the top comes out negative.
    return r.anchoredPosition.y + r.sizeDelta.y * (1 - r.pivot.y);
}

TEST_F(AdPopupsTest, CountdownPopupCountsDownInRealTimeAndAnswersOnce) {
    CustomLocalization::SetLanguage("English");
    ef::GameObject* go = ef::GameObject::Create("RewardInter");
    auto* popup = go->AddComponent<RewardInterstitialCountdown>();
    popup->WaitingTime = 3;
    popup->content = ef::GameObject::Create("Content");
    popup->heartItem = ef::GameObject::Create("Heart");
    popup->magnetItem = ef::GameObject::Create("Magnet");
    popup->textContent = ef::GameObject::Create("Message")->AddComponent<ui::Text>();
    popup->textCountDown = ef::GameObject::Create("Count")->AddComponent<ui::Text>();
    // A list rather than a flag, so that a second answer or a wrong order shows up.
    std::vector<bool> answers;
    auto answer = [&](bool ok) { answers.push_back(ok); };

    // Paused game: the countdown runs on real time all the same.
    ef::Time::SetTimeScale(0);
    popup->ShowPopup("Watch for a magnet", RewardInterstitialItemType::Magnet, answer);
    EXPECT_TRUE(popup->content->activeSelf());
    EXPECT_TRUE(popup->magnetItem->activeSelf());
    EXPECT_FALSE(popup->heartItem->activeSelf());
    EXPECT_EQ(popup->textContent->text, "Watch for a magnet");
    EXPECT_EQ(popup->textCountDown->text, "Video starting in 3s ");
    RunSeconds(1);
    EXPECT_EQ(popup->textCountDown->text, "Video starting in 2s ");
    // With the second already run this reaches the WaitingTime of 3, where the countdown answers
    // true and closes the popup by itself.
    RunSeconds(2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(popup->magnetItem->activeSelf());
    RunSeconds(2);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "no second answer";
    // The time scale is global, so it is put back before the rest of the test runs.
    ef::Time::SetTimeScale(1);

    // Closed by the player: false, and the countdown stops; denied: no answer at all.
    popup->ShowPopup("", RewardInterstitialItemType::Heart, answer);
    EXPECT_TRUE(popup->heartItem->activeSelf());
    popup->ClosePopup(false);
    popup->ShowPopup("", RewardInterstitialItemType::Heart, answer);
    popup->ClosePopup(true);
    // Longer than the WaitingTime of 3, so a countdown still running after either close would have
    // added a true by now.
    RunSeconds(4);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(AdPopupsTest, LayoutMakesRoomForTheBannerAndFollowsIt) {
    ef::GameObject* insetGo =
        &ui::RectTransform::Create("Inset", static_cast<ef::Transform*>(nullptr))->gameObject();
    auto* insetRect = insetGo->GetComponent<ui::RectTransform>();
    insetRect->Stretch();
    // Inactive while the component is added and filled in, so that it first becomes enabled with
    // its insets and the banner flag already set.
    insetGo->SetActive(false);
    auto* inset = insetGo->AddComponent<BannerAwareCanvas>();
    inset->bottom = 110;
    inset->top = 20;
    BannerAwareCanvas::isShowBanner = true;  // a banner was up before this screen opened
    insetGo->SetActive(true);
    // No banner event has been posted yet: the insets come from the static flag alone, read as the
    // object is activated.
    EXPECT_FLOAT_EQ(BottomOffset(*insetRect), 110);
    EXPECT_FLOAT_EQ(TopOffset(*insetRect), -20);

    ef::GameObject* movedGo =
        &ui::RectTransform::Create("Moved", static_cast<ef::Transform*>(nullptr))->gameObject();
    auto* moved = movedGo->AddComponent<BannerAwareCanvas>();
    moved->useForAnchor = true;
    moved->anchorPosBanner = {0, 135};
    moved->anchorPosNormal = {0, 40};
    // The positions were set after the component was added, so the banner state is applied by hand
    // here.
    moved->CheckBanner(true);
    EXPECT_EQ(movedGo->GetComponent<ui::RectTransform>()->anchoredPosition, (Vec2{0, 135}));

    StartFacade();
    api->HideBanner();  // posts "BannerShowing" false
    EXPECT_FLOAT_EQ(BottomOffset(*insetRect), 0);
    EXPECT_FLOAT_EQ(TopOffset(*insetRect), 0);
    EXPECT_EQ(movedGo->GetComponent<ui::RectTransform>()->anchoredPosition, (Vec2{0, 40}));
    EXPECT_FALSE(BannerAwareCanvas::isShowBanner);
    // Disabled, it no longer follows.
    movedGo->SetActive(false);
    EventDispatcher::PostEvent(EventID::BannerShowing, nullptr, std::any(true));
    EXPECT_EQ(movedGo->GetComponent<ui::RectTransform>()->anchoredPosition, (Vec2{0, 40}));
    // The inset still listens and is back at 110, which proves the event went out and the disabled
    // one ignored it.
    EXPECT_FLOAT_EQ(BottomOffset(*insetRect), 110);
}

TEST_F(AdPopupsTest, APanelHidesTheBannerWhileOpenAndShowsItAtItsEdgeWhenClosed) {
    StartFacade();
    api->bannerConfig.useBanner = api->bannerConfig.inGameBanner = true;
    api->bannerConfig.inUIBanner = true;
    struct Case {
        bool showTop;
        AdViewPosition after;
    };
    for (const Case c :
         {Case{true, AdViewPosition::TopCenter}, Case{false, AdViewPosition::BottomCenter}}) {
        ef::GameObject* panel = ef::GameObject::Create("Panel");
        // Activating and deactivating the object stands for opening and closing the panel, so it
        // has to start inactive.
        panel->SetActive(false);
        panel->AddComponent<BannerHidingPanel>()->showTopAfterDisabled = c.showTop;
        // Each case starts from the bottom: the first leaves the banner at the top, and the second
        // must not inherit that.
        api->ShowBanner(BannerPosition::Bottom);
        // Without a visible banner the check for hiding below would pass with nothing hidden.
        ASSERT_TRUE(net->bannerVisible);
        panel->SetActive(true);
        EXPECT_FALSE(net->bannerVisible) << c.showTop;
        panel->SetActive(false);
        EXPECT_TRUE(net->bannerVisible) << c.showTop;
        EXPECT_EQ(net->bannerPosition, c.after) << c.showTop;
    }
}

}  // namespace
}  // namespace ef::game::test
