/*
 * Tests the animation system's timing and its display-frame effects. It covers the loading spinner
 * and how many animation frames each run owes at 12 frame numbers per second, through pauses,
 * pages and room loads. It also covers the per-display-frame fade, zoom, shake, 60 fps moves and
 * rescales and GUI animations, and the fatal exits when an effect's target is missing. The fixture
 * puts the clock in its fast-access slot and creates the engine's fixed status, camera and zoom.
 * It also adds an off black layer. Sprites built of one-tick frames count the animation frames run
 * through their index.
 */
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Animation.h>
#include <Orvane/Component/GUI_animation.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Page.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Content.h>
#include <Orvane/Engine.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Animation.h>

#include "support/Sdl_fixture.h"

namespace Orvane::System {
namespace {

// A store with Clock:time in its slot, as the time system leaves it.
std::shared_ptr<Component::Simple<double>> add_clock(Content& content) {
    // The system reads the time from the CLOCK_TIME fast-access slot, so the clock must sit there
    // rather than only under its name.
    return content.set_fac<Component::Simple<double>>(Fast_access_component::CLOCK_TIME, "Clock",
                                                      "time", 0.0);
}

class Animation_system_test : public Test::Sdl_test {
  protected:
    Content content;
};

// run_loading moves the spinner one frame, and returns true, each time the frame number (time ×
// 12, truncated) differs from the last one seen. 0.05 s is 0.6, so still 0, and 0.09 s is 1.08, so
// 1. 1.0 s jumps to 12 but moves only one frame. Going back to 0.5 s (number 6) still counts as
// new.
TEST_F(Animation_system_test, LoadingSpinnerAdvancesOncePerNewFrameNumber) {
    auto clock = add_clock(content);
    // images/animations/sheet.png cut into four cells, one tick each
    auto spinner = content.set<Component::Animation>(
        "Loading_spin", "image", "images/animations/sheet.png", 1000011, 4, 1, true);
    Animation system(content);
    struct Step {
        double time;
        bool redraw;
        std::size_t frame;
    };
    const Step steps[] = {
        {0.0, false, 0},  // the system starts at frame number 0
        {0.05, false, 0}, // 0.6 ticks: still number 0
        {0.09, true, 1},  // number 1
        {0.1, false, 1},
        {1.0, true, 2}, // a jump over several numbers moves the spinner one frame only
        {1.0, false, 2},
        {0.5, true, 3}, // any other number counts as new
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.time);
        clock->set(step.time);
        EXPECT_EQ(system.run_loading(), step.redraw);
        EXPECT_EQ(spinner->current(), step.frame);
    }
}

// The missing spinner is looked up only on a new frame number. The lookup then ends the process
// with code 1 and the entity's name.
TEST(Animation_systemDeathTest, MissingSpinnerIsFatalOnANewFrameNumber) {
    Content content;
    auto clock = add_clock(content);
    Animation system(content);
    EXPECT_FALSE(system.run_loading()) << "same number: nothing is looked up";
    clock->set(1.0);
    EXPECT_EXIT(system.run_loading(), ::testing::ExitedWithCode(1),
                "Cannot find Loading_spin:image");
}

// -----------------------------------------------------------------------------------------

// The system with its lists reachable.
class Open_animation : public Animation {
  public:
    using Animation::Animation;
    using Animation::m_started;
    using Animation::m_to_remove;
};

using Timed_camera = Component::Array<double, 4>;
using Timed_move = Component::Tuple<Point, Point, double, double>;
using Timed_rescale = Component::Tuple<double, double, double, double>;
using Fade = Component::Tuple<double, double, bool>;

// The components the engine and the interface create: clock, status, camera, black layer.
class Animation_frame_test : public Test::Sdl_test {
  protected:
    // Base setup comes first. Status, camera and zoom are then read from the fast-access slots
    // that create_fixed_components fills.
    void SetUp() override {
        Orvane::Test::Sdl_test::SetUp();
        clock = add_clock(content);
        Engine::create_fixed_components(content);
        status = content.request<Component::Status>(Fast_access_component::GAME_STATUS);
        camera =
            content.request<Component::Absolute_position>(Fast_access_component::CAMERA_POSITION);
        zoom = content.request<Component::Simple<double>>(Fast_access_component::CAMERA_ZOOM);
        // A 1920 by 1080 black image for fades. It starts off, so a test can see a fade switch it
        // on.
        black = content.set<Component::Image>("Blackscreen", "image", 1920, 1080, 0, 0, 0, 255);
        black->on() = false;
        content.set<Component::Absolute_position>("Blackscreen", "position", Point(0, 0));
    }

    // A looping sprite of `frames` one-tick frames: its frame index counts the animation
    // frames run.
    std::shared_ptr<Component::Animation> sprite(const std::string& entity, std::size_t frames,
                                                 bool loop = true) {
        // A 4 by 1 sheet whose frames are then replaced with `frames` one-tick frames, so the
        // index rises by one per animation frame.
        auto animation = content.set<Component::Animation>(
            entity, "image", "images/animations/sheet.png", 10, 4, 1, loop);
        animation->frames().assign(frames, Component::Animation::Frame{0, 0, 1, 0});
        return animation;
    }

    // An item with a position and an image, as the room readers leave it.
    std::shared_ptr<Component::Image> item(const std::string& entity, const Point& at) {
        // The position is set before the image, so a move finds its target.
        content.set<Component::Absolute_position>(entity, "position", at, false);
        return content.set<Component::Image>(entity, "image", 40, 30, 200, 0, 0, 255);
    }

    Point position(const std::string& entity) const {
        return content.get<Component::Position>(entity, "position")->value();
    }

    // The menu system's record of the page, which it writes earlier in the frame: a page stands
    // over play, or none does. The status is left as it is: the record alone says a page.
    void page(bool stands) {
        // Only `stands` is set. The other fields keep the defaults of Page_record.
        Page_record record;
        record.stands = stands;
        content.set<Component::Simple<Page_record>>(Key::page_record, record);
    }

    // What holds the game's animations back in these tests: a pause (the status), or a page
    // standing over play (the record).
    enum class Held { PAUSE, PAGE };
    void hold(Held held) {
        if (held == Held::PAUSE)
            status->push(Orvane::Status::PAUSE);
        else
            page(true);
    }
    void release(Held held) {
        if (held == Held::PAUSE)
            status->pop();
        else
            page(false);
    }

    Content content;
    std::shared_ptr<Component::Simple<double>> clock;
    std::shared_ptr<Component::Status> status;
    std::shared_ptr<Component::Absolute_position> camera;
    std::shared_ptr<Component::Simple<double>> zoom;
    std::shared_ptr<Component::Image> black;
};

// How many animation frames one display frame runs, and where it leaves the frame number.
TEST_F(Animation_frame_test, DisplayFrameRunsTheAnimationFramesItOwes) {
    struct Case {
        const char* what;
        std::uint64_t last_id;
        double time;
        std::optional<Orvane::Status> pushed;
        bool under_page; ///< the menu system's record says a page stands
        bool in_new_room;
        std::size_t frames_run;
        std::uint64_t last_id_after;
    };
    const Case cases[] = {
        {"same frame number (1.04 s is number 12)", 12, 1.04, {}, false, false, 0, 12},
        {"next frame number (1.09 s is number 13)", 12, 1.09, {}, false, false, 1, 13},
        {"a slow display frame is made up", 13, 1.42, {}, false, false, 4, 17},
        {"the clock went back", 17, 1.0, {}, false, false, 0, 12},
        {"in pause", 12, 1.5, Orvane::Status::PAUSE, false, false, 0, 18},
        {"under a page", 12, 1.5, {}, true, false, 0, 18},
        {"a new room with an unchanged number", 12, 1.04, {}, false, true, 1, 12},
        {"a new room with new numbers", 12, 1.09, {}, false, true, 1, 13},
        {"a new room in pause waits", 12, 1.04, Orvane::Status::PAUSE, false, true, 0, 12},
        {"a new room under a page waits", 12, 1.04, {}, true, true, 0, 12},
        {"a cutscene runs like any other status", 12, 1.09, Orvane::Status::CUTSCENE, false,
         false, 1, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new system each case, so the frame number it keeps starts over. The content and its
        // components carry over.
        Open_animation system(content);
        // a display frame in pause brings the frame number up to the clock's
        status->reset();
        status->push(Orvane::Status::PAUSE);
        // Half a number into last_id, run in pause, so the system records last_id without running
        // any frame.
        clock->set((static_cast<double>(c.last_id) + 0.5) / 12);
        system.run();
        status->pop();

        if (c.pushed)
            status->push(*c.pushed);
        page(c.under_page);
        if (c.in_new_room)
            content.emit("Game", "in_new_room");
        // Made after the setup run, so its index counts only this case's frames.
        auto ticker = sprite("ticker", 100);
        clock->set(c.time);
        system.run();
        EXPECT_EQ(ticker->current(), c.frames_run);
        // the first animation frame consumes the signal; one that ran none leaves it
        EXPECT_EQ(content.signal("Game", "in_new_room"), c.in_new_room && c.frames_run == 0);
        // The second argument lets the removal pass when the signal was already consumed.
        content.remove("Game", "in_new_room", true);

        // where the frame number was left: the number after it runs exactly one frame
        status->reset();
        page(false);
        const std::size_t before = ticker->current();
        // One and a half numbers past last_id_after is number last_id_after + 1. Exactly one frame
        // then runs only if the number was left at last_id_after.
        clock->set((static_cast<double>(c.last_id_after) + 1.5) / 12);
        system.run();
        EXPECT_EQ(ticker->current() - before, 1U)
            << "the frame number should have been left at " << c.last_id_after;
    }
}

// The first run at 1.0 s makes up numbers 0 to 12. While held, the system keeps following the
// clock, reaching 48 at 4.0 s, so the release owes nothing. 4.09 s is number 49 and runs one
// frame.
TEST_F(Animation_frame_test, LeavingAPauseOrAPageRunsNoCatchUp) {
    for (Held held : {Held::PAUSE, Held::PAGE}) {
        SCOPED_TRACE(held == Held::PAUSE ? "pause" : "page");
        status->reset();
        auto ticker = sprite("ticker", 100);
        Open_animation system(content);
        clock->set(1.0);
        system.run(); // 12 numbers made up from 0
        ASSERT_EQ(ticker->current(), 12U);
        hold(held);
        for (double t : {2.0, 3.0, 4.0}) {
            clock->set(t);
            system.run();
        }
        EXPECT_EQ(ticker->current(), 12U) << "sprites stand still";
        release(held);
        system.run();
        EXPECT_EQ(ticker->current(), 12U) << "no burst when the game goes on";
        clock->set(4.09);
        system.run();
        EXPECT_EQ(ticker->current(), 13U);
    }
}

// Under a page the display-frame effects still run, so the fade shows the black layer at half
// strength. In pause they do not, and the layer stays off.
TEST_F(Animation_frame_test, APageKeepsTheDisplayFrameAndPauseStopsIt) {
    for (Held held : {Held::PAGE, Held::PAUSE}) {
        SCOPED_TRACE(held == Held::PAUSE ? "pause" : "page");
        status->reset();
        page(false);
        hold(held);
        content.set<Fade>("Camera", "fade", 10.0, 11.0, true);
        Open_animation system(content);
        clock->set(10.5);
        system.run();
        const bool gui_frame = held == Held::PAGE;
        EXPECT_EQ(black->on(), gui_frame);
        if (gui_frame) {
            EXPECT_EQ(black->alpha(), 127);
        }
        content.remove("Camera", "fade");
        black->on() = false;
    }
}

// Half of 255 is 127.5, shown as 127 in both directions. A fade in ends clear and switches the
// layer off, while a fade out ends opaque and leaves it on. Either fade is removed at its end.
TEST_F(Animation_frame_test, FadeRunsTheBlackLayerBetweenOpaqueAndClear) {
    struct Step {
        double time;
        int alpha;
        bool on;
        bool running;
    };
    struct Case {
        bool fade_in;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {true, {{10.0, 255, true, true}, {10.5, 127, true, true}, {11.0, 0, false, false}}},
        {false, {{10.0, 0, true, true}, {10.5, 127, true, true}, {11.0, 255, true, false}}},
    };
    Open_animation system(content);
    for (const Case& c : cases) {
        content.set<Fade>("Camera", "fade", 10.0, 11.0, c.fade_in);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(std::string(c.fade_in ? "fade-in at " : "fade-out at ") +
                         std::to_string(step.time));
            clock->set(step.time);
            system.run_gui_frame();
            EXPECT_EQ(black->alpha(), step.alpha);
            EXPECT_EQ(black->on(), step.on);
            EXPECT_EQ(content.request<Fade>("Camera", "fade") != nullptr, step.running);
        }
    }
}

// Progress is squared: at 10.5 s, 1 + (2 - 1) × 0.5² = 1.25. Past its end the zoom is 2 and the
// command is removed.
TEST_F(Animation_frame_test, ZoomChangeFollowsTheSquaredProgress) {
    auto change = content.set<Timed_camera>("Camera", "change_zoom", 1.0, 2.0, 10.0, 11.0);
    Open_animation system(content);
    clock->set(10.5);
    system.run_gui_frame();
    EXPECT_DOUBLE_EQ(zoom->value(), 1.25);
    EXPECT_TRUE(zoom->was_altered());
    EXPECT_TRUE(content.request<Timed_camera>("Camera", "change_zoom"));
    clock->set(11.2);
    system.run_gui_frame();
    EXPECT_DOUBLE_EQ(zoom->value(), 2.0);
    EXPECT_FALSE(content.request<Timed_camera>("Camera", "change_zoom")) << "removed at its end";
}

// The fourth value, 300, is the x the camera swings about, and the y is set to 0. The amplitude of
// 40 falls linearly to nothing at the end. The shake is not removed by the display frame.
TEST_F(Animation_frame_test, ShakeSwingsTheCameraOnTheLevelWithAFallingAmplitude) {
    camera->set(Point(300, 80));
    content.set<Timed_camera>("Camera", "shake", 10.0, 11.0, 40.0, 300.0);
    Open_animation system(content);
    struct Step {
        double time;
        double x;
    };
    const Step steps[] = {
        {10.0, 300},                               // sin 0
        {10.25, 300 + 40 * 0.75 * std::sin(12.5)}, // three quarters of the amplitude left
        {10.5, 300 + 40 * 0.5 * std::sin(25.0)},
        {11.0, 300}, // nothing left at the end time
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.time);
        clock->set(step.time);
        system.run_gui_frame();
        EXPECT_NEAR(camera->value().x(), step.x, 1e-9);
        EXPECT_EQ(camera->value().y(), 0);
    }
    EXPECT_TRUE(content.request<Timed_camera>("Camera", "shake")) << "its step removes it";
}

// Both moves are linear, so halfway at 11 s the camera is at (500, 100) and the boat at (200,
// 300). Past the end both are held on their end points. The camera's move is removed at once,
// while the boat's stays.
TEST_F(Animation_frame_test, MovesAtSixtyFramesPerSecond) {
    item("boat", Point(0, 0));
    content.set<Timed_move>("Camera", "move60fps", Point(0, 0), Point(1000, 200), 10.0, 12.0);
    content.set<Timed_move>("boat", "move60fps", Point(100, 100), Point(300, 500), 10.0, 12.0);
    Open_animation system(content);

    clock->set(11.0);
    system.run_gui_frame();
    EXPECT_EQ(camera->value(), Point(500, 100));
    EXPECT_EQ(position("boat"), Point(200, 300));

    clock->set(12.5);
    system.run_gui_frame();
    EXPECT_EQ(camera->value(), Point(1000, 200)) << "on the end point, not beyond";
    EXPECT_EQ(position("boat"), Point(300, 500));
    EXPECT_FALSE(content.request<Timed_move>("Camera", "move60fps"))
        << "the camera's move ends in the same display frame";
    EXPECT_TRUE(content.request<Timed_move>("boat", "move60fps")) << "its step removes it";
}

// At 11.5 s three quarters have passed: 1 + (0.5 - 1) × 0.75 = 0.625. Past the end the scale stays
// at 0.5.
TEST_F(Animation_frame_test, RescalesAtSixtyFramesPerSecond) {
    auto boat = item("boat", Point(0, 0));
    content.set<Timed_rescale>("boat", "rescale60fps", 1.0, 0.5, 10.0, 12.0);
    Open_animation system(content);
    clock->set(11.5);
    system.run_gui_frame();
    EXPECT_DOUBLE_EQ(boat->scale(), 0.625);
    clock->set(13.0);
    system.run_gui_frame();
    EXPECT_DOUBLE_EQ(boat->scale(), 0.5);
    EXPECT_TRUE(content.request<Timed_rescale>("boat", "rescale60fps"));
}

// At its end each GUI animation is removed. One marked to remove its target takes it too: an image
// animation takes the image and its position, a position animation only the position. Sign's
// animation keeps its target and leaves it on the end scale.
TEST_F(Animation_frame_test, EndedGuiAnimationsGoWithWhatTheyRemoveAfter) {
    auto label = item("label", Point(10, 10));
    auto box = item("box", Point(0, 0));
    auto sign = item("sign", Point(0, 0));
    content.set<Component::GUI_image_animation>("label_fade", "animation", 10.0, 11.0, label, 1.0,
                                                1.0, 255, 0, true);
    content.set<Component::GUI_position_animation>(
        "box_slide", "animation", 10.0, 11.0, content.get<Component::Position>("box", "position"),
        Point(50, 0), true);
    content.set<Component::GUI_image_animation>("sign_fade", "animation", 10.0, 11.0, sign, 1.0,
                                                2.0, 255, 255, false);
    Open_animation system(content);

    clock->set(10.5);
    system.run_gui_frame();
    EXPECT_EQ(content.components("animation").size(), 3U) << "all three still running";

    clock->set(11.0);
    system.run_gui_frame();
    EXPECT_TRUE(content.components("animation").empty());
    EXPECT_FALSE(content.request<Component::Image>("label", "image"));
    EXPECT_FALSE(content.request<Component::Position>("label", "position"))
        << "an image goes with its position";
    EXPECT_FALSE(content.request<Component::Position>("box", "position"));
    EXPECT_TRUE(content.request<Component::Image>("box", "image")) << "a moved position goes alone";
    EXPECT_TRUE(content.request<Component::Image>("sign", "image"));
    EXPECT_DOUBLE_EQ(sign->scale(), 2.0) << "finalised on its end values";
}

// An animation frame advances each sprite that is on and playing, except those in m_started, which
// it then clears. A sprite started this frame therefore still shows its first frame.
TEST_F(Animation_frame_test, AnimationFrameAdvancesPlayingSpritesButNotThoseJustStarted) {
    auto fresh = sprite("fresh", 5);
    auto running = sprite("running", 5);
    auto hidden = sprite("hidden", 5);
    hidden->on() = false;
    auto paused = sprite("paused", 5);
    paused->playing() = false;
    Open_animation system(content);
    system.m_started.insert("fresh");

    system.run_animation_frame();
    EXPECT_EQ(fresh->current(), 0U) << "its first frame shows for its whole duration";
    EXPECT_EQ(running->current(), 1U);
    EXPECT_EQ(hidden->current(), 0U);
    EXPECT_EQ(paused->current(), 0U);
    EXPECT_TRUE(system.m_started.empty());

    system.run_animation_frame();
    EXPECT_EQ(fresh->current(), 1U);
    EXPECT_EQ(running->current(), 2U);
}

// A non-looping sprite shows its last frame for that frame's duration. On the next animation frame
// it is switched off and its index goes back to 0.
TEST_F(Animation_frame_test, SpriteThatRunsOutIsSwitchedOffOnItsFirstFrame) {
    auto once = sprite("once", 2, false);
    Open_animation system(content);
    system.run_animation_frame();
    EXPECT_TRUE(once->on()) << "the last frame shows for its duration";
    EXPECT_EQ(once->current(), 1U);
    system.run_animation_frame();
    EXPECT_FALSE(once->on());
    EXPECT_EQ(once->current(), 0U);
}

// The list is cleared after its removals, so the second run does not try to remove the command
// again. The death test below shows that a second removal would be fatal.
TEST_F(Animation_frame_test, ConsumedCommandsAreRemovedOnce) {
    // a command that no handler of this frame takes, so that only the list removes it
    auto command = content.set<Component::Signal>("boat", "consumed");
    Open_animation system(content);
    system.m_to_remove.push_back(command);
    system.run_animation_frame();
    EXPECT_FALSE(content.signal("boat", "consumed"));
    EXPECT_TRUE(system.m_to_remove.empty());
    system.run_animation_frame(); // nothing left to remove twice
}

// In a new room, sprites whose entity has a state are switched on and advanced in the same frame.
// Others stay off. Music:adjust_mix is raised, and the room signal is consumed.
TEST_F(Animation_frame_test, NewRoomShowsTheAnimationsOfItemsWithAState) {
    auto with_state = sprite("lamp", 3);
    with_state->on() = false;
    content.set<Component::Simple<std::string>>("lamp", "state", std::string("lit"));
    auto without = sprite("wave", 3);
    without->on() = false;
    content.emit("Game", "in_new_room");
    Open_animation system(content);
    system.run_animation_frame();
    EXPECT_TRUE(with_state->on());
    EXPECT_EQ(with_state->current(), 1U) << "shown and advanced in the same frame";
    EXPECT_FALSE(without->on());
    EXPECT_TRUE(content.signal("Music", "adjust_mix"));
    EXPECT_FALSE(content.signal("Game", "in_new_room"));
}

// An effect whose end is not after its begin is over at once, on its end values, instead of
// dividing by a zero or negative length.
TEST_F(Animation_frame_test, EffectsOfNoOrNegativeDurationEndAtOnce) {
    for (double length : {0.0, -1.0}) {
        const double begin = 10;
        const double end = begin + length;
        for (double t : {10.0, 10.5}) {
            SCOPED_TRACE("duration " + std::to_string(length) + " at " + std::to_string(t));
            clock->set(t);
            // The camera, zoom and black layer are reset each round, so each result comes from
            // this round's effects alone.
            camera->set(Point(70, 40));
            zoom->set(1.0);
            black->on() = true;
            black->set_alpha(128);
            auto boat = item("boat", Point(0, 0));
            content.set<Fade>("Camera", "fade", begin, end, true);
            content.set<Timed_camera>("Camera", "change_zoom", 1.0, 2.0, begin, end);
            content.set<Timed_move>("boat", "move60fps", Point(100, 100), Point(300, 500), begin,
                                    end);
            content.set<Timed_rescale>("boat", "rescale60fps", 1.0, 0.5, begin, end);
            Open_animation system(content);
            system.run_gui_frame();
            EXPECT_EQ(black->alpha(), 0);
            EXPECT_FALSE(black->on());
            EXPECT_FALSE(content.request<Fade>("Camera", "fade"));
            EXPECT_EQ(zoom->value(), 2.0);
            EXPECT_FALSE(content.request<Timed_camera>("Camera", "change_zoom"));
            EXPECT_EQ(position("boat"), Point(300, 500));
            EXPECT_EQ(boat->scale(), 0.5);

            // A zero-length fade out leaves the layer opaque and on. Shake and move are both set
            // on the camera.
            content.set<Fade>("Camera", "fade", begin, end, false);
            content.set<Timed_camera>("Camera", "shake", begin, end, 40.0, 300.0);
            content.set<Timed_move>("Camera", "move60fps", Point(0, 0), Point(800, 100), begin,
                                    end);
            system.run_gui_frame();
            EXPECT_EQ(black->alpha(), 255);
            EXPECT_TRUE(black->on());
            EXPECT_FALSE(content.request<Fade>("Camera", "fade"));
            // the move is played after the shake: it wins, and ends
            EXPECT_EQ(camera->value(), Point(800, 100));
            EXPECT_FALSE(content.request<Timed_move>("Camera", "move60fps"));

            // With the move gone, the shake alone sets the camera on x 300, its fourth value, with
            // y 0.
            content.remove("Camera", "move60fps", true);
            system.run_gui_frame();
            EXPECT_EQ(camera->value(), Point(300, 0)) << "no shake: the start x, on the level";
            content.remove("Camera", "shake");
        }
    }
}

// fade returns true only while the fade is still running: here only when the end, 12, is after the
// clock's 10.
TEST_F(Animation_frame_test, FadeWithNoOrNegativeDurationReturnsOver) {
    Open_animation system(content);
    clock->set(10.0);
    for (bool fade_in : {true, false})
        for (double end : {10.0, 9.0, 12.0}) {
            SCOPED_TRACE(std::to_string(fade_in) + " ending at " + std::to_string(end));
            EXPECT_EQ(system.fade(10.0, end, fade_in), end > 10.0);
        }
}

// Each case ends the process with code 1 and names the missing target. The last case shows that a
// consumed command already gone from the store is fatal when the list is flushed.
TEST(Animation_frameDeathTest, MissingTargetsStopWithTheirNames) {
    struct Case {
        const char* what;
        std::function<void(Content&, Open_animation&)> run;
        const char* message;
    };
    const Case cases[] = {
        {"a fade without its black layer",
         [](Content& content, Open_animation& system) {
             content.set<Fade>("Camera", "fade", 0.0, 1.0, true);
             system.run_gui_frame();
         },
         "Cannot find Blackscreen:image"},
        {"a move of an item without a position",
         [](Content& content, Open_animation& system) {
             content.set<Timed_move>("boat", "move60fps", Point(0, 0), Point(1, 1), 0.0, 1.0);
             system.run_gui_frame();
         },
         "Cannot find boat:position"},
        {"a rescale of an item without an image",
         [](Content& content, Open_animation& system) {
             content.set<Timed_rescale>("boat", "rescale60fps", 1.0, 2.0, 0.0, 1.0);
             system.run_gui_frame();
         },
         "Cannot find boat:image"},
        {"a consumed command no longer in the store",
         [](Content& content, Open_animation& system) {
             system.m_to_remove.push_back(content.set<Component::Signal>("boat", "set_visible"));
             content.remove("boat", "set_visible");
             system.run_animation_frame();
         },
         "Id boat:set_visible doesn't exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Content content;
        // Each case gets a store holding only the clock, set at 0.5 s, halfway through every
        // effect. Each effect is thus mid-run and must reach its target.
        add_clock(content)->set(0.5);
        Open_animation system(content);
        EXPECT_EXIT(c.run(content, system), ::testing::ExitedWithCode(1), c.message);
    }
}

} // namespace
} // namespace Orvane::System
