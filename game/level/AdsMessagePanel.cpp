/*
 * Offers an item for a rewarded video and keeps its grant in `m_Action` until the video is watched
 * or the offer is closed. ShowAds picks the picture and stores the grant; GetAds requests the
 * video, and the result callback takes the grant out, hides the popup and runs it. An empty
 * `m_Action` means there is nothing to give, and GetAds then returns before any request.
 */
#include "game/level/AdsMessagePanel.hpp"

#include <fmt/format.h>

#include <string>

#include "engine/scene/Fields.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/APIExtension.hpp"
#include "game/level/MixSkinManager.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"

namespace ef::game {
namespace {

void Show(const ef::Ref<ef::GameObject>& object, bool on) {
    if (ef::GameObject* o = object.Get()) o->SetActive(on);
}

void SetText(const ef::Ref<ef::ui::Text>& text, const std::string& value) {
    if (ef::ui::Text* t = text.Get()) t->text = value;
}

}  // namespace

void AdsMessagePanel::Start() {
    if (!content && transform().childCount() > 0) content = &transform().GetChild(0)->gameObject();
    const ef::Ref<AdsMessagePanel> self(this);
    if (ef::ui::Button* b = adsButton.Get())
        b->onClick.AddListener([self] {
            if (AdsMessagePanel* p = self.Get()) p->GetAds();
        });
    if (ef::ui::Button* b = closeButton.Get())
        b->onClick.AddListener([self] {
            if (AdsMessagePanel* p = self.Get()) p->Close();
        });
}

void AdsMessagePanel::ShowAds(AdPromptItemType type, int id, std::function<void()> onReward) {
    AnalyticsService::ButtonClick(ChannelID::AdsMessage, ButtonID::OpenPopup);
    // All three pictures go off first, so the one from the last offer does not stay beside the new
    // one.
    Show(playerObject, false);
    Show(heartObject, false);
    Show(magnetObject, false);
    // Open first: a preview first woken by this showing loads its skeleton as it wakes, and a
    // skin put on before that would be replaced by the skeleton's bare default (heads only).
    Show(content, true);
    switch (type) {
        case AdPromptItemType::Magnet:
            Show(magnetObject, true);
            // The g format drops trailing zeros: 30 reads "+30s" and 7.5 reads "+7.5s".
            SetText(magnetText, fmt::format("+{:g}s", API::RecordOf(&API::gameRemote).MagnetTime));
            SetText(adsButtonText, kGetText);
            break;
        case AdPromptItemType::Heart:
            Show(heartObject, true);
            SetText(adsButtonText, kGetText);
            break;
        // Only this case uses `id`: both characters wear the same skin number, each under its own
        // name.
        case AdPromptItemType::Skin:
            Show(playerObject, true);
            DressPreview(playerFire.Get(), id, "boy", boyAnim);
            DressPreview(playerIce.Get(), id, "girl", girlAnim);
            SetText(adsButtonText, kTrySkinText);
            break;
    }
    // A new offer replaces a grant still waiting, which then never runs.
    m_Action = std::move(onReward);
}

void AdsMessagePanel::DressPreview(ef::ui::SkeletonImage* preview, int skin, const char* nameChar,
                                   const std::vector<std::string>& animations) {
    if (!preview) return;
    if (MixSkinManager* mixer = MixSkinManager::Instance())
        mixer->SetSkinSkeletonPreview(preview, skin, 0, nameChar);
    // The pose is reset between skin and animation, so nothing of an earlier showing's pose
    // carries over.
    preview->SetToSetupPose();
    // The random index needs at least one name; with two names it is 0 or 1. An empty list leaves
    // the preview in its setup pose.
    if (!animations.empty())
        preview->SetAnimation(0,
                              animations[static_cast<size_t>(
                                  APIExtension::RandomBelow(static_cast<int>(animations.size())))],
                              true);
}

void AdsMessagePanel::GetAds() {
    if (!m_Action) return;
    AnalyticsService::RewardVideoAd(RewardType::Request, RewardID::AdsMessageRequest);
    const ef::Ref<AdsMessagePanel> self(this);
    // The result may come after the panel is gone, so the callback holds a Ref and not `this`. The
    // outcome is reported in either case, but without the panel there is no grant left to run.
    API::ShowRewardOrFail([self](bool success) {
        AdsMessagePanel* panel = self.Get();
        if (!success) {
            // The popup stays for another try.
            AnalyticsService::RewardVideoAd(RewardType::Cancel, RewardID::AdsMessageRequest);
            return;
        }
        AnalyticsService::RewardVideoAd(RewardType::Completed, RewardID::AdsMessageRequest);
        if (!panel) return;
        // Taken out first: the grant may open the next offer.
        std::function<void()> action = std::move(panel->m_Action);
        // A moved-from std::function has no specified content, so it is emptied explicitly. This
        // and the hiding come before the grant runs: if the grant calls ShowAds, the new offer's
        // action and its open popup must not be wiped afterwards.
        panel->m_Action = nullptr;
        Show(panel->content, false);
        // Empty if Close dropped the offer while the video was still running.
        if (action) action();
    });
}

void AdsMessagePanel::Close() {
    m_Action = nullptr;
    Show(content, false);
}

// An unset `content` counts as closed.
bool AdsMessagePanel::IsOpen() const {
    const ef::GameObject* c = content.Get();
    return c && c->activeSelf();
}

void AdsMessagePanel::VisitFields(ef::FieldVisitor& v) {
    v.Field("content", content);
    v.Field("playerObject", playerObject);
    v.Field("heartObject", heartObject);
    v.Field("magnetObject", magnetObject);
    v.Field("adsButtonText", adsButtonText);
    v.Field("heartText", heartText);
    v.Field("magnetText", magnetText);
    v.Field("playerFire", playerFire);
    v.Field("playerIce", playerIce);
    v.Field("adsButton", adsButton);
    v.Field("closeButton", closeButton);
    v.Field("boyAnim", boyAnim);
    v.Field("girlAnim", girlAnim);
}

}  // namespace ef::game
