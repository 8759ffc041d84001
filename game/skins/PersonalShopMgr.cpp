/*
 * Decides which skins the five slots hold and when the home badge shows, working from the skin
 * list, the unlocked skins and the saved slot keys. List supplies a checked list to the other
 * methods; SetData frees slots whose skin left it, fills free slots from LockedSkins and hands
 * each card its skin through UpdateItem. Refresh repeats the deal after the cards have cleared
 * their keys. The UpdateData event and the hiding of the page both lead to OnUpdateData, which
 * reads the saved counts again for the badge.
 */
#include "game/skins/PersonalShopMgr.hpp"

#include <algorithm>
#include <random>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/CoreServices.hpp"
#include "game/core/EventDispatcherExtension.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/UIManager.hpp"
#include "game/home/HomeLayout.hpp"
#include "game/level/TweenAnimation.hpp"
#include "game/services/API.hpp"
#include "game/skins/PersonalShopCard.hpp"
#include "game/skins/SkinCatalogue.hpp"

namespace ef::game {
namespace {

bool warnedBadList = false;  // one warning per process for a list that cannot be dealt from

// Fills why only when it returns false. Equal lengths matter because a position found in skinIndex
// is used directly as an index into skinPercent.
bool Sound(const SkinShopRemote& list, std::string& why) {
    if (list.skinIndex.empty()) {
        why = "the skin list is empty";
        return false;
    }
    if (list.skinIndex.size() != list.skinPercent.size()) {
        why = "it has " + std::to_string(list.skinIndex.size()) + " skins and " +
              std::to_string(list.skinPercent.size()) + " video counts";
        return false;
    }
    for (int skin : list.skinIndex)
        if (skin < 0 || skin >= GameConfig::totalSkin) {
            why = "skin " + std::to_string(skin) + " is not a skin number";
            return false;
        }
    for (int count : list.skinPercent)
        if (count < 0) {
            why = "a video count is negative (" + std::to_string(count) + ")";
            return false;
        }
    return true;
}

}  // namespace

const SkinShopRemote& PersonalShopMgr::List() {
    static const SkinShopRemote builtIn{};
    const SkinShopRemote& live = API::RecordOf(&API::skinShopRemote);
    std::string why;
    // The record is checked on each call, so a usable list that arrives later takes over at once,
    // while only the first bad one is logged.
    if (Sound(live, why)) return live;
    if (!warnedBadList) {
        warnedBadList = true;
        log::Warningf(
            "Personal shop: the remote record skinShopRemote is not dealt from ({}); "
            "the built-in list is used",
            why);
    }
    return builtIn;
}

// A skin listed twice is found at its first position, so the first video count applies to it.
int PersonalShopMgr::IndexOf(int skin) {
    const std::vector<int>& skins = List().skinIndex;
    const auto it = std::find(skins.begin(), skins.end(), skin);
    return it == skins.end() ? -1 : static_cast<int>(it - skins.begin());
}

// Keeps the list's order and drops repeats, so a skin listed twice is neither dealt to two cards
// nor counted twice by CheckSkinEnough.
std::vector<int> PersonalShopMgr::LockedSkins() {
    std::vector<int> locked;
    for (int skin : List().skinIndex)
        if (!GameConfig::IsUnlockedSkin(skin) &&
            std::find(locked.begin(), locked.end(), skin) == locked.end())
            locked.push_back(skin);
    return locked;
}

void PersonalShopMgr::Awake() {
    if (!CheckInstance() || bound_) return;
    bound_ = true;
    SkinCatalogue::OnClick(closeButton, [self = Ref<PersonalShopMgr>(this)] {
        if (PersonalShopMgr* m = self.Get()) m->Close();
    });
    // The page is hidden by the page manager before it ever updates: this is its start.
    SetData(false);
    // The badge check reads the slot keys, so it follows the deal that writes them.
    CheckPersionalNotif();
    RegisterListener(this, EventID::UpdateData, MakeListener(this, &PersonalShopMgr::OnUpdateData));
    CheckTut();
}

void PersonalShopMgr::OnEnable() {
    if (!built_) {
        built_ = true;
        return;
    }
    const bool anyCard = std::any_of(
        personalItems.begin(), personalItems.end(),
        [](const Ref<PersonalShopCard>& c) { return c.Get() && c.Get()->skinIndex != 0; });
    if (!anyCard)
        SkinCatalogue::Tell("PersonalAllOwned", "Every skin of the personal shop is yours already");
}

void PersonalShopMgr::OnDisable() {
    OnUpdateData();
}

void PersonalShopMgr::OnDestroy() {
    RemoveListener(this, EventID::UpdateData, MakeListener(this, &PersonalShopMgr::OnUpdateData));
}

void PersonalShopMgr::OnUpdateData() {
    // With no locked skin left the entry button stays as it was.
    if (!LockedSkins().empty()) home::SetActive(buttonIcon, true);
    CheckPersionalNotif();
}

void PersonalShopMgr::SetData(bool forceDisableButton) {
    const SkinShopRemote& list = List();
    dataList = list.skinIndex;
    lockSkinList = LockedSkins();
    // A 0 marks a free slot. A stored skin is kept even when it is already unlocked, so a taken
    // card holds its slot until Refresh.
    std::array<int, kCards> skins{};
    for (int slot = 0; slot < kCards; ++slot) {
        const int stored = ef::Prefs::GetInt(PersonalShopCard::SkinKey(slot), 0);
        if (stored != 0 && IndexOf(stored) < 0) {
            // The list no longer has this card's skin: the card is dealt again.
            log::Infof("Personal shop: card {} held skin {}, which left the list; dealt again",
                       slot, stored);
            // Dropping only the skin would let the next one in this slot inherit the opened flag
            // and the video count.
            ef::Prefs::Transaction t;
            ef::Prefs::DeleteKey(PersonalShopCard::SkinKey(slot));
            ef::Prefs::DeleteKey(PersonalShopCard::OpenedKey(slot));
            ef::Prefs::DeleteKey(PersonalShopCard::ValueKey(slot));
            t.Commit();
            continue;
        }
        skins[static_cast<size_t>(slot)] = stored;
    }
    // Empty slots take locked skins no other card holds, drawn without repetition.
    std::vector<int> candidates;
    // With slots {4, 0, 9, 0, 0} and locked skins 4, 9, 12 and 15, the candidates are 12 and 15.
    // They go to slots 1 and 3 in random order, and slot 4 stays 0, which makes UpdateItem hide
    // its card. Skin 0 is not drawn, because a free slot already puts 0 in the array.
    for (int skin : lockSkinList)
        if (std::find(skins.begin(), skins.end(), skin) == skins.end()) candidates.push_back(skin);
    for (int& skin : skins) {
        if (skin != 0 || candidates.empty()) continue;
        const size_t at = std::uniform_int_distribution<size_t>(
            0, candidates.size() - 1)(SkinCatalogue::Random());
        skin = candidates[at];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    }
    for (int slot = 0; slot < kCards; ++slot) {
        if (static_cast<size_t>(slot) >= personalItems.size()) break;
        if (PersonalShopCard* card = personalItems[static_cast<size_t>(slot)].Get())
            card->UpdateItem(skins[static_cast<size_t>(slot)], forceDisableButton);
    }
}

void PersonalShopMgr::Refresh() {
    // With fewer than five locked skins the taken cards stay as they are. Otherwise Reset must run
    // before SetData, which would find the old skins in the keys and keep them.
    if (!CheckSkinEnough(kCards)) return;
    for (const Ref<PersonalShopCard>& ref : personalItems)
        if (PersonalShopCard* card = ref.Get()) card->Reset();
    SetData(true);
}

bool PersonalShopMgr::CheckSkinEnough(int count) const {
    return static_cast<int>(LockedSkins().size()) >= count;
}

// Works from the saved keys instead of the cards and stops at the first slot whose locked skin has
// enough videos: 3 saved of 3 asked shows the badge, 2 of 3 does not. The badge is hidden only
// after all five slots have failed the test.
void PersonalShopMgr::CheckPersionalNotif() {
    const SkinShopRemote& list = List();
    for (int slot = 0; slot < kCards; ++slot) {
        const int skin = ef::Prefs::GetInt(PersonalShopCard::SkinKey(slot), 0);
        if (skin == 0 || GameConfig::IsUnlockedSkin(skin)) continue;
        const int at = IndexOf(skin);
        if (at < 0) continue;
        const int watched = ef::Prefs::GetInt(PersonalShopCard::ValueKey(slot), 0);
        if (watched >= list.skinPercent[static_cast<size_t>(at)]) {
            if (GameObject* badge = persionalShopNotif.Get()) {
                badge->SetActive(true);
                if (auto* tween = badge->GetComponent<TweenAnimation>()) tween->Restart();
            }
            return;
        }
    }
    home::SetActive(persionalShopNotif, false);
}

void PersonalShopMgr::CheckTut() {
    home::SetActive(handTut, ef::Prefs::GetInt(kTutKey, 0) == 0);
}

void PersonalShopMgr::Close() {
    CoreServices::Get().PlaySound(kClickSound);
    if (UIManager* ui = UIManager::Existing()) ui->ShowDefaultPage();
}

// Lets the next bad list be logged again.
void PersonalShopMgr::ResetStatics() {
    warnedBadList = false;
}

void PersonalShopMgr::VisitFields(FieldVisitor& v) {
    v.Field("personalItems", personalItems);
    v.Field("buttonIcon", buttonIcon);
    v.Field("handTut", handTut);
    v.Field("persionalShopNotif", persionalShopNotif);
    v.Field("closeButton", closeButton);
}

}  // namespace ef::game
