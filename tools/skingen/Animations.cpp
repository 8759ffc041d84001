/*
 * Builds the keyframed body animations of a character, one function per state, from tracks keyed
 * by bone and slot name. StateAnimations is the way in: it calls the pose functions, collects
 * their results, then lets AddHairLife add hair motion on top, which is the one part that depends
 * on the character. Within a pose function the order matters, because FlatFeet derives foot keys
 * from the leg keys present when it runs, and Hops reads the duration set by Make. MagnetForm
 * takes a finished animation and returns a copy with the front arm holding a magnet. StateNames
 * lists the same states in the same order.
 */
#include "tools/skingen/Animations.hpp"

#include <algorithm>
#include <cmath>

#include "tools/skingen/Keys.hpp"

namespace ef::skingen {

namespace {

using namespace keys;

// A full turn on the spot between `from` and `to`: the body narrows, flips to face the other
// way, widens, and back, never drawn thinner than a third of its width.
void Turn(Animation& a, double from, double to) {
    // A quarter of the turn, and the short gap in which the facing flips. With from = 0 and to =
    // 0.36, q is 0.09, so the flips happen between 0.08 and 0.09 and between 0.26 and 0.27. The
    // turn must last longer than 0.04 s, or q - e would no longer come after `from`.
    const double q = (to - from) / 4, e = 0.01;
    // The stepped keys hold 0.35 (or -0.35) until the sign changes on the next key. Interpolating
    // there would pass through zero and draw the body as a thin line for a moment.
    S(a, "hip",
      {{from, 1, 1},
       {from + q - e, 0.35, 1, "stepped"},
       {from + q, -0.35, 1},
       {from + 2 * q, -1, 1},
       {from + 3 * q - e, -0.35, 1, "stepped"},
       {from + 3 * q, 0.35, 1},
       {to, 1, 1}},
      "");
}

// A blink near the end of a loop, the eyes otherwise as given.
void Blink(Animation& a, double at, const std::string& open = "eyes") {
    // The eyes are shut for 0.12 s, so `at` + 0.12 has to fall inside the clip for them to reopen
    // before the loop restarts; idle uses 1.62 and reopens at 1.74 of 2.0 s.
    Show(a, "eyes", {{0, open}, {at, "eyes_blink"}, {at + 0.12, open}});
}

// Feet stay flat on the ground while the legs swing: each foot turns against its leg.
void FlatFeet(Animation& a) {
    // Reads the leg rotations as they are now, so call it after the legs are keyed; a leg without
    // rotation keys is skipped, and later changes to a leg do not reach its foot.
    for (const char* side : {"front", "back"}) {
        const auto it = a.bones.find(std::string("leg_") + side);
        if (it == a.bones.end() || it->second.rotate.empty()) continue;
        auto& foot = a.bones[std::string("foot_") + side];
        // Feet that the animation has already posed by hand keep their own keys.
        if (!foot.rotate.empty()) continue;
        // Copying the time and curve along with the negated angle makes the foot cancel the leg
        // between keys as well as on them: a leg going from 18 to -24 gets a foot going from -18
        // to 24.
        for (const Key& k : it->second.rotate) foot.rotate.push_back({k.time, -k.a, 0, k.curve});
    }
}

// ---------------------------------------------------------------------------------------------
// Level play

Animation Idle() {
    // Each moving track ends on the value it starts with, so the 2 s loop has no visible seam.
    Animation a = Make("idle", 2.0);
    T(a, "hip", {{0, 0, 0}, {1.0, 0, -0.007}, {2.0, 0, 0}});
    R(a, "torso", {{0, 0}, {1.0, 1.5}, {2.0, 0}});
    R(a, "head", {{0, 0}, {0.6, 2.5}, {1.4, -1.5}, {2.0, 0}});
    R(a, "arm_front", {{0, 0}, {1.0, 4}, {2.0, 0}});
    R(a, "arm_back", {{0, 0}, {1.0, -4}, {2.0, 0}});
    Blink(a, 1.62);
    return a;
}

Animation Run() {
    // One cycle is two steps of 0.2 s. The back leg repeats the front leg half a cycle later, so a
    // change to one leg's keys needs the same change in the other, shifted by 0.2 s.
    Animation a = Make("run", 0.4);
    R(a, "leg_front", {{0, 34}, {0.1, 0}, {0.2, -34}, {0.3, 0}, {0.4, 34}}, "");
    R(a, "leg_back", {{0, -34}, {0.1, 0}, {0.2, 34}, {0.3, 0}, {0.4, -34}}, "");
    // A leg is shortened to 0.76 while it swings forward past the other one: the front leg at 0.3,
    // the back leg at 0.1. At full length both feet would scrape the ground at the same point.
    S(a, "leg_front", {{0, 1, 1}, {0.2, 1, 1}, {0.3, 1, 0.76}, {0.4, 1, 1}});
    S(a, "leg_back", {{0, 1, 1}, {0.1, 1, 0.76}, {0.2, 1, 1}, {0.4, 1, 1}});
    // Keyed by hand rather than through FlatFeet, because these feet should roll. At time 0 the
    // front leg is at 34 and its foot at -24, leaving the toe 10 degrees up; at 0.2 they are at
    // -34 and 22, leaving it 12 degrees down.
    R(a, "foot_front", {{0, -24}, {0.1, 0}, {0.2, 22}, {0.3, 12}, {0.4, -24}});
    R(a, "foot_back", {{0, 22}, {0.1, 12}, {0.2, -24}, {0.3, 0}, {0.4, 22}});
    // The hip is highest at 0.1 and 0.3, when the legs pass each other upright, and lowest when
    // they are spread, since spread legs reach less far down.
    T(a, "hip",
      {{0, 0, -0.012}, {0.1, 0, 0.028}, {0.2, 0, -0.012}, {0.3, 0, 0.028}, {0.4, 0, -0.012}});
    R(a, "torso", {{0, -9}, {0.1, -11}, {0.2, -9}, {0.3, -11}, {0.4, -9}});
    Hold(a, "head", 5);
    R(a, "arm_front", {{0, -44}, {0.2, 46}, {0.4, -44}});
    R(a, "arm_back", {{0, 46}, {0.2, -44}, {0.4, 46}});
    Hold(a, "hair", 6);
    Show(a, "mouth", {{0, "mouth_open"}});
    return a;
}

// Hands on the box, legs stepping in place: `lean` and `pace` tell the two pushes apart.
Animation PushCycle(const std::string& name, double duration, double lean, double stride,
                    double armF, double armB) {
    // The cycle is keyed on quarters of the duration, so one body serves both pushes. At time 0
    // the front leg is at `stride` and the back leg at -stride - 6, and they swap at the half: a
    // stride of 18 takes the front leg through 18, 0, -24, 0, 18.
    Animation a = Make(name, duration);
    const double q = duration / 4;
    R(a, "torso", {{0, lean}, {q, lean + 2}, {2 * q, lean}, {3 * q, lean + 2}, {4 * q, lean}});
    T(a, "hip",
      {{0, 0, -0.025}, {q, 0, -0.01}, {2 * q, 0, -0.025}, {3 * q, 0, -0.01}, {4 * q, 0, -0.025}});
    R(a, "arm_front", {{0, armF}, {q, armF - 6}, {2 * q, armF}, {3 * q, armF - 6}, {4 * q, armF}});
    R(a, "arm_back",
      {{0, armB - 6}, {q, armB}, {2 * q, armB - 6}, {3 * q, armB}, {4 * q, armB - 6}});
    R(a, "leg_front", {{0, stride}, {q, 0}, {2 * q, -stride - 6}, {3 * q, 0}, {4 * q, stride}}, "");
    R(a, "leg_back", {{0, -stride - 6}, {q, 0}, {2 * q, stride}, {3 * q, 0}, {4 * q, -stride - 6}},
      "");
    // As in Run, the leg that is coming forward is the shortened one, the front at the third
    // quarter and the back at the first.
    S(a, "leg_front", {{0, 1, 1}, {2 * q, 1, 1}, {3 * q, 1, 0.84}, {4 * q, 1, 1}});
    S(a, "leg_back", {{0, 1, 1}, {q, 1, 0.84}, {2 * q, 1, 1}, {4 * q, 1, 1}});
    // Has to follow the two leg rotations above, which it mirrors onto the feet.
    FlatFeet(a);
    // Turns the head back against 60% of the lean, so the face does not point at the floor: a lean
    // of -20 gives the head +12.
    Hold(a, "head", -lean * 0.6);
    Show(a, "eyes", {{0, "eyes_angry"}});
    Show(a, "mouth", {{0, "mouth_grin"}});
    return a;
}

// The pose at the top of a jump, where jump_up ends and jump_down starts.
void AirPose(Animation& a, double t) {
    // These keys are appended, not assigned, so `t` must be later than the keys already in the
    // tracks, and repeated calls must go forward in time. Landing repeats these numbers in its
    // first keys for the jump case; change both together or the figure will jump between the two
    // clips.
    a.bones["leg_front"].rotate.push_back({t, 46, 0, "smooth"});
    a.bones["leg_back"].rotate.push_back({t, 14, 0, "smooth"});
    a.bones["leg_front"].scale.push_back({t, 1, 0.8, "smooth"});
    a.bones["leg_back"].scale.push_back({t, 1, 0.86, "smooth"});
    a.bones["foot_front"].rotate.push_back({t, -30, 0, "smooth"});
    a.bones["foot_back"].rotate.push_back({t, -16, 0, "smooth"});
    a.bones["arm_front"].rotate.push_back({t, 112, 0, "smooth"});
    a.bones["arm_back"].rotate.push_back({t, -100, 0, "smooth"});
    a.bones["torso"].rotate.push_back({t, -4, 0, "smooth"});
    a.bones["hip"].translate.push_back({t, 0, 0, "smooth"});
}

Animation JumpUp() {
    // The launch takes 0.08 s and the tuck is reached at 0.26.
    Animation a = Make("jump_up", 0.5);
    // The tracks below are assigned whole and AirPose then adds to them. Calling AirPose first
    // would lose its keys to these assignments.
    auto& b = a.bones;
    // Crouch, spring, tuck; the tuck holds until the landing.
    b["hip"].translate = {{0, 0, -0.045, "smooth"}, {0.08, 0, 0.02, "smooth"}};
    b["leg_front"].rotate = {{0, 6, 0, "smooth"}, {0.08, -6, 0, "smooth"}};
    b["leg_back"].rotate = {{0, -6, 0, "smooth"}, {0.08, -10, 0, "smooth"}};
    b["leg_front"].scale = {{0, 1, 0.84, "smooth"}, {0.08, 1, 1.05, "smooth"}};
    b["leg_back"].scale = {{0, 1, 0.84, "smooth"}, {0.08, 1, 1.05, "smooth"}};
    b["foot_front"].rotate = {{0, 0, 0, "smooth"}, {0.08, 24, 0, "smooth"}};
    b["foot_back"].rotate = {{0, 0, 0, "smooth"}, {0.08, 24, 0, "smooth"}};
    b["arm_front"].rotate = {{0, -36, 0, "smooth"}, {0.08, 130, 0, "smooth"}};
    b["arm_back"].rotate = {{0, -46, 0, "smooth"}, {0.08, -120, 0, "smooth"}};
    b["torso"].rotate = {{0, -10, 0, "smooth"}, {0.08, 4, 0, "smooth"}};
    // The same pose at 0.26 and again at 0.5, the end of the clip, so nothing moves between the
    // two keys and the tuck is held.
    AirPose(a, 0.26);
    AirPose(a, 0.5);
    // The head is not part of AirPose, so its track carries its own key at 0.26, timed to arrive
    // with the tuck.
    R(a, "head", {{0, -6}, {0.08, 6}, {0.26, 2}});
    Show(a, "mouth", {{0, "mouth"}, {0.06, "mouth_open"}});
    return a;
}

// A landing from `from` (the air pose, or the falling pose): squash on impact, rebound, stand.
// Played faster than authored, so the last key is the standing pose that the character holds
// until the landing lock ends.
Animation Landing(const std::string& name, double duration, bool fromFall) {
    Animation a = Make(name, duration);
    // Impact and rebound are fractions of the duration, so the squash keeps its proportions when
    // the length changes: 0.4 s puts them at 0.1 and 0.24.
    const double hit = duration * 0.25, rebound = duration * 0.6;
    if (fromFall) {
        // The limb angles at time 0 are those that AirOn has at the start of its loop: arms at 125
        // and -125, legs at 18 and -14. The torso's 5 further down matches AirOn as well.
        R(a, "arm_front", {{0, 125}, {hit, 58}, {rebound, 8}, {duration, 0}});
        R(a, "arm_back", {{0, -125}, {hit, -58}, {rebound, -8}, {duration, 0}});
        R(a, "leg_front", {{0, 18}, {hit, 10}, {rebound, 0}, {duration, 0}});
        R(a, "leg_back", {{0, -14}, {hit, -10}, {rebound, 0}, {duration, 0}});
        S(a, "leg_front", {{0, 1, 0.92}, {hit, 1, 0.78}, {rebound, 1, 1.02}, {duration, 1, 1}});
        S(a, "leg_back", {{0, 1, 0.92}, {hit, 1, 0.78}, {rebound, 1, 1.02}, {duration, 1, 1}});
        Show(a, "mouth", {{0, "mouth_o"}, {hit, "mouth"}});
    } else {
        // The first key of each limb track here repeats AirPose, so the landing takes over from
        // the held tuck without a jump.
        R(a, "arm_front", {{0, 112}, {hit, 60}, {rebound, 8}, {duration, 0}});
        R(a, "arm_back", {{0, -100}, {hit, -56}, {rebound, -8}, {duration, 0}});
        R(a, "leg_front", {{0, 46}, {hit, 10}, {rebound, 0}, {duration, 0}});
        R(a, "leg_back", {{0, 14}, {hit, -10}, {rebound, 0}, {duration, 0}});
        S(a, "leg_front", {{0, 1, 0.8}, {hit, 1, 0.78}, {rebound, 1, 1.02}, {duration, 1, 1}});
        S(a, "leg_back", {{0, 1, 0.86}, {hit, 1, 0.78}, {rebound, 1, 1.02}, {duration, 1, 1}});
        R(a, "foot_front", {{0, -30}, {hit, -10}, {rebound, 0}, {duration, 0}});
        R(a, "foot_back", {{0, -16}, {hit, 10}, {rebound, 0}, {duration, 0}});
    }
    // The hip drops at the same moment as the legs shorten to 0.78, so the squash reads as bending
    // knees rather than feet sinking into the ground.
    T(a, "hip", {{0, 0, 0}, {hit, 0, -0.06}, {rebound, 0, 0.008}, {duration, 0, 0}});
    R(a, "torso", {{0, fromFall ? 5.0 : -4.0}, {hit, -12}, {rebound, 2}, {duration, 0}});
    R(a, "head", {{0, 0}, {hit, -6}, {rebound, 2}, {duration, 0}});
    Show(a, "eyes", {{0, "eyes"}, {hit, "eyes_blink"}, {rebound, "eyes"}});
    return a;
}

Animation AirOn() {
    // A loop for as long as the fall lasts.
    Animation a = Make("air_on", 0.6);
    T(a, "hip", {{0, 0, 0}, {0.3, 0, 0.012}, {0.6, 0, 0}});
    // Both arms shift the same way at each key, +12 at 0.15 and -10 at 0.3, so they flail in
    // parallel around 125 and -125 instead of flapping as mirror images.
    R(a, "arm_front", {{0, 125}, {0.15, 137}, {0.3, 115}, {0.45, 137}, {0.6, 125}});
    R(a, "arm_back", {{0, -125}, {0.15, -113}, {0.3, -135}, {0.45, -113}, {0.6, -125}});
    R(a, "leg_front", {{0, 18}, {0.3, -10}, {0.6, 18}});
    R(a, "leg_back", {{0, -14}, {0.3, 16}, {0.6, -14}});
    S(a, "leg_front", {{0, 1, 0.92}, {0.3, 1, 1}, {0.6, 1, 0.92}});
    S(a, "leg_back", {{0, 1, 1}, {0.3, 1, 0.92}, {0.6, 1, 1}});
    R(a, "foot_front", {{0, 20}, {0.3, 30}, {0.6, 20}});
    R(a, "foot_back", {{0, 30}, {0.3, 20}, {0.6, 30}});
    Hold(a, "torso", 5);
    Hold(a, "head", 7);
    Show(a, "mouth", {{0, "mouth_o"}});
    return a;
}

Animation Die() {
    // Plays once and does not return to its first pose: the last keys leave the figure lying down.
    Animation a = Make("die", 1.0);
    // A small hop at 0.12, the body down at 0.7, then one bounce: up to -0.025 at 0.8 and back to
    // -0.05 at 0.9.
    T(a, "hip",
      {{0, 0, 0},
       {0.12, 0, 0.07},
       {0.45, -0.04, -0.03},
       {0.7, -0.06, -0.05},
       {0.8, -0.06, -0.025},
       {0.9, -0.06, -0.05}});
    // Turning the hip by 90 tips the figure onto its back. It reaches 90 at 0.7, the same moment
    // the hip position reaches the ground, so the two must be retimed together.
    R(a, "hip", {{0, 0}, {0.12, 4}, {0.45, 62}, {0.7, 90}});
    R(a, "arm_front", {{0, 0}, {0.12, 125}, {0.45, 110}, {0.7, 96}, {0.85, 106}});
    R(a, "arm_back", {{0, 0}, {0.12, -125}, {0.45, -100}, {0.7, -70}});
    R(a, "leg_front", {{0, 0}, {0.12, 10}, {0.45, 36}, {0.7, 24}, {0.85, 30}});
    R(a, "leg_back", {{0, 0}, {0.12, -10}, {0.45, 20}, {0.7, 10}});
    R(a, "torso", {{0, 0}, {0.12, 10}, {0.7, 0}});
    R(a, "head", {{0, 0}, {0.12, 12}, {0.7, -6}});
    Show(a, "eyes", {{0, "eyes_sad"}, {0.1, "eyes_cross"}});
    Show(a, "mouth", {{0, "mouth_o"}, {0.5, "mouth_sad"}});
    return a;
}

Animation Lose() {
    // Another clip that ends in a different pose from its first: the figure sags and sits down.
    Animation a = Make("lose", 1.2);
    T(a, "hip",
      {{0, 0, 0}, {0.3, 0, -0.05}, {0.6, -0.02, -0.2}, {0.75, -0.02, -0.18}, {0.9, -0.02, -0.2}});
    // The legs swing forward to 84 and 70 as the hip drops by 0.2 at 0.6, and ease back a little
    // at 0.75 for the bounce. The feet turn the other way by less, so the toes point up while
    // sitting.
    R(a, "leg_front", {{0, 0}, {0.3, 10}, {0.6, 84}, {0.75, 78}, {0.9, 84}});
    R(a, "leg_back", {{0, 0}, {0.3, 6}, {0.6, 70}, {0.75, 66}, {0.9, 70}});
    R(a, "foot_front", {{0, 0}, {0.6, -60}});
    R(a, "foot_back", {{0, 0}, {0.6, -50}});
    R(a, "torso", {{0, 0}, {0.3, -12}, {0.6, 4}, {1.2, 2}});
    R(a, "head", {{0, 0}, {0.3, -10}, {0.6, -20}, {0.9, -14}, {1.2, -20}});
    R(a, "arm_front", {{0, 0}, {0.3, 16}, {0.6, 30}});
    R(a, "arm_back", {{0, 0}, {0.3, 10}, {0.6, 24}});
    Show(a, "eyes", {{0, "eyes"}, {0.2, "eyes_sad"}});
    Show(a, "mouth", {{0, "mouth_o"}, {0.3, "mouth_sad"}});
    return a;
}

Animation Door() {
    // The two lifts of the hip, at 0.25 and 0.75, coincide with the feet turning to 18, which is
    // what makes it look like rising on the toes.
    Animation a = Make("door_1", 1.0);
    // Bouncing on the toes in front of the open door, hands together, looking up at it.
    T(a, "hip", {{0, 0, 0}, {0.25, 0, 0.03}, {0.5, 0, 0}, {0.75, 0, 0.03}, {1.0, 0, 0}});
    R(a, "foot_front", {{0, 0}, {0.25, 18}, {0.5, 0}, {0.75, 18}, {1.0, 0}});
    R(a, "foot_back", {{0, 0}, {0.25, 18}, {0.5, 0}, {0.75, 18}, {1.0, 0}});
    R(a, "arm_front", {{0, 52}, {0.5, 58}, {1.0, 52}});
    R(a, "arm_back", {{0, 72}, {0.5, 78}, {1.0, 72}});
    R(a, "head", {{0, 8}, {0.5, 12}, {1.0, 8}});
    R(a, "torso", {{0, 2}, {0.5, 4}, {1.0, 2}});
    Show(a, "eyes", {{0, "eyes_happy"}});
    Show(a, "mouth", {{0, "mouth"}});
    return a;
}

// ---------------------------------------------------------------------------------------------
// Celebrations: each loops; one pass is how long the character cheers before entering its door.

void Cheerful(Animation& a, const char* mouth = "mouth_open") {
    Show(a, "eyes", {{0, "eyes_happy"}});
    Show(a, "mouth", {{0, mouth}});
}

// Hops of `height` starting at each time in `starts`, `length` seconds each, with a crouch
// before and after.
void Hops(Animation& a, const std::vector<double>& starts, double length, double height) {
    // Each start must be greater than 0, the starts must ascend without their hops overlapping,
    // and the last hop must end before the clip does, or the keys below fall out of time order. No
    // starts at all gives a figure that simply stands.
    std::vector<A2> hip{{0, 0, 0}};
    std::vector<A2> legs{{0, 1, 1}};
    for (double s : starts) {
        // A hop that starts at 0.05 with length 0.5 and height 0.18 crouches at 0.05, is at 0.153
        // by 0.2, peaks at 0.3 and is back in the crouch at 0.55. The first 30% covers 85% of the
        // height, which gives a quick take-off and a slower top.
        hip.push_back({s, 0, -0.04});
        hip.push_back({s + length * 0.3, 0, height * 0.85});
        hip.push_back({s + length * 0.5, 0, height});
        hip.push_back({s + length, 0, -0.04});
        legs.push_back({s, 1, 0.86});
        // The legs stretch at take-off and are drawn in to 0.9 just after the peak, before the
        // crouch on landing.
        legs.push_back({s + length * 0.3, 1, 1.04});
        legs.push_back({s + length * 0.6, 1, 0.9});
        legs.push_back({s + length, 1, 0.86});
    }
    // Returns to standing at the very end, so the loop closes on the key at time 0. This reads the
    // clip's duration, which must therefore be final before Hops is called.
    hip.push_back({a.duration, 0, 0});
    legs.push_back({a.duration, 1, 1});
    // Hops fills the hip position and the length of both legs, so a caller adds only arms, leg
    // angles, torso, head and face.
    T(a, "hip", hip);
    S(a, "leg_front", legs);
    S(a, "leg_back", legs);
}

// Cases 1 to 10 pick their own celebration; any other number falls to the default, which is named
// win_11 whatever n was.
Animation Win(int n) {
    switch (n) {
        case 1: {  // jump for joy, twice
            Animation a = Make("win_1", 1.2);
            Hops(a, {0.05, 0.6}, 0.5, 0.18);
            // The arms follow the two hops: up at 0.2 and 0.75, each 0.15 s after a start, and
            // lowering by the landings at 0.55 and 1.1.
            R(a, "arm_front",
              {{0, 0},
               {0.05, 20},
               {0.2, 128},
               {0.55, 104},
               {0.6, 30},
               {0.75, 128},
               {1.1, 104},
               {1.2, 0}});
            R(a, "arm_back",
              {{0, 0},
               {0.05, -20},
               {0.2, -128},
               {0.55, -104},
               {0.6, -30},
               {0.75, -128},
               {1.1, -104},
               {1.2, 0}});
            R(a, "leg_front", {{0, 0}, {0.25, 16}, {0.55, 0}, {0.8, 16}, {1.1, 0}});
            R(a, "leg_back", {{0, 0}, {0.25, -16}, {0.55, 0}, {0.8, -16}, {1.1, 0}});
            R(a, "head", {{0, 0}, {0.25, 10}, {0.55, 0}, {0.8, 10}, {1.2, 0}});
            Cheerful(a);
            return a;
        }
        case 2: {  // wave
            Animation a = Make("win_2", 1.2);
            R(a, "arm_front",
              {{0, 118},
               {0.15, 142},
               {0.3, 104},
               {0.45, 142},
               {0.6, 104},
               {0.75, 142},
               {0.9, 104},
               {1.05, 142},
               {1.2, 118}});
            R(a, "arm_back", {{0, -12}, {0.6, -18}, {1.2, -12}});
            T(a, "hip", {{0, 0, 0}, {0.3, 0, 0.02}, {0.6, 0, 0}, {0.9, 0, 0.02}, {1.2, 0, 0}});
            R(a, "head", {{0, 6}, {0.6, 10}, {1.2, 6}});
            R(a, "torso", {{0, 3}, {0.6, 5}, {1.2, 3}});
            Cheerful(a);
            return a;
        }
        case 3: {  // a twirl, then ta-da
            Animation a = Make("win_3", 1.4);
            // The twirl is over at 0.36, while the arms are still out at 90 until 0.45; they go up
            // only once the figure faces front again.
            Turn(a, 0, 0.36);
            T(a, "hip",
              {{0, 0, 0}, {0.25, 0, 0.08}, {0.5, 0, 0}, {0.8, 0, 0.02}, {1.1, 0, 0}, {1.4, 0, 0}});
            R(a, "arm_front", {{0, 0}, {0.15, 90}, {0.45, 90}, {0.7, 126}, {1.1, 120}, {1.4, 0}});
            R(a, "arm_back",
              {{0, 0}, {0.15, -90}, {0.45, -90}, {0.7, -126}, {1.1, -120}, {1.4, 0}});
            R(a, "head", {{0, 0}, {0.7, 10}, {1.1, 8}, {1.4, 0}});
            Cheerful(a);
            return a;
        }
        case 4: {  // fist pumps, other hand on the hip
            Animation a = Make("win_4", 1.2);
            // Four pumps of 0.3 s. The last key lands at 0.3 + 3 * 0.3 = 1.2 with the starting
            // value 80, so it closes the loop; the hip and torso use the same 0.15 s spacing and
            // must change with it.
            std::vector<A1> pump{{0, 80}};
            for (int i = 0; i < 4; ++i) {
                pump.push_back({0.15 + i * 0.3, 132});
                pump.push_back({0.3 + i * 0.3, 80});
            }
            R(a, "arm_front", pump);
            Hold(a, "arm_back", -34);
            T(a, "hip",
              {{0, 0, -0.015},
               {0.15, 0, 0},
               {0.3, 0, -0.015},
               {0.45, 0, 0},
               {0.6, 0, -0.015},
               {0.75, 0, 0},
               {0.9, 0, -0.015},
               {1.05, 0, 0},
               {1.2, 0, -0.015}});
            Hold(a, "leg_front", 10);
            Hold(a, "leg_back", -10);
            FlatFeet(a);
            R(a, "torso",
              {{0, 0},
               {0.15, -4},
               {0.3, 0},
               {0.45, -4},
               {0.6, 0},
               {0.75, -4},
               {0.9, 0},
               {1.05, -4},
               {1.2, 0}});
            Hold(a, "head", 8);
            Cheerful(a, "mouth_grin");
            return a;
        }
        case 5: {  // side-step dance
            Animation a = Make("win_5", 1.6);
            // One side-to-side sway takes 0.8 s and is played twice, dipping each time the hip
            // crosses the middle.
            T(a, "hip",
              {{0, -0.04, 0},
               {0.2, 0, -0.02},
               {0.4, 0.04, 0},
               {0.6, 0, -0.02},
               {0.8, -0.04, 0},
               {1.0, 0, -0.02},
               {1.2, 0.04, 0},
               {1.4, 0, -0.02},
               {1.6, -0.04, 0}});
            R(a, "torso", {{0, 7}, {0.4, -7}, {0.8, 7}, {1.2, -7}, {1.6, 7}});
            R(a, "head", {{0, -6}, {0.4, 6}, {0.8, -6}, {1.2, 6}, {1.6, -6}});
            R(a, "arm_front", {{0, 40}, {0.4, 126}, {0.8, 40}, {1.2, 126}, {1.6, 40}});
            R(a, "arm_back", {{0, -126}, {0.4, -40}, {0.8, -126}, {1.2, -40}, {1.6, -126}});
            // Both legs tilt by 16 against the hip's shift and keep 8 degrees between them, 12 and
            // 4 on one side, -4 and -12 on the other, so the feet seem to stay put while the body
            // moves.
            R(a, "leg_front", {{0, 12}, {0.4, -4}, {0.8, 12}, {1.2, -4}, {1.6, 12}});
            R(a, "leg_back", {{0, 4}, {0.4, -12}, {0.8, 4}, {1.2, -12}, {1.6, 4}});
            FlatFeet(a);
            Cheerful(a);
            return a;
        }
        case 6: {  // windmill arm and hops
            Animation a = Make("win_6", 1.2);
            // Two full turns, one per hop. 720 looks the same as 0, so the jump back at the loop
            // point cannot be seen.
            R(a, "arm_front", {{0, 0}, {0.6, 360}, {1.2, 720}}, "");
            R(a, "arm_back", {{0, -30}, {0.3, -60}, {0.6, -30}, {0.9, -60}, {1.2, -30}});
            Hops(a, {0.05, 0.65}, 0.45, 0.1);
            R(a, "torso", {{0, 0}, {0.3, 6}, {0.6, 0}, {0.9, 6}, {1.2, 0}});
            Hold(a, "head", 8);
            Cheerful(a);
            return a;
        }
        case 7: {  // arms up in a V, laughing
            Animation a = Make("win_7", 1.4);
            std::vector<A1> front{{0, 120}}, back{{0, -120}}, torso{{0, 6}};
            // Fourteen steps of 0.1 s fill the 1.4 s clip, alternating between two values for a
            // shaking laugh. The step count and the duration have to agree.
            for (int i = 1; i <= 14; ++i) {
                const double t = i * 0.1;
                front.push_back({t, i % 2 ? 128.0 : 116.0});
                back.push_back({t, i % 2 ? -128.0 : -116.0});
                torso.push_back({t, i % 2 ? 9.0 : 5.0});
            }
            // Step 14 is even and would end the arms on 116 and -116 and the torso on 5.
            // Overwriting those last keys with the starting values removes the small jerk at the
            // loop.
            front.back().v = 120;
            back.back().v = -120;
            torso.back().v = 6;
            R(a, "arm_front", front);
            R(a, "arm_back", back);
            R(a, "torso", torso);
            R(a, "head", {{0, 10}, {0.7, 14}, {1.4, 10}});
            T(a, "hip",
              {{0, 0, 0}, {0.35, 0, -0.012}, {0.7, 0, 0}, {1.05, 0, -0.012}, {1.4, 0, 0}});
            Cheerful(a);
            return a;
        }
        case 8: {  // a bow, then a wave
            Animation a = Make("win_8", 1.6);
            // The bow is held from 0.35 to 0.75 by two equal keys, and the waving arm only rises
            // after it, reaching 132 at 1.05.
            R(a, "torso", {{0, 0}, {0.35, -38}, {0.75, -38}, {1.0, 4}, {1.6, 0}});
            R(a, "head", {{0, 0}, {0.35, -14}, {0.75, -14}, {1.0, 8}, {1.6, 0}});
            R(a, "arm_front",
              {{0, 0}, {0.35, 34}, {0.75, 34}, {1.05, 132}, {1.2, 108}, {1.35, 136}, {1.6, 0}});
            R(a, "arm_back", {{0, 0}, {0.35, -44}, {0.75, -44}, {1.0, -14}, {1.6, 0}});
            T(a, "hip",
              {{0, 0, 0}, {0.35, -0.03, -0.01}, {0.75, -0.03, -0.01}, {1.0, 0, 0.01}, {1.6, 0, 0}});
            // The face changes during the clip, with the eyes closed from 0.3 to 0.85 around the
            // bow, so this case keys it directly instead of using Cheerful.
            Show(a, "eyes", {{0, "eyes_happy"}, {0.3, "eyes_blink"}, {0.85, "eyes_happy"}});
            Show(a, "mouth", {{0, "mouth"}, {0.95, "mouth_open"}});
            return a;
        }
        case 9: {  // star jump
            Animation a = Make("win_9", 1.0);
            T(a, "hip",
              {{0, 0, 0},
               {0.08, 0, -0.045},
               {0.25, 0, 0.19},
               {0.38, 0, 0.22},
               {0.58, 0, -0.045},
               {0.8, 0, 0.005},
               {1.0, 0, 0}});
            S(a, "leg_front",
              {{0, 1, 1}, {0.08, 1, 0.86}, {0.25, 1, 1.04}, {0.58, 1, 0.86}, {0.8, 1, 1}});
            S(a, "leg_back",
              {{0, 1, 1}, {0.08, 1, 0.86}, {0.25, 1, 1.04}, {0.58, 1, 0.86}, {0.8, 1, 1}});
            // The limbs are spread from 0.28 to 0.45, around the top of the jump at 0.38, and the
            // legs are together again by the landing at 0.58.
            R(a, "leg_front", {{0, 0}, {0.08, 0}, {0.28, 34}, {0.45, 34}, {0.58, 0}});
            R(a, "leg_back", {{0, 0}, {0.08, 0}, {0.28, -34}, {0.45, -34}, {0.58, 0}});
            R(a, "arm_front", {{0, 0}, {0.08, -20}, {0.28, 122}, {0.45, 122}, {0.6, 20}, {1.0, 0}});
            R(a, "arm_back",
              {{0, 0}, {0.08, 20}, {0.28, -122}, {0.45, -122}, {0.6, -20}, {1.0, 0}});
            R(a, "head", {{0, 0}, {0.3, 10}, {0.6, 0}});
            Cheerful(a);
            return a;
        }
        case 10: {  // arms high, swaying
            Animation a = Make("win_10", 1.4);
            // The legs turn against the hip by the same amount, +6 for -6, so only the upper body
            // sways while the legs stay upright.
            R(a, "hip", {{0, -6}, {0.35, 6}, {0.7, -6}, {1.05, 6}, {1.4, -6}});
            R(a, "leg_front", {{0, 6}, {0.35, -6}, {0.7, 6}, {1.05, -6}, {1.4, 6}});
            R(a, "leg_back", {{0, 6}, {0.35, -6}, {0.7, 6}, {1.05, -6}, {1.4, 6}});
            R(a, "head", {{0, 6}, {0.35, -4}, {0.7, 6}, {1.05, -4}, {1.4, 6}});
            R(a, "arm_front", {{0, 128}, {0.35, 112}, {0.7, 128}, {1.05, 112}, {1.4, 128}});
            R(a, "arm_back", {{0, -112}, {0.35, -128}, {0.7, -112}, {1.05, -128}, {1.4, -112}});
            Cheerful(a);
            return a;
        }
        default: {  // backflip
            Animation a = Make("win_11", 1.4);
            T(a, "hip",
              {{0, 0, 0},
               {0.12, 0, -0.05},
               {0.3, 0, 0.26},
               {0.55, 0, 0.46},
               {0.8, 0, 0.2},
               {0.92, 0, -0.05},
               {1.1, 0, 0.01},
               {1.4, 0, 0}});
            // The whole flip happens in the air, between take-off at 0.3 and 0.82, just before the
            // landing crouch at 0.92. It ends on 360, which looks like 0, so no turn back is
            // needed.
            R(a, "hip", {{0, 0}, {0.3, 0}, {0.82, 360}});
            // The knees are tucked from 0.45 to 0.75, the middle of the flip, with the legs
            // shortened over the same span. They open again before the feet have to take the
            // landing.
            R(a, "leg_front", {{0, 0}, {0.3, -6}, {0.45, 62}, {0.75, 62}, {0.92, 6}, {1.1, 0}});
            R(a, "leg_back", {{0, 0}, {0.3, -10}, {0.45, 50}, {0.75, 50}, {0.92, -6}, {1.1, 0}});
            S(a, "leg_front",
              {{0, 1, 1},
               {0.12, 1, 0.85},
               {0.3, 1, 1.04},
               {0.45, 1, 0.8},
               {0.75, 1, 0.8},
               {0.92, 1, 0.85},
               {1.1, 1, 1}});
            S(a, "leg_back",
              {{0, 1, 1},
               {0.12, 1, 0.85},
               {0.3, 1, 1.04},
               {0.45, 1, 0.82},
               {0.75, 1, 0.82},
               {0.92, 1, 0.85},
               {1.1, 1, 1}});
            R(a, "arm_front",
              {{0, 0},
               {0.12, -40},
               {0.3, 130},
               {0.45, 90},
               {0.75, 90},
               {0.95, 80},
               {1.12, 125},
               {1.4, 0}});
            R(a, "arm_back",
              {{0, 0},
               {0.12, -50},
               {0.3, -120},
               {0.45, 70},
               {0.75, 70},
               {0.95, -80},
               {1.12, -125},
               {1.4, 0}});
            R(a, "torso", {{0, 0}, {0.12, -12}, {0.3, 6}, {0.45, -10}, {0.8, -10}, {0.95, 0}});
            Show(a, "eyes", {{0, "eyes_happy"}, {0.4, "eyes_blink"}, {0.85, "eyes_happy"}});
            Show(a, "mouth", {{0, "mouth_open"}});
            return a;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Arena

void SwordStance(Animation& a) {
    // Sets a fixed wide stance and levels the feet against it, -18 for the front and 18 for the
    // back. Use it only where the legs do not move; Attack keys its own legs for the thrust and
    // calls FlatFeet itself.
    Hold(a, "leg_front", 18);
    Hold(a, "leg_back", -18);
    FlatFeet(a);
}

Animation IdleSword() {
    Animation a = Make("idle_sword", 1.2);
    SwordStance(a);
    T(a, "hip", {{0, 0, -0.03}, {0.6, 0, -0.042}, {1.2, 0, -0.03}});
    R(a, "torso", {{0, -6}, {0.6, -4}, {1.2, -6}});
    R(a, "arm_front", {{0, 52}, {0.6, 60}, {1.2, 52}});
    R(a, "arm_back", {{0, -34}, {0.6, -28}, {1.2, -34}});
    Hold(a, "head", 4);
    // The blink is given the angry eyes to reopen to; with the default it would change the
    // expression after each blink.
    Blink(a, 0.9, "eyes_angry");
    Show(a, "mouth", {{0, "mouth"}});
    return a;
}

Animation RunSword() {
    // Starts from a complete Run, so legs, feet, hip and back arm share its timing and any change
    // to Run shows up here too. The front arm, eyes and mouth are keyed again, the arm staying
    // near 66 to 72 to keep the sword raised instead of swinging.
    Animation a = Run();
    a.name = "run_sword";
    R(a, "arm_front", {{0, 66}, {0.1, 72}, {0.2, 66}, {0.3, 72}, {0.4, 66}});
    Show(a, "eyes", {{0, "eyes_angry"}});
    Show(a, "mouth", {{0, "mouth_grin"}});
    return a;
}

Animation JumpLoop() {
    // A hop on the spot that starts and ends in the crouch, with the hip at -0.04, so repeated
    // passes run together as continuous jumping.
    Animation a = Make("jump", 0.6);
    T(a, "hip", {{0, 0, -0.04}, {0.15, 0, 0.2}, {0.3, 0, 0.25}, {0.45, 0, 0.2}, {0.6, 0, -0.04}});
    S(a, "leg_front", {{0, 1, 0.86}, {0.15, 1, 1.04}, {0.3, 1, 0.84}, {0.5, 1, 1}, {0.6, 1, 0.86}});
    S(a, "leg_back", {{0, 1, 0.86}, {0.15, 1, 1.04}, {0.3, 1, 0.88}, {0.5, 1, 1}, {0.6, 1, 0.86}});
    R(a, "leg_front", {{0, 0}, {0.3, 40}, {0.55, 0}, {0.6, 0}});
    R(a, "leg_back", {{0, 0}, {0.3, 12}, {0.55, 0}, {0.6, 0}});
    R(a, "arm_front", {{0, -30}, {0.15, 126}, {0.3, 112}, {0.5, 40}, {0.6, -30}});
    R(a, "arm_back", {{0, -40}, {0.15, -116}, {0.3, -100}, {0.5, 20}, {0.6, -40}});
    R(a, "torso", {{0, -10}, {0.15, 4}, {0.45, 0}, {0.6, -10}});
    Show(a, "mouth", {{0, "mouth_open"}});
    return a;
}

Animation WinSword(int n) {
    // 1 gives the raised sword with two hops; any other value gives the spinning sword.
    if (n == 1) {
        Animation a = Make("win_sword_1", 1.2);
        R(a, "arm_front", {{0, 122}, {0.3, 140}, {0.6, 122}, {0.9, 140}, {1.2, 122}});
        Hold(a, "arm_back", -30);
        Hops(a, {0.1, 0.7}, 0.4, 0.1);
        Hold(a, "head", 10);
        Cheerful(a);
        return a;
    }
    Animation a = Make("win_sword_2", 1.4);
    // Two full spins in 0.8 s. The weapon then rests at -720, which looks like 0, so the loop
    // restarts without a visible turn back.
    R(a, "weapon", {{0, 0}, {0.8, -720}}, "");
    R(a, "arm_front", {{0, 80}, {0.4, 110}, {0.8, 100}, {1.0, 130}, {1.2, 124}, {1.4, 80}});
    R(a, "arm_back", {{0, -20}, {0.9, -20}, {1.0, -126}, {1.2, -118}, {1.4, -20}});
    // The hop starts at 0.85, just after the spin stops. Until then the hip sinks slowly from 0 to
    // the crouch at -0.04, which winds up the jump.
    Hops(a, {0.85}, 0.4, 0.14);
    Cheerful(a, "mouth_grin");
    return a;
}

// 1 is the chop, 2 the thrust and any other value the spinning slash. The chop and the thrust
// begin and end with the arms, torso and hip within the range that IdleSword moves through, so
// going to and from that stance is hardly noticeable.
Animation Attack(int n) {
    if (n == 1) {  // overhead chop
        Animation a = Make("attack1", 0.5);
        R(a, "arm_front", {{0, 56}, {0.15, 178}, {0.25, 22}, {0.35, 4}, {0.5, 56}});
        R(a, "arm_back", {{0, -30}, {0.15, -60}, {0.25, 20}, {0.5, -30}});
        R(a, "torso", {{0, -4}, {0.15, 8}, {0.25, -14}, {0.5, -4}});
        T(a, "hip", {{0, 0, -0.03}, {0.15, -0.02, -0.02}, {0.25, 0.05, -0.05}, {0.5, 0, -0.03}});
        SwordStance(a);
        // The event sits on the key where the blade has come down and the hip is furthest forward.
        // If the swing is retimed, move the event with it.
        a.events.push_back({0.25, "hit"});
        Show(a, "eyes", {{0, "eyes_angry"}});
        Show(a, "mouth", {{0, "mouth_grin"}});
        return a;
    }
    if (n == 2) {  // thrust
        Animation a = Make("attack2", 0.5);
        // Arm, weapon, hip, torso and legs reach full stretch together at 0.25 and hold it until
        // 0.38; the hit event is placed at the start of that hold.
        R(a, "arm_front", {{0, 56}, {0.15, 40}, {0.25, 80}, {0.38, 80}, {0.5, 56}});
        R(a, "weapon", {{0, 0}, {0.15, -10}, {0.25, -96}, {0.38, -96}, {0.5, 0}});
        R(a, "arm_back", {{0, -30}, {0.15, -10}, {0.25, -70}, {0.5, -30}});
        T(a, "hip",
          {{0, 0, -0.03},
           {0.15, -0.03, -0.03},
           {0.25, 0.07, -0.05},
           {0.38, 0.07, -0.05},
           {0.5, 0, -0.03}});
        R(a, "torso", {{0, -4}, {0.15, 6}, {0.25, -16}, {0.38, -16}, {0.5, -4}});
        R(a, "leg_front", {{0, 18}, {0.25, 34}, {0.38, 34}, {0.5, 18}});
        R(a, "leg_back", {{0, -18}, {0.25, -28}, {0.38, -28}, {0.5, -18}});
        // The legs move during the lunge, so the feet are levelled from these keys, following 18
        // to 34 and back.
        FlatFeet(a);
        a.events.push_back({0.25, "hit"});
        Show(a, "eyes", {{0, "eyes_angry"}});
        Show(a, "mouth", {{0, "mouth_grin"}});
        return a;
    }
    Animation a = Make("attack3", 0.7);  // spinning slash
    // The body has finished turning by 0.3, before the hit at 0.4, so the blow lands with the
    // figure facing its original way.
    Turn(a, 0, 0.3);
    T(a, "hip", {{0, 0, -0.03}, {0.15, 0, 0.04}, {0.3, 0.03, -0.04}, {0.7, 0, -0.03}});
    R(a, "arm_front", {{0, 56}, {0.25, 150}, {0.4, 20}, {0.55, 10}, {0.7, 56}});
    // The blade makes one full turn between 0.25 and 0.55 and is halfway round at the hit. It then
    // stays at -360, which looks like the starting 0.
    R(a, "weapon", {{0, 0}, {0.25, 0}, {0.4, -180}, {0.55, -360}, {0.7, -360}});
    R(a, "arm_back", {{0, -30}, {0.25, -90}, {0.45, -40}, {0.7, -30}});
    SwordStance(a);
    a.events.push_back({0.4, "hit"});
    Show(a, "eyes", {{0, "eyes_angry"}});
    Show(a, "mouth", {{0, "mouth_open"}});
    return a;
}

// Hair never stands still: the boy's flames flicker, the girl's crystals sway.
void AddHairLife(Animation& a, Character c) {
    BoneTrack& hair = a.bones["hair"];
    const double beat = c == Character::Boy ? 0.5 : 1.0;
    // The nearest whole number of cycles is used, and at least one, so the motion closes with the
    // clip. For the girl a 0.4 s run gives 0.4 / 1.0, which rounds to 0 and would make the
    // division below fail without the minimum.
    const int cycles = std::max(1, int(std::lround(a.duration / beat)));
    // The beat is stretched or squeezed to fit: for the boy a 1.6 s clip gives 3.2, so 3 cycles of
    // about 0.53 s, while a 2 s clip gives exactly 4 of 0.5 s.
    const double p = a.duration / cycles;
    // Adds the flicker only if the animation has not scaled the hair itself; the girl's sway below
    // checks her rotation keys in the same way.
    if (c == Character::Boy && hair.scale.empty()) {
        for (int i = 0; i < cycles; ++i) {
            hair.scale.push_back({i * p, 1, 1, "smooth"});
            hair.scale.push_back({i * p + p / 2, 0.97, 1.07, "smooth"});
        }
        // The loop writes the start and middle of each cycle, so this key supplies the end of the
        // last one, placed on the duration itself rather than on a sum of rounded steps.
        hair.scale.push_back({a.duration, 1, 1, "smooth"});
    } else if (c == Character::Girl && hair.rotate.empty()) {
        for (int i = 0; i < cycles; ++i) {
            hair.rotate.push_back({i * p, 0, 0, "smooth"});
            hair.rotate.push_back({i * p + p / 2, 1.8, 0, "smooth"});
        }
        hair.rotate.push_back({a.duration, 0, 0, "smooth"});
    }
}

}  // namespace

const std::vector<std::string>& StateNames() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The 30 names match the order of StateAnimations, and the two lists are kept in
    // step by hand: a new state has to be added to both at the same position.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"idle",      "run",    "push",    "push_2", "jump_up",
                                      "jump_down", "air_on", "air_off", "die"};
        for (int i = 1; i <= 11; ++i) n.push_back("win_" + std::to_string(i));
        for (const char* s : {"door_1", "idle_sword", "run_sword", "jump", "lose", "win_sword_1",
                              "win_sword_2", "attack1", "attack2", "attack3"})
            n.push_back(s);
        return n;
    }();
    return names;
}

std::vector<Animation> StateAnimations(Character c) {
    // The poses are built fresh on each call and are the same for both characters.
    std::vector<Animation> out = {
        Idle(),
        Run(),
        PushCycle("push", 0.8, -20, 18, 100, 104),
        PushCycle("push_2", 0.6, -28, 26, 74, 62),
        JumpUp(),
        // jump_down plays at double speed and locks idle for its length + 0.05 s; air_off
        // plays at triple speed and locks for its length. Both end standing.
        Landing("jump_down", 0.4, false),
        AirOn(),
        Landing("air_off", 0.45, true),
        Die(),
    };
    for (int i = 1; i <= 11; ++i) out.push_back(Win(i));
    out.push_back(Door());
    out.push_back(IdleSword());
    out.push_back(RunSword());
    out.push_back(JumpLoop());
    out.push_back(Lose());
    out.push_back(WinSword(1));
    out.push_back(WinSword(2));
    for (int i = 1; i <= 3; ++i) out.push_back(Attack(i));
    // Runs last because it checks which hair tracks are still empty, so the poses above must be
    // complete by then.
    for (Animation& a : out) AddHairLife(a, c);
    return out;
}

Animation MagnetForm(const Animation& plain) {
    // Works on a copy, so the plain animation stays usable. The copy keeps its duration, its
    // events and its hair motion.
    Animation a = plain;
    a.name = plain.name + "_magnet";
    // The front arm holds the magnet up and forward, bobbing a little; the rest moves as usual.
    const double d = plain.duration;
    auto& arm = a.bones["arm_front"].rotate;
    // Replaces the arm's keys outright, so a swing such as the one in Run is dropped. The bob is
    // one cycle over the clip and ends where it starts: a 0.4 s clip gets keys at 0, 0.2 and 0.4.
    arm = {{0, 104, 0, "smooth"}, {d / 2, 96, 0, "smooth"}, {d, 104, 0, "smooth"}};
    // Drops any spin or thrust of the weapon bone, which would otherwise go on turning in a hand
    // that is now held still.
    a.bones["weapon"].rotate.clear();
    a.slots["magnet"] = {{0, "magnet"}};
    return a;
}

}  // namespace ef::skingen
