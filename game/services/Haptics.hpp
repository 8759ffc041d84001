#pragma once
// Haptics: plays a named haptic feedback. A rumble on the first haptic device or game controller
// SDL finds (SdlHaptics); without one, a log line says what would have been felt.
#include <string>

namespace ef::game {

// The haptics kit's named types, in this order from 0.
enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

class Haptics {
  public:
    struct Pattern {
        float strength;  // 0..1
        int milliseconds;
    };
    // The rumble that stands for each type (None: nothing).
    static Pattern PatternOf(HapticTypes type);
    static std::string NameOf(HapticTypes type);

    // Writes the debug line "haptic: <type>", then rumbles, or logs that no device is there.
    static void Play(HapticTypes type);
};

}  // namespace ef::game
