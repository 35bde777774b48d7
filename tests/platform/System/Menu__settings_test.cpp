// The setting rows of the menus and apply_setting, on the packed sample game: what each
// setting stores and emits, the rows' values and labels, the reuse on a rebuild, and the change
// of language, read back from the drawn window.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/Third_party/Gamepad.h>
#include <Orvane/Third_party/SDL.h>

#include "support/Menu_fixture.h"

namespace Orvane::Test {
namespace {

using Text = Component::Simple<std::string>;

using Number = Component::Simple<int>;
using Pad = Component::Simple<Gamepad_info>;

/// The signals apply_setting may emit.
const std::vector<Store_key> setting_signals = {
    Key::window_toggle_fullscreen, Key::interface_reinit, Key::interface_force_refresh,
    Key::music_volume_changed, Key::game_name_changed};

// One run of apply_setting: before fills the store first, check reads it afterwards, and signals
// lists, as the text key.str() gives, every key of setting_signals the call emitted; an empty
// before or check is skipped by the test loop.
struct Setting_case {
    std::string setting;
    std::string value;
    std::function<void(Content&)> before;    ///< what the store holds first
    std::function<void(Content&)> check;     ///< what it holds afterwards
    std::set<std::string> signals;           ///< the signals emitted
};

// Reads the integer a setting is stored as; the setting cases compare these numbers, not the
// page's labels.
int number(Content& c, const Store_key& key) { return c.get<Number>(key)->value(); }

// Written as key texts because the test compares the emitted keys by key.str(), not as Store_key
// values.
const std::string reinit_s = "Interface:reinit", refresh_s = "Interface:force_refresh";

// Built afresh for each call so that every case gets its own lambdas; only the Gamepad cases share
// with_pad and pad.
std::vector<Setting_case> setting_cases() {
    // Stores a controller id and, under that id, its info; the Gamepad rows act only when
    // Key::gamepad_id is present, as the Nintendo case without it shows.
    auto with_pad = [](Content& c) {
        c.set<Text>(Key::gamepad_id, std::string("Gamepad(1:2)"));
        c.set<Pad>("Gamepad(1:2)", "gamepad", Gamepad_info(1, 2, "Xbox Wireless Controller"));
    };
    // Reads back the controller info with_pad stored, as the Gamepad checks need it after
    // apply_setting.
    auto pad = [](Content& c) { return c.get<Pad>("Gamepad(1:2)", "gamepad")->value(); };
    return {
        {"Sound_volume", "0", {},
         [](Content& c) { EXPECT_EQ(number(c, Key::sounds_volume), 0); }, {}},
        {"Sound_volume", "100", {},
         [](Content& c) {
             // The percentage is stored in tenths: "100" becomes 10, as "70" becomes 7 for the
             // music, and no signal is emitted for sounds.
             EXPECT_EQ(number(c, Key::sounds_volume), 10);
             // The stored number is expected to be marked as altered, not only set.
             EXPECT_TRUE(c.get<Number>(Key::sounds_volume)->was_altered());
         },
         {}},
        {"Music_volume", "70", {},
         [](Content& c) {
             // Music differs from sounds in that it also emits Music:volume_changed, so the player
             // can follow the new volume.
             EXPECT_EQ(number(c, Key::music_volume), 7);
             EXPECT_TRUE(c.get<Number>(Key::music_volume)->was_altered());
         },
         {"Music:volume_changed"}},
        {"Music_volume", "loud", {},
         [](Content& c) { EXPECT_EQ(number(c, Key::music_volume), 0); },
         {"Music:volume_changed"}},
        {"Fullscreen", "No", {},
         [](Content& c) {
             // Both Yes and No emit the toggle signal; the stored flag alone tells which was
             // chosen.
             EXPECT_FALSE(c.get<Component::Boolean>(Key::window_fullscreen)->value());
         },
         {"Window:toggle_fullscreen"}},
        {"Fullscreen", "Yes", {},
         [](Content& c) {
             EXPECT_TRUE(c.get<Component::Boolean>(Key::window_fullscreen)->value());
         },
         {"Window:toggle_fullscreen"}},
        {"Interface_scale", "Huge", {},
         [](Content& c) {
             // Huge stores 12, and Config::interface_scale becomes the number over 6, here 12 / 6
             // = 2.0.
             EXPECT_EQ(number(c, Key::interface_scale), 12);
             EXPECT_EQ(Config::interface_scale, 2.0);
         },
         {reinit_s, refresh_s}},
        {"Interface_scale", "Tiny", {},
         [](Content& c) {
             // Tiny stores 4, so the scale is 4 / 6, compared with a tolerance since it has no
             // exact double.
             EXPECT_EQ(number(c, Key::interface_scale), 4);
             EXPECT_DOUBLE_EQ(Config::interface_scale, 4 / 6.0);
         },
         {reinit_s, refresh_s}},
        // a name outside the list keeps the number, and still scales and refreshes
        {"Interface_scale", "Giant",
         [](Content& c) { c.get<Number>(Key::interface_scale)->set(9); },
         [](Content& c) {
             // The unknown name leaves the 9 set by before, yet the scale is still recomputed: 9 /
             // 6 = 1.5.
             EXPECT_EQ(number(c, Key::interface_scale), 9);
             EXPECT_EQ(Config::interface_scale, 1.5);
         },
         {reinit_s, refresh_s}},
        {"Text_speed", "Fast", {}, [](Content& c) { EXPECT_EQ(number(c, Key::dialog_speed), 9); },
         {}},
        {"Text_speed", "Medium_speed", {},
         [](Content& c) { EXPECT_EQ(number(c, Key::dialog_speed), 12); }, {}},
        {"Text_speed", "Slow", {},
         [](Content& c) {
             // The three speeds store 9, 12 and 18; only Slow's case also checks the altered mark.
             EXPECT_EQ(number(c, Key::dialog_speed), 18);
             EXPECT_TRUE(c.get<Number>(Key::dialog_speed)->was_altered());
         },
         {}},
        // without a controller the controller's rows change nothing
        {"Gamepad_style", "Nintendo", {},
         [](Content& c) { EXPECT_FALSE(c.request<Text>(Key::gamepad_id)); }, {}},
        {"Gamepad_style", "Playstation", with_pad,
         [pad](Content& c) {
             // Playstation sets the labels and expects confirm on the lower button.
             EXPECT_EQ(pad(c).labels, Gamepad_labels::PLAYSTATION);
             EXPECT_TRUE(pad(c).ok_down);
         },
         {refresh_s}},
        {"Gamepad_style", "Empty", with_pad,
         [pad](Content& c) { EXPECT_EQ(pad(c).labels, Gamepad_labels::NO_LABEL); }, {refresh_s}},
        {"Gamepad_orient", "Ok_right", with_pad,
         [pad](Content& c) {
             // Ok_right moves confirm off the lower button but keeps the labels the Xbox
             // controller's info gave.
             EXPECT_FALSE(pad(c).ok_down);
             EXPECT_EQ(pad(c).labels, Gamepad_labels::XBOX);
         },
         {refresh_s}},
        {"Gamepad_orient", "Ok_down",
         [with_pad](Content& c) {
             // Starts from ok_down false so that setting Ok_down is seen to change it.
             with_pad(c);
             Gamepad_info info = c.get<Pad>("Gamepad(1:2)", "gamepad")->value();
             info.ok_down = false;
             c.set<Pad>("Gamepad(1:2)", "gamepad", info);
         },
         [pad](Content& c) { EXPECT_TRUE(pad(c).ok_down); }, {refresh_s}},
        // a description shared by two languages chooses the first of them
        {"Language", "English",
         [](Content& c) {
             // Gives fr_FR the description "English" too; the current locale starts as fr_FR so a
             // choice of en_US is a change.
             c.get<Text>(Key::locale_entity("fr_FR"), "description")->set("English");
             c.request<Text>(Fast_access_component::GAME_CURRENT_LOCALE)->set("fr_FR");
         },
         [](Content& c) {
             // The first locale with that description wins, and the menu shown stays Settings
             // across the language's rebuild.
             EXPECT_EQ(c.value<Text>(Fast_access_component::GAME_CURRENT_LOCALE), "en_US");
             EXPECT_EQ(c.get<Text>(Key::game_current_menu)->value(), "Settings");
         },
         {reinit_s, refresh_s, "Game:name_changed"}},
        {"Language", "Klingon", {},
         [](Content& c) {
             // An unknown description leaves en_US current and still emits the reinit, refresh and
             // name signals.
             EXPECT_EQ(c.value<Text>(Fast_access_component::GAME_CURRENT_LOCALE), "en_US");
         },
         {reinit_s, refresh_s, "Game:name_changed"}},
        {"Brightness", "High", {}, {}, {}},
    };
}

using Menu_settings_test = Menu_test;

// Each case clears the listed signals and the controller id, runs before, applies the one setting,
// runs check and compares the emitted signals.
TEST_F(Menu_settings_test, ApplyingASettingStoresItAndTellsTheOtherSystems) {
    // Config::interface_scale is global and the Interface_scale cases change it; it is restored
    // after the loop for the later tests.
    const double scale = Config::interface_scale;
    for (const Setting_case& c : setting_cases()) {
        SCOPED_TRACE(c.setting + " " + c.value);
        // Cleared each time so a signal left by an earlier case is not counted for this one.
        for (const Store_key& key : setting_signals)
            content().remove(key, true);
        // Without this, a controller stored by a with_pad case would reach the following cases.
        content().remove(Key::gamepad_id, true);
        if (c.before)
            c.before(content());
        menu().apply_setting(c.setting, c.value);
        if (c.check)
            c.check(content());
        // Only keys of setting_signals are looked at; Brightness expects none of them.
        std::set<std::string> emitted;
        for (const Store_key& key : setting_signals)
            if (content().signal(key))
                emitted.insert(key.str());
        EXPECT_EQ(emitted, c.signals);
    }
    Config::interface_scale = scale;
}

// Stored values pick the shown value of each row: 9 shows Large, music 3 shows 30 and sounds 10
// shows 100, the tenths times ten.
TEST_F(Menu_settings_test, ShowingSettingsSelectsTheStoredValues) {
    content().get<Component::Boolean>(Key::window_fullscreen)->set(false);
    content().get<Number>(Key::dialog_speed)->set(18);
    content().get<Number>(Key::interface_scale)->set(9);
    content().get<Number>(Key::music_volume)->set(3);
    content().get<Number>(Key::sounds_volume)->set(10);
    open("Settings");
    menu().run();
    auto settings = page("Settings");
    std::vector<std::string> shown;
    // Rows 1 to 6 of the Settings page, whose child 1 carries the value shown.
    for (std::size_t row = 1; row <= 6; ++row)
        shown.push_back((*settings)[row][1].image()->entity());
    EXPECT_EQ(shown, (std::vector<std::string>{"Language_English", "Fullscreen_No",
                                               "Interface_scale_Large", "Text_speed_Slow",
                                               "Music_volume_30", "Sound_volume_100"}));
    // The selected values are also expected to be switched on.
    for (const char* entity : {"Fullscreen_No", "Music_volume_30", "Sound_volume_100"})
        EXPECT_TRUE(image(entity)->on()) << entity;

    // a speed outside the three leaves the row as it was
    content().get<Number>(Key::dialog_speed)->set(50);
    // Shown again with a speed of 50, which matches none of 9, 12 and 18, so Slow from before
    // stays.
    menu().show_menu("Settings");
    EXPECT_EQ((*settings)[4][1].image()->entity(), "Text_speed_Slow");
}

// Each value is drawn in the light font at scale 0.45, with percentages for volumes and translated
// words for the others.
TEST_F(Menu_settings_test, ValuesAreLabelledByTheirTextOrAsPercentages) {
    struct Label {
        const char* row;
        const char* image;
        const char* text;
    };
    for (const Label& l : {Label{"Sound_volume", "Sound_volume_70", "70 %"},
                           Label{"Music_volume", "Music_volume_0", "0 %"},
                           Label{"Fullscreen", "Fullscreen_Yes", "Yes"},
                           Label{"Text_speed", "Text_speed_Medium_speed", "Medium"},
                           Label{"Language", "Language_Français", "Français"}}) {
        SCOPED_TRACE(l.image);
        // Width of the unscaled text, e.g. "70 %" for Sound_volume_70; Medium_speed shows
        // "Medium".
        EXPECT_EQ(image(l.image)->width(), text_width(Key::interface_light_font, l.text));
        EXPECT_EQ(image(l.image)->scale(), 0.45);
        // every value of a row lies on the row's one position
        EXPECT_EQ(content().get<Component::Position>(l.image, "position")->value(),
                  content().get<Component::Position>(l.row, "position")->value());
    }
    // titles wider than the row are drawn 415 pixels wide
    for (const char* title : {"Language_setting", "Interface_scale_setting"}) {
        // Both titles are long enough to be shrunk; the scaled width stays within 415, with 1e-9
        // for rounding.
        auto t = image(title);
        EXPECT_LE(t->width() * t->scale(), 415.0 + 1e-9) << title;
    }
}

// Brightness has no values, so make_settings_item still builds button, title slot and arrows, but
// child 1 carries no image.
TEST_F(Menu_settings_test, ARowWithoutValuesHasItsButtonTitleAndArrows) {
    content().set<Text>("Brightness", "text", std::string("Brightness"));
    // A probe menu outside the store, built just to read the row make_settings_item fills.
    Component::Menu probe("Probe", "menu");
    menu().make_settings_item(probe.root(), "Brightness", 135);
    EXPECT_EQ(probe.root().image()->entity(), "Brightness_button");
    ASSERT_EQ(probe.nb_children(), 4u);
    EXPECT_FALSE(probe[1].has_image());
    // The arrow collides as a box; the row's effect is named after the setting.
    EXPECT_EQ(probe[2].image()->entity(), "Brightness_left_arrow");
    EXPECT_EQ(image("Brightness_left_arrow")->collision(), Component::Collision_type::BOX);
    EXPECT_EQ(content().get<Text>("Brightness", "effect")->value(), "Brightness");
}

// Two builds of the same row: button image and position are kept, the title is drawn anew and the
// store holds the newest.
TEST_F(Menu_settings_test, ARebuildReusesTheButtonAndRemakesTheTitle) {
    Component::Menu first("First", "menu");
    menu().make_settings_item(first.root(), "Fullscreen", 250);
    Component::Menu second("Second", "menu");
    menu().make_settings_item(second.root(), "Fullscreen", 250);
    EXPECT_EQ(first.root().image(), second.root().image());
    EXPECT_EQ(first.root().position(), second.root().position());
    EXPECT_NE(first[0].image(), second[0].image());
    EXPECT_EQ(second[0].image(), image("Fullscreen_setting"));
}

// Switching to French rebuilds the Settings page as a new object and reopens it, keeping the
// button images but redrawing titles, labels and other pages' titles.
TEST_F(Menu_settings_test, AChangeOfLanguageRebuildsEveryPageInIt) {
    open("Settings");
    auto settings = page("Settings");
    auto button = image("Fullscreen_button");
    auto title = image("Fullscreen_setting");
    auto exit_label = image("Exit_Phone");
    menu().apply_setting("Language", "Français");

    // Français selects fr_FR, whose texts give the widths checked below.
    EXPECT_EQ(content().value<Text>(Fast_access_component::GAME_CURRENT_LOCALE), "fr_FR");
    EXPECT_NE(page("Settings"), settings);
    EXPECT_EQ(text_of(Key::game_current_menu), "Settings");
    EXPECT_EQ((*page("Settings"))[1][1].image()->entity(), "Language_Français");
    EXPECT_EQ(image("Fullscreen_button"), button);
    EXPECT_NE(image("Fullscreen_setting"), title);
    EXPECT_EQ(image("Fullscreen_setting")->width(),
              text_width(Key::interface_font, "Plein écran"));
    EXPECT_NE(image("Exit_Phone"), exit_label);
    EXPECT_EQ(image("Exit_Phone")->width(), text_width(Key::interface_font, "Téléphone"));
    EXPECT_EQ(image("Title_Load")->width(), text_width(Key::interface_font, "Charger"));
    EXPECT_EQ(image("Fullscreen_Yes")->width(), text_width(Key::interface_light_font, "Oui"));
    // The Wanna_load page also uses the new Title_Load image, not a stale one.
    EXPECT_EQ(page("Wanna_load")->root()[0].image(), image("Title_Load"));
    EXPECT_TRUE(content().get<Component::Base>("Game", "locale"));
}

// The End page is built while hidden, so its labels must follow a language change made from
// Settings.
TEST_F(Menu_settings_test, TheEndPageFollowsAChangeOfLanguage) {
    open("End");
    EXPECT_EQ(image("Exit_End_new_game")->width(),
              text_width(Key::interface_font, "Play again"));
    menu().hide_menu("End");
    open("Settings");
    menu().apply_setting("Language", "Français");
    menu().hide_menu("Settings");
    open("End");
    EXPECT_EQ(image("Exit_End_new_game")->width(), text_width(Key::interface_font, "Rejouer"));
    EXPECT_EQ(image("Exit_End_quit")->width(), text_width(Key::interface_font, "Quitter"));
    // The new game label sits at child 1 of the first child of the End page's child 2.
    EXPECT_EQ(page("End")->root()[2][0][1].image(), image("Exit_End_new_game"));
    EXPECT_EQ(image("Title_End")->width(), text_width(Key::interface_font, "Fin"));
}

/// The sample game in French, whose titles are longer than the English ones.
class Menu_french_test : public Menu_test {
  protected:
    // Settings text read by the fixture at start, so the game starts in French.
    std::string settings() const override { return "locale: fr_FR\n"; }
};

// Titles are shrunk below 0.5 when needed so they end before the row's left arrow.
TEST_F(Menu_french_test, EveryTitleEndsBeforeItsRowsLeftArrow) {
    // the Controls page's rows too, built for a controller
    set_mode(Input_mode::GAMEPAD);
    // The Controls page is deleted and rebuilt in gamepad mode so that its Gamepad_style and
    // Gamepad_orient rows exist.
    menu().delete_menu("Controls");
    menu().init_controls_menu();
    // Position of an entity as stored, read for titles and arrows alike.
    auto at = [&](const std::string& entity) {
        return content().get<Component::Position>(entity, "position")->value();
    };
    std::set<std::string> smaller;
    for (const char* row : {"Language", "Fullscreen", "Interface_scale", "Text_speed",
                            "Music_volume", "Sound_volume", "Gamepad_style", "Gamepad_orient"}) {
        SCOPED_TRACE(row);
        auto title = image(std::string(row) + "_setting");
        auto arrow = image(std::string(row) + "_left_arrow");
        // the title is anchored at its left end, the arrow at its centre
        const double title_end = at(std::string(row) + "_setting").x() +
                                 title->width() * title->scale();
        // Left edge of the arrow: its centre less half its scaled width.
        const double arrow_start =
            at(std::string(row) + "_left_arrow").x() - 0.5 * arrow->width() * arrow->scale();
        EXPECT_LT(title_end, arrow_start) << "the title runs under the arrow";
        // 0.5 is the normal title scale; a title either keeps it or is drawn smaller.
        EXPECT_LE(title->scale(), 0.5);
        if (title->scale() < 0.5)
            smaller.insert(row);
        else
            EXPECT_EQ(title->scale(), 0.5);
    }
    // the long French titles are drawn smaller, the short ones are not
    for (const char* row : {"Interface_scale", "Text_speed", "Sound_volume"})
        EXPECT_TRUE(smaller.contains(row)) << row;
    // Short French titles fit at 0.5 and are expected not to shrink.
    for (const char* row : {"Language", "Fullscreen"})
        EXPECT_FALSE(smaller.contains(row)) << row;
}

/// The sample game with settings outside what the Settings page offers.
class Menu_odd_settings_test : public Menu_test {
  protected:
    // A locale the game lacks, a sound volume above 10, a negative music volume and a speed
    // matching none of the three.
    std::string settings() const override {
        return "locale: de_DE\nsounds_volume: 15\nmusic_volume: -3\ndialog_speed: 50\n";
    }
};

TEST_F(Menu_odd_settings_test, SettingsOutsideThePagesValuesStillOpenIt) {
    open("Settings");
    menu().run();
    auto settings = page("Settings");
    // the language read is replaced by one the game offers
    const std::string& locale = content().value<Text>(Fast_access_component::GAME_CURRENT_LOCALE);
    // Whatever locale is current after start, the Language row shows its description.
    EXPECT_EQ((*settings)[1][1].image()->entity(),
              "Language_" + content().get<Text>(Key::locale_entity(locale), "description")->value());
    // Out-of-range volumes are shown as the ends of the row: -3 as 0, 15 as 100, and speed 50 as
    // Slow.
    EXPECT_EQ((*settings)[5][1].image()->entity(), "Music_volume_0");
    EXPECT_EQ((*settings)[6][1].image()->entity(), "Sound_volume_100");
    EXPECT_EQ((*settings)[4][1].image()->entity(), "Text_speed_Slow");
}

/// The sample game without its scripts, played with a controller.
class Menu_controller_test : public Menu_test {
  protected:
    // Without scripts, no script changes the menus during these frames.
    bool scripts() const override { return false; }
    /// Width of the picture a label of the interface shows for `words`.
    int label_width(const std::string& words) {
        // A white image of the words in the interface font, whose width the controller labels are
        // compared with.
        Component::Image probe("Probe", "image",
                               content().get<Component::Font>(Key::interface_font), "FFFFFF",
                               words);
        return probe.width();
    }
};

TEST_F(Menu_controller_test, TheButtonLabelsUnderAPageFollowAChangeOfLanguage) {
    // Frames run so the game reaches idle before the menu opens.
    ASSERT_TRUE(engine.run_frames(3)); // the quay loads
    to_idle();
    set_mode(Input_mode::GAMEPAD);
    content().set<Text>(Key::menu_create, std::string("Settings"));
    game_status().push(Status::IN_MENU);
    // the interface meets the page in the frame after the menu system opens it
    ASSERT_TRUE(engine.run_frames(2));
    // the controller's confirm and cancel buttons, labelled under the page
    ASSERT_EQ(image("okcontinue_Continue_label")->width(), label_width("Continue"));
    // "Ok" is the same in both languages, so only Continue's width changes.
    ASSERT_EQ(image("okcontinue_Ok_label")->width(), label_width("Ok"));

    menu().apply_setting("Language", "Français");
    ASSERT_TRUE(engine.run_frames(1));
    EXPECT_EQ(text_of(Key::game_current_menu), "Settings");
    EXPECT_EQ(image("okcontinue_Continue_label")->width(), label_width("Continuer"));
    EXPECT_EQ(image("okcontinue_Ok_label")->width(), label_width("Ok"));
    EXPECT_EQ(image("Fullscreen_setting")->width(),
              text_width(Key::interface_font, "Plein écran"));

    // and back, without leaving the page
    menu().apply_setting("Language", "English");
    ASSERT_TRUE(engine.run_frames(1));
    EXPECT_EQ(image("okcontinue_Continue_label")->width(), label_width("Continue"));
}

// ---- Drawn ----

/// The pixels of a band of the window, as the last frame drew it.
struct Band {
    // Left, top, width and height of the band in window pixels.
    int x;
    int y;
    int w;
    int h;
    // One ARGB word per pixel, row after row, w per row.
    std::vector<std::uint32_t> pixels;
    // Reads the band from the current renderer right away, so it holds what the last drawn frame
    // left; the pitch is w * 4 bytes.
    Band(int x0, int y0, int width, int height)
        : x(x0), y(y0), w(width), h(height), pixels(std::size_t(width) * std::size_t(height)) {
        SDL_Rect rect{x, y, w, h};
        SDL_RenderReadPixels(Third_party::SDL::m_renderer, &rect, SDL_PIXELFORMAT_ARGB8888,
                             pixels.data(), w * 4);
    }
    /// The right-most column holding a near-white pixel, -1 when none does.
    int last_white_column() const {
        // Each pixel is checked; a column counts once any row holds white there.
        int last = -1;
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                const std::uint32_t p = pixels[std::size_t(row) * std::size_t(w) + std::size_t(col)];
                // Red, green and blue, bits 16, 8 and 0 of ARGB8888, must each exceed 230; alpha
                // is ignored.
                if ((p >> 16 & 255) > 230 && (p >> 8 & 255) > 230 && (p & 255) > 230)
                    last = std::max(last, col);
            }
        return last;
    }
};

// Measures the drawn Fullscreen title in pixels before and after French, and checks the window
// title follows too.
TEST_F(Menu_drawn_test, AfterTheSwitchToFrenchTheRowsAreDrawnInFrench) {
    ASSERT_TRUE(engine.run_frames(3)); // the quay loads
    to_idle();
    content().set<Text>(Key::menu_create, std::string("Settings"));
    game_status().push(Status::IN_MENU);
    ASSERT_TRUE(engine.run_frames(1));

    // the title of the Fullscreen row, left-aligned and vertically centred there; the band
    // stops before the row's arrows
    const Point at = content().get<Component::Position>("Fullscreen_setting", "position")->value();
    // The band below relies on this position, so it is asserted first.
    ASSERT_EQ(at, Point(755, 399));
    auto drawn_width = [&] {
        // A band 24 high around the title's centre line from its left end; the last white column
        // plus one is the drawn width.
        return Band(int(at.x()), int(at.y()) - 12, 315, 24).last_white_column() + 1;
    };
    // Titles are drawn at scale 0.5, so the expected width is half the font's.
    const double english = text_width(Key::interface_font, "Fullscreen") * 0.5;
    EXPECT_NEAR(drawn_width(), english, 8.0);

    menu().apply_setting("Language", "Français");
    ASSERT_TRUE(engine.run_frames(1));
    const double french = text_width(Key::interface_font, "Plein écran") * 0.5;
    // The two texts must differ by more than 10 pixels before the drawn width is compared with the
    // French one.
    ASSERT_GT(std::abs(french - english), 10.0);
    EXPECT_NEAR(drawn_width(), french, 8.0);
    EXPECT_STREQ(SDL_GetWindowTitle(Third_party::SDL::m_window), "La Lampe de Gull Point");
}

// After the switch to French, the long titles' white must stop short of each row's left arrow.
TEST_F(Menu_drawn_test, FrenchTitlesAreDrawnShortOfTheArrows) {
    ASSERT_TRUE(engine.run_frames(3)); // the quay loads
    to_idle();
    content().set<Text>(Key::menu_create, std::string("Settings"));
    game_status().push(Status::IN_MENU);
    ASSERT_TRUE(engine.run_frames(1));
    menu().apply_setting("Language", "Français");
    ASSERT_TRUE(engine.run_frames(1));
    for (const char* row : {"Interface_scale", "Text_speed", "Sound_volume"}) {
        SCOPED_TRACE(row);
        const Point title =
            content().get<Component::Position>(std::string(row) + "_setting", "position")->value();
        auto arrow = image(std::string(row) + "_left_arrow");
        const double arrow_start =
            content().get<Component::Position>(std::string(row) + "_left_arrow", "position")
                ->value()
                .x() -
            0.5 * arrow->width() * arrow->scale();
        // the white of the title, from its left end up to the arrow
        const int room = int(arrow_start - title.x());
        const int last = Band(int(title.x()), int(title.y()) - 12, room, 24).last_white_column();
        // White past half the room shows the title was drawn at all.
        EXPECT_GT(last, room / 2) << "the title is drawn";
        // The last white pixel must stay more than 5 pixels before the arrow.
        EXPECT_LT(last, room - 5) << "the title reaches the arrow";
    }
}

} // namespace
} // namespace Orvane::Test
