// The render list over images whose pictures have a size but no texture: no window is needed.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Page.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Content.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/Third_party/SDL.h>

namespace Orvane::System {
namespace {

using Third_party::SDL;

// One image to put in the content. The cases build it by aggregate initialization in field order,
// so reordering the fields silently changes every row. For example, {"mara_body", 100, 50, {1000,
// 600}, 3000, false, true, 0.5, {50, 50}} gives width 100, height 50, a position, depth 3000, not
// an interface item, on, scale 0.5 and origin (50, 50).
struct Drawable {
    std::string entity;
    int width = 100;
    int height = 100;
    Point position;
    int z = 0;
    // Passed to Absolute_position as its flag; the interface row shows such a position left
    // unmoved by camera and zoom.
    bool interface = false;
    bool on = true;
    double scale = 1.0;
    Point origin{0, 0};
    Component::Shown_over over = Component::Shown_over::ANYTHING;
};

// The corners of one render-list entry in screen coordinates. The defaulted == compares the
// doubles exactly, so the expected values must come out of the arithmetic without rounding.
struct Command {
    std::string entity;
    double x0, y0, x1, y1;
    bool operator==(const Command&) const = default;
};

// gtest prints this when EXPECT_EQ on command vectors fails, so a failure shows names and corners
// rather than raw bytes.
std::ostream& operator<<(std::ostream& out, const Command& c) {
    return out << c.entity << " [" << c.x0 << ", " << c.y0 << " - " << c.x1 << ", " << c.y1 << "]";
}

// One table row, also aggregate-initialized in order: name, images, camera, zoom, status, the
// expected commands in draw order, and page, which most rows leave at UNWRITTEN.
struct Case {
    const char* name;
    std::vector<Drawable> images;
    Point camera{0, 0};
    double zoom = 1.0;
    // The status on top of the stack; IDLE when absent.
    Orvane::Status status = Orvane::Status::IDLE;
    std::vector<Command> expected;
    // The menu system's page record: none written, no page standing, or a page standing.
    enum class Page { UNWRITTEN, NONE, STANDS } page = Page::UNWRITTEN;
};

// A texture-less picture of the given size, reached by a file name through the image cache, so
// that the file constructor of Image finds it there.
std::string picture(int width, int height) {
    // The size is the whole key, so drawables of the same size share one cache entry: picture(40,
    // 200) gives "test/40x200".
    const std::string name = "test/" + std::to_string(width) + "x" + std::to_string(height);
    // The image is made with null handles and only a size, which is why the list can be built with
    // no window.
    SDL::m_images.get(name, [&] { return SDL::make_image(nullptr, nullptr, width, height); });
    return name;
}

// Fills the content as one frame would see it: the status stack, each drawable's image and
// position, and the page record if the row has one. Filling in reverse lets the test check that
// list order comes from depth and name, not from the order of insertion.
void fill(Content& content, const Case& c, bool reversed) {
    auto status =
        content.set_fac<Component::Status>(Fast_access_component::GAME_STATUS, "Game", "status");
    // a new stack holds IDLE under LOCKED
    status->pop();
    // IDLE on its own stands for play; any other status is pushed on top of it.
    if (c.status != Orvane::Status::IDLE)
        status->push(c.status);

    std::vector<Drawable> images = c.images;
    if (reversed)
        std::reverse(images.begin(), images.end());
    for (const Drawable& d : images) {
        auto image =
            content.set<Component::Image>(d.entity, "image", picture(d.width, d.height), d.z);
        // These are set through the returned pointer after creation, because set takes only the
        // picture name and the depth.
        image->on() = d.on;
        image->set_scale(d.scale);
        image->origin() = d.origin;
        // The position is a separate component under the same entity.
        content.set<Component::Absolute_position>(d.entity, "position", d.position, d.interface);
        image->set_shown_over(d.over);
    }
    // UNWRITTEN writes nothing at all. The first page row relies on this to tell an absent record
    // apart from a record whose stands is false.
    if (c.page != Case::Page::UNWRITTEN) {
        Page_record record;
        record.stands = c.page == Case::Page::STANDS;
        record.name = "Exit";
        content.set<Component::Simple<Page_record>>(Key::page_record, record);
    }
}

// Flattens the list to entity names and corners, reading each name from the entry's image, so it
// can be compared with a row's expected vector.
std::vector<Command> commands(const Graphic::Render_list& list) {
    std::vector<Command> out;
    for (const auto& e : list)
        out.push_back({e.image->entity(), e.x0, e.y0, e.x1, e.y1});
    return out;
}

// Worked through: with the camera at (500, 0) and zoom 2, the 40-by-200 post at (2000, 300) starts
// at ((2000 − 500) × 2, 300 × 2) = (3000, 600) and ends at (3080, 1000). It is kept although x
// lies past 1920, because y lies inside. For mara_body the origin is scaled before zooming: ((1000
// − 200 − 50 × 0.5) × 2, (600 − 25) × 2) = (1550, 1150). Ties at one depth sort by name bytes, so
// "Z_lower" comes before "a_body".
const Case cases[] = {
    {"equal depths in byte order of the names, a prefix first",
     {{"door_back", 10, 10, {0, 0}, 5},
      {"a_head", 10, 10, {0, 0}, 5},
      {"door", 10, 10, {0, 0}, 5},
      {"a_body", 10, 10, {0, 0}, 5},
      {"Z_lower", 10, 10, {0, 0}, 4},
      {"B_upper", 10, 10, {0, 0}, 1000000}},
     {0, 0},
     1.0,
     Orvane::Status::IDLE,
     {{"Z_lower", 0, 0, 10, 10},
      {"a_body", 0, 0, 10, 10},
      {"a_head", 0, 0, 10, 10},
      {"door", 0, 0, 10, 10},
      {"door_back", 0, 0, 10, 10},
      {"B_upper", 0, 0, 10, 10}}},
    {"culled only outside on both axes, bounds inclusive",
     {{"below", 100, 100, {500, 2000}},
      {"right", 100, 100, {3000, 500}},
      {"below_right", 100, 100, {3000, 2000}},
      {"above_left", 100, 100, {-200, -200}},
      {"touching_top_left", 100, 100, {-100, -100}},
      {"touching_bottom_right", 100, 100, {1920, 1080}},
      {"just_past", 100, 100, {1921, 1081}}},
     {0, 0},
     1.0,
     Orvane::Status::IDLE,
     {{"below", 500, 2000, 600, 2100},
      {"right", 3000, 500, 3100, 600},
      {"touching_bottom_right", 1920, 1080, 2020, 1180},
      {"touching_top_left", -100, -100, 0, 0}}},
    {"camera at 500: 2000 is shown at 1500",
     {{"post", 40, 200, {2000, 300}}},
     {500, 0},
     1.0,
     Orvane::Status::IDLE,
     {{"post", 1500, 300, 1540, 500}}},
    {"zoom 2: the left edge at 3000, drawn for its vertical span",
     {{"post", 40, 200, {2000, 300}}},
     {500, 0},
     2.0,
     Orvane::Status::IDLE,
     {{"post", 3000, 600, 3080, 1000}}},
    {"zoom 2 with the camera down: outside on both axes",
     {{"post", 40, 200, {2000, 600}}},
     {500, 0},
     2.0,
     Orvane::Status::IDLE,
     {}},
    {"interface positions unmoved by camera and zoom",
     {{"Button", 50, 20, {10, 20}, Config::INTERFACE_ITEMS, true}, {"tree", 50, 20, {510, 120}}},
     {500, 100},
     2.0,
     Orvane::Status::IDLE,
     {{"tree", 20, 40, 120, 80}, {"Button", 10, 20, 60, 40}}},
    {"scale and origin, zoomed about the view's corner",
     {{"mara_body", 100, 50, {1000, 600}, 3000, false, true, 0.5, {50, 50}}},
     {200, 0},
     2.0,
     Orvane::Status::IDLE,
     {{"mara_body", 1550, 1150, 1650, 1200}}},
    {"an image that is off gives no command",
     {{"shown", 10, 10, {0, 0}}, {"hidden", 10, 10, {0, 0}, 0, false, false}},
     {0, 0},
     1.0,
     Orvane::Status::IDLE,
     {{"shown", 0, 0, 10, 10}}},
    {"Cursor drawn while idle",
     {{"Cursor", 10, 10, {5, 5}, Config::CURSOR, true}, {"Cursor2", 10, 10, {5, 5}, 0, true}},
     {0, 0},
     1.0,
     Orvane::Status::IDLE,
     {{"Cursor2", 5, 5, 15, 15}, {"Cursor", 5, 5, 15, 15}}},
    {"Cursor hidden while locked, Cursor2 not",
     {{"Cursor", 10, 10, {5, 5}, Config::CURSOR, true}, {"Cursor2", 10, 10, {5, 5}, 0, true}},
     {0, 0},
     1.0,
     Orvane::Status::LOCKED,
     {{"Cursor2", 5, 5, 15, 15}}},
    // bound to a menu page or to play, as the page record stands when the list is built
    {"no page recorded yet: what is bound to a page is not drawn",
     {{"Page_hint",
       10,
       10,
       {0, 0},
       Config::MENU_BUTTONS,
       true,
       true,
       1,
       {0, 0},
       Component::Shown_over::PAGE},
      {"Play_hint",
       10,
       10,
       {0, 0},
       Config::INTERFACE_LABELS,
       true,
       true,
       1,
       {0, 0},
       Component::Shown_over::PLAY},
      {"Banner", 10, 10, {0, 0}, Config::TOPMOST, true}},
     {0, 0},
     1.0,
     Orvane::Status::IDLE,
     {{"Play_hint", 0, 0, 10, 10}, {"Banner", 0, 0, 10, 10}}},
    {"no page standing: what is bound to a page is not drawn, whatever the status",
     {{"Page_hint",
       10,
       10,
       {0, 0},
       Config::MENU_BUTTONS,
       true,
       true,
       1,
       {0, 0},
       Component::Shown_over::PAGE},
      {"Play_hint",
       10,
       10,
       {0, 0},
       Config::INTERFACE_LABELS,
       true,
       true,
       1,
       {0, 0},
       Component::Shown_over::PLAY},
      {"Banner", 10, 10, {0, 0}, Config::TOPMOST, true}},
     {0, 0},
     1.0,
     Orvane::Status::IN_MENU,
     {{"Play_hint", 0, 0, 10, 10}, {"Banner", 0, 0, 10, 10}},
     Case::Page::NONE},
    {"a page standing: what is bound to play is not drawn, whatever the status",
     {{"Page_hint",
       10,
       10,
       {0, 0},
       Config::MENU_BUTTONS,
       true,
       true,
       1,
       {0, 0},
       Component::Shown_over::PAGE},
      {"Play_hint",
       10,
       10,
       {0, 0},
       Config::INTERFACE_LABELS,
       true,
       true,
       1,
       {0, 0},
       Component::Shown_over::PLAY},
      {"Banner", 10, 10, {0, 0}, Config::TOPMOST, true}},
     {0, 0},
     1.0,
     Orvane::Status::PAUSE,
     {{"Page_hint", 0, 0, 10, 10}, {"Banner", 0, 0, 10, 10}},
     Case::Page::STANDS},
    {"Cursor hidden in a cutscene, Cursor2 not",
     {{"Cursor", 10, 10, {5, 5}, Config::CURSOR, true}, {"Cursor2", 10, 10, {5, 5}, 0, true}},
     {0, 0},
     1.0,
     Orvane::Status::CUTSCENE,
     {{"Cursor2", 5, 5, 15, 15}}},
};

// Each row is built twice, once in table order and once reversed, each time into a fresh Content
// and list. The trace names both the row and the order, so a failure points at both.
TEST(Graphic_render_listTest, OrderedCommandsWhateverTheFillOrder) {
    for (const Case& c : cases) {
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reversed ? ", filled in reverse" : ""));
            Content content;
            fill(content, c, reversed);
            Graphic::Render_list list;
            // The View takes the row's camera and zoom; the View{} used elsewhere takes its
            // defaults.
            Graphic::build_render_list(content, View{c.camera, c.zoom}, list);
            EXPECT_EQ(commands(list), c.expected);
        }
    }
    // Clears the shared static image cache so that later tests start without these pictures.
    SDL::m_images.clear();
}

// Building twice into one list must clear it first: appending would leave twelve entries for the
// first row's six images. The capacity must also stay as the first build left it, which shows the
// second build did not reallocate.
TEST(Graphic_render_listTest, ListIsEmptiedAndItsCapacityKept) {
    Content content;
    fill(content, cases[0], false);
    Graphic::Render_list list;
    Graphic::build_render_list(content, View{}, list);
    const auto capacity = list.capacity();
    Graphic::build_render_list(content, View{}, list);
    EXPECT_EQ(list.size(), cases[0].expected.size()) << "built afresh, not appended";
    EXPECT_EQ(list.capacity(), capacity);
    SDL::m_images.clear();
}

// A component under "image" that is not an Image is skipped, neither drawn nor failing. No picture
// is made here, so there is nothing to clear afterwards.
TEST(Graphic_render_listTest, NonImagesOfTheImageMapAreSkipped) {
    Content content;
    content.set<Component::Simple<int>>("odd", "image", 3);
    Graphic::Render_list list;
    Graphic::build_render_list(content, View{}, list);
    EXPECT_TRUE(list.empty());
}

// An image that is on but has no position ends the process with exit code 1 and a message naming
// the entity and the key. EXPECT_EXIT runs the build in a child process, so the test itself
// survives.
TEST(Graphic_render_listDeathTest, DrawnImageWithoutPosition) {
    Content content;
    content.set<Component::Image>("lost", "image", picture(10, 10), 0);
    Graphic::Render_list list;
    EXPECT_EXIT(Graphic::build_render_list(content, View{}, list), ::testing::ExitedWithCode(1),
                "Cannot find lost:position");
}

} // namespace
} // namespace Orvane::System
