/*
 * Checks that under SDL's dummy video driver no display counts as available, opening one fails and
 * none becomes current, and that the reason given names the driver.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/render/Display.hpp"

namespace ef::test {
namespace {

TEST(render_Display, NotAvailableOnTheDummyDriver) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::strcmp(driver, "dummy") != 0)
        GTEST_SKIP() << "runs under SDL_VIDEODRIVER=dummy";
    std::string why;
    EXPECT_FALSE(Display::Available(&why));
    EXPECT_NE(why.find("dummy"), std::string::npos) << why;
    auto opened = Display::Open();
    EXPECT_FALSE(opened.ok());
    EXPECT_EQ(Display::Current(), nullptr);
}

}  // namespace
}  // namespace ef::test
