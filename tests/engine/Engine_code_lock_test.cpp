// The tower's code box in the packed sample game, headless, through the engine in this process:
// Mara uses the box, whose action shows the lock of four shapes; presses are written as the input
// system will write them (Code::click on a button of the window picture, then the signal
// code:button_clicked). What is drawn is read back: each key shows its shape from the start, and
// a press lights the key pressed. A wrong code leaves the lock open and the hatch closed; the
// note's code opens the hatch and gives the game back to the player.

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Code.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/System/Sound.h>

#include "support/Fixed_step_engine.h"
#include "support/Scene_window_settings.h"
#include "support/Screen_probes.h"
#include "support/Temp_pref_folder.h"

namespace {

using namespace Orvane;
using Text = Component::Simple<std::string>;

// The sound system, counting the code-lock sounds it takes.
class Code_sound : public System::Sound {
  public:
    using Sound::Sound;
    void run() override {
        std::vector<std::string> asked;
        for (const char* sound : {"play_click", "play_success", "play_failure"})
            if (signal("code", sound))
                asked.push_back(sound);
        Sound::run();
        for (const std::string& sound : asked)
            if (!signal("code", sound))
                ++taken[sound];
    }
    std::map<std::string, int> taken;
};

class Code_lock_engine : public Orvane::Test::Fixed_step_engine {
  public:
    std::shared_ptr<Code_sound> sound;

  protected:
    Systems make_systems() override {
        Systems s = Fixed_step_engine::make_systems();
        s.file_io = std::make_shared<Orvane::Test::Tower_file_io>(content());
        s.sound.reset(); // the audio device is opened by one sound system at a time
        s.sound = sound = std::make_shared<Code_sound>(content());
        return s;
    }
};

// The buttons' centres in the lock's window picture, and their side.
const std::map<std::string, int> button_x = {
    {"circle", 110}, {"square", 310}, {"triangle", 510}, {"star", 710}};
constexpr int button_y = 360;
constexpr int button_side = 160;

// A key of the lock as the screen shows it in its square from (x0, y0): the shape at its
// middle, told by how much of its bounding box the shape's fill covers ("" when the middle has
// the colour of the key's face beside the shape), and the square's mean brightness (luma).
struct Key_drawn {
    std::string shape;
    double cover = 0;
    double brightness = 0;
};

Key_drawn read_key(const Orvane::Test::Screen& screen, int x0, int y0) {
    using Orvane::Test::Rgb;
    const auto same = [](const Rgb& a, const Rgb& b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };
    const Rgb fill = screen.at(x0 + button_side / 2, y0 + button_side / 2);
    const Rgb face = screen.at(x0 + 12, y0 + button_side / 2);
    int count = 0;
    int left = button_side, right = -1, top = button_side, bottom = -1;
    double sum = 0;
    for (int y = 0; y < button_side; ++y)
        for (int x = 0; x < button_side; ++x) {
            const Rgb c = screen.at(x0 + x, y0 + y);
            sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            if (!same(c, fill))
                continue;
            ++count;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    Key_drawn out;
    out.brightness = sum / (button_side * button_side);
    if (same(face, fill))
        return out;
    out.cover = double(count) / ((right - left + 1) * (bottom - top + 1));
    // a square fills its box, a circle a quarter less, a triangle half, a five-pointed star
    // about a third
    out.shape = out.cover > 0.9    ? "square"
                : out.cover > 0.65 ? "circle"
                : out.cover > 0.42 ? "triangle"
                : out.cover > 0.25 ? "star"
                                   : "";
    return out;
}

TEST(EngineCodeLockTest, TheCodeBoxRefusesAWrongCodeAndOpensTheHatchWithTheNotesCode) {
    const Orvane::Test::Temp_pref_folder pref;
    ASSERT_FALSE(Orvane::Test::sample_data().empty())
        << "ORVANE_BUILD_DIR is not set: run through ctest";
    pref.write("config.yaml", Orvane::Test::scene_window_settings(""));
    Code_lock_engine engine;
    ASSERT_TRUE(engine.start_up(Orvane::Test::sample_data()));
    Content& content = engine.content();
    auto status = content.request<Component::Status>(Fast_access_component::GAME_STATUS);
    ASSERT_TRUE(status);
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            ASSERT_TRUE(engine.run());
    };
    auto state = [&](const std::string& id) { return content.get<Text>(id, "state")->value(); };

    // The tower, entered and handed over to the player.
    for (int i = 0; i < 120 && !(status->is(Status::IDLE) &&
                                 content.value<Text>("Game", "current_room", "") == "tower");
         ++i)
        run(1);
    ASSERT_EQ(content.value<Text>("Game", "current_room", ""), "tower");
    ASSERT_TRUE(status->is(Status::IDLE));
    const std::size_t depth = status->size();
    EXPECT_EQ(state("hatch"), "closed");
    EXPECT_EQ(state("code_box"), "locked");

    // Mara uses the box: she walks to it and its action shows the lock.
    content.set<Component::Variable>(Key::character_triggered_action,
                                     content.get<Component::Action>("code_box_move", "action"));
    for (int i = 0; i < 600 && !status->is(Status::IN_CODE); ++i)
        run(1);
    ASSERT_TRUE(status->is(Status::IN_CODE)) << "the box's use did not open the lock";
    auto code = content.get<Component::Code>("Game", "code");
    EXPECT_EQ(code->entity(), "shapes_lock");
    EXPECT_TRUE(content.request<Component::Base>("Game", "window"));

    // The flash's top-left corner on the screen, in the frame of a press, against the button's.
    auto window = content.get<Component::Image>("Game", "window");
    const Point window_at = content.get<Component::Position>("shapes_lock", "position")->value();
    const double left = window_at.x() - window->origin().x();
    const double top = window_at.y() - window->origin().y();
    auto flash = content.get<Component::Image>("shapes_lock_button", "image");
    std::map<std::string, int> lit_presses;
    auto key_on_screen = [&](const std::string& shape) {
        return read_key(Orvane::Test::Screen(), int(left) + button_x.at(shape) - button_side / 2,
                        int(top) + button_y - button_side / 2);
    };

    // Once the window has grown in, with the pointer away from it: every key shows its shape.
    for (int i = 0; i < 60 && !(window->on() && window->scale() == 1 && window->alpha() == 255);
         ++i)
        run(1);
    content.request<Component::Position>(Fast_access_component::CURSOR_POSITION)->set(Point(8, 8));
    run(1);
    std::map<std::string, Key_drawn> at_rest;
    for (const auto& [shape, x] : button_x) {
        SCOPED_TRACE(shape);
        at_rest[shape] = key_on_screen(shape);
        EXPECT_EQ(at_rest[shape].shape, shape)
            << "the key at rest shows no " << shape << " (cover " << at_rest[shape].cover << ")";
    }

    auto press = [&](const std::string& shape) {
        SCOPED_TRACE(shape);
        ASSERT_TRUE(code->click(button_x.at(shape), button_y));
        content.emit(Key::code_button_clicked);
        run(1);
        EXPECT_TRUE(flash->on());
        // the key pressed lights up, still showing its shape (unless a result picture covers it)
        if (!content.request<Component::Base>("Code_result", "image")) {
            const Key_drawn lit = key_on_screen(shape);
            EXPECT_EQ(lit.shape, shape) << "the lit key (cover " << lit.cover << ")";
            EXPECT_GT(lit.brightness, at_rest[shape].brightness + 30) << "the key is not lit";
            ++lit_presses[shape];
        }
        const Point at =
            content.get<Component::Position>("shapes_lock_button", "position")->value();
        EXPECT_EQ(at.x() - flash->origin().x(), left + button_x.at(shape) - 80)
            << "the flash lands on the button";
        EXPECT_EQ(at.y() - flash->origin().y(), top + button_y - 80);
        EXPECT_EQ(flash->xmax() - flash->xmin(), 160);
        run(11); // 0.2 s: the flash is over
        EXPECT_FALSE(flash->on());
    };

    // A wrong code: three clicks, then the failure picture, and the lock stays open.
    for (const char* shape : {"circle", "square", "triangle", "star"})
        press(shape);
    EXPECT_TRUE(status->is(Status::IN_CODE));
    EXPECT_TRUE(content.request<Component::Base>("Code_result", "image"))
        << "the failure picture lasts half a second";
    run(30);
    EXPECT_FALSE(content.request<Component::Base>("Code_result", "image"));
    EXPECT_TRUE(status->is(Status::IN_CODE));
    EXPECT_EQ(state("hatch"), "closed");
    EXPECT_TRUE(code->entered().empty());

    // The note's code.
    for (const char* shape : {"triangle", "circle", "star", "square"})
        press(shape);
    EXPECT_EQ(state("hatch"), "open");
    EXPECT_EQ(state("code_box"), "unlocked");
    EXPECT_TRUE(status->is(Status::IDLE));
    EXPECT_EQ(status->size(), depth) << "the status is back to what it was";
    run(30);
    EXPECT_FALSE(content.request<Component::Base>("Code_result", "image"));
    EXPECT_FALSE(content.get<Component::Image>("shapes_lock_button", "image")->on());

    EXPECT_EQ(lit_presses.size(), button_x.size()) << "every key was seen lit";

    // Every code sound asked for was taken by the sound system.
    EXPECT_EQ(engine.sound->taken["play_click"], 6);
    EXPECT_EQ(engine.sound->taken["play_failure"], 1);
    EXPECT_EQ(engine.sound->taken["play_success"], 1);
    engine.tear_down();
}

} // namespace
