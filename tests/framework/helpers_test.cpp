/*
 * Pins the framework's free helper functions with tables of inputs and expected results: times,
 * math, random draws, number and group labels, canvas points, physics queries and material
 * properties. Tests that need random numbers, objects or physics run on the fixture, whose
 * constructor makes its world current for static lookups. The tally helper repeats a random draw
 * so that a test can look at which outcomes appeared and how often. Checks of error lines put a
 * LogCapture in place before the call.
 */
#include "engine/collision/collider3d.hpp"
#include "engine/collision/physics3d.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "fixture.hpp"
#include "framework/canvas_extensions.hpp"
#include "framework/enumerable_extensions.hpp"
#include "framework/material_color.hpp"
#include "framework/math.hpp"
#include "framework/my_math.hpp"
#include "framework/number_helper.hpp"
#include "framework/object_detector.hpp"
#include "framework/parse_helper.hpp"
#include "framework/utilities.hpp"
#include "log_capture.hpp"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace kerb;
namespace EE = Vandrel::EnumerableExtensions;
namespace VMath = Vandrel::Math;
using Vandrel::Scripts::DateTime;
using Vandrel::Scripts::DateTimeKind;

namespace {

// The values have gaps and do not start at 0, so a helper that mixes up a member's value with its
// place in the list gets caught.
enum class Hue { Red = 2, Green = 5, Blue = 9 };

} // namespace

// Lists the members for helpers that pick among them. It stands outside the unnamed namespace
// because a specialization must be declared in a namespace that encloses Vandrel.
template <> struct Vandrel::EnumMembers<Hue> {
    static constexpr std::array values{Hue::Red, Hue::Green, Hue::Blue};
};

namespace {

using HelpersTest = test::FrameworkTest;

// Draws `n` times and counts each outcome.
template <class F> std::map<decltype(std::declval<F>()()), int> tally(int n, F draw) {
    // An outcome that was never drawn has no entry, so size() is the number of distinct outcomes
    // and at() throws for a missing one.
    std::map<decltype(draw()), int> counts;
    for (int i = 0; i < n; ++i)
        ++counts[draw()];
    return counts;
}

} // namespace

TEST(TotalSeconds, CountsWholeSecondsTowardZeroAtFaceValue) {
    constexpr std::int64_t ms = DateTime::TicksPerSecond / 1000;
    struct Case {
        DateTime at;
        std::int64_t seconds;
    };
    // Fractions are cut toward zero on both sides of 1970: half a second before it is -0.5 and
    // gives 0, while 1.9 seconds before gives -1. In the year 9999 neighbouring doubles lie about
    // 0.00003 seconds apart, so a total kept as a double could round up to the next second.
    const std::vector<Case> cases{
        {DateTime(1970, 1, 1), 0},
        {DateTime(1970, 1, 2, 0, 0, 0, 999 * ms), 86400},
        {DateTime(1969, 12, 31, 23, 59, 59, 500 * ms), 0},
        {DateTime(1969, 12, 31, 23, 59, 58, 100 * ms), -1},
        {DateTime(2024, 2, 29, 12, 30, 15), 1709209815},
        {DateTime::FromUnixMillis(1'700'000'000'123), 1'700'000'000},
        // Far from 1970 a tick short of a second stays in the second before.
        {DateTime(9999, 12, 31, 23, 59, 59, DateTime::TicksPerSecond - 1), 253402300799},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vandrel::Scripts::Utilities::TotalSeconds(c.at), c.seconds);
    // The same clock reading must give the same count whatever its kind: no time zone shift is
    // applied.
    const DateTime local(2023, 6, 1, 8, 0, 0, 0, DateTimeKind::Local);
    const DateTime utc(2023, 6, 1, 8, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(Vandrel::Scripts::Utilities::TotalSeconds(local),
              Vandrel::Scripts::Utilities::TotalSeconds(utc));
}

TEST_F(HelpersTest, ShuffleReachesEveryOrderAndLeavesShortListsAlone) {
    std::vector<int> empty;
    std::vector<int> one{4};
    EE::Shuffle(empty);
    EE::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{4});

    std::set<std::vector<int>> seen;
    // Three items have 3! = 6 orders. With fair draws, the chance that 300 shuffles miss one of
    // them is negligible.
    for (int i = 0; i < 300; ++i) {
        std::vector<int> v{1, 2, 3};
        EE::Shuffle(v);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6U);

    // Lists of other kinds, drawn from the run's generator: one seed, one order.
    auto shuffled = [](std::uint64_t seed) {
        // This world replaces the fixture's as the current one and is destroyed when the lambda
        // returns.
        engine::World w(seed);
        w.makeCurrent();
        std::vector<std::string> names{"a", "b", "c", "d", "e", "f"};
        EE::Shuffle(names);
        return names;
    };
    const auto first = shuffled(11);
    EXPECT_EQ(shuffled(11), first);
    // The worlds made by the lambda are gone, so the fixture's world has to become current again
    // for later static lookups.
    world.makeCurrent();
}

TEST_F(HelpersTest, WeightedIndexFollowsThePositiveRates) {
    // With no positive rate there is nothing to pick, and -1 says so.
    EXPECT_EQ(EE::GetRandomIndex(std::vector<float>{0, 0}), -1);
    EXPECT_EQ(EE::GetRandomIndex(std::vector<float>{}), -1);
    EXPECT_EQ(tally(200,
                    [] {
                        // A negative rate counts as no chance at all; it must not reduce the total
                        // either, so index 1 comes up in all 200 draws.
                        return EE::GetRandomIndex(std::vector<int>{-5, 3});
                    }),
              (std::map<int, int>{{1, 200}}));
    // Index 0 holds 1 of 4 parts, so about 1000 of 4000 draws. The standard deviation is about 27,
    // which leaves the margin of 150 more than five deviations wide. The sum below also shows that
    // no draw gave another index.
    const auto counts = tally(4000, [] { return EE::GetRandomIndex(std::vector<float>{1, 3}); });
    EXPECT_NEAR(counts.at(0), 1000, 150);
    EXPECT_EQ(counts.at(0) + counts.at(1), 4000);
}

TEST_F(HelpersTest, RandomRangesIncludeBothEndsAndStepsStayBelowTheMaximum) {
    EXPECT_EQ(tally(300, [] { return VMath::Random(1, 3); }).size(), 3U);
    // With a step of 5 the choices are 0 and 5; the maximum 10 is left out, unlike in the form
    // without a step.
    const auto steps = tally(300, [] { return VMath::Random(0, 10, 5); });
    EXPECT_EQ(steps.size(), 2U);
    EXPECT_TRUE(steps.contains(0) && steps.contains(5));
    for (int i = 0; i < 200; ++i) {
        const float f = VMath::Random(0.5F, 0.75F);
        EXPECT_TRUE(f >= 0.5F && f <= 0.75F);
    }
    // The 1 is a place in the member list, not an enum value: it skips the first entry. Read as a
    // value it would still admit Red, which is 2.
    const auto hues = tally(300, [] { return VMath::Random<Hue>(1); });
    EXPECT_EQ(hues.size(), 2U);
    EXPECT_FALSE(hues.contains(Hue::Red));
    EXPECT_EQ(tally(100, [] { return VMath::Probably(0); }), (std::map<bool, int>{{false, 100}}));
    EXPECT_EQ(tally(100, [] { return VMath::Chance(100.0); }), (std::map<int, int>{{1, 100}}));
}

TEST(MathHelpers, RoundingAnglesAndOrdinals) {
    // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and the same holds below zero.
    const std::vector<std::pair<float, float>> rounds{
        {-3.5F, -4}, {1.4F, 1}, {2.5F, 2}, {3.5F, 4}, {-2.5F, -2}};
    for (auto [in, out] : rounds)
        EXPECT_EQ(VMath::Round(in), out) << in;
    // Whole turns are dropped and anything above 180 becomes negative: 540 leaves 180, which
    // stays, and 190 becomes -170. Negative input is passed through, so -270 is not turned into
    // 90.
    const std::vector<std::pair<float, float>> wraps{{270, -90}, {-270, -270}, {540, 180}, {190, -170}};
    for (auto [in, out] : wraps)
        EXPECT_EQ(VMath::WrapAngle(in), out) << in;
    // Only negative angles are brought into range: -450 is -90 after a whole turn, then 270. An
    // angle above 360 stays as it is.
    const std::vector<std::pair<float, float>> unwraps{{-90, 270}, {-450, 270}, {400, 400}};
    for (auto [in, out] : unwraps)
        EXPECT_EQ(VMath::UnwrapAngle(in), out) << in;
    // The last digit decides, except that endings 11 to 13 take "th": 112 differs from 102.
    // Negative numbers get "th" too.
    const std::vector<std::pair<int, std::string>> ordinals{{1, "st"},   {2, "nd"},   {3, "rd"},  {4, "th"},
                                                            {11, "th"},  {12, "th"},  {13, "th"}, {21, "st"},
                                                            {112, "th"}, {102, "nd"}, {-1, "th"}};
    for (const auto& [in, out] : ordinals)
        EXPECT_EQ(VMath::Position(in), out) << in;
    EXPECT_EQ(VMath::Range(5, 0, 3), 3);
    EXPECT_EQ(VMath::Range(-1.5, 0.0, 3.0), 0.0);
    // The fraction is held to 0..1, so 1.5 stops at the end value instead of giving 5.
    EXPECT_EQ(VMath::Lerp(2, 4, 1.5F), 4);
    EXPECT_EQ(VMath::TFromLerpLimits(10, 20, 12.5F), 0.25F);
    // 30 lies two spans along from 10, and the result is cut to 1.
    EXPECT_EQ(VMath::TFromLerpLimits(10, 20, 30), 1);
    // The first argument is y: taken as x, the point 1, 0 would give an angle of 0.
    EXPECT_EQ(VMath::Atan2(1, 0), VMath::Deg2Rad(90));
}

TEST(MathHelpers, QuadraticRoots) {
    using Roots = std::vector<double>;
    // A double root is listed once, two roots come with the larger first, and no real root gives
    // an empty list. With a leading 0 the equation is linear: 2x - 4 = 0 gives 2, where the usual
    // formula would divide by zero.
    const std::vector<std::pair<std::array<double, 3>, Roots>> cases{
        {{1, -2, 1}, {1}}, {{1, 0, -1}, {1, -1}}, {{1, 0, 1}, {}}, {{0, 2, -4}, {2}}};
    for (const auto& [abc, roots] : cases)
        EXPECT_EQ(TovanCore::Base::MyMath::QuadraticEquation(abc[0], abc[1], abc[2]), roots);
}

TEST(NumberFormat, ShortensWithThousandSuffixes) {
    // At most two decimals are written and trailing zeros go away: 1'005'000 is 1.005 million and
    // ends as "1M". Negative amounts are not shortened.
    const std::vector<std::pair<std::int64_t, std::string>> cases{
        {999, "999"},     {1000, "1K"},          {1500, "1.5K"},    {1234567, "1.23M"},          {0, "0"},
        {-2500, "-2500"}, {2'000'000'000, "2B"}, {1'005'000, "1M"}, {7'250'000'000'000, "7.25T"}};
    for (const auto& [money, text] : cases)
        EXPECT_EQ(NumberHelper::numberFormat(money), text) << money;
}

TEST(GroupLabels, BucketsByAscendingLimits) {
    const std::vector<float> fl{10, 20};
    const std::vector<int> il{10, 20};
    // A limit belongs to the group below it, so 10 is still in "0~10". Integer groups start one
    // past the previous limit, "11~20", while float groups share the boundary, "10~20". Past the
    // last limit the label has no end.
    const std::vector<std::tuple<float, std::string, std::string>> cases{
        {5, "0~10", "0~10"}, {10, "0~10", "0~10"}, {15, "10~20", "11~20"}, {25, "20~", "21~"}};
    for (const auto& [param, floatLabel, intLabel] : cases) {
        EXPECT_EQ(EE::GetGroupName(fl, param), floatLabel);
        EXPECT_EQ(EE::GetGroupName(il, static_cast<int>(param)), intLabel);
    }
    EXPECT_EQ(EE::GetGroupName(std::vector<float>{2.5F}, 3.0F), "2.5~");
}

TEST(GroupLabels, ValidityChecksLogTheFirstBrokenRule) {
    struct Case {
        std::vector<int> groups;
        bool valid;
        std::string error;
    };
    // The rules are tried in the order negative, duplicate, unsorted. The list 3, -1, 3 breaks all
    // three and 5, 1, 5 the last two, yet one line is logged for each.
    const std::vector<Case> cases{
        {{}, true, ""},
        {{1, 5, 9}, true, ""},
        {{3, -1, 3}, false, "配列の中に負の値が存在します。"},
        {{5, 1, 5}, false, "配列の中に同じ値が複数存在します。"},
        {{5, 1, 7}, false, "配列が昇順にソートされていません。"},
    };
    for (const auto& c : cases) {
        test::LogCapture log;
        EXPECT_EQ(EE::IsValidGroups(c.groups), c.valid);
        if (c.valid)
            EXPECT_EQ(log.text(), "");
        else
            EXPECT_EQ(log.text(), "error " + c.error + "\n");
    }
    test::LogCapture log;
    // Zero is a valid rate; only values below it are refused.
    EXPECT_FALSE(EE::IsValidRates(std::vector<float>{1, -0.5F}));
    EXPECT_TRUE(EE::IsValidRates(std::vector<float>{0, 2}));
    EXPECT_TRUE(log.has("配列の中に負の値が存在します。"));
}

TEST_F(HelpersTest, SamplesAndLiveFilters) {
    const std::vector<int> none;
    EXPECT_THROW((void)EE::Sample(none), std::out_of_range);
    EXPECT_EQ(EE::SampleOrDefault(none), 0);
    EXPECT_EQ(EE::SampleOrDefault(std::vector<std::string>{"only"}), "only");
    EXPECT_EQ(tally(200, [] { return EE::Sample(std::vector<int>{4, 5}); }).size(), 2U);

    std::vector<engine::Handle<engine::Object>> objects;
    for (const char* name : {"a", "b", "c"})
        objects.push_back(object(name).handle());
    // Built while all three objects live, so a list of survivors fixed at this point would still
    // contain b.
    auto alive = EE::AliveObjects(objects);
    objects[1]->destroy();
    frames(1);
    std::vector<std::string> names;
    for (const auto& h : alive)
        names.push_back(h->name()); // the filter reads at iteration
    EXPECT_EQ(names, (std::vector<std::string>{"a", "c"}));
}

TEST(ParseEventValues, WritesEachEntryInTheTablesOrder) {
    // The entries are deliberately not in alphabetical order, so sorting by key would show.
    const std::vector<std::pair<std::string, int>> entries{{"level", 3}, {"coins", 40}};
    EXPECT_EQ(TovanCore::Helpers::ParseHelper::ParseEventValues(entries), "level=3;coins=40;");
    EXPECT_EQ(TovanCore::Helpers::ParseHelper::ParseEventValues(std::map<std::string, double>{}), "");
}

TEST_F(HelpersTest, WorldPointsLandOnTheCanvasAroundItsCentre) {
    auto& camera = object("Camera").add<engine::Camera>();
    auto& canvas = object("Canvas").add<engine::Canvas>();
    const glm::vec2 size = canvas.object().get<engine::RectTransform>()->sizeDelta();
    namespace CX = Vandrel::CanvasExtensions;
    EXPECT_EQ(CX::WorldToCanvas(canvas, {0, 0, 0}), glm::vec2(0, 0));
    // This point is the lower left corner of the view, 13.5 x 24 world units at the same 9:16
    // ratio as the layout. It must map to minus half the canvas size, because canvas points count
    // from the centre.
    const glm::vec2 lowerLeft = CX::WorldToCanvas(canvas, {-6.75F, -12, 0}, &camera);
    EXPECT_NEAR(lowerLeft.x, -size.x / 2, 1e-3);
    EXPECT_NEAR(lowerLeft.y, -size.y / 2, 1e-3);
    camera.object().setActive(false);
    test::LogCapture log;
    // The point is off centre, so 0, 0 can only be the fallback for finding no active camera.
    EXPECT_EQ(CX::WorldToCanvas(canvas, {1, 1, 0}), glm::vec2(0, 0));
    EXPECT_TRUE(log.has("no camera"));
}

TEST_F(HelpersTest, PhysicsQueriesByForm) {
    // The fixture sets up only routines and tweens; the queries below need the physics system as
    // well.
    world.addSystem<engine::Physics3D>(world);
    engine::Object& box = object("box");
    box.transform().localPosition = {5, 0, 0};
    box.add<engine::BoxCollider3D>();
    engine::Object& ball = object("ball");
    ball.setLayer(2);
    ball.transform().localPosition = {0, 5, 0};
    ball.add<engine::SphereCollider3D>();
    using ObjectDetector::Form;
    constexpr engine::LayerMask all = engine::kAllLayers;
    EXPECT_EQ(ObjectDetector::GetObject(Form::Box, {5, 0, 0}, glm::vec3(1), all).size(), 1U);
    EXPECT_EQ(ObjectDetector::GetObject(Form::Sphere, {0, 4, 0}, glm::vec3(1), all).size(), 1U);
    // The point form finds nothing even at the box's own centre.
    EXPECT_TRUE(ObjectDetector::GetObject(Form::Point, {5, 0, 0}, glm::vec3(1), all).empty());
    EXPECT_TRUE(ObjectDetector::OverlapSphere({0, 4, 0}, 1, ~(1U << 2)).empty()); // its layer masked out
    EXPECT_TRUE(ObjectDetector::HasObject({0, 0, 0}, {1, 0, 0}, 10, all));
    // The box is centred 5 units away, out of reach for a ray of length 3.
    EXPECT_FALSE(ObjectDetector::HasObject({0, 0, 0}, {1, 0, 0}, 3, all));
    // The direction need not have length 1; the separate distance argument gives the reach.
    EXPECT_EQ(ObjectDetector::CastHitTransform(Form::Sphere, {0, 0, 0}, glm::vec3(0.5F), {0, 20, 0}, 10, all),
              &ball.transform());
    EXPECT_EQ(ObjectDetector::CastHitTransform(Form::Point, {0, 0, 0}, glm::vec3(0), {-1, 0, 0}, 10, all),
              nullptr);
    EXPECT_TRUE(ObjectDetector::HasObjectInBox({5, -5, 0}, glm::vec3(0.2F), {0, 1, 0}, 10, all));
}

TEST(MaterialColor, SetsTheNamedProperties) {
    engine::Material m;
    Material_Color::SetColor(m, engine::Color{0.2F, 0.4F, 0.6F, 0.1F});
    // SetColor forces the alpha to 1, dropping the given 0.1, whereas SetCustomColor below keeps
    // its 0.5.
    EXPECT_EQ(m.getColor("_Tint"), (engine::Color{0.2F, 0.4F, 0.6F, 1}));
    Material_Color::SetCustomColor(m, {0, 1, 0, 0.5F});
    Material_Color::SetEmissionColor(m, {1, 0, 0, 1});
    Material_Color::SetEmissionColorCustom(m, {0, 0, 1, 1});
    Material_Color::SetWindSpeed(m, 2, 3);
    Material_Color::SetOutlineWidth(m, 0.25F);
    EXPECT_EQ(m.color(), (engine::Color{0, 1, 0, 0.5F}));
    // The two emission setters write different properties, so each must keep its own colour.
    EXPECT_EQ(m.getColor("_Emission"), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(m.getColor("_EmissionColor"), (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(m.getFloat("_WindSpeed"), 2.0F);
    EXPECT_EQ(m.getFloat("_WindFrequency"), 3.0F);
    EXPECT_EQ(m.getFloat("_Outline"), 0.25F);
}
