/*
 * Plays one controller state at a time on its object: Advance moves the play time, sends the
 * events passed, tries the transitions and otherwise poses the object. States, parameters and
 * transitions are addressed by index, and bindings_, values_ and conditionParams_ run parallel to
 * the controller's lists, so a new controller has to come in through SetController, which rebuilds
 * them. Enter and Reset raise serial_, which tells Advance that an event handler has changed the
 * state during its step.
 */
#include "engine/anim/Animator.hpp"

#include <cmath>
#include <map>

#include "engine/anim/AnimationLoader.hpp"
#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/IAnimationEventReceiver.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/GameObject.hpp"

namespace ef {
namespace {

// The controllers of clip files, by full path: every animator of a kind (all the spikes of a
// level) shares one. A file that failed is remembered as null and reported once.
std::shared_ptr<const AnimatorController> ControllerOfFile(const std::string& file,
                                                           const std::string& owner) {
    // Entries stay until the process ends, so a file changed on disk after its first use is not
    // read again.
    static std::map<std::string, std::shared_ptr<const AnimatorController>> loaded;
    const std::string path = paths::Content(file).string();
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    std::shared_ptr<const AnimatorController> controller;
    if (Result<AnimationSet> set = AnimationLoader::LoadFile(path); !set)
        log::Errorf("{}: controllerFile \"{}\": {}", owner, file, set.error());
    else if (!set->controller)
        log::Errorf("{}: controllerFile \"{}\" has clips but no controller", owner, file);
    else
        controller = set->controller;
    loaded.emplace(path, controller);
    return controller;
}

// Play time counted in cycles: 3 s into a 2 s clip is 1.5. A clip without length counts as one
// cycle played, so a non-looping one meets an exitTime of up to 1 at once.
double Normalized(double seconds, float length) {
    return length > 0 ? seconds / length : 1.0;
}

// On a loop with exitTime 0.75, a step from 1.7 to 1.8 returns true and the next one to 1.9 false,
// so conditions not met at that moment wait a cycle. In the other cases it stays true once
// reached, and the transition can still fire later.
bool ExitReached(double prevNorm, double norm, float exitTime, bool loop) {
    if (!loop || exitTime >= 1) return norm >= exitTime;
    // Below one cycle on a looping state: reached once per cycle, when the fraction passes it.
    return std::floor(norm - exitTime) > std::floor(prevNorm - exitTime);
}

}  // namespace

std::string Animator::Owner() const {
    return fmt::format("Animator on '{}'", gameObject().name);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    conditionParams_.clear();
    if (controller_) {
        // A controller with problems is still used; the check only logs, and the entries of -1
        // below keep the affected transitions from firing.
        if (Status s = controller_->Validate(); !s)
            log::Warningf("{}: controller '{}': {}; such transitions never fire", Owner(),
                          controller_->name, s.error());
        // Resolves parameter names to indices once, so that no names are compared each frame. An
        // unknown name gives -1, which ConditionsHold treats as not met.
        for (const AnimatorTransition& t : controller_->transitions()) {
            std::vector<int> params;
            for (const AnimatorCondition& c : t.conditions)
                params.push_back(controller_->FindParameter(c.parameter));
            // -1 disables it: one with nothing to wait for would restart its state every frame.
            if (params.empty() && !t.hasExitTime) params.push_back(-1);
            conditionParams_.push_back(std::move(params));
        }
    }
    Reset();
}

// Goes back to the default state with default parameter values and forgets which events were
// warned about. The bindings start empty and are made by Enter when a state is first used.
void Animator::Reset() {
    bindings_.clear();
    values_.clear();
    state_ = -1;
    ++serial_;
    time_ = 0;
    unheardEvents_.clear();
    if (!controller_) return;
    bindings_.resize(controller_->states().size());
    for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
    // While a scene is being built the children may not exist yet; OnEnable comes after.
    if (awoken() && isActiveAndEnabled() && controller_->defaultState() >= 0)
        Enter(controller_->defaultState(), 0);
}

// Each enable starts over through Reset: the state played before and the parameters set before are
// lost. The file is consulted only while there is no controller, so one given by code wins.
void Animator::OnEnable() {
    AnimationSystem::Track(Id());
    if (!controller_ && !controllerFile.empty()) {
        if (auto controller = ControllerOfFile(controllerFile, Owner())) {
            SetController(std::move(controller));
            return;  // SetController has reset it
        }
    }
    Reset();
}

void Animator::VisitFields(FieldVisitor& v) {
    v.Field("controllerFile", controllerFile);
    v.Field("speed", speed, {0, 100, ""});
    v.Field("updateMode", updateMode);
}

void Animator::OnDisable() {
    AnimationSystem::Untrack(Id());
}

void Animator::Enter(int state, float normalizedTime) {
    const AnimatorState& s = controller_->states()[state];
    state_ = state;
    // An offset of 0.5 into a 2 s clip starts at 1 s. Negative and non-finite offsets become 0;
    // one above 1 is kept and starts in a later cycle.
    time_ = std::max(0.0f, std::isfinite(normalizedTime) ? normalizedTime : 0.0f) *
            double(s.clip->length);
    // Makes the next Advance count an event lying exactly on the entry time, which otherwise
    // belongs to the step before.
    includeStart_ = true;
    ++serial_;
    // Made on the first entry to a state and reused until Reset clears it.
    if (!bindings_[state].clip()) bindings_[state] = ClipBinding(s.clip, gameObject(), Owner());
    ApplyPose();
}

void Animator::ApplyPose() {
    if (state_ < 0) return;
    const ClipBinding& b = bindings_[state_];
    b.Apply(b.clip()->SampleTime(time_));
}

// Asking for the state already playing does nothing, so this can be called every frame; the
// overload with a time restarts it.
void Animator::Play(std::string_view stateName) {
    if (controller_ && state_ >= 0 && controller_->states()[state_].name == stateName) return;
    Play(stateName, 0);
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!controller_) {
        log::Warningf("{} has no controller; Play(\"{}\") does nothing", Owner(), stateName);
        return;
    }
    const int s = controller_->FindState(stateName);
    if (s < 0) {
        log::Warningf("{}: no state '{}'; nothing plays", Owner(), stateName);
        return;
    }
    Enter(s, normalizedTime);
}

bool Animator::HasState(std::string_view stateName) const {
    return controller_ && controller_->FindState(stateName) >= 0;
}

// Returns the parameter's index, or -1 with a warning when there is no controller, no such name or
// another type. The setters then change nothing and GetBool gives false.
int Animator::Param(std::string_view name, AnimatorParameterType type, const char* what) const {
    const int p = controller_ ? controller_->FindParameter(name) : -1;
    if (p < 0 || controller_->parameters()[p].type != type) {
        log::Warningf("{}: no {} parameter '{}'", Owner(), what, name);
        return -1;
    }
    return p;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int p = Param(name, AnimatorParameterType::Bool, "bool"); p >= 0) values_[p] = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int p = Param(name, AnimatorParameterType::Bool, "bool");
    return p >= 0 && values_[p];
}

void Animator::SetTrigger(std::string_view name) {
    if (int p = Param(name, AnimatorParameterType::Trigger, "trigger"); p >= 0) values_[p] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int p = Param(name, AnimatorParameterType::Trigger, "trigger"); p >= 0) values_[p] = 0;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    if (state_ < 0) return info;
    const AnimatorState& s = controller_->states()[state_];
    info.name = s.name;
    info.length = s.clip->length;
    info.normalizedTime = float(Normalized(time_, s.clip->length));
    info.speed = s.speed;
    info.loop = s.clip->loop;
    return info;
}

// One -1 blocks the transition, and this must be ruled out before the loop below uses the entries
// as indices. Past that, entry i belongs to condition i, and no conditions at all counts as met.
bool Animator::ConditionsHold(size_t t) const {
    for (int p : conditionParams_[t])
        if (p < 0) return false;
    const auto& conditions = controller_->transitions()[t].conditions;
    for (size_t i = 0; i < conditions.size(); ++i) {
        const int p = conditionParams_[t][i];
        const bool set = values_[p] != 0;
        if (controller_->parameters()[p].type == AnimatorParameterType::Trigger
                ? !set
                : set != conditions[i].value)
            return false;
    }
    return true;
}

bool Animator::TryTransition(double from, double to) {
    const auto& transitions = controller_->transitions();
    const AnimationClip& clip = *controller_->states()[state_].clip;
    const double prevNorm = Normalized(from, clip.length);
    const double norm = Normalized(to, clip.length);
    // Any-state transitions take precedence over the current state's own.
    for (int pass = 0; pass < 2; ++pass) {
        // Within a pass the first transition that qualifies wins, so the order in the controller
        // is the priority.
        for (size_t i = 0; i < transitions.size(); ++i) {
            const AnimatorTransition& t = transitions[i];
            const bool any = t.from == AnimatorTransition::kAnyState;
            if (pass == 0 ? !any : t.from != state_) continue;
            if (any && t.to == state_ && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && !ExitReached(prevNorm, norm, t.exitTime, clip.loop)) continue;
            if (!ConditionsHold(i)) continue;
            // Triggers are cleared only by the transition that fires, so one that nothing could
            // use yet stays set for a later step.
            for (int p : conditionParams_[i])
                if (p >= 0 && controller_->parameters()[p].type == AnimatorParameterType::Trigger)
                    values_[p] = 0;
            Enter(t.to, t.offset);
            return true;
        }
    }
    return false;
}

void Animator::Advance(float dt) {
    if (!controller_ || state_ < 0) return;
    const AnimatorState& s = controller_->states()[state_];
    const double from = time_;
    // Each factor is held at 0 or above, so time never runs backwards: a negative speed stops
    // playback.
    const double to =
        time_ + std::max(0.0, double(dt) * std::max(0.0f, speed) * std::max(0.0f, s.speed));
    // Kept unwrapped, since CollectEvents and exit times count cycles; SampleTime does the
    // wrapping for the pose. It is stored before the handlers run, so that a state entered by one
    // of them keeps its own start time.
    time_ = to;
    const bool includeStart = includeStart_;
    // Cleared before any handler or transition runs, because Enter sets it again for the new
    // state.
    includeStart_ = false;

    std::vector<const AnimationEvent*> events;
    s.clip->CollectEvents(from, to, includeStart, events);
    const uint64_t serial = serial_;
    // Names are copied: a handler may replace the controller and with it the clip.
    std::vector<std::string> names;
    names.reserve(events.size());
    for (const AnimationEvent* e : events) names.push_back(e->name);
    for (const std::string& name : names) {
        if (!IAnimationEventReceiver::Dispatch(gameObject(), name) &&
            unheardEvents_.insert(name).second)
            log::Warningf("{}: event '{}' has no receiver on the object", Owner(), name);
        // A handler that entered a state (or switched us off) ends this step.
        if (serial_ != serial || !isActiveAndEnabled()) return;
    }
    // A transition that fires has already posed the object in Enter, so the old state's pose must
    // not be applied over it.
    if (TryTransition(from, to)) return;
    ApplyPose();
}

}  // namespace ef
