/*
 * Turns each frame's raw platform events into game signals and component updates. run() first
 * drains the event source into m_events through update_mode(), which also picks the input mode,
 * then passes every queued event through key tracking, the escape/pause/speed-up handlers and
 * gamepad connection handling. Window, cursor and per-mode handling happen only outside pause, and
 * mode handling only outside locked and cutscene states. Mouse and touch presses pass through
 * press(), which tells first presses from double-click seconds. Key state lives in the m_keys and
 * m_controller_keys bitsets, and hold timing in the skip_or_speed_time component between frames.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Page.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Input.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/geometry.h>

namespace Orvane::System {

namespace {

using Seconds = Component::Simple<double>;
using Mode = Component::Simple<Input_mode>;

// A press held longer than this fast-forwards.
constexpr double hold_to_speed_up = 0.1;
// The touch corner that fast-forwards: the top-right of the scene.
constexpr int corner_min_x = 1771;
// Example: a touch at (1800, 100) lies in the corner; one at (1800, 200) or (1700, 100) does not.
constexpr int corner_max_y = 149;
// Two presses this close in time and place make a double click.
constexpr double double_click_seconds = 0.5;
// Measured in scene pixels: presses at (0, 0) and (20, 20) are about 28.3 apart and still count as
// one place.
constexpr double double_click_radius = 32;
// What pages_opened() gives while no page stands over play.
constexpr std::uint64_t no_page = std::numeric_limits<std::uint64_t>::max();

// Both bounds are inclusive, so (1771, 149) is in the corner.
bool in_corner(const Event& event) { return event.x() >= corner_min_x && event.y() <= corner_max_y; }

// Builds reference events with no position (-1, -1) for the comparisons below.
Event pattern(Event_type type, Event_value value) { return Event(type, value, -1, -1); }

const Event escape_up = pattern(Event_type::KEY_UP, Event_value::ESCAPE);
const Event back_up = pattern(Event_type::KEY_UP, Event_value::ANDROID_BACK);
const Event start_up = pattern(Event_type::BUTTON_UP, Event_value::START);
const Event select_up = pattern(Event_type::BUTTON_UP, Event_value::SELECT);
const Event space_down = pattern(Event_type::KEY_DOWN, Event_value::SPACE);
const Event space_up = pattern(Event_type::KEY_UP, Event_value::SPACE);
const Event exit_event = pattern(Event_type::WINDOW, Event_value::EXIT);
const Event east_down = pattern(Event_type::BUTTON_DOWN, Event_value::EAST);
const Event south_down = pattern(Event_type::BUTTON_DOWN, Event_value::SOUTH);
const Event touch_down = pattern(Event_type::TOUCH_DOWN, Event_value::LEFT);
const Event touch_up = pattern(Event_type::TOUCH_UP, Event_value::LEFT);
const Event right_down = pattern(Event_type::MOUSE_DOWN, Event_value::RIGHT);
const Event right_up = pattern(Event_type::MOUSE_UP, Event_value::RIGHT);
const Event left_down = pattern(Event_type::MOUSE_DOWN, Event_value::LEFT);
const Event foreground = pattern(Event_type::WINDOW, Event_value::FOREGROUND);
const Event background = pattern(Event_type::WINDOW, Event_value::BACKGROUND);
const Event enter_up = pattern(Event_type::KEY_UP, Event_value::ENTER);
const Event resized = pattern(Event_type::WINDOW, Event_value::RESIZED);

} // namespace

// Seeds the stick direction at zero so that update_mode() and finalize_gamepad() find it from the
// first frame.
Input::Input(Content& content) : Base(content) {
    m_content.set_fac<Component::Simple<Vector>>(Fast_access_component::STICK_DIRECTION,
                                                 Key::stick_direction, Vector(0, 0));
}

// Fails through ORVANE_CHECK when the status component is missing, so callers may always
// dereference.
Component::Status& Input::game_status() const {
    auto s = status();
    ORVANE_CHECK(s, "Cannot find Game:status");
    return *s;
}

Orvane::Status Input::top() const { return game_status().value(); }

Input_mode Input::mode() const {
    return m_content.value<Mode>(Fast_access_component::INTERFACE_INPUT_MODE);
}

void Input::set_cursor(const Event& event) {
    auto cursor = m_content.request<Component::Position>(Fast_access_component::CURSOR_POSITION);
    ORVANE_CHECK(cursor, "Cannot find Cursor:position");
    cursor->set(Point(event.x(), event.y()));
}

// Values past the bitset map to "not held" instead of testing out of range.
bool Input::key(Event_value value) const {
    const auto i = static_cast<std::size_t>(value);
    return i < number_of_keys && m_keys.test(i);
}

void Input::run() {
    // Held keys are forgotten on a room change, so no press carries over into the new room.
    if (signal(Key::game_in_new_room)) {
        m_keys.reset();
        m_controller_keys.reset();
    }

    update_mode();

    // The press time was stored by handle_exit_pause_speed() in an earlier frame. Removing it
    // makes the speed-up fire once per hold. Example: pressed at 2.00, the frame at 2.15 is 0.15
    // past it, above 0.1, so fast-forward starts.
    if (auto pressed = m_content.request<Seconds>(Key::skip_or_speed_time)) {
        const double now = m_content.value<Seconds>(Fast_access_component::CLOCK_TIME);
        if (now - pressed->value() > hold_to_speed_up) {
            remove(pressed);
            emit(Key::time_speedup);
            emit(Key::time_speedup_wanted);
        }
    }

    // A rumble request is served once and then removed.
    if (auto rumble = m_content.request<Component::Pair<double, double>>(Key::gamepad_rumble)) {
        rumble_gamepad(rumble->value().first, rumble->value().second);
        remove(rumble);
    }

    bool arrow_released = false;
    for (const Event& event : m_events) {
        // a trigger reports its state on every move: a press held already is no new press
        const bool repeated = event.type() == Event_type::BUTTON_DOWN && key(event.value());
        update_keys_on(event);
        handle_exit_pause_speed(event);
        update_active_gamepad(event);
        // While paused, only key state, escape, exit, foreground/background and gamepad plugging
        // are handled, so a foreground event can still lift the pause.
        if (top() == Orvane::Status::PAUSE)
            continue;
        update_window(event);
        if (event.type() == Event_type::MOUSE_MOVE &&
            (mode() == Input_mode::MOUSE || mode() == Input_mode::TOUCHSCREEN))
            set_cursor(event);
        // Read again because the handlers above may have pushed or popped a status for this event.
        const Orvane::Status now = top();
        if (now == Orvane::Status::LOCKED || now == Orvane::Status::CUTSCENE)
            continue;
        switch (mode()) {
        case Input_mode::MOUSE:
            update_mouse(event);
            break;
        case Input_mode::TOUCHSCREEN:
            update_touchscreen(event);
            break;
        case Input_mode::GAMEPAD:
            if (update_gamepad(event, repeated))
                arrow_released = true;
            break;
        }
    }

    // Runs once per frame, with or without events, so held arrows keep setting the stick
    // direction.
    if (mode() == Input_mode::GAMEPAD)
        finalize_gamepad(arrow_released);

    // Events are consumed: each one is handled in exactly one frame.
    m_events.clear();
}

void Input::update_mode() {
    bool mouse_seen = false;
    bool touch_seen = false;
    bool gamepad_seen = false;
    // Loops until the source yields a false event. UNUSED events skip the push below and are never
    // queued.
    while (Event event = m_source.next_event()) {
        switch (event.type()) {
        case Event_type::UNUSED:
            continue;
        case Event_type::MOUSE_DOWN:
        case Event_type::MOUSE_UP:
            mouse_seen = true;
            break;
        case Event_type::TOUCH_DOWN:
        case Event_type::TOUCH_MOVE:
        case Event_type::TOUCH_UP:
            touch_seen = true;
            break;
        case Event_type::NEW_GAMEPAD:
        case Event_type::BUTTON_DOWN:
        case Event_type::BUTTON_UP:
        case Event_type::STICK_MOVE:
            gamepad_seen = true;
            break;
        default:
            break;
        }
        m_events.push_back(event);
    }

    auto mode_component = m_content.request<Mode>(Fast_access_component::INTERFACE_INPUT_MODE);
    ORVANE_CHECK(mode_component, "Cannot find Interface:input_mode");
    const Input_mode before = mode_component->value();
    // Only idle or in a cutscene does the mode follow the devices, with precedence gamepad over
    // touch over mouse. With no device events, the mode stays as it was.
    if (game_status().is(Orvane::Status::IDLE, Orvane::Status::CUTSCENE)) {
        if (gamepad_seen)
            mode_component->set(Input_mode::GAMEPAD);
        else if (touch_seen)
            mode_component->set(Input_mode::TOUCHSCREEN);
        else if (mouse_seen)
            mode_component->set(Input_mode::MOUSE);
        // The signal goes out only on a real change, not on every frame with device events.
        if (mode_component->value() != before)
            emit(Key::input_mode_changed);
    } else if ((touch_seen || mouse_seen) && !controller_attached()) {
        // With no controller left, the pointer takes over in any status: a player whose only
        // controller went away in a dialog, the inventory, a menu or a code lock is not stuck.
        mode_component->set(touch_seen ? Input_mode::TOUCHSCREEN : Input_mode::MOUSE);
        if (mode_component->value() != before)
            emit(Key::input_mode_changed);
    }

    if (mode_component->value() == Input_mode::GAMEPAD) {
        const Vector direction =
            m_content.value<Component::Simple<Vector>>(Fast_access_component::STICK_DIRECTION);
        // A stick held away from centre counts as activity even when the frame brings no gamepad
        // event.
        if (gamepad_seen || direction != Vector(0, 0)) {
            auto latest = m_content.request<Seconds>(Fast_access_component::CLOCK_LATEST_ACTIVE);
            ORVANE_CHECK(latest, "Cannot find Clock:latest_active");
            latest->set(m_content.value<Seconds>(Fast_access_component::CLOCK_TIME));
        }
    }
}

void Input::update_keys_on(const Event& event) {
    // Values past the bitsets are ignored, so no bit is ever set out of range.
    const auto i = static_cast<std::size_t>(event.value());
    if (i >= number_of_keys)
        return;
    switch (event.type()) {
    case Event_type::KEY_DOWN:
        // A keyboard press clears the controller bit, so a gamepad removal does not release
        // keyboard keys.
        m_keys.set(i);
        m_controller_keys.reset(i);
        break;
    case Event_type::BUTTON_DOWN:
        m_keys.set(i);
        m_controller_keys.set(i);
        break;
    case Event_type::KEY_UP:
    case Event_type::BUTTON_UP:
        m_keys.reset(i);
        m_controller_keys.reset(i);
        break;
    default:
        break;
    }
}

void Input::handle_exit_pause_speed(const Event& event) {
    // Escape, Android back, Start and Select act on release, not on press.
    if (event == escape_up || event == back_up || event == start_up || event == select_up)
        emit(Key::game_escape);
    if (top() == Orvane::Status::CUTSCENE && event == space_up)
        emit(Key::game_escape);
    if (event == exit_event)
        emit(Key::game_exit);
    // In a locked status these presses skip the current dialog line.
    if (top() == Orvane::Status::LOCKED &&
        (event == space_up || event == east_down || event == south_down || event == touch_down ||
         event == right_down))
        emit(Key::game_skip_dialog);

    // Right button or space down starts the hold timer that run() checks.
    if (event == right_down || event == space_down) {
        set<Seconds>(Key::skip_or_speed_time,
                     m_content.value<Seconds>(Fast_access_component::CLOCK_TIME));
    } else if (event == right_up || event == space_up) {
        // Releasing before the threshold leaves the press as a skip. Releasing after it, receiving
        // both speed-up signals ends the fast-forward.
        remove(Key::skip_or_speed_time, true);
        receive(Key::time_speedup);
        receive(Key::time_speedup_wanted);
    }

    if (event == foreground && top() == Orvane::Status::PAUSE)
        game_status().pop();
    // The pause is pushed only once, however many background events arrive.
    if (event == background && top() != Orvane::Status::PAUSE)
        game_status().push(Orvane::Status::PAUSE);

    if (event == touch_down) {
        // A touch in the corner fast-forwards until the finger lifts, and update_touchscreen()
        // keeps it from clicking.
        if (in_corner(event)) {
            emit(Key::time_speedup);
            emit(Key::time_speedup_wanted);
        }
    } else if (event == touch_up) {
        receive(Key::time_speedup);
        receive(Key::time_speedup_wanted);
    }
}

void Input::update_window(const Event& event) {
    // Alt+Enter: ALT is the held state recorded by update_keys_on().
    if (event == enter_up && key(Event_value::ALT)) {
        m_content.get<Component::Boolean>(Key::window_fullscreen)->toggle();
        emit(Key::window_toggle_fullscreen);
    } else if (event == resized) {
        // A resize event carries the new width in x and the new height in y.
        m_content.get<Component::Simple<int>>(Key::window_width)->set(event.x());
        m_content.get<Component::Simple<int>>(Key::window_height)->set(event.y());
        emit(Key::window_rescaled);
    }
}

void Input::update_mouse(const Event& event) {
    if (event == left_down)
        press(event);
}

void Input::update_touchscreen(const Event& event) {
    if (event == touch_down && !in_corner(event))
        press(event);
}

std::uint64_t Input::pages_opened() const {
    // the menu system's record of the page, as it stood at the end of the last frame
    auto record = m_content.request<Component::Simple<Page_record>>(Key::page_record);
    // With no record, or no page standing, the sentinel no_page is given.
    if (!record || !record->value().stands)
        return no_page;
    return record->value().opened;
}

void Input::press(const Event& event) {
    set_cursor(event);
    const double clock = m_content.value<Seconds>(Fast_access_component::CLOCK_TIME);
    const Point at(event.x(), event.y());
    // the gesture is timed on the presses' own times where the platform gives them: a slow
    // frame between two quick presses does not part them (and the platform clock's wrap
    // does not bring two presses far apart together)
    const double gap = event.has_time() && m_press_event_time >= 0
                           ? event_seconds_between(m_press_event_time, event.time())
                           : clock - m_press_clock;
    // Example: presses 0.3 s apart and 20 px apart after a first press make a second. The same
    // pair 0.6 s apart do not, and the later press starts a new gesture.
    const bool second = m_press_first && gap <= double_click_seconds &&
                        Vector(m_press_at, at).length() <= double_click_radius;
    m_press_clock = clock;
    m_press_event_time = event.has_time() ? event.time() : -1;
    m_press_at = at;
    // After a second, the next press is a first again, so three quick presses make one double
    // click and one first press.
    m_press_first = !second;
    const std::uint64_t pages = pages_opened();
    if (!second) {
        // The first press records which page opening it happened under, for comparison on the
        // second.
        m_press_pages = pages;
    } else if (pages != no_page && pages != m_press_pages) {
        // a page opened anew since the first press (by it, by escape or by a script) takes no
        // part of the gesture; a page the player went back to is no new page
        return;
    }
    // Both the first and the second press emit a click.
    emit(Key::cursor_clicked);
}

} // namespace Orvane::System
