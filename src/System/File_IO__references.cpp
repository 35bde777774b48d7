/*
 * Indexes the game's items, rooms, actions and functions straight from the packaged YAML files, so
 * that checks can name an item, state or action before its own reader has run. Look-ups are lazy:
 * file_kinds walks the package map once, learn_files parses an item's own files on first request,
 * and scan, also run once, reads every room to find items described inline. learn_room and
 * learn_item fill the item, room and action maps. Queries try the cheap source first and fall back
 * to scan. Failed checks end in ORVANE_FAIL with a hint such as a close spelling.
 */
#include "File_IO__references.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Component/Action.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/helpers.h>

#include "File_IO__verb_entries.h"

namespace Orvane::System {

using Third_party::Yaml;

namespace {

// The item kinds whose descriptions list the states the item can be in.
bool kind_lists_states(const std::string& kind) {
    // Integers are not listed: they carry a value rather than states (see initial_fact_of).
    return contains({"objects", "scenery", "actions", "codes", "characters"}, kind);
}

bool is_item_kind(const std::string& kind) {
    return std::find(File_IO::walk_order.begin(), File_IO::walk_order.end(), kind) !=
           File_IO::walk_order.end();
}

// The names <name> of the package entries <prefix><name><suffix>, sorted.
std::vector<std::string> packaged_names(const std::string& prefix, const std::string& suffix) {
    std::vector<std::string> names;
    // The size test demands a non-empty name, so a key equal to prefix plus suffix is skipped.
    for (const auto& [key, info] : Packaged_asset_manager::asset_map())
        if (key.size() > prefix.size() + suffix.size() && startswith(key, prefix) &&
            endswith(key, suffix)) {
            const std::string name =
                key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
            // A slash in the name means a deeper folder. With prefix "images/scenery/" and suffix
            // ".png", "images/scenery/tree.png" gives "tree", while "images/scenery/old/tree.png"
            // is left out.
            if (name.find('/') == std::string::npos)
                names.push_back(name);
        }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// Returns the ids of the entities holding a component stored under exactly this name, sorted.
std::vector<std::string> entities_with(const Content& content, const std::string& component) {
    std::vector<std::string> entities;
    // the map of a component name may be shared with other names
    for (const auto& [key, c] : content.components(component))
        if (c->component() == component)
            entities.push_back(c->entity());
    std::sort(entities.begin(), entities.end());
    return entities;
}

// Gives a suffix ready to append to a message, or an empty string when closest_word finds nothing
// near enough.
std::string did_you_mean(const std::string& word, const std::vector<std::string>& candidates) {
    const std::optional<std::string> meant = closest_word(word, candidates);
    return meant ? " (did you mean " + *meant + "?)" : std::string();
}

// Resolves a YAML value to <folder>/<subfolder>/<value>.<extension>; an empty subfolder drops its
// segment. For example, "tree" with images, scenery and png gives images/scenery/tree.png. A
// missing file fails, naming the YAML file and key path with one hint: drop a typed extension, the
// same name found with another extension, or a close name among files of the right extension.
std::string packaged_file(const Yaml::Node& value, const std::string& folder,
                          const std::string& subfolder, const std::string& extension) {
    const std::string prefix = folder + "/" + (subfolder.empty() ? "" : subfolder + "/");
    const std::string path = prefix + value.string() + "." + extension;
    if (Packaged_asset_manager::exists(path)) [[likely]]
        return path;
    const std::string name = value.string();
    std::string hint;
    if (endswith(name, "." + extension)) {
        hint = ": name it without its extension";
    } else {
        // These are the entries <name>.<anything> in the same folder; the first in sorted order is
        // named. For example, sounds/effects/bell.wav is named when "bell" is wanted as .ogg.
        const std::vector<std::string> others = packaged_names(prefix + name + ".", "");
        if (!others.empty())
            hint = ": the packages hold " + prefix + name + "." + others[0] + ", but " + folder +
                   " are read from ." + extension + " files" +
                   (extension == "ogg" ? " (OGG Vorbis)" : "");
        else
            hint = did_you_mean(name, packaged_names(prefix, "." + extension));
    }
    ORVANE_FAIL(value.file_name() + ": " + value.path + ": " + path + " is not in the packages" +
                hint);
}

// Records the ids a room lists, for each item kind in walk_order. A scalar entry refers to an item
// described elsewhere and only adds its id. A mapping is an inline description: it is listed by
// its id and learnt as an item.
void Reference_index::learn_room(const std::string& room, const Yaml::Node& root) {
    // Creates the room's entry even when it lists nothing, so room() finds it cached afterwards.
    auto& lists = m_rooms[room];
    for (const char* kind : File_IO::walk_order) {
        auto found = root.children.find(kind);
        if (found == root.children.end())
            continue;
        for (const auto& entry : found->second->list().items) {
            if (!entry->value.empty()) {
                lists[kind].insert(entry->value);
                continue;
            }
            auto id = entry->children.find("id");
            if (id == entry->children.end() || id->second->value.empty())
                continue; // the room's reader stops on it
            lists[kind].insert(id->second->value);
            learn_item(kind, id->second->value, *entry);
        }
    }
}

// Sets the learnt flag itself, so globals() does not read init.yaml again after this. Only each
// entry's scalar value is inserted; unlike learn_room, no inline descriptions are learnt.
void Reference_index::learn_globals(const Yaml::Node& root) {
    m_globals_learnt = true;
    for (const char* kind : File_IO::walk_order) {
        auto found = root.children.find(kind);
        if (found == root.children.end())
            continue;
        for (const auto& entry : found->second->list().items)
            m_globals[kind].insert(entry->value);
    }
}

namespace {

// What the reader of `kind` files as the item's value or first state from its description
// `node`, or nothing when it files neither.
std::optional<Reference_index::Initial_fact> initial_fact_of(const std::string& kind,
                                                             const Yaml::Node& node) {
    Reference_index::Initial_fact fact;
    // For integers, the value key, through to_int, is the initial fact; without that key there is
    // none.
    if (kind == "integers") {
        auto value = node.children.find("value");
        if (value == node.children.end())
            return std::nullopt;
        fact.value = to_int(value->second->value);
        return fact;
    }
    if (!kind_lists_states(kind))
        return std::nullopt;
    auto states = node.children.find("states");
    const bool listed = states != node.children.end();
    // scenery and actions have a state only when they list states; objects and code locks
    // always; a character starts in its first state, else "default"
    if (!listed && (kind == "scenery" || kind == "actions"))
        return std::nullopt;
    // Characters list bare names, so their first state is taken as it stands ("states: [sitting,
    // ...]" gives "sitting"); other kinds list mappings and take the first one's id. A character
    // with an empty list falls to "default"; other kinds keep an empty state.
    if (listed && !states->second->list().items.empty()) {
        const Yaml::Node& first = *states->second->items.front();
        if (kind == "characters")
            fact.state = first.value;
        else if (auto state = first.children.find("id"); state != first.children.end())
            fact.state = state->second->value;
    } else if (kind == "characters") {
        fact.state = "default";
    }
    // Only scenery and actions mark their state as saved, and only when a first state was found.
    fact.state_saved = !fact.state.empty() && (kind == "scenery" || kind == "actions");
    return fact;
}

} // namespace

// Merges one description of an item into m_items[id], so an id met in its own file and in rooms
// gathers every kind and state. The first description that yields an initial fact keeps it. For
// objects and characters, each verb action with steps is recorded as declared by this id, and a
// stepless one is recorded with the file it came from.
void Reference_index::learn_item(const std::string& kind, const std::string& id,
                                 const Yaml::Node& node) {
    Item& item = m_items[id];
    item.kinds.insert(kind);
    if (kind == "objects" || kind == "characters")
        each_verb_action(id, node,
                         [&](const std::string& action, const Yaml::Node& entry, bool has_steps) {
                             if (has_steps)
                                 m_declared_actions[action].insert(id);
                             else
                                 m_stepless_actions.emplace(action, entry.file_name());
                         });
    if (!item.initial)
        item.initial = initial_fact_of(kind, node);
    if (!kind_lists_states(kind))
        return;
    // Keeps states in the order first met and drops duplicates.
    auto add = [&item](const std::string& state) {
        if (!contains(item.states, state))
            item.states.push_back(state);
    };
    auto states = node.children.find("states");
    if (kind == "characters") {
        // a player must have pictures: it is drawn and walks
        if (node.children.count("skin") != 0)
            item.skin = true;
        else if (item.skinless_at.empty())
            item.skinless_at = node.path.empty() && node.file ? *node.file : node.file_name();
        // the player's state, and the one "control" gives back to the player before
        item.stated = true;
        add("default");
        add("player");
        if (states != node.children.end())
            for (const auto& state : states->second->list().items)
                add(state->value);
        return;
    }
    if (states == node.children.end())
        return;
    item.stated = true;
    // Entries without an id add nothing, but the item is still marked stated, even when the list
    // is empty.
    for (const auto& entry : states->second->list().items) {
        auto state = entry->children.find("id");
        if (state != entry->children.end())
            add(state->second->value);
    }
}

// Keys the declared name by its capitalised form, which is how function entities are looked up,
// and keeps the init file's spelling for hints. emplace keeps the first spelling when two names
// capitalise alike.
void Reference_index::learn_function(const std::string& declared) {
    std::string name = declared;
    capitalize(name);
    m_functions.emplace(name, declared);
}

// Passes when a function entity with the capitalised name is in the store; otherwise it fails,
// naming the file, the place and the name as written.
void Reference_index::check_function(const Yaml::Node& at, const std::string& where,
                                     const std::string& name) const {
    std::string capitalised = name;
    capitalize(capitalised);
    if (m_content.request<Component::Action>(capitalised, "function"))
        return;
    const std::optional<std::string> meant =
        closest_word(capitalised, entities_with(m_content, "function"));
    std::string hint;
    if (meant) {
        // the author's own spelling, where the init file gave it
        auto declared = m_functions.find(*meant);
        hint =
            " (did you mean " + (declared != m_functions.end() ? declared->second : *meant) + "?)";
    }
    ORVANE_FAIL(at.file_name() + ": " + where + ", func: " + name +
                " is no function of data/init.yaml" + hint);
}

// Returns the kinds (folder names) that have a data/<kind>/<id>.yaml, or null when there are none.
// Only keys exactly one folder deep under data/ count.
const std::set<std::string>* Reference_index::file_kinds(const std::string& id) {
    if (!m_files_indexed) {
        m_files_indexed = true;
        // data/<kind>/<id>.yaml, once: a look-up per kind and id costs more than one walk
        for (const auto& [key, info] : Packaged_asset_manager::asset_map()) {
            if (!startswith(key, "data/") || !endswith(key, ".yaml"))
                continue;
            // Strips "data/" and ".yaml", five characters each: "data/rooms/quay.yaml" (20
            // characters) gives substr(5, 10), "rooms/quay", split into kind "rooms" and id
            // "quay".
            const std::string path = key.substr(5, key.size() - 10);
            const std::size_t slash = path.find('/');
            if (slash == std::string::npos || path.find('/', slash + 1) != std::string::npos)
                continue;
            m_file_kinds[path.substr(slash + 1)].insert(path.substr(0, slash));
        }
    }
    const auto found = m_file_kinds.find(id);
    return found == m_file_kinds.end() ? nullptr : &found->second;
}

// True for an id already learnt, or for one with a file under an item kind. The first such kind in
// walk_order is recorded, so the id is known from then on. A file only under rooms or another
// non-item folder does not count.
bool Reference_index::has_item_file(const std::string& id) {
    if (m_items.count(id) != 0)
        return true;
    if (const auto* kinds = file_kinds(id))
        for (const char* kind : File_IO::walk_order)
            if (kinds->count(kind) != 0) {
                m_items[id].kinds.insert(kind);
                return true;
            }
    return false;
}

// Runs the full scan only when no file names the id, to find items described inline in rooms.
bool Reference_index::is_game_item(const std::string& id) {
    if (has_item_file(id))
        return true;
    scan();
    return m_items.count(id) != 0;
}

bool Reference_index::declares_action(const std::string& name) {
    if (m_declared_actions.count(name) != 0)
        return true;
    // the item it can belong to: what comes before "_<verb>", where the verb ends the name or
    // an object's id follows it
    for (const char* verb : Config::possible_actions) {
        const std::string mark = "_" + std::string(verb);
        for (std::size_t at = name.find(mark); at != std::string::npos;
             at = name.find(mark, at + 1)) {
            const std::size_t end = at + mark.size();
            // This skips a match at the start (no owner) and one that runs into more letters. For
            // a verb v, "door_v" and "door_v_key" give the owner "door", while "door_vx" is
            // skipped.
            if (at == 0 || (end != name.size() && name[end] != '_'))
                continue;
            const std::string owner = name.substr(0, at);
            // Only an owner that has an objects or characters file is parsed; learn_files reads
            // each id at most once.
            if (const auto* kinds = file_kinds(owner);
                kinds && (kinds->count("objects") != 0 || kinds->count("characters") != 0))
                learn_files(owner);
            if (m_declared_actions.count(name) != 0)
                return true;
        }
    }
    // an item the rooms describe inline
    scan();
    return m_declared_actions.count(name) != 0;
}

// Parses every object's and character's files and then every room, so the result holds all actions
// with steps, sorted. file_kinds("") only forces the package walk.
std::vector<std::string> Reference_index::all_declared_actions() {
    (void)file_kinds("");
    std::vector<std::string> owners;
    for (const auto& [id, kinds] : m_file_kinds)
        if (kinds.count("objects") != 0 || kinds.count("characters") != 0)
            owners.push_back(id);
    for (const std::string& id : owners)
        learn_files(id);
    scan();
    std::vector<std::string> actions;
    for (const auto& [action, declared_by] : m_declared_actions)
        actions.push_back(action);
    std::sort(actions.begin(), actions.end());
    return actions;
}

// True when the store already holds any of these components for the id.
bool Reference_index::held(const std::string& id) const {
    for (const char* component : {"state", "value", "image", "position", "action", "dialog",
                                  "sound", "music", "text", "code", "color"})
        if (m_content.request<Component::Base>(id, component))
            return true;
    return false;
}

// Reads an id's files at most once, even when it has none. Every kind with a file is recorded, but
// only kinds that list states, and integers, are parsed, since only they add states or an initial
// fact. A file whose parse() fails is passed over.
void Reference_index::learn_files(const std::string& id) {
    if (!m_files_read.insert(id).second)
        return;
    const auto* kinds = file_kinds(id);
    if (!kinds)
        return;
    for (const char* kind : File_IO::walk_order) {
        if (kinds->count(kind) == 0)
            continue;
        m_items[id].kinds.insert(kind);
        if (!kind_lists_states(kind) && std::string(kind) != "integers")
            continue;
        Yaml file("data/" + std::string(kind) + "/" + id + ".yaml", false);
        if (file.parse())
            learn_item(kind, id, file.root());
    }
}

// True when the state is listed. After the scan, an item unknown, not stated or an integer also
// gives true, since there is nothing to check against. A stated item without the state gives
// false.
bool Reference_index::has_state(const std::string& id, const std::string& state) {
    learn_files(id);
    auto holds = [&]() -> std::optional<bool> {
        auto found = m_items.find(id);
        if (found == m_items.end() || !found->second.stated ||
            found->second.kinds.count("integers") != 0)
            return std::nullopt;
        return contains(found->second.states, state);
    };
    if (holds().value_or(false))
        return true;
    // another room may describe the item too, with more states
    scan();
    return holds().value_or(true);
}

// Reads only what has been learnt so far, without parsing or scanning. It gives null for unknown,
// stateless or integer items.
const std::vector<std::string>* Reference_index::listed_states(const std::string& id) {
    auto found = m_items.find(id);
    if (found == m_items.end() || !found->second.stated ||
        found->second.kinds.count("integers") != 0)
        return nullptr;
    return &found->second.states;
}

// An item can be carried when any of its learnt states satisfies Key::is_carried.
bool Reference_index::can_be_carried(const std::string& id) {
    learn_files(id);
    auto carried = [&] {
        const auto found = m_items.find(id);
        return found != m_items.end() &&
               std::any_of(found->second.states.begin(), found->second.states.end(),
                           [](const std::string& state) { return Key::is_carried(state); });
    };
    if (carried())
        return true;
    // a room may describe it inline
    scan();
    return carried();
}

bool Reference_index::is_character(const std::string& id) {
    // only characters have a colour: one already read, global or put there by a test
    return m_content.request<Component::Base>(id, "color") || is_of_kind(id, "characters");
}

// Returns where a character with no skinned description was first met. It returns nothing when any
// description has a skin or when the character was never seen.
std::optional<std::string> Reference_index::skinless_character(const std::string& id) {
    // one read with its skin already has its pictures in the store
    if (m_content.request<Component::Base>(id, "group"))
        return std::nullopt;
    learn_files(id);
    auto skinned = [&] {
        const auto found = m_items.find(id);
        return found != m_items.end() && found->second.skin;
    };
    if (!skinned())
        scan(); // a room may write it inline, with a skin
    const auto found = m_items.find(id);
    if (found == m_items.end() || found->second.skin || found->second.skinless_at.empty())
        return std::nullopt;
    return found->second.skinless_at;
}

// Answers only for ids already in the store or known as game items. It learns the item's files,
// then scans the rooms if no fact is known yet.
std::optional<Reference_index::Initial_fact> Reference_index::initial_fact(const std::string& id) {
    if (!held(id) && !is_game_item(id))
        return std::nullopt;
    learn_files(id);
    auto found = m_items.find(id);
    if (found == m_items.end() || !found->second.initial) {
        // an inline item of a room
        scan();
        found = m_items.find(id);
    }
    return found == m_items.end() ? std::nullopt : found->second.initial;
}

// Runs once. It records every item kind found among the packaged files, then reads each room,
// which learns the inline items.
void Reference_index::scan() {
    if (m_scanned)
        return;
    m_scanned = true;
    (void)file_kinds("");
    std::vector<std::string> rooms;
    for (const auto& [name, kinds] : m_file_kinds)
        for (const std::string& kind : kinds)
            if (kind == "rooms")
                rooms.push_back(name);
            else if (is_item_kind(kind))
                m_items[name].kinds.insert(kind);
    for (const std::string& name : rooms)
        (void)room(name);
}

// Caches both outcomes, a parsed room's lists and a name whose file would not parse, so each room
// file is parsed at most once.
const std::map<std::string, std::set<std::string>>* Reference_index::room(const std::string& name) {
    if (auto found = m_rooms.find(name); found != m_rooms.end())
        return &found->second;
    if (m_missing_rooms.count(name) != 0)
        return nullptr;
    Yaml file("data/rooms/" + name + ".yaml", false);
    if (!file.parse()) {
        m_missing_rooms.insert(name);
        return nullptr;
    }
    learn_room(name, file.root());
    return &m_rooms[name];
}

// Reads data/init.yaml on the first call only; after a failed parse, the lists stay empty and the
// read is not retried.
const std::map<std::string, std::set<std::string>>& Reference_index::globals() {
    if (!m_globals_learnt) {
        m_globals_learnt = true;
        Yaml file("data/init.yaml", false);
        if (file.parse())
            learn_globals(file.root());
    }
    return m_globals;
}

// Lists only the ids learnt so far; it neither parses nor scans.
std::vector<std::string> Reference_index::all_ids() const {
    std::vector<std::string> ids;
    for (const auto& [id, item] : m_items)
        ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Scans first, so characters described only inline in rooms are included.
std::vector<std::string> Reference_index::all_characters() {
    scan();
    std::vector<std::string> ids;
    for (const auto& [id, item] : m_items)
        if (item.kinds.count("characters") != 0)
            ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Passes when the origin is an action or code lock that the room or m_globals, as already learnt,
// lists, or the verb action of one of their objects or characters. With object "door",
// "door_<verb>" and "door_<verb>_key" pass and "door_<verb>s" does not. Otherwise it fails,
// hinting the closest listed action.
void Reference_index::check_room(const std::string& where, const std::string& name,
                                 const std::string& origin) {
    const auto* lists = room(name);
    if (!lists)
        ORVANE_FAIL(where + ": there is no room " + name + ": data/rooms/" + name +
                    ".yaml is not in the packages" +
                    did_you_mean(name, packaged_names("data/rooms/", ".yaml")));
    auto listed = [](const std::map<std::string, std::set<std::string>>& of,
                     const char* kind) -> const std::set<std::string>& {
        // A static empty set lets a missing kind be returned by reference.
        static const std::set<std::string> none;
        auto found = of.find(kind);
        return found == of.end() ? none : found->second;
    };
    using Lists = std::map<std::string, std::set<std::string>>;
    const Lists* const sources[] = {lists, &m_globals};
    // the room's own actions and code locks, and the global ones
    std::vector<std::string> actions;
    for (const Lists* of : sources)
        for (const char* kind : {"actions", "codes"})
            for (const std::string& id : listed(*of, kind)) {
                if (id == origin)
                    return;
                actions.push_back(id);
            }
    // or the verb's action of one of its objects or characters (<id>_<verb>...)
    for (const Lists* of : sources)
        for (const char* kind : {"objects", "characters"})
            for (const std::string& id : listed(*of, kind))
                for (const char* verb : Config::possible_actions)
                    if (startswith(origin, id + "_" + verb) &&
                        (origin.size() == id.size() + 1 + std::string(verb).size() ||
                         origin[id.size() + 1 + std::string(verb).size()] == '_'))
                        return;
    std::sort(actions.begin(), actions.end());
    ORVANE_FAIL(where + ": " + origin + " is no action of the room " + name +
                " nor a global one: entering the room from there would stop the game" +
                did_you_mean(origin, actions));
}

// A file under data/<kind>/ settles it. Otherwise the learnt kinds decide, and a scan runs only
// when the id is neither learnt nor has any file.
bool Reference_index::is_of_kind(const std::string& id, const char* kind) {
    const auto* files = file_kinds(id);
    if (files && files->count(kind) != 0)
        return true;
    auto found = m_items.find(id);
    if (found == m_items.end() && !files) {
        // an inline item of a room not read yet
        scan();
        found = m_items.find(id);
    }
    return found != m_items.end() && found->second.kinds.count(kind) != 0;
}

} // namespace Orvane::System
