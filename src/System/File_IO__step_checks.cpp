// The checks of what a step names and reads, made where the step is written (see
// Reference_index::check_step): the items and states it names, and the words where it reads
// a number.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Component/Action.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Step_keywords.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/helpers.h>

#include "File_IO__references.h"

namespace Orvane::System {

using Third_party::Yaml;

namespace {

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

// Whether `name` is a menu page that a script opens.
bool is_menu_page(const std::string& name) {
    return std::any_of(Config::script_menu_pages.begin(), Config::script_menu_pages.end(),
                       [&name](const char* page) { return name == page; });
}

// The menu pages that a script opens.
std::vector<std::string> menu_pages() {
    return {Config::script_menu_pages.begin(), Config::script_menu_pages.end()};
}

// Names that steps take for what is no item: the player, the narrator, the default reaction's
// object.
bool is_stand_in(const std::string& name) {
    return contains({Key::player, Key::narrator, Key::default_object}, name);
}

// Whether a step's argument of `kinds`, as `written`, names an item of the game that the data
// must describe, when the step does not read it as a number. An alternative that is no item
// takes the text when it reads as one (a capitalised menu page, the word "music"); a free name
// (a list, a pose) takes any text. Text items are not looked for. An empty text names nothing,
// not even a page.
bool names_checked_item(Argument_kinds kinds, const std::string& written) {
    if (!kinds.names_item() || kinds == Argument::text)
        return false;
    for (Argument free :
         {Argument::list, Argument::entry, Argument::pose, Argument::line, Argument::signal,
          Argument::timer, Argument::achievement, Argument::option, Argument::ignored})
        if (kinds.has(free))
            return false;
    if (kinds.has(Argument::menu_page) && is_menu_page(written))
        return false;
    return !(kinds.has(Argument::the_music) && written == "music");
}

// What an argument of `kinds` names, in words: "action, dialog or menu page".
std::string named_kinds(Argument_kinds kinds) {
    const std::pair<Argument, const char*> words[] = {
        {Argument::action, "action"},       {Argument::dialog, "dialog"},
        {Argument::menu_page, "menu page"}, {Argument::character, "character"},
        {Argument::item, "item"},           {Argument::sound, "sound"},
        {Argument::music, "music"},         {Argument::animation, "animation"},
        {Argument::text, "text"},
    };
    std::vector<std::string> named;
    for (const auto& [kind, word] : words)
        if (kinds.has(kind))
            named.emplace_back(word);
    std::string text;
    for (std::size_t i = 0; i < named.size(); ++i)
        text += (i == 0 ? "" : i + 1 == named.size() ? " or " : ", ") + named[i];
    return text;
}

// The names joined by commas and "and": "Exit, Phone and End".
std::string names_in_words(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

// " (argument <n>)" for a step of several arguments, to say which one a message is about.
std::string argument_place(const std::vector<std::string>& args, std::size_t i) {
    return args.size() > 1 ? " (argument " + std::to_string(i + 1) + ")" : std::string();
}

// `word` after its indefinite article: "an object", "a character".
std::string with_article(const std::string& word) {
    return (!word.empty() && std::string("aeiou").find(word[0]) != std::string::npos ? "an "
                                                                                     : "a ") +
           word;
}

// An item kind's name for one item of it: "object" for "objects".
std::string one_of_kind(const std::string& kind) {
    if (kind == "codes")
        return "code lock";
    return endswith(kind, "s") ? kind.substr(0, kind.size() - 1) : kind;
}

// Whether the step reads argument `i` of `form` as a number or as a name by what its first
// argument is: the y of a point or a walker's item, an integer's value or a state or a list's
// entry, an item's depth or a character's facing.
bool read_by_first(const Step_form& form, std::size_t i) {
    const Argument_kinds kinds = form.at(i);
    return i > 0 && kinds.number() &&
           (kinds.has(Argument::facing) || kinds.has(Argument::state) ||
            kinds.has(Argument::entry) || kinds.names_item());
}

// Why character `id`, written without a skin, cannot be the player, and what to do instead.
std::string player_needs_skin(const std::string& id) {
    return "the player is drawn and walks, so a character made the player needs one; give " + id +
           " a skin, or make another character the player";
}

} // namespace

bool Reference_index::reads_number(const Step_form& form, const std::vector<std::string>& args,
                                   std::size_t i, bool first_known) {
    const Argument_kinds kinds = form.at(i);
    if (!kinds.number())
        return false;
    const bool facing = kinds.has(Argument::facing);
    const bool state_or_entry = kinds.has(Argument::state) || kinds.has(Argument::entry);
    if (!facing && !state_or_entry && !kinds.names_item())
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

struct Reference_index::Step_check {
    const Yaml::Node& at;
    /// "<where>, <keyword>: ", which every message about the step begins with
    std::string step;
    const Step_keyword& entry;
    const Step_form& form;
    const std::vector<std::string>& args;
    const std::function<bool(std::size_t)>& checked;
    /// which arguments the step reads as numbers, where a name could stand too
    std::vector<bool> number;

    // In a function's own steps an "ARG<n>" stands for what a call gives: a pair of arguments
    // (a room and its origin, an item and a state, a first argument and one that it decides to
    // read as a number or as a name) is checked once both are known, where the function is
    // read or where it is called, whichever gives the second.
    bool known(std::size_t i) const { return !startswith(args[i], "ARG"); }
    bool looked_at(std::size_t i) const {
        return checked(i) || (known(i) && read_by_first(form, i) && checked(0));
    }
    // Before the first is known, a number there may be one (the y of a point) or a name (a
    // walker's item "900"): it waits for the call.
    bool waits_for_first(std::size_t i) const {
        return !known(0) && read_by_first(form, i) && reads_as_number(args[i]);
    }
};

void Reference_index::check_step(const Yaml::Node& at, const std::string& where,
                                 const Step_keyword& entry, const std::vector<std::string>& args,
                                 const std::function<bool(std::size_t)>& checked) {
    const Step_form* form = entry.form_for(args.size());
    if (!form)
        return;
    Step_check c{at, where + ", " + std::string(entry.keyword) + ": ", entry, *form, args, checked,
                 {}};
    check_room_and_origin(c);
    c.number.resize(args.size());
    for (std::size_t i = 0; i < args.size(); ++i)
        c.number[i] = reads_number(*form, args, i, c.known(0));
    const bool item_known = check_named_items(c);
    check_phone_numbers(c);
    check_player_skins(c);
    check_numbers(c);
    if (item_known)
        check_states(c);
}

void Reference_index::check_room_and_origin(const Step_check& c) {
    std::optional<std::size_t> room_at;
    std::optional<std::size_t> origin_at;
    for (std::size_t i = 0; i < c.form.size; ++i) {
        if (c.form.at(i).has(Argument::room))
            room_at = i;
        if (c.form.at(i).has(Argument::origin))
            origin_at = i;
    }
    if (!room_at || !origin_at || c.args.size() != c.form.size)
        return;
    const std::size_t r = *room_at;
    const std::size_t o = *origin_at;
    if ((c.checked(r) || c.checked(o)) && c.known(r) && c.known(o))
        check_room(c.at.file_name() + ": " + c.step.substr(0, c.step.size() - 2), c.args[r],
                   c.args[o]);
}

bool Reference_index::check_named_items(const Step_check& c) {
    bool item_known = true;
    for (std::size_t i = 0; i < c.args.size(); ++i) {
        const Argument_kinds kinds = c.form.at(i);
        const std::string& id = c.args[i];
        if (c.number[i] || c.waits_for_first(i) || !c.looked_at(i) ||
            !names_checked_item(kinds, id) || is_stand_in(id))
            continue;
        // an empty name is none of the game's: met as a name that is no item would be
        if (kinds.has(Argument::action) && !id.empty()) {
            check_named_action(c, i);
            continue;
        }
        if (!id.empty() && (held(id) || has_item_file(id) || is_game_item(id))) {
            if (kinds.has(Argument::walked_to))
                check_walked_to(c, i);
            continue;
        }
        if (i == 0)
            item_known = false;
        const std::string problem =
            id.empty() ? c.step + "an empty name (\"\")" + argument_place(c.args, i) +
                             " names no " + named_kinds(kinds)
                       : c.step + id + " is no item of the game" + did_you_mean(id, all_ids());
        if (kinds.has(Argument::may_be_absent_looks_around)) {
            c.at.warn(problem + ": " + (c.args.size() > 1 ? c.args[0] : std::string("the player")) +
                      " turns toward the object clicked last, else toward the pointer");
            continue;
        }
        if (!kinds.has(Argument::may_be_absent))
            ORVANE_FAIL(c.at.file_name() + ": " + problem +
                        (id.empty() ? ": write the id of the one meant" : ""));
        c.at.warn(problem + ": the step does nothing");
    }
    return item_known;
}

void Reference_index::check_named_action(const Step_check& c, std::size_t i) {
    const Argument_kinds kinds = c.form.at(i);
    const std::string& id = c.args[i];
    // an action or a dialog the store holds now (read before the step, or global)
    if (m_content.request<Component::Action>(id, "action") ||
        (kinds.has(Argument::dialog) && m_content.request<Component::Base>(id, "dialog")))
        return;
    // one the game's files describe as an item of its own, loaded where the script plays
    for (const char* kind : {"actions", "dialogs"})
        if ((kinds.has(Argument::dialog) || std::string(kind) == "actions") &&
            is_of_kind(id, kind)) {
            check_item_loaded(c, id, kind);
            return;
        }
    // the script of a verb of an object or a character, wherever it is read
    if (declares_action(id)) {
        check_verb_loaded(c, id);
        return;
    }
    std::string hint;
    if (const auto stepless = m_stepless_actions.find(id); stepless != m_stepless_actions.end())
        hint = ": the verb entry that names it (" + stepless->second +
               ") has no effect, so it gives no steps to play";
    else if (is_game_item(id)) {
        std::string kinds_of;
        for (const std::string& kind : m_items[id].kinds)
            kinds_of += (kinds_of.empty() ? "" : ", ") + one_of_kind(kind);
        hint = ": " + id + " is " + with_article(kinds_of.empty() ? "item" : kinds_of);
    } else {
        std::vector<std::string> candidates = all_ids();
        const std::vector<std::string> actions = all_declared_actions();
        candidates.insert(candidates.end(), actions.begin(), actions.end());
        if (kinds.has(Argument::menu_page)) {
            const std::vector<std::string> pages = menu_pages();
            candidates.insert(candidates.end(), pages.begin(), pages.end());
        }
        hint = did_you_mean(id, candidates);
        // a capitalised name that is no page: say which pages there are
        if (kinds.has(Argument::menu_page) && std::isupper(static_cast<unsigned char>(id[0])) != 0)
            hint += ": the menu pages a script opens are " + names_in_words(menu_pages());
    }
    ORVANE_FAIL(c.at.file_name() + ": " + c.step + id + " is no " + named_kinds(kinds) +
                " of the game" + hint);
}

void Reference_index::check_walked_to(const Step_check& c, std::size_t i) {
    const std::string& id = c.args[i];
    // a view read already (an object or a character), or one the game's files describe
    if (m_content.request<Component::Base>(id, "view"))
        return;
    learn_files(id);
    if (is_of_kind(id, "objects") || is_of_kind(id, "characters"))
        return;
    scan();
    const auto found = m_items.find(id);
    // an item the store holds and no file describes: play knows whether it has a view
    if (found == m_items.end() || found->second.kinds.empty())
        return;
    std::string kinds_of;
    for (const std::string& kind : found->second.kinds)
        kinds_of += (kinds_of.empty() ? "" : ", ") + one_of_kind(kind);
    ORVANE_FAIL(c.at.file_name() + ": " + c.step + id + " is " + with_article(kinds_of) +
                ", with no place to walk to: a walk goes to the view point of an object or a " +
                "character; name one, or write the point as x, y");
}

std::string Reference_index::playing_room() const {
    // a carried object's scripts play in whatever room it is carried to
    return m_reading_carried ? std::string() : m_reading_room;
}

bool Reference_index::lists(const std::string& room_name, const std::string& id,
                            std::initializer_list<const char*> kinds) {
    const auto* of = room_name.empty() ? &globals() : room(room_name);
    if (!of)
        return false;
    for (const char* kind : kinds)
        if (const auto found = of->find(kind); found != of->end() && found->second.count(id) != 0)
            return true;
    return false;
}

std::vector<std::string> Reference_index::rooms_listing(const std::string& id,
                                                        std::initializer_list<const char*> kinds) {
    scan();
    std::vector<std::string> names;
    for (const auto& [name, room_lists] : m_rooms)
        if (lists(name, id, kinds))
            names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// The rooms as an author finds them: "tower (data/rooms/tower.yaml), quay (...)".
std::string room_places(const std::vector<std::string>& rooms) {
    std::string places;
    for (const std::string& name : rooms)
        places += (places.empty() ? "" : ", ") + name + " (data/rooms/" + name + ".yaml)";
    return places;
}

} // namespace

void Reference_index::check_verb_loaded(const Step_check& c, const std::string& action) {
    const std::set<std::string> owners = m_declared_actions[action];
    // the script plays in the room being read, with that room's items and the global ones
    const std::string here = playing_room();
    for (const std::string& owner : owners)
        if (lists("", owner, {"objects", "characters"}) ||
            (!here.empty() && lists(here, owner, {"objects", "characters"})) ||
            can_be_carried(owner))
            return;
    // the rooms that load an owner
    std::vector<std::string> rooms;
    std::string owner = *owners.begin();
    for (const std::string& each : owners)
        if (const std::vector<std::string> of = rooms_listing(each, {"objects", "characters"});
            !of.empty()) {
            rooms.insert(rooms.end(), of.begin(), of.end());
            owner = each;
        }
    if (!rooms.empty() && here.empty())
        return; // a global script: only play knows which room it plays in
    std::sort(rooms.begin(), rooms.end());
    rooms.erase(std::unique(rooms.begin(), rooms.end()), rooms.end());
    const auto found = m_items.find(owner);
    const std::string what = found != m_items.end() && found->second.kinds.count("characters") != 0
                                 ? "character"
                                 : "object";
    std::string problem = c.step + action + " is a verb of " + owner + ", ";
    if (rooms.empty()) {
        problem += with_article(what) +
                   " that no room lists, nor the init file: it is never loaded, so its verbs " +
                   "never play; list " + owner +
                   " in the room where it is, or among the init file's " + what + "s";
    } else {
        problem += with_article(what) + " of the room " + room_places(rooms) + ", not of " + here +
                   " nor a global one: this script plays in " + here + ", where " + owner +
                   " is not loaded; play it from a script of " + rooms.front() + ", or list " +
                   owner + " in " + here + " too, or among the init file's " + what + "s";
    }
    ORVANE_FAIL(c.at.file_name() + ": " + problem);
}

void Reference_index::check_item_loaded(const Step_check& c, const std::string& id,
                                        const char* kind) {
    const std::string here = playing_room();
    if (here.empty() || lists("", id, {kind}) || lists(here, id, {kind}))
        return;
    const std::vector<std::string> rooms = rooms_listing(id, {kind});
    // one that no room lists is loaded as a phone number, if at all: only play knows; so is one
    // with a label, which may be a phone number learnt before
    if (rooms.empty() || (std::string(kind) == "actions" && labelled(id)))
        return;
    const std::string what = one_of_kind(kind);
    ORVANE_FAIL(c.at.file_name() + ": " + c.step + id + " is " + with_article(what) +
                " of the room " + room_places(rooms) + ", not of " + here +
                " nor a global one: this script plays in " + here + ", where " + id +
                " is not loaded; play it from a script of " + rooms.front() + ", or list " + id +
                " in " + here + " too, or among the init file's " + kind);
}

void Reference_index::check_phone_numbers(const Step_check& c) {
    for (std::size_t i = 1; i < c.args.size(); ++i)
        if (c.form.at(i).has(Argument::phone_number) && c.known(0) &&
            c.args[0] == Key::phone_numbers_list.entity && !c.number[i] && c.known(i) &&
            c.looked_at(i))
            check_phone_number(c, c.args[i]);
}

void Reference_index::check_phone_number(const Step_check& c, const std::string& number) {
    if (m_phone_numbers.count(number) != 0)
        return;
    // the number's action is read from its own file, in every room once the number is learnt
    const std::string path = "data/actions/" + number + ".yaml";
    if (!Packaged_asset_manager::exists(path))
        ORVANE_FAIL(c.at.file_name() + ": " + c.step + number +
                    " is no phone number of the game: a phone number is the action of a file of "
                    "its own, and " +
                    path + " is not in the packages" +
                    did_you_mean(number, packaged_names("data/actions/", ".yaml")));
    Yaml file(path, false);
    if (!file.parse())
        return;
    const Yaml::Node& root = file.root();
    const std::string learnt = ", a phone number that " + c.at.file_name() + " adds to " +
                               std::string(Key::phone_numbers_list.entity);
    const std::string written =
        "the Phone page shows a number's name, then its digits after the label's last space: "
        "write the name, a space and the digits, such as Harbour radio 16";
    const auto label = root.children.find("label");
    if (label == root.children.end())
        ORVANE_FAIL(path + ": " + number + learnt + ", has no label: " + written);
    if (label->second->value.find(' ') == std::string::npos)
        ORVANE_FAIL(label->second->file_name() + ": label: \"" + label->second->value +
                    "\" has no space (" + number + learnt + "): " + written);
    m_phone_numbers.insert(number);
}

void Reference_index::check_player_skins(const Step_check& c) {
    // What the step makes the player or the follower is a character; the player, drawn and
    // walking, one with pictures: one without would stop the game as soon as it is placed.
    for (std::size_t i = 0; i < c.args.size(); ++i) {
        const std::string& id = c.args[i];
        if (!c.form.at(i).has(Argument::controlled) || c.number[i] || !c.known(i) ||
            !c.looked_at(i) || is_stand_in(id))
            continue;
        const bool player = c.form.at(i).has(Argument::needs_skin);
        if (!is_character(id))
            ORVANE_FAIL(c.at.file_name() + ": " + c.step + id + " is no character of the game, and " +
                        (player ? "the player" : "the follower") + " must be one" +
                        did_you_mean(id, all_characters()));
        // the follower walks after the player: the player following itself would be steered
        // back to where it stands, and stop short of every place it is sent
        if (!player && i > 0 && c.known(0) && c.args[0] == id)
            ORVANE_FAIL(c.at.file_name() + ": " + c.step + id +
                        " is made the player and its own follower, and a character cannot "
                        "follow itself: write control: [" +
                        id + "] for no follower, or name another character second");
        if (!player)
            continue;
        const std::optional<std::string> described = skinless_character(id);
        if (!described)
            continue;
        ORVANE_FAIL(c.at.file_name() + ": " + c.step + id + " has no skin (" + *described +
                    "): " + player_needs_skin(id));
    }
}

void Reference_index::check_numbers(const Step_check& c) {
    // a word where the step reads a number: its leading number, 0 when it has none
    auto misread = [&](std::size_t i) {
        if (!c.number[i] || !c.known(i))
            return false;
        return whole_number_kind(c.form.at(i)) ? !is_whole_number(c.args[i])
                                               : !is_decimal_number(c.args[i]);
    };
    for (std::size_t i = 0; c.entry.takes(c.args.size()) && i < c.args.size(); ++i) {
        const Argument_kinds kinds = c.form.at(i);
        if (!c.looked_at(i) || !misread(i))
            continue;
        const bool whole = whole_number_kind(kinds);
        std::string played;
        for (std::size_t j = 0; j < c.args.size(); ++j)
            played += (j == 0 ? "" : ", ") +
                      (misread(j) ? number_read(c.form.at(j), c.args[j]) : c.args[j]);
        std::string vanishes;
        if (kinds.has(Argument::scale) && to_double(c.args[i]) <= 0)
            vanishes = ", which draws " + c.args[0] + " at no size: it vanishes";
        c.at.warn(c.step + "\"" + c.args[i] + "\" is not a " +
                  (whole                          ? "whole number"
                   : kinds.has(Argument::seconds) ? "number of seconds"
                                                  : "number") +
                  ": the step plays as " + std::string(c.entry.keyword) + ": [" + played + "]" +
                  vanishes);
    }

    // a scale of 0 or less draws the item at no size
    for (std::size_t i = 0; i < c.args.size(); ++i)
        if (c.form.at(i).has(Argument::scale) && c.checked(i) && c.known(i) &&
            is_decimal_number(c.args[i]) && to_double(c.args[i]) <= 0)
            c.at.warn(c.step + "a scale of " + c.args[i] + " draws " + c.args[0] +
                      " at no size: it vanishes (1 is its own size)");
}

void Reference_index::check_states(const Step_check& c) {
    // the states of the item that the first argument names
    if (c.args.empty() || !c.known(0) || is_stand_in(c.args[0]))
        return;
    const std::string& id = c.args[0];
    for (std::size_t i = 1; i < c.args.size(); ++i) {
        const std::string& state = c.args[i];
        if (c.number[i] || !c.form.at(i).has(Argument::state) || !(c.checked(0) || c.checked(i)) ||
            !c.known(i))
            continue;
        // a state given only from a carried one changes an item already in the inventory
        const bool from_carried =
            i > 1 && c.form.at(i - 1).has(Argument::state) && Key::is_carried(c.args[i - 1]);
        if (Key::is_carried(state) && c.form.at(i).has(Argument::carries) && !from_carried)
            check_carried(c, id, state);
        if (has_state(id, state))
            continue;
        const std::vector<std::string>* states = listed_states(id);
        const std::string problem =
            c.step + id + " has no state " + state +
            did_you_mean(state, states ? *states : std::vector<std::string>{});
        const auto found = m_items.find(id);
        // a carried item is drawn in the inventory bar from the picture of its state
        if (Key::is_carried(state) && found != m_items.end() &&
            found->second.kinds.count("objects") != 0)
            ORVANE_FAIL(c.at.file_name() + ": " + problem +
                        ": the item would enter the inventory without a picture");
        c.at.warn(problem);
    }
}

void Reference_index::check_carried(const Step_check& c, const std::string& id,
                                    const std::string& state) {
    const std::string here = playing_room();
    if (here.empty())
        return; // a global or carried script: it plays in whatever room the player is in
    if (lists("", id, {"objects"}) || lists(here, id, {"objects"}))
        return;
    // its states too, from its file or a room that writes it
    learn_files(id);
    const std::vector<std::string> rooms = rooms_listing(id, {"objects"});
    const auto found = m_items.find(id);
    if (found == m_items.end() || found->second.kinds.count("objects") == 0)
        return;
    // changed only while it is carried, from another carried state, it is loaded with the
    // inventory
    std::string carried_from;
    for (const std::string& other : found->second.states)
        if (Key::is_carried(other) && other != state) {
            carried_from = other;
            break;
        }
    ORVANE_FAIL(c.at.file_name() + ": " + c.step + id + " is an object of " +
                (rooms.empty() ? std::string("no room") : "the room " + room_places(rooms)) +
                ", not of " + here +
                " nor a global one: its name and picture are read only with a room that lists "
                "it, so putting it in the inventory here would stop the game; list " +
                id + " in " + here + " too, or among the init file's objects" +
                (carried_from.empty()
                     ? std::string()
                     : ", or change it only while it is carried: " + std::string(c.entry.keyword) +
                           ": [" + id + ", " + carried_from + ", " + state + "]"));
}

} // namespace Orvane::System
