/*
 * Checks how a character's YAML becomes components. Each test feeds text through the fixture's
 * read or pack, then looks the results up in content by entity and component name. A skinned
 * character yields extra entities for its body, head, mouth and verbs, whose positions derive from
 * the character's own. A character without a skin gets no pictures. A state or position set before
 * a read survives it, so a test that rereads an entity removes first what it wants read again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/File_IO__readers_fixture.h"

namespace Orvane::Test {
namespace {

using Component::Collision_type;
using Component::Image;

// The label offsets are signed, so they are relative to the coordinates. The first entry of states
// becomes the starting state. The idle positions, the walk steps and the head positions set the
// frame counts checked below.
const std::string mara_with_skin = R"(coordinates: [500, 600]
label: [+20, -180]
name: Mara
color: ff8800
states: [waiting, talking]
look: {label: Look, effect: [{talk: [mara, Hi]}]}
looking_right: false
skin:
  head_move_radius: 4
  mouth: {skin: mara_mouth, dx_right: 1, dx_left: 2, dy: 3}
  head: {skin: mara_head, positions: [front, side, back], dx_right: 10, dx_left: -10, dy: 100}
  walk: {skin: mara_walk, steps: 4}
  idle: {skin: mara_idle, positions: [a, b, c]}
)";

TEST_F(Room_reader, CharacterWithASkin) {
    read("characters", "mara", mara_with_skin);
    EXPECT_EQ(string_of("mara", "name"), "Mara");
    EXPECT_EQ(string_of("mara", "color"), "ff8800");
    // The starting state comes from the first entry of states, not from a key of its own.
    EXPECT_EQ(string_of("mara", "state"), "waiting");
    EXPECT_FALSE(content.get<Component::Boolean>("mara", "uses_2nd_map")->value());
    // The look verb lands on its own entity, the character's id followed by _look.
    EXPECT_EQ(string_of("mara_look", "label"), "Look");

    auto position = content.get<Component::Position>("mara", "position");
    EXPECT_EQ(position->value(), Point(500, 600));
    EXPECT_FALSE(position->is_interface());
    // Signed offsets add to the coordinates: 500 + 20 = 520 and 600 - 180 = 420.
    EXPECT_EQ(content.get<Component::Position>("mara", "label")->value(), Point(520, 420));
    EXPECT_EQ(content.get<Component::Position>("mara", "view")->value(), Point(500, 600))
        << "without view, the view is the position";
    auto lookat = content.get<Component::Position>("mara", "lookat");
    EXPECT_EQ(lookat->value(), Point(-1e10, 0));
    EXPECT_TRUE(lookat->is_interface());

    auto hit = content.get<Image>("mara", "image");
    EXPECT_EQ(hit->width(), 150);
    EXPECT_EQ(hit->height(), 367);
    EXPECT_EQ(hit->z(), 0);
    EXPECT_EQ(hit->collision(), Collision_type::BOX);
    // A character in state player keeps no image component of its own under this id.
    content.get<Component::Simple<std::string>>("mara", "state")->set("player");
    EXPECT_FALSE(content.request<Image>("mara", "image"));

    auto idle = content.get<Component::Animation>("mara_body", "image");
    // The three idle positions a, b and c give three subdivisions.
    EXPECT_EQ(idle->width_subdiv(), 3);
    EXPECT_EQ(idle->origin(), Point(150, 0.95 * 350));
    // Walking switches the body to the walk skin, whose steps: 4 gives four subdivisions.
    content.get<Component::Boolean>("mara", "walking")->set(true);
    EXPECT_EQ(content.get<Component::Animation>("mara_body", "image")->width_subdiv(), 4);
    EXPECT_EQ(content.get<Component::Animation>("mara_mouth", "image")->width_subdiv(), 11);
    // The three head positions give three subdivisions.
    EXPECT_EQ(content.get<Component::Animation>("mara_head", "image")->width_subdiv(), 3);

    // head point: body position minus the right gap (the head's first frame is in row 0)
    EXPECT_EQ(content.get<Component::Position>("mara_head", "position")->value(), Point(490, 500));
    // The mouth hangs off the head point, less its own dx_right and dy: 490 - 1 = 489 and 500 - 3
    // = 497.
    EXPECT_EQ(content.get<Component::Position>("mara_mouth", "position")->value(), Point(489, 497));
}

TEST_F(Room_reader, GlobalCharacterKeepsItsHeadAcrossARoomChange) {
    pack({{"characters/mara", mara_with_skin}, {"rooms/quay", "name: Quay\n"}});
    // The character is marked global before its file is read, so its parts outlive the reading of
    // another room.
    content.emit("mara", "is_global");
    file_io.read_item_file("characters", "mara");
    // Reading quay must leave the head position and the body and mouth animations in place.
    file_io.read_room("quay");
    EXPECT_EQ(content.get<Component::Position>("mara_head", "position")->value(), Point(490, 500));
    EXPECT_TRUE(content.request<Component::Animation>("mara_body", "image"));
    EXPECT_TRUE(content.request<Component::Animation>("mara_mouth", "image"));
}

TEST_F(Room_reader, CharacterWithoutASkinKeepsItsStateAndPosition) {
    // A state and a position set beforehand win over the file's first state and its coordinates
    // [5, 6].
    content.set<Component::Simple<std::string>>("pip", "state", "asleep");
    content.set<Component::Absolute_position>("pip", "position", Point(1, 2), false);
    read("characters", "pip",
         "coordinates: [5, 6]\nname: Pip\ncolor: \"000000\"\nview: [960, 100]\nno_interact: 1\n");
    EXPECT_EQ(string_of("pip", "state"), "asleep");
    EXPECT_EQ(content.get<Component::Position>("pip", "position")->value(), Point(1, 2));
    EXPECT_EQ(content.get<Component::Position>("pip", "view")->value(), Point(960, 100));
    // no_interact: 1 is stored as a signal on the entity.
    EXPECT_TRUE(content.signal("pip", "no_interact"));
    // Without a skin, neither an image nor a group component is made.
    EXPECT_FALSE(content.request<Component::Base>("pip", "image"));
    EXPECT_FALSE(content.request<Component::Base>("pip", "group"));
}

// Without a skin there is no head to tell the side a relative view turns with: the file's
// looking_right tells it, else the right. A relative label is the feet plus its offset.
TEST_F(Room_reader, CharacterWithoutASkinTurnsItsRelativeViewByItsFile) {
    struct Case {
        const char* looking;
        Point view;
    };
    // The view [-190, +60] is taken from the feet at (500, 400). Facing right gives 500 - 190 =
    // 310 and 400 + 60 = 460. Facing left mirrors x to 500 + 190 = 690.
    const Case cases[] = {
        {"", {310, 460}},                      // no key: facing right
        {"looking_right: true\n", {310, 460}}, // facing right
        {"looking_right: false\n", {690, 460}}, // facing left: mirrored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.looking);
        // A position already present is kept over the file's coordinates, so the previous pass's
        // position is removed to let each pass read them again.
        content.remove("ferran", "position", true);
        ::testing::internal::CaptureStderr();
        // Stderr is captured around this read, so any warning it prints, such as one about an
        // ignored key, fails the check below.
        read("characters", "ferran",
             std::string("coordinates: [500, 400]\nname: Ferran\ncolor: \"000000\"\n"
                         "label: [\"+0\", \"-560\"]\nview: [\"-190\", \"+60\"]\n") +
                 c.looking);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "nothing ignored";
        EXPECT_EQ(content.get<Component::Position>("ferran", "view")->value(), c.view);
        // The label is 500 + 0 and 400 - 560, which gives (500, -160) whichever way the character
        // faces.
        EXPECT_EQ(content.get<Component::Position>("ferran", "label")->value(), Point(500, -160));
    }
}

} // namespace
} // namespace Orvane::Test
