// The mouse and the touchscreen taking over from a controller in the middle of a choice, over the
// packed sample game through SDL's own queue: a virtual controller leads the game into a choice
// (verbs, an item to use or to combine, the inventory, dialog lines, the code lock, a window, each
// menu page), then goes (unplugged); the next click or touch must carry the choice on or cancel
// it, and never stop the game. One case per choice and gesture: a click on what the choice
// offers, a click on nothing, a touch on what it offers, a touch on nothing.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Code.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>
#include <Orvane/Utils/View.h>

#include "support/Controller_play.h"
#include "support/Input_store.h"
#include "support/Sample_play.h"
#include "support/Sdl_input.h"
#include "support/Throw_on_fatal.h"

namespace {

using namespace Orvane;
using Orvane::Test::game_top;
using Orvane::Test::press;
using Orvane::Test::Sdl_input;
using Orvane::Test::text_or_absent;
using Text = Component::Simple<std::string>;

// The fourteen choices the controller leads the game into before it is unplugged; each is tried
// with each of the four gestures below.
enum class Takeover_choice {
    VERBS,
    USE_WITH,
    COMBINE,
    COMBINE_ON_OBJECT,
    INVENTORY,
    DIALOG,
    CODE_LOCK,
    WINDOW,
    EXIT_PAGE,
    SETTINGS_PAGE,
    CONTROLS_PAGE,
    LOAD_PAGE,
    SAVE_PAGE,
    PHONE_PAGE,
};

// A gesture "there" aims at what reach() recorded in `there` (or, for the code lock, at the circle
// key); a gesture "nothing" aims at (nothing_x, nothing_y).
enum class Takeover_gesture { CLICK_THERE, CLICK_NOTHING, TOUCH_THERE, TOUCH_NOTHING };

// These names make up the test names, so each must stay a plain identifier; check() also cuts the
// four letters "Page" off a menu page's name to get its menu, so "SettingsPage" must become
// "Settings".
const char* takeover_choice_name(Takeover_choice c) {
    switch (c) {
    case Takeover_choice::VERBS:
        return "Verbs";
    case Takeover_choice::USE_WITH:
        return "UseWith";
    case Takeover_choice::COMBINE:
        return "Combine";
    case Takeover_choice::COMBINE_ON_OBJECT:
        return "CombineOnObject";
    case Takeover_choice::INVENTORY:
        return "Inventory";
    case Takeover_choice::DIALOG:
        return "Dialog";
    case Takeover_choice::CODE_LOCK:
        return "CodeLock";
    case Takeover_choice::WINDOW:
        return "Window";
    case Takeover_choice::EXIT_PAGE:
        return "ExitPage";
    case Takeover_choice::SETTINGS_PAGE:
        return "SettingsPage";
    case Takeover_choice::CONTROLS_PAGE:
        return "ControlsPage";
    case Takeover_choice::LOAD_PAGE:
        return "LoadPage";
    case Takeover_choice::SAVE_PAGE:
        return "SavePage";
    case Takeover_choice::PHONE_PAGE:
        return "PhonePage";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

// Joined after the choice's name in each test's name, as in "DialogTouchNothing".
const char* takeover_gesture_name(Takeover_gesture g) {
    switch (g) {
    case Takeover_gesture::CLICK_THERE:
        return "ClickThere";
    case Takeover_gesture::CLICK_NOTHING:
        return "ClickNothing";
    case Takeover_gesture::TOUCH_THERE:
        return "TouchThere";
    case Takeover_gesture::TOUCH_NOTHING:
        return "TouchNothing";
    }
    return "?";
}

using Takeover_case = std::tuple<Takeover_choice, Takeover_gesture>;

// In the sky over the quay and the tower, beside every menu entry: nothing is there.
constexpr int nothing_x = 40;
// Used by both the click and the touch on nothing.
constexpr int nothing_y = 40;

// The item's "state" text, or "<absent>" when the item has none.
std::string takeover_state(const Content& c, const std::string& id) {
    return c.value<Text>(id, "state", std::string("<absent>"));
}

// Searches the game's inventory list for `id`, item by item.
bool takeover_carried(const Content& c, const std::string& id) {
    const auto& items = c.get<Component::Inventory>(Key::game_inventory)->data();
    return std::find(items.begin(), items.end(), id) != items.end();
}

// Each case runs reach(), take_over() and check() in that order on one game; reach() fills `there`
// and `before`, which take_over() then reads.
class Pointer_takeover_test : public Orvane::Test::Sample_pad_play_test,
                              public ::testing::WithParamInterface<Takeover_case> {
  protected:
    Takeover_choice choice() const { return std::get<0>(GetParam()); }
    Takeover_gesture gesture() const { return std::get<1>(GetParam()); }

    /// With the controller: the verbs of `id` (EAST on it).
    bool verbs_of(const std::string& id) {
        // Moves the controller's current object onto `id`; fails when the controller cannot reach
        // it.
        if (!Orvane::Test::make_current(input, *pad, content(), id))
            return false;
        // With the verbs open the status is ACTION; anything else means they did not open.
        press(input, *pad, SDL_CONTROLLER_BUTTON_B);
        return top() == Status::ACTION;
    }

    /// From the shown Exit page, with the controller, the page of the entry `entry`.
    bool page(const std::string& entry, const std::string& name) {
        // START opens the Exit page; an empty `entry` asks for that page alone.
        press(input, *pad, SDL_CONTROLLER_BUTTON_START);
        input.run(1);
        if (top() != Status::IN_MENU)
            return false;
        if (entry.empty())
            return true;
        if (!Orvane::Test::menu_choose(input, *pad, content(), entry))
            return false;
        // Two frames for the chosen page to replace the Exit page before its name is read.
        input.run(2);
        return text_or_absent(content(), Key::game_current_menu) == name;
    }

    /// Leads the game into the case's choice with the controller, and records what a click
    /// there aims at.
    void reach() {
        // Each case ends with `there` naming the entity a click or touch should hit, except
        // CODE_LOCK, whose target take_over() works out from the drawn lock.
        Content& c = content();
        switch (choice()) {
        case Takeover_choice::VERBS:
            ASSERT_TRUE(verbs_of("rope"));
            there = "rope_take_button"; // the controller's verbs: a letter on each button
            break;
        // The hook carried, the rope's verbs open, and A picks the inventory: the game waits for
        // an item to use on the rope, and the hook is that item.
        case Takeover_choice::USE_WITH:
            carry("hook");
            ASSERT_TRUE(verbs_of("rope"));
            press(input, *pad, SDL_CONTROLLER_BUTTON_A); // the verb "inventory"
            ASSERT_EQ(top(), Status::OBJECT);
            ASSERT_EQ(text_or_absent(c, Key::interface_target_object), "rope");
            there = "hook";
            break;
        // Both combine cases start alike, rope as source and no target yet; they differ only in
        // the target aimed at, the hook carried or the crate in the room.
        case Takeover_choice::COMBINE:
        case Takeover_choice::COMBINE_ON_OBJECT:
            carry("rope");
            carry("hook");
            ASSERT_NO_FATAL_FAILURE(pad_combine("rope"));
            ASSERT_EQ(text_or_absent(c, Key::interface_source_object), "rope");
            ASSERT_EQ(text_or_absent(c, Key::interface_target_object), "<absent>");
            there = choice() == Takeover_choice::COMBINE ? "hook" : "crate";
            break;
        case Takeover_choice::INVENTORY:
            carry("rope");
            press(input, *pad, SDL_CONTROLLER_BUTTON_A);
            ASSERT_EQ(top(), Status::IN_INVENTORY);
            there = "rope";
            break;
        // The line to pick is "Goodbye.", found by its place among the choices offered: if it is
        // third, its entity is "Dialog_choice_2" with "_off" or "_on", whichever is drawn within
        // 60 frames.
        case Takeover_choice::DIALOG: {
            ASSERT_TRUE(verbs_of("ferran"));
            press(input, *pad, SDL_CONTROLLER_BUTTON_Y); // talk
            ASSERT_TRUE(until([](Content& c2) { return game_top(c2) == Status::DIALOG; }));
            const auto offered =
                c.get<Component::Vector<std::string>>(Key::dialog_choices)->value();
            const auto goodbye = std::find(offered.begin(), offered.end(), "Goodbye.");
            ASSERT_NE(goodbye, offered.end());
            const std::string line = "Dialog_choice_" + std::to_string(goodbye - offered.begin());
            ASSERT_TRUE(until(
                [&](Content& c2) {
                    for (const char* look : {"_off", "_on"})
                        if (Sdl_input::point_of(c2, line + look))
                            there = line + look;
                    return !there.empty();
                },
                60));
            input.run(20); // the lines come in
            break;
        }
        // No `there` is set here: the circle key is an area of the lock's picture, not an entity.
        case Takeover_choice::CODE_LOCK:
            ASSERT_TRUE(enter_room("tower", "from_quay"));
            ASSERT_TRUE(verbs_of("code_box"));
            press(input, *pad, SDL_CONTROLLER_BUTTON_Y); // open
            ASSERT_TRUE(until([](Content& c2) { return game_top(c2) == Status::IN_CODE; }));
            input.run(30); // the lock's window comes up to its size
            break;
        case Takeover_choice::WINDOW:
            ASSERT_TRUE(enter_room("tower", "from_quay"));
            ASSERT_TRUE(verbs_of("note"));
            press(input, *pad, SDL_CONTROLLER_BUTTON_B); // look
            ASSERT_TRUE(until([](Content& c2) { return game_top(c2) == Status::IN_WINDOW; }));
            input.run(30);
            // The window's own image entity, so the gesture aims at whatever picture the note
            // opened.
            there = c.get<Component::Image>(Key::game_window)->entity();
            break;
        case Takeover_choice::EXIT_PAGE:
            ASSERT_TRUE(page("", "Exit"));
            there = "Settings_button";
            break;
        case Takeover_choice::SETTINGS_PAGE:
            ASSERT_TRUE(page("Settings_button", "Settings"));
            // On every page past Exit, Ok leads back to the Exit page, as check() expects.
            there = "Ok_alone_button";
            break;
        case Takeover_choice::CONTROLS_PAGE:
            ASSERT_TRUE(page("Controls_button", "Controls"));
            there = "Ok_alone_button";
            break;
        case Takeover_choice::LOAD_PAGE:
            ASSERT_TRUE(page("Load_button", "Load"));
            there = "Ok_alone_button";
            break;
        case Takeover_choice::SAVE_PAGE:
            ASSERT_TRUE(page("Save_button", "Save"));
            there = "Ok_alone_button";
            break;
        case Takeover_choice::PHONE_PAGE:
            ASSERT_TRUE(page("Phone_button", "Phone"));
            there = "Ok_alone_button";
            break;
        }
        // Kept so take_over() can check that unplugging the controller left the choice as it was.
        before = top();
    }

    /// The screen point of the code lock's circle key, from the lock's window as drawn.
    std::optional<Point> circle_key() {
        // The lock's window as drawn; without it, nothing is returned and take_over() fails the
        // case.
        const auto box = Sdl_input::drawn_box(
            content(), content().get<Component::Image>(Key::game_window)->entity());
        if (!box)
            return std::nullopt;
        // the keys' coordinates are pixels of the 800 x 600 window picture
        const double k = box->w / 800.0;
        return Point(box->x + k * 110, box->y + k * 360);
    }

    /// The case's gesture, the controller gone.
    void take_over() {
        // Unplugging the controller; two frames let the game take in its going before the status
        // is compared.
        pad.reset();
        input.run(2);
        ASSERT_EQ(top(), before) << "the controller's going changed the choice";
        const bool touch = gesture() == Takeover_gesture::TOUCH_THERE ||
                           gesture() == Takeover_gesture::TOUCH_NOTHING;
        if (gesture() == Takeover_gesture::CLICK_NOTHING) {
            input.click_at(nothing_x, nothing_y);
        } else if (gesture() == Takeover_gesture::TOUCH_NOTHING) {
            input.touch_at(nothing_x, nothing_y);
        } else if (choice() == Takeover_choice::CODE_LOCK) {
            const auto at = circle_key();
            ASSERT_TRUE(at.has_value()) << "the lock is not drawn";
            if (touch)
                input.touch_at(int(at->x()), int(at->y()));
            else
                input.click_at(int(at->x()), int(at->y()));
        } else {
            // click_on and touch_on fail when `there` is not drawn, which ends the case here.
            ASSERT_TRUE(touch ? input.touch_on(there) : input.click_on(there))
                << there << " is not shown";
        }
        // Three frames to handle the gesture; the input mode must then have switched from the
        // controller to the mouse or to touch.
        input.run(3);
        ASSERT_FALSE(input.ended()) << "the game stopped";
        EXPECT_EQ(Orvane::Test::input_mode(content()),
                  touch ? Input_mode::TOUCHSCREEN : Input_mode::MOUSE);
    }

    /// What the gesture must have done.
    void check() {
        Content& c = content();
        const bool nothing = gesture() == Takeover_gesture::CLICK_NOTHING ||
                             gesture() == Takeover_gesture::TOUCH_NOTHING;
        // Slower results, such as a verb's walk or a combination, get up to 600 frames.
        const auto settles = [&](const std::function<bool(Content&)>& done) {
            return until(done, 600);
        };
        switch (choice()) {
        // Either gesture closes the verbs and clears their target; a miss leaves the rope on its
        // bollard even 60 frames on, while the take verb hit puts the rope in the inventory.
        case Takeover_choice::VERBS:
            EXPECT_NE(top(), Status::ACTION);
            EXPECT_EQ(text_or_absent(c, Key::interface_action_choice_target), "<absent>");
            if (nothing) {
                input.run(60);
                EXPECT_EQ(takeover_state(c, "rope"), "on_bollard");
            } else {
                EXPECT_TRUE(settles([](Content& c2) {
                    return takeover_state(c2, "rope") == "inventory_rope";
                })) << "the verb picked did not take the rope";
            }
            break;
        // A miss cancels the use and the hook stays carried; a click on the hook ties the two into
        // the grapnel.
        case Takeover_choice::USE_WITH:
            EXPECT_NE(top(), Status::OBJECT);
            EXPECT_EQ(text_or_absent(c, Key::interface_target_object), "<absent>");
            if (nothing) {
                EXPECT_TRUE(takeover_carried(c, "hook"));
            } else {
                EXPECT_TRUE(settles([](Content& c2) { return takeover_carried(c2, "grapnel"); }))
                    << "the hook was not tied to the rope";
            }
            break;
        case Takeover_choice::COMBINE:
            EXPECT_NE(top(), Status::OBJECT);
            EXPECT_EQ(text_or_absent(c, Key::interface_source_object), "<absent>");
            if (nothing) {
                EXPECT_TRUE(takeover_carried(c, "rope"));
                EXPECT_TRUE(takeover_carried(c, "hook"));
            } else {
                EXPECT_TRUE(settles([](Content& c2) { return takeover_carried(c2, "grapnel"); }))
                    << "the rope was not combined with the hook";
            }
            break;
        // Whether the rope is used on the crate or the combination is cancelled, the rope stays
        // carried.
        case Takeover_choice::COMBINE_ON_OBJECT:
            EXPECT_NE(top(), Status::OBJECT);
            EXPECT_EQ(text_or_absent(c, Key::interface_source_object), "<absent>");
            if (!nothing) {
                // no use of the rope on the crate is written: the game's default answer
                EXPECT_TRUE(settles([](Content& c2) {
                    return c2.request<Component::Base>("Comment_0", "image") != nullptr;
                })) << "the rope was not used on the crate";
            }
            EXPECT_TRUE(takeover_carried(c, "rope"));
            break;
        // A miss closes the inventory bar; a hit on the rope opens the rope's verbs.
        case Takeover_choice::INVENTORY:
            if (nothing) {
                EXPECT_TRUE(settles([](Content& c2) { return game_top(c2) == Status::IDLE; }))
                    << "the bar did not close";
            } else {
                EXPECT_EQ(top(), Status::INVENTORY_ACTION) << "the rope's verbs are not offered";
            }
            break;
        // A miss leaves the dialog open; picking "Goodbye." ends it, the game idle and no dialog
        // current.
        case Takeover_choice::DIALOG:
            if (nothing) {
                EXPECT_EQ(top(), Status::DIALOG);
            } else {
                EXPECT_TRUE(settles([](Content& c2) {
                    return game_top(c2) == Status::IDLE &&
                           !c2.request<Component::Base>(Key::game_current_dialog);
                })) << "the line was not picked";
            }
            break;
        // A miss closes the lock and must also clear the controller's highlight; a hit enters one
        // key, the circle being key 0.
        case Takeover_choice::CODE_LOCK:
            if (nothing) {
                EXPECT_NE(top(), Status::IN_CODE);
                EXPECT_EQ(c.request<Component::Base>(Key::code_hover_image), nullptr)
                    << "the controller's highlight stays on the closed lock";
            } else {
                EXPECT_EQ(top(), Status::IN_CODE);
                const auto& entered = c.get<Component::Code>(Key::game_code)->entered();
                ASSERT_EQ(entered.size(), 1u) << "the key was not pressed";
                EXPECT_EQ(entered[0], 0) << "another key than the circle was pressed";
            }
            break;
        // Both a click on the window and one beside it close it.
        case Takeover_choice::WINDOW:
            EXPECT_NE(top(), Status::IN_WINDOW);
            break;
        // A miss keeps the Exit page; Settings_button opens Settings.
        case Takeover_choice::EXIT_PAGE:
            EXPECT_EQ(top(), Status::IN_MENU);
            EXPECT_EQ(text_or_absent(c, Key::game_current_menu), nothing ? "Exit" : "Settings");
            break;
        case Takeover_choice::SETTINGS_PAGE:
        case Takeover_choice::CONTROLS_PAGE:
        case Takeover_choice::LOAD_PAGE:
        case Takeover_choice::SAVE_PAGE:
        // A miss stays on the page, its name cut from the choice's: "ControlsPage" less four
        // letters is "Controls"; Ok goes back to Exit.
        case Takeover_choice::PHONE_PAGE: {
            EXPECT_EQ(top(), Status::IN_MENU);
            const std::string page = takeover_choice_name(choice());
            EXPECT_EQ(text_or_absent(c, Key::game_current_menu),
                      nothing ? page.substr(0, page.size() - 4) : "Exit");
            break;
        }
        }
        // and the game goes on: the pointer still plays it
        input.run(30);
        // Thirty more frames in which the game must not have ended.
        EXPECT_FALSE(input.ended());
    }

    // Filled by reach(); stays empty for CODE_LOCK.
    std::string there;
    // The status just after reach(), compared once the controller is gone.
    Status before = Status::IDLE;
};

// Each step asserts inside a helper, which returns only from that helper, so HasFatalFailure()
// stops the case before the next step runs on a broken game.
TEST_P(Pointer_takeover_test, ThePointerCarriesTheChoiceOnOrCancelsIt) {
    // what the test checks of the view, it reads in the render list
    leave_frames_undrawn();
    const Orvane::Test::Throwing_fatal_checks throwing;
    // The case starts with the controller as the input mode, so the later switch to mouse or touch
    // can be seen.
    plug_pad();
    ASSERT_EQ(Orvane::Test::input_mode(content()), Input_mode::GAMEPAD);
    expect_no_stop([&] {
        reach();
        if (HasFatalFailure())
            return;
        take_over();
        if (HasFatalFailure())
            return;
        check();
    });
}

// Fourteen choices by four gestures: 56 cases, each named from its choice and gesture.
INSTANTIATE_TEST_SUITE_P(
    EveryChoice, Pointer_takeover_test,
    ::testing::Combine(
        ::testing::Values(Takeover_choice::VERBS, Takeover_choice::USE_WITH,
                          Takeover_choice::COMBINE, Takeover_choice::COMBINE_ON_OBJECT,
                          Takeover_choice::INVENTORY, Takeover_choice::DIALOG,
                          Takeover_choice::CODE_LOCK, Takeover_choice::WINDOW,
                          Takeover_choice::EXIT_PAGE, Takeover_choice::SETTINGS_PAGE,
                          Takeover_choice::CONTROLS_PAGE, Takeover_choice::LOAD_PAGE,
                          Takeover_choice::SAVE_PAGE, Takeover_choice::PHONE_PAGE),
        ::testing::Values(Takeover_gesture::CLICK_THERE, Takeover_gesture::CLICK_NOTHING,
                          Takeover_gesture::TOUCH_THERE, Takeover_gesture::TOUCH_NOTHING)),
    [](const ::testing::TestParamInfo<Takeover_case>& param_info) {
        return std::string(takeover_choice_name(std::get<0>(param_info.param))) +
               takeover_gesture_name(std::get<1>(param_info.param));
    });

} // namespace
