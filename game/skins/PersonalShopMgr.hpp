#pragma once
// PersonalShopMgr: the personal shop page "PersonalShop" (a scene singleton): five cards dealt
// from the skins of the remote personal-shop list (API skinShopRemote: skinIndex, skinPercent)
// that the player does not own, the re-deal once every dealt skin is taken, the tutorial hand
// and the badge on the home screen's entry button.
//
// The page sits on the home canvas from the scene's start and is hidden by the page manager's
// start, so the manager does its opening work at Awake (its Start would wait for the first
// visit) and refreshes the home badge each time the page goes away.
//
// Bad lists are never dealt from: a skin list and a count list of different lengths, an empty
// list, a skin outside 0 ... 29 or a negative count fall back to the built-in list, with one
// warning. A card whose stored skin left the list is dealt again; with fewer than five locked
// skins at the first deal, that many cards are dealt and the other slots stay hidden; a visit
// with no card at all says that every skin of the list is owned.
#include <array>
#include <vector>

#include "engine/scene/GameObject.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/services/RemoteRecords.hpp"

namespace ef::game {

class PersonalShopCard;

class PersonalShopMgr final : public SceneSingleton<PersonalShopMgr> {
    EF_COMPONENT(PersonalShopMgr)
  public:
    static constexpr int kCards = 5;
    static constexpr const char* kTutKey = "HasTutCard";
    static constexpr const char* kClickSound = "Click";

    std::vector<ef::Ref<PersonalShopCard>> personalItems;
    std::vector<int> lockSkinList, dataList;
    ef::Ref<ef::GameObject> buttonIcon, handTut, persionalShopNotif, closeButton;

    // The remote list in use: the live record when sound, else the built-in one.
    static const SkinShopRemote& List();
    // The position of `skin` in the list, or -1.
    static int IndexOf(int skin);
    // The list's skins the player does not own.
    static std::vector<int> LockedSkins();

    void SetData(bool forceDisableButton);
    void Refresh();
    bool CheckSkinEnough(int count) const;
    void CheckPersionalNotif();
    void CheckTut();
    void Close();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void VisitFields(ef::FieldVisitor& v) override;

    static void ResetStatics();

  private:
    void OnUpdateData();
    bool bound_ = false;
    bool built_ = false;  // the enable of the scene's build has passed; later ones are visits
};

}  // namespace ef::game
