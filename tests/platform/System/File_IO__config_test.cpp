/*
 * Checks that settings survive being read from and written to config.yaml through File_IO. Each
 * test uses a Test::Temp_pref_folder to write a file, corrupt it or put a special file in its
 * place. It then reads into a fresh Content and compares a flattened Settings snapshot with the
 * expected values. read_settings and expect_stable_after_writing capture standard error so that
 * warnings can be checked. The second also writes and reads again to show the output reads back
 * unchanged. The cases cover defaults and the exact default text, a full round trip with two
 * controllers, repeated keys, broken files, special files and a destination that cannot be
 * replaced.
 */
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <support/Settings_files.h>
#include <support/Temp_pref_folder.h>
#include <sys/stat.h>
#include <unistd.h>

#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Content.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/Third_party/Gamepad.h>
#include <Orvane/Third_party/Yaml.h>

namespace Orvane::System {
namespace {

// Every setting as the store holds it after reading.
struct Settings {
    std::string locale;
    bool fullscreen = false;
    // Starts at -1 rather than the read default of 0, so any snapshot built from a store always
    // overwrites it.
    int input_mode = -1;
    int dialog_speed = 0;
    int interface_scale = 0;
    // Mirrors the global Config::interface_scale rather than the stored value. In these tests, 6
    // gives 1.0, 9 gives 1.5 and 12 gives 2.0.
    double config_scale = 0;
    int music_volume = 0;
    int sounds_volume = 0;
    bool autosave = false;
    int width = 0;
    int height = 0;
    // Keyed by the component's entity name, for example "Gamepad(1:2)". The tuple holds the id,
    // the labels as an int and ok_down.
    std::map<std::string, std::tuple<std::string, int, bool>> gamepads;

    // The defaulted comparison covers every field, including the map. Together with operator<<
    // below, a failing EXPECT_EQ prints both whole snapshots.
    bool operator==(const Settings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Settings& s) {
    out << "{locale \"" << s.locale << "\", fullscreen " << s.fullscreen << ", input_mode "
        << s.input_mode << ", dialog_speed " << s.dialog_speed << ", interface_scale "
        << s.interface_scale << " (" << s.config_scale << "), volumes " << s.music_volume << "/"
        << s.sounds_volume << ", autosave " << s.autosave << ", window " << s.width << "x"
        << s.height << ", gamepads";
    for (const auto& [entity, pad] : s.gamepads)
        out << " " << entity << "=" << std::get<0>(pad) << "/" << std::get<1>(pad) << "/"
            << std::get<2>(pad);
    return out << "}";
}

// Locale and input mode come through fast-access slots, and the others come by entity and name
// lookups. Interface scale is taken from the global Config, so a read must also have updated
// Config.
Settings settings(const Content& content) {
    Settings s;
    s.locale =
        content.value<Component::Simple<std::string>>(Fast_access_component::GAME_CURRENT_LOCALE);
    s.fullscreen = content.get<Component::Boolean>("Window", "fullscreen")->value();
    s.input_mode =
        content.value<Component::Simple<Input_mode>>(Fast_access_component::INTERFACE_INPUT_MODE);
    s.dialog_speed = content.get<Component::Simple<int>>("Dialog", "speed")->value();
    s.interface_scale = content.get<Component::Simple<int>>("Interface", "scale")->value();
    s.config_scale = Config::interface_scale;
    s.music_volume = content.get<Component::Simple<int>>("Music", "volume")->value();
    s.sounds_volume = content.get<Component::Simple<int>>("Sounds", "volume")->value();
    s.autosave = content.get<Component::Boolean>("Game", "autosave")->value();
    s.width = content.get<Component::Simple<int>>("Window", "width")->value();
    s.height = content.get<Component::Simple<int>>("Window", "height")->value();
    // Only components that cast to Simple<Gamepad_info> count. A Simple<int> also named "gamepad"
    // is skipped, and the labels are stored as an int.
    for (const auto& [key, c] : const_cast<Content&>(content).components("gamepad"))
        if (auto pad = Component::cast<Component::Simple<Gamepad_info>>(c))
            s.gamepads[c->entity()] = {pad->value().id, static_cast<int>(pad->value().labels),
                                       pad->value().ok_down};
    return s;
}

// What a read yields with no usable file. The locale stays empty, and a window of -1 by -1 matches
// "window: [-1, -1]" in the default text.
Settings defaults() {
    Settings s;
    s.fullscreen = true;
    s.input_mode = 0;
    s.dialog_speed = 12;
    s.interface_scale = 6;
    s.config_scale = 1.0;
    s.music_volume = 7;
    s.sounds_volume = 9;
    s.autosave = true;
    s.width = -1;
    s.height = -1;
    return s;
}

// Reads the settings into a fresh store, returning them with what went to standard error.
std::pair<Settings, std::string> read_settings() {
    // A new Content and File_IO on every call, so nothing from an earlier store leaks into the
    // result. Only read_config runs while standard error is captured.
    Content content;
    File_IO file_io(content);
    ::testing::internal::CaptureStderr();
    file_io.read_config();
    std::string err = ::testing::internal::GetCapturedStderr();
    return {settings(content), err};
}

// Reads, writes and reads again: the second reading must equal the first.
void expect_stable_after_writing(const Test::Temp_pref_folder& pref) {
    Content content;
    File_IO file_io(content);
    ::testing::internal::CaptureStderr();
    // The first read may warn on a broken file, so its output is dropped. Only the second read
    // must be silent.
    file_io.read_config();
    ::testing::internal::GetCapturedStderr();
    const Settings first = settings(content);
    file_io.write_config();
    // Reads the just-written file into a separate store. The written text is printed if the
    // snapshots differ.
    auto [second, err] = read_settings();
    EXPECT_EQ(second, first) << "written file:\n" << pref.read("config.yaml");
    EXPECT_EQ(err, "");
}

// The exact text written from defaults: an empty gamepads key with no items, and the window as a
// two-element list.
const char* const defaults_file = "locale: \"\"\n"
                                  "fullscreen: true\n"
                                  "input_mode: 0\n"
                                  "gamepads:\n"
                                  "dialog_speed: 12\n"
                                  "interface_scale: 6\n"
                                  "music_volume: 7\n"
                                  "sounds_volume: 9\n"
                                  "autosave: true\n"
                                  "window: [-1, -1]\n";

TEST(File_IO_config_test, WithoutAFileTheDefaultsApplyAndAreWrittenAsTheGoldenFile) {
    Orvane::Test::Temp_pref_folder pref;
    Content content;
    File_IO file_io(content);
    ::testing::internal::CaptureStderr();
    file_io.read_config();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(settings(content), defaults());
    // A read with no file creates no controller components.
    EXPECT_TRUE(content.components("gamepad").empty());
    file_io.write_config();
    EXPECT_EQ(pref.read("config.yaml"), defaults_file);
    auto [again, err] = read_settings();
    EXPECT_EQ(again, defaults());
    EXPECT_EQ(err, "");
}

TEST(File_IO_config_test, EverySettingChangedAndTwoControllersSurviveARoundTrip) {
    Orvane::Test::Temp_pref_folder pref;
    {
        Content content;
        File_IO file_io(content);
        file_io.read_config();
        // The expected values below, such as interface scale 12 and config scale 2.0, are what
        // this helper leaves after writing and rereading.
        Orvane::Test::change_every_setting(content, 12);
        // another kind of component under the same name is not a controller
        content.set<Component::Simple<int>>("Other", "gamepad", 3);
        file_io.write_config();
    }
    const std::string text = pref.read("config.yaml");
    // Each controller field is written as a quoted string.
    EXPECT_NE(text.find("  - { id: \"1118:654\", labels: \"2\", ok_down: \"true\" }\n"),
              std::string::npos)
        << text;
    auto [s, err] = read_settings();
    EXPECT_EQ(err, "");
    Settings expected;
    expected.locale = "fr_FR";
    expected.fullscreen = false;
    expected.input_mode = GAMEPAD;
    expected.dialog_speed = 40;
    expected.interface_scale = 12;
    expected.config_scale = 2.0;
    expected.music_volume = 0;
    expected.sounds_volume = 10;
    expected.autosave = false;
    expected.width = 1280;
    expected.height = 720;
    // The entity name wraps the id in "Gamepad(...)", and the second controller keeps ok_down
    // false.
    expected.gamepads = {{"Gamepad(1118:654)", {"1118:654", 2, true}},
                         {"Gamepad(1356:3302)", {"1356:3302", 3, false}}};
    EXPECT_EQ(s, expected);
}

TEST(File_IO_config_test, ValuesAreReadAsTheFileGivesThem) {
    Orvane::Test::Temp_pref_folder pref;
    struct Case {
        const char* file;
        Settings expected;
    };
    Settings speed = defaults();
    speed.dialog_speed = 15;
    Settings scale = defaults();
    scale.interface_scale = 9;
    scale.config_scale = 1.5;
    Settings music = defaults();
    music.music_volume = 3;
    // Each file sets a single key, so every other setting must stay at its default. 15.9 is read
    // as 15, dropping the fraction.
    const std::vector<Case> cases = {
        {"dialog_speed: 15.9\n", speed},
        {"interface_scale: 9\n", scale},
        {"music_volume: 3\n", music},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        pref.write("config.yaml", c.file);
        auto [s, err] = read_settings();
        EXPECT_EQ(s, c.expected);
        EXPECT_EQ(err, "");
    }
}

// A setting written twice, by hand or by another program, keeps its first value, as before: the
// player is told once, with the file, both lines and the key, and the game goes on; the file
// written next holds each setting once.
TEST(File_IO_config_test, ASettingWrittenTwiceKeepsItsFirstValueWithAWarning) {
    Orvane::Test::Temp_pref_folder pref;
    pref.write("config.yaml",
               "music_volume: 3\nfullscreen: false\nmusic_volume: 8\n"
               "gamepads:\n"
               "  - { id: \"1:2\", labels: \"2\", labels: \"3\", ok_down: \"true\" }\n");
    Settings expected = defaults();
    expected.music_volume = 3;
    expected.fullscreen = false;
    expected.gamepads = {{"Gamepad(1:2)", {"1:2", 2, true}}};
    // Clears the record of keys already reported, so both warnings are expected here whatever
    // earlier tests printed.
    Third_party::Yaml::Node::forget_reported_keys();
    auto [s, err] = read_settings();
    EXPECT_EQ(s, expected);
    EXPECT_EQ(err, "Warning: config.yaml:3: music_volume is written twice, at lines 1 and 3: the "
                   "first is read, the second is ignored\n"
                   "Warning: config.yaml:5: gamepads/0/labels is written twice, at line 5: the "
                   "first is read, the second is ignored\n");
    // Checks that the written file holds each key once and reads back silently.
    expect_stable_after_writing(pref);
}

TEST(File_IO_config_test, TheTestRunHookSilencesBothVolumes) {
    Orvane::Test::Temp_pref_folder pref;
    pref.write("config.yaml", "music_volume: 3\nsounds_volume: 4\n");
    Content content;
    // Emitted before File_IO is built. The volumes of 3 and 4 given by the file must both end as
    // 0.
    content.emit(Key::game_test_input_mode);
    File_IO file_io(content);
    file_io.read_config();
    EXPECT_EQ(content.get<Component::Simple<int>>("Music", "volume")->value(), 0);
    EXPECT_EQ(content.get<Component::Simple<int>>("Sounds", "volume")->value(), 0);
}

// A broken or refused settings file never stops the game: the spoilt settings fall back with a
// warning, and what is written next reads back the same.
TEST(File_IO_config_test, BrokenFilesFallBackWithAWarning) {
    Orvane::Test::Temp_pref_folder pref;
    // A copy of the defaults with one change applied, used to build the table entries.
    auto with = [](auto change) {
        Settings s = defaults();
        change(s);
        return s;
    };
    // A valid single-controller section that other entries extend.
    const std::string pad = "gamepads:\n  - { id: \"1:2\", labels: \"2\", ok_down: \"true\" }\n";
    // The files that keep some settings; every other file leaves all the defaults.
    const std::map<std::string, Settings> partly_kept = {
        {"input_mode: -1\nmusic_volume: 2\n", with([](Settings& s) { s.music_volume = 2; })},
        {"music_volume: 11\nsounds_volume: -4\n", with([](Settings& s) {
             // Out-of-range volumes are clamped rather than dropped: 11 becomes 10 and -4 becomes
             // 0.
             s.music_volume = 10;
             s.sounds_volume = 0;
         })},
        {"gamepads:\n  - { id: \"1:2\", labels: \"7\", ok_down: \"true\" }\n",
         with([](Settings& s) { s.gamepads = {{"Gamepad(1:2)", {"1:2", 0, true}}}; })},
        {pad + "  - { labels: \"1\" }\n",
         with([](Settings& s) { s.gamepads = {{"Gamepad(1:2)", {"1:2", 2, true}}}; })},
    };
    std::size_t kept_files = 0;
    for (const std::string& file : Orvane::Test::broken_settings_files()) {
        // Long files are cut to 200 characters in the trace to keep failure output readable.
        SCOPED_TRACE(file.size() > 200 ? file.substr(0, 200) + "..." : file);
        const auto kept = partly_kept.find(file);
        // Counts table entries that matched a file, so that a table entry naming no broken file is
        // caught at the end.
        kept_files += kept == partly_kept.end() ? 0 : 1;
        const Settings expected = kept == partly_kept.end() ? defaults() : kept->second;
        pref.write("config.yaml", file);
        auto [s, err] = read_settings();
        EXPECT_EQ(s, expected);
        // Every broken file must warn and name config.yaml, whatever else it keeps.
        EXPECT_NE(err.find("Warning: "), std::string::npos) << "no warning";
        EXPECT_NE(err.find("config.yaml"), std::string::npos) << err;
        expect_stable_after_writing(pref);
    }
    EXPECT_EQ(kept_files, partly_kept.size()) << "a file that keeps settings is not in the table";
}

// Something other than a file in place of the settings file is named for what it is; the
// defaults apply, and the game goes on.
TEST(File_IO_config_test, ASpecialFileInPlaceOfTheSettingsIsNamedAndTheDefaultsApply) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* what;
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "config.yaml is a FIFO"},
        {"a link to /dev/zero",
         [](const std::string& path) { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); },
         "config.yaml is a symbolic link to a device"},
        {"a link to nowhere",
         [](const std::string& path) { ASSERT_EQ(::symlink("/nonexistent", path.c_str()), 0); },
         "config.yaml is a symbolic link that leads nowhere"},
        {"a directory",
         [](const std::string& path) { std::filesystem::create_directory(path); },
         "config.yaml is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case, since mkfifo and symlink fail when the path already exists.
        Orvane::Test::Temp_pref_folder pref;
        c.make(pref.pref_path() + "config.yaml");
        auto [s, err] = read_settings();
        EXPECT_EQ(s, defaults());
        // The warning must say what the path is, followed by "; the defaults are used".
        EXPECT_NE(err.find(std::string("Warning: ") + c.what + "; the defaults are used"),
                  std::string::npos)
            << err;
    }
}

// A settings file that cannot be written is warned about with its reason; what was in its
// place stays, no temporary file is left, and the game goes on.
TEST(File_IO_config_test, SettingsThatCannotBeWrittenAreWarnedAboutAndTheGameGoesOn) {
    Orvane::Test::Temp_pref_folder pref;
    const std::string path = pref.pref_path() + "config.yaml";
    // A directory at the settings path makes the final replace fail during writing.
    std::filesystem::create_directory(path);
    Content content;
    File_IO file_io(content);
    ::testing::internal::CaptureStderr();
    file_io.read_config();
    file_io.write_config();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The warning gives the reason after "cannot replace".
    EXPECT_NE(err.find("Warning: Can't write config.yaml: cannot replace "), std::string::npos)
        << err;
    EXPECT_TRUE(std::filesystem::is_directory(path));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(pref.pref_path()))
        names.push_back(entry.path().filename().string());
    // The directory must be the only entry left, so no temporary file stays behind after the
    // failed write.
    EXPECT_EQ(names, std::vector<std::string>{"config.yaml"});
}

} // namespace
} // namespace Orvane::System
