/*
 * Drives System::Input through SDL's own event queue, with virtual controllers that exist only
 * inside SDL, and checks what it writes to Content. Each test attaches or detaches
 * Virtual_controller devices, moves their buttons, axes and triggers, then calls frame().
 * Afterwards it reads the input mode, the current gamepad id, each model's description and open
 * state, the per-device "pointer" and "ingame_id" entities, the stick direction and the one-shot
 * action entries. The fixture clears SDL's queue and refills the input store before each test, so
 * a test sees only the devices and events it makes itself.
 */
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Content.h>
#include <Orvane/System/Input.h>
#include <Orvane/Third_party/Gamepad.h>

#include "support/Input_store.h"
#include "support/Virtual_controller.h"

namespace {

using namespace Orvane;
using Orvane::Test::Virtual_controller;

// Vendor and product numbers of the devices the tests attach.
constexpr Uint16 xbox_vendor = 1118;
constexpr Uint16 xbox_product = 736;
// Model keys are "Gamepad(vendor:product)" in decimal, so vendor 1118 and product 736 give this
// key.
const std::string xbox_key = "Gamepad(1118:736)";

// The input system reading SDL's own queue, with controllers that exist only in SDL.
class InputGamepadTest : public ::testing::Test {
  protected:
    // Runs once for the whole suite: the video and game controller subsystems stay up across every
    // test and are shut only in TearDownTestSuite.
    static void SetUpTestSuite() {
        // the dummy window never has focus: controllers must report anyway
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER); }

    // Pumping first moves events SDL still holds internally into the queue, so the flush also
    // drops them; without it, removals from the previous test's devices would reach this test's
    // fresh System::Input. Input is built only after fill_input_store has filled the content it
    // reads.
    void SetUp() override {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        status = Orvane::Test::fill_input_store(content);
        input = std::make_unique<System::Input>(content);
    }
    // Each "pointer" component holding an SDL_GameController* is closed before the content is
    // cleared. The loop walks a vector copy of the map's entries, and any component that is not
    // that type fails the cast and is skipped.
    void TearDown() override {
        // closes what the engine opened before the devices go
        for (auto& [id, c] : std::vector<Content::Component_map::value_type>(
                 content.components("pointer").begin(), content.components("pointer").end()))
            if (auto handle = Component::cast<Component::Simple<SDL_GameController*>>(c))
                SDL_GameControllerClose(handle->value());
        content.clear();
    }

    // The two signals are received before run(), so afterwards they say only whether this frame
    // raised them; "held there" in the stick test depends on this.
    void frame() {
        content.receive("Input_mode", "changed");
        content.receive("Stick", "moved");
        input->run();
    }
    // Reads the stick direction through its fast-access slot.
    Vector direction() const {
        return content.value<Component::Simple<Vector>>(Fast_access_component::STICK_DIRECTION);
    }
    // Returns an empty string when no gamepad is current, because "Gamepad:id" is then absent.
    std::string current() const {
        return content.value<Component::Simple<std::string>>("Gamepad", "id", std::string());
    }
    // True when the component exists in any form; the type is not checked.
    bool has(const std::string& entity, const std::string& component) const {
        return content.request<Component::Base>(entity, component) != nullptr;
    }
    // Per-device entity, named after the SDL instance id, that holds the "pointer" handle and the
    // "ingame_id" model key.
    std::string device(const Virtual_controller& pad) const {
        return "Gamepad_" + std::to_string(pad.instance_id());
    }

    // Cleared in TearDown after the handles are closed, so each test starts from an empty store.
    Content content;
    std::shared_ptr<Component::Status> status;
    std::unique_ptr<System::Input> input;
};

// One connected model is enough to switch to gamepad mode, raise the change signal, and fill both
// sides of the link: the model entity has a description, open flag and joystick id, and the device
// entity has a handle and the model key.
TEST_F(InputGamepadTest, AnXboxDeviceConnectedWhileIdle) {
    Virtual_controller pad("Xbox Series X Controller", xbox_vendor, xbox_product);
    frame();
    EXPECT_EQ(Orvane::Test::input_mode(content), Input_mode::GAMEPAD);
    EXPECT_TRUE(content.signal("Input_mode", "changed"));
    EXPECT_EQ(current(), xbox_key);
    const Gamepad_info info =
        content.get<Component::Simple<Gamepad_info>>(xbox_key, "gamepad")->value();
    EXPECT_EQ(info.id, "1118:736");
    EXPECT_EQ(info.name, "Xbox Series X Controller");
    EXPECT_EQ(info.labels, Gamepad_labels::XBOX);
    EXPECT_TRUE(info.ok_down);
    EXPECT_TRUE(content.get<Component::Boolean>(xbox_key, "is_open")->value());
    EXPECT_EQ(content.get<Component::Simple<int>>(xbox_key, "joystick_id")->value(),
              pad.instance_id());
    EXPECT_TRUE(has(device(pad), "pointer"));
    EXPECT_EQ(content.get<Component::Simple<std::string>>(device(pad), "ingame_id")->value(),
              xbox_key);
}

// A description already in the store keeps its labels and ok_down; only the name is overwritten
// from the device.
TEST_F(InputGamepadTest, ADescriptionFromTheSettingsKeepsItsStyle) {
    content.set<Component::Simple<Gamepad_info>>(
        xbox_key, "gamepad", Gamepad_info("1118:736", Gamepad_labels::NINTENDO, false));
    Virtual_controller pad("Xbox Series X Controller", xbox_vendor, xbox_product);
    frame();
    const Gamepad_info info =
        content.get<Component::Simple<Gamepad_info>>(xbox_key, "gamepad")->value();
    EXPECT_EQ(info.name, "Xbox Series X Controller") << "the name comes from the device";
    EXPECT_EQ(info.labels, Gamepad_labels::NINTENDO) << "the player's style is kept";
    EXPECT_FALSE(info.ok_down);
}

// Only the first device of a model is tracked: the second gets neither a handle nor a model link,
// so the model's joystick id still names the first.
TEST_F(InputGamepadTest, ASecondDeviceOfTheSameModelIsClosed) {
    Virtual_controller first("Xbox Series X Controller", xbox_vendor, xbox_product);
    frame();
    auto second = std::make_unique<Virtual_controller>("Xbox Series X Controller", xbox_vendor,
                                                       xbox_product);
    frame();
    EXPECT_EQ(current(), xbox_key);
    EXPECT_EQ(content.get<Component::Simple<int>>(xbox_key, "joystick_id")->value(),
              first.instance_id())
        << "the model stays on the first device";
    EXPECT_FALSE(has(device(*second), "pointer"));
    EXPECT_FALSE(has(device(*second), "ingame_id"));

    // the untracked device's removal, and events from it, change nothing
    const std::string second_device = device(*second);
    // A press on the untracked device and then its removal must not disturb the tracked one.
    second->set_button(SDL_CONTROLLER_BUTTON_Y, true);
    frame();
    second.reset();
    frame();
    EXPECT_EQ(current(), xbox_key);
    EXPECT_TRUE(content.get<Component::Boolean>(xbox_key, "is_open")->value());
    EXPECT_TRUE(has(device(first), "pointer"));
}

TEST_F(InputGamepadTest, UnpluggingADeviceThatIsNotCurrent) {
    // Models without a known mapping: every axis at rest reads 0, so a device going away
    // reports nothing before its removal.
    const std::string first_key = "Gamepad(4660:1)";
    // 0x1234 is 4660 in decimal, which is why these keys read 4660.
    const std::string second_key = "Gamepad(4660:2)";
    auto first = std::make_unique<Virtual_controller>("Virtual pad", 0x1234, 1);
    Virtual_controller second("Virtual pad", 0x1234, 2);
    frame();
    // Both attach before the same frame; the later arrival wins.
    ASSERT_EQ(current(), second_key) << "the last connected is current";
    const std::string first_device = device(*first);
    first.reset();
    frame();
    EXPECT_EQ(current(), second_key);
    // Unplugging clears only the open state and the handle; the description and the device's model
    // link remain.
    EXPECT_FALSE(has(first_key, "is_open"));
    EXPECT_FALSE(has(first_device, "pointer"));
    EXPECT_TRUE(has(first_key, "gamepad")) << "the description stays";
    EXPECT_TRUE(has(first_device, "ingame_id"));
}

// Removing the current device leaves no current gamepad at all, and plugging the same model in
// again restores both the open state and the current id.
TEST_F(InputGamepadTest, RemovingTheCurrentDevice) {
    auto pad =
        std::make_unique<Virtual_controller>("Xbox Series X Controller", xbox_vendor, xbox_product);
    frame();
    ASSERT_EQ(current(), xbox_key);
    pad.reset();
    frame();
    // No fallback: "Gamepad:id" is removed, not pointed at another model.
    EXPECT_FALSE(has("Gamepad", "id"));
    EXPECT_FALSE(has(xbox_key, "is_open"));

    // plugged in again, it is open and current once more
    Virtual_controller again("Xbox Series X Controller", xbox_vendor, xbox_product);
    frame();
    EXPECT_EQ(current(), xbox_key);
    EXPECT_TRUE(content.get<Component::Boolean>(xbox_key, "is_open")->value());
}

// A controller unplugged while its buttons and stick are held, without a word of their release
// (SDL's own releases of a device that goes are dropped here): what it held is let go. The next
// controller's first press of each button counts, the shoulders no longer fast-forward and the
// stick no longer steers.
TEST_F(InputGamepadTest, WhatAControllerHeldIsLetGoWhenItGoes) {
    // Each row ties a button to the entry its press writes, so a new press can be detected after
    // the entry has been removed.
    struct Held {
        const char* name;
        SDL_GameControllerButton button;
        const char* entity; // what a press of it writes
        const char* component;
    };
    const Held held[] = {
        {"south", SDL_CONTROLLER_BUTTON_A, "Action", "inventory"},
        {"east", SDL_CONTROLLER_BUTTON_B, "Action", "look"},
        {"west", SDL_CONTROLLER_BUTTON_X, "Action", "take"},
        {"north", SDL_CONTROLLER_BUTTON_Y, "Action", "move"},
        {"left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Switch", "right"},
        {"right shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Switch", "right"},
    };
    // Removes the entries earlier presses wrote, so a later has() check sees only a press from
    // this frame.
    auto forget_presses = [&] {
        for (const Held& h : held)
            content.remove(h.entity, h.component, true);
    };
    auto first =
        std::make_unique<Virtual_controller>("Xbox Series X Controller", xbox_vendor, xbox_product);
    frame();
    for (const Held& h : held)
        first->set_button(h.button, true);
    // Full right deflection on the left stick, expected as direction (1, 0).
    first->set_axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    frame();
    ASSERT_TRUE(content.signal("Time", "speedup")) << "both shoulders held";
    ASSERT_EQ(direction(), Vector(1, 0));
    forget_presses();
    first.reset();
    // Pump and flush drop every axis and button event from the removed device; SDL numbers the
    // device-added and device-removed events after button-up, so the removal stays in the queue
    // and is the only trace the engine gets.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERBUTTONUP);
    frame();
    EXPECT_FALSE(has("Gamepad", "id"));
    EXPECT_FALSE(content.signal("Time", "speedup")) << "held by a controller that is gone";
    EXPECT_EQ(direction(), Vector(0, 0)) << "steered by a controller that is gone";

    // A model with vendor 4660 and product 2, giving the key checked below.
    Virtual_controller second("Virtual pad", 0x1234, 2);
    frame();
    ASSERT_EQ(current(), "Gamepad(4660:2)");
    // If the engine still counted the first controller's buttons as held, these presses would not
    // register as new and the entries would stay missing.
    for (const Held& h : held) {
        SCOPED_TRACE(h.name);
        forget_presses();
        second.set_button(h.button, true);
        frame();
        EXPECT_TRUE(has(h.entity, h.component)) << "the first press on the new controller";
        second.set_button(h.button, false);
        frame();
    }
}

// A rumble request is consumed in one frame, reaches the virtual device as motor values, and is
// later followed by a stop.
TEST_F(InputGamepadTest, ARumbleReachesTheDeviceAndStops) {
    Virtual_controller pad("Xbox Series X Controller", xbox_vendor, xbox_product);
    frame();
    content.set<Component::Pair<double, double>>("Gamepad", "rumble", 0.05, 0.05);
    frame();
    EXPECT_FALSE(has("Gamepad", "rumble")) << "the request is used up";
    ASSERT_FALSE(pad.rumbles().empty());
    // 3276 is 0.05 × 65535 = 3276.75, rounded down.
    EXPECT_EQ(pad.rumbles().front(), (std::pair<Uint16, Uint16>(3276, 3276)));

    // SDL stops the motors once the duration is over
    const Uint32 start = SDL_GetTicks();
    while (pad.rumbles().back() != std::pair<Uint16, Uint16>(0, 0) &&
           SDL_GetTicks() - start < 2000) {
        SDL_Delay(5);
        frame();
    }
    ASSERT_EQ(pad.rumbles().back(), (std::pair<Uint16, Uint16>(0, 0)));
    // The 40 ms floor leaves timer slack below the 50 ms named in the message.
    EXPECT_GE(SDL_GetTicks() - start, 40u) << "not before the 50 ms";
}

TEST_F(InputGamepadTest, TheStickAndTheArrowsSteer) {
    // a model without a known mapping: its directional pad is four buttons
    Virtual_controller pad("Virtual pad", 0x1234, 0x5678);
    frame();
    // Component length of a unit diagonal, about 0.7071.
    const double d = 1 / std::sqrt(2.0);
    struct Step {
        const char* name;
        std::vector<std::pair<SDL_GameControllerAxis, Sint16>> axes;
        std::vector<std::pair<SDL_GameControllerButton, bool>> buttons;
        Vector expected;
        bool moved;
    };
    // The expectations put the dead-zone cut between 16383 and 16384 on the axis. 13107 on both
    // axes is past it on the diagonal and normalises to (d, d). Both vertical arrows held read as
    // (0, 1) and both horizontal as (1, 0); releasing right then leaves (-1, 0). A step that
    // changes nothing raises no move signal.
    const std::vector<Step> steps = {
        {"x 16384", {{SDL_CONTROLLER_AXIS_LEFTX, 16384}}, {}, {1, 0}, true},
        {"held there", {}, {}, {1, 0}, false},
        {"x 16383", {{SDL_CONTROLLER_AXIS_LEFTX, 16383}}, {}, {0, 0}, true},
        {"(0.4, 0.4)",
         {{SDL_CONTROLLER_AXIS_LEFTX, 13107}, {SDL_CONTROLLER_AXIS_LEFTY, 13107}},
         {},
         {d, d},
         true},
        {"stick at rest", {{SDL_CONTROLLER_AXIS_LEFTX, 0}, {SDL_CONTROLLER_AXIS_LEFTY, 0}}, {},
         {0, 0}, true},
        {"up and down",
         {},
         {{SDL_CONTROLLER_BUTTON_DPAD_UP, true}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, true}},
         {0, 1},
         true},
        {"up and down released", {},
         {{SDL_CONTROLLER_BUTTON_DPAD_UP, false}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, false}},
         {0, 0}, true},
        {"left and right",
         {},
         {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, true}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true}},
         {1, 0},
         true},
        {"right released", {}, {{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false}}, {-1, 0}, true},
        {"the last released", {}, {{SDL_CONTROLLER_BUTTON_DPAD_LEFT, false}}, {0, 0}, true},
    };
    // Steps run in order on the same pad, so each one starts from the state the previous step
    // left.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        for (const auto& [axis, value] : s.axes)
            pad.set_axis(axis, value);
        for (const auto& [button, pressed] : s.buttons)
            pad.set_button(button, pressed);
        frame();
        EXPECT_NEAR(direction().x(), s.expected.x(), 1e-4);
        EXPECT_NEAR(direction().y(), s.expected.y(), 1e-4);
        // The signal is compared as well as the vector, so a repeated identical direction must not
        // count as a move.
        EXPECT_EQ(content.signal("Stick", "moved"), s.moved);
    }
}

// A trigger reports its state on every move of its axis: one pull through several values is
// one press of its shoulder, and one switch of the current object.
TEST_F(InputGamepadTest, OnePullOfATriggerSwitchesOnce) {
    // A known model, so its triggers report through SDL's trigger axes.
    Virtual_controller pad("Xbox Series X Controller", xbox_vendor, xbox_product);
    frame();
    ASSERT_EQ(Orvane::Test::input_mode(content), Input_mode::GAMEPAD);
    struct Stroke {
        const char* name;
        SDL_GameControllerAxis trigger;
        std::vector<Sint16> raw; // one value a frame; the press threshold lies near -20766
        int switches;
        bool right;
    };
    // First stroke: -25000 is below the threshold, -15000 crosses it and counts as one press, and
    // the later values stay pressed. Second: the values fall back below the threshold with no new
    // press. Fourth: the left trigger writes a switch to the left (false) while the right one
    // stays held.
    const std::vector<Stroke> strokes = {
        {"the right trigger pulled all the way", SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
         {-25000, -15000, 0, 20000, 32767}, 1, true},
        {"held, then let go through several values", SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
         {32767, 10000, -25000, -32768}, 0, true},
        {"pulled again", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, {-10000, 32767}, 1, true},
        {"the left trigger pulled while the right one is held", SDL_CONTROLLER_AXIS_TRIGGERLEFT,
         {-15000, 0, 32767}, 1, false},
        {"the left let go and pulled again", SDL_CONTROLLER_AXIS_TRIGGERLEFT,
         {-32768, 5000, 32767}, 1, false},
    };
    for (const Stroke& s : strokes) {
        SCOPED_TRACE(s.name);
        // Counted per stroke, so one stroke's presses cannot spill into the next.
        int switches = 0;
        for (const Sint16 raw : s.raw) {
            pad.set_axis(s.trigger, raw);
            frame();
            // taken each frame, as the control system takes it
            if (auto right = content.request<Component::Boolean>("Switch", "right")) {
                ++switches;
                EXPECT_EQ(right->value(), s.right);
                content.remove(right);
            }
        }
        EXPECT_EQ(switches, s.switches);
    }
    // The last strokes end with both triggers past the threshold, and both held together raise the
    // speed-up signal, as both shoulders did above.
    EXPECT_TRUE(content.signal("Time", "speedup")) << "both triggers held: fast-forward";
}

// Instance 4242 was never opened, so the press and the removal name no known device, and the
// rumble has no device to reach.
TEST_F(InputGamepadTest, ControllerEventsWithoutADeviceAreHarmless) {
    SDL_Event press{};
    press.type = SDL_CONTROLLERBUTTONDOWN;
    press.cbutton.which = 4242;
    press.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    press.cbutton.state = SDL_PRESSED;
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 4242;
    ASSERT_EQ(SDL_PushEvent(&press), 1) << SDL_GetError();
    ASSERT_EQ(SDL_PushEvent(&removed), 1) << SDL_GetError();
    content.set<Component::Pair<double, double>>("Gamepad", "rumble", 0.05, 0.05);
    frame();
    EXPECT_FALSE(has("Gamepad", "id"));
    EXPECT_FALSE(has("Gamepad_4242", "pointer"));
    // The rumble request is consumed even when no device takes it.
    EXPECT_FALSE(has("Gamepad", "rumble"));
}

} // namespace
