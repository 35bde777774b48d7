#pragma once

// What the sources of the play driver share: the words of a play file that are read again while
// it plays, and the player's state, whose steps are split by concern: the driver (Play.cpp), the
// pointer and the finger (Play__pointer.cpp), the controller (Play__controller.cpp) and the
// checks at the end (Play__checks.cpp).

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Content.h>
#include <Orvane/Engine.h>
#include <Orvane/Utils/geometry.h>

#include "Play.h"
#include "support/Sdl_input.h"
#include "support/Virtual_controller.h"

namespace Orvane::Play {

using Text = Component::Simple<std::string>;
using Names = Component::Vector<std::string>;

/// A count in a play file (frames, a budget, a controller's vendor); throws std::runtime_error
/// when the word is not a whole number of zero or more.
int to_int(const std::string& word);
/// The number of words of the target whose kind is `w[at]`, the kind included; throws
/// std::runtime_error when it is missing or of no known kind.
int target_words(const std::vector<std::string>& w, std::size_t at);
/// The status a play file names ("IDLE", "IN_MENU"...); nothing for a name of none.
std::optional<Status> status_named(const std::string& name);
/// A status as a play file names it ("?" for one it has no name for).
std::string status_name(Status s);
/// The lines of a text, without their ends.
std::vector<std::string> lines_of(const std::string& text);

/// The current status: the top of the status stack.
Status top(const Content& c);
/// A text of the game's source language as the player reads it in the current language: as
/// written when the language has no line for it.
std::string translated(const Content& c, const std::string& line);

struct Player::Impl {
    Impl(Engine& e, const Script& s, Hooks h);

    Engine& engine;
    const Script& script;
    Hooks hooks;
    Test::Sdl_input input{engine};
    std::unique_ptr<Test::Virtual_controller> pad;
    std::map<std::string, bool> notified;
    std::string screenshots;
    std::string waited_for;

    Content& content() { return engine.content(); }

    // The driver: frames, waits, keys and screenshots.

    /// The scene point of `id`'s view; nothing when it has none or it cannot be computed (a
    /// point made from parts the item lacks), with what is missing noted rather than a stop.
    std::optional<Point> view_of(const std::string& id);
    void after_frame();
    void run(int count);
    /// Runs frames until `done` holds (tested before the first frame too); false when the
    /// budget runs out or the game ends first, with what was waited for noted.
    bool until(const std::function<bool()>& done, int budget, const std::string& what);
    int budget_of(const Step& s) const;
    bool top_is(Status s);
    /// Where the player's character stands.
    Point player_at();
    /// Whether `id` is within the player's reach.
    static bool listed(const Content& c, const std::string& id);
    bool wait(const Step& s);
    bool key(const std::string& name);
    bool screenshot(const std::string& name);
    bool perform(const Step& s);

    // The pointer and the finger: click, touch, hover and hold.

    /// Where a target is shown now, in window pixels; empty when it is not.
    std::optional<Point> locate(const std::vector<std::string>& w, std::size_t at);
    std::string target_text(const std::vector<std::string>& w, std::size_t at);
    /// Waits until the target is shown at the same point for a few frames.
    std::optional<Point> settled(const std::vector<std::string>& w, std::size_t at, int budget);
    /// The menu entries, verb labels and dialog lines shown now, for a message.
    std::string shown_choices();
    /// Whether the floor point of a "ground" target lies in the view.
    bool ground_in_view(const Point& view);
    bool pointer_step(const Step& s);
    bool pointer_once(const Step& s);

    // The controller: press and select.

    bool need_pad();
    bool press(const std::string& name);
    /// Steers the player with the left stick toward a scene point until `done` holds: aimed
    /// anew every few frames at the next corner of the shortest walk there on the room's ground
    /// map, as a player steers round what stands in the way.
    bool steer(const Point& target, const std::function<bool()>& done, int budget);
    /// One push of the left stick (it latches until back at rest).
    void push_stick(double dx, double dy);
    /// Moves a highlight by `step` (a shoulder press or a stick push) until `current` reads
    /// `want`; gives up when the highlight comes back round to where it was seen before.
    bool move_highlight(const std::function<std::string()>& current, const std::string& want,
                        const std::vector<std::function<void()>>& steps, const std::string& what);
    bool select(const Step& s);

    // The checks: what they see while the game plays.

    /// Notes the achievements whose banners are drawn in this frame.
    void note_banners();
};

} // namespace Orvane::Play
