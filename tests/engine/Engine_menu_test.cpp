// The sample game's menus played with the keyboard and the mouse through SDL's own event queue,
// in this process: escape opens the Exit page, the pointer moves onto the entries and clicks;
// the settings change and are written, the game is saved, started anew and loaded back.

#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Menu.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/Third_party/SDL.h>
#include <Orvane/Utils/View.h>

#include "support/Menu_fixture.h"
#include "support/Menu_play.h"
#include "support/Own_script.h"
#include "support/Sample_data.h"
#include "support/Scene_window_settings.h"
#include "support/Sdl_input.h"
#include "support/Temp_pref_folder.h"

namespace {

using namespace Orvane;
using Orvane::Test::drawn_this_frame;
using Orvane::Test::launch_script;
using Orvane::Test::Menu_play;
using Orvane::Test::Menu_run;
using Orvane::Test::Steps;
using Text = Component::Simple<std::string>;

TEST(EngineMenuTest, SettingsSavesANewGameAndALoadThroughTheMenus) {
    ASSERT_FALSE(Orvane::Test::sample_data().empty()) << "ORVANE_BUILD_DIR is not set: run through ctest";
    const Orvane::Test::Temp_pref_folder pref;
    pref.write("config.yaml", Orvane::Test::scene_window_settings("en_US"));
    Orvane::Test::Menu_engine engine;
    ASSERT_TRUE(engine.start_up(Orvane::Test::sample_data()));
    Content& content = engine.content();
    Orvane::Test::Sdl_input input(engine);
    Menu_play play(engine, input);
    ASSERT_TRUE(play.skip_opening()) << "the opening did not end";

    // Settings: French, and the sound at half volume.
    ASSERT_TRUE(play.open_exit());
    play.click("Settings_button");
    ASSERT_EQ(play.shown(), "Settings");
    play.click("Language_right_arrow");
    EXPECT_EQ(content.value<Text>(Fast_access_component::GAME_CURRENT_LOCALE), "fr_FR");
    EXPECT_EQ(play.shown(), "Settings");
    EXPECT_STREQ(SDL_GetWindowTitle(Third_party::SDL::m_window), "La Lampe de Gull Point");
    // every page follows
    for (const auto& [entity, french] : Orvane::Test::sample_french_menu_texts())
        EXPECT_EQ(play.width_of(entity), play.text_width(french)) << entity;
    for (int i = 0; i < 4; ++i)
        play.click("Sound_volume_left_arrow");
    EXPECT_EQ(content.get<Component::Simple<int>>(Key::sounds_volume)->value(), 5);
    play.click("Ok_alone_button");
    EXPECT_EQ(play.shown(), "Exit");
    const std::string config = pref.read("config.yaml");
    EXPECT_NE(config.find("locale: \"fr_FR\""), std::string::npos) << config;
    EXPECT_NE(config.find("sounds_volume: 5"), std::string::npos) << config;

    // Carrying the rope, save to slot 1.
    content.get<Text>("rope", "state")->set("inventory_rope");
    content.get<Component::Inventory>(Key::game_inventory)->add("rope");
    play.click("Save_button");
    ASSERT_EQ(play.shown(), "Save");
    play.click("Save_1_button");
    EXPECT_EQ(play.shown(), "Saved");
    EXPECT_FALSE(pref.read("save_1.yaml").empty());
    ASSERT_TRUE(content.request<Component::Base>(Key::save_slot("1"), "info"));
    play.click("Ok_alone_button");
    EXPECT_TRUE(play.status().is(Status::IDLE));

    // The Load page lists it.
    ASSERT_TRUE(play.open_exit());
    play.click("Load_button");
    ASSERT_EQ(play.shown(), "Load");
    auto load = content.get<Component::Menu>("Load", "menu");
    bool listed = false;
    for (std::size_t i = 1; i + 1 < load->nb_children(); ++i)
        listed = listed || (*load)[i].image()->entity() == "Load_1_button";
    EXPECT_TRUE(listed);
    play.click("Ok_alone_button");
    ASSERT_EQ(play.shown(), "Exit");

    // A new game starts over, without the rope.
    play.click("New_game_button");
    ASSERT_EQ(play.shown(), "New_game");
    play.click("Ok_button");
    ASSERT_TRUE(play.skip_opening()) << "the new game's opening did not end";
    EXPECT_EQ(content.get<Component::Inventory>(Key::game_inventory)->size(), 0u);

    // Loading slot 1 brings the rope back.
    ASSERT_TRUE(play.open_exit());
    play.click("Load_button");
    play.click("Load_1_button");
    ASSERT_EQ(play.shown(), "Wanna_load");
    play.click("Ok_button");
    EXPECT_FALSE(play.status().is(Status::IN_MENU));
    ASSERT_TRUE(Orvane::Test::loaded_with_one_item(input));
    EXPECT_EQ(content.get<Component::Inventory>(Key::game_inventory)->get(0), "rope");
    EXPECT_EQ(content.get<Text>("rope", "state")->value(), "inventory_rope");
    engine.tear_down();
}

// The harbour called from the Phone page: Mara's call is drawn first, for all its time, and the
// harbour's answer (the Message page) opens only once the call has ended, whether the lamp is
// dark or lit.
TEST(EngineMenuTest, TheHarboursAnswerOpensOnlyAfterMarasCallHasBeenHeard) {
    for (const char* lamp : {"dark", "lit"}) {
        SCOPED_TRACE(std::string("the lamp ") + lamp);
        Menu_run run;
        ASSERT_TRUE(run.started) << "the opening did not end";
        Content& content = run.content();
        content.set<Component::Vector<std::string>>(Key::phone_numbers_list,
                                                    std::vector<std::string>{"harbour_radio"});
        run.input.run(1); // the number's script is read in the frame after it is added
        content.get<Text>("harbour_radio", "state")->set(lamp);
        ASSERT_TRUE(run.play.open_exit());
        run.play.click("Phone_button");
        ASSERT_EQ(run.play.shown(), "Phone");
        run.play.click("harbour_radio_button");

        // frame by frame: the call's line drawn, then gone, then the page of the answer
        const std::string line = Key::comment(0);
        int drawn = 0;
        int after_the_line = -1; // frames from the line's end to the page, -1 before it ends
        bool answered = false;
        for (int frame = 0; frame < 1200 && !answered; ++frame) {
            answered = run.play.status().is(Status::IN_MENU) && run.play.shown() == "Message";
            const bool said = content.request<Component::Base>(line, "image") != nullptr;
            if (answered) {
                EXPECT_FALSE(said) << "the answer opened over the call, in its frame " << drawn;
                break;
            }
            if (said) {
                EXPECT_EQ(after_the_line, -1) << "a second line";
                EXPECT_TRUE(drawn_this_frame(content, line)) << "the call is not drawn";
                ++drawn;
            } else if (drawn > 0) {
                ++after_the_line;
            }
            run.input.run(1);
        }
        ASSERT_TRUE(answered) << "the harbour never answered";
        // the line's whole time: at least the second that any line lasts
        EXPECT_GE(drawn, 60) << "the call was drawn " << drawn << " frames";
        EXPECT_GE(after_the_line, 0) << "the answer came before the call had ended";
        EXPECT_LE(after_the_line, 2)
            << "the answer came " << after_the_line << " frames after the call";
        // the answer is the one for the lamp
        EXPECT_EQ(content.get<Text>(Key::message_text)->entity(), std::string("radio_") + lamp);
    }
}

// A script asks for a page while the window is in the background: the page waits for the
// return to the foreground, which ends the pause and nothing else, and then opens.
TEST(EngineMenuTest, APageAskedForWhilePausedOpensWhenThePauseEnds) {
    ASSERT_FALSE(Orvane::Test::sample_data().empty())
        << "ORVANE_BUILD_DIR is not set: run through ctest";
    const Orvane::Test::Temp_pref_folder pref;
    pref.write("config.yaml", Orvane::Test::scene_window_settings("en_US"));
    Orvane::Test::Menu_engine engine;
    engine.scripts = false;
    ASSERT_TRUE(engine.start_up(Orvane::Test::sample_data()));
    Content& content = engine.content();
    Orvane::Test::Sdl_input input(engine);
    Menu_play play(engine, input);
    input.run(3); // the quay loads
    while (play.status().size() > 1)
        play.status().pop();
    auto row = content.get<Component::Image>("Language_button", "image");

    input.window(SDL_WINDOWEVENT_HIDDEN);
    input.run(1);
    ASSERT_TRUE(play.status().is(Status::PAUSE));
    // what a script's "trigger" step of a page name leaves
    content.set<Text>(Key::game_triggered_menu, std::string("Settings"));
    content.emit(Key::show_menu);
    input.run(3);
    EXPECT_TRUE(play.status().is(Status::PAUSE));
    EXPECT_EQ(play.status().size(), 2u);
    EXPECT_FALSE(row->on());

    input.window(SDL_WINDOWEVENT_SHOWN);
    input.run(2);
    // the pause is gone from the stack, and the page is open over play
    EXPECT_EQ(play.status().size(), 2u);
    EXPECT_TRUE(play.status().is(Status::IN_MENU));
    EXPECT_TRUE(play.status().was(Status::IDLE));
    EXPECT_EQ(play.shown(), "Settings");
    EXPECT_TRUE(row->on());
    EXPECT_TRUE(content.get<Component::Image>(Key::menu_background_image)->on());

    // and closes as any page does
    input.tap(SDLK_ESCAPE);
    input.run(2);
    EXPECT_EQ(play.status().size(), 1u);
    EXPECT_TRUE(play.status().is(Status::IDLE));
    EXPECT_FALSE(row->on());
    engine.tear_down();
}

// How a menu page is reached from play while a line is spoken, and what is changed there;
// the page is closed with one escape.
struct Speech_under_page_case {
    const char* name;
    const char* page;
    const char* through; // the Exit page's entry that leads to it; none for the Exit page
    const char* change;  // the setting arrow clicked on the page; none
    const char* shown;   // the line's text once the page closed
    double scale;        // the interface scale then
};

void PrintTo(const Speech_under_page_case& c, std::ostream* out) { *out << c.name; }

class EngineSpeechUnderPageTest : public ::testing::TestWithParam<Speech_under_page_case> {
  protected:
    void SetUp() override { ASSERT_TRUE(run.started) << "the opening did not end"; }

    Menu_run run;
    Content& content = run.content();
    Orvane::Test::Sdl_input& input = run.input;
    Menu_play& play = run.play;
};

// A line on screen when a page opens is not drawn under the panel, is still there when the page
// closes, and then stays for the time it had left; one escape closes the page. A language or an
// interface size chosen on the page is the line's too once the page closes.
TEST_P(EngineSpeechUnderPageTest, ALineComesBackWithItsTimeLeftWhenThePageCloses) {
    const Speech_under_page_case& c = GetParam();

    // Mara speaks a line of L bytes, up (0.05 L + 1.5) s at medium speed
    const std::string line = "A crate with the lighthouse mark on it.";
    launch_script(content, "say", {{"talk", {"mara", line}}});
    input.run(1);
    ASSERT_TRUE(content.request<Component::Image>("Comment_0", "image")) << "no line spoken";
    const int lifetime = static_cast<int>(std::lround((0.05 * double(line.size()) + 1.5) * 60));
    const int spoken_before = 30;
    input.run(spoken_before - 1);
    ASSERT_TRUE(drawn_this_frame(content, "Comment_0"));

    ASSERT_TRUE(play.open_exit());
    if (c.through != nullptr)
        play.click(c.through);
    ASSERT_EQ(play.shown(), c.page);
    if (c.change != nullptr)
        play.click(c.change);
    // 3.5 s with the page open: the line's time would have run out
    int drawn_under_panel = 0;
    for (int i = 0; i < 210; ++i) {
        input.run(1);
        ASSERT_TRUE(content.request<Component::Image>("Comment_0", "image"))
            << "the line ended under the page, " << i << " frames after it opened";
        drawn_under_panel += drawn_this_frame(content, "Comment_0") ? 1 : 0;
    }
    EXPECT_EQ(drawn_under_panel, 0) << "frames of 210 in which the line shows through the panel";
    EXPECT_TRUE(drawn_this_frame(content, std::string(Key::menu_background_image.entity)));

    input.tap(SDLK_ESCAPE);
    input.run(1);
    EXPECT_TRUE(play.status().is(Status::IDLE))
        << "one escape closes the page; status " << play.status().str_value();
    EXPECT_FALSE(drawn_this_frame(content, std::string(Key::menu_background_image.entity)));
    int shown = 0;
    int hidden = 0;
    while (content.request<Component::Image>("Comment_0", "image") && shown < 600) {
        hidden += drawn_this_frame(content, "Comment_0") ? 0 : 1;
        input.run(1);
        ++shown;
    }
    EXPECT_EQ(hidden, 0) << "frames in which the line was not drawn once the page closed";
    // the frames it had left, give or take the frames in which the page opened and closed
    EXPECT_NEAR(shown, lifetime - spoken_before, 4);
}

// What the line shows once the page closed: the text of c.shown in Mara's colour, at three
// quarters of the interface scale of then.
TEST_P(EngineSpeechUnderPageTest, ALineComesBackInTheLanguageAndSizeOfThePage) {
    const Speech_under_page_case& c = GetParam();
    launch_script(content, "say", {{"talk", {"mara", "A crate with the lighthouse mark on it."}}});
    input.run(2);
    ASSERT_TRUE(play.open_exit());
    if (c.through != nullptr)
        play.click(c.through);
    if (c.change != nullptr)
        play.click(c.change);
    input.tap(SDLK_ESCAPE);
    input.run(1);
    ASSERT_TRUE(play.status().is(Status::IDLE));

    auto shown = content.get<Component::Image>("Comment_0", "image");
    EXPECT_TRUE(shown->on());
    const Component::Image expected(
        "Probe", "image", content.get<Component::Font>(Key::dialog_font), "FFD23F", c.shown, true);
    EXPECT_EQ(shown->width(), expected.width()) << "not the line \"" << c.shown << "\"";
    EXPECT_DOUBLE_EQ(shown->scale(), 0.75 * c.scale);
    EXPECT_FALSE(content.request<Component::Base>("Comment_1", "image")) << "one line";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, EngineSpeechUnderPageTest,
    ::testing::Values(Speech_under_page_case{"Exit", "Exit", nullptr, nullptr,
                                             "A crate with the lighthouse mark on it.", 1},
                      Speech_under_page_case{"Save", "Save", "Save_button", nullptr,
                                             "A crate with the lighthouse mark on it.", 1},
                      Speech_under_page_case{"Phone", "Phone", "Phone_button", nullptr,
                                             "A crate with the lighthouse mark on it.", 1},
                      Speech_under_page_case{"Settings_French", "Settings", "Settings_button",
                                             "Language_right_arrow",
                                             "Une caisse marquée du signe du phare.", 1},
                      Speech_under_page_case{"Settings_Large", "Settings", "Settings_button",
                                             "Interface_scale_right_arrow",
                                             "A crate with the lighthouse mark on it.", 1.5}),
    [](const ::testing::TestParamInfo<Speech_under_page_case>& param) {
        return std::string(param.param.name);
    });

// ---- A page's pause, by what a script counts ----

// The sample game after its opening, run frame by frame, with a script of the test's own and,
// when asked for, the Exit page opened over it by escape and closed by escape again.
class Paged_script_run : public Menu_run {
  public:
    /// One frame; then `seen` notes the first frame each of the signals <id>:signal was there.
    void frame(const std::vector<std::string>& watched) {
        input.run(1);
        ++frames;
        for (const std::string& id : watched)
            if (content().signal(id, "signal"))
                seen.try_emplace(id, frames);
    }
    /// The Exit page over play for `frames_open` frames.
    void page(int frames_open, const std::vector<std::string>& watched) {
        ASSERT_TRUE(play.open_exit()) << "the Exit page did not open";
        ++frames;
        for (int i = 0; i < frames_open - 1; ++i)
            frame(watched);
        input.tap(SDLK_ESCAPE);
        frame(watched);
        ASSERT_TRUE(play.status().is(Status::IDLE)) << "escape did not close the page";
    }

    int frames = 0;
    std::map<std::string, int> seen;
};

// Two waits on one timer end together, one reached before a page of three seconds and one
// after it: the timer's start stands still under the page, as the waits do.
TEST(EnginePagePauseTest, WaitsOnOneTimerEndTogetherReachedBeforeOrAfterAPage) {
    Paged_script_run run;
    ASSERT_TRUE(run.started) << "the opening did not end";
    const std::vector<std::string> watched = {"before_page", "after_page"};
    launch_script(run.content(), "early",
                  {{"timer", {"t1"}}, {"wait", {"t1", "6"}}, {"emit", {"before_page"}}});
    for (int i = 0; i < 60; ++i)
        run.frame(watched);
    run.page(180, watched);
    for (int i = 0; i < 30; ++i)
        run.frame(watched);
    launch_script(run.content(), "late", {{"wait", {"t1", "6"}}, {"emit", {"after_page"}}});
    for (int i = 0; i < 900 && run.seen.size() < 2; ++i)
        run.frame(watched);
    ASSERT_EQ(run.seen.size(), 2u) << "a wait never ended";
    EXPECT_EQ(run.seen["before_page"], run.seen["after_page"])
        << "frames apart; the page stood 180";
    EXPECT_NEAR(run.seen["before_page"], 360 + 180, 2) << "six seconds of play and the page";
}

// A line, the sounds played beside it and a move at 12 frames a second keep their order and
// their spacing across a page: each comes as many frames later as the page stood, and the
// moved crate goes on from where it stood when the page opened.
TEST(EnginePagePauseTest, ALineItsSoundsAndATimedMoveKeepTheirOrderAcrossAPage) {
    const std::vector<std::string> watched = {"gull_played", "splash_played", "door_played"};
    const Steps steps = {{"talk", {"mara", "The_lamp_has_been_dark_for_three_nights"}},
                         {"play", {"gull"}},
                         {"emit", {"gull_played"}},
                         {"move", {"crate", "1300", "830", "2250", "2"}},
                         {"wait", {"1"}},
                         {"play", {"splash"}},
                         {"emit", {"splash_played"}},
                         {"wait", {}},
                         {"play", {"door"}},
                         {"emit", {"door_played"}}};
    const Point target(1300, 830);
    // the frames at which the line went and the crate arrived, then the watched signals
    auto played = [&](bool paged, Point* before_page, Point* after_page) {
        Paged_script_run run;
        EXPECT_TRUE(run.started) << "the opening did not end";
        std::map<std::string, int> at;
        if (!run.started)
            return at;
        auto crate = run.content().get<Component::Position>("crate", "position");
        launch_script(run.content(), "beside_the_line", steps);
        auto note = [&] {
            if (!run.content().request<Component::Base>(Key::comment_0_image) &&
                run.seen.contains("gull_played"))
                at.try_emplace("line_gone", run.frames);
            if (crate->value() == target)
                at.try_emplace("crate_arrived", run.frames);
        };
        for (int i = 0; i < 40; ++i) {
            run.frame(watched);
            note();
        }
        if (paged) {
            *before_page = crate->value();
            run.page(180, watched);
            *after_page = crate->value();
            note();
        }
        for (int i = 0; i < 900 && !run.seen.contains("door_played"); ++i) {
            run.frame(watched);
            note();
        }
        at.insert(run.seen.begin(), run.seen.end());
        return at;
    };
    Point before_page;
    Point after_page;
    const auto unpaged = played(false, nullptr, nullptr);
    const auto paged = played(true, &before_page, &after_page);
    for (const char* event :
         {"gull_played", "splash_played", "crate_arrived", "line_gone", "door_played"}) {
        SCOPED_TRACE(event);
        ASSERT_TRUE(unpaged.contains(event) && paged.contains(event)) << "never came";
        // the sound played at once came before the page; all else comes the page's time later
        const int page_frames = std::string(event) == "gull_played" ? 0 : 180;
        EXPECT_NEAR(paged.at(event) - unpaged.at(event), page_frames, 2);
    }
    EXPECT_LT(unpaged.at("splash_played"), unpaged.at("crate_arrived"));
    EXPECT_LT(unpaged.at("crate_arrived"), unpaged.at("line_gone"));
    EXPECT_LE(unpaged.at("line_gone"), unpaged.at("door_played"));
    EXPECT_LE(std::abs(after_page.x() - before_page.x()), 20.0 + 1e-9)
        << "the crate jumped from " << before_page.x() << " to " << after_page.x()
        << " across the page";
}

// ---- Notices over a page ----

// Whether the render list of this frame draws the banner of `entity`: its pill and its text,
// neither clear.
bool banner_drawn(const Content& content, const std::string& entity) {
    System::Graphic::Render_list list;
    System::Graphic::build_render_list(content, System::camera_view(content), list);
    bool back = false;
    bool text = false;
    for (const auto& e : list) {
        back = back || (e.image->entity() == entity + "_back" && e.image->alpha() > 0);
        text = text || (e.image->entity() == entity && e.image->alpha() > 0);
    }
    return back && text;
}

// A script shows five notices, then a message page, whose panel leaves room above it for one
// banner: the others wait off the screen, their time standing still. Once the page is closed
// all five are drawn in their rows, the first for the time it had left and the others for as
// much longer as the page kept them off.
TEST(EngineMenuTest, NoticesShownBeforeAScriptsMessageAreAllSeenWithTheirTime) {
    Paged_script_run run;
    ASSERT_TRUE(run.started) << "the opening did not end";
    Steps steps;
    for (int n = 1; n <= 5; ++n)
        steps.push_back({"notify", {"Notice_" + std::to_string(n), "20"}});
    steps.push_back({"message", {"radio_dark"}});
    launch_script(run.content(), "notices", steps);
    ASSERT_TRUE(run.input.run_until(
        [&](Content&) {
            return run.play.status().is(Status::IN_MENU) && run.play.shown() == "Message";
        },
        10))
        << "the message page did not open";
    // the banners by their texts
    std::vector<std::string> banners(5);
    for (const auto& [id, c] : run.content().components("notification"))
        if (auto text = Component::cast<Text>(c); text && text->value().starts_with("Notice_"))
            banners[std::size_t(std::stoi(text->value().substr(7)) - 1)] = id.entity();
    for (const std::string& banner : banners)
        ASSERT_FALSE(banner.empty()) << "a notice was not filed";
    run.input.run(180);
    run.play.click("Ok_alone_button");
    ASSERT_TRUE(run.play.status().is(Status::IDLE)) << "the message page did not close";
    const int page_frames = 180 + 3;

    // from the frame after the page closed, frame by frame: each banner drawn until it ends
    std::vector<int> drawn(5, 0);
    for (int i = 0; i < 1800; ++i) {
        int up = 0;
        for (std::size_t n = 0; n < banners.size(); ++n) {
            const bool shown = banner_drawn(run.content(), banners[n]);
            if (i < 2 && !shown)
                ADD_FAILURE() << banners[n] << " not drawn in frame " << i << " after the page";
            drawn[n] += shown ? 1 : 0;
            up += run.content().request<Component::Base>(banners[n], "notification") ? 1 : 0;
        }
        if (up == 0)
            break;
        run.input.run(1);
    }
    // the first stood above the panel: twenty seconds less the page and the frames before it
    const int first = 20 * 60 - page_frames;
    EXPECT_NEAR(drawn[0], first, 20);
    for (std::size_t n = 1; n < banners.size(); ++n)
        EXPECT_NEAR(drawn[n] - drawn[0], page_frames, 4)
            << banners[n] << " kept off under the page, then drawn " << drawn[n] << " frames";
}

} // namespace
