#pragma once
// ToastMgr: the one-line toast ("Video Ads are unavailable at the moment"). Show may be called
// from any thread: the work is handed to the main thread, which shows the toast panel with the
// message for ServicesConfig's toastSeconds of real time (a new message restarts the time).
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/SceneSingleton.hpp"

namespace ef::game {

class ToastMgr final : public SceneSingleton<ToastMgr> {
    EF_COMPONENT(ToastMgr)
  public:
    void Show(const std::string& message);

    bool visible() const;
    const std::string& text() const;

  private:
    void ShowNow(const std::string& message);
    void Build();

    Ref<GameObject> panel_;
    Ref<ui::Text> label_;
    RoutineHandle hide_;
};

}  // namespace ef::game
