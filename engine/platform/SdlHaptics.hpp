#pragma once
// SdlHaptics: the rumble of the first haptic device, or failing that the first game controller
// that can rumble, through SDL. Opened on first use; Shutdown closes it.
namespace ef {

class SdlHaptics {
  public:
    // Answers false when there is nothing to rumble.
    static bool Rumble(float strength, int milliseconds);
    static void Shutdown();
};

}  // namespace ef
