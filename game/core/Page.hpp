#pragma once
// Page: a named screen of the page manager, defined in the scene layout. The manager acts on
// name, panels, ignoring_panels and default_page only; the other fields are carried for the
// layouts and nothing reads them.
#include <string>
#include <vector>

#include "engine/scene/Fields.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/UIPanel.hpp"

namespace ef::game {

struct Page {
    std::string name;
    std::vector<ef::Ref<UIPanel>> panels;           // shown by the page
    std::vector<ef::Ref<UIPanel>> ignoring_panels;  // left as they are by the page
    bool show_ads = false;
    bool default_page = false;  // shown when the scene starts
    bool setTimeScale = false;
    float timeScale = 1;
    std::string soundtrack;

    bool Shows(const UIPanel* panel) const { return Contains(panels, panel); }
    bool Ignores(const UIPanel* panel) const { return Contains(ignoring_panels, panel); }

    void VisitFields(ef::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("panels", panels);
        v.Field("ignoring_panels", ignoring_panels);
        v.Field("show_ads", show_ads);
        v.Field("default_page", default_page);
        v.Field("setTimeScale", setTimeScale);
        v.Field("timeScale", timeScale);
        v.Field("soundtrack", soundtrack);
    }

  private:
    static bool Contains(const std::vector<ef::Ref<UIPanel>>& list, const UIPanel* panel) {
        for (const auto& r : list)
            if (r.Get() == panel) return true;
        return false;
    }
};

}  // namespace ef::game
