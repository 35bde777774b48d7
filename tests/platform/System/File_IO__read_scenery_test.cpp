/*
 * Reads scenery and animations from YAML item files through the fixture and checks the image,
 * position and state components they leave in content. The animation test checks the frame cells
 * and durations that the length and frames keys produce. The scenery tests check the origin, z and
 * visibility, state changes that swap or drop the picture, and a picture that keeps a script's
 * changes when the language switches.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/System/Base.h>
#include <Orvane/System/Graphic.h>

#include "support/File_IO__readers_fixture.h"

namespace Orvane::Test {
namespace {

using Component::Collision_type;
using Component::Image;

// Each case adds its own length, duration and frames keys to the same gull item, so only the frame
// list differs between runs.
TEST_F(Room_reader, AnimationGridsAndFrameLists) {
    using Cell = std::pair<int, int>;
    struct Case {
        const char* keys;
        std::vector<Cell> cells;
        int duration;
    };
    // Cells run row by row: in a 4 by 2 grid, frame 1 is (1, 0) and frame 6 is (6 mod 4, 6 div 4)
    // = (2, 1), which "3x6" repeats three times. The last case expects "0x3" to give no frame and
    // "2x" two copies of the first cell. Without a duration key, each frame lasts 1.
    const Case cases[] = {
        {"length: [4, 2]\nduration: 2\nframes: [\"1\", \"3x6\"]\n",
         {{1, 0}, {2, 1}, {2, 1}, {2, 1}},
         2},
        {"length: 5\n", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 1},
        {"length: [2, 2]\n", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 1},
        {"length: [4, 2]\nframes: [\"0x3\", \"2x\"]\n", {{0, 0}, {0, 0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case's cells are compared whole, so it passes only if the read keeps no frames from
        // the case before.
        read("animations", "gull",
             std::string("coordinates: [300, 400, 12]\nskin: gull\nloop: false\n") + c.keys);
        auto animation = content.get<Component::Animation>("gull", "image");
        std::vector<Cell> cells;
        for (const auto& frame : animation->frames()) {
            cells.emplace_back(frame.x, frame.y);
            EXPECT_EQ(frame.duration, c.duration);
        }
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(animation->z(), 12);
        EXPECT_FALSE(animation->on());
        EXPECT_FALSE(animation->loop());
        EXPECT_EQ(animation->collision(), Collision_type::UNCLICKABLE);
        // The origin is the picture's bottom centre, so the item stands on its coordinates.
        EXPECT_EQ(animation->origin(), Point(0.5 * animation->width(), animation->height()));
        auto position = content.get<Component::Position>("gull", "position");
        EXPECT_EQ(position->value(), Point(300, 400));
        EXPECT_FALSE(position->is_interface());
    }
}

TEST_F(Room_reader, SceneryWithAndWithoutStates) {
    pack({{"scenery/crane", "coordinates: [10, 20, 5]\nskin: crane\n"},
          {"scenery/lift", R"(coordinates: [30, 40, 6]
states:
  - {id: down, skin: crane}
  - {id: up, skin: crane_up}
  - {id: away}
)"}});
    file_io.read_item_file("scenery", "crane");
    file_io.read_item_file("scenery", "lift");

    auto crane = content.get<Image>("crane", "image");
    EXPECT_EQ(crane->z(), 5);
    EXPECT_TRUE(crane->on());
    EXPECT_EQ(crane->collision(), Collision_type::UNCLICKABLE);
    // The crane picture is 50 by 100 here, so its bottom centre is (25, 100).
    EXPECT_EQ(crane->origin(), Point(25, 100));
    EXPECT_FALSE(content.get<Component::Position>("crane", "position")->is_interface());

    auto state = content.get<Component::Simple<std::string>>("lift", "state");
    EXPECT_EQ(state->value(), "down");
    // With no saved state, the first listed state is taken and marked altered.
    EXPECT_TRUE(state->was_altered()) << "scenery's first state is saved";
    EXPECT_EQ(content.get<Image>("lift", "image")->width(), 50);
    // Setting the state swaps in that state's skin and keeps the item's z.
    state->set("up");
    EXPECT_EQ(content.get<Image>("lift", "image")->width(), 60);
    EXPECT_EQ(content.get<Image>("lift", "image")->z(), 6);
    state->set("away");
    EXPECT_FALSE(content.request<Image>("lift", "image"));

    // a kept state stays
    file_io.read_item_file("scenery", "lift");
    EXPECT_EQ(content.get<Component::Simple<std::string>>("lift", "state")->value(), "away");
}

// A scenery picture with a French variant, hidden or shown by a script (moved, rescaled) while
// the game is in English, is drawn as it was left once French is chosen, and again in English.
TEST_F(Room_reader, SceneryInTwoLanguagesIsDrawnAsTheGameLeftItWhenTheLanguageChanges) {
    // With two locales, the reader uses a French variant of each picture, which the test expects
    // to be 54 wide against 50 in English.
    content.set<Component::Vector<std::string>>("Game", "available_locales",
                                                std::vector<std::string>{"en_US", "fr_FR"});
    auto locale = content.get<Component::Simple<std::string>>("Game", "current_locale");
    pack({{"scenery/crane", "coordinates: [400, 500, 5]\nskin: crane\n"},
          {"scenery/lift", R"(coordinates: [700, 500, 6]
states:
  - {id: down, skin: crane}
  - {id: up, skin: crane_up}
)"}});
    // what the frame draws of an item, if anything
    const auto drawn = [&](const std::string& id) -> std::optional<System::Graphic::Entry> {
        // The list is rebuilt on each call, so it follows the current locale and image flags.
        System::Graphic::Render_list list;
        System::Graphic::build_render_list(content, System::camera_view(content), list);
        for (const auto& e : list)
            if (e.image->entity() == id)
                return e;
        return std::nullopt;
    };
    struct Case {
        const char* id;
        int english_width; // the picture in each language (of the item's state, "down")
        int french_width;
    };
    // Both a stateless item and one with states are run, since one takes its picture from its skin
    // and the other from its state.
    const Case cases[] = {{"crane", 50, 54}, {"lift", 50, 54}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        locale->set("en_US");
        file_io.read_item_file("scenery", c.id);
        ASSERT_TRUE(drawn(c.id)) << "made shown";

        // hidden by a script (as the hide step does), to French and back
        content.get<Image>(c.id, "image")->on() = false;
        for (const char* language : {"fr_FR", "en_US"}) {
            SCOPED_TRACE(std::string("hidden, then ") + language);
            locale->set(language);
            // The picture is looked up again after each switch, so the hidden flag must carry over
            // to the new language's picture.
            EXPECT_FALSE(drawn(c.id)) << "the scenery hidden is drawn again";
        }

        // shown again, moved deeper and made smaller (as the show, move and rescale steps do)
        auto english = content.get<Image>(c.id, "image");
        english->on() = true;
        english->z() = 900;
        // Half scale of a 100-high picture gives the drawn height of 50 checked below.
        english->set_scale(0.5);
        const Point anchor = content.get<Component::Position>(c.id, "position")->value();
        // French comes first and English after, so the changes must survive a switch in each
        // direction.
        for (const auto& [language, width] :
             {std::pair{"fr_FR", c.french_width}, std::pair{"en_US", c.english_width}}) {
            SCOPED_TRACE(std::string("shown, then ") + language);
            locale->set(language);
            const auto entry = drawn(c.id);
            ASSERT_TRUE(entry) << "the scenery shown is no longer drawn";
            EXPECT_EQ(entry->image->width(), width) << "not the picture of the language chosen";
            EXPECT_EQ(entry->image->z(), 900);
            // bottom centre on the item's place, at half size
            EXPECT_DOUBLE_EQ(entry->x1 - entry->x0, 0.5 * width);
            EXPECT_DOUBLE_EQ(entry->y1 - entry->y0, 50);
            EXPECT_DOUBLE_EQ(0.5 * (entry->x0 + entry->x1), anchor.x());
            EXPECT_DOUBLE_EQ(entry->y1, anchor.y());
        }
    }
}

} // namespace
} // namespace Orvane::Test
