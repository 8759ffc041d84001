#pragma once
// The standard easing curves (Penner's equations): f(0) = 0, f(1) = 1, t in [0, 1] (clamped).
// Back overshoots with s = 1.70158 (s * 1.525 for InOutBack). Elastic uses amplitude 1 and
// period 0.3 (0.45 for InOutElastic): OutElastic(t) = 2^(-10t) sin((t - 0.075) 2pi / 0.3) + 1.
#include <optional>
#include <string_view>

namespace ef {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
  public:
    static constexpr int kCount = int(Ease::InOutBounce) + 1;

    static float Evaluate(Ease ease, float t);
    // "OutBack" for Ease::OutBack; Parse is its inverse (layout files name eases this way).
    static std::string_view Name(Ease ease);
    static std::optional<Ease> Parse(std::string_view name);
};

}  // namespace ef
