#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Config.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/integer.h>

#include "File_IO__reading.h"
#include "File_IO__references.h"
#include "File_IO__save.h"

namespace Orvane::System {

using Third_party::Yaml;

namespace {

// Checked numbers: the whole text must be the number, and it must fit.
std::optional<double> parse_real(const std::string& text) {
    if (text.empty() || text[0] == ' ' || text[0] == '\t')
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Reads the tree of a save file into a Save, checking every key it uses.
class Save_checker {
  public:
    Save_checker(Save_data& save, Reference_index& references)
        : m_save(save), m_references(references) {}

    void read(const Yaml::Node& root);

  private:
    // One reader per part of the file, in the order the writer writes them.
    void read_head(const Yaml::Node& root);
    void read_inventory(const Yaml::Node& root);
    void read_music(const Yaml::Node& root);
    void read_dialog(const Yaml::Node& root);
    void read_characters(const Yaml::Node& root);
    void read_states(const Yaml::Node& root);
    void read_signals(const Yaml::Node& root);
    void read_achievements(const Yaml::Node& root);
    void read_positions(const Yaml::Node& root);
    void read_integers(const Yaml::Node& root);
    // Last, once the file is known to be whole: the names it gives against the saved room.
    void check_against_game();
    std::string room_file() const { return "data/rooms/" + m_save.room + ".yaml"; }

    using Node = Yaml::Node;

    [[noreturn]] static void fail(const std::string& key, const std::string& why) {
        throw Unusable{key, why};
    }

    void skip(const std::string& where, const std::string& why) const {
        warning(m_save.file + ": " + where + " " + why + "; it is skipped");
    }

    // Asked through the node, so that the keys the checker does not know are reported.
    static const Node* find(const Node& node, const std::string& key) {
        if (!node.has(key))
            return nullptr;
        return node.children.find(key)->second.get();
    }

    static const Node& required(const Node& node, const std::string& key) {
        const Node* child = find(node, key);
        if (!child)
            fail(key, "is missing");
        return *child;
    }

    static bool is_scalar(const Node& node) {
        return !node.is_sequence && node.children.empty() && node.items.empty();
    }

    static const std::string& scalar(const Node& node, const std::string& where) {
        if (!is_scalar(node))
            fail(where, "is not a single value");
        return node.value;
    }

    // A section: a list, or nothing at all (the writer's form of an empty section).
    static const std::vector<std::shared_ptr<Node>>& section(const Node& node,
                                                             const std::string& where) {
        static const std::vector<std::shared_ptr<Node>> none;
        if (node.is_sequence)
            return node.items;
        if (is_scalar(node) && node.value.empty())
            return none;
        fail(where, "is not a list");
    }

    static std::vector<std::string> texts(const Node& node, const std::string& where) {
        std::vector<std::string> out;
        const auto& items = section(node, where);
        for (std::size_t i = 0; i < items.size(); ++i)
            out.push_back(scalar(*items[i], where + "/" + std::to_string(i)));
        return out;
    }

    // A record entry `{ id: ..., <key>: ... }`: the scalar under `key`.
    static const std::string& field(const Node& record, const std::string& key,
                                    const std::string& where) {
        if (record.is_sequence || record.children.empty())
            fail(where, "is not a record");
        const Node* child = find(record, key);
        if (!child)
            fail(where, "has no " + key);
        return scalar(*child, where + "/" + key);
    }

    static double real(const std::string& text, const std::string& where) {
        const std::optional<double> value = parse_real(text);
        if (!value)
            fail(where, "\"" + text + "\" is not a finite number");
        return *value;
    }

    // A coordinate of a place: a whole number within int, or nothing for a whole number past
    // that range; any other text makes the file unusable.
    static std::optional<int> coordinate(const std::string& text, const std::string& where) {
        if (const std::optional<int> value = parse_int(text))
            return value;
        const std::size_t first = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
        if (text.size() > first && text.find_first_not_of("0123456789", first) == std::string::npos)
            return std::nullopt;
        fail(where, "\"" + text + "\" is not an integer within int");
    }

    static std::string joined(const std::vector<std::string>& texts) {
        std::string out;
        for (const std::string& text : texts)
            out += (out.empty() ? "" : ", ") + text;
        return out;
    }

    static int integer(const std::string& text, const std::string& where) {
        const std::optional<int> value = parse_int(text);
        if (!value)
            fail(where, "\"" + text + "\" is not an integer within int");
        return *value;
    }

    // Entries naming a system entity are never written: a damaged file must not replace the
    // engine's own components.
    bool system_entry(const std::string& id, const std::string& where) const {
        if (!is_system_name(id))
            return false;
        skip(where, "names the system entity " + id);
        return true;
    }

    // What a save may say of a character of the room: whether it has a body (a skin), and the
    // poses of its idle sheet.
    struct Character {
        bool has_skin = false;
        std::vector<std::string> poses;
    };

    // The player and the characters' poses against the characters of the saved room (`cast`),
    // the follower against the game's characters, and the phone numbers against its actions.
    void check_names(const std::map<std::string, Character>& cast);
    // Leaves out, with a warning, a state its item does not have, and a place of the player
    // or the follower far outside the saved room: a save so left is resumed with the game's
    // own state and place.
    void check_states();
    void check_places(const Node& room);
    // The characters listed under "characters" of a room or init file, named (read from
    // their own files) or described inline.
    static void add_characters(const Node& file, std::map<std::string, Character>& cast);
    static Character describe(const Node& character);

    Save_data& m_save;
    Reference_index& m_references;
};

void Save_checker::read(const Node& root) {
    read_head(root);
    read_inventory(root);
    read_music(root);
    read_dialog(root);
    read_characters(root);
    read_states(root);
    read_signals(root);
    read_achievements(root);
    read_positions(root);
    read_integers(root);
    m_save.hidden = texts(required(root, "hidden"), "hidden");
    m_save.active_animations = texts(required(root, "active_animations"), "active_animations");
    check_against_game();
}

void Save_checker::read_head(const Node& root) {
    Save_data& s = m_save;
    if (const Node* date = find(root, "date")) {
        const std::optional<std::int64_t> value =
            is_scalar(*date) ? parse_int64(date->value) : std::nullopt;
        if (value)
            s.date = *value;
        else
            warning(s.file + ": date \"" + (is_scalar(*date) ? date->value : "") +
                    "\" is not a whole number of seconds; the save counts as the oldest");
    }

    s.time = real(scalar(required(root, "time"), "time"), "time");
    if (s.time < 0)
        fail("time", "is negative");

    s.room = scalar(required(root, "room"), "room");
    if (!Packaged_asset_manager::exists(room_file()))
        fail("room", "\"" + s.room + "\" is not a room of this game");

    s.player = scalar(required(root, "player"), "player");
    if (const Node* follower = find(root, "follower"))
        s.follower = scalar(*follower, "follower");
    s.camera = real(scalar(required(root, "camera"), "camera"), "camera");
}

void Save_checker::read_inventory(const Node& root) {
    for (std::string& item : texts(required(root, "inventory"), "inventory")) {
        if (Packaged_asset_manager::exists("data/objects/" + item + ".yaml"))
            m_save.inventory.push_back(std::move(item));
        else
            skip("inventory", "names " + item + ", which is not an object of this game");
    }
    if (const Node* phones = find(root, "phone_numbers"))
        m_save.phone_numbers = texts(*phones, "phone_numbers");
}

void Save_checker::read_music(const Node& root) {
    if (const Node* music = find(root, "music")) {
        m_save.music = scalar(*music, "music");
        m_save.disabled_sources =
            texts(required(root, "music_disabled_sources"), "music_disabled_sources");
    }
    if (const Node* positions = find(root, "music_positions")) {
        const auto& items = section(*positions, "music_positions");
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string where = "music_positions/" + std::to_string(i);
            m_save.music_positions.emplace_back(field(*items[i], "id", where),
                                                real(field(*items[i], "value", where), where));
        }
    }
}

void Save_checker::read_dialog(const Node& root) {
    if (const Node* dialog = find(root, "dialog")) {
        m_save.dialog = scalar(*dialog, "dialog");
        m_save.dialog_position = integer(
            scalar(required(root, "dialog_position"), "dialog_position"), "dialog_position");
    }
}

void Save_checker::read_characters(const Node& root) {
    const auto& characters = section(required(root, "characters"), "characters");
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::string where = "characters/" + std::to_string(i);
        const Node& entry = *characters[i];
        Save_data::Character c{field(entry, "id", where), field(entry, "value", where), {}};
        if (c.looking != "true" && c.looking != "false")
            fail(where + "/value", "\"" + c.looking + "\" is not true or false");
        if (find(entry, "animation"))
            c.animation = field(entry, "animation", where);
        if (!system_entry(c.id, where))
            m_save.characters.push_back(std::move(c));
    }
}

void Save_checker::read_states(const Node& root) {
    const auto& states = section(required(root, "states"), "states");
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string where = "states/" + std::to_string(i);
        std::string id = field(*states[i], "id", where);
        std::string value = field(*states[i], "value", where);
        if (!system_entry(id, where))
            m_save.states.emplace_back(std::move(id), std::move(value));
    }
}

void Save_checker::read_signals(const Node& root) {
    const auto& signals = section(required(root, "signals"), "signals");
    for (std::size_t i = 0; i < signals.size(); ++i) {
        const std::string where = "signals/" + std::to_string(i);
        std::string id = scalar(*signals[i], where);
        if (!system_entry(id, where))
            m_save.signals.push_back(std::move(id));
    }
}

void Save_checker::read_achievements(const Node& root) {
    const Node* achievements = find(root, "achievements");
    if (!achievements)
        return;
    const auto& items = section(*achievements, "achievements");
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string where = "achievements/" + std::to_string(i);
        const std::string& stored = field(*items[i], "stored", where);
        if (stored != "true" && stored != "false")
            fail(where + "/stored", "\"" + stored + "\" is not true or false");
        m_save.achievements.emplace_back(field(*items[i], "id", where), stored == "true");
    }
}

void Save_checker::read_positions(const Node& root) {
    const auto& positions = section(required(root, "positions"), "positions");
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::string where = "positions/" + std::to_string(i);
        const Node& entry = *positions[i];
        const std::string& id = field(entry, "id", where);
        const Node* value = find(entry, "value");
        if (!value || !value->is_sequence || value->size() < 2 || value->size() > 3)
            fail(where, "has no value of 2 or 3 items");
        Save_data::Place place;
        place.id = id;
        for (std::size_t j = 0; j < value->size(); ++j)
            place.texts.push_back(scalar(*value->items[j], where + "/value"));
        // A whole number past the integer range is no place a step can give (the steps place
        // at whole pixels within it): that place alone is left out. Any other text that is no
        // whole number is a damaged file.
        bool beyond = false;
        std::vector<int> numbers;
        for (const std::string& text : place.texts) {
            const std::optional<int> number = coordinate(text, where + "/value");
            beyond = beyond || !number;
            numbers.push_back(number.value_or(0));
        }
        place.x = numbers[0];
        place.y = numbers[1];
        if (system_entry(id, where))
            continue;
        if (beyond) {
            warning(m_save.file + ": positions puts " + id + " at (" + joined(place.texts) +
                    "), past the numbers a game gives a place; it stands where the game places "
                    "it without the save");
            continue;
        }
        m_save.positions.push_back(std::move(place));
    }
}

void Save_checker::read_integers(const Node& root) {
    const auto& integers = section(required(root, "integers"), "integers");
    for (std::size_t i = 0; i < integers.size(); ++i) {
        const std::string where = "integers/" + std::to_string(i);
        std::string id = field(*integers[i], "id", where);
        const int value = integer(field(*integers[i], "value", where), where + "/value");
        if (!system_entry(id, where))
            m_save.integers.emplace_back(std::move(id), value);
    }
}

void Save_checker::check_against_game() {
    // the room's display name for the slot pages, and the names the save gives checked against
    // what the game makes of that room
    const std::string path = room_file();
    // the game's files read here are the author's: their faults are named at their place
    const Reading_game_file reading(path);
    Yaml room(path, false);
    ORVANE_CHECK(room.parse(), "Can't open " + path);
    m_save.room_name = room["name"].string();
    // the characters of the saved room: its own and the global ones
    std::map<std::string, Character> cast;
    add_characters(room.root(), cast);
    Yaml init("data/init.yaml", false);
    const bool has_init = init.parse();
    if (has_init)
        add_characters(init.root(), cast);
    // what the saved room and the global items describe, learnt from the files read here
    m_references.learn_room(m_save.room, room.root());
    if (has_init)
        m_references.learn_globals(init.root());
    check_names(cast);
    check_states();
    check_places(room.root());
}

void Save_checker::check_states() {
    std::vector<std::pair<std::string, std::string>> kept;
    for (auto& [id, value] : m_save.states) {
        // "Dummy" is what the play step gives a looping animation it starts
        if (value == "Dummy" || m_references.has_state(id, value)) {
            kept.emplace_back(std::move(id), std::move(value));
            continue;
        }
        const auto initial = m_references.initial_fact(id);
        const std::string first =
            initial && !initial->state.empty() ? " (" + initial->state + ")" : std::string();
        warning(m_save.file + ": states gives " + id + " the state \"" + value +
                "\", which it does not have; it is left in the state the game gives it first" +
                first);
    }
    m_save.states = std::move(kept);
}

void Save_checker::check_places(const Node& room) {
    // The room's extent: its background, and at least the view. A script may hold a character
    // anywhere, off the stage as well (a move to a place beyond the room), and the save keeps
    // it there; only the player and the follower, whom the player moves and follows, would be
    // lost beyond a view past the room: never seen, never walking back.
    int width = Config::world_width;
    int height = Config::world_height;
    if (const Node* background = find(room, "background"); background && is_scalar(*background)) {
        const std::string picture = "images/backgrounds/" + background->value + ".png";
        if (Packaged_asset_manager::exists(picture)) {
            const Packaged_image_info info = Packaged_asset_manager::image_info(picture);
            width = std::max(width, info.width);
            height = std::max(height, info.height);
        }
    }
    auto far = [](int v, int extent, int margin) {
        return v < -margin || static_cast<std::int64_t>(v) > std::int64_t(extent) + margin;
    };
    auto played = [this](const std::string& id) {
        return id == m_save.player || (m_save.follower && id == *m_save.follower);
    };
    std::vector<Save_data::Place> kept;
    for (Save_data::Place& place : m_save.positions) {
        if (!played(place.id) || (!far(place.x, width, Config::world_width) &&
                                  !far(place.y, height, Config::world_height))) {
            kept.push_back(std::move(place));
            continue;
        }
        warning(m_save.file + ": positions puts " + place.id + " at (" + place.texts[0] + ", " +
                place.texts[1] + "), far outside the room " + m_save.room + " (" +
                std::to_string(width) + " x " + std::to_string(height) + " pixels), where the " +
                (place.id == m_save.player ? "player" : "follower") +
                " would be lost; the character stands where the game places it without the save");
    }
    m_save.positions = std::move(kept);
}

void Save_checker::check_names(const std::map<std::string, Character>& cast) {
    const Save_data& s = m_save;
    // the player is drawn and walks where the save resumes
    auto player = cast.find(s.player);
    if (player == cast.end() || !player->second.has_skin)
        fail("player", "\"" + s.player + "\" is no character of the room " + s.room +
                           " or of the global items");
    // whatever a step may make the follower: one the room lacks, or that cannot walk, stays
    if (s.follower && !m_references.is_character(*s.follower))
        fail("follower", "\"" + *s.follower + "\" is no character of this game");

    for (std::size_t i = 0; i < s.characters.size(); ++i) {
        const Save_data::Character& c = s.characters[i];
        auto found = cast.find(c.id);
        // a character the room lacks gets no steps (they are dropped once the room is there)
        if (!c.animation || found == cast.end())
            continue;
        const std::vector<std::string>& poses = found->second.poses;
        if (std::find(poses.begin(), poses.end(), *c.animation) == poses.end())
            fail("characters/" + std::to_string(i) + "/animation",
                 "\"" + *c.animation + "\" is no pose of " + c.id);
    }

    if (s.phone_numbers)
        for (std::size_t i = 0; i < s.phone_numbers->size(); ++i) {
            const std::string& number = (*s.phone_numbers)[i];
            if (!Packaged_asset_manager::exists("data/actions/" + number + ".yaml"))
                fail("phone_numbers/" + std::to_string(i),
                     "\"" + number + "\" has no action in this game");
        }
}

void Save_checker::add_characters(const Node& file, std::map<std::string, Character>& cast) {
    const Node* list = find(file, "characters");
    if (!list)
        return;
    for (const auto& item : list->list().items) {
        if (is_scalar(*item)) {
            const std::string path = "data/characters/" + item->value + ".yaml";
            Yaml character(path, false);
            if (Packaged_asset_manager::exists(path) && character.parse())
                cast.emplace(item->value, describe(character.root()));
        } else if (const Node* id = find(*item, "id"); id && is_scalar(*id)) {
            cast.emplace(id->value, describe(*item));
        }
    }
}

Save_checker::Character Save_checker::describe(const Node& character) {
    Character c;
    const Node* skin = find(character, "skin");
    if (!skin)
        return c;
    c.has_skin = true;
    if (const Node* idle = find(*skin, "idle"))
        if (const Node* positions = find(*idle, "positions"))
            for (const auto& pose : positions->list().items)
                c.poses.push_back(pose->value);
    return c;
}

} // namespace

void read_save_tree(const Yaml::Node& root, Save_data& save, Reference_index& references) {
    Save_checker(save, references).read(root);
}

} // namespace Orvane::System
