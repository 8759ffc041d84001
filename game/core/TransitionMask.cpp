#include "game/core/TransitionMask.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/time/Time.hpp"

namespace ef::game {
namespace {
constexpr float kEpsilon = 1e-4f;
}

void TransitionMask::VisitFields(ef::FieldVisitor& v) {
    v.Field("inDuration", inDuration);
    v.Field("outDuration", outDuration);
}

void TransitionMask::Play(std::string_view stateName) {
    if (stateName == "TransitionMaskIn") {
        if (state_ != State::In) state_ = State::In;
    } else if (stateName == "TransitionMaskOut") {
        if (state_ != State::Out) state_ = State::Out;
    } else {
        log::Warningf("TransitionMask: no state \"{}\"", stateName);
    }
}

void TransitionMask::Update() {
    const float dt = std::min(ef::Time::UnscaledDeltaTime(), ef::Time::MaximumDeltaTime());
    if (state_ == State::In) {
        alpha_ = inDuration > 0 ? std::min(1.0f, alpha_ + dt / inDuration) : 1.0f;
        // Sums of frame times fall a hair short of the duration; that counts as covered.
        if (alpha_ >= 1.0f - kEpsilon) {
            alpha_ = 1.0f;
            state_ = State::Covered;
            // A copy: the handler may replace onCovered or load a scene.
            if (auto covered = onCovered) covered();
        }
    } else if (state_ == State::Out) {
        alpha_ = outDuration > 0 ? std::max(0.0f, alpha_ - dt / outDuration) : 0.0f;
        if (alpha_ <= kEpsilon) {
            alpha_ = 0.0f;
            state_ = State::Clear;
        }
    }
}

}  // namespace ef::game
