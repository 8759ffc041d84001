/*
 * Turns a feedback type into a single rumble: one lookup gives its strength and duration, another
 * its name for the log, and the rumble goes to SdlHaptics. Play is the entry point that ties them
 * together; both lookups are stateless and can be called alone.
 */
#include "game/services/Haptics.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/SdlHaptics.hpp"

namespace ef::game {

Haptics::Pattern Haptics::PatternOf(HapticTypes type) {
    switch (type) {
        case HapticTypes::Selection:
            return {0.2f, 15};
        case HapticTypes::Success:
            return {0.5f, 60};
        case HapticTypes::Warning:
            return {0.6f, 90};
        case HapticTypes::Failure:
            return {0.9f, 160};
        case HapticTypes::LightImpact:
            return {0.3f, 25};
        case HapticTypes::MediumImpact:
            return {0.55f, 40};
        case HapticTypes::HeavyImpact:
            return {0.85f, 55};
        case HapticTypes::RigidImpact:
            return {1.0f, 20};
        case HapticTypes::SoftImpact:
            return {0.4f, 70};
        case HapticTypes::None:
            return {0, 0};
    }
    // The switch has no default, so a value cast from outside the enum lands here and is silent,
    // just like None.
    return {0, 0};
}

std::string Haptics::NameOf(HapticTypes type) {
    switch (type) {
        case HapticTypes::Selection:
            return "Selection";
        case HapticTypes::Success:
            return "Success";
        case HapticTypes::Warning:
            return "Warning";
        case HapticTypes::Failure:
            return "Failure";
        case HapticTypes::LightImpact:
            return "LightImpact";
        case HapticTypes::MediumImpact:
            return "MediumImpact";
        case HapticTypes::HeavyImpact:
            return "HeavyImpact";
        case HapticTypes::RigidImpact:
            return "RigidImpact";
        case HapticTypes::SoftImpact:
            return "SoftImpact";
        case HapticTypes::None:
            return "None";
    }
    // A value outside the enum is named by its number: 12 becomes "12".
    return std::to_string(static_cast<int>(type));
}

void Haptics::Play(HapticTypes type) {
    log::Debugf("haptic: {}", NameOf(type));
    const Pattern p = PatternOf(type);
    // None stops here, after its debug line, so the device is not asked and no missing-device line
    // is logged for it.
    if (p.milliseconds <= 0) return;
    if (!SdlHaptics::Rumble(p.strength, p.milliseconds))
        log::Debugf("haptic: no haptic device; {} not felt", NameOf(type));
}

}  // namespace ef::game
