// docs/authoring.md against the engine: every key a reader asks for while the sample game's
// init file, languages, both rooms and its phone number load is in the reference under its file
// kind, and every key of the reference is one a reader asks for (these are the keys the
// unknown-key warning takes as known, so the reference and the warning cannot drift apart); the
// interface pictures it describes are those the init file names; its script steps are the
// logic's keywords with their argument counts; the ground map's depths run the engine's way;
// the depths it gives the background and the interface are the engine's. The README's
// statements on the language a start keeps and on the default volumes hold too.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Component/Action.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Ground_map.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/System/Step_keywords.h>
#include <Orvane/Third_party/Yaml.h>
#include <Orvane/Utils/helpers.h>

#include "support/Changed_sample.h"
#include "support/Clocked_engine.h"
#include "support/Doc_text.h"
#include "support/Fixed_step_engine.h"
#include "support/Menu_play.h"
#include "support/Sample_play.h"
#include "support/Scene_window_settings.h"
#include "support/Sdl_input.h"
#include "support/Temp_pref_folder.h"
#include "support/Throw_on_fatal.h"

namespace {

using namespace Orvane;
using Test::doc_list_item;
using Test::doc_paragraph;
using Test::doc_table_rows;
using Test::source_tree_file;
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
        if (segments.size() > 2 && is_kind(segments[0]) && is_int(segments[1])) {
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
        if (is_int(segment))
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

std::string reference_file() { return source_tree_file("docs/authoring.md"); }

std::string readme_file() { return source_tree_file("README.md"); }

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
    for (const auto& [key, cells] : doc_table_rows(reference_file(), "Interface pictures"))
        described.insert(key);
    ASSERT_FALSE(described.empty()) << "no \"## Interface pictures\" table in docs/authoring.md";
    std::set<std::string> missing;
    std::set<std::string> not_pictures;
    for (const std::string& key : interface_picture_keys())
        if (!described.count(key))
            missing.insert(key);
    for (const std::string& key : described) {
        EXPECT_TRUE(asked()["init"].count(key))
            << key << " is no key the init file's reader asks for";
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
    const auto rows = doc_table_rows(reference_file(), "Scripts");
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
        keywords_in(doc_list_item(reference_file(), "Applied when skipped:"));
    const std::set<std::string> dropped =
        keywords_in(doc_list_item(reference_file(), "Dropped when skipped:"));
    ASSERT_FALSE(applied.empty()) << "no \"- Applied when skipped:\" in docs/authoring.md";
    ASSERT_FALSE(dropped.empty()) << "no \"- Dropped when skipped:\" in docs/authoring.md";

    std::set<std::string> skip_table;
    for (const System::Step_keyword& entry : System::step_keywords())
        if (entry.skip)
            skip_table.insert(std::string(entry.keyword));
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

    const auto rooms = doc_table_rows(reference_file(), "Rooms (`rooms`)");
    ASSERT_TRUE(rooms.count("front_z") && rooms.count("back_z"));
    EXPECT_NE(rooms.at("front_z")[1].find("depth of black"), std::string::npos)
        << rooms.at("front_z")[1];
    EXPECT_NE(rooms.at("back_z")[1].find("depth of white"), std::string::npos)
        << rooms.at("back_z")[1];
}

// The reference puts the room's background at depth 0 and the interface at the engine's own
// depths, and says the inventory bar and its tab are drawn from no picture, as the engine does.
TEST(AuthoringReferenceTest, TheBackgroundAndTheInterfaceLieAtTheDepthsGiven) {
    ASSERT_FALSE(Orvane::Test::sample_data().empty()) << "run through ctest";
    ASSERT_FALSE(reference_file().empty()) << "run through ctest";
    const std::string order = doc_paragraph(reference_file(), "What is drawn over what:");
    ASSERT_FALSE(order.empty()) << "no \"What is drawn over what:\" in docs/authoring.md";
    EXPECT_NE(order.find("background lies at depth 0"), std::string::npos) << order;
    const std::pair<const char*, int> layers[] = {
        {"the inventory bar and windows at ", Config::INTERFACE_BACK},
        {"labels at ", Config::INTERFACE_LABELS},
        {"dialog lines at ", Config::DIALOG_LINES},
        {"the menus from ", Config::MENU_OVERLAY},
        {"to ", Config::MENU_TEXTS},
        {"the cursor at ", Config::CURSOR}};
    for (const auto& [layer, depth] : layers)
        EXPECT_NE(order.find(layer + std::to_string(depth)), std::string::npos)
            << layer << depth << " in: " << order;
    const auto rooms = doc_table_rows(reference_file(), "Rooms (`rooms`)");
    ASSERT_TRUE(rooms.count("background"));
    EXPECT_NE(rooms.at("background")[1].find("at depth 0"), std::string::npos)
        << rooms.at("background")[1];
    const auto pictures = doc_table_rows(reference_file(), "Interface pictures");
    ASSERT_TRUE(pictures.count("inventory_arrows") && pictures.count("inventory_chamfer"));
    EXPECT_NE(pictures.at("inventory_arrows")[1].find("drawn from no picture: a black band " +
                                                      std::to_string(Config::inventory_height) +
                                                      " pixels high across the screen"),
              std::string::npos)
        << pictures.at("inventory_arrows")[1];
    EXPECT_NE(pictures.at("inventory_chamfer")[1].find("drawn from no picture, is a black band 50"),
              std::string::npos)
        << pictures.at("inventory_chamfer")[1];

    const Orvane::Test::Temp_pref_folder pref;
    Orvane::Test::Fixed_step_engine engine;
    ASSERT_TRUE(engine.start_up(Orvane::Test::sample_data()));
    Content& content = engine.content();
    for (int frame = 0; frame < 3; ++frame)
        engine.run();
    ASSERT_EQ(content.value<Component::Simple<std::string>>("Game", "current_room", ""), "quay");
    EXPECT_EQ(content.get<Component::Image>("background", "image")->z(), 0);
    // the bar and its tab: black rectangles the engine makes, across the screen and 50 high
    for (const auto& [entity, width, height] :
         {std::tuple<const char*, int, int>{"Inventory_background", Config::world_width,
                                            Config::inventory_height},
          {"Inventory_label_background", -1, 50}}) {
        SCOPED_TRACE(entity);
        auto image = content.get<Component::Image>(entity, "image");
        EXPECT_EQ(image->z(), Config::INTERFACE_BACK);
        if (width > 0) {
            EXPECT_EQ(image->width() * image->scale(), width);
        }
        EXPECT_EQ(image->height() * image->scale(), height);
    }
    engine.tear_down();
}

// The reference: a room writes an item inline, the init file names its items only. The sample's
// quay writes its doorway inline; an action written inline in the init file stops the start,
// naming its line and the file it needs.
TEST(AuthoringReferenceTest, OnlyARoomWritesItsItemsInline) {
    ASSERT_FALSE(reference_file().empty()) << "run through ctest";
    const std::string said = doc_paragraph(reference_file(), "A room lists its items by kind:");
    for (const char* statement :
         {"a mapping with an `id` is the item itself, written inline",
          "The init file lists its items by name only, each in a file of its own: an item written "
          "inline there stops the game, naming its line and the file it needs"})
        EXPECT_NE(said.find(statement), std::string::npos) << statement << "\nin: " << said;
    for (const char* kind : {"Objects (`objects`)", "Scenery (`scenery`)", "Sounds (`sounds`)",
                             "Texts (`texts`)", "Actions (`actions`)"}) {
        const auto rows = doc_table_rows(reference_file(), kind);
        ASSERT_TRUE(rows.count("id")) << kind;
        EXPECT_TRUE(rows.at("id")[1].ends_with("written inline in a room")) << rows.at("id")[1];
    }

    {
        const Orvane::Test::Temp_pref_folder pref;
        Orvane::Test::Fixed_step_engine engine;
        ASSERT_TRUE(engine.start_up(Orvane::Test::sample_data()));
        engine.run();
        EXPECT_EQ(
            engine.content().value<Component::Simple<std::string>>("tower_entrance", "name", ""),
            "Lighthouse");
        engine.tear_down();
    }
    const Orvane::Test::Temp_pref_folder pref;
    const auto [status, errors] = Orvane::Test::pack_changed_sample(
        pref.root(), "data/init.yaml", "integers: [coins]\n",
        "integers: [coins]\nactions:\n  - id: hello\n    effect: []\n");
    ASSERT_EQ(status, 0) << errors;
    const std::string folder = pref.root() + "/data/";
    EXPECT_EXIT(
        {
            Orvane::Test::Fixed_step_engine engine;
            (void)engine.start_up(folder);
            std::_Exit(0);
        },
        testing::ExitedWithCode(1),
        "data/init\\.yaml:40: actions/0: the item hello is written inline, but the init file "
        "lists its items by name only: give it its own file data/actions/hello\\.yaml");
}

// The reference's walk-to objects: `right` makes one in every state, also given in a `goto`
// entry of one state only. The sample's crate given such an entry for its open state: a click
// on it while it floats opens no verbs (its `look` is never offered) and runs the default
// `goto` reaction; open, the click runs its own `goto`.
TEST(AuthoringReferenceTest, AWalkToObjectIsOneInEveryState) {
    ASSERT_FALSE(reference_file().empty()) << "run through ctest";
    const std::string said = doc_paragraph(reference_file(), "A walk-to object is one in every");
    for (const char* statement :
         {"its `right` counts from the moment the object is read, also when the `goto` entry that "
          "gives it holds for one `state` only",
          "\"a reaction of a state the object is not in does nothing\" does not hold for it",
          "a click runs the default `goto` reaction, and its other verbs (a `look` entry of that "
          "state) are never reached by a click"})
        EXPECT_NE(said.find(statement), std::string::npos) << statement << "\nin: " << said;

    const Orvane::Test::Temp_pref_folder pref;
    const auto [status, errors] = Orvane::Test::pack_changed_sample(
        pref.root(), "data/objects/crate.yaml", "# The grapnel thrown",
        "goto:\n  - state: open\n    right: true\n    effect:\n      - goto: []\n"
        "# The grapnel thrown");
    ASSERT_EQ(status, 0) << errors;
    pref.write("config.yaml", Orvane::Test::scene_window_settings("en_US"));
    Orvane::Test::Fixed_step_engine engine;
    ASSERT_TRUE(engine.start_up(pref.root() + "/data/"));
    Orvane::Test::Sdl_input input{engine};
    Content& content = engine.content();
    ASSERT_TRUE(Orvane::Test::skip_sample_opening(input, content)) << "the opening did not end";

    // the entity of the action the player's click runs, once it runs
    auto clicked = [&](const std::string& state) {
        SCOPED_TRACE(state);
        content.get<Component::Simple<std::string>>("crate", "state")->set(state);
        input.run(2);
        EXPECT_TRUE(input.click_on("crate"));
        std::string ran;
        bool verbs = false;
        input.run_until(
            [&](Content& c) {
                verbs =
                    verbs || c.get<Component::Status>(Key::game_status)->value() == Status::ACTION;
                if (auto action = c.request<Component::Action>(Key::character_action))
                    ran = action->entity();
                return !ran.empty();
            },
            30);
        EXPECT_FALSE(verbs) << "a walk-to object offers no verbs";
        // let the reaction end before the next click
        input.run_until(
            [](Content& c) {
                auto action = c.request<Component::Action>(Key::character_action);
                return !action || !action->on();
            },
            600);
        return ran;
    };
    EXPECT_TRUE(content.get<Component::Boolean>("crate_goto", "right")->value());
    EXPECT_EQ(clicked("floating"), "Default_goto");
    EXPECT_EQ(clicked("open"), "crate_goto");
    engine.tear_down();
}

// The reference's saves: save_auto.yaml is written when the player quits from the Exit page's
// Quit, and not when the window is closed; the play time it holds is in seconds. Played on the
// sample game: two seconds idle after the opening, then the quit.
TEST(AuthoringReferenceTest, TheAutomaticSaveIsWrittenOnQuitWithThePlayTimeInSeconds) {
    ASSERT_FALSE(reference_file().empty()) << "run through ctest";
    const std::string said = doc_paragraph(reference_file(), "A game has six save slots there:");
    for (const char* statement :
         {"`save_auto.yaml`, written when the player quits from the Exit page's `Quit` and by the "
          "`save` step (closing the window, the End page's `End_quit` and the `exit` step save "
          "nothing)",
          "the play time in seconds under `time` (`time: 75.500000`): the seconds played, pauses, "
          "menu pages and room loads left out"})
        EXPECT_NE(said.find(statement), std::string::npos) << statement << "\nin: " << said;

    // the save the quit leaves (empty when none), and the clock at the end
    auto play = [](bool by_quit, double& clock) {
        Orvane::Test::Menu_run run;
        EXPECT_TRUE(run.started) << "the opening did not end";
        run.input.run(120);
        if (by_quit) {
            EXPECT_TRUE(run.play.open_exit());
            run.play.click("Quit_button");
        } else {
            run.input.quit();
            run.input.run(2);
        }
        EXPECT_TRUE(run.input.ended()) << "the game did not end";
        clock = run.content().value<Component::Simple<double>>(Fast_access_component::CLOCK_TIME);
        run.engine.tear_down();
        return run.pref.read("save_auto.yaml");
    };
    double clock = 0;
    EXPECT_EQ(play(false, clock), "") << "closing the window saved";
    const std::string saved = play(true, clock);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(saved, m, std::regex("\ntime: ([0-9]+\\.[0-9]{6})\n"))) << saved;
    const double time = std::stod(m[1].str());
    // the two seconds idle at least, and no more than the clock ran (written to the microsecond)
    EXPECT_GE(time, 2.0) << saved;
    EXPECT_LE(time, clock + 1e-6) << saved;
}

// The reference's verb scripts: an object's or a character's verb entry with an effect is the
// action <id>_<verb>, an inventory entry's <id>_inventory_<object>; the sample's are there under
// those names, and a function of the init file may trigger a character's before its room is
// read.
TEST(AuthoringReferenceTest, AVerbsScriptIsTheActionOfItsItemAndVerb) {
    ASSERT_FALSE(reference_file().empty()) << "run through ctest";
    const std::string said = doc_paragraph(reference_file(), "Each verb entry with an `effect`");
    for (const char* statement :
         {"is an action named after its item and its verb, `<id>_<verb>` (`rope_look`, "
          "`ferran_move`), and an `inventory` entry's `<id>_inventory_<object>` "
          "(`tower_door_inventory_key`: the key used on the door)",
          "A script runs one beside itself with `trigger` (`trigger: [ferran_look]`) or "
          "`receive`"})
        EXPECT_NE(said.find(statement), std::string::npos) << statement << "\nin: " << said;

    const Orvane::Test::Temp_pref_folder pref;
    const auto [status, errors] = Orvane::Test::pack_changed_sample(
        pref.root(), "data/init.yaml", "functions:\n",
        "functions:\n  - id: hear_ferran\n    effect:\n      - trigger: [ferran_look]\n");
    ASSERT_EQ(status, 0) << errors;
    Orvane::Test::Fixed_step_engine engine;
    testing::internal::CaptureStderr();
    bool started = false;
    std::string stopped;
    {
        const Orvane::Test::Throwing_fatal_checks throwing;
        try {
            started = engine.start_up(pref.root() + "/data/");
            for (int frame = 0; started && frame < 3; ++frame)
                engine.run();
        } catch (const Orvane::Test::Fatal_check& fatal) {
            stopped = fatal.what();
        }
    }
    const std::string warnings = testing::internal::GetCapturedStderr();
    ASSERT_EQ(stopped, "") << "the game stopped";
    ASSERT_TRUE(started);
    EXPECT_EQ(warnings.find("ferran_look"), std::string::npos) << warnings;
    Content& content = engine.content();
    ASSERT_EQ(content.value<Component::Simple<std::string>>("Game", "current_room", ""), "quay");
    for (const char* action : {"rope_look", "ferran_move", "tower_door_inventory_key"})
        EXPECT_TRUE(content.request<Component::Action>(action, "action")) << action;
    engine.tear_down();
}

// The README: a start whose settings name no language takes the one of --locale, and keeps it
// in the settings, where it wins on every later start, over the option too; an emptied
// "locale" line lets the option choose again.
TEST(AuthoringReferenceTest, TheLanguageAStartChoosesIsKeptOverTheOption) {
    ASSERT_FALSE(Orvane::Test::sample_data().empty()) << "run through ctest";
    ASSERT_FALSE(readme_file().empty()) << "run through ctest";
    const std::string players = doc_paragraph(readme_file(), "What players meet:");
    EXPECT_NE(players.find("the settings' language wins on every later start, over the option "
                           "too"),
              std::string::npos)
        << players;

    const Orvane::Test::Temp_pref_folder pref;
    auto start = [&](std::vector<const char*> args) {
        Orvane::Test::Clocked_engine engine(std::move(args));
        EXPECT_TRUE(engine.start_up(Orvane::Test::sample_data()));
        const std::string locale = engine.content().value<Component::Simple<std::string>>(
            Fast_access_component::GAME_CURRENT_LOCALE);
        engine.run_frames(2);
        engine.tear_down();
        return locale;
    };
    EXPECT_EQ(start({"orvane", "--locale", "fr_FR"}), "fr_FR") << "a first start takes it";
    EXPECT_NE(pref.read("config.yaml").find("locale: \"fr_FR\""), std::string::npos)
        << pref.read("config.yaml");
    EXPECT_EQ(start({"orvane", "--locale", "en_US"}), "fr_FR") << "the settings win";
    EXPECT_EQ(start({"orvane"}), "fr_FR");
    pref.write("config.yaml", "locale: \"\"\n");
    EXPECT_EQ(start({"orvane", "-l", "en_US"}), "en_US") << "an emptied line lets it choose";
}

// The README gives the default music and sounds volumes that the settings reader takes when
// the player's settings have none.
TEST(AuthoringReferenceTest, TheReadmesDefaultVolumesAreTheEngines) {
    ASSERT_FALSE(readme_file().empty()) << "run through ctest";
    std::ifstream in(readme_file());
    const std::string readme{std::istreambuf_iterator<char>(in), {}};
    std::smatch m;
    const std::regex defaults(
        "by default music (\\d+), playing at ([0-9.]+), and sounds\\s+(\\d+), at\\s+([0-9.]+);");
    ASSERT_TRUE(std::regex_search(readme, m, defaults)) << "no default volumes in README.md";

    const Orvane::Test::Temp_pref_folder pref;
    Content content;
    System::File_IO file_io(content);
    file_io.read_config();
    const int music = content.value<Component::Simple<int>>("Music", "volume", -1);
    const int sounds = content.value<Component::Simple<int>>("Sounds", "volume", -1);
    EXPECT_EQ(m[1].str(), std::to_string(music));
    EXPECT_EQ(std::stod(m[2].str()), music / 10.0);
    EXPECT_EQ(m[3].str(), std::to_string(sounds));
    EXPECT_EQ(std::stod(m[4].str()), sounds / 10.0);
}

} // namespace
