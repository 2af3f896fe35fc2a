/*
 * Exercises Vandrel::Node on objects that carry different parts, to pin which part its accessors
 * read or write and what happens when that part is absent. The node helper creates an object, lets
 * a callback add parts and then adds a Plain node; the tests call the node and read the parts back
 * directly. Sequence tests advance the virtual clock in frames of 1/60 second, so a tween of one
 * second needs about 60 of them.
 */
#include "engine/collision/bodies.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_parts.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "fixture.hpp"
#include "framework/node.hpp"
#include "framework/resources.hpp"
#include "log_capture.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kerb;
using Vandrel::Color;

namespace {

// Adds nothing to Node, so the tests see the base behaviour alone.
struct Plain : Vandrel::Node {};

struct NodeTest : test::FrameworkTest {
    // A node on a fresh object, with the parts `dress` adds first.
    Plain& node(const std::function<void(engine::Object&)>& dress = {}, const std::string& name = "node",
                engine::Object* parent = nullptr) {
        engine::Object& o = object(name, parent);
        // The default callback is empty, and calling an empty std::function would throw.
        if (dress) dress(o);
        return o.add<Plain>();
    }
};

constexpr Color red{1, 0, 0, 1};

// The default size is 200 x 100 pixels, which the size tests below expect as native size and, on a
// sprite renderer, as 2 x 1 world units.
engine::Sprite sprite(const std::string& name, glm::vec2 pixels = {200, 100}) {
    engine::Sprite s;
    s.name = name;
    s.pixelSize = pixels;
    return s;
}

} // namespace

TEST_F(NodeTest, ColourReachesEveryPartButOpacityOnlyTheFirstPreferred) {
    Plain& n = node([](engine::Object& o) {
        o.add<engine::SpriteRenderer>();
        o.add<engine::TextMesh>();
        o.add<engine::CanvasGroup>();
    });
    n.SetColor(red);
    EXPECT_EQ(n.object().get<engine::SpriteRenderer>()->color, red);
    EXPECT_EQ(n.object().get<engine::TextMesh>()->color, red);
    n.SetFade(0.5);
    // The group takes the whole fade and the sprite renderer keeps its alpha of 1; writing both
    // would fade the sprite twice.
    EXPECT_EQ(n.object().get<engine::CanvasGroup>()->alpha, 0.5F);
    EXPECT_EQ(n.object().get<engine::SpriteRenderer>()->color.a, 1.0F);
    // Reading prefers the sprite renderer over the group fader.
    EXPECT_EQ(n.GetFade(), 1.0F);

    Plain& bare = node();
    // With no part to read, the opacity is 0 although the colour comes back as opaque black.
    EXPECT_EQ(bare.GetFade(), 0.0F);
    EXPECT_EQ(bare.GetColor(), (Color{0, 0, 0, 1}));
}

TEST_F(NodeTest, OpacityGoesToTheFirstPartInOrder) {
    struct Case {
        const char* name;
        std::function<void(engine::Object&)> dress;
        std::function<float(engine::Object&)> faded; // the part that must read 0.25
    };
    // Where a case has two parts, the preferred one is added last, so the result cannot come from
    // the order in which parts were added.
    const std::vector<Case> cases{
        {"image before text",
         [](auto& o) {
             // The parameter is auto, which makes the call depend on a template type; the template
             // keyword is needed to parse the angle brackets.
             o.template add<engine::Text>();
             o.template add<engine::Image>();
         },
         [](auto& o) { return o.template get<engine::Image>()->color.a; }},
        {"mesh renderer before text mesh",
         [](auto& o) {
             o.template add<engine::TextMesh>();
             o.template add<engine::MeshRenderer>();
         },
         [](auto& o) { return o.template get<engine::MeshRenderer>()->material.material().color().a; }},
        {"text alone", [](auto& o) { o.template add<engine::Text>(); },
         [](auto& o) { return o.template get<engine::Text>()->color.a; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Plain& n = node(c.dress);
        n.SetFade(0.25);
        EXPECT_EQ(c.faded(n.object()), 0.25F);
        EXPECT_EQ(n.GetFade(), 0.25F);
    }
    Plain& both = node([](auto& o) {
        o.template add<engine::Text>();
        o.template add<engine::Image>();
    });
    both.SetFade(0.25);
    // The image took the fade, so the text must be left at full opacity.
    EXPECT_EQ(both.object().get<engine::Text>()->color.a, 1.0F);
}

TEST_F(NodeTest, PositionsAreAnchoredOnInterfaceObjectsAndLocalElsewhere) {
    Plain& ui = node([](auto& o) { o.template add<engine::RectTransform>(); });
    // A z on the transform shows the difference between the getters: GetPosition reports the
    // anchored position with z 0, while GetPositionZ reads the transform and gives 7.
    ui.transform().localPosition.z = 7;
    ui.SetPosition(30.0, 40.0);
    EXPECT_EQ(ui.GetPosition(), glm::vec3(30, 40, 0));
    EXPECT_EQ(ui.object().get<engine::RectTransform>()->anchoredPosition(), glm::vec2(30, 40));
    EXPECT_EQ(ui.GetPositionZ(), 7.0F);

    Plain& placed = node();
    placed.SetPosition(1.0, 2.0, 3.0);
    // Setting one coordinate keeps the other two.
    placed.SetPositionX(5);
    EXPECT_EQ(placed.transform().localPosition, glm::vec3(5, 2, 3));
    placed.SetPositionZ(-1);
    EXPECT_EQ(placed.GetPosition(), glm::vec3(5, 2, -1));
}

TEST_F(NodeTest, RotationScaleAndSizeAccessors) {
    Plain& n = node([](auto& o) { o.template add<engine::SpriteRenderer>().sprite = sprite("car"); });
    // The one-argument form turns about z, and setting x afterwards must not lose those 30
    // degrees.
    n.SetRotation(30);
    n.SetRotationX(10);
    EXPECT_NEAR(n.GetRotationX(), 10, 1e-3);
    EXPECT_NEAR(n.GetRotationZ(), 30, 1e-3);
    n.SetScale(2, 3, 1);
    n.SetScaleZ(4);
    EXPECT_EQ(n.transform().localScale, glm::vec3(2, 3, 4));
    // 200 pixels count as 2 units, before any scale. Scaled, the width is 2 * 2 = 4.
    EXPECT_EQ(n.GetWidth(), 2.0F);
    EXPECT_EQ(n.GetWidthScaled(), 4.0F);
    // The height is 1 unit, so the y scale of 3 would have given 3.
    EXPECT_EQ(n.GetHeightScaled(), 2.0F); // the x scale for both

    Plain& ui = node([](auto& o) { o.template add<engine::RectTransform>(); });
    // On an interface object the size is that of the rectangle and needs no sprite.
    ui.SetSize(300, 80);
    EXPECT_EQ(ui.GetWidth(), 300.0F);
    EXPECT_EQ(ui.GetHeight(), 80.0F);
    // A node with neither sprite nor rectangle reports 0.
    EXPECT_EQ(node().GetWidth(), 0.0F);
}

TEST_F(NodeTest, SpritesSkipThePlaceholderAndSimpleImagesTakeTheirNativeSize) {
    Plain& n = node([](auto& o) {
        o.template add<engine::SpriteRenderer>();
        o.template add<engine::RectTransform>();
        o.template add<engine::Image>();
    });
    // The white square is ignored, so neither part receives a sprite.
    n.SetSprite(engine::Sprite::whiteSquare());
    EXPECT_FALSE(n.object().get<engine::SpriteRenderer>()->sprite);
    EXPECT_FALSE(n.object().get<engine::Image>()->overrideSprite);
    n.SetSprite(sprite("coin"));
    EXPECT_EQ(n.object().get<engine::SpriteRenderer>()->sprite->name, "coin");
    EXPECT_EQ(n.object().get<engine::Image>()->overrideSprite->name, "coin");
    // The image has the default type here, and its rectangle takes the sprite's pixel size.
    EXPECT_EQ(n.object().get<engine::RectTransform>()->sizeDelta(), glm::vec2(200, 100));

    // A sliced image keeps its size, unless the sprite comes from a resource path.
    Plain& sliced = node([](auto& o) {
        o.template add<engine::RectTransform>().setSizeDelta({50, 50});
        o.template add<engine::Image>().type = engine::ImageType::Sliced;
    });
    sliced.SetSprite(sprite("card"));
    EXPECT_EQ(sliced.object().get<engine::RectTransform>()->sizeDelta(), glm::vec2(50, 50));
    // The path has to be registered before SetSprite looks it up.
    Vandrel::Resources::Register<engine::Sprite>("Sprites/card",
                                                 std::make_shared<engine::Sprite>(sprite("card")));
    // The string_view selects the overload that takes a path; the same picture passed as a sprite
    // left the size at 50 x 50.
    sliced.SetSprite(std::string_view("Sprites/card"));
    EXPECT_EQ(sliced.object().get<engine::RectTransform>()->sizeDelta(), glm::vec2(200, 100));
}

TEST_F(NodeTest, PauseAndResumeReachTheActiveSubtreeOnce) {
    Plain& parent = node({}, "parent");
    Plain& child = node({}, "child", &parent.object());
    Plain& sleeper = node({}, "sleeper", &parent.object());
    // An inactive object is passed over by the pause, and so is not paused when it wakes.
    sleeper.object().setActive(false);
    parent.Sequence({parent.MoveBy(1, 1, 0)});
    child.Sequence({child.MoveBy(1, 1, 0)});
    // Six frames are 0.1 seconds, so both moves are under way but far from done when the pause
    // comes.
    frames(6);
    parent.Pause();
    // Pauses are not counted: after two of them a single Resume further down is enough.
    parent.Pause();
    EXPECT_TRUE(child.isPaused);
    EXPECT_FALSE(sleeper.isPaused);
    const glm::vec3 held = child.transform().localPosition;
    // Half a second passes; a child that still ran would have moved visibly.
    frames(30);
    EXPECT_EQ(child.transform().localPosition, held);

    // The sleeper, switched on later, plays at once.
    sleeper.object().setActive(true);
    sleeper.Sequence({sleeper.MoveBy(0.25, 1, 0)});
    // The move lasts 0.25 seconds, or 15 frames, so 20 are enough to finish it.
    frames(20);
    EXPECT_NEAR(sleeper.transform().localPosition.x, 1, 1e-4);

    parent.Resume();
    EXPECT_FALSE(child.isPaused);
    // About 0.9 seconds of each move remain, or 54 frames; 70 leave some room. The positions are
    // local, so the parent's own move does not add to the child's.
    frames(70);
    EXPECT_NEAR(child.transform().localPosition.x, 1, 1e-4);
    EXPECT_NEAR(parent.transform().localPosition.x, 1, 1e-4);

    // Resuming a node that is not paused leaves a paused child alone.
    child.Pause();
    // The parent is running at this point, so the call stops there and does not walk down to the
    // child.
    parent.Resume();
    EXPECT_TRUE(child.isPaused);
}

TEST_F(NodeTest, DisablingKillsEverySequenceWithoutCompletingIt) {
    Plain& n = node();
    int completed = 0;
    int killed = 0;
    // Only this sequence has a kill callback, which is why one kill is expected below although two
    // sequences die.
    n.Sequence({n.Scale(1, 2), n.Complete([&] { ++completed; }), n.Kill([&] { ++killed; })});
    n.Sequence({n.MoveBy(1, 1, 0), n.Complete([&] { ++completed; })});
    frames(3);
    n.object().setActive(false);
    EXPECT_TRUE(n.GetTweens().empty());
    n.object().setActive(true);
    // One and a half seconds would finish either tween if it had survived being switched off and
    // on.
    frames(90);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    // Killing leaves the scale where it was, without a jump to the end value of 2.
    EXPECT_LT(n.GetScale(), 2.0F);
    EXPECT_FALSE(n.isPaused);
}

TEST_F(NodeTest, BodiesPreferTheThreeDimensionalOne) {
    Plain& both = node([](auto& o) {
        o.template add<engine::Body3D>();
        o.template add<engine::Body2D>();
    });
    both.SetVelocity(1, 2, 3);
    // Writing reaches both bodies, the flat one without z, but reading takes the 3D body: z 3
    // could not come from a 2D velocity.
    EXPECT_EQ(both.object().get<engine::Body2D>()->velocity, glm::vec2(1, 2));
    EXPECT_EQ(both.GetVelocity(), glm::vec3(1, 2, 3));
    both.SetVelocityY(5);
    EXPECT_EQ(both.GetVelocity(), glm::vec3(1, 5, 3));
    both.SetAngularVelocity(4.0);           // the 2D body's
    both.SetAngularVelocity(0.0, 0.0, 1.0); // the 3D body's
    EXPECT_EQ(both.object().get<engine::Body2D>()->angularVelocity, 4.0F);
    EXPECT_EQ(both.GetAngularVelocity(), glm::vec3(0, 0, 1));
    // Each body is stopped in its own way: the 3D one becomes kinematic and the 2D one is no
    // longer simulated.
    both.DisableSimulations();
    EXPECT_TRUE(both.GetKinematic());
    EXPECT_FALSE(both.object().get<engine::Body2D>()->simulated);
    EXPECT_FALSE(both.GetSimulate());

    Plain& flat = node([](auto& o) { o.template add<engine::Body2D>().angularVelocity = 9; });
    // A 2D body has a single spin value, which is reported on all three axes.
    EXPECT_EQ(flat.GetAngularVelocity(), glm::vec3(9, 9, 9));
    EXPECT_TRUE(flat.GetSimulate());
    flat.SetGravityScale(0.5);
    EXPECT_EQ(flat.GetGravityScale(), 0.5F);
    flat.SetBodyType(engine::BodyType2D::Kinematic);
    EXPECT_EQ(flat.GetBodyType(), engine::BodyType2D::Kinematic);
    // With no body at all the answer is false.
    EXPECT_FALSE(node().GetSimulate());
}

TEST_F(NodeTest, OperationsThatNeedAMissingPartLogAndDoNothing) {
    Plain& n = node({}, "Cone");
    struct Case {
        const char* error;
        std::function<void()> call;
    };
    // Each message names the node, the operation and the missing part. Getters fall back to zero
    // or false, and the tween steps return a value that tests false.
    const std::vector<Case> cases{
        {"node Cone: GetFlipX needs a sprite renderer", [&] { EXPECT_FALSE(n.GetFlipX()); }},
        {"node Cone: SetFlipY needs a sprite renderer", [&] { n.SetFlipY(true); }},
        {"node Cone: GetField needs a camera", [&] { EXPECT_EQ(n.GetField(), 0.0F); }},
        {"node Cone: SetForce needs a 3D body", [&] { n.SetForce(1, 0, 0); }},
        {"node Cone: GetBodyType needs a 2D body", [&] { (void)n.GetBodyType(); }},
        {"node Cone: GetSize needs a mesh renderer", [&] { EXPECT_EQ(n.GetSize(), glm::vec3(0)); }},
        {"node Cone: SetVisible needs a mesh renderer", [&] { n.SetVisible(false); }},
        {"node Cone: Progress needs a UI image", [&] { EXPECT_FALSE(n.Progress(1, 1)); }},
        {"node Cone: OffsetMaxX needs a UI transform", [&] { EXPECT_FALSE(n.OffsetMaxX(1, 1)); }},
        {"node Cone: RBMove needs a 3D body",
         [&] {
             EXPECT_FALSE(n.RBMove({1, 1, 1}, 1));
         }},
    };
    for (const auto& c : cases) {
        test::LogCapture log;
        c.call();
        // Comparing the whole text proves that exactly one line was logged, not merely that the
        // line is present.
        EXPECT_EQ(log.text(), std::string("error ") + c.error + "\n");
    }
    EXPECT_TRUE(n.GetTweens().empty()); // the tween steps opened no sequence
    // Setters without a part to need skip quietly.
    test::LogCapture log;
    n.SetBodyType(engine::BodyType2D::Static);
    n.SetGravity(false);
    n.SetProgress(0.5);
    n.EnableTrail();
    // There is no part to hold the 0.5, so it reads back as 0.
    EXPECT_EQ(n.GetProgress(), 0.0F);
    EXPECT_EQ(log.text(), "");
}

TEST_F(NodeTest, AMeshWithoutAFilterSwitchesTheColliderOff) {
    Plain& n = node([](auto& o) { o.template add<engine::MeshCollider>(); });
    test::LogCapture log;
    n.SetMesh("car");
    // Without a filter the collider is switched off; with both parts, as below, each one gets the
    // mesh name.
    EXPECT_FALSE(n.object().get<engine::MeshCollider>()->enabled());
    Plain& full = node([](auto& o) {
        o.template add<engine::MeshFilter>();
        o.template add<engine::MeshCollider>();
    });
    full.SetMesh("car");
    EXPECT_EQ(full.object().get<engine::MeshFilter>()->mesh, "car");
    EXPECT_EQ(full.object().get<engine::MeshCollider>()->mesh, "car");
}

TEST_F(NodeTest, ParentsLayersNamesAndTrails) {
    Plain& parent = node({}, "lot");
    engine::Object& bare = object("bare");
    Plain& n = node([](auto& o) { o.template add<engine::TrailRenderer>(); }, "car", &bare);
    // The object does have a parent, but that parent carries no node, and GetParent looks for
    // nodes.
    EXPECT_EQ(n.GetParent(), nullptr);
    parent.transform().localPosition = {10, 0, 0};
    n.transform().localPosition = {1, 0, 0};
    n.SetParent(&parent.object());
    EXPECT_EQ(n.GetParent(), &parent);
    EXPECT_EQ(n.transform().position(), glm::vec3(11, 0, 0)); // the local values stay
    // With true the place in the world is kept instead: 10 from the old parent plus 1 becomes a
    // local 11.
    n.SetParent(nullptr, true);
    EXPECT_EQ(n.transform().localPosition, glm::vec3(11, 0, 0));
    n.SetName("taxi");
    n.SetLayer(3);
    EXPECT_EQ(n.GetName(), "taxi");
    EXPECT_EQ(n.object().layer(), 3);
    n.EnableTrail();
    n.DisableTrail();
    EXPECT_FALSE(n.object().get<engine::TrailRenderer>()->enabled());
    // Switching the trail on and off clears it once in total.
    EXPECT_EQ(n.object().get<engine::TrailRenderer>()->clearCount(), 1);
}
