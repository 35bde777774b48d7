#pragma once

// A rectangle of the view, as the layout tests compare what is drawn.

#include <algorithm>

namespace Orvane::Test {

/// A rectangle of the view, in view pixels.
struct Screen_box {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;

    /// The smallest box holding both.
    Screen_box joined(const Screen_box& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    /// Whether the two share more than `slack` pixels on both axes.
    bool overlaps(const Screen_box& o, double slack) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > slack &&
               std::min(y1, o.y1) - std::max(y0, o.y0) > slack;
    }
    /// Whether the two overlap or touch (a shared side or corner counts).
    bool meets(const Screen_box& o) const {
        return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
    }
};

} // namespace Orvane::Test
