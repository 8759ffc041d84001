#pragma once
// Implemented by components that want the events of the clips played on their object.
//
//   class DoorFx : public ef::Component, public ef::IAnimationEventReceiver {
//       EF_COMPONENT(DoorFx)
//       void OnAnimationEvent(std::string_view name) override { if (name == "Clank") ...; }
//   };
//
// Every enabled receiver on the Animator's (or ClipPlayer's) own object is called, in component
// order, once per event the play head passes. A receiver may call Play or SetTrigger on the
// animator from inside the handler: the rest of the old state's step is then dropped.
#include <string_view>

namespace ef {

class GameObject;

class IAnimationEventReceiver {
  public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view name) = 0;

    // Calls every enabled receiver on the object; false when there was none.
    static bool Dispatch(GameObject& object, std::string_view name);
};

}  // namespace ef
