#pragma once

// How the verb entries of an object or a character are laid out, and the actions they name: one
// walk and one naming, shared by the readers of objects and characters, which build the
// actions, and by the reference index, which learns what steps may name.

#include <functional>
#include <string>
#include <vector>

#include <Orvane/Third_party/Yaml.h>

namespace Orvane::System {

/// The entity of the action that verb entry `entry` (a mapping) of item `id` files its steps
/// under: <id>_<verb>, or <id>_<verb>_<object> when the entry names the object it is for (an
/// item's reaction on an object).
std::string verb_action_entity(const std::string& id, const std::string& verb,
                               const Third_party::Yaml::Node& entry);

/// Calls `each` with every verb entry of the item description `item`, in the order the readers
/// read them: for each verb of the game that `item` has, its entry; for "inventory", each entry
/// of its list. An entry may itself be a list of entries by state.
void each_verb_entry(
    const Third_party::Yaml::Node& item,
    const std::function<void(const char* verb, const Third_party::Yaml::Node& entry)>& each);

/// One entry that files an action: a verb's own entry, or one entry of its list by state.
struct Verb_entry_action {
    /// the entry: a mapping (a key with nothing after it, or an empty list, stands for one
    /// without keys)
    const Third_party::Yaml::Node& entry;
    /// the entity of the action it files, see verb_action_entity
    std::string action;
    /// whether it gives that action steps (an "effect"): an entry without gives none, even
    /// with a "state", so that the verb falls to the default reaction, or to nothing in that
    /// state
    bool has_steps;
};

/// What verb entry `entry` of item `id` files: each entry of a list by state (a list that is not
/// empty), or the entry itself, in the order they are read. A list by state also files each of
/// its entries' actions under its state in the action <id>_<verb> (`by_state`), so that an entry
/// for an object plays under that name too. An entry, or an entry of such a list, written as a
/// single value would give the verb nothing: fatal, naming its file, line and key and the
/// mapping to write.
struct Verb_entry_actions {
    /// <id>_<verb> for a list by state; empty for one entry
    std::string by_state;
    std::vector<Verb_entry_action> entries;
};
Verb_entry_actions verb_entry_actions(const std::string& id, const char* verb,
                                      const Third_party::Yaml::Node& entry);

/// Calls `each` with every action that the verb entries of item `id` (description `item`) name,
/// and the entry that files it: each entry's own action, and the action of its list by state
/// (see verb_entry_actions). The readers build from verb_entry_actions what the reference index
/// learns from here.
void each_verb_action(
    const std::string& id, const Third_party::Yaml::Node& item,
    const std::function<void(const std::string& action, const Verb_entry_action& named)>& each);

} // namespace Orvane::System
