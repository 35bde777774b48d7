#pragma once

#include <cstdint>
#include <string>

namespace Orvane {

/// The menu page as the menu system last decided it, once a frame at the end of its run:
/// whether a page stands over play (a page is open, or the game is paused over one), which
/// page, since when, and how many pages were opened anew. Every other system that holds
/// something under a page reads it by value and compares it with what it saw last: none
/// deduces a page for itself. Stored as `Component::Simple<Page_record>` under Page:record.
struct Page_record {
    /// A page stands over play: the status is in a page, on top or under a pause.
    bool stands = false;
    /// The page shown while one stands; the last one shown after it closed.
    std::string name;
    /// Clock:time of the frame the page began to stand over play.
    double since = 0;
    /// Seconds the last page stood over play, written when it closed.
    double stood = 0;
    /// Moves each time a page is opened anew: not when a page's Ok returns to the page it
    /// came from, nor when a pause comes and goes over a page.
    std::uint64_t opened = 0;

    bool operator==(const Page_record&) const = default;
};

} // namespace Orvane
