#pragma once

// How the verb entries of an object or a character are laid out, and the actions they name: one
// walk and one naming, shared by the readers of objects and characters, which build the
// actions, and by the reference index, which learns what steps may name.

#include <functional>
#include <string>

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

/// Calls `each` with every action that the verb entries of item `id` (description `item`) name,
/// one call per entry that is a mapping (an entry by state counts on its own): the action's
/// entity, the entry, and whether the entry gives it steps (an "effect"). An action that no
/// entry gives steps to is none: a verb entry with a label or a state only leaves the verb to
/// the default reaction, or to nothing in that state.
void each_verb_action(
    const std::string& id, const Third_party::Yaml::Node& item,
    const std::function<void(const std::string& action, const Third_party::Yaml::Node& entry,
                             bool has_steps)>& each);

} // namespace Orvane::System
