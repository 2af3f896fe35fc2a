/*
 * Drives ArtCache against a 64 x 64 offscreen frame, and rasteriseSvg directly for edge coverage.
 * The cache is asked in two ways: get has the exact size ready when it returns, while request
 * queues the work and hands back whatever size is ready, or null. Queued pictures pass through two
 * stages, rasterising on the workers and uploading in pump, so the tests call waitForWorkers
 * before pump to make the outcome repeatable. Limits are set per test: roomy where budgets must
 * not interfere, tight where eviction or upload spreading is the subject.
 */
#include "draw_fixture.hpp"
#include "engine/draw/art_cache.hpp"
#include "engine/draw/svg.hpp"

#include <array>
#include <memory>

using namespace kerb::engine::draw;
using kerb::engine::draw::testing::near;
using kerb::engine::draw::testing::squareSvg;

namespace {

constexpr Color red{255, 0, 0, 255};
constexpr Color blue{0, 0, 255, 255};
constexpr Color white{255, 255, 255, 255};

// Four bytes to a pixel. The width is widened before multiplying, so the product is worked out in
// size_t: 16 x 16 gives 1024, 64 x 64 gives 16384.
constexpr std::size_t bytesOf(Size size) {
    return static_cast<std::size_t>(size.width) * size.height * 4;
}

class ArtCacheTest : public kerb::engine::draw::testing::OffscreenTest {
  protected:
    // The texture drawn over the frame, read back from its middle.
    std::uint32_t drawn(const TexturePtr& texture) {
        // The frame keeps earlier drawing, so it is cleared first. The texture is stretched over
        // the whole frame whatever its size, which is harmless for the one-colour squares used
        // here.
        renderer().clear({0, 0, 0, 255});
        renderer().draw(*texture, {0, 0, 64, 64});
        return renderer().readPixels().pixel(32, 32);
    }

    // 16 MiB for memory and for each pump, far above the largest picture made with these limits
    // (128 x 128, 65536 bytes), so nothing is evicted and one pump can upload all that is waiting.
    static constexpr ArtLimits roomy{
        .memoryBytes = 1U << 24U, .uploadBytesPerFrame = 1U << 24U, .workers = 2};
};

} // namespace

TEST_F(ArtCacheTest, SameKeyGivesTheSameTexture) {
    ArtCache cache(renderer(), KERB_SOURCE_DIR "/assets", roomy);
    cache.addSvg("red", squareSvg("#FF0000"));
    const TexturePtr first = cache.get("red", {16, 16});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), (Size{16, 16}));
    // Compares the pointers, not the pixels: a second, identical texture would fail.
    EXPECT_EQ(cache.get("red", {16, 16}), first);
    EXPECT_EQ(cache.request("red", {16, 16}), first);
    const TexturePtr other = cache.get("red", {24, 8});
    ASSERT_TRUE(other);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->size(), (Size{24, 8}));
    EXPECT_TRUE(near(drawn(first), red));
}

TEST_F(ArtCacheTest, ForgetsTheLeastRecentlyUsedPastTheBound) {
    const Size side{16, 16};
    // Room for exactly two pictures, 2 x 1024 bytes. The upload budget of one byte does not hold
    // get back, which still delivers at once.
    ArtCache cache(renderer(), KERB_SOURCE_DIR "/assets",
                   {.memoryBytes = 2 * bytesOf(side), .uploadBytesPerFrame = 1, .workers = 1});
    for (const char* id : {"a", "b", "c"})
        cache.addSvg(id, squareSvg("#00FF00"));
    const TexturePtr a = cache.get("a", side);
    // Held weakly so that the test does not keep b alive itself; it expires once the cache lets
    // go. a is held strongly, so a remade a could not turn up at the same address and pass as the
    // old one.
    const std::weak_ptr<const Texture> b = cache.get("b", side);
    EXPECT_EQ(cache.get("a", side), a); // a is now the more recent
    // The third picture would bring the total to 3072 bytes against a bound of 2048, so one has to
    // go.
    ASSERT_TRUE(cache.get("c", side));

    EXPECT_TRUE(b.expired()) << "b was the least recently used";
    EXPECT_LE(cache.bytes(), 2 * bytesOf(side));
    EXPECT_EQ(cache.get("a", side), a);
    // Eviction drops the texture, not the document, so b can be made again.
    const TexturePtr again = cache.get("b", side);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), side);
}

TEST_F(ArtCacheTest, RequestGivesTheNearestReadySizeUntilTheExactOneIsUploaded) {
    ArtCache cache(renderer(), KERB_SOURCE_DIR "/assets", roomy);
    cache.addSvg("blue", squareSvg("#0000FF"));
    EXPECT_EQ(cache.request("blue", {32, 32}), nullptr) << "nothing is ready the first time";
    // A picture counts as pending from its request until it is uploaded, not just until it is
    // rasterised.
    EXPECT_EQ(cache.pending(), 1U);
    cache.waitForWorkers();
    EXPECT_EQ(cache.request("blue", {32, 32}), nullptr) << "rasterised but not uploaded before pump()";
    cache.pump();
    const TexturePtr small = cache.request("blue", {32, 32});
    ASSERT_TRUE(small);
    EXPECT_EQ(small->size(), (Size{32, 32}));
    EXPECT_EQ(cache.pending(), 0U);

    // Now 32 and 128 are both ready: 40 is nearer to 32, and 100 is nearer to 128 (28 away against
    // 68). Each of the two requests also queues its exact size, which the next pump delivers.
    const TexturePtr big = cache.get("blue", {128, 128});
    EXPECT_EQ(cache.request("blue", {40, 40}), small);
    EXPECT_EQ(cache.request("blue", {100, 100}), big);
    cache.waitForWorkers();
    cache.pump();
    EXPECT_EQ(cache.request("blue", {40, 40})->size(), (Size{40, 40}));
    EXPECT_EQ(cache.request("blue", {100, 100})->size(), (Size{100, 100}));
    EXPECT_TRUE(near(drawn(cache.get("blue", {100, 100})), blue));
}

TEST_F(ArtCacheTest, UploadsOfLargePicturesAreSpreadOverFrames) {
    const Size size{64, 64};
    // A quarter of the picture per pump: 4096 of 16384 bytes, so it takes four pumps to finish.
    ArtCache cache(renderer(), KERB_SOURCE_DIR "/assets",
                   {.memoryBytes = 1U << 24U, .uploadBytesPerFrame = bytesOf(size) / 4, .workers = 1});
    cache.addSvg("big", squareSvg("#FFFFFF"));
    const std::array<ArtRequest, 2> list{{{"big", size}, {"big", {2, 2}}}};
    cache.warm(list);
    EXPECT_EQ(cache.pending(), 2U);
    cache.waitForWorkers();
    for (int frame = 1; frame <= 3; ++frame) {
        cache.pump();
        // Null also shows that the 2 x 2 picture is not up yet, since a ready size of the same id
        // would stand in.
        EXPECT_EQ(cache.request("big", size), nullptr) << "frame " << frame;
    }
    // The fourth pump brings the large picture to 16384 bytes and uses up its own 4096.
    cache.pump();
    EXPECT_EQ(cache.request("big", size)->size(), size);
    EXPECT_EQ(cache.pending(), 1U) << "the budget is spent; the small one waits a frame";
    cache.pump();
    EXPECT_EQ(cache.pending(), 0U);
    EXPECT_TRUE(near(drawn(cache.request("big", size)), white));
}

TEST_F(ArtCacheTest, ADocumentThatCannotBeReadGivesNothingAndIsNotRetried) {
    ArtCache cache(renderer(), KERB_SOURCE_DIR "/assets", roomy);
    cache.addSvg("broken", "<svg xmlns='http://www.w3.org/2000/svg'><rect");
    cache.addFile("missing", "art/no-such-file.svg");
    for (const char* id : {"broken", "missing"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(cache.request(id, {16, 16}), nullptr);
        cache.waitForWorkers();
        cache.pump();
        // A failure still has to be collected by pump, after which it no longer counts as pending.
        EXPECT_EQ(cache.pending(), 0U);
        EXPECT_EQ(cache.request(id, {16, 16}), nullptr);
        EXPECT_EQ(cache.pending(), 0U) << "a failed key is not rasterised again";
        // The failure holds for the document, so a size never asked for before gives null as well.
        EXPECT_EQ(cache.get(id, {20, 20}), nullptr);
    }
    EXPECT_EQ(cache.get("never-named", {16, 16}), nullptr);
    EXPECT_EQ(cache.request("never-named", {16, 16}), nullptr);

    cache.addSvg("broken", squareSvg("#FFFFFF"));
    EXPECT_TRUE(cache.get("broken", {16, 16})) << "a new document clears the failure";
}

TEST_F(ArtCacheTest, GivingAnIdANewDocumentDropsTheOldPictures) {
    ArtCache cache(renderer(), KERB_SOURCE_DIR "/assets", roomy);
    cache.addSvg("tinted", squareSvg("#FF0000"));
    const TexturePtr redOne = cache.get("tinted", {16, 16});
    cache.addSvg("tinted", squareSvg("#FF0000"));
    EXPECT_EQ(cache.get("tinted", {16, 16}), redOne) << "the same document keeps its textures";

    EXPECT_EQ(cache.request("tinted", {32, 32}), redOne); // starts a red one on the workers
    // Changed while the red 32 x 32 may still be on a worker, so its result belongs to a document
    // that is no longer current.
    cache.addSvg("tinted", squareSvg("#0000FF"));
    cache.waitForWorkers();
    cache.pump(); // the red result comes back after the change and must be dropped
    // Neither the late red picture nor the old 16 x 16 one may stand in. This request also queues
    // the blue picture collected below.
    EXPECT_EQ(cache.request("tinted", {32, 32}), nullptr);
    cache.waitForWorkers();
    cache.pump();
    const TexturePtr blueOne = cache.request("tinted", {32, 32});
    ASSERT_TRUE(blueOne);
    EXPECT_TRUE(near(drawn(blueOne), blue));
    EXPECT_TRUE(near(drawn(cache.get("tinted", {16, 16})), blue));
}

TEST(Svg, AntiAliasedEdgesHaveIntermediateCoverage) {
    // A circle whose edge crosses the middle row half way through a pixel.
    const Image image =
        rasteriseSvg(SvgSource::text(R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">)"
                                     R"(<circle cx="16" cy="16" r="10.5" fill="#FFFFFF"/></svg>)"),
                     {32, 32});
    ASSERT_EQ(image.size(), (Size{32, 32}));
    EXPECT_EQ(image.pixel(16, 16) >> 24, 255U);
    EXPECT_EQ(image.pixel(2, 16) >> 24, 0U);
    // The left edge lies at 16 - 10.5 = 5.5, so pixel 5 is about half covered and its alpha is
    // near 128. The wide bounds only rule out an edge that is fully on or fully off.
    const std::uint32_t edge = image.pixel(5, 16) >> 24;
    EXPECT_GT(edge, 40U);
    EXPECT_LT(edge, 215U);
}
