/*
 * Tests of the engine's start-up, frame loop and teardown, driven by systems that write their
 * construction, init, runs and destruction into one shared log. Test_engine replaces every system
 * with a recorder or a logged engine system, so that a whole run can be compared entry by entry
 * with logs assembled from start_up, frames(n) and teardown. Skeleton_engine keeps the engine's
 * own systems and swaps out only the init reading, the interface and the menu, so it can run a
 * packed game that has no init data. The remaining tests cover command-line locale parsing, a
 * missing data folder, the executable's exit status, frames on an injected clock with the
 * overlay's figures, and the components each system constructor creates.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Component/Action.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Debug.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Engine.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Animation.h>
#include <Orvane/System/Control.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/System/Input.h>
#include <Orvane/System/Interface.h>
#include <Orvane/System/Logic.h>
#include <Orvane/System/Menu.h>
#include <Orvane/System/Sound.h>
#include <Orvane/System/Time.h>
#include <Orvane/Third_party/SDL_events.h>

#include "support/Clocked_engine.h"
#include "support/Event_feed.h"
#include "support/Packed_game.h"

namespace {

namespace fs = std::filesystem;
using namespace Orvane;
using Log = std::vector<std::string>;

// A component that notes in the log when the store lets it go.
class Marker : public Component::Base {
  public:
    // Keeps only a reference to the log, so the log must outlive every store that holds this
    // component.
    Marker(const std::string& entity, const std::string& component, Log& log)
        : Base(entity, component), m_log(log) {}
    // The entry is written when the last owner lets the component go. In
    // StartUpFramesAndTeardownRunInOrder the store is that last owner, so the entry's place in the
    // log shows when the store was cleared.
    ~Marker() override { m_log.push_back("store cleared"); }

  private:
    Log& m_log;
};

// The "entity:component" keys held in the store.
std::set<std::string> keys(const Content& content) {
    // A set both sorts and removes duplicates, so tests can compare stores without depending on
    // creation order.
    std::set<std::string> out;
    // Walks the store as a series of maps; each entry's value knows its own entity and component
    // names.
    for (const auto& map : content)
        for (const auto& entry : map)
            out.insert(entry.second->entity() + ":" + entry.second->component());
    return out;
}

// Runs a check of the store at a given moment of the run.
using Probe = std::function<void(Content&)>;

// A system that only records its life in the log; `on_run` acts in a chosen frame.
class Recorder : public System::Base {
  public:
    // Logs "new <name>" when it is built, so the log records the order in which make_systems
    // constructs the systems.
    Recorder(Content& content, Log& log, std::string name,
             std::function<void(Content&, int frame)> on_run = {})
        : Base(content), m_log(log), m_name(std::move(name)), m_on_run(std::move(on_run)) {
        m_log.push_back("new " + m_name);
    }
    // Teardown order is checked against these "~<name>" entries.
    ~Recorder() override { m_log.push_back("~" + m_name); }
    void init() override { m_log.push_back("init " + m_name); }
    // Frames are counted from 1 on the first run, and the count is handed to on_run. This is why
    // emit_in_frame(3, ...) acts in the third frame this system runs.
    void run() override {
        ++m_frame;
        m_log.push_back(m_name);
        if (m_on_run)
            m_on_run(m_content, m_frame);
    }

  private:
    Log& m_log;
    std::string m_name;
    std::function<void(Content&, int)> m_on_run;
    // Stays 0 until the first run.
    int m_frame = 0;
};

// One of the engine's own systems, with its life recorded in the log.
template <typename T> class Logged : public T {
  public:
    // Any arguments after the name go to T's constructor after the content; for example, Time
    // receives the clock source and sleeper this way.
    template <typename... Args>
    Logged(Content& content, Log& log, std::string name, Args&&... args)
        : T(content, std::forward<Args>(args)...), m_log(log), m_name(std::move(name)) {
        m_log.push_back("new " + m_name);
    }
    // Appears in the expected teardown list as "~<name>", like a Recorder's entry.
    ~Logged() override { m_log.push_back("~" + m_name); }
    // Logs only after T::run returns, so each entry marks a finished run of the real system. init
    // is not overridden, so Logged systems never put an init entry in the log.
    void run() override {
        T::run();
        m_log.push_back(m_name);
    }

  private:
    Log& m_log;
    std::string m_name;
};

// The data-file system with its engine-facing operations recorded. Like the real one it
// consumes Game:save at the start of every frame.
class Test_file_io : public Logged<System::File_IO> {
  public:
    // Keeps its own reference to the log, because Logged's m_log is private.
    Test_file_io(Content& content, Log& log, Probe after_read_init)
        : Logged(content, log, "File_IO"), m_log(log), m_probe(std::move(after_read_init)) {}
    // Takes Game:save before the real frame runs. A save emitted in one frame therefore shows up
    // as "save in frame" just ahead of the next frame's "File_IO" entry, and is no longer pending
    // when the game exits.
    void run() override {
        if (m_content.receive("Game", "save"))
            m_log.push_back("save in frame");
        Logged::run();
    }
    // Runs the real read_config so the settings actually load, then logs.
    void read_config() override {
        File_IO::read_config();
        m_log.push_back("read_config");
    }
    // The real read_init is never called. The probe inspects the store at this exact point of
    // start-up, between the first graphic run and the init of Control, Interface and Menu.
    void read_init() override {
        m_log.push_back("read_init");
        if (m_probe)
            m_probe(m_content);
    }
    // The two writes only log, so no test here touches settings or save files on disk.
    void write_config() override { m_log.push_back("write_config"); }
    void write_savefile() override { m_log.push_back("write_savefile"); }

  private:
    Log& m_log;
    Probe m_probe;
};

// An engine whose systems record what they do; `input`, `logic` act in chosen frames. Its
// clock stands still unless the test moves `clock`.
class Test_engine : public Orvane::Test::Clocked_engine {
  public:
    // args go to Clocked_engine unchanged; the default holds just a program name.
    Test_engine(Log& log, std::function<void(Content&, int)> input,
                std::function<void(Content&, int)> logic = {}, Probe after_read_init = {},
                std::vector<const char*> args = {"orvane"})
        : Clocked_engine(std::move(args)), m_log(log), m_input(std::move(input)),
          m_logic(std::move(logic)), m_probe(std::move(after_read_init)) {}

  protected:
    // Builds systems in the order of start_up's "new ..." entries. Input, Logic and Sound are
    // built last, although Input runs second in every frame.
    Systems make_systems() override {
        // the fixed components exist before any system is built
        EXPECT_TRUE(content().request<Component::Status>("Game", "status"));
        EXPECT_TRUE(content().request<Component::Absolute_position>("Camera", "position"));
        EXPECT_TRUE(content().request<Component::Simple<double>>("Camera", "zoom"));
        Systems s;
        s.file_io = std::make_shared<Test_file_io>(content(), m_log, m_probe);
        s.graphic = std::make_shared<Logged<System::Graphic>>(content(), m_log, "Graphic");
        s.control = std::make_shared<Recorder>(content(), m_log, "Control");
        s.interface = std::make_shared<Recorder>(content(), m_log, "Interface");
        s.menu = std::make_shared<Recorder>(content(), m_log, "Menu");
        // Time reads the engine's injected clock and sleeper, so time moves only when the test
        // moves the clock.
        s.time = std::make_shared<Logged<System::Time>>(content(), m_log, "Time", clock_source(),
                                                        clock_sleeper());
        s.animation = std::make_shared<Logged<System::Animation>>(content(), m_log, "Animation");
        // Only Input and Logic receive the test's callbacks; the other recorders just log.
        s.input = std::make_shared<Recorder>(content(), m_log, "Input", m_input);
        s.logic = std::make_shared<Recorder>(content(), m_log, "Logic", m_logic);
        s.sound = std::make_shared<Recorder>(content(), m_log, "Sound");
        return s;
    }

  private:
    Log& m_log;
    std::function<void(Content&, int)> m_input;
    std::function<void(Content&, int)> m_logic;
    Probe m_probe;
};

// Returns a callback that does nothing except in the given frame. In that frame it emits each
// "entity:component" string, split at the first colon, so "Game:exit" becomes emit("Game",
// "exit").
std::function<void(Content&, int)> emit_in_frame(int frame, std::vector<std::string> signals) {
    return [frame, signals](Content& content, int now) {
        if (now != frame)
            return;
        for (const auto& s : signals) {
            const auto colon = s.find(':');
            content.emit(s.substr(0, colon), s.substr(colon + 1));
        }
    };
}

// The order in which systems run within a frame, which differs from the construction order: Input
// comes before Control, and Graphic and Time come last.
const Log one_frame = {"File_IO", "Input",     "Control", "Interface", "Menu",
                       "Logic",   "Animation", "Sound",   "Graphic",   "Time"};

Log frames(int n) {
    Log out;
    for (int i = 0; i < n; ++i)
        out.insert(out.end(), one_frame.begin(), one_frame.end());
    return out;
}

Log concat(std::initializer_list<Log> parts) {
    Log out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The expected start-up log: the ten constructions, read_config, one Graphic run, read_init, then
// init entries only for Control, Interface and Menu. Input, Logic and Sound are also recorders,
// but no init entry is expected for them.
const Log start_up = {"new File_IO", "new Graphic",  "new Control",    "new Interface",
                      "new Menu",    "new Time",     "new Animation",  "new Input",
                      "new Logic",   "new Sound",    "read_config",    "Graphic",
                      "read_init",   "init Control", "init Interface", "init Menu"};

// This is not the reverse of construction order. Interface goes right after Input, ahead of
// Animation, Time and Menu, although it was built fourth.
const Log teardown = {"~Sound", "~Logic", "~Input",   "~Interface", "~Animation",
                      "~Time",  "~Menu",  "~Control", "~Graphic",   "~File_IO"};

// Returns null when the command line set no locale.
std::shared_ptr<Component::Simple<std::string>> cmdline_locale(Engine& engine) {
    return engine.content().request<Component::Simple<std::string>>("Cmdline", "locale");
}

// The cases show that the last -l or --locale followed by a value wins, a trailing flag with no
// value is ignored, and the value is taken as written. So "-l de -l" gives "de", and "-l -l" gives
// "-l".
TEST(EngineTest, CommandLineLocale) {
    struct Case {
        std::vector<const char*> args;
        const char* locale; // null: no Cmdline:locale
    };
    const std::vector<Case> cases = {
        {{"orvane"}, nullptr},
        {{"orvane", "--fullscreen", "fr"}, nullptr},
        {{"orvane", "--locale", "fr_FR"}, "fr_FR"},
        {{"orvane", "-l", "de"}, "de"},
        {{"orvane", "x", "-l", "de", "y"}, "de"},
        {{"orvane", "-l", "de", "--locale", "it"}, "it"},
        {{"orvane", "--locale"}, nullptr},
        {{"orvane", "-l", "de", "-l"}, "de"},
        {{"orvane", "-l", "-l"}, "-l"},
    };
    for (const auto& c : cases) {
        std::string trace;
        for (const char* a : c.args)
            trace += std::string(a) + " ";
        SCOPED_TRACE(trace);
        auto args = c.args;
        // Only constructs the engine; the copy gives a mutable array, and the cast meets the
        // constructor's char** parameter.
        Engine engine(static_cast<int>(args.size()), const_cast<char**>(args.data()));
        auto locale = cmdline_locale(engine);
        if (c.locale == nullptr) {
            EXPECT_FALSE(locale);
        } else {
            ASSERT_TRUE(locale);
            EXPECT_EQ(locale->value(), c.locale);
        }
    }
}

// A missing folder must make run fail before anything is built: the log stays empty, SDL video is
// never initialised, and no Game:status exists.
TEST(EngineTest, MissingDataFolderFailsWithoutWindowOrComponents) {
    Log log;
    Test_engine engine(log, {});
    EXPECT_FALSE(engine.run("/nonexistent/orvane/data/"));
    EXPECT_TRUE(log.empty()) << "no system may be built";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_FALSE(engine.content().request<Component::Status>("Game", "status"));
}

TEST(EngineTest, ExecutableWithoutDataEndsWithStatusOne) {
    const char* build = std::getenv("ORVANE_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    // Naming the folder after the process id keeps concurrent test processes apart. Holding only
    // the executable, the folder gives it no data to find.
    const fs::path folder =
        fs::temp_directory_path() / ("orvane_no_data_" + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::copy_file(fs::path(build) / "orvane", folder / "orvane",
                  fs::copy_options::overwrite_existing);
    // std::system returns a wait status, which is decoded below with WIFEXITED and WEXITSTATUS.
    const int status = std::system((folder / "orvane").string().c_str());
    // The folder is removed before the assertions, so a failed check does not leave it behind.
    fs::remove_all(folder);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(EngineTest, StartUpFramesAndTeardownRunInOrder) {
    const Orvane::Test::Packed_game game;
    Log log;
    bool probed = false;
    // Runs inside read_init and checks the fixed components, the fast-access slots that point to
    // them, and the first values the engine gives them.
    Probe probe = [&](Content& content) {
        probed = true;
        auto status = content.request<Component::Status>("Game", "status");
        ASSERT_TRUE(status);
        EXPECT_EQ(content.request<Component::Status>(Fast_access_component::GAME_STATUS), status);
        auto camera =
            content.request<Component::Absolute_position>(Fast_access_component::CAMERA_POSITION);
        ASSERT_TRUE(camera);
        EXPECT_EQ(camera->value().x(), 0.0);
        EXPECT_EQ(camera->value().y(), 0.0);
        EXPECT_EQ(content.value<Component::Simple<double>>(Fast_access_component::CAMERA_ZOOM),
                  1.0);
        EXPECT_TRUE(content.request<Component::Inventory>("Game", "inventory"));
        EXPECT_TRUE(content.request<Component::Set<std::string>>("Game", "visited_rooms"));
        EXPECT_TRUE(content.signal("Game", "just_launched"));
        // The Graphic run logged between read_config and read_init has already consumed this
        // signal.
        EXPECT_FALSE(content.signal("Window", "rescaled")) << "the first frame consumed it";

        // Unlocked:condition is false under PAUSE and CUTSCENE and true under DIALOG. Each push is
        // popped again, so the status is left as the probe found it.
        auto unlocked = content.request<Component::And>("Unlocked", "condition");
        ASSERT_TRUE(unlocked);
        EXPECT_TRUE(unlocked->value());
        for (auto blocking : {Status::PAUSE, Status::CUTSCENE}) {
            status->push(blocking);
            EXPECT_FALSE(unlocked->value());
            status->pop();
        }
        status->push(Status::DIALOG);
        EXPECT_TRUE(unlocked->value());
        status->pop();

        // the room reader's callback runs the time system once per call
        auto callback =
            content.request<Component::Simple<std::function<void()>>>("Game", "loading_callback");
        ASSERT_TRUE(callback);
        // This call makes the logged Time system run once, which puts an extra "Time" entry into
        // the start-up log.
        callback->value()();

        // held by the store alone: its release shows when the store is cleared
        content.set<Marker>("Test", "marker", log);
    };
    {
        // Input emits Game:exit in frame 3, so exactly three full frames run, then write_config,
        // then teardown.
        Test_engine engine(log, emit_in_frame(3, {"Game:exit"}), {}, probe);
        EXPECT_TRUE(engine.run(game.folder()));
        EXPECT_EQ(engine.content().request<Component::Status>("Game", "status"), nullptr)
            << "the store is cleared at the end of the run";
    }
    EXPECT_TRUE(probed);
    Log expected = start_up;
    // Index 13 is right after "read_init", because the probe calls the callback after read_init
    // has logged.
    expected.insert(expected.begin() + 13, "Time"); // the loading callback, inside read_init
    Log expected_teardown = teardown;
    // the store is cleared after the Interface system goes and before the others
    expected_teardown.insert(expected_teardown.begin() + 4, "store cleared");
    EXPECT_EQ(log, concat({expected, frames(3), {"write_config"}, expected_teardown}));
}

TEST(EngineTest, FrameInWhichASystemEmitsExitCompletes) {
    const Orvane::Test::Packed_game game;
    // Input runs early in the frame and Logic runs later. In both cases the expected log has one
    // whole frame of ten entries, so the exit waits for the frame to end.
    for (const char* who : {"Input", "Logic"}) {
        SCOPED_TRACE(who);
        Log log;
        auto exit_now = emit_in_frame(1, {"Game:exit"});
        // nullptr converts to an empty std::function, so only one of the two recorders acts.
        Test_engine engine(log, std::string(who) == "Input" ? exit_now : nullptr,
                           std::string(who) == "Logic" ? exit_now : nullptr);
        EXPECT_TRUE(engine.run(game.folder()));
        EXPECT_EQ(log, concat({start_up, frames(1), {"write_config"}, teardown}));
    }
}

TEST(EngineTest, SaveRequestedInTheLastFrameIsWrittenAfterTheSettings) {
    const Orvane::Test::Packed_game game;
    struct Case {
        const char* name;
        std::function<void(Content&, int)> logic;
        Log after_loop;
        int frames;
    };
    // In the first case Logic emits save and exit in frame 1, after File_IO has already run, so
    // the save is still pending at exit and is written after the settings. In the second case
    // File_IO takes frame 1's save at the start of frame 2, so only the settings are written after
    // the loop.
    const std::vector<Case> cases = {
        {"save and exit together",
         emit_in_frame(1, {"Game:save", "Game:exit"}),
         {"write_config", "write_savefile"},
         1},
        {"save handled by the data system the frame before",
         [](Content& c, int frame) {
             if (frame == 1)
                 c.emit("Game", "save");
             if (frame == 2)
                 c.emit("Game", "exit");
         },
         {"write_config"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        Test_engine engine(log, {}, c.logic);
        EXPECT_TRUE(engine.run(game.folder()));
        Log loop = frames(c.frames);
        // Index 10 is the first entry of frame 2, where the taken save is logged ahead of
        // "File_IO".
        if (c.frames == 2)
            loop.insert(loop.begin() + 10, "save in frame");
        EXPECT_EQ(log, concat({start_up, loop, c.after_loop, teardown}));
    }
}

// Calling start_up, run and tear_down separately must give the same log as a single run(folder).
TEST(EngineTest, StepsOfARunMatchTheWholeRun) {
    const Orvane::Test::Packed_game game;
    Log log;
    Test_engine engine(log, {});
    // Calling tear_down before any start-up logs nothing.
    engine.tear_down(); // nothing started: nothing to tear down
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(engine.start_up(game.folder()));
    EXPECT_EQ(log, start_up);
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_TRUE(engine.run());
        // Each run() adds exactly one frame of ten entries.
        EXPECT_EQ(log.size(), start_up.size() + one_frame.size() * std::size_t(frame));
    }
    // Nothing consumes this save before teardown, so teardown writes the save after the settings.
    engine.content().emit("Game", "save"); // pending after the last frame: written at teardown
    engine.tear_down();
    EXPECT_EQ(log, concat({start_up, frames(3), {"write_config", "write_savefile"}, teardown}));
    EXPECT_EQ(engine.content().request<Component::Status>("Game", "status"), nullptr);
    // A second teardown adds nothing, because the log is unchanged.
    engine.tear_down(); // a second teardown finds nothing left
    EXPECT_EQ(log, concat({start_up, frames(3), {"write_config", "write_savefile"}, teardown}));
}

// When the engine's destructor ends a run that was never torn down, the systems go in teardown
// order, but neither write_config nor write_savefile is logged.
TEST(EngineTest, RunLeftWithoutTeardownIsReleasedWithoutWriting) {
    const Orvane::Test::Packed_game game;
    Log log;
    {
        Test_engine engine(log, {});
        ASSERT_TRUE(engine.start_up(game.folder()));
        EXPECT_TRUE(engine.run());
        engine.content().emit("Game", "save");
    }
    EXPECT_EQ(log, concat({start_up, frames(1), teardown}))
        << "neither the settings nor the save are written by the destructor";
}

// A writable array, because the Engine constructor takes char**; the argument list ends with a
// null pointer.
char program_name[] = "orvane";
char* program_args[] = {program_name, nullptr};

// The engine's own data system, less the init file, which the empty data folder does not hold.
class No_init_file_io : public System::File_IO {
  public:
    using File_IO::File_IO;
    void read_init() override {}
};

// The engine's own systems, with a stand-in interface (its fixed entities are made of the init
// file's pictures and font, which the empty data folder does not hold) and a stand-in menu
// system (which builds nothing) that acts in chosen frames, for instance to end the game.
class Skeleton_engine : public Engine {
  public:
    // The only argument is the program name, so there is no Cmdline:locale.
    explicit Skeleton_engine(std::function<void(Content&, int)> menu)
        : Engine(1, program_args), m_menu(std::move(menu)) {}

    // Public so tests can count the recorders' entries, as ClosingTheWindowEndsTheGame counts
    // "Menu".
    Log log;

  protected:
    // Starts from the engine's own systems and replaces only the data system, the interface and
    // the menu.
    Systems make_systems() override {
        Systems s = Engine::make_systems();
        s.file_io = std::make_shared<No_init_file_io>(content());
        s.interface = std::make_shared<Recorder>(content(), log, "Interface");
        s.menu = std::make_shared<Recorder>(content(), log, "Menu", m_menu);
        return s;
    }

  private:
    std::function<void(Content&, int)> m_menu;
};

TEST(EngineTest, EngineSystemsStartRunAndStop) {
    const Orvane::Test::Packed_game game;
    // The menu recorder emits exit in frame 5; the run must end normally and leave the store
    // cleared.
    Skeleton_engine engine(emit_in_frame(5, {"Game:exit"}));
    EXPECT_TRUE(engine.run(game.folder()));
    EXPECT_EQ(engine.content().request<Component::Status>("Game", "status"), nullptr);
}

// The line of the debug overlay's text that begins with `prefix`.
std::string debug_line(Content& content, const std::string& prefix) {
    // Reads the overlay text through the GAME_DEBUG slot.
    const std::string text =
        content.request<Component::Debug>(Fast_access_component::GAME_DEBUG)->debug_str();
    const std::size_t begin = text.find(prefix);
    if (begin == std::string::npos)
        return "";
    // Takes the line from the first match of prefix up to the next newline. If no newline follows,
    // the length passed to substr runs past the end, and substr stops at the end of the text.
    return text.substr(begin, text.find('\n', begin) - begin);
}

TEST(EngineTest, FramesStepOneAtATimeOnTheInjectedClock) {
    const Orvane::Test::Packed_game game;
    Orvane::Test::Manual_clock clock;
    // The exact start value does not matter, because play time counts from start-up.
    clock.now = 7000;                // any start: play time counts from start-up
    Orvane::Test::Event_feed events; // input comes from the test alone, never from SDL's queue
    std::vector<int> seen;           // Test:frame as the menu system saw it, frame by frame
    Skeleton_engine engine([&](Content& content, int) {
        auto written = content.request<Component::Simple<int>>("Test", "frame");
        seen.push_back(written ? written->value() : -1);
    });
    ASSERT_TRUE(game.start(engine, clock));
    Content& content = engine.content();

    // The engine reads the packed game: its entries are the source files.
    std::ifstream source(game.source() + "/data/init.yaml", std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(source)),
                               std::istreambuf_iterator<char>());
    // Reading through the packaged asset manager must yield the source file's bytes unchanged.
    auto init = Packaged_asset_manager::open("data/init.yaml");
    std::vector<char> bytes(init.size());
    init.binary_read(bytes);
    init.close();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    const auto cursor = Packaged_asset_manager::image_info("images/interface/cursor.png");
    // The cursor image's size must come through the package unchanged: 8 by 6.
    EXPECT_EQ(cursor.width, 8);
    EXPECT_EQ(cursor.height, 6);

    auto clock_time = [&] {
        return content.value<Component::Simple<double>>(Fast_access_component::CLOCK_TIME);
    };
    // Each line is matched by its first three characters ("FPS" or "CPU") and checked only in the
    // frame listed with it.
    const std::pair<int, std::string> overlay[] = {
        {59, "FPS = 0Hz"}, {60, "FPS = 60Hz"}, {119, "CPU = 0%"}, {120, "CPU = 100%"}};
    EXPECT_EQ(clock_time(), 0.0);
    for (int n = 1; n <= 150; ++n) {
        SCOPED_TRACE(testing::Message() << "frame " << n);
        // Sets the clock to frame n measured from the start value 7000.
        clock.at_frame(n, 7000);
        content.set<Component::Simple<int>>("Test", "frame", n);
        // Frame 30 checks that the graphic system takes a rescale signal emitted between frames.
        if (n == 30)
            content.emit("Window", "rescaled");
        ASSERT_TRUE(engine.run());
        ASSERT_EQ(seen.size(), std::size_t(n));
        EXPECT_EQ(seen.back(), n) << "a component written between frames is read in the next";
        // Frame n happens at n/60 s, to the millisecond the clock counts in.
        EXPECT_EQ(clock_time(), double(Orvane::Test::Manual_clock::frame_ms(n)) / 1000);
        // n/60 s is seldom a whole number of milliseconds (frame 1 is about 16.67 ms), so the
        // tolerance is half a millisecond.
        EXPECT_NEAR(clock_time(), n / 60.0, 0.0005);
        if (n == 30) {
            EXPECT_FALSE(content.signal("Window", "rescaled")) << "the graphic system took it";
        }
        // The overlay's figures come from the same clock: 60 frames in one second, each
        // frame's work running from one present to the next. The share of the first block
        // is taken (in frame 60's drawing) before the time system measured a rate.
        for (const auto& [frame, line] : overlay) {
            if (frame == n) {
                EXPECT_EQ(debug_line(content, line.substr(0, 3)), line);
            }
        }
    }
    // 150 frames at 60 per second make 2.5 s, which the overlay shows as whole seconds: 00:00:02.
    EXPECT_EQ(debug_line(content, "In game time"), "In game time = 00:00:02");
    EXPECT_TRUE(clock.slept.empty()) << "no frame waited";

    // A close request fed as an input event ends the game at the end of the next frame.
    events.push(Event(Event_type::WINDOW, Event_value::EXIT, -1, -1));
    clock.at_frame(151, 7000);
    // run returns false for the frame that ends the game.
    EXPECT_FALSE(engine.run());
    EXPECT_EQ(events.pending(), 0u);
    EXPECT_FALSE(content.signal("Game", "exit")) << "the engine took it";

    engine.tear_down();
    EXPECT_EQ(content.request<Component::Status>("Game", "status"), nullptr);
}

// In its first frame the menu callback checks that the opened window's width and height have been
// written back as positive and altered values, then ends the game.
TEST(EngineTest, OpenedWindowSizeIsWrittenBackForTheSettings) {
    const Orvane::Test::Packed_game game;
    bool checked = false;
    Skeleton_engine engine([&](Content& content, int) {
        checked = true;
        for (const char* key : {"width", "height"}) {
            SCOPED_TRACE(key);
            auto size = content.get<Component::Simple<int>>("Window", key);
            EXPECT_GT(size->value(), 0) << "-1 asks for a size derived from the display";
            EXPECT_TRUE(size->was_altered());
        }
        content.emit("Game", "exit");
    });
    EXPECT_TRUE(engine.run(game.folder()));
    EXPECT_TRUE(checked);
}

TEST(EngineTest, ClosingTheWindowEndsTheGame) {
    const Orvane::Test::Packed_game game;
    // Frame 10 is a fallback: if the close request is never seen, the test fails and exits instead
    // of looping forever.
    Skeleton_engine engine([](Content& content, int frame) {
        if (frame == 10) {
            ADD_FAILURE() << "the close request was not seen";
            content.emit("Game", "exit");
        }
        if (frame == 2) {
            // A zero-initialised SDL_QUIT event pushed onto SDL's real queue, which this engine's
            // Input reads.
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
    EXPECT_TRUE(engine.run(game.folder()));
    // Input runs before Menu: the request made in frame 2 ends frame 3
    EXPECT_EQ(std::count(engine.log.begin(), engine.log.end(), "Menu"), 3);
}

// The types and first values of the components that the systems' constructors create.
void check_system_components(Content& c) {
    // The usage figure starts at 0.
    auto cpu = c.request<Component::Simple<double>>("CPU", "usage");
    ASSERT_TRUE(cpu);
    EXPECT_EQ(cpu->value(), 0.0);

    auto debug = c.request<Component::Debug>(Fast_access_component::GAME_DEBUG);
    ASSERT_TRUE(debug);
    EXPECT_EQ(debug, c.request<Component::Debug>("Game", "debug"));
    EXPECT_FALSE(debug->value()) << "the overlay starts off";

    // Each clock slot must point to the same component as its "Clock:<name>" key, and must start
    // at 0.
    const std::pair<Fast_access_component, const char*> clocks[] = {
        {Fast_access_component::CLOCK_TIME, "time"},
        {Fast_access_component::CLOCK_LATEST_ACTIVE, "latest_active"},
        {Fast_access_component::CLOCK_DISCOUNTED_TIME, "discounted_time"},
        {Fast_access_component::CLOCK_SAVED_TIME, "saved_time"}};
    for (const auto& [slot, name] : clocks) {
        SCOPED_TRACE(name);
        auto clock = c.request<Component::Simple<double>>(slot);
        ASSERT_TRUE(clock);
        EXPECT_EQ(clock, c.request<Component::Simple<double>>("Clock", name));
        EXPECT_EQ(clock->value(), 0.0);
    }

    for (const char* entity : {"Logic", "Notifications"}) {
        SCOPED_TRACE(entity);
        auto action = c.request<Component::Action>(entity, "action");
        ASSERT_TRUE(action);
        EXPECT_EQ(action->size(), 0u);
    }
    // This key is the "Hinter:color" component in the created lists, and it starts as "FFFFFF".
    auto hinter = c.request<Component::Simple<std::string>>(Key::narrator_color);
    ASSERT_TRUE(hinter);
    EXPECT_EQ(hinter->value(), "FFFFFF");

    auto stick = c.request<Component::Simple<Vector>>(Fast_access_component::STICK_DIRECTION);
    ASSERT_TRUE(stick);
    EXPECT_EQ(stick, c.request<Component::Simple<Vector>>("Stick", "direction"));
    EXPECT_EQ(stick->value(), Vector(0, 0));
}

TEST(EngineTest, SystemConstructorsCreateTheirComponents) {
    const Orvane::Test::Packed_game game;
    struct Checking_engine : Skeleton_engine {
        Checking_engine() : Skeleton_engine(emit_in_frame(1, {"Game:exit"})) {}
        // Only keys that are absent before make_systems and present after it count as created, so
        // only components made by constructors are compared.
        Systems make_systems() override {
            Content& c = content();
            const std::set<std::string> before = keys(c);
            Systems s = Skeleton_engine::make_systems();
            std::set<std::string> created;
            for (const auto& key : keys(c))
                if (!before.count(key))
                    created.insert(key);
            EXPECT_EQ(created, (std::set<std::string>{
                                   "CPU:usage", "Clock:discounted_time", "Clock:latest_active",
                                   "Clock:saved_time", "Clock:time", "Game:debug", "Hinter:color",
                                   "Logic:action", "Notifications:action", "Stick:direction"}));

            check_system_components(c);
            return s;
        }
    } engine;
    EXPECT_TRUE(engine.run(game.folder()));
}

// Builds each system alone on an empty store, so the components it creates are told apart from
// those of the others.
TEST(EngineTest, EachSystemCreatesOnlyItsOwnComponents) {
    using Factory = std::function<std::shared_ptr<System::Base>(Content&)>;
    struct Case {
        const char* name;
        Factory make;
        std::set<std::string> created;
    };
    // The std::type_identity tag carries the system type into a factory that constructs it from
    // the content alone.
    auto make = [](auto tag) -> Factory {
        using T = typename decltype(tag)::type;
        return [](Content& c) { return std::make_shared<T>(c); };
    };
    const std::vector<Case> cases = {
        {"File_IO", make(std::type_identity<System::File_IO>{}), {}},
        {"Graphic", make(std::type_identity<System::Graphic>{}), {"CPU:usage"}},
        {"Control", make(std::type_identity<System::Control>{}), {}},
        {"Interface", make(std::type_identity<System::Interface>{}), {}},
        {"Menu", make(std::type_identity<System::Menu>{}), {}},
        {"Time",
         make(std::type_identity<System::Time>{}),
         {"Game:debug", "Clock:time", "Clock:latest_active", "Clock:discounted_time",
          "Clock:saved_time"}},
        {"Animation", make(std::type_identity<System::Animation>{}), {}},
        {"Input", make(std::type_identity<System::Input>{}), {"Stick:direction"}},
        {"Logic",
         make(std::type_identity<System::Logic>{}),
         {"Logic:action", "Notifications:action", "Hinter:color"}},
        {"Sound", make(std::type_identity<System::Sound>{}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Content content;
        auto system = c.make(content);
        EXPECT_EQ(keys(content), c.created);
        content.clear(); // Game:debug refers to the time system's clock
    }
}

} // namespace
