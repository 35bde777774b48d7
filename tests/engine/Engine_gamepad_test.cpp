// The sample's quay played by controller through SDL's own event queue, headless: Mara steered
// to the rope, the rope made current with the shoulders, its verbs opened and "take" picked
// with the west button; then the inventory opened, the rope current in it, and looked at.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>

#include "support/Controller_play.h"
#include "support/Input_store.h"
#include "support/Sample_play.h"
#include "support/Virtual_controller.h"

namespace {

using namespace Orvane;
using Orvane::Test::press;

Status status_of(const Content& content) {
    return content.request<Component::Status>(Fast_access_component::GAME_STATUS)->value();
}

std::string text(const Content& content, const std::string& entity, const std::string& component) {
    return content.value<Component::Simple<std::string>>(entity, component, std::string("<absent>"));
}

bool listed(const Content& content, const std::string& id) {
    auto list = content.request<Component::Vector<std::string>>(Key::interface_active_objects);
    if (!list)
        return false;
    for (const std::string& name : list->value())
        if (name == id)
            return true;
    return false;
}

using Engine_gamepad_test = Orvane::Test::Sample_play_test;

TEST_F(Engine_gamepad_test, TheRopeTakenAndLookedAtByController) {
    // what the test checks of the view, it reads in the render list
    leave_frames_undrawn();
    Content& content = this->content();
    // an Xbox layout: A (south) confirms, B (east) cancels
    Orvane::Test::Virtual_controller pad("Xbox Series X Controller", 1118, 736);
    input.run(1);
    ASSERT_EQ(Orvane::Test::input_mode(content), Input_mode::GAMEPAD);

    const Point bollard = content.get<Component::Position>("rope", "view")->value();
    ASSERT_TRUE(Orvane::Test::steer(input, pad, content, bollard,
                                    [](Content& c) { return listed(c, "rope"); }, 900))
        << "the rope never came within reach";
    for (int i = 0; i < 8 && text(content, "Interface", "active_object") != "rope"; ++i)
        press(input, pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    ASSERT_EQ(text(content, "Interface", "active_object"), "rope");

    // EAST opens the verbs, WEST takes
    press(input, pad, SDL_CONTROLLER_BUTTON_B);
    ASSERT_EQ(top(), Status::ACTION);
    EXPECT_EQ(text(content, "Interface", "action_choice_target"), "rope");
    press(input, pad, SDL_CONTROLLER_BUTTON_X);
    EXPECT_NE(top(), Status::ACTION);
    EXPECT_EQ(text(content, "Interface", "action_choice_target"), "<absent>");
    ASSERT_TRUE(input.run_until([](Content& c) { return text(c, "rope", "state") == "inventory_rope"; },
                                900))
        << "the rope was not taken";
    ASSERT_TRUE(input.run_until([](Content& c) { return status_of(c) == Status::IDLE; }, 900));

    // SOUTH opens the inventory on the rope; EAST looks at it and Mara says so
    press(input, pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(top(), Status::IN_INVENTORY);
    EXPECT_EQ(text(content, "Interface", "active_object"), "rope");
    press(input, pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_NE(top(), Status::IN_INVENTORY);
    EXPECT_EQ(text(content, "Interface", "previous_active_inventory_object"), "rope");
    EXPECT_TRUE(input.run_until(
        [](Content& c) { return c.request<Component::Base>("Comment_0", "image") != nullptr; }, 300))
        << "no remark on the rope";
    ASSERT_TRUE(input.run_until([](Content& c) { return status_of(c) == Status::IDLE; }, 900));
    EXPECT_EQ(content.get<Component::Inventory>(Key::game_inventory)->size(), 1u);
}

// The only controller unplugged while a menu page, then a dialog, waits for it: the mouse
// takes over there and then, and its click picks the entry, then the line.
TEST_F(Engine_gamepad_test, TheMouseTakesOverWhenTheOnlyControllerIsUnplugged) {
    // what the test checks of the view, it reads in the render list
    leave_frames_undrawn();
    Content& content = this->content();
    auto pad = std::make_unique<Orvane::Test::Virtual_controller>("Xbox Series X Controller",
                                                                  1118, 736);
    input.run(1);
    ASSERT_EQ(Orvane::Test::input_mode(content), Input_mode::GAMEPAD);

    // Start opens the Exit page; the controller goes; a click opens Settings
    press(input, *pad, SDL_CONTROLLER_BUTTON_START);
    input.run(1);
    ASSERT_EQ(top(), Status::IN_MENU);
    ASSERT_EQ(text(content, "Game", "current_menu"), "Exit");
    pad.reset();
    input.run(2);
    EXPECT_EQ(Orvane::Test::input_mode(content), Input_mode::GAMEPAD) << "nothing else used yet";
    ASSERT_TRUE(input.click_on("Settings_button"));
    input.run(2);
    EXPECT_EQ(Orvane::Test::input_mode(content), Input_mode::MOUSE);
    EXPECT_EQ(text(content, "Game", "current_menu"), "Settings") << "the click was not taken";
    ASSERT_TRUE(input.click_on("Ok_alone_button"));
    // half a second on: the Exit page's Ok, at the same place, is no double click's second
    input.run(30);
    ASSERT_TRUE(input.click_on("Ok_alone_button"));
    ASSERT_TRUE(input.run_until([](Content& c) { return status_of(c) == Status::IDLE; }, 10))
        << "the menus did not close";

    // plugged in again while idle, it steers Mara to Ferran and asks him (north: talk)
    pad = std::make_unique<Orvane::Test::Virtual_controller>("Xbox Series X Controller", 1118,
                                                             736);
    input.run(1);
    ASSERT_EQ(Orvane::Test::input_mode(content), Input_mode::GAMEPAD);
    ASSERT_TRUE(Orvane::Test::make_current(input, *pad, content, "ferran"));
    press(input, *pad, SDL_CONTROLLER_BUTTON_B);
    ASSERT_EQ(top(), Status::ACTION);
    press(input, *pad, SDL_CONTROLLER_BUTTON_Y);
    ASSERT_TRUE(input.run_until([](Content& c) { return status_of(c) == Status::DIALOG; }, 900))
        << "the talk did not start";
    const auto offered =
        content.get<Component::Vector<std::string>>(Key::dialog_choices)->value();
    const auto goodbye = std::find(offered.begin(), offered.end(), "Goodbye.");
    ASSERT_NE(goodbye, offered.end());
    // the line's picture, plain or highlighted, once drawn
    const std::string line = "Dialog_choice_" + std::to_string(goodbye - offered.begin());
    std::string shown;
    ASSERT_TRUE(input.run_until(
        [&](Content& c) {
            for (const char* look : {"_off", "_on"})
                if (Orvane::Test::Sdl_input::point_of(c, line + look))
                    shown = line + look;
            return !shown.empty();
        },
        60))
        << "the lines are not drawn";

    // the controller goes in the dialog; a click on "Goodbye." picks it
    pad.reset();
    input.run(2);
    ASSERT_EQ(top(), Status::DIALOG);
    ASSERT_TRUE(input.click_on(shown));
    input.run(1);
    EXPECT_EQ(Orvane::Test::input_mode(content), Input_mode::MOUSE);
    EXPECT_NE(top(), Status::DIALOG) << "the line was not picked";
    EXPECT_TRUE(input.run_until(
        [](Content& c) {
            return status_of(c) == Status::IDLE &&
                   !c.request<Component::Base>(Key::game_current_dialog) &&
                   !c.request<Component::Base>("Comment_0", "image");
        },
        900))
        << "the talk did not end";
}

} // namespace
