// An item held for combining that loses its picture, over the packed sample game through SDL's
// own queue: the rope (or the hook) is picked from the bar for "combine" by mouse, by touch or
// with a controller; then a script uses it up, gives it away or puts it back on its bollard, or
// the room changes; then what draws the carried item again runs (the bar opened and closed, a
// page opened and closed by escape, a page opened by a script, a room change). The game never
// stops: the hold ends, as a click on nothing ends it, and the item is drawn neither on the
// cursor nor beside the bar's tab.

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>

#include "support/Controller_play.h"
#include "support/Input_store.h"
#include "support/Sample_play.h"
#include "support/Sdl_input.h"
#include "support/Throw_on_fatal.h"
#include "support/Virtual_controller.h"

namespace {

using namespace Orvane;
using Orvane::Test::press;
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

Status held_top(const Content& c) {
    return c.request<Component::Status>(Fast_access_component::GAME_STATUS)->value();
}

std::string held_text(const Content& c, const Store_key& key) {
    return c.value<Text>(key, std::string("<absent>"));
}

class Held_item_test : public Orvane::Test::Sample_play_test,
                       public ::testing::WithParamInterface<Held_case> {
  protected:
    Held_loss loss() const { return std::get<0>(GetParam()); }
    Held_hand hand() const { return std::get<1>(GetParam()); }
    Held_redraw redraw() const { return std::get<2>(GetParam()); }
    // the hook is the one given away, back to Ferran; the rope goes every other way
    std::string held() const { return loss() == Held_loss::GIVEN_AWAY ? "hook" : "rope"; }

    void TearDown() override {
        pad.reset();
        Sample_play_test::TearDown();
    }

    /// An item in the inventory, as the logic's "set" step carries it.
    void carry(const std::string& id) {
        content().get<Text>(id, "state")->set("inventory_" + id);
        content().get<Component::Inventory>(Key::game_inventory)->add(id);
        auto image = content().get<Component::Image>(id, "image");
        image->set_relative_origin(0.5, 0.5);
        image->z() = Config::Depth::INTERFACE_ITEMS;
        image->on() = false;
    }

    /// A script of the game's own, running beside the player's actions.
    void script(const std::vector<std::pair<std::string, std::vector<std::string>>>& steps) {
        auto action = content().set<Component::Action>("Held_script", "action");
        for (const auto& [keyword, args] : steps)
            action->add(keyword, args);
        action->launch();
    }

    /// Loads the room `room`, entered by the origin `origin`, until the player has it.
    void enter(const std::string& room, const std::string& origin) {
        content().set<Text>(Key::game_new_room, room);
        content().set<Text>(Key::game_new_room_origin, origin);
        ASSERT_TRUE(until([&](Content& c) {
            return c.value<Text>(Key::game_current_room, "") == room &&
                   !c.request<Component::Base>(Key::game_new_room) && held_top(c) == Status::IDLE &&
                   !c.get<Component::Image>(Key::blackscreen_image)->on();
        })) << "the room "
            << room << " was not entered";
    }

    void touch_at(int x, int y) {
        input.touch(true, x, y);
        input.touch(false, x, y);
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
                touch_at(1500, 950); // a touch on the ground makes it a touch game
                input.run(2);
                touch_at(40, 1075); // the bar's tab
            } else {
                input.mouse_motion(960, 1076);
            }
            ASSERT_TRUE(until([](Content& s) { return held_top(s) == Status::IN_INVENTORY; }, 30));
            input.run(30); // the bar slides in
            ASSERT_TRUE(touch ? input.touch_on(item) : input.click_on(item)) << item;
            ASSERT_TRUE(
                until([](Content& s) { return held_top(s) == Status::INVENTORY_ACTION; }, 10));
            ASSERT_NO_FATAL_FAILURE(pick_verb(item, "combine", touch));
            ASSERT_TRUE(
                until([](Content& s) { return held_top(s) != Status::INVENTORY_ACTION; }, 10));
            if (!touch) {
                input.mouse_motion(960, 400); // into the room: the bar closes
                ASSERT_TRUE(until([](Content& s) { return held_top(s) == Status::IDLE; }, 10));
            }
            break;
        }
        case Held_hand::CONTROLLER:
            press(input, *pad, SDL_CONTROLLER_BUTTON_A); // the inventory
            ASSERT_EQ(top(), Status::IN_INVENTORY);
            ASSERT_TRUE(Orvane::Test::shoulder_to(input, *pad, c, item));
            press(input, *pad, SDL_CONTROLLER_BUTTON_X); // combine
            ASSERT_EQ(top(), Status::OBJECT);
            break;
        }
        ASSERT_EQ(held_text(c, Key::interface_source_object), item);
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
            ASSERT_NO_FATAL_FAILURE(enter("tower", "from_quay"));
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
            return until([s](Content& c) { return held_top(c) == s; }, 60);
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
                touch_at(40, 1075);
                ASSERT_TRUE(settles_in(Status::IN_INVENTORY));
                input.run(30);
                touch_at(960, 400);
            } else {
                input.mouse_motion(960, 1076);
                ASSERT_TRUE(settles_in(Status::IN_INVENTORY));
                input.run(30);
                input.mouse_motion(960, 400);
            }
            ASSERT_TRUE(settles_in(Status::IDLE)) << "the bar did not close";
            break;
        case Held_redraw::ESCAPE_PAGE:
            escape();
            ASSERT_TRUE(settles_in(Status::IN_MENU));
            input.run(20);
            escape();
            ASSERT_TRUE(until([](Content& c) { return held_top(c) != Status::IN_MENU; }, 60));
            break;
        case Held_redraw::SCRIPT_PAGE:
            script({{"message", {"radio_dark"}}});
            ASSERT_TRUE(settles_in(Status::IN_MENU)) << "the script's page did not open";
            input.run(20);
            escape();
            ASSERT_TRUE(until([](Content& c) { return held_top(c) != Status::IN_MENU; }, 60));
            break;
        case Held_redraw::ROOM_CHANGE:
            if (content().value<Text>(Key::game_current_room, "") == "tower") {
                ASSERT_NO_FATAL_FAILURE(enter("quay", "from_tower"));
            } else {
                ASSERT_NO_FATAL_FAILURE(enter("tower", "from_quay"));
            }
            break;
        }
        input.run(30);
    }

    std::unique_ptr<Orvane::Test::Virtual_controller> pad;
};

TEST_P(Held_item_test, AHeldItemThatLosesItsPictureIsLetGo) {
    const Orvane::Test::Throwing_fatal_checks throwing;
    carry("rope");
    carry("hook");
    if (hand() == Held_hand::CONTROLLER) {
        // an Xbox layout: A (south) confirms, B (east) cancels
        pad = std::make_unique<Orvane::Test::Virtual_controller>("Xbox Series X Controller", 1118,
                                                                 736);
        input.run(1);
        ASSERT_EQ(Orvane::Test::input_mode(content()), Input_mode::GAMEPAD);
    }
    try {
        ASSERT_NO_FATAL_FAILURE(hold());
        ASSERT_NO_FATAL_FAILURE(lose());
        ASSERT_NO_FATAL_FAILURE(draw_again());
    } catch (const Orvane::Test::Fatal_check& fatal) {
        FAIL() << "the game stopped at " << fatal.where() << ": " << fatal.what();
    }
    Content& c = content();
    ASSERT_FALSE(input.ended()) << "the game ended";
    EXPECT_EQ(held_text(c, Key::interface_source_object), "<absent>") << "the hold goes on";
    EXPECT_NE(top(), Status::OBJECT) << "the choice of a second item goes on without the first";
    EXPECT_FALSE(Orvane::Test::Sdl_input::drawn_box(c, "Selected_object"))
        << "the item is still drawn on the cursor";
    EXPECT_FALSE(Orvane::Test::Sdl_input::drawn_box(c, "Carried_item"))
        << "the item is still drawn beside the tab";
    EXPECT_NE(held_text(c, Key::cursor_state), "selected");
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
