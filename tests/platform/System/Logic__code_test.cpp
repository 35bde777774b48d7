// The code-lock logic, frame by frame with the logic system's time: presses written as the input
// system writes them (Code::click, then the signal code:button_clicked).

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Code.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>

#include "support/Forked_death_tests.h"
#include "support/Logic_store.h"
#include "support/Sdl_fixture.h"

namespace Orvane::Test {
namespace {

using Component::Action;
using Component::Image;

/// The lock "lock" open as the "show" step leaves it: four buttons in a row of the window
/// picture, the answer c, a, d, b, the window at (960, 540), the pad picture, the two result
/// pictures, the hover highlight, IN_CODE on the status, and the lock's action, which emits
/// opened:signal.
class Code_lock_test : public Sdl_test {
  public:
    void SetUp() override {
        Sdl_test::SetUp();
        // The buttons are named "a" to "d", each 160 by 120 pixels at y 280, so their left edges
        // are at x 30, 230, 430 and 630 in window-picture pixels; press() and the death test
        // compute clicks from the same formula.
        code = s.content.set<Component::Code>("lock", "code");
        for (int i = 0; i < 4; ++i)
            code->add_button(std::string(1, char('a' + i)), 30 + 200 * i, 280, 160, 120);
        // In button indices the answer c, a, d, b is 2, 0, 3, 1, the order the success tests
        // press.
        for (const char* value : {"c", "a", "d", "b"})
            code->add_answer_item(value);
        window = s.content.set<Image>("lock", "image", 800, 600);
        window->z() = Config::INTERFACE_BACK;
        s.content.set<Component::Absolute_position>("lock", "position", Point(960, 540));
        // The flash is the lock_button:image pad picture. It starts off so each test can see a
        // press turn it on and its end turn it off.
        flash = s.content.set<Component::Cropped>("lock_button", "image", "images/objects/box.png",
                                                  Config::INTERFACE_ITEMS);
        flash->on() = false;
        success = s.content.set<Image>("Code_success", "image", 40, 40);
        failure = s.content.set<Image>("Code_failure", "image", 60, 60);
        // Both result pictures start off. result() finds out which one Code_result:image shares by
        // comparing cores, not by size.
        for (const auto& picture : {success, failure})
            picture->on() = false;
        // Code_hover exists from the start so the tests can check that closing the screen removes
        // it.
        s.content.set<Image>("Code_hover", "image", 160, 120);
        s.action("lock", {{"emit", {"opened"}}});

        // The logic reaches the code and the window through these Variables on Game. The death
        // test removes each of them to show that a press needs it.
        s.content.set<Component::Variable>("Game", "window", window);
        s.content.set<Component::Variable>("Game", "code", code);
        // A success pushes LOCKED on top of IN_CODE, and the close pops both, so a finished screen
        // leaves a status of size 1.
        s.status->push(Status::IN_CODE);
    }

    /// Presses button i (its centre, in window-picture pixels).
    void press(int i) {
        // This clicks the centre of button i: x = 30 + 200i + 80 and y = 280 + 120 / 2 = 340, so
        // button 3 is clicked at (710, 340). The ASSERT stops the test if the click misses every
        // button.
        ASSERT_TRUE(code->click(30 + 200 * i + 80, 340));
        // click() only records the press; the logic reacts in the next frame, once this signal is
        // set.
        s.content.emit(Key::code_button_clicked);
    }

    /// Which of the three sound signals are set ("click", "success", "failure", joined by
    /// spaces); consumes them, as the sound system does.
    std::string sounds() {
        std::string out;
        // Each signal is consumed as it is read, so a second call returns only sounds set since
        // the first.
        for (const char* sound : {"click", "success", "failure"})
            if (s.content.receive("code", std::string("play_") + sound))
                out += out.empty() ? sound : std::string(" ") + sound;
        return out;
    }

    /// The picture Code_result:image shares: "success", "failure", or "none".
    std::string result() const {
        auto image = s.content.request<Image>("Code_result", "image");
        // No Code_result:image means no result picture is up.
        if (!image)
            return "none";
        EXPECT_TRUE(image->on());
        return image->core() == success->core()   ? "success"
               : image->core() == failure->core() ? "failure"
                                                  : "another";
    }

    /// Whether the lock's action has run since the last call.
    bool opened() { return s.content.receive("opened", "signal"); }

    Point flash_position() const {
        // get, unlike request, requires the position to exist.
        return s.content.get<Component::Position>("lock_button", "position")->value();
    }

    Logic_store s;
    std::shared_ptr<Component::Code> code;
    std::shared_ptr<Image> window;
    std::shared_ptr<Component::Cropped> flash;
    std::shared_ptr<Image> success;
    std::shared_ptr<Image> failure;
};

TEST_F(Code_lock_test, AWrongSequenceClicksThriceThenFailsAndStartsAgain) {
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("press " + std::to_string(k + 1));
        // The presses a, b, c land at 1.0, 1.25 and 1.5. Each adds to entered() and flashes
        // without giving a result, because the sequence is still shorter than the answer.
        const double t = 1.0 + 0.25 * k;
        press(k);
        s.frame(t);
        EXPECT_EQ(sounds(), "click");
        EXPECT_EQ(result(), "none");
        EXPECT_EQ(code->entered().size(), std::size_t(k + 1));
        EXPECT_TRUE(flash->on());
        s.frame(t + 0.15);
        EXPECT_FALSE(flash->on()) << "the flash lasts 0.1 s";
    }

    // The fourth press, d, completes a, b, c, d, which differs from c, a, d, b, so this frame
    // fails.
    press(3);
    s.frame(1.75);
    EXPECT_EQ(sounds(), "failure");
    EXPECT_EQ(result(), "failure");
    EXPECT_TRUE(code->entered().empty()) << "the sequence starts again";
    EXPECT_TRUE(flash->on());
    // This is button 3's top-left corner (630, 280) added to the window position (960, 540).
    EXPECT_EQ(flash_position(), Point(960 + 630, 540 + 280));

    // The failure frame ran at 1.75, so the flash is over after 1.85 and the picture after 2.25.
    s.frame(1.86);
    EXPECT_FALSE(flash->on()) << "the flash lasts 0.1 s";
    s.frame(2.24);
    EXPECT_EQ(result(), "failure") << "the picture stays 0.5 s";
    s.frame(2.26);
    EXPECT_EQ(result(), "none");

    s.frame(3.0);
    EXPECT_TRUE(s.status->is(Status::IN_CODE)) << "a wrong code leaves the screen open";
    EXPECT_FALSE(s.content.signal("Interface", "hide_window"));
    EXPECT_FALSE(opened());
    EXPECT_EQ(sounds(), "");
}

TEST_F(Code_lock_test, TheRightSequenceFlashesSucceedsAndClosesTheScreen) {
    // With the last press, button 1, these make 2, 0, 3, 1, which is the answer c, a, d, b.
    const int order[] = {2, 0, 3};
    for (int k = 0; k < 3; ++k) {
        press(order[k]);
        s.frame(1.0 + 0.25 * k);
        s.frame(1.15 + 0.25 * k); // the flash ends before the next press
    }
    EXPECT_EQ(sounds(), "click");

    press(1);
    s.frame(2.0);
    // Button 1 covers x 230 to 390 and y 280 to 400, and the pad picture is cropped to that
    // rectangle.
    EXPECT_EQ(flash->xmin(), 230);
    EXPECT_EQ(flash->xmax(), 390);
    EXPECT_EQ(flash->ymin(), 280);
    EXPECT_EQ(flash->ymax(), 400);
    EXPECT_EQ(flash_position(), Point(960 + 230, 540 + 280));
    EXPECT_TRUE(s.content.get<Component::Position>("lock_button", "position")->is_interface());
    EXPECT_TRUE(flash->on());
    EXPECT_EQ(sounds(), "success");
    EXPECT_EQ(result(), "success");
    EXPECT_TRUE(code->entered().empty());
    EXPECT_TRUE(s.status->is(Status::LOCKED));
    EXPECT_TRUE(s.status->was(Status::IN_CODE));
    EXPECT_FALSE(opened());

    // The screen closes 0.1 s after the success at 2.0, so it is still open at 2.09 and closed at
    // 2.11.
    s.frame(2.09);
    EXPECT_FALSE(s.content.signal("Interface", "hide_window"));
    EXPECT_TRUE(s.status->is(Status::LOCKED));

    s.frame(2.11);
    EXPECT_TRUE(s.content.signal("Interface", "hide_window"));
    EXPECT_FALSE(s.has("Code_hover", "image"));
    EXPECT_EQ(s.status->size(), 1u) << "LOCKED and IN_CODE popped";
    EXPECT_TRUE(s.status->is(Status::IDLE));
    EXPECT_TRUE(opened()) << "the lock's action runs in the frame the screen closes";
    EXPECT_FALSE(flash->on());
    EXPECT_EQ(result(), "success");

    // The success picture was shown at 2.0 and lasts 0.5 s, so it is still up at 2.49 and gone at
    // 2.51.
    s.frame(2.49);
    EXPECT_EQ(result(), "success");
    s.frame(2.51);
    EXPECT_EQ(result(), "none") << "gone 0.5 s after the press";
    EXPECT_FALSE(opened()) << "launched once";
    EXPECT_EQ(s.status->size(), 1u);
}

TEST_F(Code_lock_test, ASecondPressWithinTheFlashMovesItAndTheFirstEndHidesItEarly) {
    // The second press, at 1.05, comes before the first flash's end at 1.1. That end hides the
    // moved flash, and the second end, at 1.15, turns nothing back on.
    press(0);
    s.frame(1.0);
    press(2);
    s.frame(1.05);
    // Button 2 spans x 430 to 590.
    EXPECT_EQ(flash->xmin(), 430);
    EXPECT_EQ(flash->xmax(), 590);
    EXPECT_EQ(flash_position(), Point(960 + 430, 540 + 280));
    EXPECT_TRUE(flash->on());

    s.frame(1.11);
    EXPECT_FALSE(flash->on()) << "the first press's end hides the second flash";
    s.frame(1.16);
    EXPECT_FALSE(flash->on());
    EXPECT_EQ(code->entered().size(), 2u);
}

TEST_F(Code_lock_test, CheatSolvesTheLockWithoutAPicture) {
    press(0);
    s.frame(1.0);
    // This discards the click from the first press, so only the cheat's sound is checked.
    sounds();
    s.content.emit(Key::code_cheat);
    s.frame(1.5);
    EXPECT_EQ(sounds(), "success");
    EXPECT_EQ(result(), "none");
    EXPECT_TRUE(code->entered().empty());
    EXPECT_TRUE(s.status->is(Status::LOCKED));

    // The cheat took effect at 1.5, so the screen closes after 1.6, in the same way as after a
    // real success.
    s.frame(1.61);
    EXPECT_TRUE(s.content.signal("Interface", "hide_window"));
    EXPECT_TRUE(s.status->is(Status::IDLE));
    EXPECT_EQ(s.status->size(), 1u);
    EXPECT_TRUE(opened());
    EXPECT_FALSE(s.has("Code_hover", "image"));
}

// A room entry as the data system leaves it: the room read, Game:in_new_room set for one frame,
// the entry action of the origin "entry" waiting to be launched.
void enter_room(Logic_store& s) {
    // Removing Game:new_room and setting the origin mimics a finished room read, and the emitted
    // Game:in_new_room lasts one frame.
    s.content.remove("Game", "new_room", true);
    s.content.set<Component::Simple<std::string>>("Game", "new_room_origin", "entry");
    s.content.emit("Game", "in_new_room");
}

/// What leads from a success at 1.0 to a room entry, and when the room is entered.
struct Entry_case {
    const char* name;
    // This runs after the success at 1.0 and sets up what is in progress when the room is entered.
    std::function<void(Code_lock_test&)> before_entry;
    double entry;
    // This is whether a hide_window signal is still unread when the room is entered.
    bool hidden_at_entry;
};

// gtest uses this to print a case by its name instead of its bytes.
void PrintTo(const Entry_case& c, std::ostream* os) { *os << c.name; }

class Code_lock_room_entry : public Code_lock_test,
                             public ::testing::WithParamInterface<Entry_case> {};

TEST_P(Code_lock_room_entry, LeavesNoPictureNoLockedAndRunsTheLockActionOnceAtMost) {
    const Entry_case& c = GetParam();
    // The entry action emits entered:signal, so the test can see that the room entry ran.
    s.action("entry", {{"emit", {"entered"}}});
    // All four presses are recorded before one frame, so the success happens at 1.0.
    for (int i : {2, 0, 3, 1})
        press(i);
    s.frame(1.0);
    ASSERT_EQ(result(), "success");
    c.before_entry(*this);

    enter_room(s);
    s.frame(c.entry);
    // The test clears the flag after the entry frame, as the data system sets it for one frame
    // only.
    s.content.remove("Game", "in_new_room");
    EXPECT_EQ(result(), "none") << "the picture goes with the schedule that was to end it";
    EXPECT_TRUE(s.content.receive("entered", "signal"));
    EXPECT_EQ(s.content.receive("Interface", "hide_window"), c.hidden_at_entry);
    EXPECT_FALSE(s.has("Code_hover", "image"));
    EXPECT_EQ(s.status->size(), 1u) << "no LOCKED and no IN_CODE left";
    EXPECT_TRUE(s.status->is(Status::IDLE));
    EXPECT_FALSE(flash->on());
    EXPECT_TRUE(code->entered().empty());

    // These frames pass every time that was due to end the flash, the picture or the close, so a
    // leftover schedule would show up as a second opened or a bigger status.
    for (double t : {c.entry + 0.2, c.entry + 1.0})
        s.frame(t);
    EXPECT_FALSE(opened()) << "the lock's action is launched once, if ever";
    EXPECT_EQ(s.status->size(), 1u);
    EXPECT_TRUE(s.content.get<Action>("Logic", "action")->scheduled().empty());
}

const std::vector<Entry_case> entry_cases = {
    {"lock_action_loads_a_room",
     [](Code_lock_test& lock) {
         // This replaces the lock's action. At 1.11 the close runs it: it emits opened and asks
         // for a room, and the load's LOCKED makes the status size 2.
         lock.s.action("lock", {{"emit", {"opened"}}, {"load", {"hall", "entry"}}});
         lock.s.frame(1.11); // the screen closes, the action asks for the room
         EXPECT_TRUE(lock.opened());
         EXPECT_TRUE(lock.s.status->is(Status::LOCKED)) << "the load's own LOCKED";
         EXPECT_EQ(lock.s.status->size(), 2u);
         // The close's hide_window is consumed here, so the entry check expects none.
         lock.s.content.receive("Interface", "hide_window");
     },
     1.2, false},
    {"another_script_loads_a_room_while_the_screen_closes",
     [](Code_lock_test& lock) {
         // Another action loads a room at 1.05, before the close due at 1.1, so the entry at 1.08
         // must itself hide the window.
         lock.s.action("other", {{"load", {"hall", "entry"}}})->launch();
         lock.s.frame(1.05);
         EXPECT_FALSE(lock.s.content.signal("Interface", "hide_window"));
     },
     1.08, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, Code_lock_room_entry, ::testing::ValuesIn(entry_cases),
                         [](const ::testing::TestParamInfo<Entry_case>& param) {
                             // Each instance is named after its case.
                             return std::string(param.param.name);
                         });

using Code_lockDeathTest = Code_lock_test;

// One missing component per row: the frame that needs it stops the program.
TEST_F(Code_lockDeathTest, MissingComponentsAreFatal) {
    const Orvane::Test::Forked_death_tests forked;
    struct Case {
        const char* name;
        const char* signal;
        const char* entity;
        const char* component;
    };
    const std::vector<Case> cases = {
        {"a press without Game:code", "button_clicked", "Game", "code"},
        {"a press without Game:window", "button_clicked", "Game", "window"},
        {"a press without the window's position", "button_clicked", "lock", "position"},
        {"a press without the pad picture", "button_clicked", "lock_button", "image"},
        {"a failure without its picture", "button_clicked", "Code_failure", "image"},
        {"a success without its picture", "button_clicked", "Code_success", "image"},
        {"a press without Logic:action", "button_clicked", "Logic", "action"},
        {"a flash end without the pad picture", "stop_flashing", "lock_button", "image"},
        {"a quit without the lock's action", "quit", "lock", "action"},
        {"a cheat without Game:code", "cheat", "Game", "code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the success case needs the right sequence, c, a, d, b. Every other case uses a, a,
        // a, a, a full sequence that is wrong.
        const std::string entered = std::string(c.name) == "a success without its picture"
                                        ? "cadb"
                                        : "aaaa"; // a complete sequence, right or wrong
        // In the child, the four clicks are recorded without the click signal. Then one component
        // is removed and only the case's own code signal is emitted, so the frame reaches the step
        // that needs that component and must exit with code 1, naming the entity and component it
        // cannot find.
        EXPECT_EXIT(
            {
                for (char value : entered)
                    code->click(30 + 200 * (value - 'a') + 80, 340);
                s.content.remove(c.entity, c.component);
                s.content.emit("code", c.signal);
                s.frame(1.0);
            },
            ::testing::ExitedWithCode(1),
            std::string("Cannot find ") + c.entity + ":" + c.component);
    }
}

} // namespace
} // namespace Orvane::Test
