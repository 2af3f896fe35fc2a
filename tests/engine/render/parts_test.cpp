#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_parts.hpp"
#include "engine/render/sprite_renderer.hpp"

#include <gtest/gtest.h>

using namespace kerb::engine;

TEST(Material, NamedPropertiesKeepWhatIsWrittenAndUnsetOnesReadZero) {
    Material m("body");
    EXPECT_EQ(m.color(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(m.getColor(material_property::tint), (Color{0, 0, 0, 0}));
    EXPECT_EQ(m.getFloat(material_property::windSpeed), 0);
    EXPECT_EQ(m.getTexture(material_property::baseMap), "");

    m.setColor(material_property::tint, {0.2F, 0.4F, 0.6F, 1});
    m.setColor(material_property::tint, {0.1F, 0.2F, 0.3F, 1}); // overwritten, not added
    m.setFloat(material_property::outline, 0.05F);
    m.setTexture(material_property::baseMap, "cars/red");
    m.setColor({0.5F, 0.5F, 0.5F, 0.25F});
    EXPECT_EQ(m.getColor("_Tint"), (Color{0.1F, 0.2F, 0.3F, 1}));
    EXPECT_EQ(m.getFloat("_Outline"), 0.05F);
    EXPECT_EQ(m.getTexture("_BaseMap"), "cars/red");
    EXPECT_EQ(m.getColor("_Color"), (Color{0.5F, 0.5F, 0.5F, 0.25F}));
    EXPECT_TRUE(m.hasFloat("_Outline"));
    EXPECT_FALSE(m.hasColor("_Emission"));
}

TEST(MaterialSlot, SharedUntilARendererAsksForItsOwn) {
    auto shared = std::make_shared<Material>("shared");
    MaterialSlot a;
    MaterialSlot b;
    a.setSharedMaterial(shared);
    b.setSharedMaterial(shared);
    shared->setColor(material_property::tint, {1, 0, 0, 1});
    EXPECT_EQ(b.sharedMaterial()->getColor("_Tint"), (Color{1, 0, 0, 1}));

    // a's own material starts as a copy of the shared one; changing it leaves b alone.
    Material& own = a.material();
    EXPECT_EQ(own.getColor("_Tint"), (Color{1, 0, 0, 1}));
    own.setColor(material_property::tint, {0, 1, 0, 1});
    EXPECT_EQ(b.sharedMaterial()->getColor("_Tint"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(&a.material(), &own); // made once
    EXPECT_EQ(a.sharedMaterial().get(), &own);

    // A slot copied from another shares its material again.
    MaterialSlot c = a;
    EXPECT_EQ(c.sharedMaterial().get(), &own);
    EXPECT_NE(&c.material(), &own);

    MaterialSlot empty;
    EXPECT_EQ(empty.sharedMaterial(), nullptr);
    EXPECT_EQ(empty.material().color(), (Color{1, 1, 1, 1}));
}

TEST(SpriteRenderer, BoundsFollowTheSpritePivotAndDrawMode) {
    World world;
    auto& r = world.createObject("s").add<SpriteRenderer>();
    EXPECT_EQ(r.spriteBounds(), Bounds{});
    EXPECT_EQ(r.drawSize(), glm::vec2(0));

    Sprite s;
    s.pixelSize = {200, 100};
    s.pixelsPerUnit = 100;
    s.pivot = {0, 0};
    r.sprite = s;
    EXPECT_EQ(r.spriteBounds(), (Bounds{{1, 0.5F, 0}, {1, 0.5F, 0}}));
    EXPECT_EQ(r.drawSize(), glm::vec2(2, 1));

    r.drawMode = SpriteDrawMode::Sliced;
    r.size = {4, 3};
    EXPECT_EQ(r.drawSize(), glm::vec2(4, 3));
    EXPECT_EQ(r.localBounds(), (Bounds{{2, 1.5F, 0}, {2, 1.5F, 0}}));
    EXPECT_EQ(r.spriteBounds().size(), glm::vec3(2, 1, 0)); // the sprite's own size stays

    EXPECT_TRUE(Sprite::whiteSquare().isWhiteSquare());
    EXPECT_EQ(Sprite::whiteSquare().name, "white-square");
    EXPECT_EQ(Sprite::whiteSquare().worldSize(), glm::vec2(1));
}

TEST(MeshRenderer, WorldBoundsFollowTheTransform) {
    World world;
    Object& parent = world.createObject("parent");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localScale = {2, 2, 2};
    Object& o = world.createObject("mesh", &parent);
    o.transform().localPosition = {1, 1, 0};
    o.transform().setLocalEulerAngles({0, 0, 90});
    auto& mesh = o.add<MeshRenderer>();
    mesh.localBounds = {{0.5F, 0, 0}, {1, 0.25F, 0.5F}};
    const Bounds b = mesh.worldBounds();
    // Centre: parent (10, 0) + 2 * ((1, 1) + the turned (0.5, 0) = (0, 0.5)).
    EXPECT_NEAR(b.center.x, 12, 1e-5);
    EXPECT_NEAR(b.center.y, 3, 1e-5);
    // The quarter turn swaps the box's sides; the scale doubles them.
    EXPECT_NEAR(b.extents.x, 0.5F, 1e-5);
    EXPECT_NEAR(b.extents.y, 2, 1e-5);
    EXPECT_NEAR(b.extents.z, 1, 1e-5);
    EXPECT_NEAR(b.size().y, 4, 1e-5);
}

TEST(PlainParts, KeepWhatIsWritten) {
    World world;
    Object& o = world.createObject("o");
    o.add<MeshFilter>().mesh = "car-body";
    auto& collider = o.add<MeshCollider>();
    collider.mesh = "car-body";
    collider.setEnabled(false);
    auto& trail = o.add<TrailRenderer>();
    trail.clear();
    trail.clear();
    auto& line = o.add<LineRenderer>();
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 0.5F};
    o.add<SkinnedMeshRenderer>().material.material().setTexture(material_property::baseMap, "guest");
    auto& mesh = o.add<MeshRenderer>();
    mesh.castShadows = false;
    world.frame(1.0F / 60);

    EXPECT_EQ(o.get<MeshFilter>()->mesh, "car-body");
    EXPECT_EQ(o.get<MeshCollider>()->mesh, "car-body");
    EXPECT_FALSE(o.get<MeshCollider>()->enabled());
    EXPECT_EQ(o.get<TrailRenderer>()->clearCount(), 2);
    EXPECT_EQ(o.get<LineRenderer>()->endColor, (Color{0, 0, 1, 0.5F}));
    EXPECT_EQ(o.get<SkinnedMeshRenderer>()->material.material().getTexture("_BaseMap"), "guest");
    EXPECT_FALSE(o.get<MeshRenderer>()->castShadows);
}
