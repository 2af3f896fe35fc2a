/*
 * Builds object trees from JSON layouts and checks the parts, the links between them and the
 * wording of errors. The text is parsed against the registry of a world, then built into that
 * world, and parts are looked up by name or path from a given object. Most cases start from one
 * sample popup, either whole or with a single piece replaced.
 */
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace kerb::engine;

namespace {

// The details serve the tests below: Spacer has no graphic, so a link to it must fail, and Probe
// sits on Card to count creation steps. Paths in links start below the root, as in "Card/next",
// whereas the places in error messages include the root, as in "Popup/Card/next".
constexpr const char* kPopup = R"({
  "name": "Popup",
  "components": [ { "type": "Canvas", "sortingOrder": 3 } ],
  "children": [
    { "name": "Card",
      "rect": { "sizeDelta": [800, 900], "anchoredPosition": [0, 40, 2] },
      "components": [ { "type": "Image", "color": "#FFE8C480", "imageType": "sliced",
                        "sprite": { "art": "card", "size": [640, 720], "border": [60, 50, 40, 30] } },
                      { "type": "Probe" } ],
      "children": [
        { "name": "Spacer", "rect": { "sizeDelta": [10, 10] } },
        { "name": "Title",
          "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-80, 140] },
          "components": [ { "type": "Text", "text": "Well Parked!", "fontSize": 88, "alignment": "UpperCenter" } ] },
        { "name": "next", "layer": 5,
          "rect": { "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                    "anchoredPosition": [0, 60], "sizeDelta": [420, 150] },
          "components": [ { "type": "Image", "color": [0.2, 0.7, 0.3] },
                          { "type": "UIButton", "targetGraphic": "Card/next" } ] } ] } ] })";

// Counts creation steps, to show that a failed build runs none.
struct Probe : Component {
    explicit Probe(int& awakened) : awakened_(awakened) {}
    void awake() override { ++awakened_; }
    int& awakened_;
};

class LayoutTest : public ::testing::Test {
  protected:
    LayoutTest() {
        // The registry belongs to this world, so the type has to be added before a layout that
        // uses it is parsed.
        LayoutRegistry::of(world).add("Probe",
                                      [this](Object& o, const LayoutFields&) { o.add<Probe>(awakened); });
    }
    Layout parse(const std::string& text) {
        // No file is read here; the name is only a label that comes back in error messages and in
        // `LayoutOrigin`.
        return Layout::parse(text, "popup.json", LayoutRegistry::of(world));
    }

    // The message of the LayoutError that `f` throws.
    template <class F> std::string error(F&& f) {
        try {
            f();
        } catch (const LayoutError& e) {
            return e.what();
        }
        // Returned so that a build which wrongly succeeds fails the comparison with readable text.
        // Exceptions of other types pass through.
        return "(no error)";
    }
    // The popup with one piece of text replaced.
    static std::string edited(std::string_view from, std::string_view to) {
        std::string s = kPopup;
        // Only the first match is replaced, so `from` must be long enough to be unique. If it is
        // not found, the expectation fails and `replace` then throws `std::out_of_range`.
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    }

    World world;
    int awakened = 0;
};

} // namespace

TEST_F(LayoutTest, BuildsTheTreeWithItsComponentsAndLinks) {
    Object& root = parse(kPopup).build(world);
    // The single Probe has already woken when `build` returns; no frame is needed.
    EXPECT_EQ(awakened, 1);
    EXPECT_TRUE(root.activeInHierarchy());
    // An empty path means the root itself.
    EXPECT_EQ(findPart<LayoutOrigin>(root, "").file, "popup.json");
    EXPECT_EQ(findPart<Canvas>(root, "").sortingOrder, 3);

    auto& cardRect = findPart<RectTransform>(root, "Card");
    EXPECT_EQ(cardRect.sizeDelta(), glm::vec2(800, 900));
    // The third number is optional and sets the depth; other rects in the popup give two.
    EXPECT_EQ(cardRect.anchoredPosition3D(), glm::vec3(0, 40, 2));
    auto& cardImage = findPart<Image>(root, "Card");
    EXPECT_EQ(cardImage.type, ImageType::Sliced);
    EXPECT_EQ(cardImage.sprite->border, (SliceBorder{60, 50, 40, 30}));
    // The last two hex digits of "#FFE8C480" are the alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(cardImage.color.a, 128.0F / 255.0F, 1e-6F);

    // A bare name also finds a part deeper down, so "Title" and "Card/Title" lead to the same
    // text.
    EXPECT_EQ(findPart<Text>(root, "Title").text, "Well Parked!");
    EXPECT_EQ(findPart<Text>(root, "Title").alignment, TextAnchor::UpperCenter);
    EXPECT_EQ(findPart<Text>(root, "Card/Title").fontSize, 88);
    Object& next = findPartObject(root, "next");
    EXPECT_EQ(next.layer(), 5);
    EXPECT_EQ(findPart<UIButton>(root, "next").targetGraphic.get(), next.get<Image>());
    // The title spans the card's width less its margins.
    EXPECT_EQ(findPart<RectTransform>(root, "Title").size(), glm::vec2(720, 140));

    const Prefab prefab = parse(kPopup).prefab();
    EXPECT_EQ(prefab.name, "Popup");
    // Comparing the addresses of the names proves that the parent is this very root; comparing the
    // text would not, as the new object is called "Popup" too.
    EXPECT_EQ(&prefab.instantiate(world, &root).parent()->name(), &root.name());
}

TEST_F(LayoutTest, MistakesNameTheFileAndThePlace) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases{
        {edited(R"("type": "Probe")", R"("type": "Probee")"),
         R"(popup.json: Popup/Card: unknown component type "Probee")"},
        {edited(R"("fontSize": 88)", R"("fontSize": "big")"),
         R"(popup.json: Popup/Card/Title: Text: "fontSize": must be a number)"},
        {edited(R"("alignment": "UpperCenter")", R"("alignment": "Top")"),
         R"(popup.json: Popup/Card/Title: Text: "alignment": "Top" is not one of the names it takes)"},
        {edited(R"("targetGraphic": "Card/next")", R"("targetGraphic": "Card/nope")"),
         R"(popup.json: Popup/Card/next: UIButton: "targetGraphic" names a missing part "Card/nope")"},
        {edited(R"("targetGraphic": "Card/next")", R"("targetGraphic": "Spacer")"),
         R"(popup.json: Popup/Card/next: UIButton: "targetGraphic" names "Spacer", which has no Graphic)"},
        {edited(R"("sizeDelta": [800, 900])", R"("sizeDelta": [800])"),
         R"(popup.json: Popup/Card: rect: "sizeDelta" must be a list of 2 numbers)"},
        {edited(R"("layer": 5,)", R"("layer": 5, "colour": 1,)"),
         R"(popup.json: Popup/Card/next: unknown key "colour")"},
        {std::string(200, '[') + std::string(200, ']'), "popup.json: nested deeper than a layout may be"},
        {"{\"name\": ", "popup.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        // Parsing and building share one call, so a case passes whichever of the two steps reports
        // the mistake.
        const std::string got = error([&] { (void)parse(c.text).build(world); });
        // Only the start is compared, which leaves room for further detail after the message.
        EXPECT_TRUE(got.starts_with(c.message)) << got;
    }
    // The failed builds left nothing switched on, and no creation step ran.
    world.frame(1.0F / 60.0F);
    EXPECT_EQ(awakened, 0);
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(LayoutTest, FindingAPartThatIsNotThereNamesTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / "kerbside_layout_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "popup.json";
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before `load` reads it.
    std::ofstream(file) << kPopup;
    Object& root = Layout::load(file, LayoutRegistry::of(world)).build(world);

    EXPECT_EQ(error([&] { (void)findPartObject(root, "Subtitle"); }),
              file.string() + R"(: Popup: part "Subtitle" is missing)");
    EXPECT_EQ(error([&] { (void)findPart<InputField>(root, "Title"); }),
              file.string() + R"(: Popup: part "Title" has no InputField)");
    // Paths are relative to the object searched from. Starting at Card, "Card/Title" would need
    // another Card inside it; the message names Card as the start and still knows the file.
    EXPECT_EQ(error([&] { (void)findPartObject(findPartObject(root, "Card"), "Card/Title"); }),
              file.string() + R"(: Card: part "Card/Title" is missing)");
    EXPECT_EQ(error([&] {
                  (void)Layout::load(dir / "absent.json", LayoutRegistry::of(world));
              }).starts_with((dir / "absent.json").string() + ": cannot read the file"),
              true);
}
