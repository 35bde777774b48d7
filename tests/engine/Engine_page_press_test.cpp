// A menu page acts only on a press that began on it, over the packed sample game through SDL's
// own queue: "Save" on the Exit page opens the Save page, whose slot lies under the pointer; the
// second click of a double click there, a double tap, the release of the press that opened it,
// or a controller's A held on, must save nothing, also once the Save page has been seen and
// left by its Ok. A press of its own, later, saves. Every other
// press is heard, however quick: the Controls page's Ok and at once the Exit page's Ok at the
// same spot close both pages, and so do the first two of four clicks 0.3 s apart there, the
// other two reaching the room.

#include <cmath>
#include <optional>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>

#include "support/Controller_play.h"
#include "support/Input_store.h"
#include "support/Sample_play.h"
#include "support/Sdl_input.h"

namespace {

using namespace Orvane;
using Orvane::Test::Sdl_input;

enum class Page_press {
    MOUSE_DOUBLE_CLICK,
    MOUSE_RELEASE,
    TOUCH_DOUBLE_TAP,
    TOUCH_RELEASE,
    CONTROLLER_HELD,
    MOUSE_ACROSS_PAGES,
    TOUCH_ACROSS_PAGES,
    MOUSE_FOUR_CLICKS,
    TOUCH_FOUR_TAPS,
    MOUSE_DOUBLE_CLICK_AFTER_A_VISIT,
    TOUCH_DOUBLE_TAP_AFTER_A_VISIT,
};

const char* page_press_name(Page_press p) {
    switch (p) {
    case Page_press::MOUSE_DOUBLE_CLICK:
        return "MouseDoubleClick";
    case Page_press::MOUSE_RELEASE:
        return "MouseRelease";
    case Page_press::TOUCH_DOUBLE_TAP:
        return "TouchDoubleTap";
    case Page_press::TOUCH_RELEASE:
        return "TouchRelease";
    case Page_press::CONTROLLER_HELD:
        return "ControllerHeld";
    case Page_press::MOUSE_ACROSS_PAGES:
        return "MouseAcrossPages";
    case Page_press::TOUCH_ACROSS_PAGES:
        return "TouchAcrossPages";
    case Page_press::MOUSE_FOUR_CLICKS:
        return "MouseFourClicks";
    case Page_press::TOUCH_FOUR_TAPS:
        return "TouchFourTaps";
    case Page_press::MOUSE_DOUBLE_CLICK_AFTER_A_VISIT:
        return "MouseDoubleClickAfterAVisit";
    case Page_press::TOUCH_DOUBLE_TAP_AFTER_A_VISIT:
        return "TouchDoubleTapAfterAVisit";
    }
    return "?";
}

std::string page_press_menu(const Content& c) {
    if (Orvane::Test::game_top(c) != Status::IN_MENU)
        return "<closed>";
    return c.value<Component::Simple<std::string>>(Key::game_current_menu, std::string());
}

class Page_press_test : public Orvane::Test::Sample_pad_play_test,
                        public ::testing::WithParamInterface<Page_press> {
  protected:
    /// Whether the page `page` shows within half a second.
    bool shows(const std::string& page) {
        return until([&](Content& c) { return page_press_menu(c) == page; }, 30);
    }

    /// Escape in play opens the Exit page, in a touch game when `touch`; then its entries
    /// glide in.
    void open_exit(bool touch) {
        if (touch) {
            touch_game();
            ASSERT_EQ(Orvane::Test::input_mode(content()), Input_mode::TOUCHSCREEN);
        }
        input.tap(SDLK_ESCAPE);
        ASSERT_TRUE(shows("Exit"));
        input.run(20);
    }

    void press_at(bool touch, bool down, const Point& at) {
        if (touch)
            input.touch(down, int(at.x()), int(at.y()));
        else
            input.mouse_button(SDL_BUTTON_LEFT, down, int(at.x()), int(at.y()));
    }

    /// Whether one of the Save page's slots is drawn under `at`.
    bool slot_under(const Point& at) {
        for (const char* id : {"1", "2", "3", "4", "5"}) {
            const auto box = Sdl_input::drawn_box(content(), std::string("Save_") + id + "_button");
            if (box && at.x() >= box->x && at.x() < box->x + box->w && at.y() >= box->y &&
                at.y() < box->y + box->h)
                return true;
        }
        return false;
    }

    /// The Controls page's Ok pressed, then the press at the same spot again 0.3 s later, and
    /// with `four` twice more 0.3 s apart: each is heard.
    void quick_presses_across_pages(bool touch, bool four) {
        ASSERT_NO_FATAL_FAILURE(open_exit(touch));
        ASSERT_TRUE(touch ? input.touch_on("Controls_button") : input.click_on("Controls_button"));
        ASSERT_TRUE(shows("Controls"));
        input.run(60); // well past a double click's half second
        const auto ok = Sdl_input::point_of(content(), "Ok_alone_button");
        ASSERT_TRUE(ok.has_value());
        if (!touch)
            input.mouse_motion(int(ok->x()), int(ok->y()));
        const Point mara = content().get<Component::Position>("mara", "position")->value();

        const int presses = four ? 4 : 2;
        for (int i = 0; i < presses; ++i) {
            SCOPED_TRACE("press " + std::to_string(i + 1));
            press_at(touch, true, *ok);
            press_at(touch, false, *ok);
            input.run(18); // 0.3 s
            if (i == 0) {
                ASSERT_EQ(page_press_menu(content()), "Exit") << "the Controls page's Ok";
                const auto exit_ok = Sdl_input::point_of(content(), "Ok_alone_button");
                ASSERT_TRUE(exit_ok.has_value());
                ASSERT_LT(std::hypot(exit_ok->x() - ok->x(), exit_ok->y() - ok->y()), 32)
                    << "the Exit page's Ok is not where the Controls page's was";
            }
        }
        EXPECT_EQ(page_press_menu(content()), "<closed>") << "the Exit page's Ok was not heard";
        if (four) {
            // the last two reach the room: a walk to the spot
            EXPECT_TRUE(until(
                [&](Content& c) {
                    const Point now = c.get<Component::Position>("mara", "position")->value();
                    return std::hypot(now.x() - mara.x(), now.y() - mara.y()) > 20;
                },
                120))
                << "the presses in the room were not heard";
        }
    }
};

TEST_P(Page_press_test, ThePageOpenedByAPressTakesNoPartOfIt) {
    // what the test checks of the view, it reads in the render list
    leave_frames_undrawn();
    const Page_press how = GetParam();
    const bool touch = how == Page_press::TOUCH_DOUBLE_TAP || how == Page_press::TOUCH_RELEASE ||
                       how == Page_press::TOUCH_ACROSS_PAGES ||
                       how == Page_press::TOUCH_FOUR_TAPS ||
                       how == Page_press::TOUCH_DOUBLE_TAP_AFTER_A_VISIT;
    const bool after_a_visit = how == Page_press::MOUSE_DOUBLE_CLICK_AFTER_A_VISIT ||
                               how == Page_press::TOUCH_DOUBLE_TAP_AFTER_A_VISIT;
    if (how == Page_press::MOUSE_ACROSS_PAGES || how == Page_press::TOUCH_ACROSS_PAGES ||
        how == Page_press::MOUSE_FOUR_CLICKS || how == Page_press::TOUCH_FOUR_TAPS) {
        quick_presses_across_pages(touch, how == Page_press::MOUSE_FOUR_CLICKS ||
                                              how == Page_press::TOUCH_FOUR_TAPS);
        return;
    }
    const auto saves = [&] {
        return until(
            [](Content& c) {
                const std::string page = page_press_menu(c);
                return page == "Saved" || page == "Wanna_save";
            },
            30);
    };
    // four games saved already: the Save page lists a slot where the Exit page has "Save"
    for (const char* slot : {"1", "2", "3", "4"}) {
        content().set<Component::Simple<std::string>>(Key::savegame_id, std::string(slot));
        content().emit(Key::game_save);
        ASSERT_TRUE(until([](Content& c) { return !c.signal(Key::game_save); }, 10));
    }
    input.run(2);

    if (how == Page_press::CONTROLLER_HELD) {
        plug_pad();
        Orvane::Test::press(input, *pad, SDL_CONTROLLER_BUTTON_START);
        ASSERT_TRUE(shows("Exit"));
        ASSERT_TRUE(Orvane::Test::menu_walk_to(input, *pad, content(), "Save_button"));
        // A pressed on "Save" and held while the Save page comes, its first slot highlighted
        pad->set_button(SDL_CONTROLLER_BUTTON_A, true);
        ASSERT_TRUE(shows("Save"));
        ASSERT_TRUE(until([](Content& c) { return !Orvane::Test::menu_highlight(c).empty(); }, 10));
        input.run(20);
        pad->set_button(SDL_CONTROLLER_BUTTON_A, false);
        input.run(20);
        EXPECT_EQ(page_press_menu(content()), "Save") << "the press that opened the page saved";
        // a press of its own saves into the highlighted slot
        Orvane::Test::press(input, *pad, SDL_CONTROLLER_BUTTON_A);
        EXPECT_TRUE(saves());
        return;
    }

    ASSERT_NO_FATAL_FAILURE(open_exit(touch));
    if (after_a_visit) {
        // the Save page seen and left by its Ok: the Exit page shown last before it is no
        // page the double click may reach
        ASSERT_TRUE(touch ? input.touch_on("Save_button") : input.click_on("Save_button"));
        ASSERT_TRUE(shows("Save"));
        input.run(60);
        ASSERT_TRUE(touch ? input.touch_on("Ok_alone_button") : input.click_on("Ok_alone_button"));
        ASSERT_TRUE(shows("Exit"));
        input.run(60);
    }
    const auto save = Sdl_input::point_of(content(), "Save_button");
    ASSERT_TRUE(save.has_value());
    if (!touch)
        input.mouse_motion(int(save->x()), int(save->y()));

    press_at(touch, true, *save);
    if (how == Page_press::MOUSE_DOUBLE_CLICK || how == Page_press::TOUCH_DOUBLE_TAP ||
        after_a_visit) {
        press_at(touch, false, *save);
        ASSERT_TRUE(shows("Save"));
        ASSERT_TRUE(slot_under(*save)) << "no slot lies where the Exit page's Save was";
        // the second click, well within a double click's half second of the first
        input.run(3);
        press_at(touch, true, *save);
        press_at(touch, false, *save);
    } else {
        ASSERT_TRUE(shows("Save"));
        ASSERT_TRUE(slot_under(*save)) << "no slot lies where the Exit page's Save was";
        input.run(3);
        press_at(touch, false, *save);
    }
    input.run(60);
    EXPECT_EQ(page_press_menu(content()), "Save") << "the press begun on the Exit page saved";

    // a click begun on the Save page saves
    press_at(touch, true, *save);
    press_at(touch, false, *save);
    EXPECT_TRUE(saves());
}

INSTANTIATE_TEST_SUITE_P(
    EveryHand, Page_press_test,
    ::testing::Values(Page_press::MOUSE_DOUBLE_CLICK, Page_press::MOUSE_RELEASE,
                      Page_press::TOUCH_DOUBLE_TAP, Page_press::TOUCH_RELEASE,
                      Page_press::CONTROLLER_HELD, Page_press::MOUSE_ACROSS_PAGES,
                      Page_press::TOUCH_ACROSS_PAGES, Page_press::MOUSE_FOUR_CLICKS,
                      Page_press::TOUCH_FOUR_TAPS, Page_press::MOUSE_DOUBLE_CLICK_AFTER_A_VISIT,
                      Page_press::TOUCH_DOUBLE_TAP_AFTER_A_VISIT),
    [](const ::testing::TestParamInfo<Page_press>& param_info) {
        return std::string(page_press_name(param_info.param));
    });

} // namespace
