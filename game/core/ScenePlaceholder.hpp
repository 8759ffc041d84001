#pragma once
// ScenePlaceholder: stands in for a scene whose content is not built yet; it only says so in
// the log when it starts.
#include <string>

#include "engine/scene/Component.hpp"

namespace ef::game {

class ScenePlaceholder : public ef::Component {
    EF_COMPONENT(ScenePlaceholder)
  public:
    std::string message;

    void Start() override;
};

}  // namespace ef::game
