/*
 * Tests of the logic system's walking code: clicks and the stick turning into a path on the ground
 * map, the follower catching up with the player, and the goto and look steps. Each test uses the
 * Logic_walking fixture, which sets up a room with two characters, names a follower, and registers
 * a cursor and a current action; Walker_logic opens Logic's protected members to the tests. A test
 * sets components, emits keys and calls update_character_path, follow, update_follower,
 * function_goto or function_look. It then reads back the "path", "lookat", "nofollow" and
 * "stop_walking" components. Tests that loop over cases share one fixture, so each pass first
 * removes what the previous case left behind.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Path.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Content.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Logic.h>

#include "support/Character_fixture.h"

namespace Orvane::System {
namespace {

/// The logic system with the members the walking code uses reachable from the tests.
class Walker_logic : public Logic {
  public:
    using Logic::current_action;
    using Logic::Logic;
    using Logic::now;
    using Logic::step_handlers;
};

// Thirty rows of 60 'a' cells: at 20 pixels a cell this is one walkable 1200 x 600 rectangle.
const std::vector<std::string> open_room(30, std::string(60, 'a'));
// Each row is 30 'a' cells, then "##", then 28 'a' cells. '#' has no entry in the legend that
// room() passes, so x 600 to 640 splits the room into a left and a right island; the tests put
// points at x 100 and x 1000 on opposite sides.
const std::vector<std::string> islands(30, std::string(30, 'a') + "##" + std::string(28, 'a'));

// A 1200 x 600 room (20 pixels a cell) with the player hero and the follower pip. The graph of
// a walkable rectangle links its opposite corners, and a point within 5 pixels of a link is
// snapped onto it: the points of the tests keep away from the diagonals.
class Logic_walking : public Orvane::Test::Character_test {
  protected:
    // The hero stands at (700, 320) and pip at (500, 300); pip is named in Follower/name. The
    // cursor is a fast-access component so that click() can move it, and door_look becomes the
    // current action, which goto and look fall back on when given no argument.
    void SetUp() override {
        Character_test::SetUp();
        hero = make_character("hero", Point(700, 320));
        pip = make_character("pip", Point(500, 300));
        content.set<Component::Simple<std::string>>("Follower", "name", "pip");
        cursor = content.set_fac<Component::Absolute_position>(
            Fast_access_component::CURSOR_POSITION, "Cursor", "position", Point(0, 0), true);
        action = content.set<Component::Action>("door_look", "action");
        logic.current_action = action;
    }

    // The 20 is the cell size in pixels. The map is returned so that a test can ask it for the
    // path it expects.
    std::shared_ptr<Component::Ground_map> room(const std::vector<std::string>& mask = open_room) {
        return ground_map(mask, 20, 3240, 0, {{'a', 0}});
    }
    // request gives an empty pointer when there is no path, so bool(path_of(id)) means "a path is
    // stored".
    std::shared_ptr<Component::Path> path_of(const std::string& id) {
        return content.request<Component::Path>(id, "path");
    }
    // Returns the goal of the walk; the path must not be empty.
    static Point last(const Component::Path& path) { return path[path.size() - 1]; }
    // The order matters: the cursor must hold the screen point before the click is emitted, and
    // update_character_path reads and consumes that signal.
    void click(const Point& screen) {
        cursor->set(screen);
        content.emit(Key::cursor_clicked);
        logic.update_character_path();
    }
    /// The components scheduled on the current action at time 0.
    std::vector<std::shared_ptr<Component::Base>> waiting_on() const {
        // Only entries at time 0 count: these are the components the action waits on, not timed
        // waits.
        std::vector<std::shared_ptr<Component::Base>> out;
        for (const auto& [t, c, kind] : action->scheduled())
            if (t == 0)
                out.push_back(c);
        return out;
    }

    Orvane::Test::Character hero, pip;
    std::shared_ptr<Component::Absolute_position> cursor;
    std::shared_ptr<Component::Action> action;
    // Built on the base fixture's content, which exists before this member because base classes
    // are initialised first.
    Walker_logic logic{content};
};

// ---- clicks and the stick ----

TEST_F(Logic_walking, ClickGoesFromScreenToScene) {
    // A room is built so that each click can find a path to its scene point.
    room();
    auto zoom = content.set_fac<Component::Simple<double>>(Fast_access_component::CAMERA_ZOOM,
                                                           "Camera", "zoom", 1.0);
    struct Case {
        Point camera;
        double zoom;
        Point screen;
        Point scene;
    };
    // Scene point = camera + screen / zoom. For the last case: (100 + 600 / 2, 20 + 100 / 2) =
    // (400, 70).
    for (const Case& c : {Case{{0, 0}, 1, {600, 100}, {600, 100}},
                          Case{{100, 0}, 1, {600, 100}, {700, 100}},
                          Case{{100, 20}, 2, {600, 100}, {400, 70}}}) {
        SCOPED_TRACE(to_string(c.scene));
        // Without this, a click near the previous goal would keep the old path rather than store a
        // new one.
        content.remove("hero", "path", true);
        camera->set(c.camera);
        zoom->set(c.zoom);
        click(c.screen);
        EXPECT_FALSE(content.signal(Key::cursor_clicked)) << "consumed";
        auto path = path_of("hero");
        ASSERT_TRUE(path);
        EXPECT_EQ(last(*path), c.scene);
        EXPECT_EQ(path->current(), 0U) << "the first point is not the start point";
    }
}

TEST_F(Logic_walking, ClickNearTheRunningGoalKeepsTheWalk) {
    room();
    struct Case {
        Point second;
        bool kept;
    };
    // The goal is (800, 260). A second click 4.9 pixels away keeps the walk; one 5 pixels away
    // along either axis replaces it. The second click must therefore be less than 5 pixels from
    // the running goal.
    for (const Case& c : {Case{{800, 260}, true}, Case{{804.9, 260}, true},
                          Case{{805, 260}, false}, Case{{800, 255}, false}}) {
        SCOPED_TRACE(to_string(c.second));
        content.remove("hero", "path", true);
        click({800, 260});
        auto first = path_of("hero");
        ASSERT_TRUE(first);
        first->current() = 1; // as if the walk were under way
        click(c.second);
        auto now = path_of("hero");
        // Keeping means the very same path object, still at index 1; a new path starts again at
        // index 0.
        EXPECT_EQ(now == first, c.kept);
        EXPECT_EQ(now->current(), c.kept ? 1U : 0U);
        EXPECT_EQ(last(*now), c.kept ? Point(800, 260) : c.second);
    }
}

TEST_F(Logic_walking, ClickOnTheStartPointOrInAnotherIslandStoresNothing) {
    room(islands);
    // The hero is on the left island. The first point is his own spot, and the second lies beyond
    // the wall.
    hero.position->set(Point(100, 150));
    for (const Point& p : {Point(100, 150), Point(1000, 150)}) {
        SCOPED_TRACE(to_string(p));
        click(p);
        EXPECT_FALSE(path_of("hero"));
    }
}

TEST_F(Logic_walking, StickWalksAlongItsScaledDirectionAndStopsOnRelease) {
    auto map = room();
    auto stick = content.set_fac<Component::Simple<Vector>>(
        Fast_access_component::STICK_DIRECTION, "Stick", "direction", Vector(0.5, 0.5));
    content.emit(Key::stick_moved);
    logic.update_character_path();
    std::vector<Point> expected;
    // The stick direction is scaled before the search: x times 1.22 and y divided by 1.41, so
    // (0.5, 0.5) becomes (0.61, about 0.355).
    map->find_path(Point(700, 320), Vector(0.5 * 1.22, 0.5 / 1.41), expected);
    auto path = path_of("hero");
    ASSERT_TRUE(path);
    ASSERT_EQ(path->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ((*path)[i], expected[i]) << i;
    EXPECT_FALSE(content.signal(Key::stick_moved));

    // Releasing the stick twice, once while walking and once with no path left, must both end with
    // no path and a stop_walking on the hero.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "walking" : "no path left");
        stick->set(Vector(0, 0));
        content.emit(Key::stick_moved);
        logic.update_character_path();
        EXPECT_FALSE(path_of("hero"));
        EXPECT_TRUE(content.receive("hero", "stop_walking"));
    }
}

TEST_F(Logic_walking, NoGroundMapNoPath) {
    // No ground_map exists in this test, so neither the click nor the stick stores a path.
    click({800, 200});
    EXPECT_FALSE(path_of("hero"));
    content.set_fac<Component::Simple<Vector>>(Fast_access_component::STICK_DIRECTION, "Stick",
                                               "direction", Vector(1, 0));
    content.emit(Key::stick_moved);
    logic.update_character_path();
    EXPECT_FALSE(path_of("hero"));
    // goto still succeeds but schedules nothing, so the script does not wait forever.
    EXPECT_TRUE(logic.function_goto({"100", "200"}));
    EXPECT_TRUE(action->scheduled().empty()) << "the action goes on at once";
}

TEST_F(Logic_walking, SecondGroundMapForItsWalkers) {
    room();
    // The second map is the islands mask, so a walker using it meets the wall at x 600 to 640.
    ground_map(islands, 20, 3240, 0, {{'a', 0}}, "2nd_ground_map");
    hero.position->set(Point(300, 200));
    // With uses_2nd_map set, the hero at (300, 200) cannot reach (1000, 300); with it unset, the
    // open first map gives a path.
    content.set<Component::Boolean>("hero", "uses_2nd_map", true);
    click({1000, 300}); // across the wall of the second map
    EXPECT_FALSE(path_of("hero"));
    content.set<Component::Boolean>("hero", "uses_2nd_map", false);
    click({1000, 300});
    EXPECT_TRUE(path_of("hero"));
}

// ---- the follower ----

TEST_F(Logic_walking, FollowerThresholds) {
    room();
    struct Case {
        int depth;
        bool walking;
        double dx, dy;
        bool sets_off;
    };
    // The limits are per axis and compared strictly, on the absolute offset from the player's
    // feet. At depth 1500 a standing follower sets off beyond 270 in x or 120 in y, and a walking
    // one beyond 250 or 100. At depth 750 the limits halve: 135 and 60, then 125 and 50.
    const Case cases[] = {
        {1500, false, 270, 0, false}, {1500, false, 271, 0, true},  {1500, false, 0, 120, false},
        {1500, false, 0, 121, true},  {1500, false, -271, 0, true}, {1500, true, 250, 100, false},
        {1500, true, 251, 0, true},   {1500, true, 0, 101, true},   {750, false, 135, 60, false},
        {750, false, 136, 0, true},   {750, false, 0, 61, true},    {750, true, 125, 50, false},
        {750, true, 126, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + (c.walking ? " walking " : " standing ") +
                     std::to_string(c.dx) + " " + std::to_string(c.dy));
        // Clears the outcome of the previous case, so that the path and stop_walking checks see
        // only this one.
        content.remove("pip", "path", true);
        content.remove("pip", "stop_walking", true);
        // The depth is read from the player's body image.
        content.get<Component::Image>("hero_body", "image")->z() = c.depth;
        pip.walking->set(c.walking);
        pip.position->set(Point(700 - c.dx, 320 - c.dy));
        logic.follow("pip");
        EXPECT_EQ(bool(path_of("pip")), c.sets_off);
        // Each case leaves exactly one of the two: a path, or a stop_walking.
        EXPECT_EQ(content.signal("pip", "stop_walking"), !c.sets_off);
        if (c.sets_off) {
            EXPECT_EQ(last(*path_of("pip")), Point(700, 320)) << "the player's feet, a scene point";
        }
    }
}

TEST_F(Logic_walking, FollowerRecomputesAtMostOnceASecond) {
    room();
    content.get<Component::Image>("hero_body", "image")->z() = 1500;
    pip.position->set(Point(100, 300));
    struct Step {
        double now;
        bool follows;
    };
    // the first frame with a follower only starts the count
    for (const Step& s : {Step{10, false}, Step{10.5, false}, Step{11, false}, Step{11.01, true},
                          Step{11.5, false}, Step{12.02, true}}) {
        SCOPED_TRACE(s.now);
        content.remove("pip", "path", true);
        logic.now = s.now;
        logic.update_follower();
        EXPECT_EQ(bool(path_of("pip")), s.follows);
    }
    // Read the component by this exact name, spelling included.
    auto latest = content.get<Component::Simple<double>>("Following", "latest_recompuation");
    EXPECT_EQ(latest->value(), 12.02);
    EXPECT_TRUE(latest->was_altered()) << "saved with the game";

    content.remove("pip", "path");
    // While pip has nofollow, update_follower neither follows nor moves the time of the latest
    // recomputation.
    content.set<Component::Base>("pip", "nofollow");
    logic.now = 20;
    logic.update_follower();
    EXPECT_FALSE(path_of("pip"));
    EXPECT_EQ(latest->value(), 12.02);

    content.remove("pip", "nofollow");
    // With no follower named, there is nothing to follow.
    content.remove("Follower", "name");
    logic.update_follower();
    EXPECT_FALSE(path_of("pip"));
}

TEST_F(Logic_walking, FollowerThatCannotReachThePlayer) {
    room(islands);
    hero.position->set(Point(1000, 300));
    pip.position->set(Point(100, 300));
    content.get<Component::Image>("hero_body", "image")->z() = 1500;
    // The player is on the right island and pip on the left, so no path reaches the player.
    logic.follow("pip");
    EXPECT_FALSE(path_of("pip"));
    std::vector<Point> partial = {{200, 300}};
    content.set<Component::Path>("pip", "path", partial);
    // When the follower cannot reach the player, the path it already had is left as it was.
    logic.follow("pip");
    ASSERT_TRUE(path_of("pip"));
    EXPECT_EQ(last(*path_of("pip")), Point(200, 300)) << "the walk it had stays";
}

// A character that cannot walk, written without a skin or whose skin has no walk sheet, gets
// no path from any walk: as the follower it stays where it is however far the player goes, a
// goto of it goes on at once, and as the player clicks and the stick leave it standing. (A
// path would have the walk show a body it does not have.)
TEST_F(Logic_walking, ACharacterThatCannotWalkStaysWhereItIs) {
    room();
    content.get<Component::Image>("hero_body", "image")->z() = 1500;
    struct Case {
        const char* name;
        bool skin;
    };
    for (const Case& c : {Case{"no walk sheet", true}, Case{"no skin", false}}) {
        SCOPED_TRACE(c.name);
        // Removes everything the previous case may have left on ferran's ids, so that each case
        // builds him from nothing.
        for (const char* id : {"ferran", "ferran_body", "ferran_head", "ferran_mouth"})
            for (const char* component :
                 {"walking", "group", "image", "position", "path", "nofollow", "stop_walking"})
                content.remove(id, component, true);
        if (c.skin) {
            // The "no walk sheet" case: make_character with its last argument false.
            make_character("ferran", Point(100, 300), false);
        } else {
            // The "no skin" case: just a color and a position.
            content.set<Component::Simple<std::string>>("ferran", "color", "3366ff");
            content.set<Component::Absolute_position>("ferran", "position", Point(100, 300),
                                                      false);
        }
        content.set<Component::Simple<std::string>>("Follower", "name", "ferran");
        // Restarting the follower's count means 11.5 and 13 are each more than a second after the
        // one before, so both would recompute.
        content.remove("Following", "latest_recompuation", true);
        for (double t : {10.0, 11.5, 13.0}) {
            logic.now = t;
            logic.update_follower();
        }
        logic.follow("ferran");
        // Ferran is 600 pixels from the player in x, far past the 270 limit at depth 1500.
        EXPECT_FALSE(path_of("ferran")) << "600 pixels from the player, the follower stays";
        EXPECT_FALSE(content.signal("ferran", "stop_walking"));

        // a goto walks him when he has a head; without one the player walks to him instead
        if (c.skin) {
            action->reset_scheduled();
            EXPECT_TRUE(logic.function_goto({"ferran", "900", "300"}));
            EXPECT_FALSE(path_of("ferran"));
            EXPECT_TRUE(action->scheduled().empty()) << "the script goes on at once";
            // No walk started, so there is nothing that would later clear a nofollow; none is set.
            EXPECT_FALSE(content.request<Component::Base>("ferran", "nofollow"));
        }
        EXPECT_EQ(content.get<Component::Position>("ferran", "position")->value(),
                  Point(100, 300));
    }

    // the player without a walk sheet
    content.remove("Follower", "name");
    // Rebuilds the player himself without a walk sheet, so now both the click and the stick must
    // store no path.
    make_character("hero", Point(700, 320), false);
    click({800, 260});
    EXPECT_FALSE(path_of("hero"));
    content.set_fac<Component::Simple<Vector>>(Fast_access_component::STICK_DIRECTION, "Stick",
                                               "direction", Vector(1, 0));
    content.emit(Key::stick_moved);
    logic.update_character_path();
    EXPECT_FALSE(path_of("hero"));
}

// ---- goto ----

TEST_F(Logic_walking, GotoTargets) {
    room();
    camera->set(Point(300, 40)); // a scene point never takes the camera offset
    content.set<Component::Absolute_position>("door", "view", Point(320, 120), false);
    content.set<Component::Absolute_position>("shelf", "position", Point(900, 500), false);
    // The shelf's view is a variable that refers to its position, so goto resolves it to (900,
    // 500).
    content.set<Component::Variable>("shelf", "view",
                                     content.get<Component::Base>("shelf", "position"));
    content.set<Component::Variable>("Character", "action", action);
    struct Case {
        std::vector<std::string> args;
        std::string walker;
        Point goal;
    };
    // A name with a view point wins over coordinates that follow it. With no argument, the target
    // comes from the current action: door_look leads to door's view, (320, 120).
    const Case cases[] = {
        {{"100", "200"}, "hero", {100, 200}},
        {{"pip", "100", "200"}, "pip", {100, 200}},
        {{"door"}, "hero", {320, 120}},
        {{"door", "x", "y"}, "hero", {320, 120}},
        {{"pip", "door"}, "pip", {320, 120}},
        {{"shelf"}, "hero", {900, 500}},
        {{}, "hero", {320, 120}}, // the target of the player's action, door_look
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("no argument") : c.args[0]);
        for (const char* id : {"hero", "pip"}) {
            content.remove(id, "path", true);
            content.remove(id, "nofollow", true);
        }
        action->reset_scheduled();
        // A lookat is planted first, so that the test can see goto clear it.
        content.set<Component::Absolute_position>(c.walker, "lookat", Point(0, 0), false);
        EXPECT_TRUE(logic.function_goto(c.args));
        auto path = path_of(c.walker);
        ASSERT_TRUE(path);
        EXPECT_EQ(last(*path), c.goal);
        // The action waits on exactly the new path and nothing else.
        EXPECT_EQ(waiting_on(), std::vector<std::shared_ptr<Component::Base>>{path});
        EXPECT_FALSE(content.request<Component::Base>(c.walker, "lookat"));
        EXPECT_EQ(bool(content.request<Component::Base>(c.walker, "nofollow")),
                  c.walker == "pip")
            << "the follower leaves following until the walk ends";
    }
}

TEST_F(Logic_walking, GotoWithoutAPathSchedulesNothing) {
    room(islands);
    hero.position->set(Point(100, 300));
    pip.position->set(Point(140, 300));
    struct Case {
        std::vector<std::string> args;
        const char* walker;
    };
    // the start point, another island, and an item without a view point here (another room's,
    // or a sound: warned about where the step plays)
    for (const Case& c : {Case{{"100", "300"}, "hero"}, Case{{"1000", "300"}, "hero"},
                          Case{{"pip", "1000", "300"}, "pip"}, Case{{"pip", "140", "300"}, "pip"},
                          Case{{"lamp"}, "hero"}, Case{{"pip", "lamp"}, "pip"}}) {
        std::string trace;
        for (const std::string& arg : c.args)
            trace += arg + " ";
        SCOPED_TRACE(trace);
        EXPECT_TRUE(logic.function_goto(c.args));
        EXPECT_TRUE(action->scheduled().empty());
        EXPECT_FALSE(path_of(c.walker));
        // otherwise nothing would ever give the follower back to following
        EXPECT_FALSE(content.request<Component::Base>(c.walker, "nofollow"));
    }
}

// ---- look ----

TEST_F(Logic_walking, LookTargets) {
    camera->set(Point(300, 40));
    cursor->set(Point(10, 20));
    auto lamp = content.set<Component::Image>("lamp", "image", 10, 10);
    content.set<Component::Absolute_position>("lamp", "position", Point(700, 250), false);
    auto lamp_state = content.set<Component::Simple<std::string>>("lamp", "state", "lit");
    content.set<Component::Absolute_position>("door", "position", Point(50, 60), false);
    content.set<Component::Absolute_position>("bell", "position", Point(80, 90), false);

    struct Case {
        std::vector<std::string> args;
        std::string state;
        bool clicked;
        const char* looker;
        bool looks;
        Point at;
    };
    // Inventory states count as carried, so there is no look. Bell and door have no image, so the
    // look uses the click: either the position of the object in click_target (door, (50, 60)), or
    // the cursor moved into the scene, (10 + 300, 20 + 40) = (310, 60).
    const Case cases[] = {
        {{"Default"}, "lit", false, "hero", false, {}},
        {{"lamp"}, "lit", false, "hero", true, {700, 250}},
        {{"pip", "lamp"}, "lit", false, "pip", true, {700, 250}},
        {{"lamp"}, "inventory", false, "hero", false, {}},     // carried
        {{"lamp"}, "inventory_lit", false, "hero", false, {}}, // carried in another look
        {{"bell"}, "lit", true, "hero", true, {50, 60}},       // the clicked object's position
        {{"bell"}, "lit", false, "hero", true, {310, 60}},     // the click, in the scene
        {{}, "lit", false, "hero", true, {310, 60}},           // door_look: door has no image
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("no argument") : c.args.back());
        content.remove("hero", "lookat", true);
        content.remove("pip", "lookat", true);
        lamp_state->set(c.state);
        // The click target is set anew for each clicked case because every look consumes it, as
        // checked below.
        if (c.clicked)
            content.set<Component::Simple<std::string>>(Key::click_target, "door");
        EXPECT_TRUE(logic.function_look(c.args));
        auto lookat = content.request<Component::Position>(c.looker, "lookat");
        ASSERT_EQ(bool(lookat), c.looks);
        if (lookat) {
            EXPECT_EQ(lookat->value(), c.at);
        }
        EXPECT_FALSE(content.request<Component::Base>(Key::click_target));
    }
}

using Logic_walkingDeathTest = Logic_walking;

// Too many arguments ends the program with exit code 1 and a message naming the limit: 3 for goto,
// 2 for look.
TEST_F(Logic_walkingDeathTest, ArgumentCounts) {
    room();
    // the counts are checked where the step table dispatches to the handlers
    EXPECT_EXIT(logic.step_handlers.at("goto")({"a", "b", "c", "d"}), ::testing::ExitedWithCode(1),
                "function_goto takes at most 3 arguments");
    EXPECT_EXIT(logic.step_handlers.at("look")({"a", "b", "c"}), ::testing::ExitedWithCode(1),
                "function_look takes at most 2 argument");
}

} // namespace
} // namespace Orvane::System
