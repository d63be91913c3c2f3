/*
 * Checks that vibration, clipboard text and opened addresses can be read back after each call,
 * that addresses other than web ones are refused, and that a restart clears the vibration.
 */
#include "engine/platform/device.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

using DeviceTest = testing::AppTest;

TEST_F(DeviceTest, VibratesCopiesAndOpensOnlyWebAddresses) {
    EXPECT_FALSE(Device::lastVibration());
    Device::Vibrate(HapticKind::Success);
    EXPECT_EQ(Device::lastVibration(), HapticKind::Success);
    Device::SetClipboard("{\"price\": 3}");
    EXPECT_EQ(Device::Clipboard(), "{\"price\": 3}");
    EXPECT_TRUE(Device::OpenUrl("https://example.org/privacy"));
    EXPECT_EQ(Device::lastOpenedUrl(), "https://example.org/privacy");
    // Besides other schemes the list holds an https address with a space in it, so the scheme
    // alone does not decide.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "ftp://x", ""})
        EXPECT_FALSE(Device::OpenUrl(bad)) << bad;
    Restart();
    EXPECT_FALSE(Device::lastVibration()) << "a new run starts with no history";
}

}  // namespace
}  // namespace tf
