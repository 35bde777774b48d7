// docs/authoring.md on a room's start against the engine and the sample: the start fades the
// view in, as the sample's quay does in the lines the reference shows; a start without its
// `fadein` shows the quay on the first launch, but a new game from the End page ("Play again")
// stays black.

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>

#include "support/Changed_sample.h"
#include "support/Doc_text.h"
#include "support/Fixed_step_engine.h"
#include "support/Sample_play.h"
#include "support/Scene_window_settings.h"
#include "support/Sdl_input.h"
#include "support/Temp_pref_folder.h"

namespace {

using namespace Orvane;
using Text = Component::Simple<std::string>;

std::string file_text(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(AuthoringRoomStartTest, ARoomsStartFadesInAsTheQuaysDoes) {
    const std::string reference = Orvane::Test::source_tree_file("docs/authoring.md");
    ASSERT_FALSE(reference.empty()) << "run through ctest";
    const std::string lead = "A room's start fades in:";
    const std::string said = Orvane::Test::doc_paragraph(reference, lead);
    for (const char* statement :
         {"brings the view in with `fadein`",
          "a new game (the End page's \"Play again\", the Exit page's \"New game\") starts from a "
          "black view",
          "the view stays black until a `fadein` lifts it"})
        EXPECT_NE(said.find(statement), std::string::npos) << statement << "\nin: " << said;

    // the example after the paragraph: the quay's own lines, in their order
    const std::string doc = file_text(reference);
    const std::size_t from = doc.find("```yaml\n", doc.find(lead));
    ASSERT_NE(from, std::string::npos) << "no example after \"" << lead << "\"";
    const std::size_t begin = from + 8;
    const std::string example = doc.substr(begin, doc.find("```", begin) - begin);
    const std::string quay =
        file_text(Orvane::Test::source_tree_file("sample/data/rooms/quay.yaml"));
    std::istringstream lines(example);
    std::size_t at = 0;
    for (std::string line; std::getline(lines, line);) {
        at = quay.find(line + "\n", at);
        ASSERT_NE(at, std::string::npos)
            << "not in the quay's file, or not in this order: " << line;
    }
    EXPECT_NE(example.find("fadein"), std::string::npos);

    // the quay started without its fadein: shown at the first launch, black after Play again
    const Orvane::Test::Temp_pref_folder pref;
    const auto [status, errors] = Orvane::Test::pack_changed_sample(
        pref.root(), "data/rooms/quay.yaml", "      - fadein: [\"1\"]\n", "");
    ASSERT_EQ(status, 0) << errors;
    pref.write("config.yaml", Orvane::Test::scene_window_settings("en_US"));
    Orvane::Test::Fixed_step_engine engine;
    ASSERT_TRUE(engine.start_up(pref.root() + "/data/"));
    Orvane::Test::Sdl_input input{engine};
    Content& content = engine.content();
    ASSERT_TRUE(Orvane::Test::skip_sample_opening(input, content))
        << "the first launch stays black";

    // the End page, as a script opens it, and its "Play again" clicked
    content.set<Text>(Key::test_console_action, std::string("trigger End"));
    ASSERT_TRUE(input.run_until(
        [](Content& c) { return c.value<Text>(Key::game_current_menu, "") == "End"; }, 60))
        << "the End page did not open";
    input.run(30);
    ASSERT_TRUE(input.click_on("End_new_game_button")) << "no Play again to click";
    // the new game's opening, skipped as soon as it runs
    auto opening = [](Content& c) {
        auto start = c.request<Component::Action>("start", "action");
        return !c.request<Component::Base>(Key::game_new_room_origin) && start && start->on() &&
               c.get<Component::Status>(Key::game_status)->value() == Status::CUTSCENE;
    };
    ASSERT_TRUE(input.run_until(opening, 600)) << "the new game did not begin";
    content.emit(Key::game_skip_cutscene);
    ASSERT_TRUE(input.run_until(
        [](Content& c) {
            auto start = c.request<Component::Action>("start", "action");
            return c.get<Component::Status>(Key::game_status)->value() == Status::IDLE && start &&
                   !start->on();
        },
        600))
        << "the new game's opening did not end";
    input.run(60);
    auto black = content.get<Component::Image>(Key::blackscreen_image);
    EXPECT_TRUE(black->on() && black->alpha() == 255)
        << "a new game whose start has no fadein shows the room";
}

} // namespace
