#pragma once

// The sample game's menus played with the keyboard and the mouse through SDL's own event queue,
// in this process: escape opens the Exit page, the pointer moves onto the entries and clicks.
// And whether the render list of a frame draws an image.

#include <optional>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Content.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/Utils/View.h>

#include "Menu_fixture.h"
#include "Sample_data.h"
#include "Scene_window_settings.h"
#include "Sdl_input.h"
#include "Temp_pref_folder.h"
#include "Undrawn_frames.h"

namespace Orvane::Test {

/// Whether the render list of this frame draws an image of `entity`.
inline bool drawn_this_frame(const Content& content, const std::string& entity) {
    System::Graphic::Render_list list;
    System::Graphic::build_render_list(content, System::camera_view(content), list);
    for (const auto& e : list)
        if (e.image->entity() == entity)
            return true;
    return false;
}

/// Runs frames until a save holding one carried item is loaded (the room it names is in, and
/// the inventory holds the item), at most 300 frames; whether it was.
inline bool loaded_with_one_item(Sdl_input& input) {
    return input.run_until(
        [](Content& c) {
            return c.get<Component::Inventory>(Key::game_inventory)->size() == 1 &&
                   !c.request<Component::Base>(Key::game_new_room);
        },
        300);
}

/// The menus played with the mouse through SDL's own event queue, as the player plays them.
class Menu_play {
    using Text = Component::Simple<std::string>;

  public:
    Menu_play(Menu_engine& engine, Sdl_input& input)
        : m_input(input), m_content(engine.content()) {}

    Component::Status& status() { return *m_content.get<Component::Status>(Key::game_status); }
    std::string shown() {
        return m_content.value<Text>(Key::game_current_menu, std::string("<none>"));
    }

    /// The opening scene, skipped with two presses of space.
    bool skip_opening() {
        if (!m_input.run_until([&](Content&) { return status().is(Status::CUTSCENE); }, 600))
            return false;
        m_input.run(10);
        m_input.tap(SDLK_SPACE);
        m_input.run(1);
        m_input.tap(SDLK_SPACE);
        return m_input.run_until(
            [&](Content& c) {
                auto start = c.request<Component::Action>("start", "action");
                return status().is(Status::IDLE) && start && !start->on();
            },
            900);
    }

    /// Escape in play opens the Exit page.
    bool open_exit() {
        m_input.tap(SDLK_ESCAPE);
        m_input.run(1);
        return status().is(Status::IN_MENU) && shown() == "Exit";
    }

    /// The mouse moved onto an entry's image, which the page shows, and clicked; then a frame
    /// more, for the files a click asks for.
    void click(const std::string& item) {
        const Point at = m_content.get<Component::Position>(item, "position")->value();
        const int x = static_cast<int>(at.x());
        const int y = static_cast<int>(at.y());
        m_input.mouse_motion(x, y);
        m_input.run(1);
        EXPECT_EQ(m_content.value<Text>(Key::interface_active_menu_item, std::string("<none>")),
                  item);
        m_input.mouse_button(SDL_BUTTON_LEFT, true, x, y);
        m_input.mouse_button(SDL_BUTTON_LEFT, false, x, y);
        m_input.run(2);
    }

    int text_width(const std::string& text) {
        Component::Image probe("Probe", "image",
                               m_content.get<Component::Font>(Key::interface_font), "FFFFFF",
                               text, false);
        return probe.width();
    }
    int width_of(const std::string& entity) {
        return m_content.get<Component::Image>(entity, "image")->width();
    }

  private:
    Sdl_input& m_input;
    Content& m_content;
};

/// The sample game started in English in a 1920 x 1080 window over a fresh per-user folder, and
/// its opening skipped: `started` says whether both went well. With `moving_clock`, the time
/// system runs on a clock that each of its runs moves on a 60th of a second (Stepping_time).
/// What a frame shows is read on its render list, so the frames are not drawn (`undrawn`: reset
/// it to read pixels back).
class Menu_run {
  public:
    explicit Menu_run(bool moving_clock = false) {
        EXPECT_FALSE(sample_data().empty())
            << "ORVANE_BUILD_DIR is not set: run through ctest";
        engine.moving_clock = moving_clock;
        pref.write("config.yaml", scene_window_settings("en_US"));
        started = engine.start_up(sample_data());
        if (started)
            undrawn.emplace();
        started = started && play.skip_opening();
    }
    ~Menu_run() {
        undrawn.reset();
        engine.tear_down();
    }
    Menu_run(const Menu_run&) = delete;
    Menu_run& operator=(const Menu_run&) = delete;

    Content& content() { return engine.content(); }

    Temp_pref_folder pref;
    Menu_engine engine;
    Sdl_input input{engine};
    Menu_play play{engine, input};
    bool started = false;
    std::optional<Undrawn_frames> undrawn;
};

} // namespace Orvane::Test
