#pragma once
// UiEvent: an ordered list of listeners invoked in the order they were added (a button's
// onClick, a slider's onValueChanged). Invoke runs over a copy of the list, so a listener may
// add or remove listeners (even all of them) while it runs; changes apply from the next Invoke.
#include <functional>
#include <utility>
#include <vector>

namespace ef::ui {

template <typename... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    ListenerId AddListener(Listener fn) {
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [&](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (e.fn) e.fn(args...);
    }

  private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace ef::ui
