/*
 * Maps a progress value to an eased one by closed formulas, and converts between curves and their
 * names. Evaluate settles both ends itself and passes only values strictly between 0 and 1 to
 * Eval, which computes in double and picks the formula. Name and Parse share one table whose order
 * mirrors the enum.
 */
#include "engine/tween/Easing.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace ef {
namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticPeriodInOut = 0.45;

double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double InPow(double t, int p) {
    return std::pow(t, p);
}
double OutPow(double t, int p) {
    return 1 - std::pow(1 - t, p);
}
double InOutPow(double t, int p) {
    return t < 0.5 ? std::pow(2, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

double Eval(Ease e, double t) {
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPiD / 2);
        case Ease::OutSine:
            return std::sin(t * kPiD / 2);
        case Ease::InOutSine:
            return -(std::cos(kPiD * t) - 1) / 2;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // The power alone would give 1/1024 at t = 0, not 0; OutExpo has the same gap at t =
            // 1.
            return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InCirc:
            // The root needs t within 0..1, or its argument turns negative. For t = 0.6 it is 0.8,
            // so the result is 0.2.
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                           : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.4 gives about -0.099. Callers must accept results
            // outside 0..1 from the Back and Elastic curves.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const double u = t - 1;
            // InBack mirrored, so it passes 1 and comes back: t = 0.6 gives about 1.099.
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            // Doubled time lets each half run a whole Back curve at half height; both branches
            // give 0.5 at u = 1.
            const double u = 2 * t;
            return t < 0.5
                       ? u * u * ((kBackInOut + 1) * u - kBackInOut) / 2
                       : ((u - 2) * (u - 2) * ((kBackInOut + 1) * (u - 2) + kBackInOut) + 2) / 2;
        }
        case Ease::InElastic: {
            if (t == 0 || t == 1) return t;
            const double s = kElasticPeriod / 4;
            return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPiD / kElasticPeriod);
        }
        case Ease::OutElastic: {
            if (t == 0 || t == 1) return t;
            // A quarter period of shift puts the sine at -1 when t = 0, so the wave starts from
            // exactly 0.
            const double s = kElasticPeriod / 4;
            return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPiD / kElasticPeriod) + 1;
        }
        case Ease::InOutElastic: {
            if (t == 0 || t == 1) return t;
            const double s = kElasticPeriodInOut / 4;
            // Runs from -1 to 1, so the wave grows up to the midpoint and fades after it. At u = 0
            // the sine is -1 and both branches give 0.5.
            const double u = 2 * t - 1;
            const double wave = std::sin((u - s) * 2 * kPiD / kElasticPeriodInOut);
            return u < 0 ? -0.5 * std::pow(2, 10 * u) * wave
                         : 0.5 * std::pow(2, -10 * u) * wave + 1;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half is a bounce at half size: t = 0.25 gives (1 - 0.765625) / 2, about 0.117.
            return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

// Must stay in the order of Ease: Name indexes it by the enum value and Parse turns the index back
// into one.
constexpr std::array<std::string_view, Easing::kCount> kNames = {
    "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
    "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
    "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
    "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
    "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
    "InOutBounce",
};

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also NaN
    // Ends at exactly 1 for every curve, free of rounding in the formulas.
    if (t >= 1) return 1;
    return float(Eval(ease, t));
}

std::string_view Easing::Name(Ease ease) {
    const int i = int(ease);
    return i >= 0 && i < kCount ? kNames[i] : std::string_view{};
}

// Matches the whole name, case included; an unknown name gives nullopt.
std::optional<Ease> Easing::Parse(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (kNames[i] == name) return Ease(i);
    return std::nullopt;
}

}  // namespace ef
