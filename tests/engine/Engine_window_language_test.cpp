// A window of the sample game standing while the language is changed on the pages over it,
// headless, through SDL's own queue: the keeper's note, whose picture has a French variant, is
// open in the tower; Escape, Settings, the language arrow, Ok and Ok. When the pages are gone the
// note is drawn again, in the picture of the language chosen (read back from the renderer where
// the two pictures differ), the game still in the window's status, and a click closes it.

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/Utils/View.h>

#include "support/Own_script.h"
#include "support/Sample_play.h"
#include "support/Screen_probes.h"
#include "support/Undrawn_frames.h"

namespace {

using namespace Orvane;
using Orvane::Test::Picture;
using Orvane::Test::Screen;
using Text = Component::Simple<std::string>;

// Of the pixels where two pictures of the same size differ (both opaque, apart by more than a
// rounding), how many the screen shows as the one and as the other, the picture drawn whole at
// scale 1 with its top-left corner at (x0, y0).
struct Told_apart {
    std::size_t differing = 0;
    std::size_t as_one = 0;
    std::size_t as_other = 0;
};

bool window_near(const Orvane::Test::Rgb& a, const Orvane::Test::Rgb& b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

Told_apart tell_apart(const Screen& screen, int x0, int y0, const Picture& one,
                      const Picture& other) {
    Told_apart told;
    for (int v = 0; v < int(one.image.height); ++v)
        for (int u = 0; u < int(one.image.width); ++u) {
            const Orvane::Test::Rgba a = one.at(u, v);
            const Orvane::Test::Rgba b = other.at(u, v);
            if (a.a != 255 || b.a != 255 || window_near(a.colour, b.colour))
                continue;
            ++told.differing;
            const Orvane::Test::Rgb got = screen.at(x0 + u, y0 + v);
            if (window_near(got, a.colour))
                ++told.as_one;
            else if (window_near(got, b.colour))
                ++told.as_other;
        }
    return told;
}

class Window_language_test : public Orvane::Test::Sample_play_test {
  protected:
    std::string shown() {
        if (top() != Status::IN_MENU)
            return "<closed>";
        return content().value<Text>(Key::game_current_menu, std::string("<none>"));
    }

    // An entry of the page shown, pointed at and clicked, at a player's pace.
    void choose(const std::string& entry) {
        ASSERT_TRUE(input.hover_on(entry)) << entry << " is not shown on " << shown();
        input.run(1);
        ASSERT_TRUE(input.click_on(entry));
        input.run(40);
    }

    // Escape over the window, Settings, the language one step on, Ok, Ok.
    void change_language() {
        input.tap(SDLK_ESCAPE);
        input.run(2);
        ASSERT_EQ(shown(), "Exit");
        choose("Settings_button");
        ASSERT_EQ(shown(), "Settings");
        choose("Language_right_arrow");
        choose("Ok_alone_button");
        ASSERT_EQ(shown(), "Exit");
        choose("Ok_alone_button");
        ASSERT_EQ(shown(), "<closed>");
    }

    // The entry of the note in the render list of the frame just drawn, if it is drawn.
    std::optional<System::Graphic::Entry> note_drawn() {
        System::Graphic::Render_list list;
        System::Graphic::build_render_list(content(), System::camera_view(content()), list);
        for (const auto& e : list)
            if (e.image->entity() == "note_sheet")
                return e;
        return std::nullopt;
    }
};

TEST_F(Window_language_test, TheWindowUnderThePagesComesBackInTheLanguageChosen) {
    const Picture english("images/windows/note_sheet.png");
    const Picture french("images/windows/note_sheet.fr_FR.png");
    ASSERT_EQ(english.image.width, french.image.width);
    ASSERT_EQ(english.image.height, french.image.height);

    std::optional<Orvane::Test::Undrawn_frames> undrawn(std::in_place);
    ASSERT_TRUE(enter_room("tower", "from_quay"));
    Orvane::Test::launch_script(content(), "note_shown", {{"show", {"note_sheet"}}});
    ASSERT_TRUE(until([](Content& c) {
        auto note = c.request<Component::Image>("note_sheet", "image");
        return Orvane::Test::game_top(c) == Status::IN_WINDOW && note && note->on() &&
               note->scale() == 1 && note->alpha() == 255;
    }))
        << "the note did not open";

    struct Case {
        const char* name;
        const char* locale;
        const Picture& picture;
        const Picture& other;
    };
    const std::vector<Case> cases = {{"to French", "fr_FR", french, english},
                                     {"back to English", "en_US", english, french}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        change_language();
        ASSERT_EQ(content().value<Text>(Fast_access_component::GAME_CURRENT_LOCALE), c.locale);
        // the pointer out of the way, and a frame drawn whole
        input.mouse_motion(40, 40);
        input.run(1);
        undrawn.reset();
        input.run(1);

        EXPECT_EQ(top(), Status::IN_WINDOW);
        const auto note = note_drawn();
        ASSERT_TRUE(note) << "the note is no longer drawn";
        EXPECT_EQ(note->image.get(), content().get<Component::Image>(Key::game_window).get());
        EXPECT_EQ(note->image->scale(), 1);
        EXPECT_EQ(note->image->alpha(), 255);
        const Told_apart told = tell_apart(Screen(), int(note->x0), int(note->y0), c.picture,
                                           c.other);
        ASSERT_GT(told.differing, 1000u) << "the two pictures hardly differ";
        EXPECT_GT(told.as_one, told.differing * 9 / 10)
            << told.as_one << " of " << told.differing << " pixels show the picture chosen, "
            << told.as_other << " the other";
        EXPECT_LT(told.as_other, told.differing / 20);
        undrawn.emplace();
    }

    // a click closes it, as ever
    input.click_at(960, 540);
    ASSERT_TRUE(until(
        [](Content& c) {
            return Orvane::Test::game_top(c) == Status::IDLE &&
                   !Orvane::Test::Sdl_input::drawn_box(c, "note_sheet");
        },
        30))
        << "the note did not close";
}

} // namespace
