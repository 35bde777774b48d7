// Nothing of a label is drawn at a character's label point while no label shows there: in the
// sample game's quay, through the opening and the idle seconds after it, with the mouse, the
// touchscreen and a controller, the view around the label points of Ferran and of Mara (once she
// has walked out under the open sky) is the room's own picture, read back from the renderer;
// no image of the screen interface that is on and not clear stands over those points.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Path.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/Utils/View.h>

#include "support/Fixed_step_engine.h"
#include "support/Scene_window_settings.h"
#include "support/Screen_probes.h"
#include "support/Temp_pref_folder.h"
#include "support/Undrawn_frames.h"

namespace {

using namespace Orvane;
namespace Support = Orvane::Test;
using Entry = System::Graphic::Entry;

// Around a label point: as wide and as high as the mark of a label's back would be.
constexpr int half_width = 40;
constexpr int half_height = 20;

// Every how many frames the view is read back; the frames between are not drawn.
constexpr int read_every = 15;

/// Runs one frame of `engine`, drawn only when `read` (the frames between readings cost
/// next to nothing to draw, and the engine runs them as ever).
bool run_frame(Support::Fixed_step_engine& engine, bool read) {
    std::optional<Support::Undrawn_frames> undrawn;
    if (!read)
        undrawn.emplace();
    return engine.run();
}

// What may stand over a label point while no label shows: a picture of the room, the speech
// of a talk (whose lines stand at the speaker's label point), the fades' black layer and the
// cursor.
bool may_cover(const Entry& e) {
    const std::string& entity = e.image->entity();
    return e.image->z() < Config::INTERFACE_BACK || Key::is_comment(entity) ||
           entity == "Blackscreen" || entity == "Cursor";
}

bool covers(const Entry& e, double x, double y) {
    return x >= e.x0 - 1 && x <= e.x1 + 1 && y >= e.y0 - 1 && y <= e.y1 + 1;
}

// The label point of `who` in this frame, as Interface would float its label: checked, unless a
// label of `who` shows. Adds to `checked` the pixels of the room's background found as the
// picture has them; every difference, and every interface image over the point, is a failure.
void expect_bare_label_point(const Content& content, const Support::Picture& background,
                             const std::string& who, int frame, int& checked) {
    if (content.request<Component::Base>(who + "_label", "group"))
        return; // its label shows
    const View view = System::camera_view(content);
    const Point at = view.to_screen(content.get<Component::Position>(who, "label")->value(), false);
    System::Graphic::Render_list list;
    System::Graphic::build_render_list(content, view, list);
    const Entry* room = Support::find_entry(list, "background");
    ASSERT_NE(room, nullptr);
    SCOPED_TRACE(who + "'s label point (" + std::to_string(at.x()) + ", " + std::to_string(at.y()) +
                 ") in frame " + std::to_string(frame));

    for (const Entry& e : list)
        if (e.image->alpha() != 0 && !may_cover(e) &&
            std::abs(at.x() - (e.x0 + e.x1) / 2) <= half_width + (e.x1 - e.x0) / 2 &&
            std::abs(at.y() - (e.y0 + e.y1) / 2) <= half_height + (e.y1 - e.y0) / 2)
            ADD_FAILURE() << e.image->entity() << ":" << e.image->component()
                          << " is drawn over the point, alpha " << int(e.image->alpha()) << ", at ("
                          << e.x0 << ", " << e.y0 << ") - (" << e.x1 << ", " << e.y1 << ")";

    const Support::Screen screen;
    int wrong = 0;
    for (int y = int(at.y()) - half_height; y <= int(at.y()) + half_height; ++y)
        for (int x = int(at.x()) - half_width; x <= int(at.x()) + half_width; ++x) {
            if (x < 0 || x >= Config::world_width || y < 0 || y >= Config::world_height)
                continue;
            // the room's pictures over the background, the speech and the fades are drawn
            // there rightly
            if (std::any_of(list.begin(), list.end(), [&](const Entry& e) {
                    return &e != room && e.image->alpha() != 0 && may_cover(e) && covers(e, x, y);
                }))
                continue;
            const Support::Rgb want = background.at(int(x - room->x0), int(y - room->y0)).colour;
            const Support::Rgb got = screen.at(x, y);
            ++checked;
            if (std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b) >
                    4 &&
                wrong++ < 3)
                ADD_FAILURE() << "at (" << x << ", " << y << ") the view shows " << got.r << ", "
                              << got.g << ", " << got.b << " where the room has " << want.r << ", "
                              << want.g << ", " << want.b;
        }
}

class Engine_label_points_test : public ::testing::TestWithParam<Input_mode> {};

TEST_P(Engine_label_points_test, NothingIsDrawnAtALabelPointWhileNoLabelShows) {
    ASSERT_FALSE(Support::sample_data().empty())
        << "ORVANE_BUILD_DIR is not set: run through ctest";
    const Support::Temp_pref_folder pref;
    pref.write("config.yaml", Support::scene_window_settings("en_US") +
                                  "input_mode: " + std::to_string(int(GetParam())) + "\n");
    Support::Fixed_step_engine engine;
    ASSERT_TRUE(engine.start_up(Support::sample_data()));
    Content& content = engine.content();
    const Support::Picture background("images/backgrounds/quay.png");

    // the opening, watched to its end, and the seconds after it
    int ferran_checked = 0;
    int mara_checked = 0;
    int frame = 0;
    for (; frame < 1500; ++frame) {
        ASSERT_TRUE(run_frame(engine, frame % read_every == 0));
        if (frame % read_every != 0 || content.request<Component::Base>(Key::game_new_room))
            continue;
        expect_bare_label_point(content, background, "ferran", frame, ferran_checked);
        expect_bare_label_point(content, background, "mara", frame, mara_checked);
        if (HasFailure())
            break;
    }
    EXPECT_GT(ferran_checked, 2000) << "Ferran's label point was hardly ever in open view";

    // Mara walks out on the quay right of the bench, where her label point stands in the sky
    // (with the mouse: a click on the quay)
    if (GetParam() != Input_mode::MOUSE || HasFailure()) {
        engine.tear_down();
        return;
    }
    auto cursor = content.request<Component::Position>(Fast_access_component::CURSOR_POSITION);
    cursor->set(System::camera_view(content).to_screen(Point(2500, 960), false));
    content.emit(Key::cursor_clicked);
    mara_checked = 0;
    for (int walk = 0; walk < 900; ++walk, ++frame) {
        ASSERT_TRUE(run_frame(engine, walk % read_every == 0));
        if (walk % read_every == 0 && walk > 0) {
            expect_bare_label_point(content, background, "mara", frame, mara_checked);
            if (HasFailure())
                break;
        }
    }
    EXPECT_FALSE(content.request<Component::Path>("mara", "path")) << "Mara is still walking";
    EXPECT_GT(mara_checked, 2000) << "Mara's label point was hardly ever in open view";
    engine.tear_down();
}

INSTANTIATE_TEST_SUITE_P(EveryInputMode, Engine_label_points_test,
                         ::testing::Values(Input_mode::MOUSE, Input_mode::TOUCHSCREEN,
                                           Input_mode::GAMEPAD),
                         [](const ::testing::TestParamInfo<Input_mode>& mode) {
                             return std::string(mode.param == Input_mode::MOUSE ? "Mouse"
                                                : mode.param == Input_mode::TOUCHSCREEN
                                                    ? "Touchscreen"
                                                    : "Controller");
                         });

} // namespace
