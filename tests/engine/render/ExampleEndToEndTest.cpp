// Runs the example program as a player would: headless twice (the pictures must match byte for
// byte), and in a real window under Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/SdlImageCodec.hpp"
#include "tests/engine/render/TempDir.hpp"
#include "tests/support/Xvfb.hpp"

namespace ef::test {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBackground{20, 26, 46, 255};  // the example camera's 0.08, 0.10, 0.18

// The path is a macro set at build time. Without it the empty string makes both tests skip instead
// of fail.
std::string ExamplePath() {
#ifdef EF_EXAMPLE_RENDER
    return EF_EXAMPLE_RENDER;
#else
    return {};
#endif
}

// The tolerance is inclusive and applies to each colour channel separately; alpha is not compared.
bool Near(Rgba8 a, Rgba8 b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// On POSIX a nonzero result is an encoded wait status and not the plain exit code, so callers
// should only compare it with 0.
int Shell(const std::string& command) {
    return std::system(command.c_str());
}

// Used for both the headless and the window picture. A failed ASSERT leaves only this helper, but
// it does so before any pixel of a missing or wrongly sized image is read.
void ExpectMarkerAndBackground(const std::string& png) {
    auto img = SdlImageCodec::DecodeRaster(ReadBytes(png));
    ASSERT_TRUE(img.ok()) << img.error();
    ASSERT_EQ(img->width, 1280);
    ASSERT_EQ(img->height, 720);
    EXPECT_TRUE(Near(img->At(100, 108), kRed, 3));  // the marker's centre
    EXPECT_TRUE(Near(img->At(70, 78), kRed, 3));
    EXPECT_TRUE(Near(img->At(100, 230), kBackground, 3));
    // Red at x = 70 and background at x = 55 place the marker's left edge between them.
    EXPECT_TRUE(Near(img->At(55, 108), kBackground, 3));  // left of the marker
}

TEST(render_Example, HeadlessScreenshotsAreIdentical) {
    const std::string exe = ExamplePath();
    if (exe.empty() || !std::filesystem::exists(exe)) GTEST_SKIP() << "example_render is not built";
    TempDir dir("example");
    const std::string a = (dir.path / "a.png").string(), b = (dir.path / "b.png").string();
    ASSERT_EQ(Shell(exe + " --headless --frames 40 --screenshot " + a + " >/dev/null 2>&1"), 0);
    ASSERT_EQ(Shell(exe + " --headless --frames 40 --screenshot " + b + " >/dev/null 2>&1"), 0);
    const std::string bytesA = ReadBytes(a);
    // Without this check, two empty reads would compare equal and the test would pass with no
    // pictures.
    ASSERT_FALSE(bytesA.empty());
    EXPECT_EQ(bytesA, ReadBytes(b));
    ExpectMarkerAndBackground(a);
}

TEST(render_Example, WindowUnderXvfbShowsTheScene) {
    const std::string exe = ExamplePath();
    if (exe.empty() || !std::filesystem::exists(exe)) GTEST_SKIP() << "example_render is not built";
    // "command -v" only asks the shell whether the program can be found; it does not run it.
    if (Shell("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir("window");
    const std::string png = (dir.path / "window.png").string();
    const std::string log = (dir.path / "run.log").string();
    const int rc = RunUnderXvfb(exe + " --require-window --frames 40 --screenshot " + png, log);
    ASSERT_EQ(rc, 0) << ReadBytes(log);
    // The picture must meet the same checks as a headless one, so only the log can show that a
    // real window was used.
    EXPECT_NE(ReadBytes(log).find("backend sdl-window"), std::string::npos) << ReadBytes(log);
    ExpectMarkerAndBackground(png);
}

}  // namespace
}  // namespace ef::test
