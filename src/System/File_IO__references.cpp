#include "File_IO__references.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Component/Action.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/System/Step_keywords.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/helpers.h>

namespace Orvane::System {

using Third_party::Yaml;

namespace {

// The item kinds whose descriptions list the states the item can be in.
bool kind_lists_states(const std::string& kind) {
    return contains({"objects", "scenery", "actions", "codes", "characters"}, kind);
}

bool is_item_kind(const std::string& kind) {
    return std::find(File_IO::walk_order.begin(), File_IO::walk_order.end(), kind) !=
           File_IO::walk_order.end();
}

// The names <name> of the package entries <prefix><name><suffix>, sorted.
std::vector<std::string> packaged_names(const std::string& prefix, const std::string& suffix) {
    std::vector<std::string> names;
    for (const auto& [key, info] : Packaged_asset_manager::asset_map())
        if (key.size() > prefix.size() + suffix.size() && startswith(key, prefix) &&
            endswith(key, suffix)) {
            const std::string name =
                key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
            if (name.find('/') == std::string::npos)
                names.push_back(name);
        }
    std::sort(names.begin(), names.end());
    return names;
}

// A text that a step reads as a number (a coordinate, a depth, a duration), not as a name.
bool reads_as_number(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i < text.size() && text[i] == '.')
        ++i;
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0;
}

// Whether a number kind of `kinds` is read as a whole number (to_int), not a decimal one.
bool whole_number_kind(Argument_kinds kinds) {
    return kinds.has(Argument::whole_number) || kinds.has(Argument::coordinate) ||
           kinds.has(Argument::depth);
}

// `written` as a step reads it where `kinds` is a number: its leading number, 0 when it has
// none.
std::string number_read(Argument_kinds kinds, const std::string& written) {
    return whole_number_kind(kinds) ? std::to_string(to_int(written))
                                    : number_text(to_double(written));
}

// Names that steps take for what is no item: the player, the narrator, the default reaction's
// object.
bool is_stand_in(const std::string& name) {
    return contains({Key::player, Key::narrator, Key::default_object}, name);
}

// Whether a step's argument of `kinds`, as `written`, names an item of the game that the data
// must describe, when the step does not read it as a number. An alternative that is no item
// takes the text when it reads as one (a capitalised menu page, the word "music"); a free name
// (a list, a pose) takes any text. Text items are not looked for.
bool names_checked_item(Argument_kinds kinds, const std::string& written) {
    if (!kinds.names_item() || kinds == Argument::text)
        return false;
    for (Argument free :
         {Argument::list, Argument::entry, Argument::pose, Argument::line, Argument::signal,
          Argument::timer, Argument::achievement, Argument::option, Argument::ignored})
        if (kinds.has(free))
            return false;
    if (kinds.has(Argument::menu_page) &&
        (written.empty() || std::isupper(static_cast<unsigned char>(written[0])) != 0))
        return false;
    return !(kinds.has(Argument::the_music) && written == "music");
}

} // namespace

std::vector<std::string> entities_with(const Content& content, const std::string& component) {
    std::vector<std::string> entities;
    // the map of a component name may be shared with other names
    for (const auto& [key, c] : content.components(component))
        if (c->component() == component)
            entities.push_back(c->entity());
    std::sort(entities.begin(), entities.end());
    return entities;
}

std::string did_you_mean(const std::string& word, const std::vector<std::string>& candidates) {
    const std::optional<std::string> meant = closest_word(word, candidates);
    return meant ? " (did you mean " + *meant + "?)" : std::string();
}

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

void Reference_index::learn_room(const std::string& room, const Yaml::Node& root) {
    auto& lists = m_rooms[room];
    for (const char* kind : File_IO::walk_order) {
        auto found = root.children.find(kind);
        if (found == root.children.end())
            continue;
        for (const auto& entry : found->second->items) {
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

void Reference_index::learn_globals(const Yaml::Node& root) {
    for (const char* kind : File_IO::walk_order) {
        auto found = root.children.find(kind);
        if (found == root.children.end())
            continue;
        for (const auto& entry : found->second->items)
            m_globals[kind].insert(entry->value);
    }
}

namespace {

// What the reader of `kind` files as the item's value or first state from its description
// `node`, or nothing when it files neither.
std::optional<Reference_index::Initial_fact> initial_fact_of(const std::string& kind,
                                                             const Yaml::Node& node) {
    Reference_index::Initial_fact fact;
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
    if (listed && !states->second->items.empty()) {
        const Yaml::Node& first = *states->second->items.front();
        if (kind == "characters")
            fact.state = first.value;
        else if (auto state = first.children.find("id"); state != first.children.end())
            fact.state = state->second->value;
    } else if (kind == "characters") {
        fact.state = "default";
    }
    fact.state_saved = !fact.state.empty() && (kind == "scenery" || kind == "actions");
    return fact;
}

} // namespace

void Reference_index::learn_item(const std::string& kind, const std::string& id,
                                 const Yaml::Node& node) {
    Item& item = m_items[id];
    item.kinds.insert(kind);
    if (!item.initial)
        item.initial = initial_fact_of(kind, node);
    if (!kind_lists_states(kind))
        return;
    auto add = [&item](const std::string& state) {
        if (!contains(item.states, state))
            item.states.push_back(state);
    };
    auto states = node.children.find("states");
    if (kind == "characters") {
        // the player's state, and the one "control" gives back to the player before
        item.stated = true;
        add("default");
        add("player");
        if (states != node.children.end())
            for (const auto& state : states->second->items)
                add(state->value);
        return;
    }
    if (states == node.children.end())
        return;
    item.stated = true;
    for (const auto& entry : states->second->items) {
        auto state = entry->children.find("id");
        if (state != entry->children.end())
            add(state->second->value);
    }
}

void Reference_index::learn_function(const std::string& declared) {
    std::string name = declared;
    capitalize(name);
    m_functions.emplace(name, declared);
}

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

const std::set<std::string>* Reference_index::file_kinds(const std::string& id) {
    if (!m_files_indexed) {
        m_files_indexed = true;
        // data/<kind>/<id>.yaml, once: a look-up per kind and id costs more than one walk
        for (const auto& [key, info] : Packaged_asset_manager::asset_map()) {
            if (!startswith(key, "data/") || !endswith(key, ".yaml"))
                continue;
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

bool Reference_index::is_game_item(const std::string& id) {
    if (has_item_file(id))
        return true;
    scan();
    return m_items.count(id) != 0;
}

bool Reference_index::held(const std::string& id) const {
    for (const char* component : {"state", "value", "image", "position", "action", "dialog",
                                  "sound", "music", "text", "code", "color"})
        if (m_content.request<Component::Base>(id, component))
            return true;
    return false;
}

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

const std::vector<std::string>* Reference_index::listed_states(const std::string& id) {
    auto found = m_items.find(id);
    if (found == m_items.end() || !found->second.stated ||
        found->second.kinds.count("integers") != 0)
        return nullptr;
    return &found->second.states;
}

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

std::vector<std::string> Reference_index::all_ids() const {
    std::vector<std::string> ids;
    for (const auto& [id, item] : m_items)
        ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

void Reference_index::check_room(const std::string& where, const std::string& name,
                                 const std::string& origin) {
    const auto* lists = room(name);
    if (!lists)
        ORVANE_FAIL(where + ": there is no room " + name + ": data/rooms/" + name +
                    ".yaml is not in the packages" +
                    did_you_mean(name, packaged_names("data/rooms/", ".yaml")));
    auto listed = [](const std::map<std::string, std::set<std::string>>& of,
                     const char* kind) -> const std::set<std::string>& {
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

bool Reference_index::reads_number(const Step_form& form, const std::vector<std::string>& args,
                                   std::size_t i, bool first_known) {
    const Argument_kinds kinds = form.at(i);
    if (!kinds.number())
        return false;
    const bool facing = kinds.has(Argument::facing);
    const bool state_or_entry = kinds.has(Argument::state) || kinds.has(Argument::entry);
    const bool named = kinds.names_item();
    if (!facing && !state_or_entry && !named)
        return true;
    if (!first_known)
        return false;
    const std::string& first = args[0];
    if (facing)
        // a character's facing comes last: [id, x, y, right] or [id, x, y, z, right]
        return i + 1 != args.size() ||
               !(m_content.request<Component::Simple<std::string>>(first, "color") ||
                 is_of_kind(first, "characters"));
    if (state_or_entry)
        // an integer's value; any other item takes a state or a list's entry
        return m_content.request<Component::Simple<int>>(first, "value") ||
               (!m_content.request<Component::Base>(first, "state") &&
                is_of_kind(first, "integers"));
    // a point [x, y] after no walker: the first is a coordinate too
    return reads_as_number(first);
}

void Reference_index::check_step(const Yaml::Node& at, const std::string& where,
                                 const Step_keyword& entry, const std::vector<std::string>& args,
                                 const std::function<bool(std::size_t)>& checked) {
    const Step_form* form = entry.form_for(args.size());
    if (!form)
        return;
    const std::string keyword(entry.keyword);
    const std::string step = where + ", " + keyword + ": ";
    // In a function's own steps an "ARG<n>" stands for what a call gives: a pair of arguments
    // (a room and its origin, an item and a state) is checked once both are known, where the
    // function is read or where it is called, whichever gives the second.
    auto known = [&](std::size_t i) { return !startswith(args[i], "ARG"); };

    // a room and the origin it is entered from
    std::optional<std::size_t> room_at;
    std::optional<std::size_t> origin_at;
    for (std::size_t i = 0; i < form->size; ++i) {
        if (form->at(i).has(Argument::room))
            room_at = i;
        if (form->at(i).has(Argument::origin))
            origin_at = i;
    }
    if (room_at && origin_at && args.size() == form->size) {
        const std::size_t r = *room_at;
        const std::size_t o = *origin_at;
        if ((checked(r) || checked(o)) && known(r) && known(o))
            check_room(at.file_name() + ": " + step.substr(0, step.size() - 2), args[r], args[o]);
    }

    // which arguments the step reads as numbers, where a name could stand too
    std::vector<bool> number(args.size(), false);
    for (std::size_t i = 0; i < args.size(); ++i)
        number[i] = reads_number(*form, args, i, known(0));

    bool item_known = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Argument_kinds kinds = form->at(i);
        const std::string& id = args[i];
        if (number[i] || !names_checked_item(kinds, id) || !checked(i) || is_stand_in(id) ||
            held(id) || is_game_item(id))
            continue;
        if (i == 0)
            item_known = false;
        const std::string problem =
            step + id + " is no item of the game" + did_you_mean(id, all_ids());
        if (kinds.has(Argument::may_be_absent_looks_around)) {
            at.warn(problem + ": " + (args.size() > 1 ? args[0] : std::string("the player")) +
                    " turns toward the object clicked last, else toward the pointer");
            continue;
        }
        if (!kinds.has(Argument::may_be_absent))
            ORVANE_FAIL(at.file_name() + ": " + problem);
        at.warn(problem + ": the step does nothing");
    }

    // a word where the step reads a number: its leading number, 0 when it has none
    auto misread = [&](std::size_t i) {
        if (!number[i] || !known(i))
            return false;
        return whole_number_kind(form->at(i)) ? !is_whole_number(args[i])
                                              : !is_decimal_number(args[i]);
    };
    for (std::size_t i = 0; entry.takes(args.size()) && i < args.size(); ++i) {
        const Argument_kinds kinds = form->at(i);
        if (!checked(i) || !misread(i))
            continue;
        const bool whole = whole_number_kind(kinds);
        std::string played;
        for (std::size_t j = 0; j < args.size(); ++j)
            played +=
                (j == 0 ? "" : ", ") + (misread(j) ? number_read(form->at(j), args[j]) : args[j]);
        std::string vanishes;
        if (kinds.has(Argument::scale) && to_double(args[i]) <= 0)
            vanishes = ", which draws " + args[0] + " at no size: it vanishes";
        at.warn(step + "\"" + args[i] + "\" is not a " +
                (whole                          ? "whole number"
                 : kinds.has(Argument::seconds) ? "number of seconds"
                                                : "number") +
                ": the step plays as " + keyword + ": [" + played + "]" + vanishes);
    }

    // a scale of 0 or less draws the item at no size
    for (std::size_t i = 0; i < args.size(); ++i)
        if (form->at(i).has(Argument::scale) && checked(i) && known(i) &&
            is_decimal_number(args[i]) && to_double(args[i]) <= 0)
            at.warn(step + "a scale of " + args[i] + " draws " + args[0] +
                    " at no size: it vanishes (1 is its own size)");

    // the states of the item that the first argument names
    if (args.empty() || !item_known || !known(0) || is_stand_in(args[0]))
        return;
    const std::string& id = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& state = args[i];
        if (number[i] || !form->at(i).has(Argument::state) || !(checked(0) || checked(i)) ||
            !known(i))
            continue;
        if (Key::is_carried(state))
            check_carried(at, step, id);
        if (has_state(id, state))
            continue;
        const std::vector<std::string>* states = listed_states(id);
        const std::string problem =
            step + id + " has no state " + state +
            did_you_mean(state, states ? *states : std::vector<std::string>{});
        const auto found = m_items.find(id);
        // a carried item is drawn in the inventory bar from the picture of its state
        if (Key::is_carried(state) && found != m_items.end() &&
            found->second.kinds.count("objects") != 0)
            ORVANE_FAIL(at.file_name() + ": " + problem +
                        ": the item would enter the inventory without a picture");
        at.warn(problem);
    }
}

void Reference_index::check_carried(const Yaml::Node& at, const std::string& step,
                                    const std::string& id) {
    if (m_reading_room.empty())
        return; // a global script: it plays in whatever room the player is in
    const auto found = m_items.find(id);
    if (found == m_items.end() || found->second.kinds.count("objects") == 0)
        return;
    const auto listed_by = [&id](const std::map<std::string, std::set<std::string>>& lists) {
        const auto objects = lists.find("objects");
        return objects != lists.end() && objects->second.count(id) != 0;
    };
    const auto* here = room(m_reading_room);
    if (listed_by(m_globals) || (here && listed_by(*here)))
        return;
    scan();
    std::vector<std::string> rooms;
    for (const auto& [name, lists] : m_rooms)
        if (listed_by(lists))
            rooms.push_back(name);
    std::sort(rooms.begin(), rooms.end());
    std::string owners;
    for (const std::string& name : rooms)
        owners += (owners.empty() ? "" : ", ") + name + " (data/rooms/" + name + ".yaml)";
    at.warn(step + id + " is an object of " +
            (owners.empty() ? std::string("no room") : "the room " + owners) + ", not of " +
            m_reading_room +
            " nor a global one: put in the inventory here, it stops the game, as "
            "its name and picture are read only with a room that lists it; list it in " +
            m_reading_room + " too, or among the init file's objects");
}

} // namespace Orvane::System
