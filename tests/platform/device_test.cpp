/*
 * Checks which link texts count as openable, and that SdlDevice refuses the others itself, even
 * when its caller has not asked first.
 */
#include "platform/device.hpp"

#include <gtest/gtest.h>

namespace kerb::platform {
namespace {

TEST(Device, OpensOnlyWebAndStoreLinks) {
    for (const char* link : {"https://play.example/store?id=kerbside", "http://example.invalid",
                             "HTTPS://Example.org", "market://details?id=com.example.kerbside"})
        EXPECT_TRUE(isOpenableLink(link)) << link;

    SdlDevice device(0.5F);
    // Only refused links go to the device, because opening an accepted one could start a browser
    // on the machine that runs the tests.
    for (const char* link : {"", "file:///etc/passwd", "javascript:alert(1)", "https://", "https:///path",
                             "http://host/with space", "https://host/\n--flag", "market:", "-https://x",
                             "ftp://example.org", "https://exa\x7fmple.org", "xdg-open https://x"}) {
        EXPECT_FALSE(isOpenableLink(link)) << link;
        EXPECT_FALSE(device.openLink(link)) << link;
    }
}

} // namespace
} // namespace kerb::platform
