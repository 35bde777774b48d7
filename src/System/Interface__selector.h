#pragma once

// What the sources of the action selector share: the room its verbs keep to, how they are
// made smaller to fit it, and the page whose cancel verb differs.

#include <algorithm>
#include <string_view>

#include <Orvane/Keys.h>
#include <Orvane/Utils/geometry.h>

namespace Orvane::System::Selector_layout {

/// The menu page whose cancel quits the game instead of leaving the page.
inline constexpr std::string_view end_page = Key::end_menu.entity;

/// The selectors keep this far from the edges of the view (the room selector's edge tests use
/// the same distances).
inline constexpr double view_edge = 20;

/// Builds made at most to bring verbs inside their room: a width is nearly, not wholly,
/// proportional to the size it is built at.
inline constexpr int fitting_builds = 4;
/// Verbs made smaller to fit are made this much smaller again, so that the sizes' rounding
/// leaves them inside.
inline constexpr double fitting_headroom = 0.99;

/// The part of their present size at which verbs covering `shown` fit inside `room`: 1 or
/// more when they fit as they are (or nothing is shown).
inline double fitting_size(const Box& shown, const Box& room) {
    const double w = shown.xmax - shown.xmin;
    const double h = shown.ymax - shown.ymin;
    if (w <= 0 || h <= 0)
        return 1;
    return std::min((room.xmax - room.xmin) / w, (room.ymax - room.ymin) / h);
}

} // namespace Orvane::System::Selector_layout
