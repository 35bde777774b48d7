#pragma once

// The packed sample game started for an end-to-end play through SDL's own queue: English, a
// 1920 x 1080 window (window pixels are scene pixels), a fresh per-user folder, controllers
// reporting though the dummy window never has focus, and the opening skipped; with the moves
// that plays of it share (an item carried, a room entered, a controller plugged in...).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>

#include "Controller_play.h"
#include "Fixed_step_engine.h"
#include "Sample_data.h"
#include "Scene_window_settings.h"
#include "Sdl_input.h"
#include "Temp_pref_folder.h"
#include "Throw_on_fatal.h"
#include "Undrawn_frames.h"

namespace Orvane::Test {

/// The status on top of the game's stack.
inline Status game_top(const Content& content) {
    return content.get<Component::Status>(Key::game_status)->value();
}

/// The string under `key`, or "<absent>" when nothing is stored there (an empty string stays
/// empty).
inline std::string text_or_absent(const Content& content, const Store_key& key) {
    return content.value<Component::Simple<std::string>>(key, std::string("<absent>"));
}

/// Skips the sample's opening scene (of the first start or of a new game) in the frames it
/// runs, and waits until the player has the game: IDLE, the opening's action over, the screen
/// faded in. False when that does not come within 1200 frames. Its frames are not drawn (see
/// Undrawn_frames): the next frame is.
inline bool skip_sample_opening(Sdl_input& input, Content& content) {
    const Undrawn_frames undrawn;
    bool idle = false;
    for (int frame = 1; frame < 1200 && !idle && !input.ended(); ++frame) {
        if (frame == 5)
            content.emit(Key::game_skip_cutscene);
        input.run(1);
        auto start = content.request<Component::Action>("start", "action");
        // the screen's fade-in, which the skip leaves running, over too
        idle = frame > 5 &&
               content.get<Component::Status>(Key::game_status)->value() == Status::IDLE && start &&
               !start->on() && !content.get<Component::Image>(Key::blackscreen_image)->on();
    }
    return idle;
}

/// A test that plays the sample game from the end of its opening, Mara free to move.
class Sample_play_test : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(sample_data().empty()) << "ORVANE_BUILD_DIR is not set: run through ctest";
        pref.write("config.yaml", scene_window_settings("en_US"));
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_TRUE(engine.start_up(sample_data()));
        ASSERT_TRUE(skip_opening()) << "the opening did not end";
    }
    void TearDown() override {
        m_undrawn.reset();
        engine.tear_down();
    }

    /// Leaves every frame from here to the test's end undrawn (see Undrawn_frames), for a test
    /// that reads no pixels: what it checks of the view, it reads in the render list.
    void leave_frames_undrawn() { m_undrawn.emplace(); }

    Content& content() { return engine.content(); }
    /// The status on top of the game's stack.
    Status top() { return game_top(content()); }

    /// Runs frames until `done` holds, at most `budget` of them.
    bool until(const std::function<bool(Content&)>& done, int budget = 900) {
        return input.run_until(done, budget);
    }

    /// Skips the opening scene (of the first start or of a new game) and waits until the
    /// player has the game (see skip_sample_opening).
    bool skip_opening() { return skip_sample_opening(input, content()); }

    /// An item in the inventory, as the logic's "set" step carries it.
    void carry(const std::string& id) {
        content().get<Component::Simple<std::string>>(id, "state")->set("inventory_" + id);
        content().get<Component::Inventory>(Key::game_inventory)->add(id);
        auto image = content().get<Component::Image>(id, "image");
        image->set_relative_origin(0.5, 0.5);
        image->z() = Config::Depth::INTERFACE_ITEMS;
        image->on() = false;
    }

    /// Loads the room `room`, entered by the origin `origin`, and waits until the player has
    /// it: IDLE, the room's change over, the screen faded in. False when that does not come.
    bool enter_room(const std::string& room, const std::string& origin) {
        using Text = Component::Simple<std::string>;
        content().set<Text>(Key::game_new_room, room);
        content().set<Text>(Key::game_new_room_origin, origin);
        return until([&](Content& c) {
            return c.value<Text>(Key::game_current_room, "") == room &&
                   !c.request<Component::Base>(Key::game_new_room) && game_top(c) == Status::IDLE &&
                   !c.get<Component::Image>(Key::blackscreen_image)->on();
        });
    }

    /// A touch on the quay's ground, which makes it a touch game, and the frames it takes.
    void touch_game() {
        input.touch_at(1500, 950);
        input.run(2);
    }

    /// Runs `play` with fatal checks thrown (a Throwing_fatal_checks alive around it): one that
    /// fails is the test's failure "the game stopped at <file:line>: <message>".
    template <typename Play> void expect_no_stop(Play&& play) {
        try {
            play();
        } catch (const Fatal_check& fatal) {
            FAIL() << "the game stopped at " << fatal.where() << ": " << fatal.what();
        }
    }

    /// Width and height in picture pixels of `text` drawn in the font under `font`: what a
    /// text image of the interface made of that text measures.
    int text_width(const Store_key& font, const std::string& text) {
        return text_size(font, text).first;
    }
    int text_height(const Store_key& font, const std::string& text) {
        return text_size(font, text).second;
    }

    Temp_pref_folder pref;
    Fixed_step_engine engine;
    Sdl_input input{engine};

  private:
    std::optional<Undrawn_frames> m_undrawn;

    std::pair<int, int> text_size(const Store_key& font, const std::string& text) {
        const Component::Image probe("Probe", "image", content().get<Component::Font>(font),
                                     "FFFFFF", text, false);
        return {probe.width(), probe.height()};
    }
};

/// A play of the sample game in which a controller comes and goes: `pad`, plugged in by
/// plug_pad, is unplugged before the engine is torn down.
class Sample_pad_play_test : public Sample_play_test {
  protected:
    void TearDown() override {
        pad.reset();
        Sample_play_test::TearDown();
    }

    /// Plugs in a controller of an Xbox layout (A, the south button, confirms; B, east,
    /// cancels) and runs the frame in which the engine opens it; it stays until the test ends
    /// or resets `pad`.
    void plug_pad() {
        pad = std::make_unique<Virtual_controller>("Xbox Series X Controller", 1118, 736);
        input.run(1);
    }

    /// With the controller, `item` picked from the bar for "combine": A opens the bar, the
    /// shoulders make the item current, X picks the verb; the choice of a second item is open.
    void pad_combine(const std::string& item) {
        press(input, *pad, SDL_CONTROLLER_BUTTON_A);
        ASSERT_EQ(top(), Status::IN_INVENTORY);
        ASSERT_TRUE(shoulder_to(input, *pad, content(), item));
        press(input, *pad, SDL_CONTROLLER_BUTTON_X);
        ASSERT_EQ(top(), Status::OBJECT);
    }

    std::unique_ptr<Virtual_controller> pad;
};

} // namespace Orvane::Test
