/*
 * Checks evaluate() in three ways: rules shared by the whole range of the enum, worked points on
 * single curves, and curves that leave the 0 to 1 range.
 */
#include "engine/tween/ease.hpp"

#include <gtest/gtest.h>

namespace kerb::engine {
namespace {

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsProgress) {
    // Counting through the enum relies on its values being contiguous, with Linear first and
    // InOutBounce last.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        EXPECT_NEAR(evaluate(ease, 0), 0, 1e-6);
        EXPECT_NEAR(evaluate(ease, 1), 1, 1e-6);
        EXPECT_FLOAT_EQ(evaluate(ease, -3), evaluate(ease, 0));
        EXPECT_FLOAT_EQ(evaluate(ease, 7), evaluate(ease, 1));
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // For example, OutExpo at 0.5 is 1 - 2^-5 = 0.96875, and OutSine at 1/3 is the sine of 30
    // degrees, 0.5.
    const Case cases[] = {
        {Ease::Linear, 0.3F, 0.3F},         {Ease::InQuad, 0.5F, 0.25F},
        {Ease::OutQuad, 0.5F, 0.75F},       {Ease::InOutQuad, 0.25F, 0.125F},
        {Ease::InCubic, 0.5F, 0.125F},      {Ease::InOutCubic, 0.25F, 0.0625F},
        {Ease::OutQuart, 0.5F, 0.9375F},    {Ease::InQuint, 0.5F, 0.03125F},
        {Ease::InOutSine, 0.5F, 0.5F},      {Ease::OutSine, 1.0F / 3, 0.5F},
        {Ease::OutExpo, 0.5F, 0.96875F},    {Ease::InCirc, 0.6F, 0.2F},
        {Ease::OutBounce, 0.5F, 0.765625F}, {Ease::InOutBounce, 0.5F, 0.5F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-5);
    }
}

TEST(Ease, BackAndElasticOvershoot) {
    EXPECT_LT(evaluate(Ease::InBack, 0.2F), 0);
    EXPECT_GT(evaluate(Ease::OutBack, 0.8F), 1);
    float highest = 0;
    // Searches 101 samples for the peak, so the test does not depend on where it lies.
    for (int i = 0; i <= 100; ++i)
        highest = std::max(highest, evaluate(Ease::OutElastic, static_cast<float>(i) / 100));
    EXPECT_GT(highest, 1.1F);
}

} // namespace
} // namespace kerb::engine
