// What a script's scheduled items do, by their kind, in one place: when they fall due, when
// their action is cancelled or replaced, when a spoken line is skipped, and under a menu page.

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Animation.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Logic.h>
#include <Orvane/Utils/geometry.h>

namespace Orvane::System {

namespace {

using Component::Action;
using Kind = Action::Kind;

using Move = Component::Tuple<Point, Point, int, int, double, double>;
using Rescale = Component::Tuple<double, double, double, double>;

/// Moves the start and end of a 12-fps move or rescale `seconds` later.
void delay_request(const std::shared_ptr<Component::Base>& request, double seconds) {
    if (auto move = Component::cast<Move>(request)) {
        auto value = move->value();
        std::get<4>(value) += seconds;
        std::get<5>(value) += seconds;
        move->set(value);
    } else if (auto rescale = Component::cast<Rescale>(request)) {
        auto value = rescale->value();
        std::get<2>(value) += seconds;
        std::get<3>(value) += seconds;
        rescale->set(value);
    }
}

} // namespace

/// What becomes of a scheduled item as it leaves its schedule.
enum class Logic::Ending : unsigned char {
    nothing,  ///< nothing happens
    fire,     ///< a signal is stored (a plain marker only leaves the schedule)
    remove,   ///< removed from the store while it is still the component stored under its key
    finish,   ///< a timed request: its item is put at the end values, then it is removed (while
              ///< it is still the stored one)
    to_logic, ///< a spoken line outlives its script: it goes on to Logic:action, to end on time
    follower, ///< a walk is over: the follower follows again
    walking,  ///< (time 0) lasts while it is its walker's path, then as `follower`
    playing,  ///< (time 0) lasts until its animation shows its last frame
    banner,   ///< ends once the interface has drawn its banner, later by the time the banner
              ///< was kept off the screen, and not while it is kept off
    stays,    ///< (a dialog skip) stays in the schedule
};

/// What a menu page does to an item while it stands over play.
enum class Logic::Under_page : unsigned char {
    plays_on,     ///< played on under the page (or ended there by design): keeps its time
    stands_still, ///< stands still: moved later by the page's time when the page closes
    hidden,       ///< stands still, and is not drawn while the page stands (it would show through
                  ///< the panel)
    clock_stands_still, ///< stands still, and so does the request's own clock: its start and end
                        ///< move later too
};

/// The rule of a kind: its ending when it falls due, when its action is cancelled (a cancel,
/// a timer's "wait" ending what its script waited for, a skipped cutscene), when the player's
/// next action replaces its action, and when a spoken line is skipped while it is pending; and
/// what a menu page does to it.
struct Logic::Schedule_rule {
    Ending due;
    Ending cancelled;
    Ending replaced;
    Ending skipped;
    Under_page page;
};

Logic::Schedule_rule Logic::schedule_rule(Kind kind) {
    using enum Ending;
    switch (kind) {
    case Kind::walk:
        return {walking, follower, nothing, stays, Under_page::plays_on};
    case Kind::animation:
        return {playing, nothing, nothing, stays, Under_page::plays_on};
    case Kind::line:
        return {remove, to_logic, remove, remove, Under_page::hidden};
    case Kind::stop_talking:
        return {fire, fire, fire, fire, Under_page::stands_still};
    case Kind::wait:
        return {nothing, nothing, nothing, stays, Under_page::stands_still};
    // sprites stand still under a page: so do their moves and rescales at 12 frames a second
    case Kind::frame_request:
        return {finish, remove, remove, stays, Under_page::clock_stands_still};
    case Kind::frame_end:
        return {fire, fire, fire, stays, Under_page::stands_still};
    // fades, shakes, zooms, camera moves and the 60-fps moves and rescales play on under it
    case Kind::screen_request:
        return {finish, remove, remove, stays, Under_page::plays_on};
    case Kind::screen_end:
        return {fire, fire, fire, stays, Under_page::plays_on};
    case Kind::animation_stop:
        return {fire, fire, fire, stays, Under_page::stands_still};
    // notices end under a page by design, but not while the interface keeps them off screen
    case Kind::notification:
        return {banner, remove, remove, stays, Under_page::plays_on};
    case Kind::lock_flash:
        return {fire, fire, fire, stays, Under_page::stands_still};
    case Kind::lock_result:
        return {remove, remove, remove, stays, Under_page::stands_still};
    case Kind::lock_quit:
        return {fire, fire, fire, stays, Under_page::stands_still};
    case Kind::signal:
        return {fire, fire, fire, stays, Under_page::stands_still};
    case Kind::component:
        return {remove, remove, remove, stays, Under_page::stands_still};
    }
    return {nothing, nothing, nothing, stays, Under_page::stands_still};
}

bool Logic::stored_is(const std::shared_ptr<Component::Base>& c) const {
    return m_content.request<Component::Base>(c->entity(), c->component()) == c;
}

void Logic::end_item(const Action::Scheduled& item, Ending ending) {
    const auto& [t, c, kind] = item;
    switch (ending) {
    case Ending::fire:
        if (dynamic_cast<const Component::Signal*>(c.get()))
            m_content.set(c);
        break;
    case Ending::remove:
        if (stored_is(c))
            m_content.remove(c);
        break;
    case Ending::finish:
        // before the animation system's turn in this frame: it would never see the request at
        // its end, and the item would stay short of it
        if (stored_is(c)) {
            finish_timed_request(c);
            m_content.remove(c);
        }
        break;
    case Ending::to_logic:
        if (auto logic_action = m_content.request<Action>(Key::logic_action))
            logic_action->schedule(t, kind, c);
        break;
    case Ending::follower:
    case Ending::walking:
        m_content.remove(c->entity(), "nofollow", true);
        break;
    default:
        break;
    }
}

void Logic::update_scheduled(std::shared_ptr<Action> action, bool skip_dialog) {
    // A dialog skip removes pending bubble lines only once the current bubble has been up for
    // a quarter of a second.
    const bool dialog_skip =
        skip_dialog &&
        now - m_content.value<Component::Simple<double>>(Key::dialog_creation_time, 0.0) > 0.25;

    action->update_scheduled([&](const Action::Scheduled& item) -> bool {
        const auto& [t, c, kind] = item;
        if (!c)
            return false;
        // what is not due yet stays, but under a dialog skip: the rule is looked at no sooner
        if (t > now && t != 0 && !dialog_skip)
            return true;
        const Schedule_rule rule = schedule_rule(kind);
        if (t == 0) {
            // what lasts while something runs: a walk, an animation
            if (rule.due == Ending::walking) {
                if (stored_is(c))
                    return true;
                end_item(item, Ending::walking);
                return false;
            }
            if (rule.due == Ending::playing)
                if (const auto* animation = dynamic_cast<const Component::Animation*>(c.get()))
                    return !animation->is_last_frame();
            return false;
        }
        if (t > now) {
            if (rule.skipped == Ending::stays)
                return true;
            end_item(item, rule.skipped);
            return false;
        }
        if (rule.due == Ending::banner) {
            // a notice ended early (cleared, skipped) leaves its end here: the slot is gone, or
            // holds a newer notice, which is not this end's to take away
            if (!stored_is(c))
                return false;
            // not drawn yet: the end waits for the interface's image
            return banner_kept(c->entity(), t) || !notification_ended(c->entity());
        }
        end_item(item, rule.due);
        return false;
    });
}

void Logic::end_scheduled(const std::shared_ptr<Action>& action) {
    // A copy: a bubble of Logic:action itself is scheduled again on it.
    const Action::Schedule items = action->scheduled();
    action->reset_scheduled();
    for (const Action::Scheduled& item : items)
        if (item.component)
            end_item(item, schedule_rule(item.kind).cancelled);
}

void Logic::end_replaced(const std::shared_ptr<Action>& action) {
    for (const Action::Scheduled& item : action->scheduled())
        if (item.time != 0 && item.component)
            end_item(item, schedule_rule(item.kind).replaced);
    action->stop();
}

void Logic::for_each_held_action(const std::function<void(Action&)>& fn) {
    std::vector<std::shared_ptr<Action>> held;
    m_content.walk("action", [&](const Content::Component_ptr& c) {
        auto action = Component::cast<Action>(c);
        // a Variable and the action it names are one action, held once
        if (action && std::find(held.begin(), held.end(), action) == held.end())
            held.push_back(action);
    });
    for (const auto& action : held)
        fn(*action);
}

void Logic::show_lines(bool on) {
    for_each_held_action([&](Action& action) {
        for (const Action::Scheduled& item : action.scheduled())
            if (schedule_rule(item.kind).page == Under_page::hidden && item.component &&
                stored_is(item.component))
                if (auto image = Component::cast<Component::Image>(item.component))
                    image->on() = on;
    });
}

void Logic::page_opened() { show_lines(false); }

void Logic::page_closed(double seconds) {
    if (seconds > 0) {
        // everything a script counts by stood still: its scheduled items as their kind says,
        // and its timers
        for_each_held_action([&](Action& action) {
            action.revise_scheduled(
                [&](const Action::Scheduled& item) -> std::optional<Action::Scheduled> {
                    const Under_page page = schedule_rule(item.kind).page;
                    if (item.time == 0 || page == Under_page::plays_on)
                        return item;
                    if (page == Under_page::clock_stands_still)
                        delay_request(item.component, seconds);
                    return Action::Scheduled{item.time + seconds, item.component, item.kind};
                });
        });
        // the map of a name may be shared with other names: only the timers move
        for (const auto& [id, c] : m_content.components(Key::timer_init_value.component))
            if (auto timer = Component::cast<Component::Simple<double>>(c);
                timer && id.component() == Key::timer_init_value.component)
                timer->set(timer->value() + seconds);
        // the bubble on screen has been up as long as when the page opened
        auto made = m_content.request<Component::Simple<double>>(Key::dialog_creation_time);
        if (made && m_content.request<Component::Base>(Key::comment_0_image))
            made->set(made->value() + seconds);
    }
    // the line comes back, in the language and at the size the page may have chosen; but not
    // for a frame before a new game takes it away (a load's page stands until the save was
    // checked: one accepted has taken the lines away already, one refused leaves a page up)
    if (signal(Key::game_reset))
        return;
    say_again_if_changed();
    show_lines(true);
}

} // namespace Orvane::System
