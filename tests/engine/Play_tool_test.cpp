// orvane-play, the play runner, on a copy of the sample game that names its own per-user folder:
// the play's settings reach the game, and no scratch folder is left behind, whether the game
// ends or stops on its data.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/Packages.h"
#include "support/Sample_data.h"
#include "support/Temp_pref_folder.h"

namespace {

namespace fs = std::filesystem;

std::string play_tool_read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Packs the sample game into `scratch`/data, its init file's `from` made `to`; false (with a
// failure) when that cannot be done.
bool play_tool_pack(const fs::path& scratch, const std::string& from, const std::string& to) {
    const std::string stage = Orvane::Test::sample_stage();
    if (stage.empty()) {
        ADD_FAILURE() << "run through ctest";
        return false;
    }
    const fs::path source = scratch / "game";
    fs::copy(stage, source, fs::copy_options::recursive);
    const fs::path init = source / "data/init.yaml";
    std::string text = play_tool_read(init);
    const std::string own_folder = "name: The Lamp at Gull Point\n";
    for (const auto& [was, becomes] : {std::pair<std::string, std::string>{
                                           own_folder, own_folder + "user_folder: {organisation: "
                                                                    "tidewater, game: lamp}\n"},
                                       {"no_menu: false", "no_menu: true"},
                                       {from, to}}) {
        const std::size_t at = text.find(was);
        if (at == std::string::npos) {
            ADD_FAILURE() << was << " is not in data/init.yaml";
            return false;
        }
        text.replace(at, was.size(), becomes);
    }
    std::ofstream(init, std::ios::binary) << text;
    const auto [status, errors] = Orvane::Test::run_packer(source, scratch / "data", scratch);
    EXPECT_EQ(status, 0) << errors;
    return status == 0;
}

// Runs orvane-play on `scratch`/data with the play `text`, its temporary folder in
// `scratch`/tmp: the exit status.
int play_tool_run(const fs::path& scratch, const std::string& text) {
    const char* build = std::getenv("ORVANE_BUILD_DIR");
    if (build == nullptr) {
        ADD_FAILURE() << "run through ctest";
        return -1;
    }
    const fs::path play = scratch / "check.play";
    std::ofstream(play, std::ios::binary) << text;
    fs::create_directories(scratch / "tmp");
    const std::string command = "env -u ORVANE_BUILD_DIR TMPDIR=" + (scratch / "tmp").string() +
                                " " + build + "/tests/orvane-play " + (scratch / "data").string() +
                                " " + play.string() + " > /dev/null 2> " +
                                (scratch / "errors.txt").string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A game with no menus ends on Escape; it is played in French, set by the play.
const char* const play_tool_french = "setting locale: fr_FR\n"
                                     "check config.yaml has fr_FR\n"
                                     "frames 10\n"
                                     "key Escape\n";

TEST(Play_tool, SettingsReachAGameWithItsOwnFolderAndNoScratchFolderStays) {
    const Orvane::Test::Temp_pref_folder pref;
    const fs::path scratch = pref.root();
    ASSERT_TRUE(play_tool_pack(scratch, "data_variant: sample", "data_variant: sample"));
    EXPECT_EQ(play_tool_run(scratch, play_tool_french), 0)
        << play_tool_read(scratch / "errors.txt");
    EXPECT_TRUE(fs::is_empty(scratch / "tmp")) << "a scratch folder was left behind";
}

TEST(Play_tool, AGameThatStopsOnItsDataLeavesNoScratchFolder) {
    const Orvane::Test::Temp_pref_folder pref;
    const fs::path scratch = pref.root();
    ASSERT_TRUE(play_tool_pack(scratch, "min_orvane_version: 1.6.0", "min_orvane_version: 1.6"));
    EXPECT_EQ(play_tool_run(scratch, play_tool_french), 1)
        << play_tool_read(scratch / "errors.txt");
    EXPECT_NE(play_tool_read(scratch / "errors.txt").find("min_orvane_version 1.6 is not a "),
              std::string::npos)
        << play_tool_read(scratch / "errors.txt");
    EXPECT_TRUE(fs::is_empty(scratch / "tmp")) << "a scratch folder was left behind";
}

} // namespace
