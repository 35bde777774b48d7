/*
 * Exercises the Logic steps play, pause, set12fps and show. The store is seeded with a camera at x
 * 960, a status stack popped down to IDLE, and the items built by add_items. Each Step_case row
 * gives a setup, the keyword and arguments, the time, the schedule it must leave on the action,
 * and checks on the signals and components the step writes. The rows show how play picks a sound,
 * a music, an animation, or otherwise the player's or a character's animation by what the named
 * entity holds. They also show how show treats a group, a plain image, a window and a code lock's
 * window.
 */
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Animation.h>
#include <Orvane/Component/Code.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Locale_variants.h>
#include <Orvane/Component/Music.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Content.h>
#include <Orvane/System/Logic.h>

#include "support/Logic_steps_fixture.h"

namespace Orvane::Test {
namespace {

using Text = Component::Simple<std::string>;

// A sound item, the quay's music, two animations on the sample sheet (the waves loop, the
// splash plays once), the player mara walking, an ordinary picture, a group, a window and a
// code lock's window.
void add_items(Content& content) {
    // gull holds only a sound component; play writes its play_sound signal and its panning.
    content.set<Component::Base>("gull", "sound");
    content.set<Component::Music>("quay_music", "music");
    // Both animations use the same sheet. The last flag, true for waves and false for splash, is
    // the only difference between them, and only splash holds the action.
    content.set<Component::Animation>("waves", "image", "images/animations/sheet.png", 100, 4, 1,
                                      true);
    content.set<Component::Animation>("splash", "image", "images/animations/sheet.png", 100, 4, 1,
                                      false);
    // Player:name names mara, so a play whose first argument is not an entity goes to mara.
    // mara:path is the walk that the player's timed animation removes.
    content.set<Text>("Player", "name", "mara");
    content.set<Component::Base>("mara", "path");
    // The crate's x of 1500 against the camera's 960 gives 540 pixels, so the crate case expects a
    // panning of 1 - 540 / 1920 = 0.71875.
    content.set<Component::Absolute_position>("crate", "position", Point(1500, 800), false);
    auto title = content.set<Component::Image>("title", "image", 200, 40);
    title->z() = 1000002;
    // title starts off, so the show case can see it switched on.
    title->on() = false;
    content.set<Component::Group>("ferran", "group");
    // Both windows start off. Only lock_window also gets a code component, and that makes show
    // push IN_CODE rather than IN_WINDOW.
    for (const char* window : {"note_sheet", "lock_window"}) {
        auto image = content.set<Component::Image>(window, "image", 400, 300);
        image->on() = false;
    }
    content.set<Component::Code>("lock_window", "code");
}

void nothing(Content&) {}

// The running action is "crate_use": the player is using the crate.
void player_uses_crate(Content& c) {
    // Makes crate_use the running action, so play takes the sound's side from the crate's
    // position.
    c.set<Component::Variable>("Character", "action",
                               c.get<Component::Action>("crate_use", "action"));
}

// Reads the current top value of the Game:status stack.
Status top(const Content& c) { return c.get<Component::Status>("Game", "status")->value(); }

// A window with a picture in English and one in French, chosen by the current language
// (English now), as the window reader makes it.
void window_in_two_languages(Content& c) {
    // The locale starts at en_US and is registered as fast-access. The Locale_variants below is
    // given it to choose its picture.
    auto locale = c.set_fac<Text>(Fast_access_component::GAME_CURRENT_LOCALE, "Game",
                                  "current_locale", "en_US");
    // map_sheet:image is the Locale_variants itself; asking it for the image yields the picture
    // for the current language.
    auto pictures = c.set<Component::Locale_variants>("map_sheet", "image", locale);
    for (const char* language : {"en_US", "fr_FR"}) {
        auto picture = std::make_shared<Component::Image>("map_sheet", "image", 400, 300);
        picture->on() = false;
        pictures->add(language, picture);
    }
}

const std::vector<Step_case>& play_step_cases() {
    static const std::vector<Step_case> cases = {
        {"a sound outside a player's action plays centred",
         nothing,
         "play",
         {"gull"},
         1.0,
         {},
         [](Content& c) {
             EXPECT_TRUE(c.signal("gull", "play_sound"));
             const auto panning = c.get<Component::Simple<double>>("gull", "panning");
             EXPECT_DOUBLE_EQ(panning->value(), 0.5);
             // The centred 0.5 is left untouched, so was_altered stays false; in the crate case
             // the step sets it and it reports true.
             EXPECT_FALSE(panning->was_altered());
         }},
        {"a sound of an action on an object comes from the object's side",
         player_uses_crate,
         "play",
         {"gull", "ignored"},
         1.0,
         {},
         [](Content& c) {
             EXPECT_TRUE(c.signal("gull", "play_sound"));
             const auto panning = c.get<Component::Simple<double>>("gull", "panning");
             // the crate at x 1500 with the camera at 960: 540 pixels into the view
             EXPECT_DOUBLE_EQ(panning->value(), 1 - 540.0 / 1920);
             EXPECT_TRUE(panning->was_altered());
         }},
        {"a sound of an action whose object has no position plays centred",
         [](Content& c) {
             auto look = c.set<Component::Action>("sky_look", "action");
             c.set<Component::Variable>("Character", "action", look);
         },
         "play",
         {"gull"},
         1.0,
         {},
         [](Content& c) {
             // sky_look has no position, so the panning falls back to the centred 0.5.
             EXPECT_DOUBLE_EQ(c.get<Component::Simple<double>>("gull", "panning")->value(), 0.5);
         }},
        {"a music starts at once",
         nothing,
         "play",
         {"quay_music"},
         1.0,
         {},
         [](Content& c) {
             // play of a music makes it Game:music. Without a duration it signals Music:start and
             // writes no fade.
             EXPECT_EQ(c.request<Component::Music>("Game", "music"),
                       c.get<Component::Music>("quay_music", "music"));
             EXPECT_TRUE(c.signal("Music", "start"));
             EXPECT_FALSE(c.request<Component::Base>("Music", "fade"));
         }},
        {"a music with a duration fades in",
         nothing,
         "play",
         {"quay_music", "2.5"},
         4.0,
         {},
         [](Content& c) {
             EXPECT_EQ(c.request<Component::Music>("Game", "music"),
                       c.get<Component::Music>("quay_music", "music"));
             // With 2.5 at time 4, the music fades in from 4 to 6.5 instead of starting at once.
             EXPECT_EQ((c.get<Component::Tuple<double, double, bool>>("Music", "fade")->value()),
                       std::make_tuple(4.0, 6.5, true));
             EXPECT_FALSE(c.signal("Music", "start"));
         }},
        {"a music with three arguments ignores the third and starts at once",
         nothing,
         "play",
         {"quay_music", "2.5", "x"},
         4.0,
         {},
         [](Content& c) {
             // The third argument "x" makes the step behave like the one-argument case: an
             // immediate start and no fade.
             EXPECT_TRUE(c.signal("Music", "start"));
             EXPECT_FALSE(c.request<Component::Base>("Music", "fade"));
         }},
        {"a looping animation starts and records the state Dummy",
         nothing,
         "play",
         {"waves"},
         1.0,
         {},
         [](Content& c) {
             EXPECT_TRUE(c.signal("waves", "start_animation"));
             // A looping animation schedules nothing and records its state as "Dummy".
             EXPECT_EQ(c.value<Text>("waves", "state", ""), "Dummy");
         }},
        {"an animation that plays once holds the action until its last frame",
         nothing,
         "play",
         {"splash"},
         1.0,
         {{0.0, "splash:image", "Animation"}},
         [](Content& c) {
             // splash's own image is scheduled at 0.0 to hold the action, and no state is written.
             EXPECT_TRUE(c.signal("splash", "start_animation"));
             EXPECT_FALSE(c.request<Component::Base>("splash", "state"));
         }},
        {"a player's animation with a duration holds the action, then ends",
         nothing,
         "play",
         {"hands_on_hips", "3"},
         10.0,
         {{13.0, "mara:stop_animation", "Signal"}},
         [](Content& c) {
             // "hands_on_hips" is not an entity, so the animation goes to mara. At time 10 with 3
             // seconds, the stop is scheduled at 13.
             EXPECT_EQ(c.value<Text>("mara", "start_animation", ""), "hands_on_hips");
             EXPECT_TRUE(c.signal("mara", "stop_walking"));
             EXPECT_FALSE(c.request<Component::Base>("mara", "path")) << "the walk stops";
             EXPECT_FALSE(c.signal("mara", "stop_animation")) << "not before its time";
         }},
        {"a character's animation of no duration plays until a stop",
         nothing,
         "play",
         {"ferran", "down", "0"},
         10.0,
         {},
         [](Content& c) {
             // A zero duration schedules nothing, and mara's path stays because the step acts only
             // on ferran.
             EXPECT_EQ(c.value<Text>("ferran", "start_animation", ""), "down");
             EXPECT_TRUE(c.signal("ferran", "stop_walking"));
             EXPECT_TRUE(c.request<Component::Base>("mara", "path")) << "the player walks on";
         }},
        {"pause freezes an animation",
         nothing,
         "pause",
         {"waves"},
         1.0,
         {},
         [](Content& c) { EXPECT_TRUE(c.signal("waves", "pause")); }},
        {"set12fps asks for the state at the next animation frame",
         [](Content& c) { c.set<Text>("tower_door", "state", "closed"); },
         "set12fps",
         {"tower_door", "open"},
         1.0,
         {},
         [](Content& c) {
             // set12fps writes set_state for the animation system and leaves state at "closed"
             // until then.
             EXPECT_EQ(c.value<Text>("tower_door", "set_state", ""), "open");
             EXPECT_EQ(c.value<Text>("tower_door", "state", ""), "closed");
         }},
        {"show of a group shows its images at the next animation frame",
         nothing,
         "show",
         {"ferran"},
         1.0,
         {},
         [](Content& c) { EXPECT_TRUE(c.signal("ferran", "set_visible")); }},
        {"show of an image switches it on at once",
         nothing,
         "show",
         {"title"},
         1.0,
         {},
         [](Content& c) {
             // A plain image is switched on directly, and the status stack stays at IDLE.
             EXPECT_TRUE(c.get<Component::Image>("title", "image")->on());
             EXPECT_EQ(top(c), Status::IDLE);
         }},
        {"show of a window opens it and pushes in_window",
         nothing,
         "show",
         {"note_sheet"},
         1.0,
         {},
         [](Content& c) {
             const auto window = c.get<Component::Image>("note_sheet", "image");
             EXPECT_FALSE(window->on()) << "the screen interface switches it on";
             // Game:window holds the window image and Interface:show_window asks the interface to
             // open it. No Game:code is written, because note_sheet has no code.
             EXPECT_EQ(c.request<Component::Image>("Game", "window"), window);
             EXPECT_TRUE(c.signal("Interface", "show_window"));
             EXPECT_EQ(top(c), Status::IN_WINDOW);
             EXPECT_FALSE(c.request<Component::Base>("Game", "code"));
         }},
        {"show of a window in two languages stands for the picture of the language chosen",
         window_in_two_languages,
         "show",
         {"map_sheet"},
         1.0,
         {},
         [](Content& c) {
             EXPECT_EQ(c.request<Component::Image>("Game", "window"),
                       c.get<Component::Image>("map_sheet", "image"));
             auto locale = c.get<Text>("Game", "current_locale");
             const auto english = c.get<Component::Image>("map_sheet", "image");
             // Switching the locale after the show makes map_sheet:image resolve to the French
             // picture.
             locale->set("fr_FR");
             const auto french = c.get<Component::Image>("map_sheet", "image");
             // Stops this case if both languages give the same object, since the next check would
             // then prove nothing.
             ASSERT_NE(french, english);
             EXPECT_EQ(c.request<Component::Image>("Game", "window"), french)
                 << "the window stays in the language it was opened in";
             EXPECT_EQ(top(c), Status::IN_WINDOW);
         }},
        {"show of a code lock's window pushes in_code",
         nothing,
         "show",
         {"lock_window"},
         1.0,
         {},
         [](Content& c) {
             EXPECT_EQ(c.request<Component::Image>("Game", "window"),
                       c.get<Component::Image>("lock_window", "image"));
             EXPECT_TRUE(c.signal("Interface", "show_window"));
             EXPECT_EQ(top(c), Status::IN_CODE);
             // Game:code is the lock's own code component, set alongside the IN_CODE status.
             EXPECT_EQ(c.request<Component::Code>("Game", "code"),
                       c.get<Component::Code>("lock_window", "code"));
         }},
    };
    return cases;
}

TEST_F(Logic_steps_test, ShowPlayPauseAndSet12fpsSteps) {
    // Each run seeds the camera position read by the panning case, the status stack read by top(),
    // and the items.
    run_step_cases(play_step_cases(), [](Content& store) {
        store.set_fac<Component::Absolute_position>(Fast_access_component::CAMERA_POSITION,
                                                    "Camera", "position", Point(960, 0), false);
        // The status stack is registered as fast-access like the camera. After the pop, IDLE is on
        // top, the value the plain-image case expects to stay unchanged.
        auto stack =
            store.set_fac<Component::Status>(Fast_access_component::GAME_STATUS, "Game", "status");
        stack->pop(); // IDLE, as in play
        add_items(store);
    });
}

} // namespace
} // namespace Orvane::Test
