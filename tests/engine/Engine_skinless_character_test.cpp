// The sample game with Ferran written without his skin, over SDL's own queue: he is never drawn
// and no player reaches him, yet scripts walk Mara to him (his relative view turns with the side
// his file gives), play his verbs (his look's remark, his talk's dialog) and turn, pose, move,
// hide, show, rescale, save and follow him; none of it stops the game. His relative label stands
// at his feet plus its offset. The play runner's "ground" target walks to him as well. The
// crate's look, read before him, plays his. Made the player, he stops the game where the game
// is read, naming the step that makes him so. Made the follower, without his skin or with the
// sample's (which has no walk sheet), he stays on his bench while Mara walks, and the game saved
// from the Save page is listed on the Load page and loads, every character where it stood.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Base.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/Utils/View.h>

#include "support/Changed_sample.h"
#include "support/Fixed_step_engine.h"
#include "support/Menu_play.h"
#include "support/Own_script.h"
#include "support/Pointer_play.h"
#include "support/Sample_play.h"
#include "support/Scene_window_settings.h"
#include "support/Sdl_input.h"
#include "support/Temp_pref_folder.h"
#include "support/Text.h"
#include "support/Throw_on_fatal.h"
#include "support/Undrawn_frames.h"

namespace {

using namespace Orvane;
namespace fs = std::filesystem;
using Text = Component::Simple<std::string>;

// Ferran's skin in the sample, taken out.
const char* const ferran_skin =
    "skin:\n  head_move_radius: 4\n  mouth: {skin: ferran_mouth, dx_right: -18, dx_left: 18, "
    "dy: 44}\n  head: {skin: ferran_head, positions: [default, down], dx_right: 6, dx_left: -6, "
    "dy: 354}\n  idle: {skin: ferran_idle, positions: [sitting]}\n";

// His file: coordinates [2000, 790], label ["+0", "-560"], view ["-190", "+60"],
// looking_right false: facing left, the view's offset turns to the right of his feet.
const Point ferran_spot(2000, 790);
const Point ferran_label(2000, 230);
const Point ferran_view(2190, 850);

double skinless_distance(const Point& a, const Point& b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

Status skinless_top(const Content& c) {
    return c.get<Component::Status>(Key::game_status)->value();
}

// The crate's look, which the quay reads before him (its objects before its characters), made
// to play his.
const Orvane::Test::Sample_change crate_plays_his_look = {
    "data/objects/crate.yaml", "    - func: [remark, A crate with the lighthouse mark on it.]\n",
    "    - trigger: [ferran_look]\n"};

// The sample packed into `scratch` with Ferran written without his skin, and the `more` changes.
std::pair<int, std::string> pack_without_his_skin(const fs::path& scratch,
                                                  std::vector<Orvane::Test::Sample_change> more) {
    more.insert(more.begin(), {"data/characters/ferran.yaml", ferran_skin, ""});
    return Orvane::Test::pack_changed_sample(scratch, more);
}

// The entities of his drawn in this frame's render list.
std::vector<std::string> drawn_of_him(Content& c) {
    System::Graphic::Render_list list;
    System::Graphic::build_render_list(c, System::camera_view(c), list);
    std::vector<std::string> his;
    for (const auto& e : list)
        if (e.image->entity().rfind("ferran", 0) == 0)
            his.push_back(e.image->entity());
    return his;
}

// The quay with Ferran written without his skin, packed into the test's folder.
class Skinless_character_test : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto [status, errors] = pack_without_his_skin(pref.root(), {crate_plays_his_look});
        ASSERT_EQ(status, 0) << errors;
        pref.write("config.yaml", Orvane::Test::scene_window_settings("en_US"));
        ASSERT_TRUE(engine.start_up(pref.root() + "/data/"));
        ASSERT_TRUE(Orvane::Test::skip_sample_opening(input, content()))
            << "the opening did not end";
        // no pixel is read: what is drawn is checked on the render list
        undrawn.emplace();
    }
    void TearDown() override {
        undrawn.reset();
        engine.tear_down();
    }

    Content& content() { return engine.content(); }
    Point mara() { return content().get<Component::Position>("mara_body", "position")->value(); }

    /// Runs `steps` as a script of the test's own until it is over and Mara stands still (at
    /// most `budget` frames).
    bool play_script(const Orvane::Test::Steps& steps, int budget = 900) {
        auto script = Orvane::Test::launch_script(content(), "Cue", steps);
        return input.run_until(
            [&](Content& c) {
                return !script->on() && !c.request<Component::Base>("mara", "path");
            },
            budget);
    }

    /// Saves the game to slot `slot` as the Save page does, and waits for the file.
    void save_to(const std::string& slot) {
        content().set<Text>(Key::savegame_id, slot);
        content().emit(Key::game_save);
        input.run(3);
    }

    /// Loads slot `slot` as the Load page does (the game started again from the save), and
    /// waits until the player has the game back; false when that does not come.
    bool load_from(const std::string& slot) {
        Content& c = content();
        c.set<Text>(Key::savegame_id, slot);
        c.emit(Key::game_load);
        input.run(2);
        return input.run_until(
            [](Content& s) {
                auto restoring = s.request<Component::Action>(Key::saved_game_action);
                return !s.request<Component::Base>(Key::game_new_room) &&
                       skinless_top(s) == Status::IDLE && !(restoring && restoring->on()) &&
                       !s.get<Component::Image>(Key::blackscreen_image)->on();
            },
            900);
    }

    /// Runs `play` with fatal checks thrown: one that fails is the test's failure.
    template <typename Play> void expect_no_stop(Play&& play) {
        const Orvane::Test::Throwing_fatal_checks throwing;
        try {
            play();
        } catch (const Orvane::Test::Fatal_check& fatal) {
            FAIL() << "the game stopped at " << fatal.where() << ": " << fatal.what();
        }
    }

    Orvane::Test::Temp_pref_folder pref;
    Orvane::Test::Fixed_step_engine engine;
    Orvane::Test::Sdl_input input{engine};
    std::optional<Orvane::Test::Undrawn_frames> undrawn;
};

TEST_F(Skinless_character_test, ScriptsWalkToHimAndPlayHisVerbsThoughNoPlayerReachesHim) {
    expect_no_stop([&] {
        Content& c = content();
        // nothing of him is drawn, and he has no picture a click could meet
        EXPECT_FALSE(c.request<Component::Base>("ferran_head", "image"));
        EXPECT_FALSE(c.request<Component::Base>("ferran", "image"));
        EXPECT_EQ(drawn_of_him(c), std::vector<std::string>{});

        EXPECT_EQ(c.get<Component::Position>("ferran", "label")->value(), ferran_label);
        EXPECT_EQ(c.get<Component::Position>("ferran", "view")->value(), ferran_view);

        // a script walks Mara to him
        ASSERT_TRUE(play_script({{"goto", {"ferran"}}})) << "the walk did not end";
        EXPECT_LT(skinless_distance(mara(), ferran_view), 6)
            << "Mara stands at (" << mara().x() << ", " << mara().y() << ")";

        // his look, triggered: the remark is said
        ASSERT_TRUE(play_script({{"trigger", {"ferran_look"}}, {"wait", {"0.2"}}}));
        EXPECT_TRUE(c.request<Component::Image>(Key::comment_0_image)) << "no remark said";
        ASSERT_TRUE(input.run_until(
            [](Content& s) { return !s.request<Component::Base>(Key::comment_0_image); }, 900));

        // his talk, as a player's action plays it: Mara walks to him and his dialog opens
        c.set<Component::Variable>(Key::character_triggered_action,
                                   c.get<Component::Action>("ferran_move", "action"));
        EXPECT_TRUE(
            input.run_until([](Content& s) { return skinless_top(s) == Status::DIALOG; }, 900))
            << "his dialog did not open";
    });
}

// A script read before him plays his verb, as the reader's warning on his missing skin says:
// the crate's look, the player's action, has his remark said.
TEST_F(Skinless_character_test, AScriptReadBeforeHimPlaysHisVerb) {
    expect_no_stop([&] {
        Content& c = content();
        EXPECT_EQ(Orvane::Test::steps_of(*c.get<Component::Action>("crate_look", "action")),
                  std::vector<std::string>{"trigger:[ferran_look]"});
        c.set<Component::Variable>(Key::character_triggered_action,
                                   c.get<Component::Action>("crate_look", "action"));
        EXPECT_TRUE(input.run_until(
            [](Content& s) { return s.request<Component::Image>(Key::comment_0_image) != nullptr; },
            120))
            << "his remark was not said";
    });
}

// Every step that reads a character's pictures, on him: each plays, and the game goes on.
TEST_F(Skinless_character_test, StepsOnHimThatNeedPicturesPlayWithoutThem) {
    struct Case {
        const char* what;
        Orvane::Test::Steps steps;
    };
    const std::vector<Case> cases = {
        {"he turns to Mara", {{"look", {"ferran", "mara"}}}},
        {"Mara turns to him", {{"look", {"mara", "ferran"}}}},
        {"he talks", {{"talk", {"ferran", "Hello there."}}}},
        {"he takes a pose", {{"play", {"ferran", "sitting", "0.5"}}}},
        {"his pose stopped", {{"stop", {"ferran"}}}},
        {"he is hidden", {{"hide", {"ferran"}}}},
        {"he is shown", {{"show", {"ferran"}}}},
        {"he is scaled", {{"rescale", {"ferran", "0.5"}}}},
        {"he is scaled over time", {{"rescale", {"ferran", "2", "0.5"}}, {"wait", {}}}},
        {"he is scaled smoothly", {{"rescale60fps", {"ferran", "0.5", "0.5"}}, {"wait", {}}}},
        {"he is moved", {{"move", {"ferran", "1900", "800", "true"}}}},
        {"he is moved at a fixed depth", {{"move", {"ferran", "1900", "800", "2000", "false"}}}},
        {"he follows Mara for a while", {{"control", {"mara", "ferran"}}, {"wait", {"2.5"}}}},
        {"Mara alone again", {{"control", {"mara"}}}},
    };
    expect_no_stop([&] {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.what);
            EXPECT_TRUE(play_script(k.steps)) << "the script did not end";
            input.run(30);
        }
        // a controller's player: every object's view is measured for its reach each frame
        content()
            .request<Component::Simple<Input_mode>>(Fast_access_component::INTERFACE_INPUT_MODE)
            ->set(Input_mode::GAMEPAD);
        input.run(30);
    });
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(input.ended()) << "the game ended";
    // shown, he is still drawn nowhere
    EXPECT_EQ(drawn_of_him(content()), std::vector<std::string>{});
    EXPECT_EQ(content().get<Component::Position>("ferran", "position")->value(), Point(1900, 800));
    // facing left, the view is to the right of his feet
    EXPECT_EQ(content().get<Component::Position>("ferran", "view")->value(), Point(2090, 860));
}

// Moved by a script, then saved and loaded: he stands where the script put him, and nothing
// that restores the characters' places stops on him.
TEST_F(Skinless_character_test, HisPlaceGoesThroughASaveAndALoad) {
    expect_no_stop([&] {
        Content& c = content();
        ASSERT_TRUE(play_script({{"move", {"ferran", "1900", "800", "true"}}}));
        save_to("1");
        ASSERT_NE(pref.read("save_1.yaml").find("\"ferran\""), std::string::npos)
            << pref.read("save_1.yaml");
        c.get<Component::Position>("ferran", "position")->set(ferran_spot);
        ASSERT_TRUE(load_from("1")) << "the save was not loaded";
        input.run(30);
    });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(content().get<Component::Position>("ferran", "position")->value(), Point(1900, 800));
}

// A timed rescale of him scales nothing, yet holds its script exactly as long as the same step
// holds one of a picture (the rope's, at its own size): the scene keeps its pace.
TEST_F(Skinless_character_test, HisTimedRescaleHoldsItsScriptAsLongAsAPictures) {
    expect_no_stop([&] {
        Content& c = content();
        const std::string scale = std::to_string(c.get<Component::Image>("rope", "image")->scale());
        Orvane::Test::launch_script(
            c, "His", {{"rescale", {"ferran", "2", "1"}}, {"wait", {}}, {"emit", {"his_done"}}});
        Orvane::Test::launch_script(
            c, "Its", {{"rescale", {"rope", scale, "1"}}, {"wait", {}}, {"emit", {"its_done"}}});
        const int start = input.frames();
        ASSERT_TRUE(input.run_until(
            [](Content& s) {
                return s.signal("his_done", "signal") || s.signal("its_done", "signal");
            },
            120))
            << "neither script went on";
        EXPECT_TRUE(c.signal("his_done", "signal")) << "his script is held longer";
        EXPECT_TRUE(c.signal("its_done", "signal")) << "his script went on first";
        // twelve animation frames and a half: about a second
        EXPECT_GE(input.frames() - start, 55) << "his script was not held";
        EXPECT_FALSE(c.request<Component::Base>("ferran", "image"));
    });
}

// Hidden by a script, he is written under no "hidden" in a save: nothing of him is drawn to
// hide. A save that lists him there (as the game wrote it while he had his skin) loads, the
// step that restores it kept and doing nothing to him, without a word.
TEST_F(Skinless_character_test, HidingHimGoesThroughASaveAndALoad) {
    std::string warnings;
    expect_no_stop([&] {
        ASSERT_TRUE(play_script({{"hide", {"ferran"}}}));
        save_to("1");
        const std::string saved = pref.read("save_1.yaml");
        const std::size_t hidden = saved.find("\nhidden:\n");
        ASSERT_NE(hidden, std::string::npos) << saved;
        EXPECT_EQ(saved.find("\"ferran\"", hidden), std::string::npos) << saved;

        pref.write("save_1.yaml",
                   Orvane::Test::replaced(saved, "\nhidden:\n", "\nhidden:\n  - \"ferran\"\n"));
        testing::internal::CaptureStderr();
        const bool loaded = load_from("1");
        input.run(30);
        warnings = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(loaded) << "the save was not loaded\n" << warnings;
        const std::vector<std::string> restoring =
            Orvane::Test::steps_of(content().request<Component::Action>(Key::saved_game_action));
        EXPECT_NE(std::find(restoring.begin(), restoring.end(), "hide:[ferran]"), restoring.end());
    });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(warnings.find("ferran"), std::string::npos) << warnings;
    EXPECT_FALSE(input.ended()) << "the game ended";
    EXPECT_EQ(drawn_of_him(content()), std::vector<std::string>{});
}

// Made the player, he would be drawn and walk: the step that makes him so stops the game where
// it is read, naming its file and line, whatever is read first: a room's script, a function of
// the init file (read before any room, his file before his room), or a call of one that gives
// him (an object's verb, read before the room's characters).
TEST(Skinless_character_player_DeathTest, TheStepMakingHimThePlayerStopsWhereItIsRead) {
    struct Case {
        const char* what;
        std::vector<Orvane::Test::Sample_change> changes;
        const char* message;
    };
    const Case cases[] = {
        {"the quay's start",
         {{"data/rooms/quay.yaml", "control: [mara, pip]", "control: [ferran, pip]"}},
         "data/rooms/quay.yaml:81: in script start:action, control: ferran has no skin "
         "(data/characters/ferran.yaml): the player is drawn and walks, so a character made the "
         "player needs one; give ferran a skin, or make another character the player"},
        {"the init file's function",
         {{"data/init.yaml", "functions:\n",
           "functions:\n  - id: become_ferran\n    effect:\n      - control: [ferran]\n"}},
         "data/init.yaml:31: in script Become_ferran:function, control: ferran has no skin "
         "(data/characters/ferran.yaml)"},
        {"a call of the init file's function that gives him",
         {{"data/init.yaml", "functions:\n",
           "functions:\n  - id: become\n    effect:\n      - control: [ARG0]\n"},
          {"data/objects/rope.yaml", "func: [remark, A good length of rope.]",
           "func: [become, ferran]"}},
         "data/objects/rope.yaml:18: in script rope_look:action, func become, control: ferran has "
         "no skin (data/characters/ferran.yaml)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Orvane::Test::Temp_pref_folder pref;
        const auto [status, errors] = pack_without_his_skin(pref.root(), k.changes);
        ASSERT_EQ(status, 0) << errors;
        const std::string folder = pref.root() + "/data/";
        // The child forks from here rather than running the test again from its start, which
        // would pack the game once for each case up to this one: this process starts no thread
        // (the packer runs as a process of its own, and the engine starts in the child).
        GTEST_FLAG_SET(death_test_style, "fast");
        EXPECT_EXIT(
            {
                Orvane::Test::Fixed_step_engine engine;
                (void)engine.start_up(folder);
                for (int frame = 0; frame < 3; ++frame)
                    engine.run();
                std::_Exit(0);
            },
            testing::ExitedWithCode(1), Orvane::Test::literal(k.message));
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
}

// A player with a skin beside him as the follower: read and played, he stays where he is.
TEST(Skinless_character_player, AFollowerWithoutASkinIsNoPlayer) {
    const Orvane::Test::Temp_pref_folder pref;
    const auto [status, errors] = pack_without_his_skin(
        pref.root(), {{"data/rooms/quay.yaml", "control: [mara, pip]", "control: [pip, ferran]"}});
    ASSERT_EQ(status, 0) << errors;
    pref.write("config.yaml", Orvane::Test::scene_window_settings("en_US"));
    Orvane::Test::Fixed_step_engine engine;
    ASSERT_TRUE(engine.start_up(pref.root() + "/data/"));
    Orvane::Test::Sdl_input input{engine};
    Content& c = engine.content();
    {
        const Orvane::Test::Throwing_fatal_checks throwing;
        try {
            EXPECT_TRUE(Orvane::Test::skip_sample_opening(input, c)) << "the opening did not end";
            const Orvane::Test::Undrawn_frames undrawn;
            input.run(150);
        } catch (const Orvane::Test::Fatal_check& fatal) {
            ADD_FAILURE() << "the game stopped at " << fatal.where() << ": " << fatal.what();
        }
    }
    EXPECT_EQ(c.value<Text>(Key::player_name, std::string()), "pip");
    EXPECT_EQ(c.value<Text>(Key::follower_name, std::string()), "ferran");
    EXPECT_EQ(c.get<Component::Position>("ferran", "position")->value(), ferran_spot);
    engine.tear_down();
}

// Whether the body of character `id` is drawn in this frame where its position puts it.
bool body_drawn_at_its_place(Content& c, const std::string& id) {
    const View view = System::camera_view(c);
    System::Graphic::Render_list list;
    System::Graphic::build_render_list(c, view, list);
    auto body = c.get<Component::Image>(id + "_body", "image");
    const View::Placement placed = view.place(c.get<Component::Position>(id, "position")->value(),
                                              body->origin(), body->scale(), false);
    for (const auto& e : list)
        if (e.image->entity() == id + "_body")
            return std::abs(e.x0 - placed.top_left.x()) < 0.5 &&
                   std::abs(e.y0 - placed.top_left.y()) < 0.5;
    return false;
}

// Made the follower, Ferran cannot walk: written without a skin, or with the sample's, which has
// no walk sheet. Mara walks off and he stays on his bench; the game saved from the Save page is
// listed on the Load page, and loaded after Mara has walked elsewhere it has her back where she
// was saved, him on his bench and still the follower, each drawn where they stand (he not at
// all without a skin); she walks on, and he still stays.
TEST(Skinless_character_follower, AFollowerThatCannotWalkStaysAndItsSavesLoad) {
    struct Case {
        const char* what;
        bool skin;
    };
    for (const Case& k : {Case{"without his skin", false}, Case{"without a walk sheet", true}}) {
        SCOPED_TRACE(k.what);
        const Orvane::Test::Temp_pref_folder pref;
        std::string data = Orvane::Test::sample_data();
        if (!k.skin) {
            const auto [status, errors] = pack_without_his_skin(pref.root(), {});
            ASSERT_EQ(status, 0) << errors;
            data = pref.root() + "/data/";
        }
        pref.write("config.yaml", Orvane::Test::scene_window_settings("en_US"));
        Orvane::Test::Menu_engine engine;
        ASSERT_TRUE(engine.start_up(data));
        Orvane::Test::Sdl_input input{engine};
        Orvane::Test::Menu_play play{engine, input};
        Content& c = engine.content();
        // no pixel is read: what is drawn is checked on the render list
        std::optional<Orvane::Test::Undrawn_frames> undrawn(std::in_place);
        const Orvane::Test::Throwing_fatal_checks throwing;
        try {
            ASSERT_TRUE(Orvane::Test::skip_sample_opening(input, c)) << "the opening did not end";
            auto script = Orvane::Test::launch_script(c, "Cue", {{"control", {"mara", "ferran"}}});
            ASSERT_TRUE(input.run_until([&](Content&) { return !script->on(); }, 60));
            ASSERT_EQ(c.value<Text>(Key::follower_name, std::string()), "ferran");

            // Mara walks off, far beyond where a follower sets off, and a second and more go by
            const Point saved_at(2450, 760);
            ASSERT_TRUE(Orvane::Test::walk_mara_to(input, c, saved_at, false))
                << "Mara did not get there";
            input.run(90);
            EXPECT_EQ(c.get<Component::Position>("ferran", "position")->value(), ferran_spot);
            EXPECT_FALSE(c.request<Component::Base>("ferran", "path"));

            // saved from the Save page
            ASSERT_TRUE(play.open_exit());
            play.click("Save_button");
            play.click("Save_1_button");
            ASSERT_EQ(play.shown(), "Saved");
            play.click("Ok_alone_button");
            ASSERT_TRUE(play.status().is(Status::IDLE));
            EXPECT_NE(pref.read("save_1.yaml").find("follower: \"ferran\""), std::string::npos)
                << pref.read("save_1.yaml");
            const Point mara_saved = Orvane::Test::mara_feet(c);

            // elsewhere, then the Load page lists the save, and it loads
            ASSERT_TRUE(Orvane::Test::walk_mara_to(input, c, Point(1500, 950), false));
            ASSERT_TRUE(play.open_exit());
            play.click("Load_button");
            ASSERT_EQ(play.shown(), "Load");
            ASSERT_TRUE(Orvane::Test::drawn_this_frame(c, "Load_1_button") &&
                        Orvane::Test::drawn_this_frame(c, "Load_1_slot"))
                << "the Load page does not list the save";
            play.click("Load_1_button");
            ASSERT_EQ(play.shown(), "Wanna_load");
            play.click("Ok_button");
            ASSERT_TRUE(input.run_until(
                [](Content& s) {
                    auto restoring = s.request<Component::Action>(Key::saved_game_action);
                    return !s.request<Component::Base>(Key::game_new_room) &&
                           skinless_top(s) == Status::IDLE && !(restoring && restoring->on()) &&
                           !s.get<Component::Image>(Key::blackscreen_image)->on();
                },
                600))
                << "the save was not loaded";
            input.run(12); // a whole animation frame past the restoring steps

            EXPECT_LT(skinless_distance(Orvane::Test::mara_feet(c), mara_saved), 1);
            EXPECT_TRUE(body_drawn_at_its_place(c, "mara"));
            EXPECT_EQ(c.value<Text>(Key::follower_name, std::string()), "ferran");
            EXPECT_EQ(c.get<Component::Position>("ferran", "position")->value(), ferran_spot);
            if (k.skin)
                EXPECT_TRUE(body_drawn_at_its_place(c, "ferran"));
            else
                EXPECT_EQ(drawn_of_him(c), std::vector<std::string>{});

            // she walks on; he stays
            ASSERT_TRUE(Orvane::Test::walk_mara_to(input, c, Point(1500, 950), false));
            input.run(90);
            EXPECT_EQ(c.get<Component::Position>("ferran", "position")->value(), ferran_spot);
        } catch (const Orvane::Test::Fatal_check& fatal) {
            ADD_FAILURE() << "the game stopped at " << fatal.where() << ": " << fatal.what();
        }
        undrawn.reset();
        engine.tear_down();
    }
}

// The play runner's "ground" target for him: Mara is walked toward the edge of the view until
// his floor point comes into it, then there; the play ends by the menu's Quit.
TEST(Skinless_character_play, TheRunnersGroundTargetWalksToHim) {
    const Orvane::Test::Temp_pref_folder pref;
    const fs::path scratch = pref.root();
    const auto [status, errors] =
        Orvane::Test::pack_changed_sample(scratch, "data/characters/ferran.yaml", ferran_skin, "");
    ASSERT_EQ(status, 0) << errors;
    const char* build = std::getenv("ORVANE_BUILD_DIR");
    ASSERT_NE(build, nullptr) << "run through ctest";
    const fs::path play = scratch / "ferran.play";
    std::ofstream(play, std::ios::binary) << "setting locale: en_US\n"
                                             "wait status CUTSCENE\n"
                                             "frames 30\n"
                                             "key Escape\n"
                                             "key Escape\n"
                                             "wait idle\n"
                                             "wait start:action off\n"
                                             "click ground ferran\n"
                                             "wait mara:path absent\n"
                                             "key Escape\n"
                                             "wait menu Exit\n"
                                             "click entry Quit_button\n";
    fs::create_directories(scratch / "tmp");
    const std::string command = "env -u ORVANE_BUILD_DIR TMPDIR=" + (scratch / "tmp").string() +
                                " " + build + "/tests/orvane-play " + (scratch / "data").string() +
                                " " + play.string() + " > /dev/null 2> " +
                                (scratch / "errors.txt").string();
    const int run = std::system(command.c_str());
    std::ifstream said(scratch / "errors.txt", std::ios::binary);
    const std::string errors_said{std::istreambuf_iterator<char>(said), {}};
    ASSERT_TRUE(WIFEXITED(run));
    EXPECT_EQ(WEXITSTATUS(run), 0) << errors_said;
}

} // namespace
