#pragma once

#include <cstdint>
#include <string>

namespace Orvane {

/// The menu page as the menu system last decided it, once a frame at the end of its run:
/// whether a page stands over play (a page is open, or the game is paused over one), which
/// page, since when, and how many pages were opened anew. Every other system that holds
/// something under a page reads it by value and compares it with what it saw last (see
/// Page_follower): none deduces a page for itself. Stored as `Component::Simple<Page_record>`
/// under Page:record.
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

/// What a reader of the page record saw of it last, and what changed since: a page that began
/// to stand over play, or the one that stood that has gone. However seldom the record is looked
/// at, a page that stands now since another moment than the one seen is another standing: the
/// one seen closed, and this one opened.
class Page_follower {
  public:
    struct Change {
        bool closed = false; ///< the page seen standing last time stands no more
        bool opened = false; ///< a page stands that was not standing last time
    };

    /// Compares `record` with what was seen last, and keeps it as seen.
    Change follow(const Page_record& record) {
        Change change;
        if (record.stands != m_stands || (record.stands && record.since != m_since)) {
            change.closed = m_stands;
            change.opened = record.stands;
            m_stands = record.stands;
            m_since = record.since;
        }
        return change;
    }
    /// Whether a page stood as last seen.
    bool stands() const { return m_stands; }

  private:
    bool m_stands = false;
    double m_since = 0;
};

} // namespace Orvane
