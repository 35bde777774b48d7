// A game saved where the characters' own files do not put them, then loaded from the Load page
// or resumed at the next start, played through SDL's own queue, headless: every character is
// drawn (read back from the renderer) where its one position says; the doorway, seen free beside
// Mara, is clicked and entered; the controller steers her to the lock box; and a save made after
// a walk holds where she walked to. A save on the lighthouse's stair stands on its step and walks
// on up; one in Ferran's dialog offers its choices again; and a player's save that puts Mara far
// outside the room, or past the numbers a game gives, or the crate in a state it lacks, is
// resumed with the game's own place and state, warned about once in a run however often it is
// read. Ferran, parked off the room by a script, stays parked through a save and a restart.

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Base.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/Utils/View.h>

#include "support/Controller_play.h"
#include "support/Fixed_step_engine.h"
#include "support/Own_script.h"
#include "support/Pointer_play.h"
#include "support/Sample_play.h"
#include "support/Scene_window_settings.h"
#include "support/Screen_probes.h"
#include "support/Sdl_input.h"
#include "support/Temp_pref_folder.h"
#include "support/Virtual_controller.h"

namespace {

using namespace Orvane;
using Text = Component::Simple<std::string>;

// Where the character files put Mara and Pip.
const Point mara_file_spot(1400, 900);
const Point pip_file_spot(1260, 930);

Status load_test_top(const Content& c) {
    return c.get<Component::Status>(Key::game_status)->value();
}

Point load_test_position(const Content& c, const std::string& id) {
    return c.get<Component::Position>(id, "position")->value();
}

double load_test_distance(const Point& a, const Point& b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// The room is `room`, loaded and faded in, the restoring script over, the player free.
bool settled_in(const Content& c, const std::string& room) {
    auto restoring = c.request<Component::Action>(Key::saved_game_action);
    return c.value<Text>(Key::game_current_room, std::string()) == room &&
           !c.request<Component::Base>(Key::game_new_room) && load_test_top(c) == Status::IDLE &&
           !(restoring && restoring->on()) &&
           !c.get<Component::Image>(Key::blackscreen_image)->on();
}

// Every character with pictures is drawn where its one position says: its body's picture is
// placed from <c>:position in the render list, and shows there on the screen read back.
void expect_bodies_at_positions(const Content& content) {
    const View view = System::camera_view(content);
    System::Graphic::Render_list list;
    System::Graphic::build_render_list(content, view, list);
    const Orvane::Test::Screen screen;
    int characters = 0;
    for (const auto& [key, group] : content.components("group")) {
        const std::string& c = group->entity();
        auto body = content.request<Component::Image>(c + "_body", "image");
        if (group->is_system() || !body)
            continue;
        SCOPED_TRACE(c);
        ++characters;
        const Point at = load_test_position(content, c);
        const auto* drawn = Orvane::Test::find_entry(list, c + "_body");
        ASSERT_NE(drawn, nullptr) << "the body is not drawn; its position is (" << at.x() << ", "
                                  << at.y() << ")";
        const View::Placement placed = view.place(at, body->origin(), body->scale(), false);
        EXPECT_NEAR(drawn->x0, placed.top_left.x(), 0.5)
            << "the body is drawn at x " << drawn->x0 << ", its position (" << at.x() << ", "
            << at.y() << ") puts it at " << placed.top_left.x();
        EXPECT_NEAR(drawn->y0, placed.top_left.y(), 0.5)
            << "the body is drawn at y " << drawn->y0 << ", its position puts it at "
            << placed.top_left.y();
        const bool walking = content.get<Component::Boolean>(c, "walking")->value();
        // drawn smaller than its picture, the body blends as many picture pixels as it shrinks
        const int blend = int(std::ceil(body->width() / (drawn->x1 - drawn->x0)));
        const auto points =
            Orvane::Test::probes(list, c + "_body",
                                 Orvane::Test::Picture("images/characters/" + c +
                                                       (walking ? "_walk" : "_idle") + ".png"),
                                 6, Orvane::Test::unseen_in(content), std::max(1, blend));
        EXPECT_GE(points.size(), 2u) << "too few flat points of the body on screen";
        Orvane::Test::expect_probes(screen, points);
    }
    EXPECT_GE(characters, 2) << "Mara and Pip at least";
}

// The line a save file holds for the position of `id`, as the saved point rounds it.
std::string saved_line(const Point& p, const std::string& id) {
    std::ostringstream line;
    line << "{ id: \"" << id << "\", value: [" << std::lround(p.x()) << ", " << std::lround(p.y())
         << "] }";
    return line.str();
}

// Waits until the save read at the start is resumed in `room` (see settled_in), then for a
// whole animation frame past the restoring steps; false when it is not resumed.
bool resumed_in(Orvane::Test::Sdl_input& input, const std::string& room) {
    if (!input.run_until([&](Content& s) { return settled_in(s, room); }, 300))
        return false;
    input.run(12);
    return true;
}

// Readies a start of the sample game from the per-user folder `pref`: English in a 1920 x 1080
// window, controllers heard though the dummy window never has focus. False without the game.
bool ready_to_start(const Orvane::Test::Temp_pref_folder& pref) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    pref.write("config.yaml", Orvane::Test::scene_window_settings("en_US"));
    return !Orvane::Test::sample_data().empty();
}

// A save of the player's on the quay, Mara at `place` ("x, y") and the states `states` (lines
// of the list, or none), the view on the quay's middle.
std::string player_save(const std::string& place, const std::string& states = "") {
    return "date: 50\ntime: 12.500000\nroom: \"quay\"\nplayer: \"mara\"\n"
           "camera: 480.000000\ninventory:\nmusic_positions:\ncharacters:\n"
           "  - { id: \"mara\", value: true }\nstates:\n" +
           states + "signals:\npositions:\n  - { id: \"mara\", value: [" + place +
           "] }\nintegers:\nhidden:\nactive_animations:\n";
}

// Starts the sample game in `engine`: what it wrote to standard error meanwhile, or nothing
// when it did not start.
std::optional<std::string> start_up_warnings(Orvane::Test::Fixed_step_engine& engine) {
    ::testing::internal::CaptureStderr();
    const bool started = engine.start_up(Orvane::Test::sample_data());
    std::string warnings = ::testing::internal::GetCapturedStderr();
    if (!started)
        return std::nullopt;
    return warnings;
}

// The game saved into the slot `slot`, then quit; whether the run ended.
bool save_and_quit(Orvane::Test::Sdl_input& input, Content& c, const std::string& slot) {
    c.set<Text>(Key::savegame_id, slot);
    c.emit(Key::game_save);
    c.emit(Key::game_exit);
    input.run(2);
    return input.ended();
}

// Waits for the menu entry to be shown and still, then clicks it; false when it is not shown.
bool pick_menu_entry(Orvane::Test::Sdl_input& input, const std::string& entry) {
    if (!input.run_until(
            [&](Content& c) { return Orvane::Test::Sdl_input::point_of(c, entry).has_value(); },
            120))
        return false;
    input.run(10); // the page glides in
    return input.click_on(entry);
}

// Played by mouse from the end of the opening.
class Load_by_mouse_test : public Orvane::Test::Pointer_play {
  protected:
    // Waits for the menu entry to be shown and still, then clicks it.
    void pick_entry(const std::string& entry) {
        ASSERT_TRUE(pick_menu_entry(input, entry)) << entry << " is not shown";
    }

    void open_menu() {
        input.tap(SDLK_ESCAPE);
        ASSERT_TRUE(until([](Content& c) { return load_test_top(c) == Status::IN_MENU; }, 30));
    }

    // Escape, Save, the slot, over an older save when `over`, then the Saved page's Ok, back
    // to the status `back`.
    void save_to(const std::string& slot, bool over, Status back = Status::IDLE) {
        ASSERT_NO_FATAL_FAILURE(open_menu());
        ASSERT_NO_FATAL_FAILURE(pick_entry("Save_button"));
        ASSERT_NO_FATAL_FAILURE(pick_entry("Save_" + slot + "_button"));
        if (over) {
            ASSERT_NO_FATAL_FAILURE(pick_entry("Ok_button"));
        }
        ASSERT_NO_FATAL_FAILURE(pick_entry("Ok_alone_button"));
        ASSERT_TRUE(until([back](Content& c) { return load_test_top(c) == back; }, 60));
    }

    // Escape, Load, the slot, Ok; until the saved room is back and the player has the game
    // (or, with `in_dialog`, the dialog saved is offered again).
    void load_from(const std::string& slot, const std::string& room, bool in_dialog = false) {
        ASSERT_NO_FATAL_FAILURE(open_menu());
        ASSERT_NO_FATAL_FAILURE(pick_entry("Load_button"));
        ASSERT_NO_FATAL_FAILURE(pick_entry("Load_" + slot + "_button"));
        ASSERT_NO_FATAL_FAILURE(pick_entry("Ok_button"));
        // the new game's black screen first, then the saved room faded in
        ASSERT_TRUE(until(
            [](Content& c) { return c.get<Component::Image>(Key::blackscreen_image)->on(); }, 30));
        if (in_dialog)
            ASSERT_TRUE(until(
                [&](Content& c) {
                    return c.value<Text>(Key::game_current_room, std::string()) == room &&
                           !c.request<Component::Base>(Key::game_new_room) &&
                           load_test_top(c) == Status::DIALOG &&
                           !c.get<Component::Image>(Key::blackscreen_image)->on();
                },
                600))
                << "the save was not loaded, or its dialog not offered again";
        else
            ASSERT_TRUE(until([&](Content& c) { return settled_in(c, room); }, 600))
                << "the save was not loaded";
        input.run(12); // a whole animation frame past the restoring steps
    }

    // The point of `entity`'s picture nearest its middle that no picture drawn above it covers
    // (the cursor aside): where a player who sees the room clicks it.
    std::optional<Point> seen_point(const std::string& entity) {
        System::Graphic::Render_list list;
        System::Graphic::build_render_list(content(), System::camera_view(content()), list);
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const auto& e) { return e.image->entity() == entity; });
        if (it == list.end())
            return std::nullopt;
        const auto unseen = Orvane::Test::unseen_in(content());
        const double mx = (it->x0 + it->x1) / 2;
        const double my = (it->y0 + it->y1) / 2;
        std::optional<Point> best;
        for (double y = it->y0 + 2; y < it->y1 - 2; y += 2)
            for (double x = it->x0 + 2; x < it->x1 - 2; x += 2) {
                const bool covered = std::any_of(it + 1, list.end(), [&](const auto& o) {
                    return o.image->alpha() != 0 && !unseen(o) && x >= o.x0 - 1 && x <= o.x1 + 1 &&
                           y >= o.y0 - 1 && y <= o.y1 + 1;
                });
                if (!covered && (!best || load_test_distance(Point(x, y), Point(mx, my)) <
                                              load_test_distance(*best, Point(mx, my))))
                    best = Point(std::round(x), std::round(y));
            }
        return best;
    }
};

// Saved in front of the open doorway and loaded from the Load page: Mara and Pip are drawn where
// they stood; a click on the doorway where it is seen beside Mara goes in; in the tower, a walk
// moves her one position, and a save then holds where she walked to.
TEST_F(Load_by_mouse_test, ADoorwaySaveLoadedIsDrawnWhereItStoodAndTheDoorwayTakesAClick) {
    // the key's work, as its script does it: the door open and the doorway shown
    content().get<Text>("tower_door", "state")->set("open");
    content().get<Text>("tower_entrance", "state")->set("open");
    ASSERT_TRUE(walk(Point(2450, 760), false));
    ASSERT_TRUE(walk(Point(2700, 700), false));
    input.run(30); // Pip comes along
    const Point mara_saved = load_test_position(content(), "mara");
    const Point pip_saved = load_test_position(content(), "pip");
    ASSERT_GT(load_test_distance(mara_saved, mara_file_spot), 200);
    ASSERT_GT(load_test_distance(pip_saved, pip_file_spot), 200);
    ASSERT_NO_FATAL_FAILURE(save_to("1", false));

    ASSERT_NO_FATAL_FAILURE(load_from("1", "quay"));
    EXPECT_LT(load_test_distance(load_test_position(content(), "mara"), mara_saved), 1);
    EXPECT_LT(load_test_distance(load_test_position(content(), "pip"), pip_saved), 1);
    ASSERT_NO_FATAL_FAILURE(expect_bodies_at_positions(content()));

    // Mara stands before the doorway; its part seen beside her is clicked
    const auto doorway = seen_point("tower_entrance");
    ASSERT_TRUE(doorway) << "nothing of the doorway is seen";
    input.mouse_motion(int(doorway->x()), int(doorway->y()));
    input.run(2);
    input.mouse_button(SDL_BUTTON_LEFT, true, int(doorway->x()), int(doorway->y()));
    input.mouse_button(SDL_BUTTON_LEFT, false, int(doorway->x()), int(doorway->y()));
    ASSERT_TRUE(until([](Content& c) { return settled_in(c, "tower"); }, 300))
        << "the click at (" << doorway->x() << ", " << doorway->y() << ") did not go in; "
        << "the verbs offered are those of \""
        << text(content(), "Interface", "action_choice_target") << "\"";

    // a walk moves the one position, which the next save holds
    const Point to(710, 780);
    ASSERT_TRUE(walk(to, false));
    EXPECT_LT(load_test_distance(load_test_position(content(), "mara"), to), 6);
    input.mouse_motion(960, 40); // off Mara, who shows highlighted under the pointer
    input.run(2);
    ASSERT_NO_FATAL_FAILURE(expect_bodies_at_positions(content()));
    const Point walked = load_test_position(content(), "mara");
    ASSERT_NO_FATAL_FAILURE(save_to("2", false));
    const std::string save = pref.read("save_2.yaml");
    EXPECT_NE(save.find(saved_line(walked, "mara")), std::string::npos)
        << "expected " << saved_line(walked, "mara") << " in:\n"
        << save;
}

// A game saved in the tower by the note, resumed at the next start, played with a controller:
// Mara and Pip are drawn where they were saved, and the stick steers her one position to the
// lock box, whose lock she opens.
TEST(Resume_by_controller_test, ATowerSaveResumedIsDrawnWhereItStoodAndTheLockBoxIsReached) {
    const Orvane::Test::Temp_pref_folder pref;
    ASSERT_TRUE(ready_to_start(pref)) << "ORVANE_BUILD_DIR is not set: run through ctest";

    Point mara_saved;
    Point pip_saved;
    {
        Orvane::Test::Tower_engine engine;
        ASSERT_TRUE(engine.start_up(Orvane::Test::sample_data()));
        Orvane::Test::Sdl_input input(engine);
        ASSERT_TRUE(input.run_until([](Content& c) { return settled_in(c, "tower"); }, 300));
        Content& c = engine.content();
        // by the note, as a walk there would leave her
        mara_saved = c.get<Component::Position>("note", "view")->value();
        c.get<Component::Position>("mara", "position")->set(mara_saved);
        pip_saved = load_test_position(c, "pip");
        ASSERT_GT(load_test_distance(pip_saved, pip_file_spot), 200);
        ASSERT_TRUE(save_and_quit(input, c, "1"));
        engine.tear_down();
    }
    ASSERT_NE(pref.read("save_1.yaml").find(saved_line(mara_saved, "mara")), std::string::npos);

    Orvane::Test::Fixed_step_engine engine;
    ASSERT_TRUE(engine.start_up(Orvane::Test::sample_data()));
    Orvane::Test::Sdl_input input(engine);
    Content& c = engine.content();
    ASSERT_TRUE(resumed_in(input, "tower")) << "the tower save was not resumed";
    EXPECT_LT(load_test_distance(load_test_position(c, "mara"), mara_saved), 1);
    EXPECT_LT(load_test_distance(load_test_position(c, "pip"), pip_saved), 1);
    ASSERT_NO_FATAL_FAILURE(expect_bodies_at_positions(c));

    {
        Orvane::Test::Virtual_controller pad("Xbox Series X Controller", 1118, 736);
        input.run(1);
        ASSERT_TRUE(Orvane::Test::make_current(input, pad, c, "code_box"))
            << "the lock box never came within reach; Mara stands at ("
            << load_test_position(c, "mara").x() << ", " << load_test_position(c, "mara").y()
            << ")";
        // the stick moved her one position toward the box
        const Point box = c.get<Component::Position>("code_box", "view")->value();
        EXPECT_LT(load_test_distance(load_test_position(c, "mara"), box),
                  load_test_distance(mara_saved, box) - 50);
        ASSERT_NO_FATAL_FAILURE(expect_bodies_at_positions(c));
        // B opens the verbs, Y opens the box
        Orvane::Test::press(input, pad, SDL_CONTROLLER_BUTTON_B);
        ASSERT_EQ(load_test_top(c), Status::ACTION);
        Orvane::Test::press(input, pad, SDL_CONTROLLER_BUTTON_Y);
        EXPECT_TRUE(
            input.run_until([](Content& s) { return load_test_top(s) == Status::IN_CODE; }, 300))
            << "the lock box did not show its lock";
    }
    engine.tear_down();
}

// Saved on the lighthouse's stair, up among its steps, and loaded from the Load page once Mara
// has come down: she is drawn on the step where she stood, at that step's size, and a click
// higher up the stair walks her on up it.
TEST_F(Load_by_mouse_test, AStairSaveLoadedStandsOnItsStepAndWalksOnUp) {
    content().set<Text>(Key::game_new_room, "tower");
    content().set<Text>(Key::game_new_room_origin, "from_quay");
    ASSERT_TRUE(until([](Content& c) { return settled_in(c, "tower"); }, 300));
    // the sixth of the ten steps, which rise to the right from the floor's back edge
    const Point step(1555, 458);
    ASSERT_TRUE(walk(step, false));
    input.run(30); // Pip comes along, on the floor below
    const Point mara_saved = load_test_position(content(), "mara");
    const double scale_saved = content().get<Component::Image>("mara_body", "image")->scale();
    ASSERT_NO_FATAL_FAILURE(save_to("1", false));

    ASSERT_TRUE(walk(Point(900, 900), false)); // down on the floor
    ASSERT_GT(content().get<Component::Image>("mara_body", "image")->scale(), scale_saved + 0.05);
    ASSERT_NO_FATAL_FAILURE(load_from("1", "tower"));
    EXPECT_LT(load_test_distance(load_test_position(content(), "mara"), mara_saved), 1);
    EXPECT_NEAR(content().get<Component::Image>("mara_body", "image")->scale(), scale_saved, 0.01)
        << "Mara is not drawn at the size of the step she was saved on";
    input.mouse_motion(960, 40); // off Mara, who shows highlighted under the pointer
    input.run(2);
    ASSERT_NO_FATAL_FAILURE(expect_bodies_at_positions(content()));

    // two steps higher: she walks on up the stair from where she was saved
    EXPECT_TRUE(walk(Point(1625, 370), false)) << "Mara did not walk on up the stair";
    EXPECT_LT(content().get<Component::Image>("mara_body", "image")->scale(), scale_saved);
}

// Saved from the Exit page while Ferran's choices are offered, and loaded once the talk is over
// and Mara has walked off: Mara and Ferran are drawn where they stood, the same choices are
// drawn again, and a click on "Goodbye." gets Ferran's last word and ends the talk.
TEST_F(Load_by_mouse_test, ASaveInFerransDialogLoadedOffersItsChoicesWhereTheyStood) {
    act("ferran", "move", false);
    ASSERT_TRUE(until([](Content& c) { return load_test_top(c) == Status::DIALOG; }))
        << "the talk did not start";
    const auto offered =
        content().get<Component::Vector<std::string>>(Key::dialog_choices)->value();
    const Point mara_saved = load_test_position(content(), "mara");
    const Point ferran_saved = load_test_position(content(), "ferran");
    ASSERT_NO_FATAL_FAILURE(save_to("1", false, Status::DIALOG));

    // the talk ended, Mara elsewhere
    content().set<Component::Simple<int>>(
        Key::dialog_choice,
        int(std::find(offered.begin(), offered.end(), "Goodbye.") - offered.begin()));
    content().emit(Key::dialog_clean);
    content().remove(Key::game_current_dialog);
    content().get<Component::Status>(Key::game_status)->pop();
    ASSERT_TRUE(until([](Content& c) {
        return load_test_top(c) == Status::IDLE &&
               !c.request<Component::Base>(Key::game_current_dialog) &&
               !c.request<Component::Base>("Comment_0", "image");
    })) << "the talk did not end";
    ASSERT_TRUE(walk(Point(1500, 950), false));
    ASSERT_GT(load_test_distance(load_test_position(content(), "mara"), mara_saved), 100);

    ASSERT_NO_FATAL_FAILURE(load_from("1", "quay", true));
    EXPECT_EQ(text(content(), "Game", "current_dialog"), "ferran");
    EXPECT_EQ(content().get<Component::Vector<std::string>>(Key::dialog_choices)->value(), offered);
    EXPECT_LT(load_test_distance(load_test_position(content(), "mara"), mara_saved), 1);
    EXPECT_LT(load_test_distance(load_test_position(content(), "ferran"), ferran_saved), 1);
    input.mouse_motion(960, 40);
    input.run(2);
    ASSERT_NO_FATAL_FAILURE(expect_bodies_at_positions(content()));

    // "Goodbye.", clicked where it is drawn: Ferran's last word, then the talk is over
    const std::string goodbye =
        "Dialog_choice_" +
        std::to_string(std::find(offered.begin(), offered.end(), "Goodbye.") - offered.begin()) +
        "_off";
    ASSERT_TRUE(until(
        [&](Content& c) { return Orvane::Test::Sdl_input::point_of(c, goodbye).has_value(); }, 60))
        << "the choices are not drawn again";
    input.run(20); // the lines glide in
    ASSERT_TRUE(input.click_on(goodbye));
    ASSERT_TRUE(until([](Content& c) {
        return c.request<Component::Base>("Comment_0", "image") != nullptr;
    })) << "Ferran says nothing";
    EXPECT_TRUE(until([](Content& c) {
        return load_test_top(c) == Status::IDLE &&
               !c.request<Component::Base>(Key::game_current_dialog);
    })) << "the talk did not end";
}

// A save of the player's that puts Mara far outside the room (where she would never be seen
// nor walk back from) and the crate in a state it does not have, the view on the quay's middle:
// resumed at the next start, the save is named in a warning, Mara is drawn where the game puts
// her, the crate is drawn afloat, and a save made then holds neither.
TEST(Load_places_far_test, AFarPlaceAndAStateTheCrateLacksFallBackToTheGamesOwn) {
    for (const char* place :
         {"100000, 900", "1400, -100000", "2147483647, 2147483647", "2147483648, 900"}) {
        SCOPED_TRACE(place);
        const Orvane::Test::Temp_pref_folder pref;
        ASSERT_TRUE(ready_to_start(pref)) << "ORVANE_BUILD_DIR is not set: run through ctest";
        pref.write("save_1.yaml",
                   player_save(place, "  - { id: \"floating_crate\", value: nosuchstate }\n"));

        Orvane::Test::Fixed_step_engine engine;
        const auto started = start_up_warnings(engine);
        ASSERT_TRUE(started);
        const std::string& warnings = *started;
        EXPECT_NE(warnings.find("save_1.yaml: positions puts mara at (" + std::string(place) + ")"),
                  std::string::npos)
            << warnings;
        EXPECT_NE(
            warnings.find("save_1.yaml: states gives floating_crate the state \"nosuchstate\""),
            std::string::npos)
            << warnings;
        Orvane::Test::Sdl_input input(engine);
        Content& c = engine.content();
        ASSERT_TRUE(resumed_in(input, "quay")) << "the save was not resumed";

        EXPECT_LT(load_test_distance(load_test_position(c, "mara"), mara_file_spot), 1);
        ASSERT_NO_FATAL_FAILURE(expect_bodies_at_positions(c));
        EXPECT_EQ(c.get<Text>("floating_crate", "state")->value(), "afloat");
        System::Graphic::Render_list list;
        System::Graphic::build_render_list(c, System::camera_view(c), list);
        ASSERT_NE(Orvane::Test::find_entry(list, "floating_crate"), nullptr)
            << "the crate is not drawn";
        const auto points = Orvane::Test::probes(
            list, "floating_crate", Orvane::Test::Picture("images/scenery/floating_crate.png"), 6,
            Orvane::Test::unseen_in(c));
        EXPECT_GE(points.size(), 2u) << "too few flat points of the crate on screen";
        Orvane::Test::expect_probes(Orvane::Test::Screen(), points);

        // quitting saves the game as it now is: neither the far place nor the missing state
        ASSERT_TRUE(save_and_quit(input, c, "auto"));
        engine.tear_down();
        const std::string saved = pref.read("save_auto.yaml");
        EXPECT_EQ(saved.find("nosuchstate"), std::string::npos) << saved;
        EXPECT_EQ(saved.find("{ id: \"mara\", value: ["), std::string::npos) << saved;
    }
}

// A save of the player's whose far place is warned about at the start, which resumes it, and
// again loaded from the Load page in the same run: one warning, not one per read of the file.
TEST(Load_places_far_test, AFarPlaceIsWarnedAboutOnceARunHoweverOftenTheSaveIsRead) {
    const Orvane::Test::Temp_pref_folder pref;
    ASSERT_TRUE(ready_to_start(pref)) << "ORVANE_BUILD_DIR is not set: run through ctest";
    pref.write("save_1.yaml", player_save("100000, 900"));
    const std::string warned = "save_1.yaml: positions puts mara at (100000, 900)";

    Orvane::Test::Fixed_step_engine engine;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(engine.start_up(Orvane::Test::sample_data()));
    Orvane::Test::Sdl_input input(engine);
    Content& c = engine.content();
    const bool resumed = input.run_until([](Content& s) { return settled_in(s, "quay"); }, 300);
    // Escape, Load, the slot, Ok: the save read again
    input.tap(SDLK_ESCAPE);
    const bool loaded =
        pick_menu_entry(input, "Load_button") && pick_menu_entry(input, "Load_1_button") &&
        pick_menu_entry(input, "Ok_button") &&
        input.run_until(
            [](Content& s) { return s.get<Component::Image>(Key::blackscreen_image)->on(); }, 30) &&
        input.run_until([](Content& s) { return settled_in(s, "quay"); }, 600);
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(resumed) << "the save was not resumed";
    ASSERT_TRUE(loaded) << "the save was not loaded from the Load page";
    EXPECT_LT(load_test_distance(load_test_position(c, "mara"), mara_file_spot), 1);
    std::size_t times = 0;
    for (std::size_t at = warnings.find(warned); at != std::string::npos;
         at = warnings.find(warned, at + 1))
        ++times;
    EXPECT_EQ(times, 1u) << warnings;
    engine.tear_down();
}

// Ferran taken off the stage by a script (a move beyond the room's edge), then a save, a quit
// and a new start: he is still where the script put him, drawn nowhere in view, and no warning
// is given; the game goes on around him.
TEST(Load_places_parked_test, ACharacterParkedOffTheRoomStaysThereThroughASaveAndARestart) {
    const Orvane::Test::Temp_pref_folder pref;
    ASSERT_TRUE(ready_to_start(pref)) << "ORVANE_BUILD_DIR is not set: run through ctest";
    const Point parked(-5000, 900);
    {
        Orvane::Test::Fixed_step_engine engine;
        ASSERT_TRUE(engine.start_up(Orvane::Test::sample_data()));
        Orvane::Test::Sdl_input input(engine);
        Content& c = engine.content();
        ASSERT_TRUE(Orvane::Test::skip_sample_opening(input, c)) << "the opening did not end";
        Orvane::Test::launch_script(c, "Park_script",
                                    {{"move", {"ferran", "-5000", "900", "true"}}});
        ASSERT_TRUE(input.run_until(
            [&](Content& s) {
                return load_test_distance(load_test_position(s, "ferran"), parked) < 1;
            },
            60))
            << "the script did not park Ferran";
        ASSERT_TRUE(save_and_quit(input, c, "1"));
        engine.tear_down();
    }
    ASSERT_NE(pref.read("save_1.yaml").find(saved_line(parked, "ferran")), std::string::npos)
        << pref.read("save_1.yaml");

    Orvane::Test::Fixed_step_engine engine;
    const auto warnings = start_up_warnings(engine);
    ASSERT_TRUE(warnings);
    EXPECT_EQ(warnings->find("positions puts"), std::string::npos) << *warnings;
    Orvane::Test::Sdl_input input(engine);
    Content& c = engine.content();
    ASSERT_TRUE(resumed_in(input, "quay")) << "the save was not resumed";
    EXPECT_LT(load_test_distance(load_test_position(c, "ferran"), parked), 1)
        << "Ferran stands at (" << load_test_position(c, "ferran").x() << ", "
        << load_test_position(c, "ferran").y() << ")";
    System::Graphic::Render_list list;
    System::Graphic::build_render_list(c, System::camera_view(c), list);
    for (const char* part : {"ferran_body", "ferran_head", "ferran_mouth"})
        if (const auto* drawn = Orvane::Test::find_entry(list, part)) {
            SCOPED_TRACE(part);
            EXPECT_TRUE(drawn->x1 <= 0 || drawn->x0 >= Config::world_width || drawn->y1 <= 0 ||
                        drawn->y0 >= Config::world_height)
                << "drawn in view at (" << drawn->x0 << ", " << drawn->y0 << ")";
        }
    // the game goes on around him: a click on the quay walks Mara there
    const Point mara = load_test_position(c, "mara");
    input.mouse_button(SDL_BUTTON_LEFT, true, 700, 950);
    input.mouse_button(SDL_BUTTON_LEFT, false, 700, 950);
    EXPECT_TRUE(input.run_until(
        [&](Content& s) { return load_test_distance(load_test_position(s, "mara"), mara) > 20; },
        120))
        << "Mara does not walk";
    engine.tear_down();
}

} // namespace
