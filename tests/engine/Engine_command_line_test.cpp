// The program's options: --help and --version are answered at once, before any window or game
// data opens; an option the engine does not know is warned about and the game starts anyway.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <Orvane/Component/Simple.h>
#include <Orvane/Engine.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/Version.h>

#include "support/Fixed_step_engine.h"
#include "support/Packed_game.h"
#include "support/Scoped_env.h"
#include "support/Temp_pref_folder.h"

namespace {

using namespace Orvane;

struct Program_run {
    int status = -1;
    std::string output;
};

// The game program of the build (or `program`) with these arguments, its standard output (its
// standard error with `errors`) and exit status.
Program_run run_program(const std::string& arguments, std::string program = "",
                        bool errors = false) {
    const char* build = std::getenv("ORVANE_BUILD_DIR");
    Program_run run;
    if (build == nullptr)
        return run;
    if (program.empty())
        program = std::string(build) + "/orvane";
    const std::string command =
        "'" + program + "' " + arguments + (errors ? " 2>&1 >/dev/null" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 512> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The names in a folder, sorted.
std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(EngineCommandLineTest, HelpShowsTheUsageTheDataFolderAndThePerUserFolder) {
    const Orvane::Test::Temp_pref_folder pref;
    ASSERT_NE(std::getenv("ORVANE_BUILD_DIR"), nullptr) << "run through ctest";
    const Program_run help = run_program("--help");
    EXPECT_EQ(help.status, 0);
    for (const std::string& part :
         {std::string("usage: "), std::string("[--locale <locale>]"),
          std::string(std::getenv("ORVANE_BUILD_DIR")) + "/data/", std::string("general.data"),
          std::string("-l, --locale <locale>"), std::string("--version"),
          std::string("Settings and saves are kept in ") + pref.pref_path()})
        EXPECT_NE(help.output.find(part), std::string::npos) << part << " in\n" << help.output;
    // answered before the locale option is looked at, wherever it stands
    EXPECT_EQ(run_program("-l fr_FR --help").output, help.output);
}

// --help names the per-user folder without making it, and says why settings and saves are not
// kept where none can be made or named: one under a regular file or in the place of one (which
// stops root too), no HOME at all.
TEST(EngineCommandLineTest, HelpNamesThePerUserFolderWithoutMakingIt) {
    const Orvane::Test::Temp_pref_folder pref;
    ASSERT_NE(std::getenv("ORVANE_BUILD_DIR"), nullptr) << "run through ctest";
    const std::string root = pref.root();
    std::ofstream(root + "/file") << "in the way\n";
    std::filesystem::create_directories(root + "/taken/quenlo");
    std::ofstream(root + "/taken/quenlo/velmoor-demo") << "in the way\n";
    const std::vector<std::string> before = files_in(root);
    struct Case {
        std::string data_home; // empty: unset
        const char* home;      // null: unset
        std::string said;
    };
    const Case cases[] = {
        {root + "/fresh", "/nonexistent",
         "Settings and saves are kept in " + root + "/fresh/quenlo/velmoor-demo/\n"},
        {root + "/file/data", "/nonexistent",
         "Settings and saves are not kept: " + root +
             "/file/data/quenlo/velmoor-demo/ cannot be made (" + root +
             "/file is not a folder)\n"},
        {root + "/taken", "/nonexistent",
         "Settings and saves are not kept: " + root +
             "/taken/quenlo/velmoor-demo/ cannot be made (" + root +
             "/taken/quenlo/velmoor-demo is not a folder)\n"},
        {"", nullptr, "Settings and saves are not kept: neither XDG_DATA_HOME nor HOME is set\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const Orvane::Test::Scoped_env data_home(
            "XDG_DATA_HOME", c.data_home.empty() ? nullptr : c.data_home.c_str());
        const Orvane::Test::Scoped_env home("HOME", c.home);
        const Program_run help = run_program("--help");
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.output.find(c.said), std::string::npos) << help.output;
        EXPECT_EQ(files_in(root), before) << "--help made a folder";
    }
}

// --help names the per-user folder of the game beside the program: the game's own when its
// init file names one, else the default one (also when the name is unusable: the game's start
// says why).
TEST(EngineCommandLineTest, HelpNamesTheGamesOwnPerUserFolder) {
    const Orvane::Test::Temp_pref_folder pref;
    const char* build = std::getenv("ORVANE_BUILD_DIR");
    ASSERT_NE(build, nullptr) << "run through ctest";
    const std::filesystem::path scratch = std::filesystem::path(pref.root()) / "scratch";
    std::filesystem::create_directories(scratch);
    const std::filesystem::path program = scratch / "orvane";
    std::filesystem::copy_file(std::string(build) + "/orvane", program);
    struct Case {
        const char* user_folder; // added to the game's init file
        std::string said;
    };
    const Case cases[] = {
        {"user_folder: {organisation: Tidewater Games, game: lamp-2}\n",
         pref.root() + "/Tidewater Games/lamp-2/\n"},
        {"", pref.root() + "/quenlo/velmoor-demo/\n"},
        {"user_folder: {organisation: Tidewater Games, game: ../lamp}\n",
         pref.root() + "/quenlo/velmoor-demo/\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user_folder);
        const std::filesystem::path source = scratch / "source";
        std::filesystem::remove_all(source);
        std::filesystem::copy(Orvane::Test::test_data("minimal"), source,
                              std::filesystem::copy_options::recursive);
        std::ofstream(source / "data/init.yaml", std::ios::app) << c.user_folder;
        const Orvane::Test::Packed_game game(source.string());
        std::filesystem::remove(scratch / "data");
        std::filesystem::create_directory_symlink(game.folder(), scratch / "data");
        const Program_run help = run_program("--help", program.string());
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.output.find("Settings and saves are kept in " + c.said), std::string::npos)
            << help.output;
    }
}

// A copy of the program with no game beside it stops as every stop about a package does: at
// the package's file, with no engine source before it.
TEST(EngineCommandLineTest, WithoutItsFirstPackageTheProgramStopsAtThePackagesFile) {
    const Orvane::Test::Temp_pref_folder pref;
    ASSERT_NE(std::getenv("ORVANE_BUILD_DIR"), nullptr) << "run through ctest";
    const std::string program = pref.root() + "/orvane";
    std::filesystem::copy_file(std::string(std::getenv("ORVANE_BUILD_DIR")) + "/orvane", program);
    const Program_run run = run_program("", program, true);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, pref.root() +
                              "/data/general.data: the package is missing or unreadable: there is "
                              "no game to run\n");
}

TEST(EngineCommandLineTest, VersionShowsTheEnginesVersion) {
    ASSERT_NE(std::getenv("ORVANE_BUILD_DIR"), nullptr) << "run through ctest";
    const Program_run version = run_program("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "orvane " + Version::str(false) + "\n");
}

TEST(EngineCommandLineTest, UnknownOptionIsWarnedAboutAndTheGameStarts) {
    const Orvane::Test::Temp_pref_folder pref;
    ASSERT_FALSE(Orvane::Test::sample_data().empty()) << "run through ctest";
    const char* args[] = {"orvane", "--frobnicate", "-l", "fr_FR", "extra", nullptr};
    testing::internal::CaptureStderr();
    Engine engine(5, const_cast<char**>(args));
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings,
              "Warning: Unknown option --frobnicate is ignored (orvane --help lists the options)\n"
              "Warning: Unknown option extra is ignored (orvane --help lists the options)\n");
    EXPECT_EQ(engine.content().value<Component::Simple<std::string>>("Cmdline", "locale", ""),
              "fr_FR");
    ASSERT_TRUE(engine.start_up(Orvane::Test::sample_data()));
    EXPECT_TRUE(engine.run());
    EXPECT_EQ(engine.content().value<Component::Simple<std::string>>("Game", "current_locale", ""),
              "fr_FR");
    engine.tear_down();
}

} // namespace
