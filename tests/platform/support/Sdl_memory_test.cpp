#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <SDL.h>
#include <gtest/gtest.h>

// Every test program hands SDL the allocator of support/Sdl_memory.h in its main: these tests
// check, through SDL's own calls, that keeping SDL's large freed blocks for reuse hides none of
// AddressSanitizer's and LeakSanitizer's reports.

namespace {

constexpr std::size_t megabyte = std::size_t(1) << 20;

#if defined(__SANITIZE_ADDRESS__)
// Runs `make` on a thread of its own, so that no stale copy of what it leaves behind stays on
// the test's stack for LeakSanitizer to take for a live pointer.
void on_own_thread(void (*make)()) {
    std::thread(make).join();
}
#endif

struct Sanitizer_report_case {
    const char* what;
    void (*fault)();
    const char* report; // what the sanitizer's report on standard error holds
};

TEST(Sdl_memoryDeathTest, FaultsWithSdlsLargeBlocksAreReportedAsWithoutReuse) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "SDL's large blocks are kept for reuse only under AddressSanitizer";
#else
    const Sanitizer_report_case cases[] = {
        {"a write into a 1 MB block after SDL_free",
         [] {
             void* block = SDL_malloc(megabyte);
             SDL_free(block);
             static_cast<volatile char*>(block)[16] = 1;
         },
         "AddressSanitizer: use-after-poison.*WRITE of size 1.*16 bytes inside of "
         "1048576-byte region"},
        {"a 1 MB block freed twice",
         [] {
             void* block = SDL_malloc(megabyte);
             SDL_free(block);
             SDL_free(block);
         },
         "AddressSanitizer: attempting double-free.*1048576-byte region"},
        {"a 1 MB block resized after SDL_free",
         [] {
             void* block = SDL_malloc(megabyte);
             SDL_free(block);
             SDL_free(SDL_realloc(block, 2 * megabyte));
         },
         "AddressSanitizer: attempting double-free.*1048576-byte region"},
        {"a 1 MB block never freed",
         [] {
             on_own_thread([] { static_cast<char*>(SDL_malloc(megabyte))[0] = 1; });
             std::exit(0);
         },
         "LeakSanitizer: detected memory leaks.*Direct leak of 1048576 byte"},
        {"a 512 x 512 surface never freed (its pixels, aligned, a few bytes more)",
         [] {
             on_own_thread([] {
                 SDL_Surface* surface =
                     SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_ARGB8888);
                 ASSERT_NE(surface, nullptr) << SDL_GetError();
                 SDL_FillRect(surface, nullptr, 0xFF00FF00u);
             });
             std::exit(0);
         },
         "LeakSanitizer: detected memory leaks.*Indirect leak of 104(857[6-9]|85[89][0-9]|86[0-9]["
         "0-9]) byte"},
    };
    for (const Sanitizer_report_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DEATH(c.fault(), c.report);
    }
#endif
}

// The reuse itself: the same block comes back for the same size, whole and usable, zeroed when
// asked, and a resize keeps what the block held.
TEST(Sdl_memory, FreedLargeBlockIsHandedOutAgainWhole) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "SDL's large blocks are kept for reuse only under AddressSanitizer";
#else
    void* first = SDL_malloc(3 * megabyte + 24);
    ASSERT_NE(first, nullptr);
    std::memset(first, 0x5A, 3 * megabyte + 24);
    SDL_free(first);

    auto* again = static_cast<unsigned char*>(SDL_calloc(3 * megabyte + 24, 1));
    EXPECT_EQ(static_cast<void*>(again), first) << "the block kept for this size";
    std::size_t nonzero = 0;
    for (std::size_t i = 0; i < 3 * megabyte + 24; ++i)
        nonzero += again[i] != 0;
    EXPECT_EQ(nonzero, 0u) << "SDL_calloc hands the kept block out zeroed";
    again[3 * megabyte + 23] = 7;

    auto* moved = static_cast<unsigned char*>(SDL_realloc(again, 4 * megabyte));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved[3 * megabyte + 23], 7);
    moved[4 * megabyte - 1] = 1;
    SDL_free(moved);
#endif
}

} // namespace
