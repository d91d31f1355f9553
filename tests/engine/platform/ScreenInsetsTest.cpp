/*
 * Checks a table of insets on a 1080 by 2340 screen against the rectangle they leave: {0, 96, 0,
 * 48} gives y 48, its fourth value, and height 2340 - 96 - 48 = 2196.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"

namespace {

TEST(ScreenInsetsTest, TheAreaInsideTheInsetsIsMeasuredFromTheBottomLeft) {
    struct Case {
        const char* what;
        engine::ScreenInsets insets;
        engine::RectInt area;
    };
    const Case cases[] = {
        {"none", {}, {0, 0, 1080, 2340}},
        {"notch and gesture bar", {0, 96, 0, 48}, {0, 48, 1080, 2196}},
        {"landscape cutout on the left", {120, 0, 0, 0}, {120, 0, 960, 2340}},
        {"negative insets count as none", {-5, -5, -5, -5}, {0, 0, 1080, 2340}},
        {"insets that leave nothing", {600, 0, 600, 0}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::AreaInside(1080, 2340, c.insets), c.area) << c.what;
    }
}

}  // namespace
