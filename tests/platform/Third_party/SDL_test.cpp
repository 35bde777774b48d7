/*
 * Checks the SDL window and asset layer: how the window is sized, the logical stage and the
 * fallback to the software renderer, then images drawn from tiles with their highlights and masks,
 * generated rectangles with their glow, and compositions of several images. Most tests use the
 * Sdl_test fixture, which supplies a ready `sdl` object and the read and pixel helpers; the
 * Sdl_window_test cases load a package and build their own SDL object. Images, fonts and texts are
 * shared handles kept in caches that clear_managers empties of whatever nobody else holds. The
 * renderer and font library stay open while any such handle survives. Death tests expect exit
 * status 1 with a message naming the entry and, for damaged data, its package.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Forked_death_tests.h"
#include "support/Scoped_env.h"
#include "support/Sdl_fixture.h"

namespace Orvane::Test {
namespace {

using Third_party::SDL;

// A side of -1 asks init to size the window from the display, and init writes the size it chose
// back through the references.
TEST(Sdl_window_test, SizeFromTheDisplayIsWrittenBack) {
    load_packages(std::vector<Packer::Entry>{});
    struct Case {
        int width;
        int height;
    };
    // A side given alongside -1 is not kept: every case ends at 80% of the display height with a
    // width 1.6 times that.
    for (Case c : {Case{-1, -1}, Case{-1, 700}, Case{900, -1}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        SDL sdl;
        int width = c.width;
        int height = c.height;
        sdl.init(width, height, false);
        SDL_DisplayMode mode;
        ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &mode), 0);
        // On a 1080-pixel display this gives height 864 and width int(864 × 1.6) = 1382.
        int expected_height = int(mode.h * 0.8);
        EXPECT_EQ(height, expected_height);
        EXPECT_EQ(width, int(expected_height * 1.6));
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(SDL::m_window, &w, &h);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
    }
}

TEST(Sdl_window_test, ViewFitsTheWindow) {
    load_packages(std::vector<Packer::Entry>{});
    SDL sdl;
    int width = 1000;
    int height = 1000;
    sdl.init(width, height, false);
    // A width the caller gives is kept as it is.
    EXPECT_EQ(width, 1000);
    sdl.update_view();
    int lw = 0;
    int lh = 0;
    SDL_RenderGetLogicalSize(SDL::m_renderer, &lw, &lh);
    EXPECT_EQ(lw, 1919);
    EXPECT_EQ(lh, 1079);

    // a window that reports no size leaves the view as it was
    SDL_Window* window = SDL::m_window;
    // With m_window cleared the window size cannot be read. The window is put back afterwards so
    // the SDL object can still close it.
    SDL::m_window = nullptr;
    sdl.update_view();
    SDL::m_window = window;
    SDL_RenderGetLogicalSize(SDL::m_renderer, &lw, &lh);
    EXPECT_EQ(lw, 1919);
    EXPECT_EQ(lh, 1079);
}

TEST(Sdl_window_test, BeginShowsGreyBarsAroundABlackStage) {
    load_packages(std::vector<Packer::Entry>{});
    SDL sdl;
    int width = 1000;
    int height = 1000;
    sdl.init(width, height, false);
    sdl.update_view();
    sdl.begin();
    // read the whole window, bars included
    SDL_RenderSetLogicalSize(SDL::m_renderer, 0, 0);
    std::vector<Uint32> raw(1000 * 1000);
    ASSERT_EQ(SDL_RenderReadPixels(SDL::m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, raw.data(),
                                   1000 * 4),
              0);
    // Masking with 0xFFFFFF drops the alpha byte of ARGB8888, leaving only the colour.
    auto at = [&](int x, int y) { return raw[std::size_t(y) * 1000 + std::size_t(x)] & 0xFFFFFF; };
    // the stage is 1000 x 562 pixels, centred vertically: bars of about 219 pixels
    EXPECT_EQ(at(500, 10), 0x303030U);
    EXPECT_EQ(at(500, 990), 0x303030U);
    EXPECT_EQ(at(500, 500), 0U);
    // Pixels at x 0 and 999 inside the stage's rows are black: the stage reaches both side edges
    // of the window.
    EXPECT_EQ(at(0, 300), 0U);
    EXPECT_EQ(at(999, 700), 0U);
    sdl.end();
}

// Where no accelerated renderer can be had (a dummy or virtual display), the window draws
// with SDL's software renderer after one warning; with the software renderer asked for by
// name there is nothing to warn about.
TEST(Sdl_window_test, WithoutAnAcceleratedRendererTheSoftwareOneDrawsAfterOneWarning) {
    load_packages(std::vector<Packer::Entry>{});
    struct Case {
        const char* driver; // SDL_RENDER_DRIVER; null: unset
        bool warned;
    };
    for (const Case c : {Case{nullptr, true}, Case{"opengl", true}, Case{"opengles2", true},
                         Case{"software", false}}) {
        SCOPED_TRACE(c.driver ? c.driver : "SDL_RENDER_DRIVER unset");
        // The driver is set for this case only; null leaves the variable unset.
        const Scoped_env driver("SDL_RENDER_DRIVER", c.driver);
        ::testing::internal::CaptureStderr();
        SDL sdl;
        int width = 1000;
        int height = 1000;
        sdl.init(width, height, false);
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        const std::string warning = "Warning: No accelerated renderer (";
        const std::size_t first = warnings.find(warning);
        EXPECT_EQ(first != std::string::npos, c.warned) << warnings;
        if (first != std::string::npos) {
            // A second search that starts past the first hit shows the warning appears only once.
            EXPECT_EQ(warnings.find(warning, first + 1), std::string::npos) << warnings;
            EXPECT_NE(warnings.find("); the game draws with the software renderer\n"),
                      std::string::npos)
                << warnings;
        }
        ASSERT_NE(SDL::m_renderer, nullptr);
        SDL_RendererInfo info{};
        ASSERT_EQ(SDL_GetRendererInfo(SDL::m_renderer, &info), 0);
        // Whatever driver was asked for, the renderer in use is SDL's software one.
        EXPECT_STREQ(info.name, "software");

        // it draws: grey bars around the black stage
        sdl.update_view();
        sdl.begin();
        // The logical size is dropped again so the pixel coordinates below address the real
        // window.
        SDL_RenderSetLogicalSize(SDL::m_renderer, 0, 0);
        std::vector<Uint32> raw(1000 * 1000);
        ASSERT_EQ(SDL_RenderReadPixels(SDL::m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       raw.data(), 1000 * 4),
                  0);
        auto at = [&](int x, int y) {
            return raw[std::size_t(y) * 1000 + std::size_t(x)] & 0xFFFFFF;
        };
        EXPECT_EQ(at(500, 10), 0x303030U);
        EXPECT_EQ(at(500, 500), 0U);
        sdl.end();
    }
}

TEST(Sdl_window_test, ControllerMappingsComeFromTheGameData) {
    // Unlike the empty package used elsewhere, window_packages carries a controller mapping, which
    // init registers with SDL.
    load_packages(window_packages());
    SDL sdl;
    int width = 640;
    int height = 480;
    sdl.init(width, height, false);
    char* mapping =
        SDL_GameControllerMappingForGUID(SDL_GUIDFromString("03000000de2800000112000000000000"));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Orvane Test Pad"), std::string::npos) << mapping;
    // SDL allocates the mapping string, and the caller frees it with SDL_free.
    SDL_free(mapping);
}

// With no mapping entry in the packages, init still completes and makes a renderer.
TEST(Sdl_window_test, OpensWithoutControllerMappings) {
    load_packages(std::vector<Packer::Entry>{});
    SDL sdl;
    int width = 640;
    int height = 480;
    sdl.init(width, height, false);
    EXPECT_NE(SDL::m_renderer, nullptr);
}

TEST(Sdl_window_test, ImagesAndFontsMayOutliveTheWindowObject) {
    load_packages(window_packages());
    SDL::Image_handle image;
    SDL::Font_handle font;
    SDL::Image_handle text;
    {
        SDL sdl;
        int width = 640;
        int height = 480;
        sdl.init(width, height, false);
        image = SDL::load_image("images/objects/box.png", true, true);
        font = SDL::load_font("fonts/DejaVuSans.ttf", 12);
        text = SDL::create_text(font, "FFFFFF", "Still here");
    }
    // the renderer and the font library stay open for them until they go
    EXPECT_EQ(SDL::m_renderer, nullptr);
    // TTF_WasInit returns 1: the font library stays open for the surviving font and text.
    EXPECT_EQ(TTF_WasInit(), 1);
    EXPECT_GT(TTF_FontHeight(font->plain), 0);
    image.reset();
    text.reset();
    font.reset();
    // Only after the last image, text and font handle is dropped are the font library and the
    // video subsystem closed.
    EXPECT_EQ(TTF_WasInit(), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0U);
}

TEST_F(Sdl_test, WindowTitleAndIcon) {
    sdl.update_window("Velmoor", "images/interface/icon.png");
    EXPECT_STREQ(SDL_GetWindowTitle(SDL::m_window), "Velmoor");
}

TEST_F(Sdl_test, FullScreenAndCursorToggles) {
    sdl.toggle_fullscreen(true);
    EXPECT_TRUE(SDL_GetWindowFlags(SDL::m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    sdl.toggle_fullscreen(false);
    EXPECT_FALSE(SDL_GetWindowFlags(SDL::m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The cursor starts hidden, and toggle_cursor(true) shows it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    sdl.toggle_cursor(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(Sdl_test, TiledImageDrawsOnlyItsSourceRectangle) {
    auto image = SDL::load_image("images/rooms/wide.png");
    ASSERT_EQ(image->tiles.size(), 4U); // 2 x 2 tiles of about 501 x 301
    EXPECT_EQ(SDL::width(image), 1000);
    EXPECT_EQ(SDL::height(image), 600);
    sdl.begin();
    // a source rectangle that crosses both tile borders, copied one to one
    sdl.draw(image, 255, 0, 400, 200, 300, 300, 100, 50, 300, 300);
    std::vector<Rgb> got = read(100, 50, 300, 300);
    int wrong = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            if (got[std::size_t(y) * 300 + std::size_t(x)] !=
                test_image_pixel(unsigned(400 + x), unsigned(200 + y))) {
                // Only the first three mismatches are reported, keeping the output short; `wrong`
                // still counts them all.
                if (++wrong <= 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is "
                                  << got[std::size_t(y) * 300 + std::size_t(x)] << ", expected "
                                  << test_image_pixel(unsigned(400 + x), unsigned(200 + y));
            }
    EXPECT_EQ(wrong, 0);
    // around the target the stage stays black
    EXPECT_EQ(pixel(99, 60), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(400, 60), (Rgb{0, 0, 0}));
}

TEST_F(Sdl_test, TiledImageScalesByTheTargetHeight) {
    auto image = SDL::load_image("images/rooms/wide.png");
    sdl.begin();
    // the whole picture at half size: 500 x 300
    sdl.draw(image, 255, 0, 0, 0, 1000, 600, 0, 0, 1000, 300);
    EXPECT_NE(pixel(480, 200), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(520, 200), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(200, 320), (Rgb{0, 0, 0}));
}

TEST_F(Sdl_test, SingleTileImageStretchesToItsTarget) {
    auto image = SDL::load_image("images/objects/solid.png");
    sdl.begin();
    // A 20 × 10 source stretched to 40 × 20 at (10, 10) covers x 10 to 49 and y 10 to 29; the last
    // two checks sit just outside that area.
    sdl.draw(image, 255, 0, 0, 0, 20, 10, 10, 10, 40, 20);
    EXPECT_EQ(pixel(10, 10), (Rgb{100, 50, 0}));
    EXPECT_EQ(pixel(49, 29), (Rgb{100, 50, 0}));
    EXPECT_EQ(pixel(51, 10), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(10, 31), (Rgb{0, 0, 0}));
}

TEST_F(Sdl_test, HighlightIsDrawnOnlyAboveAlphaZero) {
    auto image = SDL::load_image("images/objects/solid.png", false, true);
    ASSERT_NE(image->highlights[0], nullptr);
    // The expected colour comes from the packer's own highlight_of on a one-pixel image of the
    // same colour, so the test follows the packer's formula instead of repeating it.
    Packer::Image bright = Packer::highlight_of(plain_image(1, 1, 100, 50, 0));
    Rgb highlighted{bright.pixels[0], bright.pixels[1], bright.pixels[2]};
    struct Case {
        unsigned char highlight;
        Rgb expected;
    };
    // Highlight alpha 0 shows the plain colour; at 255 the highlight covers it fully.
    for (Case c : {Case{0, {100, 50, 0}}, Case{255, highlighted}}) {
        SCOPED_TRACE(int(c.highlight));
        sdl.begin();
        sdl.draw(image, 255, c.highlight, 0, 0, 20, 10, 0, 0, 20, 10);
        EXPECT_EQ(pixel(5, 5), c.expected);
    }
}

TEST_F(Sdl_test, AlphaFadesTheImage) {
    auto image = SDL::load_image("images/objects/solid.png");
    sdl.begin();
    // With picture alpha 0 nothing is drawn and the stage stays black.
    sdl.draw(image, 0, 0, 0, 0, 20, 10, 0, 0, 20, 10);
    EXPECT_EQ(pixel(5, 5), (Rgb{0, 0, 0}));
}

TEST_F(Sdl_test, DebugPrimitivesDrawInTheirColour) {
    sdl.begin();
    // Rectangles are placed by their centre: 40 × 20 at (100, 100) spans about x 80 to 120 and y
    // 90 to 110, so (81, 91) lies just inside a corner. The outline-only one is green at its top
    // edge (y 90) and left edge (x 280).
    sdl.draw_rectangle(100, 100, 40, 20, 255, 0, 0, 255, true);
    sdl.draw_rectangle(300, 100, 40, 20, 0, 255, 0, 255, false);
    sdl.draw_square(500, 100, 10, 0, 0, 255);
    sdl.draw_line(600, 100, 700, 100, 255, 255, 0, 255);
    // The circle is an outline: at radius 50 from x 900, the point (950, 100) is coloured and the
    // centre stays black.
    sdl.draw_circle(900, 100, 50, 0, 255, 255, 255);
    EXPECT_EQ(pixel(100, 100), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(81, 91), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(300, 100), (Rgb{0, 0, 0})); // outline only
    EXPECT_EQ(pixel(300, 90), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixel(280, 100), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixel(500, 100), (Rgb{0, 0, 255}));
    // three pixels thick
    EXPECT_EQ(pixel(650, 99), (Rgb{255, 255, 0}));
    EXPECT_EQ(pixel(650, 100), (Rgb{255, 255, 0}));
    EXPECT_EQ(pixel(650, 101), (Rgb{255, 255, 0}));
    EXPECT_EQ(pixel(650, 103), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(950, 100), (Rgb{0, 255, 255}));
    EXPECT_EQ(pixel(900, 100), (Rgb{0, 0, 0}));
    // a line of no length is its one point
    sdl.draw_line(800, 200, 800, 200, 255, 0, 255, 255);
    EXPECT_EQ(pixel(800, 200), (Rgb{255, 0, 255}));
    EXPECT_EQ(pixel(800, 202), (Rgb{0, 0, 0}));
}

TEST_F(Sdl_test, RectanglesAboveOneTileAreStoredSmaller) {
    struct Case {
        int width;
        int height;
        double scale;
        int stored_width;
        int stored_height;
    };
    // Each case gives the scale and the stored size create_rectangle must produce; the stored
    // sides times the scale give about the size asked for (256 × 2 = 512 for 513). A side of zero
    // or less is stored as one pixel.
    for (Case c : {Case{1920, 1080, 8, 240, 135}, Case{512, 512, 1, 512, 512},
                   Case{513, 512, 2, 256, 256}, Case{10, 20, 1, 10, 20}, Case{0, 0, 1, 1, 1},
                   // a side of no length counts as one pixel: the other side stays in the block
                   Case{300000, 0, 2, 150000, 1}, Case{0, 300000, 2, 1, 150000},
                   Case{-4, 10, 1, 1, 10}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        auto [image, scale] = SDL::create_rectangle(c.width, c.height, 1, 2, 3, 255);
        EXPECT_EQ(scale, c.scale);
        EXPECT_EQ(SDL::width(image), c.stored_width);
        EXPECT_EQ(SDL::height(image), c.stored_height);
    }
    // drawn at its scale, a large rectangle covers what was asked for
    auto [image, scale] = SDL::create_rectangle(1920, 1080, 10, 200, 30, 255);
    sdl.begin();
    // 240 × 8 by 135 × 8 is 1920 × 1080, the whole stage, so both opposite corners show the
    // colour.
    sdl.draw(image, 255, 0, 0, 0, 240, 135, 0, 0, 240 * scale, 135 * scale);
    EXPECT_EQ(pixel(0, 0), (Rgb{10, 200, 30}));
    EXPECT_EQ(pixel(1919, 1079), (Rgb{10, 200, 30}));
}

TEST_F(Sdl_test, TransparentRectangleGlowsWhenHighlighted) {
    auto [clear, s1] = SDL::create_rectangle(100, 60, 0, 0, 0, 0);
    auto [faint, s2] = SDL::create_rectangle(100, 60, 0, 0, 0, 1);
    // A fully transparent rectangle (alpha 0) gets a glow texture, while one of alpha 1 does not.
    ASSERT_NE(clear->highlights[0], nullptr);
    EXPECT_EQ(faint->highlights[0], nullptr);
    sdl.begin();
    sdl.draw(clear, 255, 255, 0, 0, 100, 60, 0, 0, 100, 60);
    Rgb centre = pixel(50, 30);
    EXPECT_GE(centre.r, 120); // white at alpha 128 over black
    EXPECT_EQ(centre.r, centre.g);
    EXPECT_EQ(pixel(0, 0), (Rgb{0, 0, 0}));
}

// The glow's every pixel, odd and even sides alike: white, half opaque at the centre and
// fading to nothing at the ellipse that touches the sides.
TEST_F(Sdl_test, TheGlowFadesFromTheCentreToTheEllipseOfTheSides) {
    for (const auto& [w, h] : {std::pair{20, 20}, std::pair{21, 13}, std::pair{1, 1},
                              std::pair{2, 3}, std::pair{100, 61}, std::pair{7, 200}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        auto [image, scale] = SDL::create_rectangle(w, h, 0, 0, 0, 0);
        ASSERT_NE(image->highlights[0], nullptr);
        // copied as it is into a target that keeps the alpha, then read back
        SDL_Texture* target = SDL_CreateTexture(SDL::m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_TARGET, w, h);
        ASSERT_NE(target, nullptr);
        SDL_SetRenderTarget(SDL::m_renderer, target);
        // BLENDMODE_NONE writes the glow's own alpha into the target instead of blending it, so
        // the read gives the texture's pixels unchanged.
        SDL_SetTextureBlendMode(image->highlights[0], SDL_BLENDMODE_NONE);
        SDL_RenderCopy(SDL::m_renderer, image->highlights[0], nullptr, nullptr);
        std::vector<Uint32> read(std::size_t(w) * std::size_t(h));
        ASSERT_EQ(SDL_RenderReadPixels(SDL::m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       read.data(), w * 4),
                  0);
        SDL_SetRenderTarget(SDL::m_renderer, nullptr);
        SDL_DestroyTexture(target);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Distance from the centre, scaled so the ellipse touching the sides is 1; x is
                // the pixel's left edge.
                const double dx = std::abs(x - w / 2.0) / (w / 2.0);
                const double dy = std::abs(y - h / 2.0) / (h / 2.0);
                const double d = dx * dx + dy * dy;
                // 128 at the centre, falling with the squared distance to 0 at the ellipse; for 20
                // × 20 at (15, 10): dx 0.5, dy 0, d 0.25, alpha int(0.75 × 128) = 96.
                const Uint32 alpha = d <= 1 ? Uint32((1 - d) * 128) : 0;
                // Every pixel must be white with exactly this alpha.
                if (read[std::size_t(y) * std::size_t(w) + std::size_t(x)] !=
                    (alpha << 24 | 0x00FFFFFFu))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(Sdl_test, ComposeCentresThePartsSideBySide) {
    auto [red, s1] = SDL::create_rectangle(10, 20, 255, 0, 0, 255);
    auto [green, s2] = SDL::create_rectangle(30, 40, 0, 255, 0, 255);
    auto both = SDL::compose({red, green});
    // The width is the sum, 10 + 30; the height is that of the taller part, 40.
    EXPECT_EQ(SDL::width(both), 40);
    EXPECT_EQ(SDL::height(both), 40);
    // Neither opaque part has a highlight, so the composition has none.
    EXPECT_EQ(both->highlights[0], nullptr);
    sdl.begin();
    sdl.draw(both, 255, 0, 0, 0, 40, 40, 0, 0, 40, 40);
    EXPECT_EQ(pixel(5, 5), (Rgb{0, 0, 0}));    // above the shorter part: transparent
    EXPECT_EQ(pixel(5, 10), (Rgb{255, 0, 0})); // (40 - 20) / 2 = 10
    EXPECT_EQ(pixel(5, 29), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(5, 30), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(10, 0), (Rgb{0, 255, 0}));
    EXPECT_EQ(pixel(39, 39), (Rgb{0, 255, 0}));
}

TEST_F(Sdl_test, ComposeUsesPartsOpaqueWhateverTheirLastDraw) {
    auto [red, s1] = SDL::create_rectangle(10, 10, 255, 0, 0, 255);
    auto [blue, s2] = SDL::create_rectangle(10, 10, 0, 0, 255, 255);
    sdl.begin();
    sdl.draw(red, 0, 0, 0, 0, 10, 10, 0, 0, 10, 10); // leaves the texture faded
    auto both = SDL::compose({red, blue});
    sdl.begin();
    // Both halves show at full colour, so the alpha left on red's texture by the faded draw does
    // not reach the composition.
    sdl.draw(both, 255, 0, 0, 0, 20, 10, 0, 0, 20, 10);
    EXPECT_EQ(pixel(5, 5), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(15, 5), (Rgb{0, 0, 255}));
}

TEST_F(Sdl_test, ComposeKeepsTheHighlights) {
    auto [glow, s1] = SDL::create_rectangle(20, 20, 0, 0, 0, 0);
    auto [plain, s2] = SDL::create_rectangle(20, 20, 0, 0, 255, 255);
    // plain sits at x 0 to 19 and glow at x 20 to 39.
    auto both = SDL::compose({plain, glow});
    ASSERT_NE(both->highlights[0], nullptr);
    sdl.begin();
    sdl.draw(both, 255, 255, 0, 0, 40, 20, 0, 0, 40, 20);
    EXPECT_EQ(pixel(5, 10), (Rgb{0, 0, 255})); // no highlight over the plain part
    // the glow's centre, white at alpha 128 over black, as bright as the glow drawn alone
    auto [alone, s3] = SDL::create_rectangle(20, 20, 0, 0, 0, 0);
    sdl.draw(alone, 255, 255, 0, 0, 20, 20, 100, 0, 20, 20);
    // (30, 10) is the composed glow's centre (20 + 10) and (110, 10) the lone glow's (100 + 10);
    // the two must be equally bright.
    EXPECT_EQ(pixel(30, 10), pixel(110, 10));
    EXPECT_GE(pixel(30, 10).r, 120);
}

TEST_F(Sdl_test, ComposeDrawsEveryTileOfALargePartAtItsPlace) {
    // 1000 x 600 and 700 x 600 pictures: 2 x 2 tiles each, the second with highlight tiles
    auto wide = SDL::load_image("images/rooms/wide.png");
    auto large = SDL::load_image("images/objects/large.png", false, true);
    ASSERT_EQ(wide->tiles.size(), 4U);
    ASSERT_EQ(large->highlights.size(), 4U);
    auto [red, s1] = SDL::create_rectangle(10, 20, 255, 0, 0, 255);
    // Side by side: red at x 0 to 9, wide at x 10 to 1009 and large at x 1010 to 1709, each
    // centred in the 600-pixel height.
    auto all = SDL::compose({red, wide, large});
    ASSERT_EQ(SDL::width(all), 1710);
    ASSERT_EQ(SDL::height(all), 600);
    // The expected glow comes from the packer's highlight_of on the same 700 × 600 test picture.
    const Packer::Image glow = Packer::highlight_of(test_image(700, 600));
    struct Case {
        const char* what;
        unsigned char alpha;
        unsigned char highlight_alpha;
    };
    // Drawn once with the pictures only, and once with the highlights only (picture alpha 0,
    // highlight alpha 255).
    for (const Case c : {Case{"pictures", 255, 0}, Case{"highlights", 0, 255}}) {
        SCOPED_TRACE(c.what);
        sdl.begin();
        // the stage is 1920 wide: the composition drawn one to one from x = 0
        sdl.draw(all, c.alpha, c.highlight_alpha, 0, 0, 1710, 600, 0, 0, 1710, 600);
        const std::vector<Rgb> got = read(0, 0, 1710, 600);
        int wrong = 0;
        for (unsigned int y = 0; y < 600; ++y)
            for (unsigned int x = 0; x < 1710; ++x) {
                Rgb expected{0, 0, 0};
                // Red is 20 tall, centred in 600: rows 290 to 309.
                if (c.highlight_alpha == 0 && x < 10)
                    expected = y >= 290 && y < 310 ? Rgb{255, 0, 0} : Rgb{0, 0, 0};
                else if (c.highlight_alpha == 0 && x < 1010)
                    expected = test_image_pixel(x - 10, y);
                else if (c.highlight_alpha == 0)
                    expected = test_image_pixel(x - 1010, y);
                else if (x >= 1010 && (x - 1010 + y) % 7 != 0) { // opaque highlight pixels
                    // RGBA bytes of the glow at the pixel's place within the 700-wide picture.
                    const unsigned char* p = &glow.pixels[(y * 700 + x - 1010) * 4];
                    expected = {p[0], p[1], p[2]};
                }
                const Rgb& pixel = got[y * 1710 + x];
                if (pixel != expected && ++wrong <= 3)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << pixel
                                  << ", expected " << expected;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(Sdl_test, ImagesAreSharedUntilNobodyHoldsThem) {
    auto first = SDL::load_image("images/objects/box.png");
    // Loading again with mask and highlight off returns the same shared object.
    auto second = SDL::load_image("images/objects/box.png", false, false);
    EXPECT_EQ(first.get(), second.get());
    std::weak_ptr<SDL::Image_base> watch = first;
    // still held: survives clear()
    sdl.clear_managers();
    EXPECT_EQ(SDL::load_image("images/objects/box.png").get(), first.get());
    first.reset();
    second.reset();
    EXPECT_FALSE(watch.expired()); // the cache holds it
    sdl.clear_managers();
    // clear_managers drops cached entries that no caller still holds.
    EXPECT_TRUE(watch.expired());
    auto third = SDL::load_image("images/objects/box.png");
    EXPECT_EQ(SDL::width(third), 40);
}

TEST_F(Sdl_test, LiveTexturesCountWhatPicturesHoldUntilTheyGo) {
    // Starts from an empty cache so every count below comes from this test.
    sdl.clear_managers();
    const std::size_t before = SDL::m_live_textures;
    {
        auto [glow, s1] = SDL::create_rectangle(20, 20, 0, 0, 0, 0); // a tile and its highlight
        auto [plain, s2] = SDL::create_rectangle(20, 20, 0, 0, 255, 255);
        // Three textures: the glow rectangle's tile and its highlight, and the opaque rectangle's
        // tile.
        EXPECT_EQ(SDL::m_live_textures, before + 3);
        auto both = SDL::compose({plain, glow});
        // compose adds two: the composed picture and, since glow has one, its highlight.
        EXPECT_EQ(SDL::m_live_textures, before + 5);
        auto box = SDL::load_image("images/objects/box.png");
        // A plain load of box makes only its tile.
        EXPECT_EQ(SDL::m_live_textures, before + 6);
        // the highlight a later user asks for is made then, and counted
        auto lit = SDL::load_image("images/objects/box.png", true, true);
        EXPECT_EQ(SDL::m_live_textures, before + 7);
    }
    // Leaving the block frees the rectangles and the composition; the cached box keeps its tile
    // and the highlight made later, 2 in all.
    EXPECT_EQ(SDL::m_live_textures, before + 2) << "the cache still holds the box";
    sdl.clear_managers();
    EXPECT_EQ(SDL::m_live_textures, before);
}

TEST_F(Sdl_test, MaskAndHighlightAreLoadedWhenALaterUserNeedsThem) {
    auto plain = SDL::load_image("images/objects/box.png");
    EXPECT_TRUE(plain->mask.empty());
    EXPECT_EQ(plain->highlights[0], nullptr);
    auto masked = SDL::load_image("images/objects/box.png", true, true);
    // The later request fills in the same cached object rather than loading a second one.
    EXPECT_EQ(masked.get(), plain.get());
    ASSERT_FALSE(masked->mask.empty());
    EXPECT_NE(masked->highlights[0], nullptr);
    // The mask must match, pixel by pixel, the packer's mask of the same test picture.
    Bitmap_2 expected = Packer::mask_of(test_image(40, 30));
    for (std::size_t y = 0; y < 30; ++y)
        for (std::size_t x = 0; x < 40; ++x)
            ASSERT_EQ(masked->mask(x, y), expected(x, y)) << x << ", " << y;
}

TEST_F(Sdl_test, SurfaceOfASingleTileImage) {
    auto surface = SDL::load_surface("images/rooms/hall_map.png");
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, 600);
    EXPECT_EQ(surface->h, 300);
    for (auto [x, y] :
         {std::pair{0, 0}, std::pair{1, 0}, std::pair{599, 299}, std::pair{300, 17}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        // The test picture holds its own coordinates: the lowest byte is x, the next y and the
        // next x xor y, each modulo 256.
        std::uint32_t c = SDL::get_color(surface, x, y);
        EXPECT_EQ(c & 255, unsigned(x % 256));
        EXPECT_EQ(c >> 8 & 255, unsigned(y % 256));
        EXPECT_EQ(c >> 16 & 255, unsigned((x ^ y) % 256));
    }
    // the row read gives every pixel as the one-pixel read does
    std::vector<std::uint32_t> row;
    for (int y = 0; y < 300; ++y) {
        // get_row_colors refills `row` for each line; its size must be the width every time.
        SDL::get_row_colors(surface, y, row);
        ASSERT_EQ(row.size(), 600u);
        for (int x = 0; x < 600; ++x)
            ASSERT_EQ(row[std::size_t(x)], SDL::get_color(surface, x, y))
                << x << ", " << y;
    }
}

TEST_F(Sdl_test, ColoursAreReadFromHexText) {
    SDL_Color c = SDL::color("FF8000");
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 128);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(c.a, 255);
    SDL_Color k = SDL::black();
    // Black has zero colour and full alpha.
    EXPECT_EQ(k.r + k.g + k.b, 0);
    EXPECT_EQ(k.a, 255);
}

TEST_F(Sdl_test, FontsAreCachedByFileAndSize) {
    auto small = SDL::load_font("fonts/DejaVuSans.ttf", 20);
    auto again = SDL::load_font("fonts/DejaVuSans.ttf", 20);
    auto large = SDL::load_font("fonts/DejaVuSans.ttf", 40);
    EXPECT_EQ(small.get(), again.get());
    EXPECT_NE(small.get(), large.get());
    // Doubling the size about doubles the line height: twice the small height divided by the large
    // one truncates to 1.
    EXPECT_EQ(TTF_FontHeight(small->plain) * 2 / TTF_FontHeight(large->plain), 1);
    EXPECT_NE(small->asset.buffer(), nullptr); // a compressed entry: its bytes live with the font
    auto raw = SDL::load_font("fonts/raw.ttf", 20);
    // An uncompressed entry is read in place, so no buffer is kept with the font.
    EXPECT_EQ(raw->asset.buffer(), nullptr);
}

TEST_F(Sdl_test, TextsAreCachedByFontIdentityColourAndText) {
    auto font = SDL::load_font("fonts/DejaVuSans.ttf", 20);
    auto other = SDL::load_font("fonts/DejaVuSans.ttf", 30);
    auto text = SDL::create_text(font, "FFFFFF", "Hello");
    EXPECT_EQ(SDL::create_text(font, "FFFFFF", "Hello").get(), text.get());
    EXPECT_NE(SDL::create_text(font, "FF0000", "Hello").get(), text.get());
    EXPECT_NE(SDL::create_text(other, "FFFFFF", "Hello").get(), text.get());
    EXPECT_NE(SDL::create_outlined_text(font, "FFFFFF", "Hello").get(), text.get());
    // the same font opened again (after the first was freed) finds the same text
    font.reset();
    sdl.clear_managers();
    // The reopened font is a new object, yet the cached text is found again: the key does not rest
    // on the font object's address.
    auto reopened = SDL::load_font("fonts/DejaVuSans.ttf", 20);
    EXPECT_EQ(SDL::create_text(reopened, "FFFFFF", "Hello").get(), text.get());
}

TEST_F(Sdl_test, DebugTextsAreNeverCached) {
    auto font = SDL::load_font("fonts/DejaVuSans.ttf", 20);
    // Texts of this form bypass the cache, so each call makes a new texture.
    auto a = SDL::create_text(font, "FFFFFF", "[Debug info] 60 fps");
    auto b = SDL::create_text(font, "FFFFFF", "[Debug info] 60 fps");
    EXPECT_NE(a.get(), b.get());
}

TEST_F(Sdl_test, TextWithALineBreakIsWrapped) {
    auto font = SDL::load_font("fonts/DejaVuSans.ttf", 20);
    auto one = SDL::create_text(font, "FFFFFF", "Hello world");
    auto two = SDL::create_text(font, "FFFFFF", "Hello\nworld");
    // Two lines take at least twice one line's height, less 4 pixels of slack.
    EXPECT_GE(SDL::height(two), 2 * SDL::height(one) - 4);
    EXPECT_LE(SDL::width(two), 1920);
    sdl.begin();
    sdl.draw(two, 255, 0, 0, 0, SDL::width(two), SDL::height(two), 0, 0, SDL::width(two),
             SDL::height(two));
    // A band counts as lit when any pixel in it has red above 128, as the white glyphs do.
    auto lit = [&](int y0, int y1) {
        for (const Rgb& c : read(0, y0, SDL::width(two), y1 - y0))
            if (c.r > 128)
                return true;
        return false;
    };
    EXPECT_TRUE(lit(0, SDL::height(one)));
    EXPECT_TRUE(lit(SDL::height(one), SDL::height(two)));
}

TEST_F(Sdl_test, EmptyTextIsATransparentPixel) {
    auto font = SDL::load_font("fonts/DejaVuSans.ttf", 20);
    for (bool outlined : {false, true}) {
        SCOPED_TRACE(outlined);
        auto text = outlined ? SDL::create_outlined_text(font, "FFFFFF", "")
                             : SDL::create_text(font, "FFFFFF", "");
        // An empty text becomes a 1 × 1 transparent texture rather than failing; stretched to 50 ×
        // 50 it leaves the stage black.
        EXPECT_EQ(SDL::width(text), 1);
        EXPECT_EQ(SDL::height(text), 1);
        sdl.begin();
        sdl.draw(text, 255, 0, 0, 0, 1, 1, 0, 0, 50, 50);
        EXPECT_EQ(pixel(25, 25), (Rgb{0, 0, 0}));
    }
}

TEST_F(Sdl_test, OutlinedTextSitsInABlackBorder) {
    auto font = SDL::load_font("fonts/DejaVuSans.ttf", 40);
    auto plain = SDL::create_text(font, "FF0000", "I");
    auto outlined = SDL::create_outlined_text(font, "FF0000", "I");
    // The border adds at least 20 pixels to each side length.
    EXPECT_GE(SDL::width(outlined), SDL::width(plain) + 20);
    EXPECT_GE(SDL::height(outlined), SDL::height(plain) + 20);
    sdl.begin();
    // A white background makes the black border visible in the read.
    auto [white, s] = SDL::create_rectangle(400, 400, 255, 255, 255, 255);
    sdl.draw(white, 255, 0, 0, 0, 400, 400, 0, 0, 400, 400);
    sdl.draw(outlined, 255, 0, 0, 0, SDL::width(outlined), SDL::height(outlined), 0, 0,
             SDL::width(outlined), SDL::height(outlined));
    bool red = false;
    bool black = false;
    for (const Rgb& c : read(0, 0, SDL::width(outlined), SDL::height(outlined))) {
        red = red || (c.r > 200 && c.g < 50);
        black = black || (c.r < 30 && c.g < 30 && c.b < 30);
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(black);
}

TEST_F(Sdl_test, TextBeyondTheTextureLimitIsTiledAndDrawsTheSame) {
    auto font = SDL::load_font("fonts/DejaVuSans.ttf", 30);
    // the software renderer reports no limit (0): one texture
    SDL_RendererInfo info;
    SDL_GetRendererInfo(SDL::m_renderer, &info);
    // m_max_texture_width starts as the renderer's reported limit.
    EXPECT_EQ(SDL::m_max_texture_width, info.max_texture_width);
    SDL::m_max_texture_width = 0;
    SDL::m_max_texture_height = 0;
    std::string text = "A text far wider than five hundred and twelve pixels, on one line";
    auto whole = SDL::create_text(font, "FFFF00", text);
    EXPECT_EQ(whole->tiles.size(), 1U);
    // A limit of 256 forces the wide text into several tiles.
    SDL::m_max_texture_width = 256;
    SDL::m_max_texture_height = 256;
    auto tiled = SDL::create_outlined_text(font, "FFFF00", text);
    // The trailing space makes a different cache key, so this text is rendered under the 256 limit
    // instead of reusing `whole`.
    auto plain_tiled = SDL::create_text(font, "FFFF00", text + " ");
    EXPECT_GT(tiled->tiles.size(), 1U);
    EXPECT_GT(plain_tiled->tiles.size(), 1U);
    // Each tile has a highlight slot to match.
    EXPECT_EQ(plain_tiled->tiles.size(), plain_tiled->highlights.size());

    int w = SDL::width(whole);
    int h = SDL::height(whole);
    sdl.begin();
    sdl.draw(whole, 255, 0, 0, 0, w, h, 0, 0, w, h);
    sdl.draw(plain_tiled, 255, 0, 0, 0, w, h, 0, 200, w, h);
    // The tiled text must give exactly the same pixels as the single texture.
    EXPECT_EQ(read(0, 0, w, h), read(0, 200, w, h));
}

using Sdl_DeathTest = Sdl_test;

TEST_F(Sdl_DeathTest, MissingMaskIsFatal) {
    // The image is packaged without a mask, so asking for one exits.
    EXPECT_EXIT(SDL::load_image("images/rooms/wide.png", true, false), ::testing::ExitedWithCode(1),
                "Packaged asset images/rooms/wide.png.mask not found");
}

TEST_F(Sdl_DeathTest, MissingHighlightIsFatal) {
    EXPECT_EXIT(SDL::load_image("images/rooms/wide.png", false, true), ::testing::ExitedWithCode(1),
                "Packaged asset images/rooms/wide.png.0x0.HL not found");
}

TEST_F(Sdl_DeathTest, UnknownImageIsFatal) {
    EXPECT_EXIT(SDL::load_image("images/rooms/none.png"), ::testing::ExitedWithCode(1),
                "Packaged asset images/rooms/none.png not found");
}

TEST_F(Sdl_DeathTest, SurfaceOfATiledImageIsFatal) {
    // A surface can be made only from an image stored as one tile.
    EXPECT_EXIT(SDL::load_surface("images/rooms/wide.png"), ::testing::ExitedWithCode(1),
                "images/rooms/wide.png is not stored as one tile");
}

TEST_F(Sdl_DeathTest, UnknownFontIsFatal) {
    EXPECT_EXIT(SDL::load_font("fonts/none.ttf", 20), ::testing::ExitedWithCode(1),
                "Cannot load font fonts/none.ttf: no such entry in the packages");
}

/// Where the table `tag` of a TrueType file lies: its offset and length (0, 0 when absent).
std::pair<std::size_t, std::size_t> font_table(const std::string& font, const std::string& tag) {
    // Reads `bytes` bytes from offset `at` as a big-endian number.
    auto big_endian = [&](std::size_t at, int bytes) {
        std::size_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | static_cast<unsigned char>(font[at + std::size_t(i)]);
        return value;
    };
    // The 16-bit table count sits at offset 4 of the TrueType header; the table records start at
    // 12 and take 16 bytes each: tag, checksum, offset, length.
    const std::size_t tables = big_endian(4, 2);
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (font.compare(record, 4, tag) == 0)
            return {big_endian(record + 8, 4), big_endian(record + 12, 4)};
    }
    return {0, 0};
}

/// The font file with the bytes [from, to) overwritten by a pattern: a damaged copy.
std::string scribbled(std::string font, std::size_t from, std::size_t to) {
    // The pattern depends only on i, so the damage is the same on every run.
    for (std::size_t i = from; i < to; ++i)
        font[i] = static_cast<char>(0xA5 ^ (i * 31));
    return font;
}

/// UTF-8 of a character below U+0800.
std::string utf8(Uint32 character) {
    // ASCII takes one byte; up to U+07FF takes two, 110xxxxx then 10xxxxxx, e.g. U+00E9 gives 0xC3
    // 0xA9.
    if (character < 0x80)
        return std::string(1, char(character));
    return {char(0xC0 | character >> 6), char(0x80 | (character & 0x3F))};
}

// A damaged font stops the game when it is loaded, at its package and naming the entry, rather
// than on the first text it draws; what the check at load cannot reach stops the text, named
// the same way with the character whose glyph is damaged.
TEST_F(Sdl_DeathTest, DamagedFontIsFatalNamingTheEntryAndItsPackage) {
    const Orvane::Test::Forked_death_tests forked;
    const std::string font = file_bytes(font_path);
    const auto [glyphs, glyphs_size] = font_table(font, "glyf");
    ASSERT_GT(glyphs_size, 0u) << font_path << " has no glyph table";
    // Four damaged copies: 3000 bytes of junk, the first half of the font (compressed), the whole
    // glyph table scribbled, and only its second half scribbled.
    load_packages(std::vector<Packer::Entry>{
        raw_entry("fonts/garbage.ttf", std::string(3000, 'x')),
        compressed_entry("fonts/cut.ttf", font.substr(0, font.size() / 2)),
        raw_entry("fonts/glyphs.ttf", scribbled(font, glyphs, glyphs + glyphs_size)),
        raw_entry("fonts/late_glyphs.ttf",
                  scribbled(font, glyphs + glyphs_size / 2, glyphs + glyphs_size)),
    });
    struct Case {
        std::string file;
        std::string message;
    };
    // These entries land in general.data, which each message names first on its line. The fully
    // scribbled glyph table fails the check at load on the glyph for '.'.
    const Case cases[] = {
        {"fonts/garbage.ttf", "(^|\n)general\\.data: Cannot load font fonts/garbage\\.ttf: .+"},
        {"fonts/cut.ttf", "(^|\n)general\\.data: Cannot load font fonts/cut\\.ttf: .+"},
        {"fonts/glyphs.ttf", "(^|\n)general\\.data: Cannot load font fonts/glyphs\\.ttf: its "
                             "glyph for '.' is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EXIT(SDL::load_font(c.file, 20), ::testing::ExitedWithCode(1), c.message);
    }

    // glyphs past the printable ASCII ones damaged: the font loads and draws plain text
    auto late = SDL::load_font("fonts/late_glyphs.ttf", 20);
    EXPECT_GT(SDL::width(SDL::create_text(late, "FFFFFF", "Use with")), 0);
    Uint32 damaged = 0;
    // Searches up from U+00A0 for the first glyph the font claims to provide but cannot measure; a
    // text holding that character must then exit.
    for (Uint32 character = 0xA0; character < 0x800 && damaged == 0; ++character) {
        int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
        if (TTF_GlyphIsProvided32(late->plain, character) &&
            TTF_GlyphMetrics32(late->plain, character, &min_x, &max_x, &min_y, &max_y, &advance) !=
                0)
            damaged = character;
    }
    ASSERT_NE(damaged, 0u) << "no character below U+0800 lost its glyph";
    const std::string text = "Use " + utf8(damaged);
    const std::string message = "(^|\n)general\\.data: Cannot create text \"" + text +
                                "\" with font fonts/late_glyphs\\.ttf: its glyph for '" +
                                utf8(damaged) + "' is damaged";
    // The plain and the outlined text take the same path and give the same message.
    EXPECT_EXIT(SDL::create_text(late, "FFFFFF", text), ::testing::ExitedWithCode(1), message);
    EXPECT_EXIT(SDL::create_outlined_text(late, "FFFFFF", text), ::testing::ExitedWithCode(1),
                message);
}

// Every glyph outline of a font damaged (zeroed): each glyph still loads with its advance, so
// the font passes its check at load and draws every text blank. The first text with visible
// characters that it draws blank is named with the font and its package, once for the font;
// a healthy font and a text of spaces say nothing.
TEST_F(Sdl_test, ATextDrawnBlankIsNamedOnceWithTheFontAndItsPackage) {
    const std::string font = file_bytes(font_path);
    const auto [glyphs, glyphs_size] = font_table(font, "glyf");
    ASSERT_GT(glyphs_size, 0u) << font_path << " has no glyph table";
    // The glyph table is zeroed in full, while the rest of the font is kept.
    std::string outlines_lost = font;
    std::fill(outlines_lost.begin() + std::ptrdiff_t(glyphs),
              outlines_lost.begin() + std::ptrdiff_t(glyphs + glyphs_size), '\0');
    load_packages(std::vector<Packer::Entry>{raw_entry("fonts/blank.ttf", outlines_lost),
                                             raw_entry("fonts/whole.ttf", font)});
    struct Case {
        std::string file;
        std::string text;
        bool outlined;
        std::string said; // a regular expression; empty: nothing is said
    };
    // The package is matched with `.*` around it, since only its name general.data is fixed.
    const std::string named = "Warning: Text \"Use with\" drawn with font fonts/blank.ttf "
                              "\\(package .*general.data\\) is blank although it holds visible "
                              "characters: .*glyph outlines.*\n";
    // A healthy font says nothing, and neither does whitespace in the blank font. The first
    // visible text in the blank font is named; later texts in that font, even the same one, say
    // nothing.
    const Case cases[] = {
        {"fonts/whole.ttf", "Use with", false, ""},
        {"fonts/blank.ttf", " \t ", false, ""},
        {"fonts/blank.ttf", "Use with", true, named},
        // said once for the font
        {"fonts/blank.ttf", "Look at", false, ""},
        {"fonts/blank.ttf", "Use with", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " \"" + c.text + "\"");
        auto handle = SDL::load_font(c.file, 20);
        ::testing::internal::CaptureStderr();
        auto text = c.outlined ? SDL::create_outlined_text(handle, "FFFFFF", c.text)
                               : SDL::create_text(handle, "FFFFFF", c.text);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_GT(SDL::width(text), 0) << "the game goes on with the text";
        if (c.said.empty())
            EXPECT_EQ(err, "");
        else
            EXPECT_THAT(err, ::testing::MatchesRegex(c.said));
    }
}

TEST_F(Sdl_DeathTest, PixelOutsideASurfaceIsFatal) {
    auto surface = SDL::load_surface("images/rooms/hall_map.png");
    // x 600 equals the width, one past the last column (0 to 599).
    EXPECT_EXIT(SDL::get_color(surface, 600, 0), ::testing::ExitedWithCode(1),
                "outside a surface of 600x300");
}

} // namespace
} // namespace Orvane::Test
