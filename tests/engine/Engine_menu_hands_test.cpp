// The sample game's menus played by controller and by touch through SDL's own event queue, in
// this process. By controller: Start opens the Exit page, the d-pad walks each page's highlight
// and the confirm button picks it; the Controls page names the controller and turns its confirm
// button to the right. By touch: the Android back key opens the Exit page and a finger taps the
// entries. Both change the settings (French everywhere, fast text, the sound at half volume),
// save to slot 1, start a new game and load the slot back. The verbs over the pages name the
// buttons of the controller in use, a pad of another kind plugged in or used. And the Controls
// page of a controller that goes, closed or built anew under the mouse or a finger: nothing of it
// stays on screen.

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Menu.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>
#include <Orvane/Third_party/Gamepad.h>
#include <Orvane/Third_party/SDL.h>

#include "support/Controller_play.h"
#include "support/Input_store.h"
#include "support/Menu_play.h"
#include "support/Page_pictures.h"
#include "support/Sample_play.h"
#include "support/Virtual_controller.h"

namespace {

using namespace Orvane;
using Text = Component::Simple<std::string>;
using Number = Component::Simple<int>;
using Orvane::Test::press;

/// What a device does in the menus: open the Exit page from play, pick an entry of the shown
/// page, step a setting row left or right.
struct Hands {
    std::function<void()> open;
    std::function<bool(const std::string&)> choose;
    std::function<void(const std::string&, bool)> step;
};

class Menu_hands_test : public Orvane::Test::Sample_play_test {
  protected:
    /// The page shown, "<closed>" out of the menus.
    std::string shown() {
        if (top() != Status::IN_MENU)
            return "<closed>";
        return content().value<Text>(Key::game_current_menu, std::string("<none>"));
    }

    /// The entity of the value a setting row shows, on the shown page.
    std::string row_value(const std::string& page, const std::string& setting) {
        auto menu = content().get<Component::Menu>(page, "menu");
        for (std::size_t i = 0; i < menu->nb_children(); ++i) {
            const Component::Menu::Vertex_wrapper row = (*menu)[i];
            if (row.nb_children() == 4 && row[0].image() &&
                row[0].image()->entity() == setting + "_setting")
                return row[1].image()->entity();
        }
        return "<no row " + setting + ">";
    }

    /// Whether the Controls page's help text is `text`, by its drawn size.
    void expect_controls_text(const std::string& text) {
        auto image = content().get<Component::Image>("Controls_text", "image");
        EXPECT_EQ(image->width(), text_width(Key::interface_light_font, text)) << text;
        EXPECT_EQ(image->height(), text_height(Key::interface_light_font, text)) << text;
    }

    /// Settings: French, which every page and the window title follow; fast text; the sound at
    /// half volume; Ok writes them.
    void settings_by(const Hands& hands) {
        SCOPED_TRACE("settings");
        if (top() != Status::IN_MENU)
            hands.open();
        ASSERT_EQ(shown(), "Exit");
        ASSERT_TRUE(hands.choose("Settings_button"));
        ASSERT_EQ(shown(), "Settings");
        hands.step("Language", true);
        EXPECT_EQ(content().value<Text>(Fast_access_component::GAME_CURRENT_LOCALE), "fr_FR");
        ASSERT_EQ(shown(), "Settings");
        EXPECT_STREQ(SDL_GetWindowTitle(Third_party::SDL::m_window), "La Lampe de Gull Point");
        for (const auto& [entity, french] : Orvane::Test::sample_french_menu_texts())
            EXPECT_EQ(content().get<Component::Image>(entity, "image")->width(),
                      text_width(Key::interface_font, french))
                << entity;

        for (int i = 0; i < 3 && content().get<Number>(Key::dialog_speed)->value() != 9; ++i)
            hands.step("Text_speed", true);
        EXPECT_EQ(row_value("Settings", "Text_speed"), "Text_speed_Fast");
        for (int i = 0; i < 10 && content().get<Number>(Key::sounds_volume)->value() != 5; ++i)
            hands.step("Sound_volume", false);
        EXPECT_EQ(row_value("Settings", "Sound_volume"), "Sound_volume_50");
        ASSERT_TRUE(hands.choose("Ok_alone_button"));
        EXPECT_EQ(shown(), "Exit");
        const std::string config = pref.read("config.yaml");
        for (const char* line : {"locale: \"fr_FR\"", "dialog_speed: 9", "sounds_volume: 5"})
            EXPECT_NE(config.find(line), std::string::npos) << line << " not in\n" << config;
    }

    /// Carrying the rope and three coins, the door open: saved to slot 1, listed on the Load
    /// page; a new game starts without them; loading slot 1 brings them back.
    void saves_by(const Hands& hands) {
        SCOPED_TRACE("saves");
        content().get<Text>("rope", "state")->set("inventory_rope");
        content().get<Component::Inventory>(Key::game_inventory)->add("rope");
        content().get<Number>("coins", "value")->set(3);
        content().get<Text>("tower_door", "state")->set("open");
        input.run(2);

        if (top() != Status::IN_MENU)
            hands.open();
        ASSERT_EQ(shown(), "Exit");
        ASSERT_TRUE(hands.choose("Save_button"));
        ASSERT_EQ(shown(), "Save");
        ASSERT_TRUE(hands.choose("Save_1_button"));
        EXPECT_EQ(shown(), "Saved");
        EXPECT_FALSE(pref.read("save_1.yaml").empty());
        ASSERT_TRUE(hands.choose("Ok_alone_button"));
        ASSERT_TRUE(input.run_until([&](Content&) { return top() == Status::IDLE; }, 10));

        hands.open();
        ASSERT_TRUE(hands.choose("Load_button"));
        ASSERT_EQ(shown(), "Load");
        auto load = content().get<Component::Menu>("Load", "menu");
        bool listed = false;
        for (std::size_t i = 1; i + 1 < load->nb_children(); ++i)
            listed = listed || (*load)[i].image()->entity() == "Load_1_button";
        EXPECT_TRUE(listed) << "slot 1 is not on the Load page";
        ASSERT_TRUE(hands.choose("Ok_alone_button"));
        ASSERT_EQ(shown(), "Exit");

        ASSERT_TRUE(hands.choose("New_game_button"));
        ASSERT_EQ(shown(), "New_game");
        ASSERT_TRUE(hands.choose("Ok_button"));
        ASSERT_TRUE(skip_opening()) << "the new game's opening did not end";
        EXPECT_EQ(content().get<Component::Inventory>(Key::game_inventory)->size(), 0u);
        EXPECT_EQ(content().get<Number>("coins", "value")->value(), 0);
        EXPECT_EQ(content().get<Text>("tower_door", "state")->value(), "closed");

        hands.open();
        ASSERT_TRUE(hands.choose("Load_button"));
        ASSERT_TRUE(hands.choose("Load_1_button"));
        ASSERT_EQ(shown(), "Wanna_load");
        ASSERT_TRUE(hands.choose("Ok_button"));
        ASSERT_TRUE(Orvane::Test::loaded_with_one_item(input)) << "the save was not loaded";
        EXPECT_EQ(content().get<Component::Inventory>(Key::game_inventory)->get(0), "rope");
        EXPECT_EQ(content().get<Number>("coins", "value")->value(), 3);
        EXPECT_EQ(content().get<Text>("tower_door", "state")->value(), "open");
    }
};

TEST_F(Menu_hands_test, ControlsSettingsSavesAndALoadByController) {
    // what the test checks of the view, it reads in the render list
    leave_frames_undrawn();
    // an Xbox layout: A (south) confirms, B (east) cancels
    Orvane::Test::Virtual_controller pad("Xbox Series X Controller", 1118, 736);
    input.run(1);
    ASSERT_EQ(Orvane::Test::input_mode(content()), Input_mode::GAMEPAD);
    SDL_GameControllerButton confirm = SDL_CONTROLLER_BUTTON_A;
    const Hands hands{
        [&] {
            press(input, pad, SDL_CONTROLLER_BUTTON_START);
            input.run(1);
        },
        [&](const std::string& entry) {
            const bool chosen = Orvane::Test::menu_choose(input, pad, content(), entry, confirm);
            EXPECT_TRUE(chosen) << entry << " not reached on " << shown() << ", highlight "
                                << Orvane::Test::menu_highlight(content());
            return chosen;
        },
        [&](const std::string& setting, bool right) {
            ASSERT_TRUE(Orvane::Test::menu_walk_to(input, pad, content(), setting)) << setting;
            press(input, pad,
                  right ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        }};

    // Start opens Exit on its first button
    hands.open();
    ASSERT_EQ(shown(), "Exit");
    EXPECT_EQ(Orvane::Test::menu_highlight(content()), "Phone_button");

    // Controls: the controller's help, its name cut to 20 bytes and its id, its two rows
    {
        SCOPED_TRACE("controls");
        ASSERT_TRUE(hands.choose("Controls_button"));
        ASSERT_EQ(shown(), "Controls");
        const Gamepad_info info =
            content()
                .get<Component::Simple<Gamepad_info>>(content().get<Text>(Key::gamepad_id)->value(),
                                                      "gamepad")
                ->value();
        expect_controls_text(content().get<Text>("Controls_gamepad", "text")->value() + "\n " +
                             "Xbox Series X Contro... (" + info.id + ")");
        EXPECT_EQ(row_value("Controls", "Gamepad_style"), "Gamepad_style_Xbox");
        EXPECT_EQ(row_value("Controls", "Gamepad_orient"), "Gamepad_orient_Ok_down");

        // Ok on the right: B confirms and A cancels
        hands.step("Gamepad_orient", true);
        EXPECT_EQ(row_value("Controls", "Gamepad_orient"), "Gamepad_orient_Ok_right");
        press(input, pad, SDL_CONTROLLER_BUTTON_A);
        EXPECT_EQ(top(), Status::IDLE) << "A did not cancel";
        confirm = SDL_CONTROLLER_BUTTON_B;
        hands.open();
        ASSERT_EQ(shown(), "Exit");
        ASSERT_TRUE(hands.choose("Controls_button"));
        ASSERT_EQ(shown(), "Controls") << "B did not confirm";
        hands.step("Gamepad_orient", true);
        EXPECT_EQ(row_value("Controls", "Gamepad_orient"), "Gamepad_orient_Ok_down");
        confirm = SDL_CONTROLLER_BUTTON_A;
        ASSERT_TRUE(hands.choose("Ok_alone_button"));
        ASSERT_EQ(shown(), "Exit");
    }

    settings_by(hands);
    saves_by(hands);
}

TEST_F(Menu_hands_test, ControlsSettingsSavesAndALoadByTouch) {
    // what the test checks of the view, it reads in the render list
    leave_frames_undrawn();
    ASSERT_TRUE(input.touch_on("mara"));
    input.run(2);
    ASSERT_EQ(Orvane::Test::input_mode(content()), Input_mode::TOUCHSCREEN);
    const Hands hands{
        [&] {
            input.tap(SDLK_AC_BACK);
            input.run(1);
        },
        [&](const std::string& entry) {
            // a new page is read first: two taps at one place within half a second are one
            // double tap, which a page opened by its first tap takes no part of
            input.run(30);
            const bool touched = input.touch_on(entry);
            input.run(2);
            return touched;
        },
        [&](const std::string& setting, bool right) {
            ASSERT_TRUE(input.touch_on(setting + (right ? "_right_arrow" : "_left_arrow")))
                << setting;
            input.run(2);
        }};

    // the Controls page tells of the touchscreen, then, once a mouse was used, of the mouse
    hands.open();
    ASSERT_EQ(shown(), "Exit");
    ASSERT_TRUE(hands.choose("Controls_button"));
    ASSERT_EQ(shown(), "Controls");
    expect_controls_text(content().get<Text>("Controls_touchscreen", "text")->value());
    ASSERT_TRUE(hands.choose("Ok_alone_button"));
    ASSERT_EQ(shown(), "Exit");
    ASSERT_TRUE(hands.choose("Ok_alone_button"));
    ASSERT_TRUE(input.run_until([&](Content&) { return top() == Status::IDLE; }, 10));
    input.mouse_motion(900, 900);
    input.mouse_button(SDL_BUTTON_RIGHT, true, 900, 900);
    input.mouse_button(SDL_BUTTON_RIGHT, false, 900, 900);
    input.run(2);
    ASSERT_EQ(Orvane::Test::input_mode(content()), Input_mode::MOUSE);
    const auto click = [&](const std::string& entry) {
        input.run(30); // no double click with the click before
        ASSERT_TRUE(input.click_on(entry)) << entry;
        input.run(2);
    };
    hands.open();
    click("Controls_button");
    ASSERT_EQ(shown(), "Controls");
    expect_controls_text(content().get<Text>("Controls_mouse", "text")->value());
    click("Ok_alone_button");
    click("Ok_alone_button");
    ASSERT_TRUE(input.run_until([&](Content&) { return top() == Status::IDLE; }, 10));

    ASSERT_TRUE(input.touch_on("mara"));
    input.run(2);
    ASSERT_EQ(Orvane::Test::input_mode(content()), Input_mode::TOUCHSCREEN);
    settings_by(hands);
    saves_by(hands);
}

TEST_F(Menu_hands_test, ThePageVerbsNameTheButtonsOfTheControllerInUse) {
    // what the test checks of the view, it reads in the render list
    leave_frames_undrawn();
    using Orvane::Test::Virtual_controller;
    using Handle = Third_party::SDL::Image_handle;
    // the faces of the page's confirm and cancel buttons, as the verbs over the page show them
    const auto faces = [&] {
        return std::pair<Handle, Handle>{
            content().get<Component::Image>("okcontinue_Ok_button", "image")->core(),
            content().get<Component::Image>("okcontinue_Continue_button", "image")->core()};
    };
    const std::pair<Handle, Handle> playstation{
        content().get<Component::Image>("Playstation_cross", "image")->core(),
        content().get<Component::Image>("Playstation_circle", "image")->core()};

    Virtual_controller xbox("Xbox Series X Controller", 1118, 736);
    input.run(1);
    press(input, xbox, SDL_CONTROLLER_BUTTON_START);
    input.run(1);
    ASSERT_EQ(shown(), "Exit");
    const std::pair<Handle, Handle> letters = faces();
    ASSERT_NE(letters.first, letters.second);
    ASSERT_NE(letters.first, playstation.first);
    {
        // a pad of another kind plugged in becomes the one in use: the very frame that meets
        // it names its buttons
        Virtual_controller ps4("PS4 Controller", 1356, 2508);
        input.run(1);
        EXPECT_TRUE(faces() == playstation) << "the verbs still name the Xbox pad's buttons";

        // and so on the pages that follow
        ASSERT_TRUE(Orvane::Test::menu_choose(input, ps4, content(), "Settings_button"));
        ASSERT_EQ(shown(), "Settings");
        input.run(1);
        EXPECT_TRUE(faces() == playstation) << "on the Settings page";

        // the Xbox pad used again (its right stick, which steers nothing): its letters at once
        xbox.set_axis(SDL_CONTROLLER_AXIS_RIGHTX, 20000);
        input.run(1);
        xbox.set_axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
        EXPECT_TRUE(faces() == letters) << "the verbs still name the PlayStation pad's buttons";
        ASSERT_EQ(shown(), "Settings");
    }
    input.run(1);
    EXPECT_TRUE(faces() == letters);
    ASSERT_TRUE(Orvane::Test::menu_choose(input, xbox, content(), "Ok_alone_button"));
    ASSERT_EQ(shown(), "Exit");
    input.run(1);
    EXPECT_TRUE(faces() == letters);
}

/// What plays the menus once the controller is gone.
enum class Pointer { MOUSE, TOUCH };

void PrintTo(Pointer pointer, std::ostream* out) {
    *out << (pointer == Pointer::MOUSE ? "the mouse" : "a finger");
}

/// The Controls page opened by controller, the controller then unplugged: the mouse or a finger
/// plays on, and no frame after draws a picture of the page that the page standing does not
/// show.
class Lost_controller_page_test : public Orvane::Test::Sample_pad_play_test,
                                  public ::testing::WithParamInterface<Pointer> {
  protected:
    bool touch() const { return GetParam() == Pointer::TOUCH; }

    /// The page shown, "<closed>" out of the menus.
    std::string shown() {
        if (top() != Status::IN_MENU)
            return "<closed>";
        return content().value<Text>(Key::game_current_menu, std::string("<none>"));
    }

    /// With the controller: Start, then the Controls entry; records the page's pictures, the
    /// controller's rows among them.
    void open_controls_by_controller() {
        plug_pad();
        ASSERT_EQ(Orvane::Test::input_mode(content()), Input_mode::GAMEPAD);
        press(input, *pad, SDL_CONTROLLER_BUTTON_START);
        input.run(1);
        ASSERT_EQ(shown(), "Exit");
        ASSERT_TRUE(Orvane::Test::menu_choose(input, *pad, content(), "Controls_button"));
        ASSERT_EQ(shown(), "Controls");
        ASSERT_EQ(content().get<Component::Menu>("Controls", "menu")->nb_children(), 5u);
        pictures = Orvane::Test::page_pictures(content(), "Controls");
        // the rows are drawn, and as the page's own
        ASSERT_TRUE(Orvane::Test::drawn_this_frame(content(), "Gamepad_style_setting"));
        ASSERT_EQ(Orvane::Test::left_behind(content(), pictures), std::vector<std::string>());
    }

    /// Runs `frames` frames, each checked: none draws a picture of the Controls page that the
    /// page standing does not show.
    void run_checked(int frames, const std::string& where) {
        bool told = false; // the first such frame of the run is told, and the run goes on
        for (int i = 0; i < frames; ++i) {
            input.run(1);
            const auto left = Orvane::Test::left_behind(content(), pictures);
            if (!left.empty() && !told) {
                ADD_FAILURE() << where << ", frame " << i + 1 << " of " << frames
                              << " draws the Controls page's " << Orvane::Test::listed(left);
                told = true;
            }
        }
    }

    /// The pointer on an entry of the page shown, then two frames, all checked; the page read
    /// first, so that no press before makes a double click or tap of it.
    bool press_on(const std::string& entry, const std::string& where) {
        run_checked(30, where);
        const bool pressed = touch() ? input.touch_on(entry) : input.click_on(entry);
        run_checked(2, where + ", " + entry + " pressed");
        return pressed;
    }

    /// The Exit page opened from play: the Escape key after the mouse, the Android back key
    /// after a finger.
    void open_exit(const std::string& where) {
        input.tap(touch() ? SDLK_AC_BACK : SDLK_ESCAPE);
        run_checked(1, where);
    }

    std::set<std::string> pictures;
};

TEST_P(Lost_controller_page_test, ThePageClosedByThePointerTakesItsPicturesAlong) {
    // what the test checks of the view, it reads in the render list
    leave_frames_undrawn();
    ASSERT_NO_FATAL_FAILURE(open_controls_by_controller());
    pad.reset();
    run_checked(2, "controller unplugged");
    ASSERT_EQ(shown(), "Controls");

    ASSERT_TRUE(press_on("Ok_alone_button", "Controls"));
    ASSERT_EQ(shown(), "Exit");
    EXPECT_EQ(Orvane::Test::input_mode(content()),
              touch() ? Input_mode::TOUCHSCREEN : Input_mode::MOUSE);
    run_checked(10, "the Exit page");
    ASSERT_TRUE(press_on("Ok_alone_button", "the Exit page"));
    ASSERT_EQ(shown(), "<closed>");
    run_checked(10, "play");

    // a later page, with setting rows of its own
    open_exit("play");
    ASSERT_TRUE(press_on("Settings_button", "the Exit page again"));
    ASSERT_EQ(shown(), "Settings");
    run_checked(10, "the Settings page");
    ASSERT_TRUE(press_on("Ok_alone_button", "the Settings page"));
    ASSERT_TRUE(press_on("Ok_alone_button", "the Exit page again"));
    ASSERT_EQ(shown(), "<closed>");

    // the controller back in play: the Controls page is built for it again, unseen
    plug_pad();
    run_checked(30, "play, the controller back");
    EXPECT_EQ(Orvane::Test::input_mode(content()), Input_mode::GAMEPAD);
    press(input, *pad, SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(shown(), "Exit");
    run_checked(10, "the Exit page by controller");
}

TEST_P(Lost_controller_page_test, ThePageBuiltAnewAsItStandsLeavesNoneOfItsOldPictures) {
    // what the test checks of the view, it reads in the render list
    leave_frames_undrawn();
    ASSERT_NO_FATAL_FAILURE(open_controls_by_controller());
    pad.reset();
    run_checked(2, "controller unplugged");

    // the pointer, on nothing, makes the page one for the pointer as it stands
    if (touch())
        input.touch_at(40, 40);
    else
        input.click_at(40, 40);
    run_checked(10, "the Controls page for the pointer");
    ASSERT_EQ(shown(), "Controls");
    ASSERT_EQ(content().get<Component::Menu>("Controls", "menu")->nb_children(), 3u);

    // a controller found as it stands builds it again
    plug_pad();
    run_checked(10, "the Controls page, a controller found");
    ASSERT_EQ(shown(), "Controls");
    const std::set<std::string> rebuilt = Orvane::Test::page_pictures(content(), "Controls");
    pictures.insert(rebuilt.begin(), rebuilt.end());

    ASSERT_TRUE(press_on("Ok_alone_button", "the Controls page"));
    ASSERT_EQ(shown(), "Exit");
    run_checked(10, "the Exit page");
    ASSERT_TRUE(press_on("Ok_alone_button", "the Exit page"));
    ASSERT_EQ(shown(), "<closed>");
    run_checked(10, "play");
}

INSTANTIATE_TEST_SUITE_P(ByMouseAndByTouch, Lost_controller_page_test,
                         ::testing::Values(Pointer::MOUSE, Pointer::TOUCH),
                         [](const ::testing::TestParamInfo<Pointer>& param_info) {
                             return std::string(param_info.param == Pointer::MOUSE ? "Mouse"
                                                                                    : "Touch");
                         });

} // namespace
