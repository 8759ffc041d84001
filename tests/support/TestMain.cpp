// The main of every test program: headless SDL and the folders the tests read, unless the
// caller's environment already says otherwise, then GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("SDL_VIDEODRIVER", "dummy", /*overwrite=*/0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("EF_CONTENT_DIR", EF_TEST_CONTENT_DIR, 0);
    ::setenv("EF_TEST_BIN_DIR", EF_TEST_BIN_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
