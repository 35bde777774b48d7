#include <gtest/gtest.h>

#include "Sdl_memory.h"

int main(int argc, char** argv) {
    Orvane::Test::reuse_sdl_large_blocks();
    ::testing::InitGoogleTest(&argc, argv);
    // SDL may start threads (audio, timers): fork-and-exec death tests stay safe with them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
