#pragma once
// ResourceTemplates: templates of objects by resource name ("Dialogs/Dialog"), the stand-in for
// loading a prefab from the resource folder. A template is a factory that builds the object
// (root, with its children and components) in the scene it is given; "instantiating" the
// template runs the factory. Content or game code registers the templates at start-up.
#include <functional>
#include <string>
#include <string_view>

namespace ef {
class GameObject;
class Scene;
}  // namespace ef

namespace ef::game {

class ResourceTemplates {
  public:
    using Factory = std::function<ef::GameObject*(ef::Scene& scene)>;

    static void Register(std::string name, Factory factory);
    static void Unregister(std::string_view name);
    static bool Has(std::string_view name);
    // Builds a copy of the template in `scene`; nullptr when no template bears that name.
    static ef::GameObject* Instantiate(std::string_view name, ef::Scene& scene);
    static void Clear();
};

}  // namespace ef::game
