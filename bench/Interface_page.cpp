// One steady frame of the screen interface (System::Interface::run) in controller play with the
// Settings page of the sample game open: the Ok and Continue hints stand right of the page's
// pictures, as large as the room there allows. Nothing is built in a steady frame; the room
// beside the page is looked at, and the hints are read where they stand.
//
// Baseline, in the same run: the same frame with the controller in a window (the Ok and Cancel
// hints, the same four buttons, no page beside them). Counters: page_mean_us, page_p99_us and
// page_max_us per frame, window_* for the baseline, and ratio = page mean / window mean.

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <Orvane/Component/Page.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Content.h>
#include <Orvane/Engine.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Interface.h>

#include "support/Clocked_engine.h"
#include "support/Sample_data.h"
#include "support/Temp_pref_folder.h"
#include "support/Timings.h"

namespace {

using namespace Orvane;
using Clock = std::chrono::steady_clock;

class Page_bench_engine : public Test::Clocked_engine {
  public:
    Page_bench_engine() : Clocked_engine({"orvane", "--locale", "en_US"}) {}
};

// Runs the interface until its slides are over, then times `frames` steady frames.
std::vector<double> steady_frames(Content& content, System::Interface& interface, int frames) {
    for (int settle = 0; settle < 3; ++settle) {
        interface.run();
        for (const char* slide : {"Inventory", "Gamepad_action_selector"})
            content.remove(slide, "animation", true);
    }
    std::vector<double> times;
    times.reserve(std::size_t(frames));
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        interface.run();
        times.push_back(Bench::seconds_since(t0));
    }
    return times;
}

void BM_interface_controller_frame_over_page(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Test::Temp_pref_folder pref;
    pref.write("config.yaml", "window: [1920, 1080]\n");
    Page_bench_engine engine;
    if (!engine.start_up(Test::sample_data("build/data/"))) {
        state.SkipWithError("no sample game: build orvane_sample_data first");
        return;
    }
    Content& content = engine.content();
    content.request<Component::Simple<Input_mode>>(Fast_access_component::INTERFACE_INPUT_MODE)
        ->set(GAMEPAD);
    auto status = content.request<Component::Status>(Fast_access_component::GAME_STATUS);
    System::Interface interface(content);

    std::vector<double> page_times;
    std::vector<double> window_times;
    bool steady = true;
    for (auto _ : state) {
        status->push(Status::IN_WINDOW);
        window_times = steady_frames(content, interface, 2000);
        steady = steady && interface.selector_type() == System::Interface::Selector_type::OKNOTOK;
        status->pop();

        // the page as the menu system records it open
        status->push(Status::IN_MENU);
        content.set<Component::Simple<std::string>>("Game", "current_menu",
                                                    std::string("Settings"));
        Page_record page;
        page.stands = true;
        page.name = "Settings";
        content.set<Component::Simple<Page_record>>(Key::page_record, page);
        page_times = steady_frames(content, interface, 2000);
        steady = steady &&
                 interface.selector_type() == System::Interface::Selector_type::OKCONTINUE &&
                 !interface.action_slot(1).empty();
        status->pop();
        content.remove(Key::page_record, true);
    }
    if (!steady)
        state.SkipWithError("the hints were not shown");
    Bench::set_time_counters(state, page_times, "page_", "us");
    Bench::set_time_counters(state, window_times, "window_", "us");
    state.counters["ratio"] = Bench::mean(page_times) / Bench::mean(window_times);
    engine.tear_down();
}

BENCHMARK(BM_interface_controller_frame_over_page)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
