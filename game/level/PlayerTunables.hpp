#pragma once
// The numbers fixed by the game's rules for the two level characters (FireController,
// IceController), in one block so feel can be read and compared in one place. Layout values
// (jump force, running speed, probe distance, layer masks) are the scene's, not these.
// Units: world units (metres), seconds of scaled game time, unless a name says otherwise.
#include <string_view>

namespace ef::game::player {

// --- input and probes ----------------------------------------------------------------------
inline constexpr float kJumpPressed = 1.0f;           // raw "Jump" at or above this is a press
inline constexpr float kGroundCheckHalfWidth = 0.1f;  // the feet segment: x - 0.1 .. x + 0.1
// Forgiveness of the jump: a press this long before landing still jumps on landing (buffer);
// a character this long off an edge it walked from still jumps (coyote time).
inline constexpr float kJumpBufferSeconds = 0.1f;
inline constexpr float kCoyoteSeconds = 0.1f;

// --- movement -------------------------------------------------------------------------------
inline constexpr float kDefaultJumpForce = 400.0f;         // m/s; the layout normally sets it
inline constexpr float kDefaultMovementSmoothing = 0.05f;  // seconds
inline constexpr float kDefaultRunSpeed = 40.0f;           // speed factor before Start
// The smoothing time eases towards its goal at these rates (the lerp factor per step is the
// rate times the step length): quickly to 0 when the input stops, more slowly back when moving.
inline constexpr float kSmoothingEaseInRate = 2.0f;   // 1/s, while moving
inline constexpr float kSmoothingEaseOutRate = 4.0f;  // 1/s, while still
inline constexpr float kScriptedRunSpeed = 4.0f;      // m/s of the scripted run (RunToPos)
inline constexpr float kJumpSoundCooldown = 0.5f;     // one jump sound per this many seconds
inline constexpr float kSpringVelocityClamp = 0.5f;   // × jumpForce × fixed step = m/s kept

// --- animation choice -----------------------------------------------------------------------
inline constexpr float kMovingThreshold = 0.01f;  // |target velocity x| that counts as moving
inline constexpr float kRunAnimMinSpeed = 0.1f;   // below it the run plays at speed 1
inline constexpr float kRunAnimSpeedPerVelocity = 0.5f;  // run and push play at |v| × this
inline constexpr float kAirOnFallSpeed = 1.0f;           // |vy| that starts the falling animation
inline constexpr float kJumpDownExtraSeconds = 0.05f;    // landing lock beyond the animation
inline constexpr float kJumpDownAnimSpeed = 2.0f;
inline constexpr float kAirOffAnimSpeed = 3.0f;
// A landing needs the body not to rise faster than this (m/s): the feet probe still overlaps
// the ground on the physics step right after a jump, before the body has left it.
inline constexpr float kLandingMaxRiseSpeed = 0.1f;

// --- contacts -------------------------------------------------------------------------------
inline constexpr float kStandingContactHeight = 0.1f;  // a contact this far above the feet stands
inline constexpr float kStandingMaxRiseSpeed = 0.1f;   // m/s; faster rises do not stand
// Contact points lie in the middle of the physics engine's collision skin (0.01 m), a few
// millimetres above the feet of a character resting on the ground; "below the feet" allows it.
inline constexpr float kContactSkin = 0.01f;
inline constexpr float kSameHeightTolerance = 1e-3f;  // two points at one height (flat ground)
inline constexpr float kSafePointRaise = 1.0f;        // the revive point is 1 above the ground
// A revive without a checkpoint keeps at least this far (and at least the body's width) from
// anything that kills the character.
inline constexpr float kReviveHazardMargin = 0.5f;

// --- drawing order --------------------------------------------------------------------------
inline constexpr std::string_view kBehindLayer = "Default";  // behind a door
inline constexpr int kBehindOrder = -5;
inline constexpr std::string_view kFrontLayer = "Ground";
inline constexpr int kFrontOrder = 1000;

// --- death and revive ----------------------------------------------------------------------
inline constexpr float kDeathEffectRaise = 0.5f;     // above the feet
inline constexpr float kEffectSeconds = 2.0f;        // death and revive effects stay out
inline constexpr float kReviveDecisionDelay = 0.3f;  // after the death
inline constexpr float kReviveStartDelay = 0.5f;     // before the heart starts to fly
inline constexpr float kHeartFlightSeconds = 1.0f;   // until the character is back
inline constexpr float kControlReturnDelay = 0.5f;   // without control after a revive

// --- victory --------------------------------------------------------------------------------
inline constexpr float kDoorWalkDelay = 0.5f;     // DelayMoveCenterDoor
inline constexpr float kDoorWalkSeconds = 0.25f;  // to the middle of the door
inline constexpr float kPetDoorSeconds = 0.5f;    // the pet flies next to the character
inline constexpr float kPetDoorRaise = 0.5f;
inline constexpr float kPetDoorOffset = 0.2f;  // beside the character (side per character)
inline constexpr float kPetDoorScaleSeconds = 2.0f;
inline constexpr float kPetDoorScale = 0.3f;      // of the character's scale
inline constexpr float kEnterDoorSeconds = 3.0f;  // shrink and rise into the door
inline constexpr float kEnterDoorScale = 0.1f;    // of the character's scale
inline constexpr float kEnterDoorRise = 0.65f;

// --- the pet egg ----------------------------------------------------------------------------
inline constexpr float kPetOutEggRise = 0.8f;
inline constexpr float kPetOutEggSeconds = 0.4f;

}  // namespace ef::game::player
