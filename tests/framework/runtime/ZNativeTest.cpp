/*
 * Checks that the static ZNative calls answer with false, zero or an empty string where there is
 * no Android underneath, and that the millisecond helper drops the fraction.
 */
#include "framework/runtime/ZNative.h"

#include <gtest/gtest.h>

namespace {

using Zandu::ZNative;

TEST(ZNativeTest, OffAndroidEveryCallAnswersNeutrally) {
    EXPECT_FALSE(ZNative::isAppInstalled("com.example.app"));
    EXPECT_EQ(ZNative::getMarketLink("com.example.app"), "");
    EXPECT_FALSE(ZNative::isOnline());
    EXPECT_EQ(ZNative::getMillisSinceBoot(), 0);
    EXPECT_EQ(ZNative::getSecondsSinceBoot(), 0);
    ZNative::showToast("hello");
    EXPECT_EQ(ZNative::getVersionCode(), 0);
    EXPECT_FALSE(ZNative::initialized());  // no helper class: set-up is tried again next time
}

TEST(ZNativeTest, BootSecondsRoundTowardZero) {
    EXPECT_EQ(ZNative::MillisToSeconds(1999), 1);
    EXPECT_EQ(ZNative::MillisToSeconds(2000), 2);
    // -1999 / 1000 cuts to -1; rounding down would give -2.
    EXPECT_EQ(ZNative::MillisToSeconds(-1999), -1);
}

}  // namespace
