// docs/authoring.md against the engine: every key a reader asks for while the sample game's
// init file, languages, both rooms and its phone number load is in the reference under its file
// kind, and every key of the reference is one a reader asks for (these are the keys the
// unknown-key warning takes as known, so the reference and the warning cannot drift apart); the
// interface pictures it describes are those the init file names; its script steps are the
// logic's keywords with their argument counts; and the ground map's depths run the engine's way.

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Component/Ground_map.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/System/Step_keywords.h>
#include <Orvane/Third_party/Yaml.h>

#include "support/Fixed_step_engine.h"
#include "support/Sample_data.h"
#include "support/Temp_pref_folder.h"
#include "support/Test_logic.h"

namespace {

using namespace Orvane;
using Third_party::Yaml;

// kind -> keys, each key written as in the reference: nested keys joined by '.', list
// indices left out, a verb as <verb> and a language id as <locale>.
std::map<std::string, std::set<std::string>>& asked() {
    static std::map<std::string, std::set<std::string>> keys;
    return keys;
}

// The init file's keys, written as above, whose value (or an item of whose list) names a
// picture of images/interface/ that the sample game holds.
std::set<std::string>& interface_picture_keys() {
    static std::set<std::string> keys;
    return keys;
}

bool names_interface_picture(const Yaml::Node& value) {
    auto is_picture = [](const Yaml::Node& node) {
        return !node.value.empty() &&
               Packaged_asset_manager::exists("images/interface/" + node.value + ".png");
    };
    if (is_picture(value))
        return true;
    for (const auto& item : value.items)
        if (item && is_picture(*item))
            return true;
    return false;
}

bool is_index(const std::string& segment) {
    return !segment.empty() && segment.find_first_not_of("0123456789") == std::string::npos;
}

bool is_locale(const std::string& segment) {
    return std::regex_match(segment, std::regex("[a-z][a-z]_[A-Z][A-Z]"));
}

bool is_kind(const std::string& segment) {
    for (const char* kind : System::File_IO::walk_order)
        if (segment == kind)
            return true;
    return false;
}

bool is_verb(const std::string& segment) {
    for (const auto& verb : Config::possible_actions)
        if (segment == verb)
            return true;
    return false;
}

void record(const Yaml::Node& mapping, const std::string& key) {
    if (!mapping.file)
        return;
    const std::string& file = *mapping.file;
    std::vector<std::string> segments;
    std::stringstream path(mapping.path.empty() ? key : mapping.path + "/" + key);
    for (std::string segment; std::getline(path, segment, '/');)
        segments.push_back(segment);

    std::string kind;
    std::size_t first = 0;
    if (file == "data/init.yaml" || file.starts_with("data/rooms/")) {
        // items written inline, in a list under their kind
        if (segments.size() > 2 && is_kind(segments[0]) && is_index(segments[1])) {
            kind = segments[0];
            first = 2;
        } else {
            kind = file == "data/init.yaml" ? "init" : "rooms";
        }
    } else if (file == "data/locale.yaml") {
        kind = "locale";
    } else if (file.starts_with("data/")) {
        kind = file.substr(5, file.find('/', 5) - 5);
    } else {
        return; // the player's files
    }
    std::string name;
    for (std::size_t i = first; i < segments.size(); ++i) {
        std::string segment = segments[i];
        if (is_index(segment))
            continue;
        if (is_locale(segment))
            segment = "<locale>";
        else if (is_verb(segment) &&
                 ((i == first && (kind == "objects" || kind == "characters")) ||
                  (kind == "init" && i > 0 && segments[i - 1] == "default")))
            segment = "<verb>";
        name += (name.empty() ? "" : ".") + segment;
    }
    asked()[kind].insert(name);
    if (kind == "init")
        if (auto child = mapping.children.find(key);
            child != mapping.children.end() && child->second &&
            names_interface_picture(*child->second))
            interface_picture_keys().insert(name);
}

// kind -> keys of the reference: under each "## ... (`kind`)" heading, the keys in backticks
// in the first column of the table rows.
std::map<std::string, std::set<std::string>> reference_keys(const std::string& file) {
    std::map<std::string, std::set<std::string>> keys;
    std::ifstream in(file);
    const std::regex heading("^## .*\\(`([a-z_]+)`\\)\\s*$");
    const std::regex row("^\\| `[^|]*` \\|.*");
    std::string kind;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, heading))
            kind = m[1];
        else if (line.starts_with("## "))
            kind.clear();
        else if (!kind.empty() && std::regex_match(line, m, row)) {
            // every key in backticks in the first column
            const std::string cell = line.substr(1, line.find('|', 1) - 1);
            const std::regex key("`([^`]+)`");
            // a key the sample game never uses cannot be seen read here; the row says so
            const bool sampled = line.find("not in the sample game") == std::string::npos;
            for (auto it = std::sregex_iterator(cell.begin(), cell.end(), key);
                 it != std::sregex_iterator(); ++it)
                keys[sampled ? kind : kind + " (not in the sample game)"].insert((*it)[1]);
        }
    }
    return keys;
}

std::string listed(const std::set<std::string>& keys) {
    std::string out;
    for (const std::string& key : keys)
        out += "  " + key + "\n";
    return out;
}

std::string reference_file() {
    const std::string sources = Test::source_folder();
    return sources.empty() ? sources : sources + "/docs/authoring.md";
}

// The rows of the table under the heading "## <title>": the text in backticks of the first
// column, then every column's text.
std::map<std::string, std::vector<std::string>> section_rows(const std::string& file,
                                                             const std::string& title) {
    std::map<std::string, std::vector<std::string>> rows;
    std::ifstream in(file);
    bool inside = false;
    const std::regex row("^\\| `([^`|]+)` \\|.*");
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("## ")) {
            inside = line == "## " + title;
            continue;
        }
        std::smatch m;
        if (!inside || !std::regex_match(line, m, row))
            continue;
        std::vector<std::string> cells;
        std::stringstream columns(line.substr(1));
        for (std::string cell; std::getline(columns, cell, '|');) {
            const auto first = cell.find_first_not_of(' ');
            const auto last = cell.find_last_not_of(' ');
            cells.push_back(first == std::string::npos ? std::string()
                                                       : cell.substr(first, last - first + 1));
        }
        rows[m[1]] = cells;
    }
    return rows;
}

// Reads the sample game's init file and languages, both rooms and its phone number's action
// once, recording every key its readers ask for; the captured standard error, or a failure.
struct Sample_reading {
    bool done = false;
    std::string warnings;
};

const Sample_reading& read_sample_game() {
    static Sample_reading reading;
    if (reading.done)
        return reading;
    reading.done = true;
    const Orvane::Test::Temp_pref_folder pref;
    asked().clear();
    interface_picture_keys().clear();
    Yaml::Node::forget_reported_keys();
    Yaml::Node::set_key_observer(record);
    testing::internal::CaptureStderr();
    {
        Orvane::Test::Fixed_step_engine engine;
        EXPECT_TRUE(engine.start_up(Orvane::Test::sample_data()));
        Content& content = engine.content();
        for (int frame = 0; frame < 3; ++frame)
            engine.run();
        content.set<Component::Simple<std::string>>("Game", "new_room", "tower");
        content.set<Component::Simple<std::string>>("Game", "new_room_origin", "from_quay");
        // a learnt number: its action file, the sample's one with states, is read at once
        content.set<Component::Vector<std::string>>("phone_numbers", "list",
                                                    std::vector<std::string>{"harbour_radio"});
        for (int frame = 0; frame < 3; ++frame)
            engine.run();
        EXPECT_EQ(content.value<Component::Simple<std::string>>("Game", "current_room", ""),
                  "tower");
        EXPECT_NE(content.request<Component::Base>("harbour_radio", "action"), nullptr);
        engine.tear_down();
    }
    Yaml::Node::set_key_observer(nullptr);
    reading.warnings = testing::internal::GetCapturedStderr();
    return reading;
}

TEST(AuthoringReferenceTest, EveryKeyTheReadersAskForIsDocumentedAndNoOther) {
    ASSERT_FALSE(Orvane::Test::sample_data().empty()) << "run through ctest";
    ASSERT_FALSE(reference_file().empty()) << "run through ctest";
    const Sample_reading& reading = read_sample_game();
    // the sample game uses no key that its readers do not know, no unknown step, and names
    // nothing that its files do not hold: its reading gives no warning at all
    EXPECT_EQ(reading.warnings, "");

    const auto documented = reference_keys(reference_file());
    ASSERT_FALSE(documented.empty()) << "no file kind found in docs/authoring.md";
    std::set<std::string> kinds;
    for (const auto& [kind, keys] : asked())
        kinds.insert(kind);
    for (const auto& [kind, keys] : documented)
        if (!kind.ends_with(" (not in the sample game)"))
            kinds.insert(kind);
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        const std::set<std::string> read = asked()[kind];
        const std::set<std::string> written =
            documented.count(kind) ? documented.at(kind) : std::set<std::string>{};
        std::set<std::string> undocumented;
        std::set<std::string> unread;
        const std::string unsampled = kind + " (not in the sample game)";
        for (const std::string& key : read)
            if (!written.count(key))
                undocumented.insert(key);
        // a row marked as not in the sample game must be so
        if (documented.count(unsampled)) {
            for (const std::string& key : documented.at(unsampled))
                EXPECT_FALSE(read.count(key)) << key << " is in the sample game";
        }
        for (const std::string& key : written)
            if (!read.count(key))
                unread.insert(key);
        EXPECT_TRUE(undocumented.empty())
            << "read by the engine but missing from docs/authoring.md:\n" << listed(undocumented);
        EXPECT_TRUE(unread.empty())
            << "in docs/authoring.md but read by no reader:\n" << listed(unread);
    }
}

// The interface pictures the reference describes are the init file's keys that name pictures
// of images/interface/, each one its reader asks for.
TEST(AuthoringReferenceTest, TheInterfacePicturesDescribedAreThoseTheInitFileNames) {
    ASSERT_FALSE(Orvane::Test::sample_data().empty()) << "run through ctest";
    ASSERT_FALSE(reference_file().empty()) << "run through ctest";
    read_sample_game();
    ASSERT_FALSE(interface_picture_keys().empty()) << "no interface picture seen read";

    std::set<std::string> described;
    for (const auto& [key, cells] : section_rows(reference_file(), "Interface pictures"))
        described.insert(key);
    ASSERT_FALSE(described.empty()) << "no \"## Interface pictures\" table in docs/authoring.md";
    std::set<std::string> missing;
    std::set<std::string> not_pictures;
    for (const std::string& key : interface_picture_keys())
        if (!described.count(key))
            missing.insert(key);
    for (const std::string& key : described) {
        EXPECT_TRUE(asked()["init"].count(key)) << key << " is no key the init file's reader asks for";
        if (!interface_picture_keys().count(key))
            not_pictures.insert(key);
    }
    EXPECT_TRUE(missing.empty()) << "interface pictures missing from the table:\n"
                                 << listed(missing);
    EXPECT_TRUE(not_pictures.empty()) << "described as pictures, but naming none:\n"
                                      << listed(not_pictures);
}

// Every step keyword of the logic is in the reference's table of steps, with the argument
// counts the logic takes, and the table names no other.
TEST(AuthoringReferenceTest, EveryStepKeywordIsDocumentedWithItsArgumentCounts) {
    ASSERT_FALSE(reference_file().empty()) << "run through ctest";
    const auto rows = section_rows(reference_file(), "Scripts");
    ASSERT_FALSE(rows.empty()) << "no \"## Scripts\" table in docs/authoring.md";
    std::set<std::string> engine;
    for (const System::Step_keyword& entry : System::step_keywords()) {
        const std::string keyword(entry.keyword);
        engine.insert(keyword);
        SCOPED_TRACE(keyword);
        const auto row = rows.find(keyword);
        if (row == rows.end()) {
            ADD_FAILURE() << keyword << " is missing from the steps of docs/authoring.md";
            continue;
        }
        ASSERT_GE(row->second.size(), 4u) << "a step's row: keyword, count, arguments, effect";
        EXPECT_EQ(row->second[1], entry.counts_text()) << "argument count of " << keyword;
        EXPECT_FALSE(row->second[3].empty()) << "what " << keyword << " does";
    }
    for (const auto& [keyword, cells] : rows)
        EXPECT_TRUE(engine.count(keyword)) << keyword << " is no step the logic plays";
}

// The text of the list item of the reference that begins with "- <lead>", its wrapped lines
// joined; empty when there is none.
std::string list_item(const std::string& file, const std::string& lead) {
    std::ifstream in(file);
    std::string item;
    for (std::string line; std::getline(in, line);) {
        if (item.empty()) {
            if (line.starts_with("- " + lead))
                item = line;
        } else if (line.starts_with("  ")) {
            item += line;
        } else {
            break;
        }
    }
    return item;
}

// The step keywords written in backticks in `text`.
std::set<std::string> keywords_in(const std::string& text) {
    std::set<std::string> out;
    const std::regex quoted("`([^`]+)`");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted);
         it != std::sregex_iterator(); ++it)
        if (System::find_step_keyword((*it)[1].str()))
            out.insert((*it)[1]);
    return out;
}

// The steps the reference says a skipped cutscene applies are those the logic applies when it
// skips, and it says what a skip does with every other keyword.
TEST(AuthoringReferenceTest, TheStepsASkipAppliesAreThoseTheLogicApplies) {
    ASSERT_FALSE(reference_file().empty()) << "run through ctest";
    const std::set<std::string> applied =
        keywords_in(list_item(reference_file(), "Applied when skipped:"));
    const std::set<std::string> dropped =
        keywords_in(list_item(reference_file(), "Dropped when skipped:"));
    ASSERT_FALSE(applied.empty()) << "no \"- Applied when skipped:\" in docs/authoring.md";
    ASSERT_FALSE(dropped.empty()) << "no \"- Dropped when skipped:\" in docs/authoring.md";

    Content content;
    const Orvane::Test::Test_logic logic(content);
    std::set<std::string> skip_table;
    for (const auto& [keyword, handler] : logic.skip_handlers)
        skip_table.insert(keyword);
    EXPECT_EQ(applied, skip_table) << "the steps a skip applies";

    // the unlock ends the skip; every other keyword is applied, dropped, or has forms of both
    for (const System::Step_keyword& entry : System::step_keywords()) {
        const std::string keyword(entry.keyword);
        if (keyword == "unlock")
            continue;
        EXPECT_TRUE(applied.count(keyword) || dropped.count(keyword))
            << keyword << ": the reference does not say what a skip does with it";
    }
}

// The reference gives the depths of the ground map's black and white as the engine reads them.
TEST(AuthoringReferenceTest, TheGroundMapDepthsRunTheEnginesWay) {
    ASSERT_FALSE(reference_file().empty()) << "run through ctest";
    // one black pixel, one white one
    const Component::Ground_map::Mask mask(2, 1, [](int x, int) {
        const unsigned char level = x == 0 ? 0 : 255;
        return Component::Ground_map::Mask::Color{level, level, level};
    });
    const Component::Ground_map map("background", "ground_map", mask, 3000, 1000);
    const double black = map.z_at_point(Point(0, 0));
    const double white = map.z_at_point(Point(1, 0));
    ASSERT_DOUBLE_EQ(black, 3000) << "black is front_z";
    ASSERT_DOUBLE_EQ(white, 1000) << "white is back_z";

    const auto rooms = section_rows(reference_file(), "Rooms (`rooms`)");
    ASSERT_TRUE(rooms.count("front_z") && rooms.count("back_z"));
    EXPECT_NE(rooms.at("front_z")[1].find("depth of black"), std::string::npos)
        << rooms.at("front_z")[1];
    EXPECT_NE(rooms.at("back_z")[1].find("depth of white"), std::string::npos)
        << rooms.at("back_z")[1];
}

} // namespace
