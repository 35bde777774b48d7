// An item held for combining that loses its picture, over the packed sample game through SDL's
// own queue: the rope (or the hook) is picked from the bar for "combine" by mouse, by touch or
// with a controller; then a script uses it up, gives it away or puts it back on its bollard, or
// the room changes; then what draws the carried item again runs (the bar opened and closed, a
// page opened and closed by escape, a page opened by a script, a room change). The game never
// stops: the hold ends, as a click on nothing ends it, and the item is drawn neither on the
// cursor nor beside the bar's tab.

#include <string>
#include <tuple>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>

#include "support/Controller_play.h"
#include "support/Input_store.h"
#include "support/Own_script.h"
#include "support/Sample_play.h"
#include "support/Sdl_input.h"
#include "support/Throw_on_fatal.h"

namespace {

using namespace Orvane;
using Orvane::Test::game_top;
using Orvane::Test::press;
using Orvane::Test::text_or_absent;
using Text = Component::Simple<std::string>;

// How the held item's picture goes.
enum class Held_loss {
    USED_UP,      // a state without a picture, out of the inventory: `set: [rope, gone]`
    GIVEN_AWAY,   // out of the inventory to a state without a picture: `set: [hook, with_ferran]`
    PUT_BACK,     // into the room, with the room's picture: `set: [rope, on_bollard]`
    ROOM_CHANGED, // the player goes into the tower
};

enum class Held_hand { MOUSE, TOUCH, CONTROLLER };

// What draws the carried item again afterwards.
enum class Held_redraw { BAR, ESCAPE_PAGE, SCRIPT_PAGE, ROOM_CHANGE };

const char* held_loss_name(Held_loss l) {
    switch (l) {
    case Held_loss::USED_UP:
        return "UsedUp";
    case Held_loss::GIVEN_AWAY:
        return "GivenAway";
    case Held_loss::PUT_BACK:
        return "PutBack";
    case Held_loss::ROOM_CHANGED:
        return "RoomChanged";
    }
    return "?";
}

const char* held_hand_name(Held_hand h) {
    switch (h) {
    case Held_hand::MOUSE:
        return "Mouse";
    case Held_hand::TOUCH:
        return "Touch";
    case Held_hand::CONTROLLER:
        return "Controller";
    }
    return "?";
}

const char* held_redraw_name(Held_redraw r) {
    switch (r) {
    case Held_redraw::BAR:
        return "Bar";
    case Held_redraw::ESCAPE_PAGE:
        return "EscapePage";
    case Held_redraw::SCRIPT_PAGE:
        return "ScriptPage";
    case Held_redraw::ROOM_CHANGE:
        return "RoomChange";
    }
    return "?";
}

using Held_case = std::tuple<Held_loss, Held_hand, Held_redraw>;

class Held_item_test : public Orvane::Test::Sample_pad_play_test,
                       public ::testing::WithParamInterface<Held_case> {
  protected:
    Held_loss loss() const { return std::get<0>(GetParam()); }
    Held_hand hand() const { return std::get<1>(GetParam()); }
    Held_redraw redraw() const { return std::get<2>(GetParam()); }
    // the hook is the one given away, back to Ferran; the rope goes every other way
    std::string held() const { return loss() == Held_loss::GIVEN_AWAY ? "hook" : "rope"; }

    /// A script of the test's own, running beside the player's actions.
    void script(const Orvane::Test::Steps& steps) {
        Orvane::Test::launch_script(content(), "Held_script", steps);
    }

    /// The verb `verb` of the selector open on the bar's item `id`, once its label is drawn.
    void pick_verb(const std::string& id, const std::string& verb, bool touch) {
        const std::string label = id + "_" + verb + "_label_back";
        ASSERT_TRUE(until(
            [&](Content& c) { return Orvane::Test::Sdl_input::point_of(c, label).has_value(); },
            60))
            << "no " << verb << " offered for " << id;
        input.run(20); // the labels glide in
        ASSERT_TRUE(touch ? input.touch_on(label) : input.click_on(label));
    }

    /// Picks the case's item from the bar for "combine" with the case's hand.
    void hold() {
        Content& c = content();
        const std::string item = held();
        switch (hand()) {
        case Held_hand::MOUSE:
        case Held_hand::TOUCH: {
            const bool touch = hand() == Held_hand::TOUCH;
            if (touch) {
                touch_game();
                input.touch_at(40, 1075); // the bar's tab
            } else {
                input.mouse_motion(960, 1076);
            }
            ASSERT_TRUE(until([](Content& s) { return game_top(s) == Status::IN_INVENTORY; }, 30));
            input.run(30); // the bar slides in
            ASSERT_TRUE(touch ? input.touch_on(item) : input.click_on(item)) << item;
            ASSERT_TRUE(
                until([](Content& s) { return game_top(s) == Status::INVENTORY_ACTION; }, 10));
            ASSERT_NO_FATAL_FAILURE(pick_verb(item, "combine", touch));
            ASSERT_TRUE(
                until([](Content& s) { return game_top(s) != Status::INVENTORY_ACTION; }, 10));
            if (!touch) {
                input.mouse_motion(960, 400); // into the room: the bar closes
                ASSERT_TRUE(until([](Content& s) { return game_top(s) == Status::IDLE; }, 10));
            }
            break;
        }
        case Held_hand::CONTROLLER:
            ASSERT_NO_FATAL_FAILURE(pad_combine(item));
            break;
        }
        ASSERT_EQ(text_or_absent(c, Key::interface_source_object), item);
        input.run(5);
        // the held item is drawn on the cursor, beside the tab or dimmed in the open bar
        const char* carried = hand() == Held_hand::MOUSE   ? "Selected_object"
                              : hand() == Held_hand::TOUCH ? "Carried_item"
                                                           : nullptr;
        if (carried) {
            ASSERT_TRUE(Orvane::Test::Sdl_input::drawn_box(c, carried)) << carried;
        }
    }

    /// The case's way for the held item's picture to go.
    void lose() {
        switch (loss()) {
        case Held_loss::USED_UP:
            script({{"set", {"rope", "gone"}}});
            break;
        case Held_loss::GIVEN_AWAY:
            script({{"set", {"hook", "with_ferran"}}});
            break;
        case Held_loss::PUT_BACK:
            script({{"set", {"rope", "on_bollard"}}});
            break;
        case Held_loss::ROOM_CHANGED:
            ASSERT_TRUE(enter_room("tower", "from_quay")) << "the tower was not entered";
            break;
        }
        input.run(5);
    }

    void escape() {
        if (hand() == Held_hand::CONTROLLER)
            press(input, *pad, SDL_CONTROLLER_BUTTON_START);
        else
            input.tap(SDLK_ESCAPE);
    }

    /// What draws the carried item again, with the case's hand.
    void draw_again() {
        const auto settles_in = [&](Status s) {
            return until([s](Content& c) { return game_top(c) == s; }, 60);
        };
        switch (redraw()) {
        case Held_redraw::BAR:
            if (hand() == Held_hand::CONTROLLER) {
                ASSERT_TRUE(settles_in(Status::IDLE));
                press(input, *pad, SDL_CONTROLLER_BUTTON_A);
                ASSERT_TRUE(settles_in(Status::IN_INVENTORY));
                input.run(30);
                press(input, *pad, SDL_CONTROLLER_BUTTON_A); // the bar's way out
            } else if (hand() == Held_hand::TOUCH) {
                input.touch_at(40, 1075);
                ASSERT_TRUE(settles_in(Status::IN_INVENTORY));
                input.run(30);
                input.touch_at(960, 400);
            } else {
                input.mouse_motion(960, 1076);
                ASSERT_TRUE(settles_in(Status::IN_INVENTORY));
                input.run(30);
                input.mouse_motion(960, 400);
            }
            ASSERT_TRUE(settles_in(Status::IDLE)) << "the bar did not close";
            break;
        case Held_redraw::ESCAPE_PAGE:
        case Held_redraw::SCRIPT_PAGE:
            if (redraw() == Held_redraw::ESCAPE_PAGE)
                escape();
            else
                script({{"message", {"radio_dark"}}});
            ASSERT_TRUE(settles_in(Status::IN_MENU)) << "the page did not open";
            input.run(20);
            escape();
            ASSERT_TRUE(until([](Content& c) { return game_top(c) != Status::IN_MENU; }, 60));
            break;
        case Held_redraw::ROOM_CHANGE:
            if (content().value<Text>(Key::game_current_room, "") == "tower") {
                ASSERT_TRUE(enter_room("quay", "from_tower")) << "the quay was not entered";
            } else {
                ASSERT_TRUE(enter_room("tower", "from_quay")) << "the tower was not entered";
            }
            break;
        }
        input.run(30);
    }
};

TEST_P(Held_item_test, AHeldItemThatLosesItsPictureIsLetGo) {
    // what the test checks of the view, it reads in the render list
    leave_frames_undrawn();
    const Orvane::Test::Throwing_fatal_checks throwing;
    carry("rope");
    carry("hook");
    if (hand() == Held_hand::CONTROLLER) {
        plug_pad();
        ASSERT_EQ(Orvane::Test::input_mode(content()), Input_mode::GAMEPAD);
    }
    expect_no_stop([&] {
        ASSERT_NO_FATAL_FAILURE(hold());
        ASSERT_NO_FATAL_FAILURE(lose());
        ASSERT_NO_FATAL_FAILURE(draw_again());
    });
    if (HasFatalFailure())
        return;
    Content& c = content();
    ASSERT_FALSE(input.ended()) << "the game ended";
    EXPECT_EQ(text_or_absent(c, Key::interface_source_object), "<absent>") << "the hold goes on";
    EXPECT_NE(top(), Status::OBJECT) << "the choice of a second item goes on without the first";
    EXPECT_FALSE(Orvane::Test::Sdl_input::drawn_box(c, "Selected_object"))
        << "the item is still drawn on the cursor";
    EXPECT_FALSE(Orvane::Test::Sdl_input::drawn_box(c, "Carried_item"))
        << "the item is still drawn beside the tab";
    EXPECT_NE(text_or_absent(c, Key::cursor_state), "selected");
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayAndHand, Held_item_test,
    ::testing::Combine(::testing::Values(Held_loss::USED_UP, Held_loss::GIVEN_AWAY,
                                         Held_loss::PUT_BACK, Held_loss::ROOM_CHANGED),
                       ::testing::Values(Held_hand::MOUSE, Held_hand::TOUCH, Held_hand::CONTROLLER),
                       ::testing::Values(Held_redraw::BAR, Held_redraw::ESCAPE_PAGE,
                                         Held_redraw::SCRIPT_PAGE, Held_redraw::ROOM_CHANGE)),
    [](const ::testing::TestParamInfo<Held_case>& param_info) {
        return std::string(held_loss_name(std::get<0>(param_info.param))) +
               held_hand_name(std::get<1>(param_info.param)) +
               held_redraw_name(std::get<2>(param_info.param));
    });

} // namespace
