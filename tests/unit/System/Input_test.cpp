/*
 * Drives the input system with events pushed into an Event_feed instead of read from SDL, over a
 * store that fill_input_store prepares with a status stack and an input mode. Input_world ties
 * these together: frame queues one frame's events and runs the system once, and show_page writes
 * the menu system's page record, which the input system reads when it judges a double click. The
 * table cases each check a single frame through the signals left in the content, the cursor, every
 * key flag, the mode and the status stack. The other tests step through several frames with the
 * clock set by hand, to check holds, shoulder presses, stick direction and double clicks.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Page.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Content.h>
#include <Orvane/System/Input.h>

#include "support/Event_feed.h"
#include "support/Input_store.h"

namespace {

using namespace Orvane;
using S = Orvane::Status;
using T = Event_type;
using V = Event_value;

// Events that carry no point default to (-1, -1). A fifth argument, used further down, gives the
// press's own time stamp.
Event ev(T type, V value, int x = -1, int y = -1) { return Event(type, value, x, y); }

// The signals the input system may emit; a case lists the ones it expects, all others must be
// absent.
const std::vector<std::string> watched = {
    "Cursor:clicked",  "Game:escape",           "Game:exit",        "Game:skip_dialog",
    "Time:speedup",    "Time:speedup_wanted",   "Window:rescaled",  "Window:toggle_fullscreen",
    "Input_mode:changed", "Action:move",        "Action:take",      "Action:look",
    "Action:inventory", "Stick:moved"};

// Reads each watched signal with signal, which leaves it in place, so a test can still take it
// later with receive. A signal missing from the list is never noticed here.
std::set<std::string> present_signals(const Content& content) {
    std::set<std::string> present;
    for (const std::string& key : watched) {
        const auto colon = key.find(':');
        if (content.signal(key.substr(0, colon), key.substr(colon + 1)))
            present.insert(key);
    }
    return present;
}

// Used for failure messages only; each name is followed by a space.
std::string join(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += n + " ";
    return out;
}

// The input system over a bare store and fed events, without SDL.
struct Input_world {
    // Members are built in declaration order. So content exists before fill_input_store writes the
    // store into it, and input is built only once status is set. Moving input above content or
    // status would break this.
    explicit Input_world(S top = S::IDLE, Input_mode mode = Input_mode::MOUSE)
        : status(Orvane::Test::fill_input_store(content, top, mode)), input(content) {}

    // All of a frame's events are queued before the single run; the table checks that this one run
    // drains the feed.
    void frame(const std::vector<Event>& events) {
        for (const Event& e : events)
            feed.push(e);
        input.run();
    }
    // Read from the fast-access slot that the input system writes.
    Point cursor() const {
        return content.value<Component::Position>(Fast_access_component::CURSOR_POSITION);
    }
    /// The page `name` over play, or none when it is empty, as the menu system's record tells
    /// it: opened anew, or shown again (a page's Ok returning to the page before, the same page
    /// still shown). A page opened over play is always opened anew.
    void show_page(const std::string& name, bool anew = true) {
        // Pops down to the IDLE at the bottom of the stack and pushes IN_MENU only when a page is
        // named, so the status always matches the record written below.
        while (status->value() != S::IDLE)
            status->pop();
        if (!name.empty())
            status->push(S::IN_MENU);
        // opened counts pages opened anew. A page shown again after no page stood also counts,
        // because a page over play is always new. For example, show_page("Exit") then
        // show_again("Exit") leaves opened unchanged, while show_page("") then show_again("Save")
        // raises it.
        if (!name.empty() && (anew || !page.stands))
            ++page.opened;
        page.stands = !name.empty();
        // When no page stands, name keeps the last page shown; only stands says whether a page is
        // still up.
        if (page.stands)
            page.name = name;
        // The whole record is written again on every call, even when nothing changed.
        content.set<Component::Simple<Page_record>>("Page", "record", page);
    }
    /// The page as shown again: the same page still shown, or a page returned to.
    void show_again(const std::string& name) { show_page(name, false); }

    // Kept across calls, so opened goes on counting for the life of the world.
    Page_record page;

    Orvane::Test::Event_feed feed;
    Content content;
    // The stack that fill_input_store made, which the tests push onto and pop from directly.
    std::shared_ptr<Component::Status> status;
    System::Input input;
};

// The state after one frame: the exact set of watched signals, the cursor, the keys still held,
// the mode, the top status and the stack depth. The depth is 1 in play and 2 for every other
// status, which the cases show sits over IDLE.
struct Frame_case {
    const char* name;
    S status;
    Input_mode mode;
    std::vector<Event> events;
    std::set<std::string> signals;
    Point cursor;
    std::vector<V> held;
    Input_mode mode_after;
    S top_after;
    std::size_t depth_after;
};

// Worked from the rows: a touch at (1771, 149) speeds up, while (1770, 149) and (1771, 150) are
// clicks. In one idle frame the controller press beats the touch and the click, giving GAMEPAD and
// Action:move with the cursor unmoved. A press that clicks nothing leaves the cursor at (0, 0),
// yet mouse motion alone moves it. While paused, Alt still counts as held even though Alt+Enter
// toggles nothing.
const std::vector<Frame_case> frame_cases = {
    {"unused events are dropped and count for nothing", S::IDLE, Input_mode::TOUCHSCREEN,
     {ev(T::UNUSED, V::NONE), ev(T::UNUSED, V::LEFT, 5, 5)}, {}, {0, 0}, {},
     Input_mode::TOUCHSCREEN, S::IDLE, 1},
    {"mouse motion alone moves the cursor but never switches", S::IDLE, Input_mode::TOUCHSCREEN,
     {ev(T::MOUSE_MOVE, V::NONE, 30, 40)}, {}, {30, 40}, {}, Input_mode::TOUCHSCREEN, S::IDLE, 1},
    {"a mouse press switches to the mouse and clicks", S::IDLE, Input_mode::TOUCHSCREEN,
     {ev(T::MOUSE_DOWN, V::LEFT, 100, 200)}, {"Input_mode:changed", "Cursor:clicked"},
     {100, 200}, {}, Input_mode::MOUSE, S::IDLE, 1},
    {"a mouse release alone switches too", S::IDLE, Input_mode::GAMEPAD,
     {ev(T::MOUSE_UP, V::LEFT, 100, 200)}, {"Input_mode:changed"}, {0, 0}, {}, Input_mode::MOUSE,
     S::IDLE, 1},
    {"controller, touch and click in one idle frame give the controller", S::IDLE,
     Input_mode::MOUSE,
     {ev(T::BUTTON_DOWN, V::NORTH), ev(T::TOUCH_DOWN, V::LEFT, 500, 500),
      ev(T::MOUSE_DOWN, V::LEFT, 600, 600)},
     {"Input_mode:changed", "Action:move"}, {0, 0}, {V::NORTH}, Input_mode::GAMEPAD, S::IDLE, 1},
    {"a touch in a cutscene switches to touch but clicks nothing", S::CUTSCENE, Input_mode::MOUSE,
     {ev(T::TOUCH_DOWN, V::LEFT, 500, 500)}, {"Input_mode:changed"}, {0, 0}, {},
     Input_mode::TOUCHSCREEN, S::CUTSCENE, 2},
    {"with no controller left, a click in a dialog takes the mouse and clicks", S::DIALOG,
     Input_mode::GAMEPAD, {ev(T::MOUSE_DOWN, V::LEFT, 600, 600)},
     {"Input_mode:changed", "Cursor:clicked"}, {600, 600}, {}, Input_mode::MOUSE, S::DIALOG, 2},
    {"with no controller left, a touch in a menu takes the touchscreen", S::IN_MENU,
     Input_mode::GAMEPAD,
     {ev(T::MOUSE_DOWN, V::LEFT, 600, 600), ev(T::TOUCH_DOWN, V::LEFT, 300, 400)},
     {"Input_mode:changed", "Cursor:clicked"}, {300, 400}, {}, Input_mode::TOUCHSCREEN,
     S::IN_MENU, 2},
    {"with no controller left, the mouse takes a locked scene from the touchscreen", S::LOCKED,
     Input_mode::TOUCHSCREEN, {ev(T::MOUSE_UP, V::LEFT, 5, 5)}, {"Input_mode:changed"}, {0, 0},
     {}, Input_mode::MOUSE, S::LOCKED, 2},
    {"with no controller, controller events switch nothing outside play", S::DIALOG,
     Input_mode::MOUSE, {ev(T::BUTTON_DOWN, V::NORTH)}, {}, {0, 0}, {V::NORTH},
     Input_mode::MOUSE, S::DIALOG, 2},
    {"mouse motion alone never switches, in a dialog either", S::DIALOG, Input_mode::GAMEPAD,
     {ev(T::MOUSE_MOVE, V::NONE, 30, 40)}, {}, {0, 0}, {}, Input_mode::GAMEPAD, S::DIALOG, 2},
    {"the same mode again is no change", S::IDLE, Input_mode::MOUSE,
     {ev(T::MOUSE_DOWN, V::LEFT, 7, 8)}, {"Cursor:clicked"}, {7, 8}, {}, Input_mode::MOUSE,
     S::IDLE, 1},
    {"a touch in the corner speeds up and is no click", S::IDLE, Input_mode::TOUCHSCREEN,
     {ev(T::TOUCH_DOWN, V::LEFT, 1771, 149)}, {"Time:speedup", "Time:speedup_wanted"}, {0, 0}, {},
     Input_mode::TOUCHSCREEN, S::IDLE, 1},
    {"a touch left of the corner is a click", S::IDLE, Input_mode::TOUCHSCREEN,
     {ev(T::TOUCH_DOWN, V::LEFT, 1770, 149)}, {"Cursor:clicked"}, {1770, 149}, {},
     Input_mode::TOUCHSCREEN, S::IDLE, 1},
    {"a touch under the corner is a click", S::IDLE, Input_mode::TOUCHSCREEN,
     {ev(T::TOUCH_DOWN, V::LEFT, 1771, 150)}, {"Cursor:clicked"}, {1771, 150}, {},
     Input_mode::TOUCHSCREEN, S::IDLE, 1},
    {"a touch release ends the corner's speed-up", S::IDLE, Input_mode::TOUCHSCREEN,
     {ev(T::TOUCH_DOWN, V::LEFT, 1800, 100), ev(T::TOUCH_UP, V::LEFT, 1800, 100)}, {}, {0, 0},
     {}, Input_mode::TOUCHSCREEN, S::IDLE, 1},
    {"a right press in a locked scene skips the line", S::LOCKED, Input_mode::MOUSE,
     {ev(T::MOUSE_DOWN, V::RIGHT, 10, 10)}, {"Game:skip_dialog"}, {0, 0}, {}, Input_mode::MOUSE,
     S::LOCKED, 2},
    {"face buttons and a released space skip a line", S::LOCKED, Input_mode::GAMEPAD,
     {ev(T::BUTTON_DOWN, V::EAST)}, {"Game:skip_dialog"}, {0, 0}, {V::EAST}, Input_mode::GAMEPAD,
     S::LOCKED, 2},
    {"a left click in a locked scene is no click", S::LOCKED, Input_mode::MOUSE,
     {ev(T::MOUSE_DOWN, V::LEFT, 10, 10)}, {}, {0, 0}, {}, Input_mode::MOUSE, S::LOCKED, 2},
    {"escape, the back key, start and select escape", S::IDLE, Input_mode::MOUSE,
     {ev(T::KEY_UP, V::ESCAPE)}, {"Game:escape"}, {0, 0}, {}, Input_mode::MOUSE, S::IDLE, 1},
    {"start released escapes", S::DIALOG, Input_mode::MOUSE, {ev(T::BUTTON_UP, V::START)},
     {"Game:escape"}, {0, 0}, {}, Input_mode::MOUSE, S::DIALOG, 2},
    {"a released space escapes a cutscene", S::CUTSCENE, Input_mode::MOUSE,
     {ev(T::KEY_DOWN, V::SPACE), ev(T::KEY_UP, V::SPACE)}, {"Game:escape"}, {0, 0}, {},
     Input_mode::MOUSE, S::CUTSCENE, 2},
    {"a released space escapes nothing in play", S::IDLE, Input_mode::MOUSE,
     {ev(T::KEY_DOWN, V::SPACE), ev(T::KEY_UP, V::SPACE)}, {}, {0, 0}, {}, Input_mode::MOUSE,
     S::IDLE, 1},
    {"two backgrounds push the pause once", S::IDLE, Input_mode::MOUSE,
     {ev(T::WINDOW, V::BACKGROUND), ev(T::WINDOW, V::BACKGROUND)}, {}, {0, 0}, {},
     Input_mode::MOUSE, S::PAUSE, 2},
    {"the foreground pops the pause", S::PAUSE, Input_mode::MOUSE,
     {ev(T::WINDOW, V::FOREGROUND)}, {}, {0, 0}, {}, Input_mode::MOUSE, S::IDLE, 1},
    {"the foreground over another status changes nothing", S::DIALOG, Input_mode::MOUSE,
     {ev(T::WINDOW, V::FOREGROUND)}, {}, {0, 0}, {}, Input_mode::MOUSE, S::DIALOG, 2},
    {"paused: resize, Alt+Enter and clicks ignored, escape and exit not", S::PAUSE,
     Input_mode::MOUSE,
     {ev(T::KEY_DOWN, V::ALT), ev(T::KEY_UP, V::ENTER), ev(T::WINDOW, V::RESIZED, 800, 600),
      ev(T::MOUSE_DOWN, V::LEFT, 5, 5), ev(T::KEY_UP, V::ESCAPE), ev(T::WINDOW, V::EXIT)},
     {"Game:escape", "Game:exit"}, {0, 0}, {V::ALT}, Input_mode::MOUSE, S::PAUSE, 2},
    {"a resize sets the window size", S::IDLE, Input_mode::MOUSE,
     {ev(T::WINDOW, V::RESIZED, 800, 600)}, {"Window:rescaled"}, {0, 0}, {}, Input_mode::MOUSE,
     S::IDLE, 1},
    {"Alt+Enter toggles full screen", S::IDLE, Input_mode::MOUSE,
     {ev(T::KEY_DOWN, V::ALT), ev(T::KEY_DOWN, V::ENTER), ev(T::KEY_UP, V::ENTER)},
     {"Window:toggle_fullscreen"}, {0, 0}, {V::ALT}, Input_mode::MOUSE, S::IDLE, 1},
    {"Enter released before Alt is pressed toggles nothing", S::IDLE, Input_mode::MOUSE,
     {ev(T::KEY_DOWN, V::ENTER), ev(T::KEY_UP, V::ENTER), ev(T::KEY_DOWN, V::ALT)}, {}, {0, 0},
     {V::ALT}, Input_mode::MOUSE, S::IDLE, 1},
    {"a key released is no longer held", S::IDLE, Input_mode::MOUSE,
     {ev(T::KEY_DOWN, V::A), ev(T::KEY_DOWN, V::F12), ev(T::KEY_UP, V::A)}, {}, {0, 0}, {V::F12},
     Input_mode::MOUSE, S::IDLE, 1},
};

// Each case gets a fresh world. Every key flag below number_of_keys is checked, so a stray held
// key fails just as surely as a missing one.
TEST(InputTest, OneFrameOfEvents) {
    for (const Frame_case& c : frame_cases) {
        SCOPED_TRACE(c.name);
        Input_world w(c.status, c.mode);
        w.frame(c.events);
        EXPECT_EQ(w.feed.pending(), 0u) << "one run drains every pending event";
        const auto signals = present_signals(w.content);
        EXPECT_EQ(signals, c.signals) << "expected: " << join(c.signals)
                                      << "\ngot: " << join(signals);
        EXPECT_EQ(w.cursor(), c.cursor)
            << "cursor at (" << w.cursor().x() << ", " << w.cursor().y() << ")";
        // Each index is cast to Event_value, so the flags are taken to be indexed by the enum's
        // values.
        for (int v = 0; v < int(System::Input::number_of_keys); ++v) {
            const bool expected =
                std::find(c.held.begin(), c.held.end(), static_cast<V>(v)) != c.held.end();
            EXPECT_EQ(w.input.key(static_cast<V>(v)), expected) << "key flag " << v;
        }
        EXPECT_EQ(Orvane::Test::input_mode(w.content), c.mode_after);
        EXPECT_EQ(w.status->value(), c.top_after);
        EXPECT_EQ(w.status->size(), c.depth_after);
    }
}

// While a controller is attached, the mode changes only in play (IDLE) and in a cutscene: a
// click in a dialog or a menu under the controller keeps the controller.
TEST(InputTest, AnAttachedControllerKeepsItsModeOutsidePlay) {
    // Each row pairs a status with an event that could switch the mode, and gives the mode
    // expected afterwards.
    struct Case {
        S status;
        std::vector<Event> events;
        Input_mode after;
    };
    const std::vector<Case> cases = {
        {S::DIALOG, {ev(T::MOUSE_DOWN, V::LEFT, 600, 600)}, Input_mode::GAMEPAD},
        {S::IN_MENU, {ev(T::TOUCH_DOWN, V::LEFT, 600, 600)}, Input_mode::GAMEPAD},
        {S::IN_CODE, {ev(T::MOUSE_UP, V::LEFT, 600, 600)}, Input_mode::GAMEPAD},
        {S::IN_INVENTORY, {ev(T::MOUSE_DOWN, V::LEFT, 600, 600)}, Input_mode::GAMEPAD},
        {S::IDLE, {ev(T::MOUSE_DOWN, V::LEFT, 600, 600)}, Input_mode::MOUSE},
        {S::CUTSCENE, {ev(T::TOUCH_DOWN, V::LEFT, 600, 600)}, Input_mode::TOUCHSCREEN},
    };
    for (const Case& c : cases) {
        // The status is traced as its integer value.
        SCOPED_TRACE(static_cast<int>(c.status));
        Input_world w(c.status, Input_mode::GAMEPAD);
        // an open device, as a connection leaves it
        w.content.set<Component::Simple<SDL_GameController*>>("Gamepad_3", "pointer", nullptr);
        ASSERT_TRUE(w.input.controller_attached());
        w.frame(c.events);
        EXPECT_EQ(Orvane::Test::input_mode(w.content), c.after);
        // This only bites when the controller kept its mode; in IDLE and CUTSCENE both the switch
        // and a click are allowed.
        EXPECT_FALSE(w.content.signal("Cursor", "clicked") && c.after == Input_mode::GAMEPAD)
            << "a pointer under the controller clicks nothing";
    }
}

// Step by step: a model description and a joystick id, as left after a removal, do not count as
// attached. Neither do a string "pointer" on Gamepad_4 or an SDL pointer on Mouse. Only the SDL
// pointer on Gamepad_3 does.
TEST(InputTest, OnlyAnOpenDeviceCountsAsAttached) {
    Input_world w(S::DIALOG, Input_mode::GAMEPAD);
    EXPECT_FALSE(w.input.controller_attached());
    // what a removal leaves: the model's description and the device's model key
    w.content.set<Component::Simple<std::string>>("Gamepad_3", "ingame_id", "Gamepad(1:2)");
    w.content.set<Component::Simple<int>>("Gamepad(1:2)", "joystick_id", 3);
    EXPECT_FALSE(w.input.controller_attached());
    // a "pointer" of another kind or another entity is no device
    w.content.set<Component::Simple<std::string>>("Gamepad_4", "pointer", "x");
    w.content.set<Component::Simple<SDL_GameController*>>("Mouse", "pointer", nullptr);
    EXPECT_FALSE(w.input.controller_attached());
    w.content.set<Component::Simple<SDL_GameController*>>("Gamepad_3", "pointer", nullptr);
    EXPECT_TRUE(w.input.controller_attached());
}

// The mode component is marked altered whenever the system sets it, even to the value it already
// holds. A press in MOUSE mode sets MOUSE again, so was_altered turns true while
// Input_mode:changed stays absent.
TEST(InputTest, SettingTheModeMarksItAlteredEvenWhenUnchanged) {
    Input_world w(S::IDLE, Input_mode::MOUSE);
    auto mode = w.content.request<Component::Simple<Input_mode>>(
        Fast_access_component::INTERFACE_INPUT_MODE);
    // Cleared first, so that whatever fill_input_store set does not count.
    mode->mark_as_unaltered();
    w.frame({ev(T::MOUSE_MOVE, V::NONE, 1, 1)});
    EXPECT_FALSE(mode->was_altered()) << "motion sets no mode";
    w.frame({ev(T::MOUSE_DOWN, V::LEFT, 1, 1)});
    EXPECT_TRUE(mode->was_altered());
    EXPECT_FALSE(w.content.signal("Input_mode", "changed"));
}

// A resize writes the Window width and height and marks both altered. Alt+Enter toggles fullscreen
// when Enter is released while Alt is held. The first frame turns it on. The second frame's lone
// Enter release turns it off again because Alt is still held. The third frame releases Alt before
// Enter, so nothing toggles.
TEST(InputTest, WindowEventsWriteTheSettings) {
    Input_world w;
    w.frame({ev(T::WINDOW, V::RESIZED, 800, 600)});
    auto width = w.content.get<Component::Simple<int>>("Window", "width");
    auto height = w.content.get<Component::Simple<int>>("Window", "height");
    EXPECT_EQ(width->value(), 800);
    EXPECT_EQ(height->value(), 600);
    EXPECT_TRUE(width->was_altered());
    EXPECT_TRUE(height->was_altered());

    // Fetched once and read after each frame, so every check reads the same component.
    auto fullscreen = w.content.get<Component::Boolean>("Window", "fullscreen");
    w.frame({ev(T::KEY_DOWN, V::ALT), ev(T::KEY_UP, V::ENTER)});
    EXPECT_TRUE(fullscreen->value());
    w.frame({ev(T::KEY_UP, V::ENTER)});
    EXPECT_FALSE(fullscreen->value()) << "Alt is still held from the last frame";
    w.frame({ev(T::KEY_UP, V::ALT), ev(T::KEY_UP, V::ENTER)});
    EXPECT_FALSE(fullscreen->value());
}

// Game:in_new_room makes the next run release every key and button flag. The stick keeps its
// reading: 32767 over 32767.5 on x, and 0 on y, which the move left unreported with
// Config::no_value.
TEST(InputTest, ARoomEntryReleasesEveryKey) {
    Input_world w(S::IDLE, Input_mode::GAMEPAD);
    w.frame({ev(T::BUTTON_DOWN, V::LEFT_SHOULDER), ev(T::KEY_DOWN, V::ALT),
             ev(T::STICK_MOVE, V::LEFT, 32767, Config::no_value)});
    ASSERT_TRUE(w.input.key(V::ALT));
    w.content.emit("Game", "in_new_room");
    w.frame({});
    EXPECT_FALSE(w.input.key(V::ALT));
    EXPECT_FALSE(w.input.key(V::LEFT_SHOULDER));
    EXPECT_EQ(w.input.stick(), Vector(32767 / 32767.5, 0)) << "the stick keeps its values";
}

// CLOCK_LATEST_ACTIVE records the clock's time on controller activity. It stays 0.0 at 3.0 s with
// no events, becomes 3.0 after the WEST press, and becomes 4.0 in an empty frame because the stick
// still stands away from rest.
TEST(InputTest, ControllerActivityIsNoted) {
    Input_world w(S::IDLE, Input_mode::GAMEPAD);
    auto latest =
        w.content.request<Component::Simple<double>>(Fast_access_component::CLOCK_LATEST_ACTIVE);
    Orvane::Test::set_clock_time(w.content, 3.0);
    w.frame({});
    EXPECT_EQ(latest->value(), 0.0) << "nothing pressed, the stick at rest";
    w.frame({ev(T::BUTTON_DOWN, V::WEST)});
    EXPECT_EQ(latest->value(), 3.0);
    w.frame({ev(T::STICK_MOVE, V::LEFT, 32767, Config::no_value)});
    Orvane::Test::set_clock_time(w.content, 4.0);
    w.frame({});
    EXPECT_EQ(latest->value(), 4.0) << "a stick held away from rest is activity";
}

// Fast-forward by holding, with the time set by hand.
struct Hold_case {
    const char* name;
    S status;
    Input_mode mode;
    Event press;
    Event release;
    // How long the press is held before its release, turned into frames at 60 per second.
    double held_seconds;
    int first_frame_on; // -1: never on
    // Whether Game:escape is left by the release frame.
    bool escape_on_release;
};

// Frames are 1/60 s apart, and release_frame rounds held_seconds × 60: 0.05 s releases at frame 3
// and 0.2 s at frame 12. A long hold turns the speed-up on at frame 7, about 0.117 s, and keeps it
// on through frame 11. The release frame turns it off, and the 0.05 s hold never reaches it. Only
// in a cutscene does releasing space escape.
TEST(InputTest, FastForwardByHolding) {
    const std::vector<Hold_case> cases = {
        {"space 0.05 s", S::IDLE, Input_mode::MOUSE, ev(T::KEY_DOWN, V::SPACE),
         ev(T::KEY_UP, V::SPACE), 0.05, -1, false},
        {"space 0.05 s in a cutscene", S::CUTSCENE, Input_mode::MOUSE, ev(T::KEY_DOWN, V::SPACE),
         ev(T::KEY_UP, V::SPACE), 0.05, -1, true},
        {"space 0.2 s", S::IDLE, Input_mode::MOUSE, ev(T::KEY_DOWN, V::SPACE),
         ev(T::KEY_UP, V::SPACE), 0.2, 7, false},
        {"right button 0.2 s", S::IDLE, Input_mode::MOUSE, ev(T::MOUSE_DOWN, V::RIGHT, 5, 5),
         ev(T::MOUSE_UP, V::RIGHT, 5, 5), 0.2, 7, false},
        {"space 0.2 s in a cutscene", S::CUTSCENE, Input_mode::MOUSE, ev(T::KEY_DOWN, V::SPACE),
         ev(T::KEY_UP, V::SPACE), 0.2, 7, true},
    };
    for (const Hold_case& c : cases) {
        SCOPED_TRACE(c.name);
        Input_world w(c.status, c.mode);
        const int release_frame = int(c.held_seconds * 60 + 0.5);
        for (int frame = 0; frame <= release_frame; ++frame) {
            Orvane::Test::set_clock_time(w.content, frame / 60.0);
            std::vector<Event> events;
            if (frame == 0)
                events.push_back(c.press);
            if (frame == release_frame)
                events.push_back(c.release);
            // Takes any escape left by the previous frame, so the check after the loop sees only
            // the release frame's escape.
            w.content.receive("Game", "escape");
            w.frame(events);
            const bool on = w.content.signal("Time", "speedup");
            // speedup_wanted must follow speedup in every frame.
            EXPECT_EQ(w.content.signal("Time", "speedup_wanted"), on) << "frame " << frame;
            const bool expected = c.first_frame_on >= 0 && frame >= c.first_frame_on &&
                                  frame < release_frame;
            EXPECT_EQ(on, expected) << "frame " << frame;
        }
        EXPECT_EQ(w.content.signal("Game", "escape"), c.escape_on_release);
        // The hold's Skip_or_speed time component is gone once the press is released.
        EXPECT_FALSE(w.content.request<Component::Base>("Skip_or_speed", "time"));
    }
}

// The speed-up needs both shoulders. One alone gives nothing. Both turn it on and keep it on while
// held. Releasing either turns off speedup and speedup_wanted in that same frame. A cutscene does
// not stop the shoulders.
TEST(InputTest, BothShouldersHoldTheSpeedUp) {
    Input_world w(S::IDLE, Input_mode::GAMEPAD);
    w.frame({ev(T::BUTTON_DOWN, V::LEFT_SHOULDER)});
    EXPECT_FALSE(w.content.signal("Time", "speedup"));
    w.frame({ev(T::BUTTON_DOWN, V::RIGHT_SHOULDER)});
    EXPECT_TRUE(w.content.signal("Time", "speedup"));
    EXPECT_TRUE(w.content.signal("Time", "speedup_wanted"));
    w.frame({});
    EXPECT_TRUE(w.content.signal("Time", "speedup")) << "still held";
    w.frame({ev(T::BUTTON_UP, V::LEFT_SHOULDER)});
    EXPECT_FALSE(w.content.signal("Time", "speedup")) << "one released: off in that frame";
    EXPECT_FALSE(w.content.signal("Time", "speedup_wanted"));

    // in a cutscene the shoulders still rule the speed-up
    w.status->push(S::CUTSCENE);
    w.frame({ev(T::BUTTON_DOWN, V::LEFT_SHOULDER)});
    EXPECT_TRUE(w.content.signal("Time", "speedup"));
}

// In GAMEPAD mode a held space starts a hold. The frame 0.2 s later takes the hold's component and
// turns its speed-up off again within that same frame.
TEST(InputTest, SpaceHeldInControllerModeIsTurnedOffByTheSameFrame) {
    Input_world w(S::IDLE, Input_mode::GAMEPAD);
    w.frame({ev(T::KEY_DOWN, V::SPACE)});
    Orvane::Test::set_clock_time(w.content, 0.2);
    w.frame({});
    EXPECT_FALSE(w.content.request<Component::Base>("Skip_or_speed", "time"))
        << "the hold was taken";
    EXPECT_FALSE(w.content.signal("Time", "speedup")) << "and its speed-up turned off again";
    EXPECT_FALSE(w.content.signal("Time", "speedup_wanted"));
}

// Shoulder presses write Switch:right, true for the right one and false for the left. The four
// face buttons together emit move, take, look and inventory; in a cutscene a face button emits no
// action.
TEST(InputTest, ShoulderPressesAndFaceButtons) {
    Input_world w(S::IDLE, Input_mode::GAMEPAD);
    w.frame({ev(T::BUTTON_DOWN, V::RIGHT_SHOULDER)});
    EXPECT_TRUE(w.content.get<Component::Boolean>("Switch", "right")->value());
    w.frame({ev(T::BUTTON_DOWN, V::LEFT_SHOULDER)});
    EXPECT_FALSE(w.content.get<Component::Boolean>("Switch", "right")->value());

    w.frame({ev(T::BUTTON_DOWN, V::NORTH), ev(T::BUTTON_DOWN, V::WEST), ev(T::BUTTON_DOWN, V::EAST),
             ev(T::BUTTON_DOWN, V::SOUTH)});
    for (const char* signal : {"move", "take", "look", "inventory"})
        EXPECT_TRUE(w.content.signal("Action", signal)) << signal;

    // not in a cutscene
    for (const char* signal : {"move", "take", "look", "inventory"})
        w.content.receive("Action", signal);
    w.status->push(S::CUTSCENE);
    w.frame({ev(T::BUTTON_DOWN, V::NORTH)});
    EXPECT_FALSE(w.content.signal("Action", "move"));
}

// A trigger reports its state on every move: each move of a pulled trigger repeats its
// shoulder's BUTTON_DOWN, each move of a released one its BUTTON_UP. A shoulder acts once per
// press, on its change from up to down.
TEST(InputTest, AShoulderActsOncePerPress) {
    // switched is 1 when the right shoulder wrote true and 0 when the left one wrote false.
    struct Step {
        const char* name;
        std::vector<Event> events;
        int switched; // -1: no switch, 0: left, 1: right
    };
    const Event right_down = ev(T::BUTTON_DOWN, V::RIGHT_SHOULDER);
    const Event right_up = ev(T::BUTTON_UP, V::RIGHT_SHOULDER);
    const Event left_down = ev(T::BUTTON_DOWN, V::LEFT_SHOULDER);
    const Event left_up = ev(T::BUTTON_UP, V::LEFT_SHOULDER);
    const std::vector<Step> steps = {
        {"pulled past the threshold", {right_down}, 1},
        {"pulled further, twice in a frame", {right_down, right_down}, -1},
        {"pulled further again", {right_down}, -1},
        {"let go through several values", {right_up, right_up}, -1},
        {"at rest, moved again", {right_up}, -1},
        {"pulled again", {right_down, right_down}, 1},
        {"the left one pulled while the right is held", {left_down, left_down}, 0},
        {"the left one moved on", {left_down}, -1},
        {"released and pulled in one frame: a new press", {left_up, left_down}, 0},
    };
    Input_world w(S::IDLE, Input_mode::GAMEPAD);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        w.frame(s.events);
        // When no switch was written this frame, request gives null, which is read as -1.
        auto right = w.content.request<Component::Boolean>("Switch", "right");
        EXPECT_EQ(right ? int(right->value()) : -1, s.switched);
        // the control system takes the switch in the same frame
        w.content.remove("Switch", "right", true);
    }
    // The last step leaves both triggers held, so the speed-up is on.
    EXPECT_TRUE(w.content.signal("Time", "speedup")) << "both held: fast-forward";
}

// Stick and arrows, fed without a device: the direction of each frame and whether it moved.
TEST(InputTest, StickAndArrowsGiveTheDirection) {
    // Each step gives one frame's events, the direction expected after it, and whether Stick:moved
    // was emitted.
    struct Step {
        const char* name;
        std::vector<Event> events;
        Vector direction;
        bool moved;
    };
    // Marks an axis that a move event does not report; the (0.4, 0.4) step sets x and y in two
    // separate events.
    const int none = Config::no_value;
    // The size of each component of a unit diagonal, for the (0.4, 0.4) step.
    const double d = 1 / std::sqrt(2.0);
    // Worked from the steps: the left stick's x turns the direction on between 16383 and 16384,
    // and 13107 on both axes gives the unit diagonal (d, d). Stick:moved appears only when the
    // direction changes, so 16390 after 16384 gives none. When opposite arrows are held, down and
    // right win, and releasing one hands the direction to the other. Up is negative y. Once the
    // arrows are released, the earlier stick reading no longer steers, even in an empty frame.
    const std::vector<Step> steps = {
        {"x 16384: just past half", {ev(T::STICK_MOVE, V::LEFT, 16384, none)}, {1, 0}, true},
        {"the same direction again", {ev(T::STICK_MOVE, V::LEFT, 16390, none)}, {1, 0}, false},
        {"x 16383: just short of half", {ev(T::STICK_MOVE, V::LEFT, 16383, none)}, {0, 0}, true},
        {"the right stick is ignored", {ev(T::STICK_MOVE, V::RIGHT, 32767, none)}, {0, 0}, false},
        {"(0.4, 0.4)",
         {ev(T::STICK_MOVE, V::LEFT, 13107, none), ev(T::STICK_MOVE, V::LEFT, none, 13107)},
         {d, d},
         true},
        {"up and down held: down wins",
         {ev(T::BUTTON_DOWN, V::UP_ARROW), ev(T::BUTTON_DOWN, V::DOWN_ARROW)}, {0, 1}, true},
        {"down released: up", {ev(T::BUTTON_UP, V::DOWN_ARROW)}, {0, -1}, true},
        {"up released too: at rest", {ev(T::BUTTON_UP, V::UP_ARROW)}, {0, 0}, true},
        {"left and right held: right wins",
         {ev(T::BUTTON_DOWN, V::LEFT_ARROW), ev(T::BUTTON_DOWN, V::RIGHT_ARROW)}, {1, 0}, true},
        {"right released: left", {ev(T::BUTTON_UP, V::RIGHT_ARROW)}, {-1, 0}, true},
        {"the last released: at rest", {ev(T::BUTTON_UP, V::LEFT_ARROW)}, {0, 0}, true},
        {"keyboard arrows steer too", {ev(T::KEY_DOWN, V::UP_ARROW)}, {0, -1}, true},
        {"the arrow button released", {ev(T::KEY_UP, V::UP_ARROW), ev(T::BUTTON_UP, V::UP_ARROW)},
         {0, 0}, true},
        {"the stick's old values are gone", {}, {0, 0}, false},
    };
    Input_world w(S::IDLE, Input_mode::GAMEPAD);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Takes the previous step's moved signal, so each check sees only its own frame.
        w.content.receive("Stick", "moved");
        w.frame(s.events);
        const Vector got =
            w.content.value<Component::Simple<Vector>>(Fast_access_component::STICK_DIRECTION);
        EXPECT_NEAR(got.x(), s.direction.x(), 1e-4);
        EXPECT_NEAR(got.y(), s.direction.y(), 1e-4);
        EXPECT_EQ(w.content.signal("Stick", "moved"), s.moved);
    }
}

// In a locked scene an arrow press leaves the direction at zero and emits no Stick:moved.
TEST(InputTest, TheDirectionHoldsStillInALockedScene) {
    Input_world w(S::LOCKED, Input_mode::GAMEPAD);
    w.frame({ev(T::BUTTON_DOWN, V::UP_ARROW)});
    EXPECT_EQ(w.content.value<Component::Simple<Vector>>(Fast_access_component::STICK_DIRECTION),
              Vector(0, 0));
    EXPECT_FALSE(w.content.signal("Stick", "moved"));
}

// Switch and removal events naming device 7, with no device open, write no Gamepad:id and change
// no mode. A Gamepad:rumble request is removed by the next frame both with no device and when
// Gamepad:id names a model that has a joystick id but no open pointer.
TEST(InputTest, ControllerEventsWithoutADeviceChangeNothing) {
    Input_world w(S::IDLE, Input_mode::GAMEPAD);
    w.frame({ev(T::GAMEPAD_SWITCHED, V::NONE, 7), ev(T::GAMEPAD_REMOVED, V::NONE, 7)});
    EXPECT_FALSE(w.content.request<Component::Base>("Gamepad", "id"));
    EXPECT_FALSE(w.content.signal("Input_mode", "changed"));

    // a rumble with no device, or for a model whose device is closed, goes nowhere
    w.content.set<Component::Pair<double, double>>("Gamepad", "rumble", 0.5, 0.5);
    w.frame({});
    EXPECT_FALSE(w.content.request<Component::Base>("Gamepad", "rumble"));
    w.content.set<Component::Simple<std::string>>("Gamepad", "id", "Gamepad(1:2)");
    w.content.set<Component::Simple<int>>("Gamepad(1:2)", "joystick_id", 3);
    w.content.set<Component::Pair<double, double>>("Gamepad", "rumble", 0.5, 0.5);
    w.frame({});
    EXPECT_FALSE(w.content.request<Component::Base>("Gamepad", "rumble"));
}

// Frames of fed events before any SDL: the window's close request ends the game.
TEST(InputTest, ACloseRequestEndsTheGame) {
    // Motion and escape end nothing. The window's EXIT event emits Game:exit even in a frame that
    // also sends the window to the background.
    Input_world w;
    w.frame({ev(T::MOUSE_MOVE, V::NONE, 10, 20), ev(T::KEY_DOWN, V::ESCAPE)});
    EXPECT_FALSE(w.content.signal("Game", "exit"));
    w.frame({ev(T::WINDOW, V::BACKGROUND), ev(T::WINDOW, V::EXIT)});
    EXPECT_TRUE(w.content.signal("Game", "exit"));
}

// The presses of one double click: the second lands on the page the first opened.
struct Double_click_case {
    const char* name;
    Input_mode mode;
    std::string first_page; // open at the first press ("" outside the menus)
    std::string second_page;
    bool anew;      // whether the second page was opened anew since the first press
    double seconds; // between the presses
    int dx;         // pixels between them
    bool clicked;   // whether the second press is a click
};

// The first press comes at 3.0 s. The second comes seconds later, dx pixels to the right. The
// second press is dropped when it lands close in time and distance on a page opened anew since the
// first. From the rows, the time limit lies between 0.4 and 0.6 s and the distance limit between 5
// and 40 pixels. A page returned to, the same page, or no page keeps the second press a click.
TEST(InputTest, APageTakesNoPartOfADoubleClickBegunBeforeIt) {
    const std::vector<Double_click_case> cases = {
        {"the page the first press opened", Input_mode::MOUSE, "Exit", "Save", true, 0.1, 5, false},
        {"a double tap likewise", Input_mode::TOUCHSCREEN, "Exit", "Save", true, 0.1, 5, false},
        {"a page opened over the room", Input_mode::MOUSE, "", "Phone", true, 0.4, 0, false},
        {"a page returned to", Input_mode::MOUSE, "Controls", "Exit", false, 0.1, 0, true},
        {"half a second apart: two clicks", Input_mode::MOUSE, "Exit", "Save", true, 0.6, 0, true},
        {"far apart: two clicks", Input_mode::MOUSE, "Exit", "Save", true, 0.1, 40, true},
        {"on one page: two clicks", Input_mode::MOUSE, "Settings", "Settings", false, 0.1, 0, true},
        {"out of the menus: two clicks", Input_mode::TOUCHSCREEN, "Exit", "", true, 0.1, 0, true},
    };
    for (const Double_click_case& c : cases) {
        SCOPED_TRACE(c.name);
        Input_world w(S::IDLE, c.mode);
        // Mouse rows press the mouse button and touch rows touch the screen, so both pointers are
        // shown to be judged alike.
        const T down = c.mode == Input_mode::MOUSE ? T::MOUSE_DOWN : T::TOUCH_DOWN;
        Orvane::Test::set_clock_time(w.content, 3.0);
        // The first page is shown before the first press. "" means play, so any page that follows
        // counts as opened anew.
        w.show_page(c.first_page);
        w.frame({ev(down, V::LEFT, 500, 500)});
        EXPECT_TRUE(w.content.receive("Cursor", "clicked")) << "the first press";
        Orvane::Test::set_clock_time(w.content, 3.0 + c.seconds);
        w.show_page(c.second_page, c.anew);
        w.frame({ev(down, V::LEFT, 500 + c.dx, 500)});
        EXPECT_EQ(w.content.receive("Cursor", "clicked"), c.clicked);
        // A dropped click still moves the cursor to the press.
        EXPECT_EQ(w.cursor(), Point(500 + c.dx, 500)) << "the pointer moves all the same";
    }
}

// A double click is timed on the presses' own times where the platform gives them, not on the
// frames that take them: a slow frame between two quick presses does not part them, and two
// presses far apart in time stay two clicks however quick the frames. The platform's clock counts
// milliseconds in 32 bits and starts again from 0 after about 49.7 days: presses on either side
// of that are timed across it.
TEST(InputTest, ADoubleClickIsTimedOnThePressesOwnTimes) {
    constexpr double wrap = 4294967.296; // seconds: 2^32 milliseconds
    struct Case {
        const char* name;
        double frame_seconds; // between the frames that take the presses
        double first_press;   // the first press's stamp, in seconds
        double second_press;  // the second's
        bool clicked;         // whether the second press, on the page the first opened, is heard
    };
    // Worked: 100.0 and 100.25 are 0.25 s apart although the frames are 0.7 s apart, so the second
    // press is dropped. wrap − 0.1 and 0.15 are likewise 0.25 s apart across the wrap. wrap − 20.0
    // and 0.001 are about 20 s apart, so the gap is measured across the wrap rather than read as a
    // large negative difference.
    const std::vector<Case> cases = {
        {"a slow frame between quick presses", 0.7, 100.0, 100.25, false},
        {"slow presses in quick frames", 0.1, 100.0, 100.6, true},
        {"quick presses on either side of the clock's wrap", 0.7, wrap - 0.1, 0.15, false},
        {"presses far apart on either side of the clock's wrap", 0.1, wrap - 0.3, 10.0, true},
        {"presses far apart, the second just after the wrap", 0.1, wrap - 20.0, 0.001, true},
        {"presses far apart, the first on the wrap's last stamp", 0.1, wrap - 0.001, 3.0, true},
    };
    for (Input_mode mode : {Input_mode::MOUSE, Input_mode::TOUCHSCREEN})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (mode == Input_mode::MOUSE ? " (mouse)" : " (touch)"));
            Input_world w(S::IDLE, mode);
            const T down = mode == Input_mode::MOUSE ? T::MOUSE_DOWN : T::TOUCH_DOWN;
            w.show_page("Exit");
            Orvane::Test::set_clock_time(w.content, 3.0);
            // The fifth argument is the press's own stamp in seconds; the cases show it decides
            // the timing over the frame clock.
            w.frame({Event(down, V::LEFT, 500, 500, c.first_press)});
            EXPECT_TRUE(w.content.receive("Cursor", "clicked")) << "the first press";
            // Save is opened anew between the presses, so the second press is heard only when the
            // stamps lie far apart.
            w.show_page("Save");
            Orvane::Test::set_clock_time(w.content, 3.0 + c.frame_seconds);
            w.frame({Event(down, V::LEFT, 500, 500, c.second_press)});
            EXPECT_EQ(w.content.receive("Cursor", "clicked"), c.clicked);
        }
}

// Presses in a row on pages shown one after the other: the second press of a double click is
// dropped on a page opened anew since its first press, by the first press, by escape or by a
// script, however long ago the page was last seen; a page gone back to (a page's Ok returning
// to the page before it) is no new page, and a third press begins another double click.
struct Shown {
    std::string page; // "" outside the menus
    bool anew = true; // opened anew, rather than returned to or still shown
};

struct Press_step {
    Shown shown;  // at the press
    bool clicked; // whether the press is a click
};

struct Press_row {
    const char* name;
    std::vector<Shown> before;       // pages shown before the first press, in order
    std::vector<Press_step> presses; // 0.3 s apart, at one point
};

// The pages listed before the presses are shown 2 s apart, each with an empty frame. The presses
// then follow 0.3 s apart, close enough that each is judged against the one before it. In the
// third row, press two lands on a Save opened anew and is dropped. Press three is a click because
// Save is still shown, and press four is a click too. In the fourth row, an earlier visit to Save
// does not stop a newly opened Save from dropping the press.
TEST(InputTest, OnlyTheSecondPressOnAPageOpenedAnewSinceTheFirstIsDropped) {
    const std::vector<Press_row> rows = {
        {"Controls' Ok, then at once the Exit page's Ok",
         {{"Exit"}, {"Controls"}},
         {{{"Controls", false}, true}, {{"Exit", false}, true}}},
        {"four clicks from the Controls page out into the room",
         {{"Exit"}, {"Controls"}},
         {{{"Controls", false}, true}, {{"Exit", false}, true}, {{""}, true}, {{""}, true}}},
        {"Save double-clicked, then a press of its own on the Save page",
         {{"Exit"}},
         {{{"Exit", false}, true},
          {{"Save"}, false},
          {{"Save", false}, true},
          {{"Save", false}, true}}},
        {"Save double-clicked after a visit to the Save page",
         {{"Exit"}, {"Save"}, {"Exit", false}},
         {{{"Exit", false}, true}, {{"Save"}, false}}},
        {"a slot double-clicked, then the question's Cancel back to the slots",
         {{"Exit"}, {"Save"}},
         {{{"Save", false}, true},
          {{"Wanna_save"}, false},
          {{"Wanna_save", false}, true},
          {{"Save", false}, true}}},
        {"a message opened by the first press after one was read",
         {{"Message"}, {""}},
         {{{""}, true}, {{"Message"}, false}}},
        {"the Exit page opened by escape between the presses",
         {},
         {{{""}, true}, {{"Exit"}, false}}},
    };
    for (Input_mode mode : {Input_mode::MOUSE, Input_mode::TOUCHSCREEN})
        for (const Press_row& row : rows) {
            SCOPED_TRACE(std::string(row.name) +
                         (mode == Input_mode::MOUSE ? " (mouse)" : " (touch)"));
            Input_world w(S::IDLE, mode);
            const T down = mode == Input_mode::MOUSE ? T::MOUSE_DOWN : T::TOUCH_DOWN;
            double t = 3.0;
            // Each earlier page gets a frame of its own, so the system reads each record in turn.
            for (const Shown& shown : row.before) {
                Orvane::Test::set_clock_time(w.content, t += 2);
                w.show_page(shown.page, shown.anew);
                w.frame({});
            }
            // A further 2 s separates the last earlier page from the first press.
            t += 2;
            for (std::size_t i = 0; i < row.presses.size(); ++i) {
                SCOPED_TRACE("press " + std::to_string(i + 1));
                Orvane::Test::set_clock_time(w.content, t += 0.3);
                // The page is shown before the press's frame runs, as if it opened just before the
                // press landed.
                w.show_page(row.presses[i].shown.page, row.presses[i].shown.anew);
                w.frame({ev(down, V::LEFT, 500, 500)});
                EXPECT_EQ(w.content.receive("Cursor", "clicked"), row.presses[i].clicked);
            }
        }
}

} // namespace
