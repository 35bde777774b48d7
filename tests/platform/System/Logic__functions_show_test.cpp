#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>

#include "support/Logic_world_fixture.h"

namespace Orvane::Test {
namespace {

/// One "hide" or "stop" step on a fresh store, and what it leaves.
struct Show_case {
    const char* name;
    std::function<void(Logic_world&)> before;
    std::string keyword;
    std::vector<std::string> args;
    std::function<void(Logic_world&)> after;
};

class Logic_show_steps : public Sdl_test {};

TEST_F(Logic_show_steps, HideAndStop) {
    const std::vector<Show_case> cases = {
        {"hide of a group: a command for the next animation frame",
         [](Logic_world& w) { w.character("bob", 0, 0); },
         "hide",
         {"bob"},
         [](Logic_world& w) {
             EXPECT_TRUE(w.content.signal("bob", "set_hidden"));
             EXPECT_TRUE(w.content.get<Component::Image>("bob_head", "image")->on())
                 << "the animation system switches the group's images off";
         }},
        {"hide of an image: off at once",
         [](Logic_world& w) { w.item("box", 0, 0, 1); },
         "hide",
         {"box"},
         [](Logic_world& w) {
             EXPECT_FALSE(w.content.get<Component::Image>("box", "image")->on());
             EXPECT_FALSE(w.content.signal("box", "set_hidden"));
         }},
        {"stop music: the sound system fades every track out",
         nullptr,
         "stop",
         {"music"},
         [](Logic_world& w) {
             EXPECT_TRUE(w.content.signal("Music", "stop"));
             EXPECT_FALSE(w.content.signal("music", "stop_animation"))
                 << "never an entity called music";
         }},
        {"stop Player: whoever Player:name names",
         nullptr,
         "stop",
         {"Player"},
         [](Logic_world& w) {
             EXPECT_TRUE(w.content.signal("mara", "stop_animation"));
             EXPECT_FALSE(w.content.signal("Player", "stop_animation"));
         }},
        {"stop of an animation",
         nullptr,
         "stop",
         {"lamp"},
         [](Logic_world& w) { EXPECT_TRUE(w.content.signal("lamp", "stop_animation")); }},
    };
    for (const Show_case& c : cases) {
        SCOPED_TRACE(c.name);
        Logic_world world;
        if (c.before)
            c.before(world);
        EXPECT_TRUE(world.logic->step_handlers.at(c.keyword)(c.args));
        c.after(world);
        EXPECT_TRUE(world.script->scheduled().empty()) << "nothing holds the action";
    }
}

// A character written without a skin has no pictures: hiding, showing and scaling it change
// nothing of it and leave no command for the animation system (which would stop on its missing
// group or image); a timed rescale still holds the action until the end the step gives, as it
// would for a picture, so that the scene keeps its pace.
TEST_F(Logic_show_steps, OnACharacterWithoutASkinOnlyTheTimeCounts) {
    using Held = std::vector<std::pair<double, std::string>>;
    struct Case {
        const char* name;
        std::string keyword;
        std::vector<std::string> args;
        Held held;
    };
    // at 10.03 s: the animation frame began at 10 s; twelve frames end half a frame past
    const std::vector<Case> cases = {
        {"hide", "hide", {"ferran"}, {}},
        {"show", "show", {"ferran"}, {}},
        {"rescale at once", "rescale", {"ferran", "2"}, {}},
        {"rescale over a second",
         "rescale",
         {"ferran", "2", "1"},
         {{10 + 12.5 / 12, "Dummy:event"}}},
        {"rescale60fps", "rescale60fps", {"ferran", "2", "0.5"}, {{10.53, "Dummy:event"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Logic_world world;
        world.skinless_character("ferran", 300, 400);
        world.at(10.03);
        const Status before = world.status->value();
        EXPECT_TRUE(world.logic->step_handlers.at(c.keyword)(c.args));
        const Held held = Logic_world::schedule_of(*world.script);
        ASSERT_EQ(held.size(), c.held.size());
        for (std::size_t i = 0; i < held.size(); ++i) {
            EXPECT_NEAR(held[i].first, c.held[i].first, 1e-9);
            EXPECT_EQ(held[i].second, c.held[i].second);
        }
        for (const char* command :
             {"set_hidden", "set_visible", "rescale", "rescale60fps", "image", "group"})
            EXPECT_FALSE(world.content.request<Component::Base>("ferran", command)) << command;
        EXPECT_EQ(world.status->value(), before) << "no window opened";
    }
}

TEST(Logic_show_stepsDeathTest, HideOfNeitherGroupNorImage) {
    Logic_world world;
    EXPECT_EXIT(world.logic->function_hide({"ghost"}), ::testing::ExitedWithCode(1),
                "Cannot find ghost:image");
}

// Only a character is spared: an item with a state but no picture (an object whose state shows
// none) still stops the game where a step shows, hides or scales it.
TEST(Logic_show_stepsDeathTest, StepsOnAnItemWithoutAPictureStop) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> steps = {
        {"show", {"gull"}},
        {"hide", {"gull"}},
        {"rescale", {"gull", "2"}},
        {"rescale", {"gull", "2", "1"}},
        {"rescale60fps", {"gull", "2", "1"}}};
    for (const auto& [keyword, args] : steps) {
        SCOPED_TRACE(keyword + " " + std::to_string(args.size()));
        EXPECT_EXIT(
            {
                Logic_world world;
                world.content.set<Component::Simple<std::string>>("gull", "state", "flying");
                world.content.set<Component::Absolute_position>("gull", "position", Point(1, 2),
                                                                false);
                world.logic->step_handlers.at(keyword)(args);
            },
            ::testing::ExitedWithCode(1), "Cannot find gull:image");
    }
}

} // namespace
} // namespace Orvane::Test
