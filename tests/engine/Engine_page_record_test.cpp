// The menu system's record of the page, met by every system that holds something under a page,
// over the packed sample game through SDL's own queue: a line spoken and a notice shown when a
// script opens the Exit page, then the page left by four roads (a page over a page and back, a
// pause over the page, a load from the Load page, New game). Under the page the line is not drawn
// and the notice stands above the panel; after it the line and the notice are drawn where they were
// (or a new line and notice where the first ones stood, after a load or a new game), and the pages
// still hear the player's presses.

#include <optional>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Page.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>

#include "support/Menu_play.h"
#include "support/Own_script.h"
#include "support/Sdl_input.h"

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

const std::string line = "A crate with the lighthouse mark on it.";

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
        launch_script(content, "say", {{"talk", {"mara", line}}});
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

} // namespace
