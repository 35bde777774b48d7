// The checks of what a step names and reads, made where the step is written (see
// Reference_index::check_step): the items and states it names, and the words where it reads
// a number.

#include <cctype>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <Orvane/Component/Simple.h>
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

void Reference_index::check_step(const Yaml::Node& at, const std::string& where,
                                 const Step_keyword& entry, const std::vector<std::string>& args,
                                 const std::function<bool(std::size_t)>& checked) {
    const Step_form* form = entry.form_for(args.size());
    if (!form)
        return;
    const std::string keyword(entry.keyword);
    const std::string step = where + ", " + keyword + ": ";
    // In a function's own steps an "ARG<n>" stands for what a call gives: a pair of arguments
    // (a room and its origin, an item and a state, a first argument and one that it decides to
    // read as a number or as a name) is checked once both are known, where the function is read
    // or where it is called, whichever gives the second.
    auto known = [&](std::size_t i) { return !startswith(args[i], "ARG"); };
    auto looked_at = [&](std::size_t i) {
        return checked(i) || (known(i) && read_by_first(*form, i) && checked(0));
    };
    // Before the first is known, a number there may be one (the y of a point) or a name (a
    // walker's item "900"): it waits for the call.
    auto waits_for_first = [&](std::size_t i) {
        return !known(0) && read_by_first(*form, i) && reads_as_number(args[i]);
    };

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
        if (number[i] || waits_for_first(i) || !names_checked_item(kinds, id) || !looked_at(i) ||
            is_stand_in(id) || held(id) || has_item_file(id))
            continue;
        // an action that an object's or a character's verb declares, wherever it is read
        const bool action = kinds.has(Argument::action);
        if ((action && declares_action(id)) || is_game_item(id))
            continue;
        if (i == 0)
            item_known = false;
        std::vector<std::string> candidates = all_ids();
        if (action) {
            const std::vector<std::string> actions = all_declared_actions();
            candidates.insert(candidates.end(), actions.begin(), actions.end());
        }
        const std::string problem =
            step + id + " is no item of the game" + did_you_mean(id, candidates);
        if (kinds.has(Argument::may_be_absent_looks_around)) {
            at.warn(problem + ": " + (args.size() > 1 ? args[0] : std::string("the player")) +
                    " turns toward the object clicked last, else toward the pointer");
            continue;
        }
        if (!kinds.has(Argument::may_be_absent))
            ORVANE_FAIL(at.file_name() + ": " + problem);
        at.warn(problem + ": the step does nothing");
    }

    // What the step makes the player or the follower is a character; the player, drawn and
    // walking, one with pictures: one without would stop the game as soon as it is placed.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& id = args[i];
        if (!form->at(i).has(Argument::controlled) || number[i] || !known(i) || !looked_at(i) ||
            is_stand_in(id))
            continue;
        const bool player = form->at(i).has(Argument::needs_skin);
        if (!is_character(id))
            ORVANE_FAIL(at.file_name() + ": " + step + id + " is no character of the game, and " +
                        (player ? "the player" : "the follower") + " must be one" +
                        did_you_mean(id, all_characters()));
        if (!player)
            continue;
        const std::optional<std::string> described = skinless_character(id);
        if (!described)
            continue;
        ORVANE_FAIL(at.file_name() + ": " + step + id + " has no skin (" + *described +
                    "): " + player_needs_skin(id));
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
        if (!looked_at(i) || !misread(i))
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
