/*
 * Checks that a Yaml reader built for a per-user file (second argument true) answers false from
 * parse() when its file is missing, is a folder, or holds text it will not take. Each test first
 * clears or writes its own path under SDL_file::pref_path(), so nothing left by an earlier run
 * decides the outcome. The broken-file cases also capture standard error and check that each
 * failure prints exactly one warning line.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Third_party/SDL_file.h>
#include <Orvane/Third_party/Yaml.h>

namespace {

using Orvane::Third_party::SDL_file;
using Orvane::Third_party::Yaml;

TEST(YamlReaderTest, MissingPerUserFileIsNotParsed) {
    // Removed first, so a file left by an earlier run cannot make the file present.
    std::remove((SDL_file::pref_path() + "writer_missing.yaml").c_str());
    Yaml reader("writer_missing.yaml", true);
    EXPECT_FALSE(reader.parse());
}

TEST(YamlReaderTest, DirectoryInPlaceOfAPerUserFileIsNotParsed) {
    const std::string path = SDL_file::pref_path() + "writer_folder.yaml";
    // remove_all clears a file or a stale folder at the path, so that create_directory makes a
    // fresh empty folder.
    std::filesystem::remove_all(path);
    std::filesystem::create_directory(path);
    Yaml reader("writer_folder.yaml", true);
    EXPECT_FALSE(reader.parse());
    // The folder is empty, so a plain remove is enough to clear it.
    std::filesystem::remove(path);
}

// The player's own files never stop the game: what libyaml refuses, anchors and aliases give
// false and one warning naming the file and the line.
TEST(YamlReaderTest, BrokenPerUserFileWarnsAndAnswersFalse) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"a: 1\nb: [1, 2\n", "user_broken.yaml:3: Failed parsing Yaml file"},
        {"a: 1\n  b: 2\nc: 3\n", "user_broken.yaml:2: Failed parsing Yaml file"},
        {"a: &x 1\nb: 2\n", "user_broken.yaml:1: Failed parsing Yaml file: anchors"},
        {"a: 1\nb: *x\n", "user_broken.yaml:2: Failed parsing Yaml file: anchors"},
        {"x: 1\n? {a: b}\n: c\n", "user_broken.yaml:2: Failed parsing Yaml file: only scalars"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        {
            // The inner scope closes the stream, so the text is flushed before the reader opens
            // it. Binary mode writes each "\n" as it stands.
            std::ofstream out(SDL_file::pref_path() + "user_broken.yaml", std::ios::binary);
            out << c.text;
        }
        Yaml reader("user_broken.yaml", true);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(reader.parse());
        const std::string err = ::testing::internal::GetCapturedStderr();
        // rfind at position 0 only matches at the start, so this checks that the output begins
        // with "Warning: ".
        EXPECT_EQ(err.rfind("Warning: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // One newline in all of standard error means a single warning line for the failure.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // Nothing from a failed parse can be read, not even keys on lines before the error.
        EXPECT_FALSE(reader.has("a"));
    }
}

} // namespace
