#pragma once
// UICustomLocalize: replaces the text of the label on its object with the translation of `key`
// when it starts and each time it is enabled after that. An empty translation leaves the
// authored text.
#include <string>
#include <string_view>

#include "engine/scene/Component.hpp"

namespace ef::game {

class UICustomLocalize : public ef::Component {
    EF_COMPONENT(UICustomLocalize)
  public:
    std::string key;
    bool mStarted = false;

    // A non-empty value becomes the label's text.
    void SetValue(std::string_view value);
    // Writes the translation of `key` in the language selected now (after a language change).
    void Relocalize() { OnLocalize(); }

    void Start() override;
    void OnEnable() override;
    void VisitFields(ef::FieldVisitor& v) override;

  private:
    void OnLocalize();
};

}  // namespace ef::game
