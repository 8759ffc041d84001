/*
 * Runs one shop slot from deal to reward, with the slot's three saved keys as the lasting state.
 * UpdateItem adopts or stores a skin and finds its list position, a tap marks the slot opened and
 * starts the turn, and SetProgressData then picks the buttons, label and bar from what is saved. A
 * rewarded video raises the count and goes through SetProgressData again. Taking the skin unlocks
 * and selects it, and once no dealt skin is locked the manager is asked for a new deal, which
 * comes back through Reset and UpdateItem.
 */
#include "game/skins/PersonalShopCard.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/Fields.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"
#include "game/home/HomeLayout.hpp"
#include "game/services/API.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/skins/PersonalShopMgr.hpp"
#include "game/skins/SkinCatalogue.hpp"

namespace ef::game {
namespace {

constexpr int kHalfTurn = 180, kQuarterTurn = 90;  // degrees

}  // namespace

// Keeps the number of the skin dealt to the slot; a missing key reads as 0, which means the slot
// is empty.
std::string PersonalShopCard::SkinKey(int slot) {
    return "PersonalItem" + std::to_string(slot);
}
// Becomes 1 when the card is turned over and is deleted by Reset, so an opened card stays open on
// later visits.
std::string PersonalShopCard::OpenedKey(int slot) {
    return "PersonalItemOpened" + std::to_string(slot);
}
// Counts videos for the slot, not for the skin, so it has to be deleted whenever the slot gets
// another skin.
std::string PersonalShopCard::ValueKey(int slot) {
    return "PersonalItemValue" + std::to_string(slot);
}

float PersonalShopCard::BarWidth(int watched, int required) {
    // The + 1 makes up for integer division so the last video fills the bar: for 7 videos 150 / 7
    // = 21, the step is 22, and 7 * 22 = 154 is clamped to 150. For 15 the formula would give 11,
    // and 14 * 11 = 154 would look full one video early, hence the exact step of 10. A requirement
    // of 0 skips the division.
    const int step = required == 15
                         ? kFifteenVideosStep
                         : (required > 0 ? static_cast<int>(kBarWidth) / required : 0) + 1;
    return std::clamp(static_cast<float>(watched * step), 0.0f, kBarWidth);
}

void PersonalShopCard::Awake() {
    // A second pass would add the listeners again and run a handler twice per tap. The handlers
    // hold a Ref and look the card up at click time, so a card that is gone is skipped.
    if (bound_) return;
    bound_ = true;
    const Ref<PersonalShopCard> self(this);
    if (auto* b = gameObject().GetComponent<ui::Button>())
        b->onClick.AddListener([self] {
            if (PersonalShopCard* c = self.Get()) c->RotateCardFunc();
        });
    SkinCatalogue::OnClick(adsButton, [self] {
        if (PersonalShopCard* c = self.Get()) c->AdsButtonClick();
    });
    SkinCatalogue::OnClick(getButton, [self] {
        if (PersonalShopCard* c = self.Get()) c->GetSkinClick();
    });
}

void PersonalShopCard::OnEnable() {
    Dress();
}

void PersonalShopCard::Start() {
    // The skeletons load after the card's first OnEnable.
    Dress();
}

void PersonalShopCard::Dress() {
    if (skinIndex > 0) SkinCatalogue::DressPreviews(playerFire.Get(), playerIce.Get(), skinIndex);
}

int PersonalShopCard::Required() const {
    const SkinShopRemote& list = PersonalShopMgr::List();
    // The list is fetched on each call and may have changed since the deal set indexList, so the
    // position is checked against the present length. A listed count of 0 is valid and makes the
    // card ready as soon as it is turned.
    if (indexList < 0 || indexList >= static_cast<int>(list.skinPercent.size())) return 0;
    return list.skinPercent[static_cast<size_t>(indexList)];
}

int PersonalShopCard::Watched() const {
    return std::max(0, ef::Prefs::GetInt(ValueKey(itemIndex), 0));
}

bool PersonalShopCard::Opened() const {
    return ef::Prefs::GetInt(OpenedKey(itemIndex), 0) == 1;
}

void PersonalShopCard::ShowHighlight(bool show) {
    ui::Image* image = cardImage.Get();
    if (!image || image->gameObject().transform().childCount() == 0) return;
    image->gameObject().transform().GetChild(0)->gameObject().SetActive(show);
}

void PersonalShopCard::SetGetLabel(const std::string& text) {
    GameObject* g = getButton.Get();
    if (!g) return;
    if (auto* label = g->GetComponentInChildren<ui::Text>(true)) label->text = text;
}

// --- dealing -----------------------------------------------------------------------------------

void PersonalShopCard::UpdateItem(int skinId, bool forceDisableButton) {
    home::SetActive(adsButton, false);
    // A stored skin wins over skinId, which is used and saved only for an empty slot. A slot with
    // 7 stored stays on skin 7 and comes back turned over if its opened key is 1; an empty slot
    // given 12 stores 12 and starts face down.
    const int stored = ef::Prefs::GetInt(SkinKey(itemIndex), 0);
    if (stored == 0 && skinId == 0) {
        // Fewer locked skins than cards: this slot has nothing to show.
        skinIndex = 0;
        indexList = -1;
        gameObject().SetActive(false);
        return;
    }
    ui::Image* image = cardImage.Get();
    if (stored != 0) {
        skinIndex = stored;
        facedUp = !Opened();
    } else {
        ef::Prefs::SetInt(SkinKey(itemIndex), skinId);
        skinIndex = skinId;
        facedUp = true;
    }
    // Same sprite and sibling order as Turn sets at the edge, so a card restored from its keys
    // matches one turned by a tap.
    if (image) {
        image->sprite = facedUp ? faceSprite : backSprite;
        if (facedUp)
            image->gameObject().transform().SetAsLastSibling();
        else
            image->gameObject().transform().SetAsFirstSibling();
    }
    if (!facedUp) {
        ShowHighlight(true);
        home::SetActive(adsButton, true);
    }
    gameObject().SetActive(true);
    gameObject().transform().SetLocalScale({1, 1, 1});
    // Required reads indexList, so the position must be known before SetProgressData compares the
    // video count with it.
    indexList = PersonalShopMgr::IndexOf(skinIndex);
    Dress();
    SetProgressData(forceDisableButton);
}

// The first test that fits decides the state. A card not yet turned hides its buttons and
// highlight even if its skin is already unlocked, so nothing gives the skin away; an opened card
// with an owned skin shows the unlocked label without the bar; only the rest show progress.
void PersonalShopCard::SetProgressData(bool forceDisableButton) {
    GameObject* bar = nullptr;
    if (ui::Image* fill = progressImage.Get())
        if (Transform* parent = fill->gameObject().transform().parent())
            bar = &parent->gameObject();
    if (!Opened()) {
        home::SetActive(adsButton, false);
        home::SetActive(getButton, false);
        ShowHighlight(false);
    } else if (GameConfig::IsUnlockedSkin(skinIndex)) {
        home::SetActive(getButton, true);
        SetGetLabel(SkinCatalogue::Label("Unlocked", kUnlockedLabel));
        if (GameObject* g = getButton.Get())
            if (auto* image = g->GetComponent<ui::Image>()) image->sprite = unlockedSprite;
        if (bar) bar->SetActive(false);
        home::SetActive(adsButton, false);
        ShowHighlight(false);
    } else {
        SetGetLabel(SkinCatalogue::Label("Get", kGetLabel));
        home::SetActive(getButton, false);
        if (bar) bar->SetActive(true);
        const int watched = Watched(), required = Required();
        if (ui::Text* text = progressText.Get())
            text->text = std::to_string(watched) + "/" + std::to_string(required);
        if (ui::Image* fill = progressImage.Get())
            if (auto* rect = fill->gameObject().GetComponent<ui::RectTransform>())
                rect->sizeDelta = {BarWidth(watched, required), kBarHeight};
        if (GameObject* g = getButton.Get())
            if (auto* image = g->GetComponent<ui::Image>()) image->sprite = getSprite;
        // With 3 videos asked, 2 watched leave the video button and the third swaps it for the get
        // button and the highlight. A saved count above the requirement passes too, as when the
        // list has since lowered it.
        if (watched >= required) {
            ShowHighlight(true);
            home::SetActive(getButton, true);
            home::SetActive(adsButton, false);
        } else if (!facedUp) {
            ShowHighlight(false);
            home::SetActive(getButton, false);
            home::SetActive(adsButton, true);
        }
    }
    // Comes last so that it overrides whatever the chosen state switched on.
    if (forceDisableButton) {
        home::SetActive(adsButton, false);
        home::SetActive(getButton, false);
    }
}

// --- turning, videos, taking -------------------------------------------------------------------

void PersonalShopCard::RotateCardFunc() {
    // facedUp goes false before the turn starts, so further taps during the animation do nothing.
    if (!facedUp || skinIndex == 0) return;
    CoreServices::Get().PlaySound(kOpenCardSound);
    if (ef::Prefs::GetInt(PersonalShopMgr::kTutKey, 0) == 0) {
        // CheckTut reads this key, so it is written before the call that hides the hand.
        ef::Prefs::SetInt(PersonalShopMgr::kTutKey, 1);
        if (PersonalShopMgr* shop = PersonalShopMgr::Existing()) shop->CheckTut();
    }
    facedUp = false;
    // Saved before the animation, so a turn cut short still leaves the card opened for the next
    // UpdateItem.
    ef::Prefs::SetInt(OpenedKey(itemIndex), 1);
    StopRoutine(turn_);
    turn_ = StartRoutine(Turn(Ref<PersonalShopCard>(this), true));
}

// A tap passes true for open, Reset passes false. The card is looked up again after each wait
// because it may be destroyed meanwhile. The 19 angles run from 0 to 180 by 10, and the step must
// divide 90: with 20 the angle would jump from 80 to 100 and the sprite would not change.
Routine PersonalShopCard::Turn(Ref<PersonalShopCard> self, bool open) {
    // About the vertical axis, drawn flat: the card narrows to an edge at 90 degrees, where the
    // other side comes up, and widens again.
    for (int angle = 0; angle <= kHalfTurn; angle += kTurnStep) {
        PersonalShopCard* c = self.Get();
        if (!c) co_return;
        const float radians = static_cast<float>(angle) * 3.14159265f / kHalfTurn;
        c->gameObject().transform().SetLocalScale({std::fabs(std::cos(radians)), 1, 1});
        if (angle == kQuarterTurn)
            if (ui::Image* image = c->cardImage.Get()) {
                image->sprite = open ? c->backSprite : c->faceSprite;
                if (open)
                    image->gameObject().transform().SetAsFirstSibling();
                else
                    image->gameObject().transform().SetAsLastSibling();
            }
        co_await WaitSeconds{kTurnStepSeconds};
    }
    PersonalShopCard* c = self.Get();
    if (!c) co_return;
    c->gameObject().transform().SetLocalScale({1, 1, 1});
    if (open) c->SetProgressData(false);
}

void PersonalShopCard::AdsButtonClick() {
    const Ref<PersonalShopCard> self(this);
    SkinCatalogue::RequestVideo(adsButton, RewardID::AddAdsCount, [self] {
        PersonalShopCard* c = self.Get();
        if (!c) return;
        PostEvent(c, EventID::UpdateData);
        // Counted up to the number the list asks for; more videos on a full card add nothing.
        const int watched = std::min(c->Watched() + 1, std::max(c->Required(), 0));
        // SetProgressData reads the count back from this key, so the write has to come first.
        ef::Prefs::SetInt(ValueKey(c->itemIndex), watched);
        c->SetProgressData(false);
    });
}

void PersonalShopCard::GetSkinClick() {
    // An owned skin returns at once, so a repeated click cannot subtract the videos a second time.
    if (skinIndex <= 0 || GameConfig::IsUnlockedSkin(skinIndex)) return;
    const int required = Required();
    if (Watched() < required) return;
    {
        // Payment, ownership and selection are committed together. With 3 videos asked, a reward
        // count of 5 becomes 2, and a count of 1 stops at 0 instead of going negative.
        ef::Prefs::Transaction t;
        API::SetRewardCount(std::max(0, API::rewardCount() - required));
        GameConfig::UnlockSkin(skinIndex);
        GameConfig::SetSelectedSkin(skinIndex);
        t.Commit();
    }
    AnalyticsService::SkinTracking(SkinType::GetProgress, skinIndex);
    PostEvent(this, EventID::UpdateShopSkin);
    PostEvent(this, EventID::UpdateData);
    SetProgressData(false);
    // Refresh may reset this very card, so it runs after the card's own update.
    if (CheckAllSkin())
        if (PersonalShopMgr* shop = PersonalShopMgr::Existing()) shop->Refresh();
}

// Empty slots are passed over and one locked skin is enough for false. The any flag keeps a page
// without cards from counting as finished.
bool PersonalShopCard::CheckAllSkin() {
    const PersonalShopMgr* shop = PersonalShopMgr::Existing();
    if (!shop) return false;
    bool any = false;
    for (const Ref<PersonalShopCard>& ref : shop->personalItems) {
        const PersonalShopCard* card = ref.Get();
        if (!card || card->skinIndex == 0) continue;
        any = true;
        if (!GameConfig::IsUnlockedSkin(card->skinIndex)) return false;
    }
    return any;
}

void PersonalShopCard::Reset() {
    ShowHighlight(false);
    home::SetActive(adsButton, false);
    home::SetActive(getButton, false);
    {
        // The three keys go together, since a leftover opened flag or video count would pass to
        // the next skin dealt here.
        ef::Prefs::Transaction t;
        ef::Prefs::DeleteKey(SkinKey(itemIndex));
        ef::Prefs::DeleteKey(OpenedKey(itemIndex));
        ef::Prefs::DeleteKey(ValueKey(itemIndex));
        t.Commit();
    }
    facedUp = true;
    StopRoutine(turn_);
    // The turn is animated only on an active card; on a hidden one the face-down side is set
    // directly.
    if (gameObject().activeInHierarchy()) {
        turn_ = StartRoutine(Turn(Ref<PersonalShopCard>(this), false));
    } else if (ui::Image* image = cardImage.Get()) {
        image->sprite = faceSprite;
        image->gameObject().transform().SetAsLastSibling();
    }
    Dress();
}

void PersonalShopCard::VisitFields(FieldVisitor& v) {
    v.Field("skinIndex", skinIndex);
    v.Field("itemIndex", itemIndex, {0, PersonalShopMgr::kCards - 1});
    v.Field("progressText", progressText);
    v.Field("progressImage", progressImage);
    v.Field("adsButton", adsButton);
    v.Field("getButton", getButton);
    v.Field("cardImage", cardImage);
    v.Field("faceSprite", faceSprite);
    v.Field("backSprite", backSprite);
    v.Field("unlockedSprite", unlockedSprite);
    v.Field("getSprite", getSprite);
    v.Field("playerFire", playerFire);
    v.Field("playerIce", playerIce);
}

}  // namespace ef::game
