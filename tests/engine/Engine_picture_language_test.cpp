// Pictures of the sample game with a French variant, standing while the language is changed on
// the pages, headless, through SDL's own queue (Escape, Settings, the language arrow, Ok and Ok).
// When the pages are gone each is drawn as the game left it, in the picture of the language
// chosen (read back from the renderer where the two pictures differ): the keeper's note, a
// window open in the tower, stands again in the window's status, and a click closes it; the
// harbour sign, scenery of the quay that a script has hidden, stays hidden, and once shown and
// moved it stands where and as deep as it was put; the support pictures stand on the Exit page
// alone, in the language chosen.

#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Base.h>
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

// A change of language to make on the pages, and the picture that should then be drawn rather
// than the other.
struct Language_change {
    const char* name;
    const char* locale;
    const Picture& picture;
    const Picture& other;
};

std::vector<Language_change> to_french_and_back(const Picture& english, const Picture& french) {
    return {{"to French", "fr_FR", french, english}, {"back to English", "en_US", english, french}};
}

// The picture of the language chosen drawn on the screen whole, at scale 1, its top-left corner
// at (x0, y0), and not the other.
void expect_drawn(const Screen& screen, int x0, int y0, const Language_change& c) {
    const Told_apart told = tell_apart(screen, x0, y0, c.picture, c.other);
    ASSERT_GT(told.differing, 1000u) << "the two pictures hardly differ";
    EXPECT_GT(told.as_one, told.differing * 9 / 10)
        << told.as_one << " of " << told.differing << " pixels show the picture chosen, "
        << told.as_other << " the other";
    EXPECT_LT(told.as_other, told.differing / 20);
}

class Picture_language_test : public Orvane::Test::Sample_play_test {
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

    // The entry of the item in the render list of the frame just drawn, if it is drawn.
    std::optional<System::Graphic::Entry> drawn(const std::string& id) {
        System::Graphic::Render_list list;
        System::Graphic::build_render_list(content(), System::camera_view(content()), list);
        for (const auto& e : list)
            if (e.image->entity() == id)
                return e;
        return std::nullopt;
    }

    // Every entry of the item in the render list of the frame just drawn.
    std::vector<std::shared_ptr<Component::Image>> drawn_all(const std::string& id) {
        System::Graphic::Render_list list;
        System::Graphic::build_render_list(content(), System::camera_view(content()), list);
        std::vector<std::shared_ptr<Component::Image>> images;
        for (const auto& e : list)
            if (e.image->entity() == id)
                images.push_back(e.image);
        return images;
    }

    // The pointer out of the way, and a frame drawn whole.
    void draw_a_frame(std::optional<Orvane::Test::Undrawn_frames>& undrawn) {
        input.mouse_motion(40, 40);
        input.run(1);
        undrawn.reset();
        input.run(1);
    }
};

TEST_F(Picture_language_test, TheWindowUnderThePagesComesBackInTheLanguageChosen) {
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

    for (const Language_change& c : to_french_and_back(english, french)) {
        SCOPED_TRACE(c.name);
        change_language();
        ASSERT_EQ(content().value<Text>(Fast_access_component::GAME_CURRENT_LOCALE), c.locale);
        draw_a_frame(undrawn);

        EXPECT_EQ(top(), Status::IN_WINDOW);
        const auto note = drawn("note_sheet");
        ASSERT_TRUE(note) << "the note is no longer drawn";
        EXPECT_EQ(note->image.get(), content().get<Component::Image>(Key::game_window).get());
        EXPECT_EQ(note->image->scale(), 1);
        EXPECT_EQ(note->image->alpha(), 255);
        expect_drawn(Screen(), int(note->x0), int(note->y0), c);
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

TEST_F(Picture_language_test, TheHarbourSignStaysHiddenOrShownWhereItWasPutInTheLanguageChosen) {
    const Picture english("images/scenery/harbour_sign.png");
    const Picture french("images/scenery/harbour_sign.fr_FR.png");
    ASSERT_EQ(english.image.width, french.image.width);
    ASSERT_EQ(english.image.height, french.image.height);
    using Component::Image;

    // the sign, where the quay shows it
    const auto standing = drawn("harbour_sign");
    ASSERT_TRUE(standing) << "the sign is not drawn on the quay";
    const int x0 = int(standing->x0);
    const int y0 = int(standing->y0);

    std::optional<Orvane::Test::Undrawn_frames> undrawn(std::in_place);
    Orvane::Test::launch_script(content(), "sign_hidden", {{"hide", {"harbour_sign"}}});
    ASSERT_TRUE(until([](Content& c) { return !c.get<Image>("harbour_sign", "image")->on(); }))
        << "the sign was not hidden";
    for (const Language_change& c : to_french_and_back(english, french)) {
        SCOPED_TRACE(std::string("hidden, ") + c.name);
        change_language();
        ASSERT_EQ(content().value<Text>(Fast_access_component::GAME_CURRENT_LOCALE), c.locale);
        draw_a_frame(undrawn);
        EXPECT_FALSE(drawn("harbour_sign")) << "the sign hidden is drawn again";
        const Told_apart told = tell_apart(Screen(), x0, y0, c.picture, c.other);
        EXPECT_LT(told.as_one + told.as_other, told.differing / 20)
            << told.as_one << " and " << told.as_other << " of " << told.differing
            << " pixels show one picture of the sign or the other";
        undrawn.emplace();
    }

    // shown again, elsewhere and deeper
    const Point place(standing->x0 < 900 ? 1500 : 500, 700);
    Orvane::Test::launch_script(content(), "sign_moved",
                                {{"show", {"harbour_sign"}},
                                 {"move", {"harbour_sign", std::to_string(int(place.x())),
                                           std::to_string(int(place.y())), "2600"}}});
    ASSERT_TRUE(until([&](Content& c) {
        return c.get<Image>("harbour_sign", "image")->on() &&
               c.get<Component::Position>("harbour_sign", "position")->value() == place;
    })) << "the sign was not shown again";
    for (const Language_change& c : to_french_and_back(english, french)) {
        SCOPED_TRACE(std::string("shown, ") + c.name);
        change_language();
        ASSERT_EQ(content().value<Text>(Fast_access_component::GAME_CURRENT_LOCALE), c.locale);
        draw_a_frame(undrawn);
        const auto sign = drawn("harbour_sign");
        ASSERT_TRUE(sign) << "the sign shown is no longer drawn";
        EXPECT_EQ(sign->image->z(), 2600);
        EXPECT_EQ(sign->image->scale(), 1);
        // its bottom centre on the place it was moved to, as the camera shows it
        const Point bottom_centre =
            System::camera_view(content()).to_screen(place, false);
        EXPECT_NEAR(0.5 * (sign->x0 + sign->x1), bottom_centre.x(), 1);
        EXPECT_NEAR(sign->y1, bottom_centre.y(), 1);
        expect_drawn(Screen(), int(sign->x0), int(sign->y0), c);
        undrawn.emplace();
    }
}

TEST_F(Picture_language_test, TheSupportPicturesStandOnTheExitPageOnlyInTheLanguageChosen) {
    using Component::Image;
    const char* const kinds[] = {"Support_text", "Support_button"};
    std::optional<Orvane::Test::Undrawn_frames> undrawn(std::in_place);
    for (const char* locale : {"fr_FR", "en_US"}) {
        SCOPED_TRACE(std::string("to ") + locale);
        std::vector<std::shared_ptr<Image>> before;
        for (const char* kind : kinds)
            before.push_back(content().get<Image>(kind, "image"));

        input.tap(SDLK_ESCAPE);
        input.run(2);
        ASSERT_EQ(shown(), "Exit");
        for (std::size_t i = 0; i < std::size(kinds); ++i) {
            const auto images = drawn_all(kinds[i]);
            ASSERT_EQ(images.size(), 1u) << kinds[i] << " on the Exit page";
            EXPECT_EQ(images[0], before[i]);
        }
        choose("Settings_button");
        ASSERT_EQ(shown(), "Settings");
        choose("Language_right_arrow");
        ASSERT_EQ(content().value<Text>(Fast_access_component::GAME_CURRENT_LOCALE), locale);
        for (const char* kind : kinds)
            EXPECT_TRUE(drawn_all(kind).empty()) << kind << " drawn over the Settings page";

        // back on the Exit page: the picture of the language chosen, and it alone
        choose("Ok_alone_button");
        ASSERT_EQ(shown(), "Exit");
        for (std::size_t i = 0; i < std::size(kinds); ++i) {
            SCOPED_TRACE(kinds[i]);
            const auto images = drawn_all(kinds[i]);
            ASSERT_EQ(images.size(), 1u);
            EXPECT_EQ(images[0], content().get<Image>(kinds[i], "image"));
            EXPECT_NE(images[0], before[i]) << "still the picture of the language left";
        }

        // and none in play
        choose("Ok_alone_button");
        ASSERT_EQ(shown(), "<closed>");
        for (const char* kind : kinds)
            EXPECT_TRUE(drawn_all(kind).empty()) << kind << " drawn in play";
    }
}

} // namespace
