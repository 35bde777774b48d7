// The menu system's record of the page, met by every system that holds something under a page,
// over the packed sample game through SDL's own queue: a line spoken and a notice shown when a
// script opens the Exit page, then the page left by four roads (a page over a page and back, a
// pause over the page, a load from the Load page, New game). Under the page the line is not drawn
// and the notice stands above the panel; after it the line and the notice are drawn where they were
// (or a new line and notice where the first ones stood, after a load or a new game), and the pages
// still hear the player's presses.
//
// And what the interface shows for play and for a page, by mouse and by controller, the page
// opened by escape (Start) or by a script and closed by escape or by its Ok, with or without a
// pause over it: in every frame from the one that opens the page to the one that closes it,
// nothing of play's hints (the objects' labels, play's verbs, the switcher, the item carried) is
// drawn, and the bar's tab goes below the view; in every frame after it none of the page's hints
// (its verbs) is drawn; through a pause over the page its verbs stay; and after it play's hints
// come back.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Page.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/Utils/View.h>

#include "support/Controller_play.h"
#include "support/Input_store.h"
#include "support/Menu_play.h"
#include "support/Own_script.h"
#include "support/Sample_play.h"
#include "support/Sdl_input.h"
#include "support/Virtual_controller.h"

namespace {

using namespace Orvane;
using Orvane::Test::launch_script;
using Orvane::Test::Sdl_input;

enum class Road { PAGE_OVER_A_PAGE, PAUSE_OVER_THE_PAGE, LOAD, NEW_GAME };

const char* road_name(Road r) {
    switch (r) {
    case Road::PAGE_OVER_A_PAGE:
        return "PageOverAPage";
    case Road::PAUSE_OVER_THE_PAGE:
        return "PauseOverThePage";
    case Road::LOAD:
        return "LoadFromTheLoadPage";
    case Road::NEW_GAME:
        return "NewGame";
    }
    return "?";
}

const std::string crate_line = "A crate with the lighthouse mark on it.";

class Page_record_test : public ::testing::TestWithParam<Road> {
  protected:
    void SetUp() override { ASSERT_TRUE(run.started) << "the opening did not end"; }

    Page_record record() {
        auto r = content.request<Component::Simple<Page_record>>(Key::page_record);
        return r ? r->value() : Page_record{};
    }

    bool drawn(const std::string& entity) {
        return Orvane::Test::drawn_this_frame(content, entity);
    }

    /// The banner up, its text's entity; empty when none is.
    std::string banner() {
        for (const auto& [id, c] : content.components("notification"))
            if (id.component() == "notification" &&
                content.request<Component::Image>(id.entity(), "image"))
                return std::string(id.entity());
        return {};
    }

    /// A line said by Mara and a notice for a while, both drawn after a second.
    void say_and_notify() {
        launch_script(content, "say", {{"talk", {"mara", crate_line}}});
        launch_script(content, "tell", {{"notify", {"The tide turns.", "30"}}});
        input.run(60);
        ASSERT_TRUE(drawn("Comment_0")) << "the line is not drawn";
        ASSERT_FALSE(banner().empty()) << "no notice up";
        ASSERT_TRUE(Sdl_input::drawn_box(content, banner())) << "the notice is not drawn";
    }

    /// What stands under the open page: no line drawn, the notice above the panel.
    void expect_held_under_page(const char* where) {
        SCOPED_TRACE(where);
        EXPECT_TRUE(record().stands);
        EXPECT_FALSE(drawn("Comment_0")) << "the line shows through the panel";
        const auto panel =
            Sdl_input::drawn_box(content, std::string(Key::menu_background_image.entity));
        ASSERT_TRUE(panel) << "no panel drawn";
        // a notice finds its row above the panel, or waits off the screen where there is none
        const auto notice = Sdl_input::drawn_box(content, banner());
        if (notice) {
            EXPECT_LE(notice->y + notice->h, panel->y) << "the notice stands over the panel";
        }
    }

    Orvane::Test::Menu_run run;
    Content& content = run.content();
    Sdl_input& input = run.input;
    Orvane::Test::Menu_play& play = run.play;
};

TEST_P(Page_record_test, WhatStandsUnderAPageFollowsItsRecord) {
    // a game saved to slot 1, for the load
    content.set<Component::Simple<std::string>>(Key::savegame_id, std::string("1"));
    content.emit(Key::game_save);
    ASSERT_TRUE(input.run_until([](Content& c) { return !c.signal(Key::game_save); }, 10));
    input.run(2);

    ASSERT_NO_FATAL_FAILURE(say_and_notify());
    const SDL_Rect row = *Sdl_input::drawn_box(content, banner());
    const std::uint64_t opened = record().opened;

    // opened as a script opens it: escape would clear the notice
    content.set<Component::Simple<std::string>>(Key::game_triggered_menu, std::string("Exit"));
    content.emit(Key::show_menu);
    input.run(20);
    ASSERT_EQ(play.shown(), "Exit");
    ASSERT_FALSE(banner().empty()) << "the notice went with the page's opening";
    ASSERT_NO_FATAL_FAILURE(expect_held_under_page("the Exit page"));
    EXPECT_EQ(record().opened, opened + 1);

    const Road road = GetParam();
    const bool back_in_play = road == Road::PAGE_OVER_A_PAGE || road == Road::PAUSE_OVER_THE_PAGE;
    switch (road) {
    case Road::PAGE_OVER_A_PAGE:
        play.click("Settings_button");
        input.run(20);
        ASSERT_NO_FATAL_FAILURE(expect_held_under_page("the Settings page"));
        play.click("Ok_alone_button");
        ASSERT_EQ(play.shown(), "Exit");
        input.run(20);
        ASSERT_NO_FATAL_FAILURE(expect_held_under_page("the Exit page again"));
        EXPECT_EQ(record().opened, opened + 2) << "the Exit page returned to is no new page";
        break;
    case Road::PAUSE_OVER_THE_PAGE:
        input.window(SDL_WINDOWEVENT_HIDDEN);
        input.run(30);
        ASSERT_TRUE(play.status().is(Status::PAUSE));
        ASSERT_NO_FATAL_FAILURE(expect_held_under_page("paused"));
        input.window(SDL_WINDOWEVENT_SHOWN);
        input.run(30);
        ASSERT_NO_FATAL_FAILURE(expect_held_under_page("the pause over"));
        EXPECT_EQ(record().opened, opened + 1) << "a pause opens no page";
        break;
    case Road::LOAD:
        play.click("Load_button");
        play.click("Load_1_button");
        ASSERT_EQ(play.shown(), "Wanna_load");
        play.click("Ok_button");
        break;
    case Road::NEW_GAME:
        play.click("New_game_button");
        ASSERT_EQ(play.shown(), "New_game");
        play.click("Ok_button");
        ASSERT_TRUE(play.skip_opening()) << "the new game's opening did not end";
        break;
    }
    if (back_in_play) {
        play.click("Ok_alone_button");
    } else {
        ASSERT_TRUE(input.run_until([&](Content&) { return play.status().is(Status::IDLE); }, 600));
        input.run(2);
    }
    ASSERT_TRUE(play.status().is(Status::IDLE)) << play.status().str_value();
    EXPECT_FALSE(record().stands);

    if (!back_in_play) {
        ASSERT_NO_FATAL_FAILURE(say_and_notify());
    }
    input.run(20);
    EXPECT_TRUE(drawn("Comment_0")) << "the line is not drawn in play";
    const auto notice = Sdl_input::drawn_box(content, banner());
    ASSERT_TRUE(notice) << "the notice is not drawn in play";
    EXPECT_EQ(notice->y, row.y) << "the notice is not back in its row";
    EXPECT_EQ(notice->h, row.h);

    // the pages hear the player as before
    ASSERT_TRUE(play.open_exit());
    play.click("Controls_button");
    EXPECT_EQ(play.shown(), "Controls");
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, Page_record_test,
                         ::testing::Values(Road::PAGE_OVER_A_PAGE, Road::PAUSE_OVER_THE_PAGE,
                                           Road::LOAD, Road::NEW_GAME),
                         [](const ::testing::TestParamInfo<Road>& param_info) {
                             return std::string(road_name(param_info.param));
                         });

// ---- What the interface shows the frame a page comes and the frame it goes ----

enum class Closing_hands { MOUSE, CONTROLLER };
enum class Opened { BY_ESCAPE, BY_A_SCRIPT };
enum class Closed { BY_ESCAPE, BY_ITS_OK };

struct Way {
    const char* name;
    Closing_hands hands;
    Opened opened;
    bool paused; // the window hidden and shown again over the page before it closes
    Closed closed;
};

class Page_frames_test : public Orvane::Test::Sample_play_test,
                         public ::testing::WithParamInterface<Way> {
  protected:
    /// What is drawn this frame, in drawing order.
    System::Graphic::Render_list drawn() {
        System::Graphic::Render_list list;
        System::Graphic::build_render_list(content(), System::camera_view(content()), list);
        return list;
    }
    static const System::Graphic::Entry* find(const System::Graphic::Render_list& list,
                                              const std::string& entity) {
        for (const auto& e : list)
            if (e.image->entity() == entity && e.image->alpha() > 0)
                return &e;
        return nullptr;
    }
    bool drawn(const std::string& entity) { return find(drawn(), entity) != nullptr; }

    /// A hint of play, shown or still fading out: an object's label, a verb, the switcher, the
    /// item carried; drawn at the interface's own depths, under a page's veil. The bar's tab and
    /// the page's own pictures (at its depths) are not among them.
    static bool play_hint(const System::Graphic::Entry& e) {
        std::string name = e.image->entity();
        if (name.ends_with("_old"))
            name.resize(name.size() - 4);
        if (e.image->z() >= Config::MENU_OVERLAY || name.starts_with("Inventory_"))
            return false;
        return name.find("_label") != std::string::npos ||
               name.find("_button") != std::string::npos || name.starts_with("Gamepad_switcher") ||
               name.starts_with("Keyboard_switcher") || name == "Selected_object" ||
               name == "Carried_item";
    }

    /// Looks at what this frame draws: while the page's panel is drawn, nothing of play's hints
    /// and, from `tab_gone` on, the bar's tab below the view; while it is not, nothing at the
    /// page's depths but the pointer (its verbs stand there). Whether the panel is drawn.
    bool look(const std::string& when, bool tab_gone) {
        const System::Graphic::Render_list list = drawn();
        const bool page = find(list, std::string(Key::menu_background_image.entity)) != nullptr;
        for (const auto& e : list) {
            if (e.image->alpha() == 0)
                continue;
            const std::string& name = e.image->entity();
            if (page && play_hint(e))
                ADD_FAILURE() << when << ": play's " << name << " drawn with the page";
            if (!page && e.image->z() >= Config::MENU_OVERLAY && e.image->z() <= Config::CURSOR &&
                name != "Cursor" && name != std::string(Key::blackscreen_image.entity))
                ADD_FAILURE() << when << ": the page's " << name << " drawn over play";
            if (page && tab_gone && name == "Inventory_label_background" && e.y0 < 1080)
                ADD_FAILURE() << when << ": the bar's tab stands in view with the page";
        }
        return page;
    }

    /// Play's hints of the hands: the crate's label, and with a controller the verbs on the
    /// crate and the switcher. Whether all are drawn.
    bool play_hints_shown() {
        const System::Graphic::Render_list list = drawn();
        if (!find(list, "crate_label"))
            return false;
        return GetParam().hands == Closing_hands::MOUSE ||
               (find(list, "crate_Action_button") && find(list, "Gamepad_switcher_left"));
    }
    /// Brings play's hints up: the mouse over the crate, or the crate made current by the
    /// controller and left idle until its verbs and the switcher show.
    bool bring_play_hints() {
        if (GetParam().hands == Closing_hands::MOUSE && !input.hover_on("crate"))
            return false;
        if (GetParam().hands == Closing_hands::CONTROLLER &&
            !Orvane::Test::make_current(input, *pad, content(), "crate"))
            return false;
        return input.run_until([this](Content&) { return play_hints_shown(); }, 600);
    }

    /// Escape by the hands: the key, or the controller's Start (acted on when let go).
    void escape() {
        if (GetParam().hands == Closing_hands::MOUSE) {
            input.tap(SDLK_ESCAPE);
            return;
        }
        pad->set_button(SDL_CONTROLLER_BUTTON_START, true);
        input.run(1);
        pad->set_button(SDL_CONTROLLER_BUTTON_START, false);
    }

    std::unique_ptr<Orvane::Test::Virtual_controller> pad;
};

TEST_P(Page_frames_test, NeitherPlaysHintsWithThePageNorThePagesWithPlay) {
    const Way& way = GetParam();
    // what the test checks of the view, it reads in the render list
    leave_frames_undrawn();
    if (way.hands == Closing_hands::CONTROLLER) {
        pad = std::make_unique<Orvane::Test::Virtual_controller>("Xbox Series X Controller", 1118,
                                                                 736);
        input.run(1);
        ASSERT_EQ(Orvane::Test::input_mode(content()), Input_mode::GAMEPAD);
    }
    ASSERT_TRUE(bring_play_hints()) << "play's hints never showed";

    // the page opens: from its first frame on, nothing of play's hints
    if (way.opened == Opened::BY_ESCAPE) {
        escape();
    } else {
        content().set<Component::Simple<std::string>>(Key::game_triggered_menu,
                                                      std::string("Exit"));
        content().emit(Key::show_menu);
    }
    int frame = 0;
    int first = -1;
    for (; frame < 60; ++frame) {
        input.run(1);
        const bool page =
            look("opening, frame " + std::to_string(frame), first >= 0 && frame - first > 20);
        if (page && first < 0)
            first = frame;
    }
    ASSERT_GE(first, 0) << "the page was never drawn";
    if (way.hands == Closing_hands::CONTROLLER) {
        EXPECT_TRUE(drawn("okcontinue_Ok_button")) << "the page's verbs are not drawn";
    }

    // a pause over the page: the page stays as it is, its verbs too, and nothing of play's
    if (way.paused) {
        input.window(SDL_WINDOWEVENT_HIDDEN);
        for (int i = 0; i < 90; ++i) {
            input.run(1);
            const std::string when = "paused, frame " + std::to_string(i);
            EXPECT_TRUE(look(when, true)) << when << ": the page is not drawn";
            if (way.hands == Closing_hands::CONTROLLER && i > 0) {
                EXPECT_TRUE(drawn("okcontinue_Ok_button"))
                    << when << ": the page's verbs are not drawn";
            }
        }
        ASSERT_TRUE(Orvane::Test::game_top(content()) == Status::PAUSE);
        input.window(SDL_WINDOWEVENT_SHOWN);
        for (int i = 0; i < 10; ++i) {
            input.run(1);
            look("the pause over, frame " + std::to_string(i), true);
        }
        ASSERT_TRUE(Orvane::Test::game_top(content()) == Status::IN_MENU);
    }

    // the page closes: from its first frame without the page, none of the page's hints
    if (way.closed == Closed::BY_ESCAPE) {
        escape();
    } else if (way.hands == Closing_hands::MOUSE) {
        ASSERT_TRUE(input.hover_on("Ok_alone_button"));
        input.run(1);
        ASSERT_TRUE(input.click_on("Ok_alone_button"));
    } else {
        ASSERT_TRUE(Orvane::Test::menu_walk_to(input, *pad, content(), "Ok_alone_button"));
        pad->set_button(SDL_CONTROLLER_BUTTON_A, true);
    }
    int gone = -1;
    for (frame = 0; frame < 30; ++frame) {
        input.run(1);
        if (frame == 1 && pad)
            pad->set_button(SDL_CONTROLLER_BUTTON_A, false);
        if (!look("closing, frame " + std::to_string(frame), true) && gone < 0)
            gone = frame;
    }
    ASSERT_GE(gone, 0) << "the page stayed";
    ASSERT_TRUE(Orvane::Test::game_top(content()) == Status::IDLE);

    // play's hints come back
    EXPECT_TRUE(bring_play_hints()) << "play's hints did not come back";
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, Page_frames_test,
    ::testing::Values(Way{"MouseEscapeInAndOut", Closing_hands::MOUSE, Opened::BY_ESCAPE, false,
                          Closed::BY_ESCAPE},
                      Way{"MouseScriptPageClosedByItsOk", Closing_hands::MOUSE, Opened::BY_A_SCRIPT,
                          false, Closed::BY_ITS_OK},
                      Way{"MousePauseOverThePage", Closing_hands::MOUSE, Opened::BY_ESCAPE, true,
                          Closed::BY_ITS_OK},
                      Way{"ControllerStartInAndOut", Closing_hands::CONTROLLER, Opened::BY_ESCAPE,
                          false, Closed::BY_ESCAPE},
                      Way{"ControllerPageClosedByItsOk", Closing_hands::CONTROLLER,
                          Opened::BY_ESCAPE, false, Closed::BY_ITS_OK},
                      Way{"ControllerPauseOverAScriptsPage", Closing_hands::CONTROLLER,
                          Opened::BY_A_SCRIPT, true, Closed::BY_ITS_OK},
                      Way{"ControllerPauseThenStart", Closing_hands::CONTROLLER, Opened::BY_ESCAPE,
                          true, Closed::BY_ESCAPE}),
    [](const ::testing::TestParamInfo<Way>& param_info) {
        return std::string(param_info.param.name);
    });

} // namespace
