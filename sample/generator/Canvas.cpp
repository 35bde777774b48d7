/*
 * Draws into an RGBA picture held in m_image, four bytes per pixel, row after row, and gives
 * pseudo-random numbers. Every drawing call ends in set(), which drops pixels outside the canvas,
 * so shapes may reach past its edges. A pixel is filled when its centre (i + 0.5, j + 0.5) falls
 * inside the shape. The outlined_* forms paint the outline colour first, then the same shape in
 * the wanted colour on top, inset by outline_width. text() builds each glyph out of small discs.
 */
#include "Canvas.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>

namespace Sample {

namespace {

// Thickness in pixels of every outline: how far outlined shapes inset their fill, and the stroke
// width of polygon edges.
constexpr double outline_width = 3;

/// The 5 x 7 dot font: seven rows of five columns per glyph, '#' for a dot.
struct Glyph {
    char c;
    std::array<const char*, 7> rows;
};

// Looked up by a linear scan. Holds upper-case letters, digits and a few punctuation marks only;
// any other character, the space included, is drawn as an empty cell.
constexpr Glyph glyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'-', {"     ", "     ", "     ", " ### ", "     ", "     ", "     "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", "     ", "  #  "}},
    {':', {"     ", "  #  ", "     ", "     ", "     ", "  #  ", "     "}},
    {'\'', {"  #  ", "  #  ", "     ", "     ", "     ", "     ", "     "}},
};

const Glyph* find_glyph(char c) {
    // Lower case shares the upper-case glyphs. The cast to unsigned char keeps bytes above 127
    // from reaching toupper as negative values.
    const char upper = char(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& glyph : glyphs)
        if (glyph.c == upper)
            return &glyph;
    // Null for a space or any character missing from the table. text() skips it but still moves on
    // by one cell.
    return nullptr;
}

// Splits only at '\n' and always gives at least one line: "" gives {""}, and "a\n" gives {"a",
// ""}.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    return lines;
}

} // namespace

// Every byte starts at 0, so the canvas begins as transparent black. The size is computed in
// size_t so width * height * 4 cannot wrap in unsigned int.
Canvas::Canvas(unsigned int width, unsigned int height) {
    m_image.width = width;
    m_image.height = height;
    m_image.pixels.assign(std::size_t(width) * height * 4, 0);
}

// No bounds check: x must be below width() and y below height().
Colour Canvas::at(unsigned int x, unsigned int y) const {
    const std::size_t i = (std::size_t(y) * m_image.width + x) * 4;
    return {m_image.pixels[i], m_image.pixels[i + 1], m_image.pixels[i + 2], m_image.pixels[i + 3]};
}

// Writes outside the canvas are dropped without notice. The colour replaces the pixel, alpha
// included; nothing is blended.
void Canvas::set(int x, int y, Colour colour) {
    if (x < 0 || y < 0 || x >= int(m_image.width) || y >= int(m_image.height))
        return;
    const std::size_t i = (std::size_t(y) * m_image.width + std::size_t(x)) * 4;
    m_image.pixels[i] = colour.r;
    m_image.pixels[i + 1] = colour.g;
    m_image.pixels[i + 2] = colour.b;
    m_image.pixels[i + 3] = colour.a;
}

// Pixels of `part` with alpha 0 are skipped. Any other alpha overwrites the destination
// completely.
void Canvas::paste(const Canvas& part, int x, int y) {
    for (unsigned int v = 0; v < part.height(); ++v)
        for (unsigned int u = 0; u < part.width(); ++u) {
            const Colour c = part.at(u, v);
            if (c.a != 0)
                set(x + int(u), y + int(v), c);
        }
}

void Canvas::fill(Colour colour) { rect(0, 0, width(), height(), colour); }

// t runs from 0 on row y0 to 1 on row y1 - 1. With y0 = 0 and y1 = 5, rows 0 to 4 get t = 0, 0.25,
// 0.5, 0.75, 1. A single row gets `top`. (b - a) is computed in int, so a channel can fall as well
// as rise.
void Canvas::vertical_gradient(int y0, int y1, Colour top, Colour bottom) {
    const auto mix = [](std::uint8_t a, std::uint8_t b, double t) {
        return std::uint8_t(std::lround(a + (b - a) * t));
    };
    for (int y = y0; y < y1; ++y) {
        const double t = y1 - y0 > 1 ? double(y - y0) / (y1 - y0 - 1) : 0.0;
        const Colour c{mix(top.r, bottom.r, t), mix(top.g, bottom.g, t), mix(top.b, bottom.b, t),
                       mix(top.a, bottom.a, t)};
        for (int x = 0; x < int(width()); ++x)
            set(x, y, c);
    }
}

// Covers the pixels whose centres lie in [x, x + w). For x = 1.2 and w = 2: x0 = ceil(0.7) = 1 and
// x1 = ceil(2.7) = 3, so columns 1 and 2 are filled (centres 1.5 and 2.5). A width or height of
// zero or less draws nothing.
void Canvas::rect(double x, double y, double w, double h, Colour colour) {
    const int x0 = std::max(0, int(std::ceil(x - 0.5)));
    const int x1 = std::min(int(width()), int(std::ceil(x + w - 0.5)));
    const int y0 = std::max(0, int(std::ceil(y - 0.5)));
    const int y1 = std::min(int(height()), int(std::ceil(y + h - 0.5)));
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i)
            set(i, j, colour);
}

void Canvas::rounded_rect(double x, double y, double w, double h, double radius, Colour colour) {
    // The corner radius is capped at half the shorter side. The shape is two crossing rectangles
    // plus four corner discs; they overlap in the same colour, so the overlap does not show.
    radius = std::min({radius, w / 2, h / 2});
    rect(x + radius, y, w - 2 * radius, h, colour);
    rect(x, y + radius, w, h - 2 * radius, colour);
    disc({x + radius, y + radius}, radius, colour);
    disc({x + w - radius, y + radius}, radius, colour);
    disc({x + radius, y + h - radius}, radius, colour);
    disc({x + w - radius, y + h - radius}, radius, colour);
}

// Scans the bounding box, both ends included. A pixel is set when its centre is within `radius` of
// the centre. A radius of zero or less draws nothing.
void Canvas::disc(Dot centre, double radius, Colour colour) {
    if (radius <= 0)
        return;
    const int y0 = std::max(0, int(std::floor(centre.y - radius)));
    const int y1 = std::min(int(height()) - 1, int(std::ceil(centre.y + radius)));
    const int x0 = std::max(0, int(std::floor(centre.x - radius)));
    const int x1 = std::min(int(width()) - 1, int(std::ceil(centre.x + radius)));
    for (int j = y0; j <= y1; ++j)
        for (int i = x0; i <= x1; ++i) {
            const double dx = i + 0.5 - centre.x, dy = j + 0.5 - centre.y;
            if (dx * dx + dy * dy <= radius * radius)
                set(i, j, colour);
        }
}

// Scanline fill by the even-odd rule, so self-crossing outlines leave holes. At each row centre it
// collects the x where edges cross, sorts them, and fills between pairs.
void Canvas::polygon(const std::vector<Dot>& points, Colour colour) {
    if (points.size() < 3)
        return;
    double top = points[0].y, bottom = points[0].y;
    for (const Dot& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int y0 = std::max(0, int(std::floor(top)));
    const int y1 = std::min(int(height()) - 1, int(std::ceil(bottom)));
    std::vector<double> crossings;
    for (int j = y0; j <= y1; ++j) {
        const double y = j + 0.5;
        crossings.clear();
        for (std::size_t k = 0; k < points.size(); ++k) {
            const Dot& a = points[k];
            const Dot& b = points[(k + 1) % points.size()];
            // half-open in y, so a vertex shared by two edges counts once
            if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y))
                crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        // With an odd number of crossings, the last one has no partner and is ignored.
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Same pixel-centre rule as rect(): columns with centres in [left crossing, right
            // crossing) are filled.
            const int x0 = std::max(0, int(std::ceil(crossings[k] - 0.5)));
            const int x1 = std::min(int(width()), int(std::ceil(crossings[k + 1] - 0.5)));
            for (int i = x0; i < x1; ++i)
                set(i, j, colour);
        }
    }
}

// A quadrilateral w wide around the segment, with a disc of radius w / 2 at each end for round
// caps. For a = (0, 0), b = (10, 0) and w = 4: nx = 0 and ny = 2, so the band covers y from -2 to
// 2. A zero-length line is just one disc.
void Canvas::line(Dot a, Dot b, double w, Colour colour) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length > 0) {
        const double nx = -dy / length * w / 2, ny = dx / length * w / 2;
        polygon({{a.x + nx, a.y + ny},
                 {b.x + nx, b.y + ny},
                 {b.x - nx, b.y - ny},
                 {a.x - nx, a.y - ny}},
                colour);
    }
    disc(a, w / 2, colour);
    disc(b, w / 2, colour);
}

// When w or h is 6 or less, the inner rectangle has no size left, and only the outline colour
// shows.
void Canvas::outlined_rect(double x, double y, double w, double h, Colour colour) {
    rect(x, y, w, h, Palette::outline);
    rect(x + outline_width, y + outline_width, w - 2 * outline_width, h - 2 * outline_width,
         colour);
}

void Canvas::outlined_rounded_rect(double x, double y, double w, double h, double radius,
                                   Colour colour) {
    // The inner corner radius shrinks by the outline width, so inner and outer corners share
    // centres and the band stays even around the curve.
    rounded_rect(x, y, w, h, radius, Palette::outline);
    rounded_rect(x + outline_width, y + outline_width, w - 2 * outline_width, h - 2 * outline_width,
                 radius - outline_width, colour);
}

void Canvas::outlined_disc(Dot centre, double radius, Colour colour) {
    disc(centre, radius, Palette::outline);
    disc(centre, radius - outline_width, colour);
}

// Fills first, then strokes every edge, the closing edge included. The stroke straddles the
// boundary, so half of outline_width lies outside the filled area.
void Canvas::outlined_polygon(const std::vector<Dot>& points, Colour colour) {
    polygon(points, colour);
    for (std::size_t k = 0; k < points.size(); ++k)
        line(points[k], points[(k + 1) % points.size()], outline_width, Palette::outline);
}

// Each character cell is 6 pitches wide (5 dots and a gap), and each line is 9 pitches tall (7
// dots and 2 of gap). The trailing gap is subtracted so the block centres on `centre`. For "HI" at
// pitch 2: line_width = 2 * 6 * 2 - 2 = 22, so the line starts 11 pixels left of centre.x. Dots
// have radius 0.42 pitch, so neighbouring dots stay apart.
void Canvas::text(const std::string& text, Dot centre, double pitch, Colour colour, bool outlined) {
    const std::vector<std::string> lines = split_lines(text);
    const double line_height = 9 * pitch;
    const double block_height = double(lines.size()) * line_height - 2 * pitch;
    const double radius = pitch * 0.42;
    // Pass 0 draws every outline dot, 2 pixels wider, before pass 1 draws any fill. This way no
    // neighbour's outline covers a fill dot. When `outlined` is false, only pass 1 runs.
    for (int pass = outlined ? 0 : 1; pass < 2; ++pass) {
        for (std::size_t l = 0; l < lines.size(); ++l) {
            // Width counts bytes, so each byte of a multi-byte UTF-8 character takes its own cell.
            const double line_width = double(lines[l].size()) * 6 * pitch - pitch;
            const double left = centre.x - line_width / 2;
            const double top = centre.y - block_height / 2 + double(l) * line_height;
            for (std::size_t k = 0; k < lines[l].size(); ++k) {
                const Glyph* glyph = find_glyph(lines[l][k]);
                if (glyph == nullptr)
                    continue;
                for (int row = 0; row < 7; ++row)
                    for (int column = 0; column < 5; ++column) {
                        if (glyph->rows[std::size_t(row)][column] != '#')
                            continue;
                        const Dot dot{left + (double(k) * 6 + column + 0.5) * pitch,
                                      top + (row + 0.5) * pitch};
                        if (pass == 0)
                            disc(dot, radius + 2, Palette::outline);
                        else
                            disc(dot, radius, colour);
                    }
            }
        }
    }
}

// The state goes through three shift-and-xor steps, then is multiplied by a constant. The top 53
// bits of the product, times 2^-53, give a value in [0, 1) that never reaches 1.
double Random::uniform() {
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    const std::uint64_t x = m_state * 0x2545F4914F6CDD1DULL;
    return double(x >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace Sample
