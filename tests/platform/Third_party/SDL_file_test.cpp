/*
 * Tests SDL_file, the engine's file layer. It covers reading from files and from memory, where the
 * per-user folder lies and what happens when it cannot be made. It also covers checks on folder
 * names and writes that replace their target only on close. Tests of the per-user folder use
 * Temp_pref_folder and Scoped_env to point the data-folder environment at a scratch root. Death
 * tests run fatal paths in a child process, and one test forks two writers to check that
 * concurrent writes leave one writer's whole file.
 */
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Third_party/SDL_file.h>
#include <Orvane/Third_party/Yaml_writer.h>

#include "support/Scoped_env.h"
#include "support/Temp_pref_folder.h"

namespace {

using Orvane::Packaged_asset_manager;
using Orvane::Test::Scoped_env;
using Orvane::Test::Temp_pref_folder;
using Orvane::Third_party::SDL_file;

// The file-size limit makes the writes fail as a full disk would.
void write_past_the_file_size_limit(const std::string& name) {
    // SIGXFSZ would otherwise kill the process outright. Ignored, the oversized write fails with
    // an error instead, and the engine's own fatal path gives exit code 1.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 4096; // room for the fatal message on stderr
    // This runs inside an EXPECT_EXIT child, so the limit binds only that process.
    setrlimit(RLIMIT_FSIZE, &limit);
    Orvane::Packaged_asset asset(SDL_file::pref_file(name), true);
    // 100000 bytes is far beyond the 4096-byte limit.
    asset.write(std::string(100000, 'x'));
    // The failure surfaces at close, matching the expected "Can't close file" message.
    asset.close();
}

// The names in a folder, sorted.
std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SDL_file, MissingFileForReadingGivesAnEmptyAsset) {
    const SDL_file::Asset asset = SDL_file::open("/nonexistent/folder/file.yaml", false);
    // A missing file gives an asset that converts to false and has size 0.
    EXPECT_FALSE(asset);
    EXPECT_EQ(asset.size, 0u);
}

// A directory opens for reading on Linux and reports a size of 2^63 - 1; a FIFO blocks the
// open until a writer comes. Neither is a file the engine can read.
TEST(SDL_file, OnlyRegularFilesOpenForReading) {
    const Temp_pref_folder home;
    const std::string folder = home.pref_path() + "settings.yaml";
    std::filesystem::create_directory(folder);
    const std::string fifo = home.pref_path() + "save_1.yaml";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {folder, fifo}) {
        SCOPED_TRACE(path);
        const SDL_file::Asset asset = SDL_file::open(path, false);
        EXPECT_FALSE(asset);
        EXPECT_EQ(asset.size, 0u);
    }
    home.write("config.yaml", "a: 1\n");
    SDL_file::Asset asset = SDL_file::open(home.pref_path() + "config.yaml", false);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset.size, 5u);
    // The buffer is zero-filled, so after the 5 bytes are read std::string(out) stops at the first
    // NUL.
    char out[8] = {};
    EXPECT_EQ(SDL_file::read(asset, out, sizeof out), 5u);
    EXPECT_EQ(std::string(out), "a: 1\n");
    SDL_file::close(asset);
}

TEST(SDL_file, MemoryStreamReadsSeeksAndTells) {
    const std::string text = "0123456789";
    // Opens a read stream over the ten bytes in memory, not a file.
    SDL_file::Asset asset = SDL_file::open(text.data(), text.size());
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset.size, 10u);
    EXPECT_EQ(SDL_file::seek(asset, 7), 7);
    char out[8] = {};
    // After a seek to 7, a request for 8 bytes returns the 3 left (10 - 7), and tell then reports
    // the end.
    EXPECT_EQ(SDL_file::read(asset, out, sizeof out), 3u);
    EXPECT_EQ(std::string(out, 3), "789");
    EXPECT_EQ(SDL_file::tell(asset), 10);
    EXPECT_EQ(SDL_file::read(asset, out, sizeof out), 0u);
    SDL_file::close(asset);
}

TEST(SDL_file, ZeroBytesGiveAValidEmptyStream) {
    // A null pointer with size 0 still gives a valid stream, on which read, seek and tell all
    // return 0.
    SDL_file::Asset asset = SDL_file::open(nullptr, 0);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset.size, 0u);
    char out[4];
    EXPECT_EQ(SDL_file::read(asset, out, sizeof out), 0u);
    EXPECT_EQ(SDL_file::seek(asset, 0), 0);
    EXPECT_EQ(SDL_file::tell(asset), 0);
    SDL_file::close(asset);
}

TEST(SDL_file, PrefPathIsTheGamesFolderInsideTheUsersDataFolder) {
    const Temp_pref_folder home;
    const std::string path = SDL_file::pref_path();
    // The path is the data root plus the organisation and game names, with a trailing slash.
    EXPECT_EQ(path, home.root() + "/quenlo/velmoor-demo/");
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(SDL_file::base_path().ends_with("/"));
}

// The folder found once is only looked at again: taken away, or replaced by a file, while the
// game runs, it is made again or warned about, as on the first call.
TEST(SDL_file, APerUserFolderTakenAwayWhileTheGameRunsIsMadeAgain) {
    const Temp_pref_folder home;
    const std::string path = SDL_file::pref_path();
    ASSERT_FALSE(path.empty());
    // Taking away the whole organisation folder: the next call makes the folder again.
    std::filesystem::remove_all(home.root() + "/quenlo");
    EXPECT_EQ(SDL_file::pref_path(), path);
    EXPECT_TRUE(std::filesystem::is_directory(path));

    std::filesystem::remove_all(path);
    // The substring drops the trailing '/', so a regular file takes the game folder's own name.
    std::ofstream(path.substr(0, path.size() - 1)) << "in the way\n";
    ::testing::internal::CaptureStderr();
    // With a file in the way, the path comes back empty and a warning is printed.
    EXPECT_EQ(SDL_file::pref_path(), "");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("No per-user folder ("),
              std::string::npos);
    std::filesystem::remove(path.substr(0, path.size() - 1));
    // Once the file is removed, the folder is made again at the same path.
    EXPECT_EQ(SDL_file::pref_path(), path);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// The folder that --help names, worked out without making anything, is the one the engine
// makes, for each way of finding the user's data folder and for a game's own names.
TEST(SDL_file, PlannedPrefPathIsWhereThePerUserFolderIsMade) {
    const Temp_pref_folder scratch; // puts the default names back at the end
    const std::string root = scratch.root();
    struct Case {
        const char* what;
        std::string data_home; // empty: XDG_DATA_HOME unset
        std::string home;
        std::string organisation;
        std::string game;
        std::string expected;
    };
    // A trailing slash on XDG_DATA_HOME or HOME adds no second slash. Without XDG_DATA_HOME the
    // root is HOME plus /.local/share/, and names such as "lamp..2" or ones with spaces are used
    // as they are.
    const Case cases[] = {
        {"XDG_DATA_HOME", root + "/data", root + "/home", "quenlo", "velmoor-demo",
         root + "/data/quenlo/velmoor-demo/"},
        {"XDG_DATA_HOME ending with /", root + "/data/", root + "/home", "quenlo",
         "velmoor-demo", root + "/data/quenlo/velmoor-demo/"},
        {"HOME alone", "", root + "/home", "quenlo", "velmoor-demo",
         root + "/home/.local/share/quenlo/velmoor-demo/"},
        {"HOME ending with /", "", root + "/home/", "quenlo", "velmoor-demo",
         root + "/home/.local/share/quenlo/velmoor-demo/"},
        {"a game's own names", root + "/data", root + "/home", "Tidewater Games", "lamp..2",
         root + "/data/Tidewater Games/lamp..2/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty data_home unsets XDG_DATA_HOME through a null value.
        const Scoped_env data_home("XDG_DATA_HOME",
                                   c.data_home.empty() ? nullptr : c.data_home.c_str());
        const Scoped_env home("HOME", c.home.c_str());
        SDL_file::name_user_folder(c.organisation, c.game);
        EXPECT_EQ(SDL_file::user_folder(), std::make_pair(c.organisation, c.game));
        EXPECT_EQ(SDL_file::planned_pref_path(), c.expected);
        // Working out the path must not create the folder.
        EXPECT_FALSE(std::filesystem::exists(c.expected)) << "made by working out its path";
        EXPECT_EQ(SDL_file::pref_path(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
        EXPECT_EQ(SDL_file::pref_file("config.yaml"), c.expected + "config.yaml");
        // Both trees are removed so the next case starts with nothing on disk.
        std::filesystem::remove_all(root + "/data");
        std::filesystem::remove_all(root + "/home");
    }
    const Scoped_env data_home("XDG_DATA_HOME", nullptr);
    const Scoped_env home("HOME", nullptr);
    // With neither variable set there is no planned path.
    EXPECT_EQ(SDL_file::planned_pref_path(), "");
}

// A per-user folder that cannot be made: the game is told once, nothing is read from or
// written to it, nothing lands in the working folder instead, and a write reports failure.
TEST(SDL_file, APerUserFolderThatCannotBeMadeIsWarnedAboutOnceAndHoldsNothing) {
    const Temp_pref_folder scratch;
    const std::string root = scratch.root();
    // A regular file at root/file makes any folder under it impossible, and another file takes the
    // game folder's place under root/data.
    std::ofstream(root + "/file") << "in the way\n";
    std::filesystem::create_directories(root + "/data/quenlo");
    std::ofstream(root + "/data/quenlo/velmoor-demo") << "in the way\n";
    // the working folder holds a file named like a writer's temporary file of ""
    std::filesystem::create_directory(root + "/work");
    std::ofstream(root + "/work/.abc123") << "kept\n";
    const std::filesystem::path back = std::filesystem::current_path();
    // The working folder is changed so the final check can prove nothing fell back to it.
    std::filesystem::current_path(root + "/work");

    struct Case {
        const char* what;
        std::string data_home; // empty: unset
        const char* home;      // null: unset
    };
    const Case cases[] = {
        {"the data folder under a regular file", root + "/file/data", "/nonexistent"},
        {"a regular file in place of the game's folder", root + "/data", "/nonexistent"},
        {"neither XDG_DATA_HOME nor HOME", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Scoped_env data_home("XDG_DATA_HOME",
                                   c.data_home.empty() ? nullptr : c.data_home.c_str());
        const Scoped_env home("HOME", c.home);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(SDL_file::pref_path(), "");
        // The second call must not warn again; the single-warning check below counts this.
        EXPECT_EQ(SDL_file::pref_path(), "");
        EXPECT_EQ(SDL_file::pref_file("config.yaml"), "");
        EXPECT_FALSE(Packaged_asset_manager::open_pref("config.yaml"));
        Orvane::Third_party::Yaml_writer writer;
        writer.write("music_volume", 3);
        EXPECT_FALSE(writer.save("config.yaml")) << "a write without a folder reported as made";
        // Removing temporaries of the empty file name removes nothing and returns 0, so the
        // .abc123 file survives.
        EXPECT_EQ(SDL_file::remove_temporaries(SDL_file::pref_file("config.yaml")), 0);
        EXPECT_FALSE(SDL_file::replace("", "x"));
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        const std::string warning = "Warning: No per-user folder (";
        const std::size_t first = warnings.find(warning);
        EXPECT_NE(first, std::string::npos) << warnings;
        // The search restarts one character after the first warning, to find a second one.
        EXPECT_EQ(warnings.find(warning, first + 1), std::string::npos)
            << "warned more than once:\n" << warnings;
        EXPECT_NE(warnings.find("); settings and saves are not kept\n"), std::string::npos)
            << warnings;
    }
    // Only the file placed beforehand is left in the working folder.
    EXPECT_EQ(files_in(root + "/work"), std::vector<std::string>{".abc123"});
    std::filesystem::current_path(back);
}

TEST(SDL_file, FolderNamesAreSingleFolders) {
    // An empty problem means the name is accepted; "lamp..2" passes because only a name that is
    // exactly . or .. is refused.
    const std::pair<std::string, std::string> cases[] = {
        {"quenlo", ""},
        {"Tidewater Games", ""},
        {"lamp..2", ""},
        {"", "is empty"},
        {".", "is . or .."},
        {"..", "is . or .."},
        {"a/b", "holds a path separator"},
        {"../b", "holds a path separator"},
        {"a\\b", "holds a path separator"},
        {"a\nb", "holds a control character"},
    };
    for (const auto& [name, problem] : cases)
        EXPECT_EQ(SDL_file::folder_name_problem(name), problem) << "\"" << name << "\"";
}

TEST(SDL_fileDeathTest, NamingThePerUserFolderOutsideItsPlaceIsFatal) {
    // A bad name ends the process with exit code 1 and a message giving the name and its problem.
    EXPECT_EXIT(SDL_file::name_user_folder("quenlo", "../elsewhere"), ::testing::ExitedWithCode(1),
                "The per-user folder's name \"../elsewhere\" holds a path separator");
    EXPECT_EXIT(SDL_file::name_user_folder("", "lamp"), ::testing::ExitedWithCode(1),
                "The per-user folder's name \"\" is empty");
}

TEST(SDL_file, WrittenFileReplacesThePreviousOneOnClose) {
    const Temp_pref_folder home;
    home.write("config.yaml", "old: 1\n");
    SDL_file::Asset asset = SDL_file::open(home.pref_path() + "config.yaml", true);
    ASSERT_TRUE(asset);
    // The write returns the 7 bytes taken, but the target keeps its old text until close.
    EXPECT_EQ(SDL_file::write(asset, "new: 2\n"), 7u);
    EXPECT_EQ(home.read("config.yaml"), "old: 1\n") << "replaced before the close";
    SDL_file::close(asset);
    EXPECT_EQ(home.read("config.yaml"), "new: 2\n");
    // Close leaves only the target, with no temporary file beside it.
    EXPECT_EQ(files_in(home.pref_path()), std::vector<std::string>{"config.yaml"})
        << "the temporary file is gone";
}

// Two processes write one file at once, each a whole file of its own letter in many writes:
// the file ends as one writer's whole file, never a mix, and neither reports a failure.
TEST(SDL_file, TwoWritersAtOnceLeaveOneWritersWholeFile) {
    const Temp_pref_folder home;
    const std::string path = home.pref_path() + "save_auto.yaml";
    const std::string line = std::string(1023, 'x') + "\n";
    // Each writer writes 512 lines of 1024 bytes, 512 KiB in all.
    constexpr int lines = 512; // 512 KiB each
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int go[2];
        // The pipe is a start gate: each child blocks in read until the parent closes the write
        // end.
        ASSERT_EQ(pipe(go), 0);
        pid_t writers[2];
        for (int w = 0; w < 2; ++w) {
            writers[w] = fork();
            ASSERT_GE(writers[w], 0);
            if (writers[w] == 0) {
                // The child closes its own copy of the write end; otherwise its read would never
                // see end-of-file.
                close(go[1]);
                char start;
                // read returns 0 only at end-of-file; data or an error exits with 2.
                if (read(go[0], &start, 1) != 0)
                    _exit(2);
                std::string mine = line;
                // Every byte but the final newline becomes the writer's letter.
                std::fill(mine.begin(), mine.end() - 1, w == 0 ? 'a' : 'b');
                SDL_file::Asset asset = SDL_file::open(path, true);
                for (int i = 0; i < lines; ++i)
                    if (SDL_file::write(asset, mine.c_str()) != mine.size())
                        _exit(3);
                SDL_file::close(asset);
                // _exit leaves the child without running the test framework's or the library's
                // exit handlers.
                _exit(0);
            }
        }
        close(go[0]);
        // Closing the last write end ends both children's reads at once.
        close(go[1]); // both start now
        for (const pid_t writer : writers) {
            int status = 0;
            ASSERT_EQ(waitpid(writer, &status, 0), writer);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "a writer failed with status " << status;
        }
        const std::string text = home.read("save_auto.yaml");
        // The size check comes first, then the first letter picks the writer whose whole file the
        // text must equal.
        ASSERT_EQ(text.size(), line.size() * lines);
        const char letter = text[0];
        ASSERT_TRUE(letter == 'a' || letter == 'b') << int(letter);
        std::string whole;
        for (int i = 0; i < lines; ++i)
            whole += std::string(line.size() - 1, letter) + "\n";
        EXPECT_TRUE(text == whole) << "the file mixes both writers";
        // No temporary file from either writer is left behind.
        EXPECT_EQ(files_in(home.pref_path()), std::vector<std::string>{"save_auto.yaml"});
    }
}

TEST(SDL_file, WriteStopsAtTheFirstNul) {
    const Temp_pref_folder home;
    SDL_file::Asset asset = SDL_file::open(home.pref_path() + "save_1.yaml", true);
    const char text[] = "ab\0cd";
    // The write stops at the embedded NUL, so only "ab" (2 bytes) is written.
    EXPECT_EQ(SDL_file::write(asset, text), 2u);
    SDL_file::close(asset);
    EXPECT_EQ(home.read("save_1.yaml"), "ab");
}

TEST(SDL_fileDeathTest, WritingInAMissingFolderIsFatal) {
    // Opening for writing in a missing folder exits with 1; the message names the path and then a
    // reason.
    EXPECT_EXIT(SDL_file::open("/nonexistent/folder/config.yaml", true),
                ::testing::ExitedWithCode(1), "Can't open /nonexistent/folder/config.yaml, .+");
}

TEST(SDL_fileDeathTest, ACrashBeforeTheCloseKeepsThePreviousFile) {
    const Temp_pref_folder home;
    home.write("save_auto.yaml", "room: hall\n");
    // The child writes part of a file and exits without closing it, so the earlier file must stay
    // as it was.
    EXPECT_EXIT(
        {
            Orvane::Packaged_asset asset(home.pref_path() + "save_auto.yaml", true);
            asset.write("room: cel");
            _exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(home.read("save_auto.yaml"), "room: hall\n");
}

TEST(SDL_fileDeathTest, AFailedWriteIsFatalAndKeepsThePreviousFile) {
    const Temp_pref_folder home;
    home.write("config.yaml", "old: 1\n");
    // The write fails at close, the process exits with 1, and the message says the file is left as
    // it was.
    EXPECT_EXIT(write_past_the_file_size_limit("config.yaml"), ::testing::ExitedWithCode(1),
                "Can't close file, .*config.yaml is left as it was");
    EXPECT_EQ(home.read("config.yaml"), "old: 1\n");
    // The failed write leaves no temporary file in the folder.
    EXPECT_EQ(files_in(home.pref_path()), std::vector<std::string>{"config.yaml"});
}

} // namespace
