// The character sheets: idle, head, mouth and walk sheets of Mara, Pip and Ferran, on the grids
// their character files give. Idle, head and mouth sheets have row 0 facing right and row 1
// facing left; walk sheets have the rows down, right, left and up. Idle bodies are drawn without
// a head: the head sheet is placed on the body at the gap the character file gives. A walking
// character shows its walk sheet alone, so each walk frame carries the whole character: the
// head of the head sheet (seen from the front or the back on the down and up rows) and the
// mouth at rest, where they stand on the idle body.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "Families.h"

namespace Sample {

namespace {

using namespace Palette;

const std::string folder = "images/characters/";

constexpr Colour skin{236, 190, 150, 255};
constexpr Colour dark_cloth{48, 52, 70, 255};
constexpr Colour boots{60, 40, 34, 255};
constexpr Colour hair{92, 56, 36, 255};
constexpr Colour mara_coat{255, 210, 63, 255}; // FFD23F, her speech colour
constexpr Colour pip_fur{224, 176, 128, 255};  // E0B080
constexpr Colour pip_dark{140, 96, 60, 255};
constexpr Colour ferran_sweater{158, 201, 255, 255}; // 9EC9FF
constexpr Colour beard{214, 214, 220, 255};
constexpr Colour cap{40, 50, 90, 255};
constexpr Colour lips{150, 50, 50, 255};

enum class View { front, right, left, back };

/// Which way a sheet row faces: idle, head and mouth rows, then walk rows.
View idle_row(int row) { return row == 0 ? View::right : View::left; }
View walk_row(int row) {
    constexpr View rows[] = {View::front, View::right, View::left, View::back};
    return rows[row];
}

/// Draws in one cell in the cell's own coordinates, written for a figure facing right; a cell
/// facing left is drawn mirrored.
class Cell {
  public:
    Cell(Canvas& canvas, double x, double y, double width, bool mirrored)
        : m_c(canvas), m_x(x), m_y(y), m_w(width), m_mirrored(mirrored) {}

    Dot at(double x, double y) const { return {m_x + (m_mirrored ? m_w - x : x), m_y + y}; }
    std::vector<Dot> at(const std::vector<Dot>& points) const {
        std::vector<Dot> out;
        for (const Dot& p : points)
            out.push_back(at(p.x, p.y));
        return out;
    }
    void polygon(const std::vector<Dot>& points, Colour colour) const {
        m_c.outlined_polygon(at(points), colour);
    }
    void disc(double x, double y, double radius, Colour colour) const {
        m_c.outlined_disc(at(x, y), radius, colour);
    }
    void flat_disc(double x, double y, double radius, Colour colour) const {
        m_c.disc(at(x, y), radius, colour);
    }
    /// A limb: a segment with the house outline.
    void limb(double x0, double y0, double x1, double y1, double width, Colour colour) const {
        m_c.line(at(x0, y0), at(x1, y1), width + 6, outline);
        m_c.line(at(x0, y0), at(x1, y1), width, colour);
    }
    void box(double x, double y, double w, double h, Colour colour) const {
        const Dot a = at(x, y), b = at(x + w, y);
        m_c.outlined_rect(std::min(a.x, b.x), a.y, w, h, colour);
    }

  private:
    Canvas& m_c;
    double m_x, m_y, m_w;
    bool m_mirrored;
};

/// Mouth shape `k` of eleven, from closed (0, the mouth at rest) to wide open and rounded, in a
/// cell of its own.
Canvas mouth(int k, int cell_w, int cell_h) {
    Canvas c{unsigned(cell_w), unsigned(cell_h)};
    const double open = (cell_h - 6) * (k % 4 + (k >= 8 ? 1 : 0)) / 4.0;
    const double width = cell_w * (k >= 8 ? 0.5 : k % 2 == 0 ? 0.85 : 0.7);
    const double h = std::max(6.0, open);
    c.outlined_rounded_rect((cell_w - width) / 2, cell_h - h - 1, width, h, h / 2,
                            k == 0 ? lips : Colour{90, 20, 30, 255});
    return c;
}

/// Eleven mouth shapes per row: the phonemes the talking animation picks from.
void draw_mouths(const Output& out, const std::string& name, int cell_w, int cell_h) {
    Canvas c(unsigned(cell_w * 11), unsigned(cell_h * 2));
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 11; ++k)
            c.paste(mouth(k, cell_w, cell_h), k * cell_w, row * cell_h);
    out.picture(folder + name + ".png", c);
}

/// Where a character's parts stand while it is idle, as its character file puts them together:
/// the body's anchor at (0.5, 0.95) of its idle cell, the head's bottom centre at the anchor less
/// the head gap, the mouth's bottom centre at the head's less the mouth gap. The gaps are in
/// sheet pixels, x for the side the character faces (dx_right, dx_left), then dy.
struct Build {
    Dot body; ///< the idle cell's size
    double head_dx_right, head_dx_left, head_dy;
    double mouth_dx_right, mouth_dx_left, mouth_dy;
};

/// The x gap for a view: the side's own, and halfway between the two from the front or back.
double gap_x(View view, double right, double left) {
    return view == View::right ? right : view == View::left ? left : (right + left) / 2;
}

/// Draws one whole walk frame on `frame`: the body (`draw_body`, drawn with its idle cell's
/// top-left corner at `body_at`), then the head and the mouth at rest where they stand on it
/// when the character is idle, laid over it in the order the engine draws the three. Seen from
/// the back, the head lies behind the body and has no mouth.
template <class Draw_body>
void whole(Canvas& frame, Dot body_at, const Build& build, View view, const Canvas& head,
           const Canvas& mouth_at_rest, Draw_body draw_body) {
    // 19 / 20 rather than 0.95, which no double holds: half pixels stay exact
    const Dot anchor{body_at.x + build.body.x / 2, body_at.y + build.body.y * 19 / 20};
    const Dot neck{anchor.x - gap_x(view, build.head_dx_right, build.head_dx_left),
                   anchor.y - build.head_dy};
    const Dot chin{neck.x - gap_x(view, build.mouth_dx_right, build.mouth_dx_left),
                   neck.y - build.mouth_dy};
    // a part by its bottom centre, on the nearest pixel
    const auto lay = [&frame](const Canvas& part, Dot bottom_centre) {
        frame.paste(part, int(std::lround(bottom_centre.x - part.width() / 2.0)),
                    int(std::lround(bottom_centre.y - part.height())));
    };
    if (view == View::back) {
        lay(head, neck);
        draw_body();
        return;
    }
    draw_body();
    lay(head, neck);
    lay(mouth_at_rest, chin);
}

// ---- Mara: cells of 200 x 560, feet at (100, 532), shoulders at y = 150 ----

/// Mara's body without a head. `phase` runs over one walk cycle; `hips` puts her hands on her
/// hips.
void mara_body(Canvas& canvas, double x, double y, View view, double phase, bool hips) {
    const bool side = view == View::right || view == View::left;
    const Cell cell(canvas, x, y, 200, view == View::left);
    const double swing = std::sin(2 * std::numbers::pi * phase);
    if (side) {
        cell.limb(100, 420, 100 - 34 * swing, 515, 22, dark_cloth);
        cell.limb(100, 420, 100 + 34 * swing, 515, 22, dark_cloth);
        cell.box(100 - 34 * swing - 14, 510, 40, 22, boots);
        cell.box(100 + 34 * swing - 14, 510, 40, 22, boots);
        cell.polygon({{70, 150}, {130, 150}, {150, 440}, {56, 440}}, mara_coat);
        cell.polygon({{62, 138}, {92, 138}, {82, 200}, {56, 190}}, mara_coat); // the hood
        cell.limb(104, 170, 104 + 40 * swing, 370, 20, mara_coat);
        cell.flat_disc(104 + 40 * swing, 382, 12, skin);
    } else {
        const double lift = 10 * swing;
        cell.limb(78, 420, 78, 515 - std::max(0.0, lift), 22, dark_cloth);
        cell.limb(122, 420, 122, 515 - std::max(0.0, -lift), 22, dark_cloth);
        cell.box(60, 508 - std::max(0.0, lift), 36, 24, boots);
        cell.box(104, 508 - std::max(0.0, -lift), 36, 24, boots);
        cell.polygon({{55, 150}, {145, 150}, {172, 440}, {28, 440}}, mara_coat);
        if (view == View::front)
            for (int k = 0; k < 4; ++k)
                cell.flat_disc(100, 200 + k * 60, 6, outline);
        else
            cell.polygon({{62, 134}, {138, 134}, {128, 210}, {72, 210}}, mara_coat);
        if (hips) {
            cell.limb(56, 170, 20, 270, 20, mara_coat);
            cell.limb(20, 270, 52, 330, 20, mara_coat);
            cell.limb(144, 170, 180, 270, 20, mara_coat);
            cell.limb(180, 270, 148, 330, 20, mara_coat);
        } else {
            cell.limb(56, 170, 40, 370 + 12 * swing, 20, mara_coat);
            cell.limb(144, 170, 160, 370 - 12 * swing, 20, mara_coat);
            cell.flat_disc(40, 382 + 12 * swing, 12, skin);
            cell.flat_disc(160, 382 - 12 * swing, 12, skin);
        }
    }
}

/// Mara's head in a cell of 120 x 150, the neck at the bottom centre: from the side (the head
/// sheet's rows) or, for the walk's down and up rows, from the front and the back. Position 1
/// ("up") turns the eyes up.
Canvas mara_head(View view, int position) {
    Canvas canvas(120, 150);
    const Cell cell(canvas, 0, 0, 120, view == View::left);
    cell.limb(60, 120, 60, 136, 26, skin); // the neck
    cell.disc(60, 82, 46, skin);
    const double eye_y = position == 1 ? 66 : 78;
    const double glint_y = eye_y - (position == 1 ? 3 : 0);
    switch (view) {
    case View::right:
    case View::left:
        cell.polygon({{14, 78}, {24, 40}, {60, 30}, {100, 42}, {104, 64}, {60, 52}, {34, 96}},
                     hair);
        cell.flat_disc(84, eye_y, 6, outline);
        cell.flat_disc(86, glint_y, 2, white);
        break;
    case View::front:
        cell.polygon({{14, 88},
                      {18, 50},
                      {40, 34},
                      {60, 30},
                      {80, 34},
                      {102, 50},
                      {106, 88},
                      {94, 60},
                      {60, 50},
                      {26, 60}},
                     hair);
        for (const double x : {42.0, 78.0}) {
            cell.flat_disc(x, eye_y, 6, outline);
            cell.flat_disc(x + 2, glint_y, 2, white);
        }
        break;
    case View::back:
        cell.polygon({{14, 84},
                      {18, 48},
                      {40, 32},
                      {60, 28},
                      {80, 32},
                      {102, 48},
                      {106, 84},
                      {96, 112},
                      {60, 122},
                      {24, 112}},
                     hair);
        break;
    }
    return canvas;
}

void draw_mara(const Output& out) {
    // 4 poses x 2 rows: transition (facing the viewer, shown between two poses), default,
    // idle (the weight shifted) and hands_on_hips
    Canvas idle(800, 1120);
    for (int row = 0; row < 2; ++row) {
        mara_body(idle, 0, row * 560, View::front, 0, false);
        mara_body(idle, 200, row * 560, idle_row(row), 0, false);
        mara_body(idle, 400, row * 560, idle_row(row), 0.04, false);
        mara_body(idle, 600, row * 560, View::front, 0, true);
    }
    out.picture(folder + "mara_idle.png", idle);

    Canvas head(240, 300); // 2 positions (default, up) x 2 rows
    for (int row = 0; row < 2; ++row)
        for (int position = 0; position < 2; ++position)
            head.paste(mara_head(idle_row(row), position), position * 120, row * 150);
    out.picture(folder + "mara_head.png", head);
    draw_mouths(out, "mara_mouth", 40, 28);

    // as mara.yaml puts her together
    const Build build{{200, 560}, -4, 4, 382, -16, 16, 38};
    const Canvas mouth_at_rest = mouth(0, 40, 28);
    Canvas walk(1600, 2240); // 8 steps x 4 rows (down, right, left, up)
    for (int row = 0; row < 4; ++row) {
        const View view = walk_row(row);
        const Canvas walking_head = mara_head(view, 0);
        for (int step = 0; step < 8; ++step) {
            Canvas frame(200, 560);
            whole(frame, {0, 0}, build, view, walking_head, mouth_at_rest,
                  [&] { mara_body(frame, 0, 0, view, step / 8.0, false); });
            walk.paste(frame, step * 200, row * 560);
        }
    }
    out.picture(folder + "mara_walk.png", walk);
}

// ---- Pip: idle cells of 180 x 130, feet at (90, 123) ----

void pip_body(Canvas& canvas, double x, double y, View view, double phase) {
    const Cell cell(canvas, x, y, 180, view == View::left);
    const double swing = std::sin(2 * std::numbers::pi * phase);
    if (view == View::right || view == View::left) {
        cell.limb(52, 86, 52 - 14 * swing, 120, 12, pip_dark);
        cell.limb(128, 86, 128 + 14 * swing, 120, 12, pip_dark);
        cell.limb(40, 70, 14, 40 + 6 * swing, 10, pip_fur); // the tail
        cell.polygon({{36, 58}, {140, 52}, {150, 92}, {40, 96}}, pip_fur);
        cell.limb(66, 86, 66 + 14 * swing, 120, 12, pip_fur);
        cell.limb(140, 86, 140 - 14 * swing, 120, 12, pip_fur);
    } else {
        const double lift = 6 * swing;
        cell.limb(72, 80, 72, 120 - std::max(0.0, lift), 12, pip_fur);
        cell.limb(108, 80, 108, 120 - std::max(0.0, -lift), 12, pip_fur);
        if (view == View::back)
            cell.limb(90, 62, 90 + 10 * swing, 24, 10, pip_fur);
        cell.polygon({{62, 50}, {118, 50}, {124, 92}, {56, 92}}, pip_fur);
    }
}

/// Pip's head in a cell of 90 x 80, the neck at the bottom centre: from the side (the head
/// sheet's rows, the snout to the right) or, for the walk's down and up rows, from the front and
/// the back.
Canvas pip_head(View view) {
    Canvas canvas(90, 80);
    const Cell cell(canvas, 0, 0, 90, view == View::left);
    if (view == View::right || view == View::left) {
        cell.disc(40, 44, 26, pip_fur);
        cell.polygon({{52, 34}, {86, 40}, {86, 60}, {50, 62}}, pip_fur);
        cell.polygon({{20, 24}, {34, 18}, {30, 58}, {14, 52}}, pip_dark); // the ear
        cell.flat_disc(84, 42, 5, outline);
        cell.flat_disc(52, 36, 4, outline);
        return canvas;
    }
    cell.disc(45, 44, 26, pip_fur);
    cell.polygon({{12, 22}, {26, 16}, {30, 50}, {10, 50}}, pip_dark); // the ears
    cell.polygon({{78, 22}, {64, 16}, {60, 50}, {80, 50}}, pip_dark);
    if (view == View::front) {
        cell.disc(45, 52, 16, pip_fur); // the snout
        cell.flat_disc(45, 43, 5, outline);
        cell.flat_disc(31, 32, 4, outline);
        cell.flat_disc(59, 32, 4, outline);
    }
    return canvas;
}

void draw_pip(const Output& out) {
    Canvas idle(180, 260);
    for (int row = 0; row < 2; ++row)
        pip_body(idle, 0, row * 130, idle_row(row), 0);
    out.picture(folder + "pip_idle.png", idle);

    Canvas head(90, 160);
    for (int row = 0; row < 2; ++row)
        head.paste(pip_head(idle_row(row)), 0, row * 80);
    out.picture(folder + "pip_head.png", head);
    draw_mouths(out, "pip_mouth", 30, 20);

    // As pip.yaml puts him together. His head stands out of the idle cell (above it, and ahead
    // of the snout), so the walk cells are 200 x 150 with the idle cell's body 10 pixels in and
    // 19 down: the same anchor at (0.5, 0.95) of either cell, the whole head inside.
    const Build build{{180, 130}, -52, 52, 60, -28, 28, 22};
    const Canvas mouth_at_rest = mouth(0, 30, 20);
    Canvas walk(1600, 600); // 8 steps x 4 rows (down, right, left, up)
    for (int row = 0; row < 4; ++row) {
        const View view = walk_row(row);
        const Canvas walking_head = pip_head(view);
        for (int step = 0; step < 8; ++step) {
            Canvas frame(200, 150);
            whole(frame, {10, 19}, build, view, walking_head, mouth_at_rest,
                  [&] { pip_body(frame, 10, 19, view, step / 8.0); });
            walk.paste(frame, step * 200, row * 150);
        }
    }
    out.picture(folder + "pip_walk.png", walk);
}

// ---- Ferran: cells of 240 x 520, feet at (120, 494), shoulders at y = 140; he sits ----

void draw_ferran(const Output& out) {
    Canvas idle(240, 1040); // 1 pose (sitting) x 2 rows
    for (int row = 0; row < 2; ++row) {
        const Cell cell(idle, 0, row * 520, 240, row == 1);
        cell.limb(110, 410, 190, 414, 30, dark_cloth); // thigh, forward over the seat
        cell.limb(190, 414, 176, 486, 28, dark_cloth);
        cell.box(160, 476, 56, 20, boots);
        cell.polygon({{74, 140}, {150, 140}, {160, 420}, {64, 420}}, ferran_sweater);
        // the net on his lap, and his arms mending it
        std::vector<std::pair<Dot, Dot>> net;
        for (int k = 0; k < 5; ++k) {
            net.push_back({{130 + k * 16.0, 340}, {150 + k * 16.0, 404}});
            net.push_back({{130, 340 + k * 16.0}, {214, 340 + k * 16.0}});
        }
        for (const auto& [a, b] : net)
            idle.line(cell.at(a.x, a.y), cell.at(b.x, b.y), 3, cream);
        cell.limb(140, 168, 176, 300, 22, ferran_sweater);
        cell.limb(176, 300, 200, 352, 22, ferran_sweater);
        cell.flat_disc(202, 360, 12, skin);
    }
    out.picture(folder + "ferran_idle.png", idle);

    Canvas head(260, 320); // 2 positions (default, down) x 2 rows
    for (int row = 0; row < 2; ++row)
        for (int position = 0; position < 2; ++position) {
            // drawn on a cell of its own, which keeps the neck out of the cell below
            Canvas part(130, 160);
            const Cell cell(part, 0, 0, 130, row == 1);
            const double tilt = position == 1 ? 8 : 0;
            cell.limb(65, 130, 65, 144, 30, skin); // the neck
            cell.disc(65, 96 + tilt, 50, skin);
            cell.polygon({{18, 100 + tilt}, {112, 100 + tilt}, {104, 150}, {65, 158}, {26, 150}},
                         beard);
            cell.polygon({{14, 70 + tilt},
                          {26, 38 + tilt},
                          {70, 30 + tilt},
                          {120, 52 + tilt},
                          {124, 72 + tilt}},
                         cap);
            const double eye_y = position == 1 ? 94 : 86;
            cell.flat_disc(92, eye_y, 6, outline);
            head.paste(part, position * 130, row * 160);
        }
    out.picture(folder + "ferran_head.png", head);
    draw_mouths(out, "ferran_mouth", 44, 30);
}

} // namespace

void draw_characters(const Output& out) {
    draw_mara(out);
    draw_pip(out);
    draw_ferran(out);
}

} // namespace Sample
