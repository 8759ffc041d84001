/*
 * Switches the screen between pages by showing and hiding panels. Requests by name, for the
 * default page or for the previous one end in the ShowPage overload taking a Page, which records
 * the names and applies the page to the collected panels. That list must be built first, as Start
 * does before opening the default page; panels added later stay unknown until RebuildPanels runs
 * again.
 */
#include "game/core/UIManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/CoreServices.hpp"

namespace ef::game {

void UIManager::VisitFields(ef::FieldVisitor& v) {
    v.Field("UImodules", UImodules);
    v.RecordList(
        "pages", pages.size(), [&](size_t n) { pages.resize(n); },
        [&](ef::FieldVisitor& r, size_t i) { pages[i].VisitFields(r); });
    v.Field("url", url);
}

void UIManager::Start() {
    RebuildPanels();
    if (const Page* page = GetDefaultPage()) {
        const Page copy = *page;
        ShowPage(copy, true);
    }
}

void UIManager::RebuildPanels() {
    panels.clear();
    auto collect = [&](ef::GameObject& root) {
        for (UIPanel* p : root.GetComponentsInChildren<UIPanel>(true)) panels.emplace_back(p);
    };
    collect(gameObject());
    for (auto& module : UImodules)
        if (module) collect(*module);
}

void UIManager::ShowPage(const std::string& page_name) {
    ShowPage(page_name, false);
}

void UIManager::ShowPage(const std::string& page_name, bool immediate) {
    for (const Page& p : pages) {
        if (p.name != page_name) continue;
        // A copy: panel handlers may edit the page list.
        const Page copy = p;
        ShowPage(copy, immediate);
        return;
    }
}

// Does nothing when the page is already current. Going from A to B makes A the previous page, so
// repeated ShowPreviousPage calls swap between the two. The reference must stay valid through the
// handlers run below, so callers here pass copies.
void UIManager::ShowPage(const Page& page, bool immediate) {
    if (page.name == currentPage) return;
    previousPage = currentPage;
    currentPage = page.name;
    // SetVisible may lead to code that rebuilds panels, so the loop walks a copy and skips Refs
    // whose panel is gone.
    const std::vector<ef::Ref<UIPanel>> list = panels;
    for (const auto& ref : list) {
        UIPanel* panel = ref.Get();
        if (!panel) continue;
        // A panel the page lists is shown even when it is frozen or also ignored; freez only holds
        // off the hiding.
        if (page.Shows(panel))
            panel->SetVisible(true, immediate);
        else if (!page.Ignores(panel) && !panel->freez)
            panel->SetVisible(false, immediate);
    }
    if (onShowPage) onShowPage(page.name);
}

void UIManager::ShowPreviousPage() {
    CoreServices::Get().PlaySound("button");
    ShowPage(std::string(previousPage), false);
}

void UIManager::ShowDefaultPage() {
    if (const Page* page = GetDefaultPage()) {
        const Page copy = *page;
        ShowPage(copy, false);
    }
}

const Page* UIManager::GetDefaultPage() const {
    for (const Page& p : pages)
        if (p.default_page) return &p;
    return nullptr;
}

void UIManager::HideAll() {
    const std::vector<ef::Ref<UIPanel>> list = panels;
    for (const auto& ref : list)
        if (UIPanel* p = ref.Get()) p->SetVisible(false, false);
}

// The first match wins; an unknown name gives nullptr, and FreezPanel and SetPanelVisible then do
// nothing.
UIPanel* UIManager::FindPanel(const std::string& panel_name) const {
    for (const auto& ref : panels)
        if (UIPanel* p = ref.Get(); p && p->name() == panel_name) return p;
    return nullptr;
}

void UIManager::FreezPanel(const std::string& panel_name, bool value) {
    if (UIPanel* p = FindPanel(panel_name)) p->freez = value;
}

void UIManager::SetPanelVisible(const std::string& panel_name, bool visible, bool immediate) {
    if (UIPanel* p = FindPanel(panel_name)) p->SetVisible(visible, immediate);
}

void UIManager::OpenStore() {
    if (url.empty()) {
        log::Warning("Unable to open URL, invalid OS");
        return;
    }
    // Stored before the URL is handed over, so RateUs records the request to open the store, not a
    // rating given.
    SetIsRate(true);
    CoreServices::Get().OpenUrl(url);
}

bool UIManager::isRate() const {
    return Prefs::GetInt("RateUs", 0) == 1;
}
void UIManager::SetIsRate(bool value) {
    Prefs::SetInt("RateUs", value ? 1 : 0);
}

}  // namespace ef::game
