/*
 * Tests how the interface system handles four things: the game window's grow and shrink animation,
 * the hover mark over a keypad button, the dialog choice lines with their panel, and the cursor
 * and carried-item images. Each test puts inputs into the shared content store, such as signals,
 * pushed statuses, the input mode, lists and positions. It then calls one Interface update method,
 * or run(), as a frame would, and reads back the images, positions and animations left behind. The
 * fixture builds a hidden window, a two-button keypad, the dialog font and a cursor image chosen
 * by a state string that update_cursor writes. Some tests change the process-wide
 * Config::interface_scale and set it back to 1 before they end.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Code.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/GUI_animation.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Locale_variants.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Interface.h>

#include "support/Interface_fixture.h"
#include "support/Translations.h"

namespace Orvane::System {
namespace {

using Component::Image;
using String = Component::Simple<std::string>;

// Fixture shared by every window test. SetUp leaves the store with a player whose colour is
// FFD23F, a hidden window registered as the game window, and a keypad with buttons "circle" and
// "square". The helpers name the dialog lines and draw images the way the graphic system places
// them.
class Interface_windows_test : public Orvane::Test::Interface_fixture {
  protected:
    // The "mara" colour entry is the player's colour that the hover mark and the highlighted
    // choice line are checked against.
    void SetUp() override {
        Interface_fixture::SetUp();
        interface.init();
        text("Player", "name", "mara");
        text("mara", "color", "FFD23F");
        // a window of 500 x 400 centred on the view, a keypad button at (100, 200), 80 x 60
        window = content.set<Image>("note_sheet", "image", 500, 400, 250, 250, 250);
        // Starts off so the show step is seen switching it on.
        window->on() = false;
        content.set<Component::Absolute_position>("note_sheet", "position", Point(960, 540));
        // Key::game_window refers to the window image. One test replaces it with per-locale
        // pictures.
        content.set<Component::Variable>(Key::game_window, window);
        code = content.set<Component::Code>(Key::game_code);
        // The button rectangles are relative to the window's top-left corner. For "circle" the
        // hover test expects (960 - 250 + 100, 540 - 200 + 200) = (810, 540).
        code->add_button("circle", 100, 200, 80, 60);
        code->add_button("square", 300, 200, 80, 60);
        // The choice lines are rendered with this font. The reinit test renders a probe with the
        // same font to learn the width a line should have.
        content.set<Component::Font>(Key::dialog_font, "fonts/DejaVuSans.ttf", 60);
        state = content.set<String>(Key::cursor_state, "default");
        // The cursor image follows the `state` string. Each state the tests can produce gets its
        // own image, so update_cursor can switch freely. "none" has no image and only shows in
        // `state`.
        auto cursor_image = content.set<Component::Simple_conditional<std::string>>(
            Key::cursor_image, state);
        for (const char* s : {"default", "object", "goto_left", "goto_right", "selected"})
            cursor_image->add(s, std::make_shared<Image>("Cursor", "image", 20, 20));
    }
    // update_dialog_choices reads this list when it builds the lines.
    void choices(const std::vector<std::string>& lines) {
        content.set<Component::Vector<std::string>>(Key::dialog_choices, lines);
    }
    // The lines are named Dialog_choice_<index>_<look>: "off" is the plain line, "on" the
    // highlighted copy. For example line(1, "on") looks up "Dialog_choice_1_on". Tests treat a
    // null result as "not built".
    std::shared_ptr<Image> line(std::size_t i, const char* look) {
        return image("Dialog_choice_" + std::to_string(i) + "_" + look);
    }
    Point line_at(std::size_t i, const char* look) {
        return at("Dialog_choice_" + std::to_string(i) + "_" + look);
    }
    // Draws an image as the graphic system does: its origin on its position, scaled.
    void draw(const std::shared_ptr<Image>& image, const Point& p) {
        // The top-left corner drawn is the position less the origin scaled, and the size drawn is
        // the image size scaled. This is how the pixel tests find colour where the interface
        // placed the image.
        const double scale = image->scale();
        sdl.draw(image->core(), image->alpha(), 0, 0, 0, image->width(), image->height(),
                 p.x() - image->origin().x() * scale, p.y() - image->origin().y() * scale,
                 image->width() * scale, image->height() * scale);
    }

    // Read back for its on flag, scale and alpha while it animates.
    std::shared_ptr<Image> window;
    // Tests call hover() on it to choose the button under a point.
    std::shared_ptr<Component::Code> code;
    // The string update_cursor writes. CursorStates compares it with the expected state name.
    std::shared_ptr<String> state;
};

// Showing adds an animation on "note_sheet" that takes 0.25 s from scale 0 to 1, with alpha at 255
// times the scale. Hiding plays the same curve backwards and switches the window off at the end.
TEST_F(Interface_windows_test, WindowGrowsInAndShrinksAway) {
    // sqrt(sin(pi / 4)) is about 0.841, so the mid-point alpha is about int(214.4) = 214 on the
    // way in and about 40 on the way out.
    const double eased = std::sqrt(std::sin(std::acos(-1.0) / 4)); // half-way on the curve
    struct Step {
        double t;
        double scale;
        int alpha;
    };
    clock->set(2);
    content.emit(Key::interface_show_window);
    interface.update_code_hover();
    // The show signal is consumed by the update, so it starts the animation only once.
    EXPECT_FALSE(content.signal(Key::interface_show_window));
    EXPECT_TRUE(window->on());
    // The animation lives on the window's entity under "animation". The test plays it by hand to
    // step through exact times.
    auto grow = content.get<Component::GUI_animation>("note_sheet", "animation");
    for (const Step& s : {Step{2, 0, 0}, Step{2.125, eased, int(255 * eased)}, Step{2.25, 1, 255}}) {
        SCOPED_TRACE(s.t);
        grow->update(s.t);
        EXPECT_NEAR(window->scale(), s.scale, 1e-9);
        // A tolerance of 1 covers the truncation of alpha to an integer.
        EXPECT_NEAR(window->alpha(), s.alpha, 1);
    }

    clock->set(5);
    content.emit(Key::interface_hide_window);
    interface.update_code_hover();
    // The hide signal puts a new animation in the same slot. It is fetched again rather than
    // reusing `grow`.
    auto shrink = content.get<Component::GUI_animation>("note_sheet", "animation");
    for (const Step& s :
         {Step{5, 1, 255}, Step{5.125, 1 - eased, int(255 * (1 - eased))}, Step{5.25, 0, 0}}) {
        SCOPED_TRACE(s.t);
        shrink->update(s.t);
        EXPECT_NEAR(window->scale(), s.scale, 1e-9);
        EXPECT_NEAR(window->alpha(), s.alpha, 1);
    }
    EXPECT_FALSE(window->on()) << "switched off at the end";
}

TEST_F(Interface_windows_test, AWindowInTwoLanguagesFollowsTheLanguageChosenWhileItStands) {
    // the window's picture in each language, chosen by Game:current_locale, as the window
    // reader makes it; Game:window stands for the item's image, as the show step sets it
    const double eased = std::sqrt(std::sin(std::acos(-1.0) / 4)); // half-way on the curve
    struct Case {
        const char* name;
        bool hidden_first;  // closed before the change (else open)
        double changed_at;  // seconds after the opening or the closing
        double scale_then;  // of the picture shown when the language changes
        double scale_after; // once the growth or shrink is over
        bool on_after;
    };
    const std::vector<Case> cases = {
        {"standing", false, 1.0, 1, 1, true},
        {"half grown", false, 0.125, eased, 1, true},
        {"half gone", true, 0.125, 1 - eased, 0, false},
    };
    // the window's animation at time t, as the animation system plays it: removed once over
    const auto play_to = [&](double t) {
        auto animation = content.request<Component::GUI_animation>("note_sheet", "animation");
        if (animation && !animation->update(t))
            content.remove(animation);
    };
    // Each case starts from en_US with new pictures and a fresh Interface on the same store, so no
    // animation or chosen picture carries over from the previous case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto locale = content.set_fac<String>(Fast_access_component::GAME_CURRENT_LOCALE,
                                              Key::game_current_locale, "en_US");
        auto pictures = content.set<Component::Locale_variants>("note_sheet", "image", locale);
        auto english = std::make_shared<Image>("note_sheet", "image", 500, 400, 250, 250, 250);
        // The French picture differs only in colour, so both pictures share a size and their
        // scales can be compared directly.
        auto french = std::make_shared<Image>("note_sheet", "image", 500, 400, 200, 200, 250);
        for (const auto& picture : {english, french})
            picture->on() = false;
        pictures->add("en_US", english);
        pictures->add("fr_FR", french);
        content.set<Component::Variable>(Key::game_window, pictures);
        Interface fresh(content);

        clock->set(10);
        content.emit(Key::interface_show_window);
        fresh.update_code_hover();
        double from = 10;
        // For the closing cases the window opens at 10 and plays past its 0.25 s growth to 11,
        // then closes at 11. The change of language comes during the shrink.
        if (c.hidden_first) {
            play_to(11);
            clock->set(11);
            content.emit(Key::interface_hide_window);
            fresh.update_code_hover();
            from = 11;
        }
        // For "half grown" and "half gone" this is 0.125 s into the 0.25 s animation, where the
        // scale is 0.841 or 0.159.
        play_to(from + c.changed_at);
        ASSERT_NEAR(english->scale(), c.scale_then, 1e-9);
        clock->set(from + c.changed_at);

        locale->set("fr_FR");
        // The update after the locale change has to resolve the game window to the French picture.
        // That picture takes over the English one's on flag, scale and alpha.
        fresh.update_code_hover();
        EXPECT_EQ(content.get<Image>(Key::game_window), french);
        EXPECT_FALSE(english->on()) << "the picture of the language left stays on";
        EXPECT_TRUE(french->on());
        EXPECT_EQ(french->scale(), english->scale());
        EXPECT_EQ(french->alpha(), english->alpha());
        // the growth or shrink goes on, on the picture now standing, and ends when it would
        play_to(from + 0.25);
        EXPECT_FALSE(content.request<Component::GUI_animation>("note_sheet", "animation"))
            << "the window's animation outlasts its end";
        EXPECT_NEAR(french->scale(), c.scale_after, 1e-9);
        EXPECT_EQ(french->on(), c.on_after);
        EXPECT_FALSE(english->on());

        // Only a window still open can be closed here. The shrink must then act on the picture now
        // standing, and both pictures must end switched off.
        if (!c.hidden_first) {
            // closed after the change: the picture standing shrinks away
            clock->set(20);
            content.emit(Key::interface_hide_window);
            fresh.update_code_hover();
            play_to(20.1);
            EXPECT_LT(french->scale(), 1);
            play_to(20.25);
            EXPECT_FALSE(french->on());
            EXPECT_FALSE(english->on());
        }
    }
}

TEST_F(Interface_windows_test, HoverMarkOverTheButtonInThePlayersColour) {
    // (110, 210) lies inside "circle", which covers x 100 to 180 and y 200 to 260.
    ASSERT_TRUE(code->hover(110, 210));
    content.emit(Key::code_hover);
    interface.update_code_hover();
    auto mark = image("Code_hover");
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->width(), 80);
    EXPECT_EQ(mark->height(), 60);
    // The mark sits at the interface items layer and cannot be clicked, so it does not take the
    // click meant for the button.
    EXPECT_EQ(mark->z(), Config::INTERFACE_ITEMS);
    EXPECT_EQ(mark->collision(), Component::Collision_type::UNCLICKABLE);
    // the window's centre less half its size, plus the button's corner
    EXPECT_EQ(at("Code_hover"), Point(960 - 250 + 100, 540 - 200 + 200));

    sdl.begin();
    draw(mark, at("Code_hover"));
    // This point is 40 and 30 pixels past the mark's position, half of its 80 x 60 size. At full
    // FFD23F over black this would read 255, 210, 63, and half of each gives the 128, 105 and 32
    // checked below.
    const Orvane::Test::Rgb got = pixel(810 + 40, 540 + 30);
    // half of FFD23F over black
    EXPECT_NEAR(got.r, 128, 2) << got;
    EXPECT_NEAR(got.g, 105, 2) << got;
    EXPECT_NEAR(got.b, 32, 2) << got;
}

// After a frame without a hover, the mark is removed only in mouse mode. A controller or touch
// keeps the last button marked.
TEST_F(Interface_windows_test, MouseLeavingTheKeypadRemovesTheMarkAControllerKeepsIt) {
    for (Input_mode m : {MOUSE, GAMEPAD, TOUCHSCREEN}) {
        SCOPED_TRACE(int(m));
        mode->set(m);
        // (310, 210) lies inside "square", whose corner is at (300, 200).
        code->hover(310, 210);
        content.emit(Key::code_hover);
        interface.update_code_hover();
        ASSERT_TRUE(image("Code_hover"));
        EXPECT_EQ(at("Code_hover"), Point(960 - 250 + 300, 540 - 200 + 200));
        interface.update_code_hover(); // no hover this frame
        EXPECT_EQ(bool(image("Code_hover")), m != MOUSE);
        // Removes the mark, so the next mode starts with none and has to build its own.
        content.remove(Key::code_hover_image, true);
    }
}

// Lines stack upwards from the bottom, the last entry lowest with its bottom at y 1070, each at x
// 10 and scale 0.75. Each line's y is truncated to an integer after subtracting one line height,
// 0.75 times the image height. The panel spans the whole 1920-pixel width from the bottom edge at
// 1080 to 20 pixels above the top of the highest line, so its height is 1100 - top. Item 1 is
// active, so only its "on" copy shows.
TEST_F(Interface_windows_test, LinesFromTheBottomWithAPanel) {
    game_status->push(Status::DIALOG);
    choices({"First line", "Second line", "Third line"});
    content.set<Component::Simple<int>>(Key::interface_active_dialog_item, 1);
    interface.update_dialog_choices();

    const double h = line(0, "off")->height() * 0.75;
    const int y1 = int(1070 - h);
    const int y0 = int(y1 - h);
    const int top = int(y0 - h);
    EXPECT_EQ(line_at(2, "off"), Point(10, 1070));
    EXPECT_EQ(line_at(1, "off"), Point(10, y1));
    EXPECT_EQ(line_at(0, "off"), Point(10, y0));
    EXPECT_EQ(line_at(1, "on"), Point(10, y1));
    auto panel = image("Dialog_choice_background");
    ASSERT_TRUE(panel);
    // (a rectangle this wide is stored smaller and scaled up, to within its scale)
    EXPECT_NEAR(panel->height() * panel->scale(), 1100 - top, panel->scale())
        << "20 pixels above the highest line";
    EXPECT_DOUBLE_EQ(panel->width() * panel->scale(), 1920);
    EXPECT_EQ(at("Dialog_choice_background"), Point(0, 1080));
    // the highlighted line shows in the player's colour, the others in white
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(line(i, "off")->on(), i != 1);
        EXPECT_EQ(line(i, "on")->on(), i == 1);
        EXPECT_EQ(line(i, "off")->z(), Config::DIALOG_LINES);
        EXPECT_DOUBLE_EQ(line(i, "off")->scale(), 0.75);
    }

    // 50-pixel lines: bottoms at 1070, 1020 and 970, a 180-pixel panel
    Config::interface_scale = 50.0 / (0.75 * line(0, "off")->height());
    // The clean signal removes the built lines, so the next update builds them again at the new
    // scale.
    content.emit(Key::dialog_clean);
    interface.update_dialog_choices();
    EXPECT_NEAR(line(0, "off")->height() * line(0, "off")->scale(), 50, 1e-9);
    const double y_1 = line_at(1, "off").y();
    EXPECT_TRUE(y_1 == 1020 || y_1 == 1019) << y_1; // truncated after the subtraction
    EXPECT_EQ(line_at(2, "off").y(), 1070);
    auto panel_180 = image("Dialog_choice_background");
    EXPECT_NEAR(panel_180->height() * panel_180->scale(), 180, 3);
}

// With no lines the stack's top stays at 1070, so the panel is 1100 - 1070 = 30 tall.
TEST_F(Interface_windows_test, EmptyChoicesAndTheWidthCap) {
    game_status->push(Status::DIALOG);
    choices({});
    interface.update_dialog_choices();
    auto panel = image("Dialog_choice_background");
    EXPECT_DOUBLE_EQ(panel->height() * panel->scale(), 30);

    content.emit(Key::dialog_clean);
    // 200 W's are wider than 1900 pixels at scale 0.75. The line is shrunk to exactly 1900, and
    // its highlighted copy shares that scale. The short line keeps 0.75.
    choices({std::string(200, 'W'), "short"});
    interface.update_dialog_choices();
    auto wide = line(0, "off");
    EXPECT_GT(wide->width() * 0.75, 1900);
    EXPECT_NEAR(wide->width() * wide->scale(), 1900, 1e-9);
    EXPECT_DOUBLE_EQ(line(0, "on")->scale(), wide->scale());
    EXPECT_DOUBLE_EQ(line(1, "off")->scale(), 0.75);
}

// A pause over a dialog hides the panel and both looks of every line. Once the pause is popped
// they are shown again as the same images at the same places, not rebuilt.
TEST_F(Interface_windows_test, PauseOverADialogHidesTheLinesAndBringsThemBack) {
    game_status->push(Status::DIALOG);
    choices({"One", "Two"});
    interface.update_dialog_choices();
    const auto first = line(0, "off");
    const Point at0 = line_at(0, "off");

    game_status->push(Status::PAUSE);
    interface.update_dialog_choices();
    EXPECT_FALSE(image("Dialog_choice_background")->on());
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(line(i, "off")->on());
        EXPECT_FALSE(line(i, "on")->on());
    }

    game_status->pop();
    interface.update_dialog_choices();
    EXPECT_TRUE(image("Dialog_choice_background")->on());
    EXPECT_EQ(line(0, "off"), first) << "not built again";
    EXPECT_TRUE(line(0, "off")->on());
    EXPECT_EQ(line_at(0, "off"), at0);

    // a status that has nothing to do with dialogs leaves them alone
    game_status->pop();
    interface.update_dialog_choices();
    EXPECT_TRUE(line(0, "off"));
}

// The Settings page over a dialog changes the language or the interface size, and the menus
// ask the interface to start again: the choice lines on screen follow at once, hidden under the
// page, and are shown as they now read when it closes.
TEST_F(Interface_windows_test, ReinitMakesTheLinesAgainInTheNewLanguageAndSize) {
    struct Case {
        const char* locale;
        double scale;
    };
    // Each case builds an English dialog first, then changes the locale or the scale under a menu
    // page, so the rebuilt lines can be compared with what they should now read.
    for (const Case& c : {Case{"fr_FR", 1.0}, Case{"en_US", 1.5}}) {
        SCOPED_TRACE(std::string(c.locale) + " at " + std::to_string(c.scale));
        auto locale = Orvane::Test::set_translations(
            content, "en_US", "en_US", {{"fr_FR", {{"Goodbye.", "Au revoir, et merci."}}}});
        game_status->push(Status::DIALOG);
        choices({"Goodbye.", "Not just now."});
        interface.run();
        ASSERT_TRUE(line(0, "off"));
        const double english_width = line(0, "off")->width();

        // The IN_MENU status pushed above the dialog is the page that keeps the rebuilt lines
        // hidden.
        game_status->push(Status::IN_MENU);
        locale->set(c.locale);
        Config::interface_scale = c.scale;
        content.emit(Key::interface_reinit);
        interface.run();
        const std::string reads =
            std::string(c.locale) == "fr_FR" ? "Au revoir, et merci." : "Goodbye.";
        // A white render of the expected text in the dialog font. A rebuilt line must match its
        // width in both looks.
        const Image probe("Probe", "image", content.get<Component::Font>(Key::dialog_font),
                          "FFFFFF", reads);
        for (const char* look : {"off", "on"}) {
            SCOPED_TRACE(look);
            EXPECT_EQ(line(0, look)->width(), probe.width()) << "English was " << english_width;
            EXPECT_DOUBLE_EQ(line(0, look)->scale(), 0.75 * c.scale);
            EXPECT_FALSE(line(0, look)->on()) << "drawn over the page";
        }
        EXPECT_FALSE(image("Dialog_choice_background")->on());

        game_status->pop();
        interface.run();
        EXPECT_TRUE(line(0, "off")->on());
        EXPECT_TRUE(image("Dialog_choice_background")->on());
        // The second line is the last entry, so after the rebuild it sits at the bottom of the
        // stack again.
        EXPECT_EQ(line_at(1, "off"), Point(10, 1070));

        // Cleans and pops so the next case starts without lines or a dialog status.
        content.emit(Key::dialog_clean);
        game_status->pop();
        interface.run();
        Config::interface_scale = 1.0;
    }
}

// Each case builds three lines, then replaces the list with one that is longer (five) or shorter
// (one). Indices up to 5 are checked, so both stray old lines and missing new ones show up.
TEST_F(Interface_windows_test, CleanUpRemovesTheLinesThatWereBuilt) {
    // the list is replaced while its lines are shown (a dialog started by another action):
    // the clean-up removes what was built, whatever the list holds now
    for (const std::vector<std::string>& replaced :
         {std::vector<std::string>{"a", "b", "c", "d", "e"}, std::vector<std::string>{"a"}}) {
        SCOPED_TRACE(replaced.size());
        game_status->push(Status::DIALOG);
        choices({"One", "Two", "Three"});
        interface.update_dialog_choices();
        ASSERT_TRUE(line(2, "off"));
        choices(replaced);
        content.emit(Key::dialog_clean);
        interface.update_dialog_choices(); // builds the new list at once
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(bool(line(i, "off")), i < replaced.size()) << i;
            EXPECT_EQ(bool(line(i, "on")), i < replaced.size()) << i;
        }
        // After DIALOG is popped, a clean removes every line, the panel image and the panel's
        // position component.
        game_status->pop();
        interface.update_dialog_choices();
        content.emit(Key::dialog_clean);
        interface.update_dialog_choices();
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_FALSE(line(i, "off")) << i;
        EXPECT_FALSE(image("Dialog_choice_background"));
        EXPECT_FALSE(content.request<Component::Base>("Dialog_choice_background", "position"));
    }
}

// A clean with nothing built is still consumed. Otherwise it would stay pending and remove the
// next list as soon as that list was built.
TEST_F(Interface_windows_test, LeftOverCleanFromARoomChangeSparesTheNextList) {
    content.emit(Key::dialog_clean); // the store's cleaning between rooms
    interface.update_dialog_choices();
    EXPECT_FALSE(content.signal(Key::dialog_clean)) << "taken with nothing to clean";
    game_status->push(Status::DIALOG);
    choices({"One", "Two"});
    interface.update_dialog_choices();
    // The second update checks that the new lines survive a later frame as well.
    interface.update_dialog_choices();
    EXPECT_TRUE(line(0, "off"));
    EXPECT_TRUE(image("Dialog_choice_background"));
}

TEST_F(Interface_windows_test, HighlightedLineOnScreenInThePlayersColour) {
    game_status->push(Status::DIALOG);
    choices({"Hello", "Bye"});
    content.set<Component::Simple<int>>(Key::interface_active_dialog_item, 0);
    interface.update_dialog_choices();
    // Only the looks that are on are drawn, so each line shows in its own colour and no copy
    // covers it.
    sdl.begin();
    for (std::size_t i = 0; i < 2; ++i)
        for (const char* look : {"off", "on"})
            if (line(i, look)->on())
                draw(line(i, look), line_at(i, look));
    // Counts the pixels within 3 of a colour inside the line's drawn box. The line's position is
    // its bottom-left corner, so the box reaches up from y - h.
    auto count = [&](std::size_t i, const Orvane::Test::Rgb& colour) {
        auto l = line(i, "off");
        const Point p = line_at(i, "off");
        const int w = int(l->width() * l->scale());
        const int h = int(l->height() * l->scale());
        int n = 0;
        for (const auto& px : read(int(p.x()), int(p.y()) - h, w, h))
            n += std::abs(px.r - colour.r) <= 3 && std::abs(px.g - colour.g) <= 3 &&
                 std::abs(px.b - colour.b) <= 3;
        return n;
    };
    const Orvane::Test::Rgb gold{0xFF, 0xD2, 0x3F};
    const Orvane::Test::Rgb white{255, 255, 255};
    EXPECT_GT(count(0, gold), 20);
    EXPECT_EQ(count(0, white), 0);
    EXPECT_GT(count(1, white), 20);
    EXPECT_EQ(count(1, gold), 0);
}

// The cases run in order on shared state. Each case pushes its status and pops it again after the
// checks. Before each case the carried item, the door's walking side, the active object and the
// page record are set or removed from scratch. A door with a go_to "right" flag gives goto_right
// when the flag is true and goto_left when it is false. The crate gives "object". Touch and a
// controller give "none".
TEST_F(Interface_windows_test, CursorStates) {
    content.set<Image>("key", "image", 30, 30, 10, 20, 30);
    text("door", "name", "door");
    content.set<Component::Absolute_position>("door", "label", Point(500, 500));
    text("crate", "name", "crate");
    content.set<Component::Absolute_position>("crate", "label", Point(900, 500));
    struct Case {
        const char* name;
        Input_mode mode;
        Status status;
        bool carried;
        std::string active; // "" none
        int walk_to;        // -1 none, 0 left, 1 right
        const char* state;
        bool carried_image;
        bool page = false; // the menu system's record says a page stands
    };
    const std::vector<Case> cases = {
        {"nothing", MOUSE, Status::IDLE, false, "", -1, "default", false},
        {"object", MOUSE, Status::IDLE, false, "crate", -1, "object", false},
        {"walk left", MOUSE, Status::IDLE, false, "door", 0, "goto_left", false},
        {"walk right", MOUSE, Status::IDLE, false, "door", 1, "goto_right", false},
        {"carried", MOUSE, Status::OBJECT, true, "", -1, "selected", true},
        {"carried, then dropped on an object", MOUSE, Status::IDLE, false, "crate", -1,
         "object", false},
        {"carried again", MOUSE, Status::OBJECT, true, "", -1, "selected", true},
        {"menu", MOUSE, Status::IN_MENU, true, "", -1, "default", false, true},
        // the game paused over a page, an item held: the page stands
        {"pause over a page", MOUSE, Status::PAUSE, true, "", -1, "default", false, true},
        {"verb for an item", MOUSE, Status::INVENTORY_ACTION, false, "crate", -1, "default",
         false},
        {"carried once more", MOUSE, Status::OBJECT, true, "", -1, "selected", true},
        {"touch", TOUCHSCREEN, Status::IDLE, true, "crate", -1, "none", false},
        {"carried under the mouse", MOUSE, Status::OBJECT, true, "", -1, "selected", true},
        {"controller", GAMEPAD, Status::IDLE, false, "crate", -1, "none", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mode->set(c.mode);
        game_status->push(c.status);
        content.remove(Key::interface_source_object, true);
        // The carried item is the key, whose 30-pixel-wide image the carried picture must share.
        if (c.carried)
            text("Interface", "source_object", "key");
        content.remove(Key::go_to("door"), "right", true);
        if (c.walk_to >= 0)
            content.set<Component::Boolean>(Key::go_to("door"), "right", c.walk_to == 1);
        content.remove(Key::interface_active_object, true);
        if (!c.active.empty())
            text("Interface", "active_object", c.active);
        Page_record record;
        record.stands = c.page;
        content.set<Component::Simple<Page_record>>(Key::page_record, record);
        // update_active_objects runs first, as in a frame, so update_cursor sees the active
        // object.
        interface.update_active_objects(page());
        interface.update_cursor(page());
        EXPECT_EQ(state->value(), c.state);
        auto carried = content.request<Image>("Selected_object", "image");
        // A picture is carried on the cursor only while an item is held in OBJECT status with the
        // mouse. A menu page, a pause over a page or touch show none, even with the item held.
        EXPECT_EQ(bool(carried), c.carried_image);
        if (carried) {
            EXPECT_EQ(carried->shown_over(), Component::Shown_over::PLAY)
                << "drawn over a menu page";
            EXPECT_DOUBLE_EQ(carried->scale(), 0.28);
            EXPECT_EQ(int(carried->alpha()), 255);
            EXPECT_EQ(carried->z(), Config::FAST_FORWARD);
            EXPECT_EQ(carried->width(), 30);
        }
        if (c.mode == MOUSE) {
            EXPECT_DOUBLE_EQ(content.get<Image>(Key::cursor_image)->scale(), 0.5);
        }
        // the carried object follows the cursor
        EXPECT_EQ(content.get<Component::Position>(Key::selected_object_position)->value(),
                  cursor->value());
        game_status->pop();
    }
}

// With touch, a held item is shown beside the inventory tab only while the bar is closed. The open
// bar (OBJECT status) shows the item itself, and the mouse and a controller never show it here.
// Every case runs at interface scale 1 and 2, and init rebuilds the interface at that scale.
TEST_F(Interface_windows_test, TouchShowsTheCarriedItemBesideTheTabWhileTheBarIsClosed) {
    content.set<Image>("key", "image", 30, 60, 10, 20, 30);
    content.set<Image>("rope", "image", 80, 40, 10, 20, 30);
    auto origin = content.get<Component::Position>(Key::inventory_origin);
    struct Case {
        const char* name;
        Input_mode mode;
        Status status;
        const char* carried; // "" none
        bool shown;
    };
    const std::vector<Case> cases = {
        {"combined, the bar closed", TOUCHSCREEN, Status::IDLE, "key", true},
        {"another item carried", TOUCHSCREEN, Status::IDLE, "rope", true},
        {"the bar open: it shows the item itself", TOUCHSCREEN, Status::OBJECT, "rope", false},
        {"the bar closed again", TOUCHSCREEN, Status::IDLE, "rope", true},
        {"used up", TOUCHSCREEN, Status::IDLE, "", false},
        {"the mouse carries it on the cursor", MOUSE, Status::IDLE, "key", false},
        {"a controller", GAMEPAD, Status::IDLE, "key", false},
    };
    for (double scale : {1.0, 2.0})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at scale " + std::to_string(scale));
            Config::interface_scale = scale;
            interface.init();
            // An inventory origin at the bottom edge, 1080, stands for the closed bar.
            origin->set(Point(0, 1080)); // idle without a controller: the tab shows
            mode->set(c.mode);
            game_status->push(c.status);
            content.remove(Key::interface_source_object, true);
            if (*c.carried)
                text("Interface", "source_object", c.carried);
            interface.update_cursor(page());
            auto shown = content.request<Image>("Carried_item", "image");
            EXPECT_EQ(bool(shown), c.shown);
            if (shown) {
                EXPECT_EQ(shown->core(), image(c.carried)->core()) << "the item's own picture";
                EXPECT_TRUE(shown->on());
                EXPECT_EQ(shown->shown_over(), Component::Shown_over::PLAY)
                    << "drawn over a menu page";
                EXPECT_EQ(shown->collision(), Component::Collision_type::UNCLICKABLE);
                const Orvane::Box b = Interface::image_box(*shown, at("Carried_item"));
                // right of the tab and its chamfer, no higher than the tab, above the bar
                const Orvane::Box tab = Interface::image_box(*image("Inventory_label_background"),
                                                             at("Inventory_label_background"));
                const double chamfer_right =
                    at("Chamfer").x() + image("Chamfer")->width() * image("Chamfer")->scale();
                // The item's box starts right of the chamfer's right edge, the chamfer's x plus
                // its scaled width.
                EXPECT_GT(b.xmin, chamfer_right);
                EXPECT_GE(b.ymin, tab.ymin - 1e-9);
                EXPECT_LE(b.ymax, 1080 + 1e-9);
                // it rides the bar
                origin->set(Point(0, 930));
                EXPECT_LE(Interface::image_box(*shown, at("Carried_item")).ymax, 930 + 1e-9);
                origin->set(Point(0, 1080));
            }
            game_status->pop();
        }
    Config::interface_scale = 1;
}

// An item held for combining whose state leaves it without a picture (a script used it up) is
// drawn nowhere and stops nothing, by mouse or by touch; given a picture again, or another one
// (a state with a picture of its own), it is drawn with the picture it has now.
TEST_F(Interface_windows_test, AHeldItemIsDrawnWithThePictureItHasNowOrNotAtAll) {
    // The mouse draws the held item as "Selected_object", touch as "Carried_item". Each counts as
    // drawn only when it exists and is on.
    auto origin = content.get<Component::Position>(Key::inventory_origin);
    origin->set(Point(0, 1080)); // idle without a controller: the tab shows
    text("Interface", "source_object", "rope");
    for (Input_mode m : {MOUSE, TOUCHSCREEN}) {
        SCOPED_TRACE(m == MOUSE ? "mouse" : "touch");
        mode->set(m);
        const char* drawn = m == MOUSE ? "Selected_object" : "Carried_item";
        auto shown = [&]() -> std::shared_ptr<Image> {
            auto i = content.request<Image>(drawn, "image");
            return i && i->on() ? i : nullptr;
        };
        // With the rope's image removed, nothing is drawn and the cursor state does not become
        // "selected".
        content.remove("rope", "image", true);
        interface.update_cursor(page());
        EXPECT_FALSE(shown()) << "drawn without a picture";
        EXPECT_NE(state->value(), "selected");

        // Two pictures of different sizes are set in turn. The drawn image must share the core of
        // the picture set last, not one kept from before.
        for (auto [w, h] : {std::pair{30, 60}, std::pair{80, 40}}) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
            auto picture = content.set<Image>("rope", "image", w, h, 10, 20, 30);
            interface.update_cursor(page());
            ASSERT_TRUE(shown());
            EXPECT_EQ(shown()->core(), picture->core()) << "not the picture it has now";
        }

        // used up while held
        content.remove("rope", "image", true);
        interface.update_cursor(page());
        EXPECT_FALSE(shown()) << "drawn once its picture went";
    }
}

} // namespace
} // namespace Orvane::System
