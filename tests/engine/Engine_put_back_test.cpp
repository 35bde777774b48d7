// A carried item that a script puts back into its room (`set: [rope, on_bollard]`), over the
// packed sample game through SDL's own queue: the rope is drawn on its bollard, where its file
// (or the step that last moved it) puts it, at its room depth and not in the bar's slot under the
// tab; the pointer finds it there and the player takes it again. Also when the rope was put back
// and the game saved and loaded, or the quay left and entered again; and when it was carried
// through a save and a load, or through the tower, before it was put back.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Base.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/Utils/View.h>

#include "support/Own_script.h"
#include "support/Pointer_play.h"
#include "support/Screen_probes.h"
#include "support/Sdl_input.h"
#include "support/Throw_on_fatal.h"

namespace {

using namespace Orvane;
using Text = Component::Simple<std::string>;

// The rope's place and depth in its file (coordinates: [1700, 668, 1850]), and where a script
// of the test moves it before it is taken.
const Point rope_file_spot(1700, 668);
constexpr int rope_file_depth = 1850;
const Point rope_moved_spot(1560, 700);
constexpr int rope_moved_depth = 1900;

// What happens around the put-back.
enum class Around {
    NOTHING,
    SAVED_AND_LOADED_AFTER, // put back, then the game saved and loaded
    ROOM_AGAIN_AFTER,       // put back, then the tower and the quay again
    SAVED_AND_LOADED_BEFORE, // carried through a save and a load, then put back
    ROOM_AGAIN_BEFORE,       // carried through the tower and back, then put back
};

struct Put_back_case {
    const char* name;
    bool moved; ///< a script moves the rope on the quay before the player takes it
    Around around;
    Point spot; ///< where the rope stands once put back
    int depth;  ///< and its depth
};

class Put_back_test : public Orvane::Test::Pointer_play,
                      public ::testing::WithParamInterface<Put_back_case> {
  protected:
    bool settled_on_quay() {
        return until([](Content& c) {
            auto restoring = c.request<Component::Action>(Key::saved_game_action);
            return c.value<Text>(Key::game_current_room, std::string()) == "quay" &&
                   !c.request<Component::Base>(Key::game_new_room) &&
                   top(c) == Status::IDLE && !(restoring && restoring->on()) &&
                   !c.get<Component::Image>(Key::blackscreen_image)->on();
        });
    }

    void save_and_load() {
        content().set<Text>(Key::savegame_id, "1");
        content().emit(Key::game_save);
        input.run(3);
        content().set<Text>(Key::savegame_id, "1");
        // as the Load page asks; the data system starts the game again from the save
        content().emit(Key::game_load);
        input.run(2);
        ASSERT_TRUE(settled_on_quay()) << "the save was not loaded";
    }

    void tower_and_back() {
        ASSERT_TRUE(enter_room("tower", "from_quay")) << "the tower was not entered";
        ASSERT_TRUE(enter_room("quay", "from_tower")) << "the quay was not entered";
    }

    void put_back() {
        Orvane::Test::launch_script(content(), "Put_back", {{"set", {"rope", "on_bollard"}}});
        input.run(3);
        ASSERT_EQ(state(content(), "rope"), "on_bollard");
    }

    /// The rope drawn on its bollard: its picture in the render list placed from `spot` with its
    /// room origin (bottom centre), at `depth`, in the room above the tab.
    void expect_drawn_at(const Point& spot, int depth) {
        const Content& c = content();
        const View view = System::camera_view(c);
        System::Graphic::Render_list list;
        System::Graphic::build_render_list(c, view, list);
        const auto* drawn = Orvane::Test::find_entry(list, "rope");
        ASSERT_NE(drawn, nullptr) << "the rope is not drawn";
        const auto image = drawn->image;
        EXPECT_EQ(image->z(), depth);
        EXPECT_EQ(image->scale(), 1.0);
        const View::Placement placed = view.place(spot, image->origin(), image->scale(), false);
        EXPECT_NEAR(drawn->x0, placed.top_left.x(), 0.5);
        EXPECT_NEAR(drawn->y0, placed.top_left.y(), 0.5);
        // its bottom centre on the spot, where the view shows it
        const Point bottom = view.to_screen(spot, false);
        EXPECT_NEAR((drawn->x0 + drawn->x1) / 2, bottom.x(), 1);
        EXPECT_NEAR(drawn->y1, bottom.y(), 1);
        EXPECT_LT(drawn->y1, Config::world_height - Config::inventory_height)
            << "drawn down by the bar";
        EXPECT_FALSE(content().get<Component::Position>("rope", "position")->is_interface());
    }
};

TEST_P(Put_back_test, TheRopePutBackIsDrawnOnItsBollardFoundThereAndTakenAgain) {
    const Put_back_case& p = GetParam();
    // what the test checks of the view, it reads in the render list
    leave_frames_undrawn();
    const Orvane::Test::Throwing_fatal_checks throwing;
    expect_no_stop([&] {
        if (p.moved) {
            Orvane::Test::launch_script(
                content(), "Move_rope",
                {{"move",
                  {"rope", std::to_string(rope_moved_spot.X()),
                   std::to_string(rope_moved_spot.Y()), std::to_string(rope_moved_depth)}}});
            input.run(3);
        }
        ASSERT_NO_FATAL_FAILURE(act("rope", "take", false));
        ASSERT_TRUE(until([](Content& c) { return state(c, "rope") == "inventory_rope"; }))
            << "the rope was not taken";
        ASSERT_TRUE(until([](Content& c) { return top(c) == Status::IDLE; }));
        input.run(10); // the bar holds it in its slot
        ASSERT_TRUE(content().get<Component::Position>("rope", "position")->is_interface());

        if (p.around == Around::SAVED_AND_LOADED_BEFORE) {
            ASSERT_NO_FATAL_FAILURE(save_and_load());
            input.run(10);
        }
        if (p.around == Around::ROOM_AGAIN_BEFORE) {
            ASSERT_NO_FATAL_FAILURE(tower_and_back());
            input.run(10);
        }
        ASSERT_NO_FATAL_FAILURE(put_back());
        if (p.around == Around::SAVED_AND_LOADED_AFTER) {
            ASSERT_NO_FATAL_FAILURE(save_and_load());
        }
        if (p.around == Around::ROOM_AGAIN_AFTER) {
            ASSERT_NO_FATAL_FAILURE(tower_and_back());
        }
        input.run(5);

        ASSERT_NO_FATAL_FAILURE(expect_drawn_at(p.spot, p.depth));
        // the pointer finds it on its bollard, and the player takes it again
        ASSERT_NO_FATAL_FAILURE(act("rope", "take", false));
        EXPECT_TRUE(until([](Content& c) { return state(c, "rope") == "inventory_rope"; }))
            << "the rope was not taken again";
    });
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, Put_back_test,
    ::testing::Values(
        Put_back_case{"AtOnce", false, Around::NOTHING, rope_file_spot, rope_file_depth},
        Put_back_case{"MovedFirst", true, Around::NOTHING, rope_moved_spot, rope_moved_depth},
        // read again, its picture has its file's depth; the place a step gave it is saved
        Put_back_case{"MovedThenSavedAndLoaded", true, Around::SAVED_AND_LOADED_AFTER,
                      rope_moved_spot, rope_file_depth},
        Put_back_case{"ThenRoomAgain", false, Around::ROOM_AGAIN_AFTER, rope_file_spot,
                      rope_file_depth},
        Put_back_case{"CarriedThroughASaveAndLoad", false, Around::SAVED_AND_LOADED_BEFORE,
                      rope_file_spot, rope_file_depth},
        Put_back_case{"CarriedThroughTheTower", false, Around::ROOM_AGAIN_BEFORE, rope_file_spot,
                      rope_file_depth}),
    [](const ::testing::TestParamInfo<Put_back_case>& param_info) {
        return param_info.param.name;
    });

} // namespace
