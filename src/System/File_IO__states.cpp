/*
 * Builds, for one item, the component that picks a value by the item's current state, from a list
 * of states that the caller's callback reads one by one.
 */
#include <functional>
#include <memory>
#include <string>

#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/System/File_IO.h>

namespace Orvane::System {

using Third_party::Yaml;

std::shared_ptr<Component::Simple_conditional<std::string>> File_IO::read_states(
    const std::string& id, const std::string& component,
    const std::shared_ptr<Component::Simple<std::string>>& state, const Yaml::Node& states,
    bool default_saved,
    const std::function<std::shared_ptr<Component::Base>(const std::string& state_id,
                                                         const Yaml::Node& entry)>& read) {
    std::shared_ptr<Component::Simple_conditional<std::string>> choices;
    const Yaml::Node& list = states.list();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Yaml::Node& entry = list[i];
        const std::string state_id = entry["id"].string();
        // The first entry is the default: an empty state takes its id and, unless default_saved,
        // counts as unaltered, so write_states leaves it out of a save.
        if (i == 0) {
            if (state->value().empty()) {
                state->set(state_id);
                if (!default_saved)
                    state->mark_as_unaltered();
            }
            choices =
                m_content.set<Component::Simple_conditional<std::string>>(id, component, state);
        }
        choices->add(state_id, read(state_id, entry));
    }
    // Null for an empty list, since the component is made only at the first entry.
    return choices;
}

} // namespace Orvane::System
