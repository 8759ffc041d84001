#pragma once
// UIManager: the page manager of a scene. A page (Page) is a named set of panels; showing it
// shows its panels and hides every other panel the manager knows, except those the page
// ignores and those frozen. History is one step deep: ShowPreviousPage goes back to the page
// before the current one, and a second call returns.
//
// At start the manager collects every UIPanel under its own object and then under each of
// `UImodules` (inactive ones included, hierarchy order) and shows the default page at once,
// without clips. It never touches the time scale.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.hpp"
#include "game/core/Page.hpp"
#include "game/core/SceneSingleton.hpp"
#include "game/core/UIPanel.hpp"

namespace ef::game {

class UIManager : public SceneSingleton<UIManager> {
    EF_COMPONENT(UIManager)
  public:
    // Extra containers whose panels also belong to this manager.
    std::vector<ef::Ref<ef::GameObject>> UImodules;
    // Called with the page name after every page switch; nothing subscribes by default.
    static inline std::function<void(const std::string&)> onShowPage;
    std::vector<ef::Ref<UIPanel>> panels;  // rebuilt at start
    std::vector<Page> pages;
    std::string currentPage;   // empty: none yet
    std::string previousPage;  // empty: none yet
    std::string url;           // store link opened by OpenStore

    void Start() override;
    void VisitFields(ef::FieldVisitor& v) override;

    void ShowPage(const std::string& page_name);
    void ShowPage(const std::string& page_name, bool immediate);
    void ShowPage(const Page& page, bool immediate);
    void ShowPreviousPage();
    void ShowDefaultPage();
    const std::string& GetCurrentPage() const { return currentPage; }
    // The first page with default_page set, or nullptr.
    const Page* GetDefaultPage() const;
    void HideAll();
    void FreezPanel(const std::string& panel_name, bool value);
    void SetPanelVisible(const std::string& panel_name, bool visible, bool immediate);
    void OpenStore();

    // The settings key "RateUs" (1 = the store page was opened; missing reads as false).
    bool isRate() const;
    void SetIsRate(bool value);

    // Collects the panels again (done at start; call after adding panels by hand).
    void RebuildPanels();

  private:
    UIPanel* FindPanel(const std::string& panel_name) const;
};

}  // namespace ef::game
