#pragma once
// RegionGate: the start scene's gate by language and region. Off unless the services settings
// turn it on ("regionGate": "enabled"): then the start (`held`, the splash's boot sequence)
// waits while the gate checks the device's language, its region and, with a network, a geo-IP
// service (`IPSite`, a setting). A restricted player stays on the start screen; everyone else
// goes on. The gate never hangs the start: no answer within the setting's timeout (3 s) and
// any failure to read the region or the answer let the player in.
//
// The game's interface is Chinese, so the gate is off out of the box: turned on, it stops
// Chinese-language devices, the regions "cn" / "zh" and geo-IP country "cn".
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Routine.hpp"

namespace ef::game {

class RegionGate final : public ef::Component {
    EF_COMPONENT(RegionGate)
  public:
    // Chinese, Simplified and Traditional all name their language "zh".
    std::vector<std::string> RestrictLanguages{"zh"};
    std::vector<std::string> RestrictRegions{"cn", "zh"};
    std::vector<std::string> RestrictRegionsByIP{"cn"};
    std::string IPSite;           // default: the setting
    ef::Ref<ef::Component> held;  // what starts once the player is let in

    enum class Verdict { Waiting, LetIn, Stopped };
    Verdict verdict() const { return verdict_; }

    // The language and region of a locale name ("zh_CN.UTF-8" → "zh", "cn").
    static std::pair<std::string, std::string> LanguageAndRegion(std::string_view locale);
    // Whether a geo-IP answer names a restricted country; false for anything unreadable.
    bool AnswerRestricted(std::string_view body) const;

    void Awake() override;
    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    ef::Routine Check();
    void LetIn();
    void Stop(std::string_view why);
    Verdict verdict_ = Verdict::Waiting;
};

}  // namespace ef::game
