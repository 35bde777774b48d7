// What a drawn part of a picture shows at its edges: the cell of a sheet, and nothing of the
// cells around it, at fractional places and at scales below, at and above one. The platform
// tests run this on SDL's software renderer; the OpenGL tests run it again on Mesa's OpenGL
// (offscreen video driver), whose linear filter reads texels beyond the source rectangle
// unless the drawing keeps it inside.

#include <algorithm>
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

} // namespace
} // namespace Orvane::Test
