// The banner-aware content area on three screen shapes (a phone of 9:16, a tall phone of 1080 x 2340 and a
// tablet of 3:4): the strip it keeps free, the banner the master area asks for, who becomes a banner user,
// the switches that keep the banner away, and the edge dropping when advertisements are removed or the
// one-hour pass is bought.
#include "ads_analytics_run.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "services/ads_flow.hpp"
#include "services/advertisements.hpp"
#include "services/ui_content.hpp"

#include <gtest/gtest.h>

namespace kerb::services {
namespace {

using data::Profile;
using platform::Json;
using testing::AdsAnalyticsRun;
using testing::adsSettings;

// The game's side: the one-hour pass and its purchase event; removed advertisements go through the base.
struct PassFlow final : AdsFlow {
    bool active = false;
    engine::UIEvent<> bought;
    void ListenFree1HourPurchased(engine::Watch owner, std::function<void()> handler) override {
        bought.listen(std::move(owner), std::move(handler));
    }
    [[nodiscard]] bool IsFree1HourActive() const override { return active; }
};

// A screen whose content area starts, as its layout sets it up, 2 % above the bottom.
constexpr std::string_view screenLayout = R"({
    "name": "Screen", "rect": {}, "components": [ { "type": "Canvas" } ],
    "children": [ { "name": "Content", "rect": { "anchorMin": [0, 0.02], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                    "components": [ { "type": "UiContent", "isMaster": true } ] } ] })";
// The same screen whose area is a marker built inside the content rectangle.
constexpr std::string_view markerLayout = R"({
    "name": "Screen", "rect": {}, "components": [ { "type": "Canvas" } ],
    "children": [ { "name": "Content", "rect": { "anchorMin": [0, 0.02], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                    "children": [ { "name": "BannerArea", "rect": { "sizeDelta": [0, 0] },
                                    "components": [ { "type": "UiContent", "isMaster": true,
                                                      "governsParent": true } ] } ] } ] })";
constexpr float editorBottom = 0.02F;

class UiContentTest : public ::testing::Test {
  public:
    // A run on the data folder; `prepare` sets up what the case needs before the area starts.
    void start(int width, int height, Json extra = Json::object(), const std::function<void()>& prepare = {},
               std::string_view layout = screenLayout) {
        run.reset();
        run = std::make_unique<AdsAnalyticsRun>(folder->path(), fs, adsSettings(std::move(extra)));
        auto made = std::make_unique<PassFlow>();
        flow = made.get();
        AdsFlow::Install(run->world(), std::move(made));
        if (prepare) prepare();
        run->camera->setScreenSize({width, height});
        Profile::LevelDisplay(level);
        Advertisements::Instance()->Initialize({});
        engine::Object& screen =
            engine::Layout::parse(layout, "screen.json", engine::LayoutRegistry::of(run->world()))
                .build(run->world());
        content =
            &engine::findPart<UiContent>(screen, layout == screenLayout ? "Content" : "Content/BannerArea");
        rect = engine::findPartObject(screen, "Content").get<engine::RectTransform>();
        run->frames(5);
        EXPECT_NEAR(bottom(), editorBottom, 1e-6) << "nothing is decided before the remote fetch";
        run->fetchRemote();
        run->frames(2);
    }
    [[nodiscard]] float bottom() const { return rect->anchorMin().y; }
    [[nodiscard]] bool bannerShown() const { return run->local->adNetwork.banner() != nullptr; }

    void freshFolder() {
        run.reset();
        folder = std::make_unique<platform::testing::TempFolder>();
    }

    std::unique_ptr<platform::testing::TempFolder> folder = std::make_unique<platform::testing::TempFolder>();
    platform::PosixFileSystem fs;
    std::unique_ptr<AdsAnalyticsRun> run;
    PassFlow* flow = nullptr;
    UiContent* content = nullptr;
    engine::RectTransform* rect = nullptr;
    int level = 1;
};

TEST_F(UiContentTest, PhonesKeepTheBannerStripFreeAndTheMasterAreaAsksForTheBanner) {
    struct Shape {
        int width, height;
        float strip;
    };
    for (const Shape s : {Shape{1080, 1920, 0.08F}, Shape{1080, 2340, 0.0656F}}) {
        start(s.width, s.height);
        EXPECT_NEAR(bottom(), s.strip, 1e-4) << s.width << "x" << s.height;
        EXPECT_EQ(rect->anchorMax(), glm::vec2(1.0F));
        EXPECT_NEAR(rect->offsetMin().y, 0.0F, 1e-3) << "the content's bottom edge is the strip's top";
        EXPECT_TRUE(content->hasBanner);
        EXPECT_TRUE(UiContent::isBannerUser());
        run->seconds(1);
        EXPECT_TRUE(bannerShown());
    }
}

TEST_F(UiContentTest, AMarkerAreaMovesTheRectangleItIsBuiltUnder) {
    start(1080, 1920, {}, {}, markerLayout);
    EXPECT_NEAR(bottom(), 0.08F, 1e-4);
    const auto* own = content->object().get<engine::RectTransform>();
    EXPECT_EQ(own->anchorMin(), glm::vec2(0.5F)) << "the marker itself keeps its place";
    run->seconds(1);
    EXPECT_TRUE(bannerShown());
    Advertisements::Instance()->RemoveAds(true);
    EXPECT_EQ(bottom(), 0);
}

TEST_F(UiContentTest, ATabletGetsNoBannerAndKeepsItsLayout) {
    start(1536, 2048);
    EXPECT_NEAR(bottom(), editorBottom, 1e-6);
    run->seconds(1);
    EXPECT_FALSE(bannerShown());
}

TEST_F(UiContentTest, RemovedAdvertisementsOrABoughtPassDropTheEdgeForGood) {
    start(1080, 2340);
    run->seconds(1);
    ASSERT_TRUE(bannerShown());
    flow->bought.invoke(); // the pass's purchase also hides the banner (the offer does that)
    EXPECT_EQ(bottom(), 0);
    EXPECT_FALSE(content->hasBanner);

    start(1080, 1920);
    Advertisements::Instance()->RemoveAds(true);
    EXPECT_EQ(bottom(), 0);
    run->frames();
    EXPECT_FALSE(bannerShown());
}

TEST_F(UiContentTest, TheSwitchesAndTheBannerUserFlagKeepTheBannerAway) {
    struct Case {
        std::string_view what;
        Json settings;
        std::function<void(UiContentTest&)> prepare;
    };
    const std::vector<Case> cases = {
        {"banner switched off", {{"remoteConfigDefault.showBanner", "2"}}, {}},
        {"advertisements removed",
         {},
         [](UiContentTest& t) { t.run->run.preferences.setInt("RemoveAds", 1); }},
        {"the one-hour pass runs", {}, [](UiContentTest& t) { t.flow->active = true; }},
        {"a narrower banner aspect", {{"remoteConfigDefault.bannerAspect", "0.4"}}, {}},
    };
    for (const Case& c : cases) {
        freshFolder();
        start(1080, 2340, c.settings, [&] {
            if (c.prepare) c.prepare(*this);
        });
        EXPECT_NEAR(bottom(), editorBottom, 1e-6) << c.what;
        run->seconds(1);
        EXPECT_FALSE(bannerShown()) << c.what;
    }
}

TEST_F(UiContentTest, OnlyANewPlayerBecomesABannerUserAndStaysOne) {
    level = 5;
    start(1080, 1920);
    EXPECT_FALSE(UiContent::isBannerUser());
    EXPECT_NEAR(bottom(), editorBottom, 1e-6) << "first met at level 5: never a banner user";

    level = 2;
    start(1080, 1920);
    EXPECT_TRUE(UiContent::isBannerUser()) << "still new enough: the flag is stored";
    level = 30;
    start(1080, 1920);
    EXPECT_NEAR(bottom(), 0.08F, 1e-6) << "a banner user stays one";
}

} // namespace
} // namespace kerb::services
