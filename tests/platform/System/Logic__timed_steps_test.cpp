// The timed steps played as the engine plays them: the logic system, then the animation
// system, one display frame of 1/60 s after another. Whatever step moves, rescales, zooms or
// shakes, the frame in which it ends leaves its item exactly on its target, and the frames
// before it follow the step's own curve.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Content.h>
#include <Orvane/System/Animation.h>
#include <Orvane/Utils/Clock.h>

#include "support/Case_name.h"
#include "support/Logic_store.h"
#include "support/Sdl_fixture.h"

namespace Orvane::Test {
namespace {

using Values = std::vector<double>;

// The frame in which every step starts: 61/60 s, off the grid of animation frames.
constexpr double timed_step_start = 61.0 / 60;

// One timed step: what it changes, where that must end, and what a frame at time t shows
// while the step runs.
struct Timed_step_case {
    const char* name;
    Step step;
    std::function<Values(const Content&)> read;
    Values target;
    std::function<Values(double t)> during;
};

void PrintTo(const Timed_step_case& c, std::ostream* out) { *out << c.name; }

Values position_of(const Content& c, const std::string& id) {
    const Point p = c.get<Component::Position>(id, "position")->value();
    return {p.x(), p.y()};
}

// A straight glide from `from` to `to`, `r` of the way (at most all of it).
Values glide(const Values& from, const Values& to, double r) {
    r = std::min(r, 1.0);
    Values out;
    for (std::size_t i = 0; i < from.size(); ++i)
        out.push_back(to[i] * r + from[i] * (1 - r));
    return out;
}

// The part of a step of `seconds` done at t, every display frame.
double every_frame(double t, double seconds) { return (t - timed_step_start) / seconds; }
// The same, at 12 frames a second: the step starts on its animation frame and advances on
// each of the following ones.
double twelve_a_second(double t, double seconds) {
    const double start = frame_time(timed_step_start);
    return (frame_time(t) - start) / seconds;
}

// The box at (100, 200), depth 500, scale 0.8; the camera at (960, 0), zoom 1.
const std::vector<Timed_step_case>& timed_step_cases() {
    static const auto box_at = [](const Content& c) { return position_of(c, "box"); };
    static const auto box_scale = [](const Content& c) {
        return Values{c.get<Component::Image>("box", "image")->scale()};
    };
    static const std::vector<Timed_step_case> cases = {
        {"move60fps glides every frame",
         {"move60fps", {"box", "300", "400", "0", "0.4"}},
         box_at,
         {300, 400},
         [](double t) {
             return glide({100, 200}, {300, 400}, every_frame(t, 0.4));
         }},
        {"move60fps of a length that no frame ends on",
         {"move60fps", {"box", "-7", "1033", "0", "0.43"}},
         box_at,
         {-7, 1033},
         [](double t) {
             return glide({100, 200}, {-7, 1033}, every_frame(t, 0.43));
         }},
        {"rescale60fps grows every frame",
         {"rescale60fps", {"box", "1", "1.5"}},
         box_scale,
         {1.0},
         [](double t) { return glide({0.8}, {1.0}, every_frame(t, 1.5)); }},
        {"rescale60fps shrinks every frame",
         {"rescale60fps", {"box", "0.3", "0.25"}},
         box_scale,
         {0.3},
         [](double t) { return glide({0.8}, {0.3}, every_frame(t, 0.25)); }},
        {"move glides and changes depth at 12 frames a second",
         {"move", {"box", "300", "400", "900", "1"}},
         [](const Content& c) {
             Values v = position_of(c, "box");
             v.push_back(c.get<Component::Image>("box", "image")->z());
             return v;
         },
         {300, 400, 900},
         [](double t) {
             const double r = twelve_a_second(t, 1);
             Values v = glide({100, 200}, {300, 400}, r);
             v.push_back(r > 1 ? 900 : std::round(900 * r + 500 * (1 - r)));
             return v;
         }},
        {"move of a length that no animation frame ends on",
         {"move", {"box", "300", "400", "500", "1.05"}},
         box_at,
         {300, 400},
         [](double t) {
             return glide({100, 200}, {300, 400}, twelve_a_second(t, 1.05));
         }},
        {"rescale changes the scale at 12 frames a second",
         {"rescale", {"box", "2", "1"}},
         box_scale,
         {2.0},
         // twelve whole animation frames, ending half a frame past the twelfth
         [](double t) { return glide({0.8}, {2.0}, twelve_a_second(t, 12.5 / 12)); }},
        {"camera glides every frame",
         {"camera", {"640", "20", "2"}},
         [](const Content& c) { return position_of(c, "Camera"); },
         {640, 20},
         [](double t) {
             return glide({960, 0}, {640, 20}, every_frame(t, 2));
         }},
        {"zoom changes slowly at first",
         {"zoom", {"1.5", "2"}},
         [](const Content& c) {
             return Values{c.get<Component::Simple<double>>("Camera", "zoom")->value()};
         },
         {1.5},
         [](double t) {
             const double r = every_frame(t, 2);
             return glide({1.0}, {1.5}, r * r);
         }},
        {"shake swings the camera and sets it down where it stood",
         {"shake", {"8", "0.6"}},
         [](const Content& c) { return position_of(c, "Camera"); },
         {960, 0},
         [](double t) {
             const double s = t - timed_step_start;
             return Values{8 * (0.6 - s) / 0.6 * std::sin(s / 0.02) + 960, 0};
         }},
    };
    return cases;
}

class Logic_timed_steps : public Sdl_test, public ::testing::WithParamInterface<Timed_step_case> {};

TEST_P(Logic_timed_steps, EndOnTheirTargetAfterFramesOnTheirCurve) {
    const Timed_step_case& c = GetParam();
    Logic_store s;
    s.content.set_fac<Component::Absolute_position>(Fast_access_component::CAMERA_POSITION,
                                                    "Camera", "position", Point(960, 0), false);
    s.content.set_fac<Component::Simple<double>>(Fast_access_component::CAMERA_ZOOM, "Camera",
                                                 "zoom", 1.0);
    s.content.set<Component::Absolute_position>("box", "position", Point(100, 200), false);
    auto box = s.content.set<Component::Image>("box", "image", 40, 30);
    box->z() = 500;
    box->set_scale(0.8);
    System::Animation animation(s.content);
    auto script = s.action("Script", {c.step, {"wait", {}}});
    script->launch();

    int frame = 61;
    int running = 0;
    for (; frame < 61 + 600; ++frame) {
        const double t = frame / 60.0;
        s.frame(t);
        animation.run();
        if (script->scheduled().empty())
            break;
        ++running;
        const Values expected = c.during(t);
        const Values got = c.read(s.content);
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(got[i], expected[i], 1e-9) << "value " << i << " at " << t << " s";
    }
    ASSERT_GT(running, 3) << "the step ran for a few frames";
    ASSERT_TRUE(script->scheduled().empty()) << "the step did not end";
    EXPECT_EQ(c.read(s.content), c.target)
        << "in the frame the step ends (" << frame / 60.0 << " s)";
    // and there it stays
    for (int later = frame + 1; later <= frame + 15; ++later) {
        s.frame(later / 60.0);
        animation.run();
    }
    EXPECT_EQ(c.read(s.content), c.target) << "a quarter of a second later";
}

INSTANTIATE_TEST_SUITE_P(Steps, Logic_timed_steps, ::testing::ValuesIn(timed_step_cases()),
                         Case_name());

} // namespace
} // namespace Orvane::Test
