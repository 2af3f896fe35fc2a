// The engine's component types as layouts name them, with their fields.
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"

namespace kerb::engine {

namespace {

// Fields that interface graphics have in common. Each current value is passed as its own fallback,
// so a field the layout leaves out keeps the component's default.
void graphicFields(Graphic& g, const LayoutFields& f) {
    g.color = f.color("color", g.color);
    g.raycastTarget = f.flag("raycastTarget", g.raycastTarget);
}

// Common part of the button, toggle and input field factories. The flag and colours are read at
// once, while targetGraphic can only be recorded here and filled in later, because the named part
// may not have been built yet.
void selectableFields(Selectable& s, const LayoutFields& f) {
    s.interactable = f.flag("interactable", s.interactable);
    s.colors.normal = f.color("normalColor", s.colors.normal);
    s.colors.pressed = f.color("pressedColor", s.colors.pressed);
    s.colors.disabled = f.color("disabledColor", s.colors.disabled);
    // Asks for the Graphic base, so an Image or a Text can be the target. The lambda holds a
    // reference to s, which must stay where it is until the links run. Without the field no link
    // is made and targetGraphic keeps its value.
    f.part<Graphic>("targetGraphic", [&s](Graphic& g) { s.targetGraphic = g.handle<Graphic>(); });
}

// Serves both Text and RichText through member names the two types share, so a field added here
// must exist in both.
template <class T> void textFields(Object& o, const LayoutFields& f) {
    auto& t = o.add<T>();
    graphicFields(t, f);
    t.text = f.string("text", t.text);
    t.fontSize = f.number("fontSize", t.fontSize);
    // Names are matched exactly: "UpperLeft" is accepted, while "upperleft" fails with a
    // LayoutError. An absent field keeps the component's alignment.
    t.alignment = f.choice("alignment", t.alignment,
                           {{"UpperLeft", TextAnchor::UpperLeft},
                            {"UpperCenter", TextAnchor::UpperCenter},
                            {"UpperRight", TextAnchor::UpperRight},
                            {"MiddleLeft", TextAnchor::MiddleLeft},
                            {"MiddleCenter", TextAnchor::MiddleCenter},
                            {"MiddleRight", TextAnchor::MiddleRight},
                            {"LowerLeft", TextAnchor::LowerLeft},
                            {"LowerCenter", TextAnchor::LowerCenter},
                            {"LowerRight", TextAnchor::LowerRight}});
    t.outline.color = f.color("outlineColor", t.outline.color);
    t.outline.width = f.number("outlineWidth", t.outline.width);
    t.wrap = f.flag("wrap", t.wrap);
    t.shrinkToFit = f.flag("shrinkToFit", t.shrinkToFit);
    t.minFontSize = f.number("minFontSize", t.minFontSize);
    // Only these two weights can be named; leaving the field out keeps whichever the component
    // starts with.
    t.weight = f.choice("weight", t.weight,
                        {{"ExtraBold", draw::Weight::ExtraBold}, {"Black", draw::Weight::Black}});
}

void drawableFields(Drawable& d, const LayoutFields& f) {
    d.sortingLayer = f.integer("sortingLayer", d.sortingLayer);
    d.sortingOrder = f.integer("sortingOrder", d.sortingOrder);
}

// World counterpart of textFields, for WorldText and TextMesh. Alignment is split here into two
// fields with lower-case names, unlike the single corner name an interface text takes, so entries
// can't be moved unchanged between the two kinds.
template <class T> void worldTextFields(Object& o, const LayoutFields& f) {
    auto& t = o.add<T>();
    drawableFields(t, f);
    t.text = f.string("text", t.text);
    t.fontSize = f.number("fontSize", t.fontSize);
    t.color = f.color("color", t.color);
    t.outlineWidth = f.number("outlineWidth", t.outlineWidth);
    t.outlineColor = f.color("outlineColor", t.outlineColor);
    t.align = f.choice(
        "align", t.align,
        {{"left", draw::Align::Left}, {"centre", draw::Align::Centre}, {"right", draw::Align::Right}});
    t.verticalAlign = f.choice(
        "verticalAlign", t.verticalAlign,
        {{"top", VerticalAlign::Top}, {"middle", VerticalAlign::Middle}, {"bottom", VerticalAlign::Bottom}});
}

} // namespace

// The factories add their component first and read fields afterwards, since its own defaults serve
// as the fallbacks. The type strings are matched against layout files, so renaming one makes
// existing layouts fail with an unknown type.
void registerEngineLayoutTypes(LayoutRegistry& registry) {
    registry.add("Canvas", [](Object& o, const LayoutFields& f) {
        auto& c = o.add<Canvas>();
        c.sortingOrder = f.integer("sortingOrder", c.sortingOrder);
        c.referenceSize = f.vec2("referenceSize", c.referenceSize);
    });
    registry.add("CanvasGroup", [](Object& o, const LayoutFields& f) {
        auto& g = o.add<CanvasGroup>();
        g.alpha = f.number("alpha", g.alpha);
        g.interactable = f.flag("interactable", g.interactable);
        g.blocksRaycasts = f.flag("blocksRaycasts", g.blocksRaycasts);
    });
    registry.add("RectMask", [](Object& o, const LayoutFields&) { o.add<RectMask>(); });
    registry.add("Image", [](Object& o, const LayoutFields& f) {
        auto& i = o.add<Image>();
        graphicFields(i, f);
        // The two sprites take no fallback: whatever is read replaces the component's value, an
        // empty optional included.
        i.sprite = f.sprite("sprite");
        i.overrideSprite = f.sprite("overrideSprite");
        i.type = f.choice("imageType", i.type,
                          {{"simple", ImageType::Simple},
                           {"sliced", ImageType::Sliced},
                           {"tiled", ImageType::Tiled},
                           {"filled", ImageType::Filled}});
        i.fillMethod = f.choice("fillMethod", i.fillMethod,
                                {{"horizontal", FillMethod::Horizontal},
                                 {"vertical", FillMethod::Vertical},
                                 {"radial90", FillMethod::Radial90},
                                 {"radial180", FillMethod::Radial180},
                                 {"radial360", FillMethod::Radial360}});
        i.fillOrigin = f.integer("fillOrigin", i.fillOrigin);
        i.fillClockwise = f.flag("fillClockwise", i.fillClockwise);
        i.setFillAmount(f.number("fillAmount", i.fillAmount()));
        i.preserveAspect = f.flag("preserveAspect", i.preserveAspect);
        // A request carried out on the spot, not a stored setting. It comes after the sprite
        // fields because the picture's own size depends on which sprite is set.
        if (f.flag("nativeSize", false)) i.setNativeSize();
    });
    registry.add("RawImage", [](Object& o, const LayoutFields& f) {
        auto& r = o.add<RawImage>();
        graphicFields(r, f);
        r.art = f.string("art", r.art);
        // Packed as x, y, width, height in fractions from the lower left: [0, 0.25, 1, 0.5] keeps
        // the full width and the middle half of the height, from 0.25 to 0.75.
        const glm::vec4 uv = f.vec4("uvRect", {r.uvRect.x, r.uvRect.y, r.uvRect.width, r.uvRect.height});
        r.uvRect = {uv.x, uv.y, uv.z, uv.w};
    });
    registry.add("Text", textFields<Text>);
    registry.add("RichText", textFields<RichText>);
    registry.add("UIButton",
                 [](Object& o, const LayoutFields& f) { selectableFields(o.add<UIButton>(), f); });
    registry.add("Toggle", [](Object& o, const LayoutFields& f) {
        auto& t = o.add<Toggle>();
        selectableFields(t, f);
        // Set before the graphic's link is made, because that link reads isOn() when it runs.
        t.setIsOn(f.flag("isOn", t.isOn()), false);
        f.part<Graphic>("graphic", [&t](Graphic& g) {
            t.graphic = g.handle<Graphic>();
            // Matches the graphic to the state at link time, so a toggle laid out with isOn false
            // starts with its graphic disabled.
            g.setEnabled(t.isOn());
        });
    });
    registry.add("InputField", [](Object& o, const LayoutFields& f) {
        auto& i = o.add<InputField>();
        selectableFields(i, f);
        i.caretColor = f.color("caretColor", i.caretColor);
        i.caretWidth = f.number("caretWidth", i.caretWidth);
        i.caretBlinkRate = f.number("caretBlinkRate", i.caretBlinkRate);
        // Read now but copied into the link below, since setText waits until the text component is
        // known.
        const std::string text = f.string("text", {});
        f.part<TextGraphic>("textComponent", [&i, text](TextGraphic& t) {
            i.textComponent = t.handle<TextGraphic>();
            i.setText(text);
        });
        // Reads i.text(), so it counts on the textComponent link, recorded just above, having run
        // first. With the text "Ann" the placeholder is disabled; with an empty text it is
        // enabled.
        f.part<Graphic>("placeholder", [&i](Graphic& g) {
            i.placeholder = g.handle<Graphic>();
            g.setEnabled(i.text().empty());
        });
    });
    registry.add("SpriteRenderer", [](Object& o, const LayoutFields& f) {
        auto& s = o.add<SpriteRenderer>();
        drawableFields(s, f);
        s.sprite = f.sprite("sprite");
        s.color = f.color("color", s.color);
        s.flipX = f.flag("flipX", s.flipX);
        s.flipY = f.flag("flipY", s.flipY);
        // One mode fewer than an Image's imageType: "filled" is refused here.
        s.drawMode = f.choice("drawMode", s.drawMode,
                              {{"simple", SpriteDrawMode::Simple},
                               {"sliced", SpriteDrawMode::Sliced},
                               {"tiled", SpriteDrawMode::Tiled}});
        s.size = f.vec2("size", s.size);
    });
    registry.add("WorldText", worldTextFields<WorldText>);
    registry.add("TextMesh", worldTextFields<TextMesh>);
    // Plain values only, with no links to other parts, so the camera is fully set up when this
    // factory returns.
    registry.add("Camera", [](Object& o, const LayoutFields& f) {
        auto& c = o.add<Camera>();
        c.orthographicSize = f.number("orthographicSize", c.orthographicSize);
        c.viewWidth = f.number("viewWidth", c.viewWidth);
        c.backgroundColor = f.color("backgroundColor", c.backgroundColor);
        c.barColor = f.color("barColor", c.barColor);
    });
}

} // namespace kerb::engine
