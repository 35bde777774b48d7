// What a drawn part of a picture shows at its edges: the cell of a sheet, and nothing of the
// cells around it, at fractional places and at scales below, at and above one. The platform
// tests run this on SDL's software renderer; the OpenGL tests run it again on Mesa's OpenGL
// (offscreen video driver), whose linear filter reads texels beyond the source rectangle
// unless the drawing keeps it inside. Then where the parts of a tiled picture meet, in windows
// of several sizes: no gap, no overlap, each part's pixels at their place.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/Sdl_fixture.h"

namespace Orvane::Test {
namespace {

using Third_party::SDL;

struct Rgba {
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    unsigned char a = 0;
};

/// A sheet of `columns` x `rows` cells of `cell_w` x `cell_h` pixels, each filled with its own
/// colour; `colour` gives it.
template <typename Colour>
Packer::Image sheet(unsigned int columns, unsigned int rows, unsigned int cell_w,
                    unsigned int cell_h, Colour colour) {
    Packer::Image image{columns * cell_w, rows * cell_h, {}};
    for (unsigned int y = 0; y < image.height; ++y)
        for (unsigned int x = 0; x < image.width; ++x) {
            const Rgba c = colour(x / cell_w, y / cell_h);
            image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
        }
    return image;
}

// 4 x 3 cells of 20 x 16: cell (1, 1) is clear, like the sky around a head; cell (2, 1) is
// opaque with a neighbour on every side
constexpr unsigned int cell_w = 20;
constexpr unsigned int cell_h = 16;
Rgba grid_colour(unsigned int column, unsigned int row) {
    if (column == 1 && row == 1)
        return {0, 0, 0, 0};
    return {static_cast<unsigned char>(20 + 60 * column), static_cast<unsigned char>(30 + 90 * row),
            static_cast<unsigned char>(column == 2 && row == 1 ? 10 : 160), 255};
}

// one row of six cells of 100 x 20: 600 pixels make two tiles, of 301 and 299 pixels, so that
// cell 1 lies inside the first tile, cell 3 across the seam and cells 4 and 5 in the second;
// cell 4 is clear
constexpr unsigned int wide_cell_w = 100;
constexpr unsigned int wide_cell_h = 20;
Rgba wide_colour(unsigned int column, unsigned int) {
    if (column == 4)
        return {0, 0, 0, 0};
    return {static_cast<unsigned char>(30 + 40 * column), 90, static_cast<unsigned char>(200 - 30 * column),
            255};
}

// the objects folder gives the pictures highlight tiles
const std::string grid_file = "images/objects/grid_sheet.png";
const std::string wide_file = "images/objects/wide_sheet.png";
// every pixel tells its place (Test::test_image)
const std::string places_file = "images/animations/places.png";

/// Where a cell is drawn: its top-left corner at a fractional place, scaled by `scale`.
struct Placement {
    double x;
    double y;
    double scale;
};
const std::vector<Placement> placements = {
    {100.25, 200.6, 0.63}, // a character's scale, as in the quay
    {300.5, 200.5, 1.0},   // pixel centres on texel borders
    {500.3, 100.7, 2.5},   // zoomed in
};

const Rgb background{255, 255, 255};

/// `over` drawn on `under` at opacity `alpha`, as the blend mode mixes them.
Rgb blend(const Rgb& under, const Rgb& over, int alpha) {
    auto mix = [alpha](int u, int o) { return u + (o - u) * alpha / 255; };
    return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b)};
}

bool near(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

std::ostream& operator<<(std::ostream& out, const Placement& p) {
    return out << "at (" << p.x << ", " << p.y << ") scaled " << p.scale;
}

class Sdl_source_edges_test : public Sdl_test {
  protected:
    void SetUp() override {
        load_packages(std::vector<Packer::Entry>{
            image_entry(grid_file, sheet(4, 3, cell_w, cell_h, grid_colour)),
            image_entry(wide_file, sheet(6, 1, wide_cell_w, wide_cell_h, wide_colour)),
            image_entry(places_file, test_image(60, 40)),
        });
        int width = 1920;
        int height = 1080;
        sdl.init(width, height, false);
        sdl.update_view();
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(SDL::m_renderer, &info);
        // the OpenGL tests ask for OpenGL; where it does not open, SDL's software renderer
        // stands in and these would test that one again
        const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if (asked != nullptr && std::string(asked) != info.name)
            GTEST_SKIP() << "the " << asked << " renderer does not open here (" << info.name
                         << " did)";
    }

    /// Draws the cell (source rectangle in picture pixels) of `image` over a white stage, then
    /// checks the pixels around its target: each shows the background or `expected` (the
    /// cell as drawn), none a mix with another cell, and those at least two pixels inside the
    /// target show `expected`. Returns the number of wrong pixels.
    int check_cell(const SDL::Image_handle& image, int sx, int sy, int sw, int sh,
                   const Placement& at, unsigned char alpha, unsigned char highlight,
                   const Rgb& expected) {
        sdl.draw_rectangle(960, 540, 1920, 1080, 255, 255, 255, 255, true);
        const double tw = sw * at.scale;
        const double th = sh * at.scale;
        sdl.draw(image, alpha, highlight, sx, sy, sw, sh, at.x, at.y, tw, th);
        const int x0 = int(std::floor(at.x)) - 2;
        const int y0 = int(std::floor(at.y)) - 2;
        const int w = int(std::ceil(at.x + tw)) + 2 - x0;
        const int h = int(std::ceil(at.y + th)) + 2 - y0;
        const std::vector<Rgb> got = read(x0, y0, w, h);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb& p = got[std::size_t(y) * std::size_t(w) + std::size_t(x)];
                const double cx = x0 + x + 0.5;
                const double cy = y0 + y + 0.5;
                const bool inside = cx >= at.x + 2 && cx <= at.x + tw - 2 && cy >= at.y + 2 &&
                                    cy <= at.y + th - 2;
                const bool right = inside ? near(p, expected)
                                          : near(p, expected) || near(p, background);
                if (!right && ++wrong <= 3)
                    ADD_FAILURE() << "pixel (" << x0 + x << ", " << y0 + y << ") is " << p
                                  << ", expected " << expected
                                  << (inside ? "" : " or the background");
            }
        return wrong;
    }
};

TEST_F(Sdl_source_edges_test, EachCellOfASheetShowsNothingOfItsNeighbours) {
    auto image = SDL::load_image(grid_file);
    ASSERT_EQ(image->tiles.size(), 1U);
    for (unsigned int row = 0; row < 3; ++row)
        for (unsigned int column = 0; column < 4; ++column)
            for (const Placement& at : placements) {
                SCOPED_TRACE("cell (" + std::to_string(column) + ", " + std::to_string(row) +
                             ") " + ::testing::PrintToString(at));
                const Rgba c = grid_colour(column, row);
                const Rgb expected = c.a == 0 ? background : Rgb{c.r, c.g, c.b};
                EXPECT_EQ(check_cell(image, int(column * cell_w), int(row * cell_h), int(cell_w),
                                     int(cell_h), at, 255, 0, expected),
                          0);
            }
}

TEST_F(Sdl_source_edges_test, CellsOfATiledSheetShowNothingOfTheirNeighbours) {
    auto image = SDL::load_image(wide_file);
    ASSERT_EQ(image->tiles.size(), 2U);
    for (unsigned int column : {1U, 3U, 4U, 5U})
        for (const Placement& at : placements) {
            SCOPED_TRACE("cell " + std::to_string(column) + " " + ::testing::PrintToString(at));
            const Rgba c = wide_colour(column, 0);
            const Rgb expected = c.a == 0 ? background : Rgb{c.r, c.g, c.b};
            EXPECT_EQ(check_cell(image, int(column * wide_cell_w), 0, int(wide_cell_w),
                                 int(wide_cell_h), at, 255, 0, expected),
                      0);
        }
}

TEST_F(Sdl_source_edges_test, AFadedOrHighlightedCellShowsNothingOfItsNeighbours) {
    auto image = SDL::load_image(grid_file, false, true);
    const Rgba c = grid_colour(2, 1);
    const Rgb cell{c.r, c.g, c.b};
    const Packer::Image bright = Packer::highlight_of(plain_image(1, 1, c.r, c.g, c.b));
    const Rgb glow{bright.pixels[0], bright.pixels[1], bright.pixels[2]};
    struct Case {
        const char* name;
        unsigned char alpha;
        unsigned char highlight;
        Rgb expected;
    };
    for (const Case& k : {Case{"faded", 128, 0, blend(background, cell, 128)},
                          Case{"highlighted", 255, 255, glow},
                          Case{"half highlighted", 255, 128, blend(cell, glow, 128)}})
        for (const Placement& at : placements) {
            SCOPED_TRACE(std::string(k.name) + " " + ::testing::PrintToString(at));
            EXPECT_EQ(check_cell(image, int(2 * cell_w), int(cell_h), int(cell_w), int(cell_h), at,
                                 k.alpha, k.highlight, k.expected),
                      0);
        }
}

// Only the edges are kept from the texels beyond: a part copied one to one onto whole pixels
// shows each of its pixels as it is, unblurred.
TEST_F(Sdl_source_edges_test, APartCopiedOneToOneShowsItsPixelsAsTheyAre) {
    auto image = SDL::load_image(places_file);
    sdl.begin();
    sdl.draw(image, 255, 0, 7, 5, 30, 20, 200, 300, 30, 20);
    const std::vector<Rgb> got = read(200, 300, 30, 20);
    int wrong = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const Rgb& p = got[std::size_t(y) * 30 + std::size_t(x)];
            const Rgb expected = test_image_pixel(unsigned(7 + x), unsigned(5 + y));
            if (p != expected && ++wrong <= 3)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << p << ", expected "
                              << expected;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(pixel(199, 310), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(230, 310), (Rgb{0, 0, 0}));
}

// The interior of a part drawn through the clamped edges is the copy's own mapping: drawn
// once by draw() and once by a plain copy of the same rectangle, a part whose pixels tell
// their place shows the same pixels wherever the clamped strips along its edges do not reach.
// A clamp strip of another width than half a texel would stretch the part between the strips.
TEST_F(Sdl_source_edges_test, InsideItsEdgesAPartShowsWhatAPlainCopyShows) {
    auto image = SDL::load_image(places_file);
    ASSERT_EQ(image->tiles.size(), 1U);
    const SDL_Rect source{7, 5, 30, 20};
    // whole pixels at the edges, or a quarter past them, which the software renderer keeps as
    // they are: there too both copies fill the same pixels
    for (const Placement& at : {Placement{100, 200, 2.5}, Placement{300.25, 400.25, 0.6},
                                Placement{600, 100, 1.7}, Placement{900.25, 300, 0.8}}) {
        SCOPED_TRACE(::testing::PrintToString(at));
        const SDL_FRect target{float(at.x), float(at.y), float(source.w * at.scale),
                               float(source.h * at.scale)};
        const int x0 = int(target.x);
        const int y0 = int(target.y);
        const int w = int(std::ceil(target.w)) + 1;
        const int h = int(std::ceil(target.h)) + 1;
        sdl.begin();
        sdl.draw(image, 255, 0, source.x, source.y, source.w, source.h, at.x, at.y, target.w,
                 target.h);
        const std::vector<Rgb> drawn = read(x0, y0, w, h);
        sdl.begin();
        SDL_SetTextureAlphaMod(image->tiles[0], 255);
        SDL_RenderCopyF(SDL::m_renderer, image->tiles[0], &source, &target);
        const std::vector<Rgb> copied = read(x0, y0, w, h);
        // the strips within half a texel of the edges, and a pixel more
        const double margin = 0.5 * at.scale + 1;
        int compared = 0;
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double cx = x0 + x + 0.5;
                const double cy = y0 + y + 0.5;
                if (cx < target.x + margin || cx > target.x + target.w - margin ||
                    cy < target.y + margin || cy > target.y + target.h - margin)
                    continue;
                ++compared;
                const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
                if (!near(drawn[i], copied[i]) && ++wrong <= 3)
                    ADD_FAILURE() << "pixel (" << x0 + x << ", " << y0 + y << ") is " << drawn[i]
                                  << ", a plain copy shows " << copied[i];
            }
        EXPECT_GT(compared, 0);
        EXPECT_EQ(wrong, 0);
    }
}

// ---- Where the parts of a tiled picture meet ----

// Pictures of a room's background size, 4 x 3 parts: one white, one whose pixels tell their
// place (red the column, green the row, each mod 256) without the holes of Test::test_image,
// so that a linear filter's blend of two neighbours tells the place between them.
const std::string white_file = "images/rooms/white.png";
const std::string ruled_file = "images/rooms/ruled.png";

Packer::Image ruled_picture(unsigned int width, unsigned int height) {
    Packer::Image image{width, height, {}};
    image.pixels.reserve(std::size_t{width} * height * 4);
    for (unsigned int y = 0; y < height; ++y)
        for (unsigned int x = 0; x < width; ++x)
            image.pixels.insert(image.pixels.end(), {static_cast<unsigned char>(x),
                                                     static_cast<unsigned char>(y), 128, 255});
    return image;
}

const Packer::Package_set& seam_packages() {
    static const Packer::Package_set packages = Packer::build({
        image_entry(white_file, plain_image(1920, 1080, 255, 255, 255)),
        image_entry(ruled_file, ruled_picture(1920, 1080)),
    });
    return packages;
}

/// A window's size in pixels.
struct Window_size {
    int width;
    int height;
};

std::ostream& operator<<(std::ostream& out, const Window_size& size) {
    return out << size.width << " x " << size.height;
}

/// What draw() is asked to show: a source rectangle of the picture at a place of the view,
/// scaled by `scale`.
struct Shown_part {
    const char* name;
    int x_source;
    int y_source;
    int w_source;
    int h_source;
    double x;
    double y;
    double scale;
};

/// Where the window shows the view: its window pixels (left, top, right and bottom, the last
/// two excluded), and the window pixels to one view pixel.
struct Stage {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    float scale_x = 1;
    float scale_y = 1;
};

class Sdl_seams_test : public ::testing::TestWithParam<Window_size> {
  protected:
    void SetUp() override {
        load_packages(seam_packages());
        int width = GetParam().width;
        int height = GetParam().height;
        sdl.init(width, height, false);
        sdl.update_view();
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(SDL::m_renderer, &info);
        const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if (asked != nullptr && std::string(asked) != info.name)
            GTEST_SKIP() << "the " << asked << " renderer does not open here (" << info.name
                         << " did)";
        // the stage is where begin() leaves black between the grey bars
        SDL_RenderGetScale(SDL::m_renderer, &stage.scale_x, &stage.scale_y);
        sdl.begin();
        const std::vector<Uint32> frame = window();
        auto black = [&](int x, int y) { return (frame[index(x, y)] & 0xFFFFFF) == 0; };
        while (stage.left < width - 1 && !black(stage.left, height / 2))
            ++stage.left;
        while (stage.top < height - 1 && !black(width / 2, stage.top))
            ++stage.top;
        for (stage.right = stage.left; stage.right < width && black(stage.right, height / 2);)
            ++stage.right;
        for (stage.bottom = stage.top; stage.bottom < height && black(width / 2, stage.bottom);)
            ++stage.bottom;
    }

    /// Every pixel of the window, bars included, row by row, as ARGB; the view is fitted to
    /// the window again afterwards.
    std::vector<Uint32> window() {
        const Window_size size = GetParam();
        SDL_RenderSetLogicalSize(SDL::m_renderer, 0, 0);
        std::vector<Uint32> pixels(std::size_t(size.width) * std::size_t(size.height));
        SDL_RenderReadPixels(SDL::m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             size.width * 4);
        sdl.update_view();
        return pixels;
    }

    std::size_t index(int x, int y) const {
        return std::size_t(y) * std::size_t(GetParam().width) + std::size_t(x);
    }

    /// The window pixels whose centres lie at least a pixel inside what `part` covers, within
    /// the stage: left, top, right, bottom, the last two excluded.
    std::array<int, 4> inside(const Shown_part& part) const {
        const double left = stage.left + part.x * stage.scale_x;
        const double top = stage.top + part.y * stage.scale_y;
        const double right = left + part.w_source * part.scale * stage.scale_x;
        const double bottom = top + part.h_source * part.scale * stage.scale_y;
        return {std::max(stage.left, int(std::ceil(left + 0.5))),
                std::max(stage.top, int(std::ceil(top + 0.5))),
                std::min(stage.right, int(std::floor(right - 0.5))),
                std::min(stage.bottom, int(std::floor(bottom - 0.5)))};
    }

    void draw(const SDL::Image_handle& image, unsigned char alpha, const Shown_part& part) {
        sdl.begin();
        sdl.draw(image, alpha, 0, part.x_source, part.y_source, part.w_source, part.h_source,
                 part.x, part.y, part.w_source * part.scale, part.h_source * part.scale);
    }

    SDL sdl;
    Stage stage;
};

// a background as the camera shows it, and a character's sheet cell across the joins of its
// parts
const std::vector<Shown_part> shown_parts = {
    {"the whole picture", 0, 0, 1920, 1080, 0, 0, 1.0},
    {"scrolled", 300, 0, 1620, 1080, 0, 0, 1.0},
    {"beyond the top-left corner", 0, 0, 1920, 1080, -300.4, -20.7, 1.0},
    {"zoomed in", 500, 200, 1000, 600, -37.3, 10.6, 1.37},
    {"a cell at a character's scale", 400, 300, 600, 500, 700.3, 150.6, 0.63},
};

// Drawn at half opacity over the black stage, a white picture shows one grey over all it
// covers: a pixel that no part covers stays black, one that two cover is lighter.
TEST_P(Sdl_seams_test, PartsOfAPictureMeetWithoutAGapOrAnOverlap) {
    auto image = SDL::load_image(white_file);
    ASSERT_EQ(image->tiles.size(), 12U);
    for (const Shown_part& part : shown_parts) {
        SCOPED_TRACE(part.name);
        draw(image, 128, part);
        const std::vector<Uint32> frame = window();
        const auto [left, top, right, bottom] = inside(part);
        int wrong = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const int grey = int(frame[index(x, y)] & 255);
                if (std::abs(grey - 128) > 2 && ++wrong <= 3)
                    ADD_FAILURE() << "window pixel (" << x << ", " << y << ") is " << grey
                                  << ", expected 128"
                                  << (grey < 128 ? " (no part there)" : " (two parts there)");
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Each part shows its own pixels at their place, up to the join: the place that a pixel of the
// window shows, read from its colour, is the one that the view's scale puts there, within what
// the filter and the pixels' rounding move it.
TEST_P(Sdl_seams_test, EachPartShowsItsPixelsAtTheirPlaceUpToTheJoin) {
    auto image = SDL::load_image(ruled_file);
    ASSERT_EQ(image->tiles.size(), 12U);
    for (const Shown_part& part : shown_parts) {
        SCOPED_TRACE(part.name);
        draw(image, 255, part);
        const std::vector<Uint32> frame = window();
        const auto [left, top, right, bottom] = inside(part);
        // picture pixels to one window pixel
        const double per_x = 1 / (part.scale * stage.scale_x);
        const double per_y = 1 / (part.scale * stage.scale_y);
        // the picture's place at the centre of a window pixel, as the colour of a filtered
        // pixel tells it (a pixel's colour is its centre's)
        const auto place_x = [&](int x) {
            return part.x_source + ((x + 0.5 - stage.left) / stage.scale_x - part.x) / part.scale -
                   0.5;
        };
        const auto place_y = [&](int y) {
            return part.y_source + ((y + 0.5 - stage.top) / stage.scale_y - part.y) / part.scale -
                   0.5;
        };
        // how far the colour may be from the place: a window pixel's worth of picture pixels
        // for the edges put on whole window pixels, and one for the filter held at a part's
        // edge texels
        const double slack_x = per_x + 1;
        const double slack_y = per_y + 1;
        // the distance between a colour and a place, mod 256; none near a wrap of the colour
        const auto off = [](int colour, double place, double slack) {
            const double wrapped = std::fmod(place, 256.0);
            if (wrapped < slack + 1 || wrapped > 255 - slack - 1)
                return 0.0;
            return std::abs(colour - wrapped);
        };
        int wrong = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const Uint32 p = frame[index(x, y)];
                const double across = off(int(p >> 16 & 255), place_x(x), slack_x);
                const double down = off(int(p >> 8 & 255), place_y(y), slack_y);
                if ((across > slack_x || down > slack_y) && ++wrong <= 3)
                    ADD_FAILURE() << "window pixel (" << x << ", " << y << ") shows ("
                                  << (p >> 16 & 255) << ", " << (p >> 8 & 255)
                                  << "), the picture's place there is (" << place_x(x) << ", "
                                  << place_y(y) << ") mod 256";
            }
        EXPECT_EQ(wrong, 0);
    }
}

// the sizes the view is seen at most, and some that round the parts' edges differently:
// letterboxed, pillarboxed, and scaled up
INSTANTIATE_TEST_SUITE_P(Window_sizes, Sdl_seams_test,
                         ::testing::Values(Window_size{1280, 720}, Window_size{1366, 768},
                                           Window_size{1600, 900}, Window_size{1440, 900},
                                           Window_size{1024, 768}, Window_size{1000, 1000},
                                           Window_size{2560, 1440}, Window_size{1920, 1080}),
                         [](const ::testing::TestParamInfo<Window_size>& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

} // namespace
} // namespace Orvane::Test
