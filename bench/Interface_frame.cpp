// One frame of the screen interface (System::Interface::run) in controller play over the sample
// game's tower, with every part up at once: 20 objects within reach with their labels, the
// inventory bar open with 9 items (the first one current, with its verbs), 3 notification
// banners, and the 4 choice lines of a dialog, kept built under the open bar as under a pause.
// (a) the steady frame, where nothing changes; goal under 0.1 ms. (b) a frame in which the
// objects within reach change, the dialog on top and the bar closed: 10 labels fade out and 10
// are built (text rendered, backs joined), reported as it is. (c) controller play on the quay,
// the player idle: the idle selector's verbs in the corner and the object-switcher hint shown
// beside them, the hint kept clear of the verbs as both sway, frame after frame.
//
// Counters: engine_mean_us, engine_p99_us and engine_max_us per frame; bare_* for a bare loop
// doing the steady frame's bookkeeping by hand in the same run (comparing the list of 20 names,
// setting 20 highlights, placing 9 items and 8 line positions, testing 3 banners; for (c),
// comparing the names within reach and measuring the hint's 6 pictures against the 8 verb
// backs), and the ratio of the means.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <Orvane/Component/GUI_animation.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Content.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Interface.h>

#include "support/Bare_bar.h"
#include "support/Fixed_step_engine.h"
#include "support/Sample_opening.h"
#include "support/Temp_pref_folder.h"
#include "support/Timings.h"

namespace {

using namespace Orvane;
using Clock = std::chrono::steady_clock;

constexpr int objects = 40;
constexpr int in_reach = 20;
constexpr int items = 9;
constexpr int banners = 3;

std::string object_id(int i) { return "bench_object_" + std::to_string(i); }

std::string item_id(int i) { return "bench_item_" + std::to_string(i); }

std::vector<std::string> reach(int first, int count) {
    std::vector<std::string> ids;
    for (int i = first; i < first + count; ++i)
        ids.push_back(object_id(i));
    return ids;
}

// The sample game started headless in a new engine of type E, through its opening when
// `through_opening`. The program ends with a message when there is no sample game or the
// opening does not end.
template <typename E> std::unique_ptr<E> started_sample(bool through_opening) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto engine = std::make_unique<E>();
    if (!engine->start_up(Test::sample_data("build/data/"))) {
        std::fprintf(stderr, "No sample game in %s: build orvane_sample_data first\n",
                     Test::sample_data("build/data/").c_str());
        std::exit(1);
    }
    if (through_opening && !Test::skip_opening_to_idle(*engine)) {
        std::fprintf(stderr, "The sample game's opening did not end\n");
        std::exit(1);
    }
    return engine;
}

// The sample game in the tower, then a store of controller play in a dialog with the inventory
// open over it: 40 named objects with label points, 20 of them within reach, 4 choice lines, 9
// items carried and 3 notices.
struct Tower {
    Test::Temp_pref_folder pref;
    std::unique_ptr<Test::Tower_engine> engine;
    std::unique_ptr<System::Interface> interface;

    Tower() {
        engine = started_sample<Test::Tower_engine>(false);
        for (int frame = 0; frame < 30; ++frame) {
            engine->clock.now += 17;
            engine->run();
        }
        Content& content = engine->content();
        for (int i = 0; i < objects; ++i) {
            const std::string id = object_id(i);
            content.set<Component::Simple<std::string>>(id, "name", "Object " + std::to_string(i));
            content.set<Component::Simple<std::string>>(id, "state", std::string("here"));
            content.set<Component::Absolute_position>(id, "label",
                                                      Point(100 + 40 * (i % in_reach), 300), false);
            content.set<Component::Image>(id, "image", 40, 40, 200, 200, 200);
        }
        content.request<Component::Simple<Input_mode>>(Fast_access_component::INTERFACE_INPUT_MODE)
            ->set(GAMEPAD);
        content.receive(Key::input_mode_changed);
        content.set<Component::Vector<std::string>>(Key::dialog_choices,
                                                    std::vector<std::string>{
                                                        "Where is the keeper?",
                                                        "What happened to the lamp?",
                                                        "Can I go up?", "Goodbye."});
        auto status = content.request<Component::Status>(Fast_access_component::GAME_STATUS);
        status->push(Status::DIALOG);
        content.set<Component::Simple<int>>(Key::interface_active_dialog_item, 2);
        auto inventory = content.get<Component::Inventory>(Key::game_inventory);
        for (int i = 0; i < items; ++i) {
            const std::string id = item_id(i);
            content.set<Component::Simple<std::string>>(id, "name", "Item " + std::to_string(i));
            content.set<Component::Simple<std::string>>(id, "state", std::string("inventory"));
            auto image = content.set<Component::Image>(id, "image", 100, 100, 90, 140, 200);
            image->set_relative_origin(0.5, 0.5);
            image->z() = Config::INTERFACE_ITEMS;
            inventory->add(id);
        }
        for (int n = 0; n < banners; ++n)
            content.set<Component::Simple<std::string>>("Notification_" + std::to_string(n),
                                                        "notification",
                                                        "You got Item " + std::to_string(n) + ".");
        // the current object is the bar's first item throughout
        content.set<Component::Simple<std::string>>(Key::interface_active_object, item_id(0));
        show(0);
        interface = std::make_unique<System::Interface>(content);
        interface->init();
        interface->run(); // builds the labels, the lines and the banners
        // the bar opens over the dialog, its current item with its verbs
        status->push(Status::IN_INVENTORY);
        interface->run();
        // the bar and the selector as their slides leave them
        content.get<Component::Position>(Key::inventory_origin)
            ->set(Point(0, Config::world_height - Config::inventory_height));
        for (const char* slide : {"Inventory", "Gamepad_action_selector"})
            content.remove(slide, "animation", true);
        interface->run();
        for (const char* slide : {"Inventory", "Gamepad_action_selector"})
            content.remove(slide, "animation", true);
    }
    ~Tower() {
        interface.reset();
        engine->tear_down();
        engine.reset();
    }
    void show(int first) {
        Content& content = engine->content();
        content.set<Component::Vector<std::string>>(Key::interface_active_objects,
                                                    reach(first, in_reach));
    }
    // Every part is up, and nothing of the bar, the selector or the banners moves or changes
    // in a steady frame.
    bool steady() const {
        const Content& content = engine->content();
        auto item = content.request<Component::Image>(item_id(items - 1), "image");
        return item && item->on() &&
               content.request<Component::Image>(object_id(in_reach - 1) + "_label_back",
                                                 "image") &&
               content.request<Component::Image>("Dialog_choice_3_off", "image") &&
               content.request<Component::Image>("Notification_2", "image") &&
               !content.request<Component::Base>("Inventory", "animation") &&
               !content.request<Component::Base>("Gamepad_action_selector", "animation") &&
               content.components("notification").size() == std::size_t(banners);
    }
};

Tower& tower() {
    static Tower t;
    return t;
}

// The steady frame's bookkeeping by hand.
void bare_frame(const std::vector<std::string>& wanted, const std::vector<std::string>& shown,
                std::vector<unsigned char>& highlights, std::vector<double>& lines,
                std::vector<Bench::Bare_item>& bar, const std::vector<bool>& up) {
    if (wanted != shown)
        benchmark::DoNotOptimize(wanted.data());
    for (std::size_t i = 0; i < highlights.size(); ++i)
        highlights[i] = i == 0 ? 255 : 192;
    double y = 1070;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i] = y;
        y -= 50;
    }
    Bench::lay_out_bar(bar, 930);
    const std::size_t up_count = Bench::banners_up(up);
    benchmark::DoNotOptimize(highlights.data());
    benchmark::DoNotOptimize(lines.data());
    benchmark::DoNotOptimize(bar.data());
    benchmark::DoNotOptimize(up_count);
}

void BM_interface_steady_controller_frame(benchmark::State& state) {
    Tower& t = tower();
    t.show(0);
    t.interface->run();
    const std::vector<std::string> wanted = reach(0, in_reach);
    const std::vector<std::string> shown = wanted;
    std::vector<unsigned char> highlights(in_reach);
    std::vector<double> lines(8);
    std::vector<Bench::Bare_item> bar(items);
    const std::vector<bool> up(banners, true);
    std::vector<double> engine_times, bare_times;
    for (auto _ : state) {
        auto start = Clock::now();
        t.interface->run();
        engine_times.push_back(Bench::seconds_since(start));
        start = Clock::now();
        bare_frame(wanted, shown, highlights, lines, bar, up);
        bare_times.push_back(Bench::seconds_since(start));
    }
    if (!t.steady())
        state.SkipWithError("the frame is not steady");
    Bench::set_ratio_counters(state, engine_times, bare_times, "us");
}
BENCHMARK(BM_interface_steady_controller_frame)->Iterations(2000)->UseRealTime();

void BM_interface_frame_building_ten_labels(benchmark::State& state) {
    Tower& t = tower();
    // objects come and go within reach in the room, with the dialog on top: the bar closes
    t.engine->content().request<Component::Status>(Fast_access_component::GAME_STATUS)->pop();
    t.interface->run();
    int first = 0;
    std::vector<double> engine_times;
    for (auto _ : state) {
        // ten objects leave reach and ten come in
        first = first == 0 ? 10 : 0;
        t.show(first);
        auto start = Clock::now();
        t.interface->run();
        engine_times.push_back(Bench::seconds_since(start));
    }
    Bench::set_time_counters(state, engine_times, "engine_", "us");
}
BENCHMARK(BM_interface_frame_building_ten_labels)->Iterations(200)->UseRealTime();

// The sample game on the quay after its opening, the player idle with a controller: the idle
// selector's verbs in the corner, the switcher hint shown; every fade over.
struct Quay {
    Test::Temp_pref_folder pref;
    std::unique_ptr<Test::Fixed_step_engine> engine;
    std::unique_ptr<System::Interface> interface;
    double now = 0;

    Quay() {
        engine = started_sample<Test::Fixed_step_engine>(true);
        Content& content = engine->content();
        content.request<Component::Simple<Input_mode>>(Fast_access_component::INTERFACE_INPUT_MODE)
            ->set(GAMEPAD);
        // the player's last input long ago: the idle selector and the hint show; Mara by the
        // bollard
        content.request<Component::Simple<double>>(Fast_access_component::CLOCK_LATEST_ACTIVE)
            ->set(-100);
        content.get<Component::Position>("mara", "position")->set(Point(1640, 735));
        for (int frame = 0; frame < 120; ++frame)
            engine->run();
        // the rope and Pip within her reach, the rope the current object
        content.set<Component::Vector<std::string>>(Key::interface_active_objects,
                                                    std::vector<std::string>{"rope", "pip"});
        content.set<Component::Simple<std::string>>(Key::interface_active_object,
                                                    std::string("rope"));
        interface = std::make_unique<System::Interface>(content);
        interface->init();
        now = content.value<Component::Simple<double>>(Fast_access_component::CLOCK_TIME);
        for (int frame = 0; frame < 3; ++frame) {
            interface->run();
            finish_fades();
        }
    }
    ~Quay() {
        interface.reset();
        engine->tear_down();
        engine.reset();
    }
    // every interface fade and glide at its end, as the animation system leaves it
    void finish_fades() {
        Content& content = engine->content();
        std::vector<std::shared_ptr<Component::GUI_animation>> running;
        for (const auto& [key, c] : content.components("animation"))
            if (auto a = Component::cast<Component::GUI_animation>(c))
                running.push_back(a);
        for (const auto& a : running) {
            a->finalize();
            content.remove(a);
        }
    }
    // The next 60th of a second: the hint and the verbs sway on.
    void tick() {
        now += 1.0 / 60;
        engine->content()
            .request<Component::Simple<double>>(Fast_access_component::CLOCK_TIME)
            ->set(now);
    }
    bool idle_with_hint() const {
        const Content& content = engine->content();
        auto hint = content.request<Component::Image>("Gamepad_switcher_left", "image");
        auto within_reach =
            content.request<Component::Vector<std::string>>(Key::interface_active_objects);
        return interface->selector_type() == System::Interface::Selector_type::IDLE && hint &&
               hint->on() && hint->alpha() == 255 && within_reach &&
               within_reach->value().size() >= 2 &&
               !content.request<Component::Base>("Gamepad_switcher_left", "animation");
    }
};

// The idle frame's bookkeeping by hand: the names within reach compared, the hint's pictures
// joined into one box, the verbs' backs measured, and the hint lifted clear of them.
void bare_idle_frame(const std::vector<std::string>& wanted, const std::vector<std::string>& shown,
                     const std::vector<Orvane::Box>& hint_parts,
                     const std::vector<Orvane::Box>& verb_backs, std::vector<Orvane::Box>& verbs,
                     double sway) {
    if (wanted != shown)
        benchmark::DoNotOptimize(wanted.data());
    Orvane::Box hint{1e9, 1e9, -1e9, -1e9};
    for (const Orvane::Box& b : hint_parts)
        hint = {std::min(hint.xmin, b.xmin), std::min(hint.ymin, b.ymin + sway - 2.5),
                std::max(hint.xmax, b.xmax), std::max(hint.ymax, b.ymax + sway + 2.5)};
    verbs.clear();
    for (const Orvane::Box& v : verb_backs)
        verbs.push_back({v.xmin - 5 + sway, v.ymin - 5, v.xmax + 5 + sway, v.ymax + 5});
    double lift = 0;
    for (bool moved = true; moved;) {
        moved = false;
        for (const Orvane::Box& v : verbs)
            if (hint.xmax > v.xmin && hint.xmin < v.xmax && hint.ymax - lift > v.ymin - 5 &&
                hint.ymin - lift < v.ymax + 5) {
                lift = hint.ymax - (v.ymin - 5);
                moved = true;
            }
    }
    benchmark::DoNotOptimize(lift);
    benchmark::DoNotOptimize(verbs.data());
}

void BM_interface_idle_controller_frame_on_the_quay(benchmark::State& state) {
    static Quay q;
    if (!q.idle_with_hint()) {
        state.SkipWithError("the idle selector and the hint are not shown");
        return;
    }
    const std::vector<std::string> wanted =
        q.engine->content()
            .get<Component::Vector<std::string>>(Key::interface_active_objects)
            ->value();
    const std::vector<std::string> shown = wanted;
    // the hint's six pictures along the bottom-left corner, the four verbs' eight backs
    std::vector<Orvane::Box> hint_parts, verb_backs, verbs;
    for (int i = 0; i < 6; ++i)
        hint_parts.push_back({25.0 + 60 * i, 1020, 85.0 + 60 * i, 1055});
    for (int i = 0; i < 8; ++i)
        verb_backs.push_back({1500.0 + 40 * i, 900, 1530.0 + 40 * i, 930});
    std::vector<double> engine_times, bare_times;
    double sway = 0;
    for (auto _ : state) {
        q.tick();
        auto start = Clock::now();
        q.interface->run();
        engine_times.push_back(Bench::seconds_since(start));
        sway = sway > 2 ? -2 : sway + 0.1;
        start = Clock::now();
        bare_idle_frame(wanted, shown, hint_parts, verb_backs, verbs, sway);
        bare_times.push_back(Bench::seconds_since(start));
    }
    if (!q.idle_with_hint())
        state.SkipWithError("the frame is not the idle one");
    Bench::set_ratio_counters(state, engine_times, bare_times, "us");
}
BENCHMARK(BM_interface_idle_controller_frame_on_the_quay)->Iterations(2000)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
