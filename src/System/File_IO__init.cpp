/*
 * Reads data/init.yaml into the content store: version and name strings, fonts, the loading
 * spinner, cursor, achievement and inventory pictures, functions, global items, texts, default
 * reactions, the starting room and the interface. name_user_folder parses the file first to name
 * the per-user folder and keeps that parse in m_init. read_init reuses the parse, or calls
 * name_user_folder itself, and releases it when done. read_init fixes the order of the sections
 * because later ones rely on earlier ones: the locale comes before locale-dependent pictures, and
 * item names are checked and globals learned before the functions. planned_user_folder gives the
 * folder names from a packaged folder and falls back to the defaults instead of stopping.
 */
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Component/Action.h>
#include <Orvane/Component/Animation.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/System/Step_keywords.h>
#include <Orvane/Third_party/SDL_file.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/helpers.h>
#include <Orvane/Version.h>

#include "File_IO__reading.h"
#include "File_IO__references.h"

namespace Orvane::System {

using Component::Collision_type;
using Third_party::Yaml;

namespace {

// The list under key, which must hold at least `count` items: a shorter one stops with the
// reader's message naming the list and its last needed item.
const Yaml::Node& list(const Yaml::Node& node, const std::string& key, std::size_t count) {
    const Yaml::Node& items = node[key].list();
    (void)items[count - 1];
    return items;
}

// Both helpers resolve the node's file through packaged_file: pictures with images, interface and
// png, and fonts with fonts, an empty third argument and ttf.
std::string picture(const Yaml::Node& node) {
    return packaged_file(node, "images", "interface", "png");
}

std::string font(const Yaml::Node& node) { return packaged_file(node, "fonts", "", "ttf"); }

// Switches the image off and hands back the same pointer, so a component can be stored and hidden
// in one expression.
std::shared_ptr<Component::Image> hidden(std::shared_ptr<Component::Image> image) {
    image->on() = false;
    return image;
}

// The per-user folder's names in a game that gives none.
std::pair<std::string, std::string> default_user_folder() {
    return {Third_party::SDL_file::default_organisation, Third_party::SDL_file::default_game};
}

// The names under the init file's user_folder, the default ones without it. A user_folder that
// cannot serve stops with a message naming the file, the line and the key when `stop` is true,
// and gives nothing otherwise.
std::optional<std::pair<std::string, std::string>> user_folder_names(const Yaml::Node& init,
                                                                     bool stop) {
    // Starting from the defaults means an init file without user_folder simply gets them.
    std::pair<std::string, std::string> names = default_user_folder();
    if (!init.has("user_folder"))
        return names;
    const Yaml::Node& folder = init["user_folder"];
    auto at = [](const Yaml::Node& node) { return node.file_name() + ": user_folder"; };
    // A list, or a mapping with no keys, cannot hold the two names. With stop false the check does
    // not fire, and the call gives nothing instead.
    if (folder.is_sequence || folder.children.empty()) {
        ORVANE_CHECK(!stop, at(folder) + " must be a mapping of organisation and game");
        return std::nullopt;
    }
    // Each key is paired with the half of names it fills, so the loop writes a checked value
    // straight into place.
    const std::pair<const char*, std::string*> keys[] = {{"organisation", &names.first},
                                                         {"game", &names.second}};
    for (const auto& [key, name] : keys) {
        // a missing key stops with the reader's own message, which names a misspelling
        if (!stop && !folder.has(key))
            return std::nullopt;
        // When stop is false, a missing key has already returned, so this lookup can fail only
        // when stop is true.
        const Yaml::Node& node = folder[key];
        std::string problem = Third_party::SDL_file::folder_name_problem(node.value);
        // The shape check runs after folder_name_problem and overrides its answer, so a nested
        // value is reported as not a single name rather than by whatever folder_name_problem said
        // of its value.
        if (node.is_sequence || !node.children.empty())
            problem = "is not a single name";
        if (!problem.empty()) {
            ORVANE_CHECK(!stop, at(node) + "/" + key + " \"" + node.value + "\" " + problem +
                                    ": it must be the name of one folder");
            return std::nullopt;
        }
        *name = node.value;
    }
    return names;
}

// The name that an entry of the init file's list of global items `kind` gives: the init file
// lists its items by name only, each read from data/<kind>/<name>.yaml. An item written there
// inline, as a room may write one, stops naming where it stands and the file it needs, rather
// than being taken for a file without a name.
const std::string& global_item_name(const Yaml::Node& entry, const std::string& kind) {
    // A plain scalar entry is the name itself; every other shape reaches one of the three failures
    // below.
    if (!entry.value.empty())
        return entry.value;
    const std::string where = entry.file_name() + ": " + entry.path;
    const auto id = entry.children.find("id");
    // A mapping with a non-empty id gets the most precise message. An entry {id: lamp, ...} under
    // objects is told to move to data/objects/lamp.yaml and be listed as lamp.
    if (id != entry.children.end() && id->second && !id->second->value.empty()) {
        const std::string& name = id->second->value;
        ORVANE_FAIL(where + ": the item " + name +
                    " is written inline, but the init file lists its items by name only: give "
                    "it its own file data/" +
                    kind + "/" + name + ".yaml and list it here as " + name);
    }
    // Any other mapping gets the same advice with <id> in place of a name. What is left, a list or
    // an empty entry, gets the last message.
    if (!entry.children.empty())
        ORVANE_FAIL(where +
                    ": an item is written inline, but the init file lists its items by "
                    "name only: give it its own file data/" +
                    kind + "/<id>.yaml and list it here by its id");
    ORVANE_FAIL(where + (entry.is_sequence ? " is a list" : " is empty") +
                ": the init file lists its items by name, each read from data/" + kind +
                "/<name>.yaml");
}

// Every entry of the init file's lists of global items, checked before anything reads them.
void check_global_item_names(const Yaml::Node& init) {
    // Kinds are walked in File_IO::walk_order; a kind that is absent, or whose node is null, is
    // skipped.
    for (const char* kind : File_IO::walk_order) {
        const auto list = init.children.find(kind);
        if (list == init.children.end() || !list->second)
            continue;
        for (const auto& entry : list->second->list().items)
            (void)global_item_name(*entry, kind);
    }
}

} // namespace

std::pair<std::string, std::string> File_IO::user_folder_of(const Yaml::Node& init) {
    // With stop true, every unusable user_folder stops inside user_folder_names, so the optional
    // is dereferenced without a check.
    return *user_folder_names(init, true);
}

std::pair<std::string, std::string> File_IO::planned_user_folder(const std::string& folder) {
    // The init file is taken from the given packaged folder through request_entry rather than
    // opened as a game file. Every failure along the way gives the default names: no entry, a file
    // Yaml::problem rejects, a failed parse, or a user_folder that cannot serve.
    const std::string name = "data/init.yaml";
    const std::optional<std::vector<char>> bytes =
        Packaged_asset_manager::request_entry(folder, name);
    // only a file the reader takes is parsed: parsing stops on any other
    if (!bytes || Yaml::problem(name, bytes->data(), bytes->size()))
        return default_user_folder();
    Yaml init(name, Packaged_asset(bytes->data(), bytes->size()));
    if (!init.parse())
        return default_user_folder();
    return user_folder_names(init.root(), false).value_or(default_user_folder());
}

void File_IO::name_user_folder() {
    const Reading_game_file reading("data/init.yaml");
    auto init = std::make_unique<Yaml>("data/init.yaml", false);
    std::pair<std::string, std::string> names = default_user_folder();
    // without an init file, read_init stops with its message
    if (init->parse()) {
        names = user_folder_of(init->root());
        // Keeping the parse lets read_init use it without reading the file again. The folder is
        // named even without an init file, using the default names.
        m_init = std::move(init);
    }
    Third_party::SDL_file::name_user_folder(names.first, names.second);
}

void File_IO::read_init() {
    const Reading_game_file reading("data/init.yaml");
    // When name_user_folder has not run yet, it runs here, so the per-user folder is named before
    // the sections are read.
    if (!m_init)
        name_user_folder();
    ORVANE_CHECK(m_init, "data/init.yaml: Can't open data/init.yaml");
    // released when the reading is done
    const std::unique_ptr<Yaml> held = std::move(m_init);
    const Yaml& init = *held;

    read_init_general(init);
    // The languages come before anything that may build a locale-dependent picture or text:
    // the global items (windows, scenery, texts) and the interface section.
    read_locale();
    read_init_achievement(init);
    read_init_cursor(init);
    read_init_inventory(init);
    // Every entry of the global item lists is checked here, before learn_globals and the functions
    // see the lists, so an inline item stops with its own message.
    check_global_item_names(init.root());
    // a function's steps may name the global items and actions, read after them
    m_references->learn_globals(init.root());
    read_init_functions(init);
    read_init_global_items(init);
    read_init_text_defaults(init);

    // load holds the new game's room and its entry point. Both are checked together against the
    // known rooms before they are stored.
    const Yaml::Node& load = list(init.root(), "load", 2);
    m_references->check_room(load.file_name() + ": load", load[0].string(), load[1].string());
    m_content.set<Component::Simple<std::string>>(Key::game_init_new_room, load[0].string());
    m_content.set<Component::Simple<std::string>>(Key::game_init_new_room_origin, load[1].string());
    read_savefiles(init);
    read_init_interface(init);
    // The unknown-key warning and the required-text check come last, after every section has read
    // the init file and set its texts.
    init.root().warn_unknown_keys();
    check_required_texts();
}

void File_IO::read_init_general(const Yaml& init) {
    const std::string data_version = init["data_version"].string();
    const std::string data_variant = init["data_variant"].string();
    // With data_version 3 and data_variant full, the string is v, then the engine's version, then
    // -d3-full.
    m_content.set<Component::Simple<std::string>>(
        Key::version_string,
        "v" + Version::str(false) + "-d" + data_version + "-" + data_variant);

    // no_menu is optional; the signal is emitted only when the key is present and true.
    if (init.has("no_menu") && init["no_menu"].boolean())
        emit(Key::game_no_menu);

    const Yaml::Node& minimum_node = init["min_orvane_version"];
    const std::string& minimum = minimum_node.string();
    // Both versions go through Version::parse, so the check compares numbers, not strings. A
    // minimum that does not parse stops first, with the running engine's version shown as the
    // example.
    const std::optional<unsigned int> needed = Version::parse(minimum);
    ORVANE_CHECK(needed, minimum_node.file_name() + ": min_orvane_version " + minimum +
                             " is not a version number: write three numbers joined by points, "
                             "such as " +
                             Version::str(false));
    ORVANE_CHECK(*needed <= *Version::parse(Version::str(false)),
                 minimum_node.file_name() + ": min_orvane_version " + minimum +
                     " is incompatible with Orvane " + Version::str(true) +
                     ": the game needs Orvane " + minimum + " or newer");

    m_content.set<Component::Simple<std::string>>(Key::game_name, init["name"].string());
    emit(Key::game_name_changed);
    // The icon is stored as a resolved file name, not as an image component.
    m_content.set<Component::Simple<std::string>>(Key::icon_filename, picture(init["icon"]));

    const Yaml::Node& spin = list(init.root(), "loading_spin", 2);
    // loading_spin is the spinner's picture and its frame count, which must be at least 1.
    ORVANE_CHECK(spin[1].integer() >= 1, spin[1].file_name() + ": loading_spin/1 is " +
                                             spin[1].string() +
                                             ": the spinner's picture holds at least one frame");
    auto spinner = m_content.set_fac<Component::Animation>(
        Fast_access_component::LOADING_SPIN_IMAGE, Key::loading_spin_image, picture(spin[0]),
        Config::TOPMOST, spin[1].integer(), 1, true, Collision_type::BOX, false);
    // The spinner starts hidden and is centred on its position, which sits 1.5 of its own sizes in
    // from the bottom-right corner of the world. In a world 1920 wide, a spinner 64 wide is
    // centred at x 1920 - 96 = 1824.
    spinner->on() = false;
    spinner->set_relative_origin(0.5, 0.5);
    m_content.set_fac<Component::Absolute_position>(
        Fast_access_component::LOADING_SPIN_POSITION, Key::loading_spin_position,
        Point(Config::world_width - 1.5 * spinner->width(),
              Config::world_height - 1.5 * spinner->height()));

    const Yaml::Node& results = list(init.root(), "code_results", 2);
    // The two pictures are stored under their own entities, Code_success then Code_failure, hidden
    // and centred. Their shared position is stored once, under Code_result.
    const char* result_entities[] = {"Code_success", "Code_failure"};
    for (int i = 0; i < 2; ++i) {
        auto image = m_content.set<Component::Image>(result_entities[i], "image",
                                                     picture(results[i]), Config::INTERFACE_LABELS,
                                                     Collision_type::UNCLICKABLE);
        image->set_relative_origin(0.5, 0.5);
        image->on() = false;
    }
    m_content.set<Component::Absolute_position>("Code_result", "position", Point(960, 540));

    // Ties each font's store key to its init key and size: the debug font is opened at 40 and the
    // three others at 80. The last argument names the file and the key.
    struct Font_key {
        Store_key key;
        const char* name;
        int size;
    };
    const Font_key fonts[] = {{Key::debug_font, "debug_font", 40},
                              {Key::interface_font, "interface_font", 80},
                              {Key::interface_light_font, "interface_light_font", 80},
                              {Key::dialog_font, "dialog_font", 80}};
    for (const Font_key& f : fonts) {
        const Yaml::Node& node = init[f.name];
        m_content.set<Component::Font>(f.key, font(node), f.size, node.file_name() + ": " + f.name);
    }
}

void File_IO::read_init_achievement(const Yaml& init) {
    if (!init.has("achievements")) {
        // In a game without achievements, the achievement_notif pictures are marked ignored with
        // this reason rather than read.
        init.root().ignore("achievement_notif",
                           "without achievements: its pictures show an achievement being "
                           "unlocked, and this game lists none");
        return;
    }
    const Yaml::Node& achievements = init["achievements"].list();
    std::vector<std::string> ids;
    // Each achievement is a list of an id, a text and an optional value. The value is read only
    // when the entry has exactly three items.
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        const Yaml::Node& entry = achievements[i].list();
        (void)entry[1]; // an id and a text at least
        const std::string& id = entry[0].string();
        ids.push_back(id);
        m_content.set<Component::Simple<std::string>>(id, "text", entry[1].string());
        if (entry.size() == 3)
            m_content.set<Component::Simple<int>>(id, "value", entry[2].integer());
    }
    // The ids are kept in the order the file lists them.
    m_content.set<Component::Vector<std::string>>(Key::achievements_list, ids);

    // The three notification pictures are stored hidden, in the order of keys.
    const Yaml::Node& notif = list(init.root(), "achievement_notif", 3);
    const Store_key keys[] = {Key::yellow_left_circle_image, Key::yellow_right_circle_image,
                              Key::star_image};
    for (int i = 0; i < 3; ++i)
        hidden(m_content.set<Component::Image>(keys[i], picture(notif[i]), 1, Collision_type::BOX,
                                               true));
}

void File_IO::read_init_cursor(const Yaml& init) {
    // Only circle[2] is read here, as the selected cursor. The other circle pictures are taken by
    // read_init_interface, which needs five.
    const Yaml::Node& cursor = list(init.root(), "cursor", 4);
    const Yaml::Node& circle = list(init.root(), "circle", 3);
    // Builds each cursor picture without storing it, with its origin given as fractions of its
    // size. The default sits at (0.1, 0.1), near its top-left; the left arrow sits at (1, 0.5),
    // the middle of its right edge.
    auto make = [](const Yaml::Node& node, double fx, double fy) {
        auto image = Component::make_at<Component::Image>(
            Key::cursor_image, picture(node), Config::CURSOR, Collision_type::UNCLICKABLE);
        image->set_relative_origin(fx, fy);
        return image;
    };
    // Registers a cursor picture under a second key as well, switched off.
    auto copy = [this](const Store_key& key, const std::shared_ptr<Component::Image>& of) {
        hidden(m_content.set<Component::Image>(key, of));
    };

    auto default_image = make(cursor[0], 0.1, 0.1);
    auto object_image = make(cursor[1], 0.5, 0.5);
    auto left_image = make(cursor[2], 1, 0.5);
    copy(Key::goto_left_image, left_image);
    auto right_image = make(cursor[3], 0, 0.5);
    copy(Key::goto_right_image, right_image);
    auto hand_image = make(init["hand"], 0.28, 0.12);

    // The cursor state starts as default. The conditional stored under cursor_image holds one
    // picture per state name added below.
    auto state = m_content.set<Component::Simple<std::string>>(Key::cursor_state, "default");
    auto image = m_content.set<Component::Simple_conditional<std::string>>(Key::cursor_image, state);
    image->add("default", default_image);
    image->add("object", object_image);
    image->add("goto_left", left_image);
    image->add("goto_right", right_image);
    image->add("fake_touchscreen", hand_image);
    m_content.set_fac<Component::Absolute_position>(Fast_access_component::CURSOR_POSITION,
                                                    Key::cursor_position, Point(0, 0));
    // The selected picture is added after the position is stored. All six alternatives carry the
    // cursor_image entity they were built with.
    image->add("selected", make(circle[2], 0.5, 0.5));
}

void File_IO::read_init_inventory(const Yaml& init) {
    // inventory_arrows lists the left arrow, then the right. Each arrow's origin sits at the
    // middle of its outer edge, and both are clicked pixel by pixel.
    const Yaml::Node& arrows = list(init.root(), "inventory_arrows", 2);
    auto left = m_content.set<Component::Image>(Key::left_arrow_image, picture(arrows[0]),
                                                Config::INTERFACE_ITEMS,
                                                Collision_type::PIXEL_PERFECT);
    left->set_relative_origin(0, 0.5);
    auto right = m_content.set<Component::Image>(Key::right_arrow_image, picture(arrows[1]),
                                                 Config::INTERFACE_ITEMS,
                                                 Collision_type::PIXEL_PERFECT);
    right->set_relative_origin(1, 0.5);
    // The chamfer is built with the image defaults, then moved to the interface's back depth.
    auto chamfer =
        m_content.set<Component::Image>(Key::chamfer_image, picture(init["inventory_chamfer"]));
    chamfer->z() = Config::INTERFACE_BACK;
}

void File_IO::read_init_functions(const Yaml& init) {
    // Works in two passes: the first learns and reads every function, and the second checks each
    // func call against the names learned.
    const Yaml::Node& functions = init["functions"].list();
    for (std::size_t i = 0; i < functions.size(); ++i) {
        const Yaml::Node& entry = functions[i];
        std::string id = entry["id"].string();
        // The id is learned as written, then capitalised for the stored action's entity.
        m_references->learn_function(id);
        capitalize(id);
        auto function = std::make_shared<Component::Action>(id, "function");
        // stored as written: calls are expanded where the function is used
        read_steps(entry["effect"], *function, false);
        m_content.set(function);
    }
    // a function may call one declared after it: its calls are checked once all are read
    for (std::size_t i = 0; i < functions.size(); ++i) {
        const Yaml::Node& effect = functions[i]["effect"];
        for (std::size_t j = 0; j < effect.size(); ++j) {
            const Yaml::Node& step = effect[j];
            // Only steps named func are calls. Their first argument is the called function, and
            // names starting with ARG are not checked.
            if (step.nstring() != "func")
                continue;
            const std::vector<std::string> call = step.children.begin()->second->string_array();
            if (!call.empty() && !startswith(call[0], "ARG"))
                m_references->check_function(step, "in function " + functions[i]["id"].string(),
                                             call[0]);
        }
    }
}

void File_IO::read_init_global_items(const Yaml& init) {
    m_references->learn_globals(init.root());
    // For each kind of global item, its reader turns every listed file into components.
    for_each_kind(init.root(), [this](const std::string& kind, const Reader& reader,
                                      const Yaml::Node& items) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            // The name lamp under objects is read from data/objects/lamp.yaml; a file that fails
            // to parse stops with a message naming the init file.
            const std::string name = global_item_name(items[i], kind);
            const std::string path = "data/" + kind + "/" + name + ".yaml";
            const Reading_game_file reading(path);
            Yaml item(path, false);
            ORVANE_CHECK(item.parse(), items[i].file_name() + ": Can't open " + path);
            // The item is marked global before its reader runs.
            emit(name, "is_global");
            reader(name, item.root());
            // as a room's item file: what its reader does not know, and keys written twice
            item.root().warn_unknown_keys();
        }
    });
}

void File_IO::read_init_text_defaults(const Yaml& init) {
    const Yaml::Node& texts = init["text"].list();
    // capitalised id -> the entry that gave it first
    std::map<std::string, const Yaml::Node*> listed;
    // Ids that differ only in what capitalize changes count as one entry.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Yaml::Node& entry = texts[i];
        const Yaml::Node& id_node = entry["id"];
        std::string id = id_node.string();
        capitalize(id);
        // the later entry replaces the earlier one's text, and its icon when it has one
        if (const auto [first, is_new] = listed.emplace(id, &entry); !is_new) {
            const Yaml::Node& earlier = *first->second;
            const bool kept_icon = earlier.has("icon") && !entry.has("icon");
            id_node.warn(id_node.path + ": " + id + " is listed twice in text, at lines " +
                         std::to_string(earlier.line) + " and " + std::to_string(entry.line) +
                         ": the entry of line " + std::to_string(entry.line) +
                         " replaces the one of line " + std::to_string(earlier.line) +
                         (kept_icon ? ", whose icon stays" : ""));
            first->second = &entry;
        }
        m_content.set<Component::Simple<std::string>>(id, "text", entry["value"].string());
        if (entry.has("icon")) {
            // Each icon is stored under Key::icon(id), hidden and centred, at the menu texts'
            // depth.
            auto icon =
                m_content.set<Component::Image>(Key::icon(id), "image", picture(entry["icon"]));
            icon->z() = Config::MENU_TEXTS;
            icon->set_relative_origin(0.5, 0.5);
            icon->on() = false;
        }
    }

    const Yaml::Node& defaults = init["default"];
    // Every verb in Config::possible_actions must have a default with a label; its effect is
    // optional.
    for (const char* verb : Config::possible_actions) {
        const Yaml::Node& entry = defaults[verb];
        const std::string entity = Key::default_reaction(verb);
        m_content.set<Component::Simple<std::string>>(entity, "label", entry["label"].string());
        if (!entry.has("effect"))
            continue;
        const Yaml::Node& effect = entry["effect"].list();
        // Each effect entry becomes one candidate action named by its index, 0, 1 and so on. Each
        // candidate starts with a look step before the entry's own step, and the
        // Random_conditional holds them all.
        auto reaction = m_content.set<Component::Random_conditional>(entity, "action");
        for (std::size_t j = 0; j < effect.size(); ++j) {
            auto candidate = std::make_shared<Component::Action>(entity, std::to_string(j));
            candidate->add(make_step("look", {}));
            read_step(effect[j], *candidate, true);
            reaction->add(candidate);
        }
    }
    // The inventory's label is read from default/inventory/label, outside the verb loop.
    m_content.set<Component::Simple<std::string>>(Key::inventory_label,
                                                  defaults["inventory"]["label"].string());
}

} // namespace Orvane::System
