/*
 * Checks the conversion of the game's text tags to Pango markup from one table of cases, used
 * twice. The first test compares the exact strings; the second hands each result to Pango's own
 * parser, so a wrong expectation in the table cannot hide markup that Pango would refuse.
 */
#include "engine/draw/markup.hpp"

#include <glib.h>
#include <gtest/gtest.h>
#include <pango/pango.h>

using namespace kerb::engine::draw;

namespace {

// markup is what toPangoMarkup must give for text at scale; visible is what stripMarkup must
// leave, which does not depend on the scale.
struct Case {
    const char* text;
    float scale;
    const char* markup;
    const char* visible;
};

// Sizes come out in 1024ths, multiplied by the scale: 50 at 0.5 gives 25600. A refused opening tag
// stays as text, yet its closing tag vanishes as a stray.
const Case cases[] = {
    {"a < b & c > d", 1, "a &lt; b &amp; c &gt; d", "a < b & c > d"},
    {"it's \"x\"", 1, "it&apos;s &quot;x&quot;", "it's \"x\""},
    {"<size='50'>1</size>d<size='50'>3</size>h", 0.5F,
     R"(<span size="25600">1</span>d<span size="25600">3</span>h)", "1d3h"},
    {"<size=45>4</size>:<size=45>07</size>", 1, R"(<span size="46080">4</span>:<span size="46080">07</span>)",
     "4:07"},
    {R"(<SIZE="30px">x</Size>)", 2, R"(<span size="61440">x</span>)", "x"},
    {"<color=#FF8800>hot</color> tip", 1, R"(<span foreground="#FF8800">hot</span> tip)", "hot tip"},
    {"<b>Free</b><br>gift<br/>", 1, "<span weight=\"heavy\">Free</span>\ngift\n", "Free\ngift\n"},
    // Not ours, or not well formed: shown as written.
    {R"(<span foreground="red">x</span>)", 1, "&lt;span foreground=&quot;red&quot;&gt;x&lt;/span&gt;",
     R"(<span foreground="red">x</span>)"},
    {"<size=big>x</size>", 1, "&lt;size=big&gt;x", "<size=big>x"},
    {"<size=-3>x", 1, "&lt;size=-3&gt;x", "<size=-3>x"},
    {"<color=red>x</color>", 1, "&lt;color=red&gt;x", "<color=red>x"},
    {"a <b", 1, "a &lt;b", "a <b"},
    {"&amp;", 1, "&amp;amp;", "&amp;"},
    // Stray, unclosed and crossed tags still give balanced markup.
    {"</b>x<b>y", 1, "x<span weight=\"heavy\">y</span>", "xy"},
    {"<b><size=10>x</b>y</size>", 1,
     R"(<span weight="heavy"><span size="10240">x</span></span><span size="10240">y</span>)", "xy"},
};

} // namespace

TEST(Markup, TagsBecomePangoMarkupAndEverythingElseIsEscaped) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toPangoMarkup(c.text, c.scale), c.markup);
        EXPECT_EQ(stripMarkup(c.text), c.visible);
    }
}

TEST(Markup, PangoReadsEveryResultAndShowsTheVisibleText) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string markup = toPangoMarkup(c.text, c.scale);
        char* plain = nullptr;
        // GLib requires the error pointer to be null before the call.
        GError* error = nullptr;
        const bool parsed =
            pango_parse_markup(markup.c_str(), -1, 0, nullptr, &plain, nullptr, &error) != FALSE;
        EXPECT_TRUE(parsed) << (error != nullptr ? error->message : "");
        // On failure plain stays null, and a std::string must not be built from that.
        if (parsed) {
            EXPECT_EQ(std::string(plain), stripMarkup(c.text));
        }
        // g_free accepts null; g_error_free does not, hence the check.
        g_free(plain);
        if (error != nullptr) g_error_free(error);
    }
}

TEST(Markup, TinySizesStayPositive) {
    // 1 x 0.0001 x 1024 is about 0.1, which would become 0 as a whole number; the result is held
    // at 1.
    EXPECT_EQ(toPangoMarkup("<size=1>x</size>", 0.0001F), R"(<span size="1">x</span>)");
}
