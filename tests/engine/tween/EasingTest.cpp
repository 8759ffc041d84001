/*
 * Checks the easing curves against a table of reference values, then the clamping of time and the
 * conversion between eases and their names. The table holds one row per ease and one column per
 * entry of kTimes, and the first test walks both together. The second test needs no table, because
 * its rules are the same for every curve.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/tween/Easing.hpp"

namespace ef::test {
namespace {

// Reference values of the textbook formulas, computed independently (not with this code).
struct Row {
    Ease ease;
    std::array<float, 6> values;  // at t = 0, 0.25, 0.5, 0.75, 0.95, 1
};
// The order must match the columns of Row::values, since the two are paired by index. For the
// bounce curves the four inner times each land on a different arc: OutBounce changes arc at about
// 0.364, 0.727 and 0.909.
constexpr std::array<float, 6> kTimes = {0, 0.25f, 0.5f, 0.75f, 0.95f, 1};

// For example, at t = 0.25 InQuad is 0.25 squared, 0.0625, and OutQuad is 1 - 0.75 squared,
// 0.4375. Back and elastic curves leave the 0 to 1 range on purpose, so negative values and values
// above 1 are correct here.
const Row kTable[] = {
    {Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 0.95f, 1.0f}},
    {Ease::InSine, {0.0f, 0.07612047f, 0.2928932f, 0.6173166f, 0.9215409f, 1.0f}},
    {Ease::OutSine, {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 0.9969173f, 1.0f}},
    {Ease::InOutSine, {0.0f, 0.1464466f, 0.5f, 0.8535534f, 0.9938442f, 1.0f}},
    {Ease::InQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 0.9025f, 1.0f}},
    {Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 0.9975f, 1.0f}},
    {Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 0.995f, 1.0f}},
    {Ease::InCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 0.857375f, 1.0f}},
    {Ease::OutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 0.999875f, 1.0f}},
    {Ease::InOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 0.9995f, 1.0f}},
    {Ease::InQuart, {0.0f, 0.00390625f, 0.0625f, 0.3164062f, 0.8145062f, 1.0f}},
    {Ease::OutQuart, {0.0f, 0.6835938f, 0.9375f, 0.9960938f, 0.9999938f, 1.0f}},
    {Ease::InOutQuart, {0.0f, 0.03125f, 0.5f, 0.96875f, 0.99995f, 1.0f}},
    {Ease::InQuint, {0.0f, 0.0009765625f, 0.03125f, 0.2373047f, 0.7737809f, 1.0f}},
    {Ease::OutQuint, {0.0f, 0.7626953f, 0.96875f, 0.9990234f, 0.9999997f, 1.0f}},
    {Ease::InOutQuint, {0.0f, 0.015625f, 0.5f, 0.984375f, 0.999995f, 1.0f}},
    {Ease::InExpo, {0.0f, 0.005524272f, 0.03125f, 0.1767767f, 0.7071068f, 1.0f}},
    {Ease::OutExpo, {0.0f, 0.8232233f, 0.96875f, 0.9944757f, 0.9986189f, 1.0f}},
    {Ease::InOutExpo, {0.0f, 0.015625f, 0.5f, 0.984375f, 0.9990234f, 1.0f}},
    {Ease::InCirc, {0.0f, 0.03175416f, 0.1339746f, 0.3385622f, 0.6877501f, 1.0f}},
    {Ease::OutCirc, {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 0.9987492f, 1.0f}},
    {Ease::InOutCirc, {0.0f, 0.0669873f, 0.5f, 0.9330127f, 0.9974937f, 1.0f}},
    {Ease::InBack, {0.0f, -0.06413656f, -0.0876975f, 0.1825903f, 0.7805912f, 1.0f}},
    {Ease::OutBack, {0.0f, 0.8174097f, 1.087697f, 1.064137f, 1.003916f, 1.0f}},
    {Ease::InOutBack, {0.0f, -0.09968184f, 0.5f, 1.099682f, 1.011177f, 1.0f}},
    {Ease::InElastic, {0.0f, -0.005524272f, -0.015625f, 0.08838835f, 0.3535534f, 1.0f}},
    {Ease::OutElastic, {0.0f, 0.9116117f, 1.015625f, 1.005524f, 0.9993095f, 1.0f}},
    {Ease::InOutElastic, {0.0f, 0.01196944f, 0.5f, 0.9880306f, 0.9990234f, 1.0f}},
    {Ease::InBounce, {0.0f, 0.02734375f, 0.234375f, 0.5273438f, 0.9810937f, 1.0f}},
    {Ease::OutBounce, {0.0f, 0.4726562f, 0.765625f, 0.9726562f, 0.9845312f, 1.0f}},
    {Ease::InOutBounce, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 0.9940625f, 1.0f}},
};

TEST(tween_Easing, EveryCurveMatchesTheStandardFormulas) {
    // An ease added to the enumeration and counted in kCount fails here until it has a row.
    ASSERT_EQ(std::size(kTable), size_t(Easing::kCount));
    for (const Row& row : kTable) {
        SCOPED_TRACE(Easing::Name(row.ease));
        for (size_t i = 0; i < kTimes.size(); ++i)
            EXPECT_NEAR(Easing::Evaluate(row.ease, kTimes[i]), row.values[i], 2e-6f)
                << "t = " << kTimes[i];
    }
}

TEST(tween_Easing, ClampsTimeAndRoundTripsNames) {
    for (int i = 0; i < Easing::kCount; ++i) {
        const Ease e = Ease(i);
        // Exact comparison: the ends must be precisely 0 and 1, also for exponential curves, whose
        // plain formula gives 2^-10 rather than 0 at the start.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.0f);
        EXPECT_EQ(Easing::Parse(Easing::Name(e)), e);
    }
    // Names are case sensitive, and an unknown one gives an empty optional instead of a default
    // ease.
    EXPECT_FALSE(Easing::Parse("outback").has_value());
}

}  // namespace
}  // namespace ef::test
