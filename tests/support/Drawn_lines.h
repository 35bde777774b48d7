#pragma once

// Where lines of text leave ink on the drawn view: each line drawn alone, against the same
// frame drawn without any of them, so that neither the scene behind nor the other lines hide
// how far a line reaches (its outline included).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Image.h>
#include <Orvane/Third_party/SDL.h>

namespace Orvane::Test {

/// The first and last view rows that a line changes; -1 for both when it changes none.
struct Ink_rows {
    int top = -1;
    int bottom = -1;
};

/// The view as the last frame drew it, row by row.
inline std::vector<std::uint32_t> drawn_view() {
    std::vector<std::uint32_t> pixels(std::size_t(1920) * 1080);
    SDL_RenderReadPixels(Third_party::SDL::m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                         pixels.data(), 1920 * 4);
    return pixels;
}

/// The rows in which each of `lines` leaves ink: `draw_frame` draws a frame with every line
/// made fully transparent, then once with each line alone at its own opacity; a row is inked
/// where that frame differs from the first. (The opacity hides a line where its flag would not:
/// the menus switch the images of an open page on at every frame.)
inline std::vector<Ink_rows>
drawn_ink_rows(const std::vector<std::shared_ptr<Component::Image>>& lines,
               const std::function<void()>& draw_frame) {
    std::vector<unsigned char> alphas;
    for (const auto& line : lines) {
        alphas.push_back(line->alpha());
        line->set_alpha(0);
    }
    draw_frame();
    const std::vector<std::uint32_t> without = drawn_view();
    std::vector<Ink_rows> rows;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        lines[n]->set_alpha(alphas[n]);
        draw_frame();
        lines[n]->set_alpha(0);
        const std::vector<std::uint32_t> with = drawn_view();
        Ink_rows ink;
        for (int y = 0; y < 1080; ++y)
            for (std::size_t i = std::size_t(y) * 1920; i < std::size_t(y + 1) * 1920; ++i)
                if (with[i] != without[i]) {
                    if (ink.top < 0)
                        ink.top = y;
                    ink.bottom = y;
                    break;
                }
        rows.push_back(ink);
    }
    for (std::size_t n = 0; n < lines.size(); ++n)
        lines[n]->set_alpha(alphas[n]);
    return rows;
}

/// Every line left ink, and a clear row at least lies between the ink of each line and the
/// next one's.
inline void expect_lines_apart(const std::vector<Ink_rows>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_GE(rows[i].top, 0) << "line " << i << " left no ink";
        if (i + 1 < rows.size()) {
            EXPECT_GT(rows[i + 1].top, rows[i].bottom + 1)
                << "the ink of line " << i << " reaches row " << rows[i].bottom
                << ", the ink of line " << i + 1 << " starts at row " << rows[i + 1].top;
        }
    }
}

} // namespace Orvane::Test
