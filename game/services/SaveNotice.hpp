#pragma once
// SaveNotice: tells the player, in the window, what happened to their saved progress: the store
// was damaged and set aside (and where the old file is), it can only be read, it is temporary, or
// saving fails. It lives on the services facade's object for the whole run and shows each new
// notice of the installed store (SettingsStore::Notices) for kShowSeconds of real time; the log
// alone is not something a player reads.
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/store/SettingsStore.hpp"
#include "engine/ui/Text.hpp"

namespace ef::game {

class SaveNotice final : public Component {
    EF_COMPONENT(SaveNotice)
  public:
    static constexpr float kShowSeconds = 12;  // real seconds

    // The sentence shown for `notice`.
    static std::string Describe(const StoreNotice& notice);

    void Update() override;

    bool visible() const;
    std::string text() const;

  private:
    void Build();

    size_t shown_ = 0;  // notices of the installed store already shown
    Ref<GameObject> panel_;
    Ref<ui::Text> label_;
    RoutineHandle hide_;
};

}  // namespace ef::game
