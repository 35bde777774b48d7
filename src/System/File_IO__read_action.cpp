/*
 * Reads an action entry into the "action" component of entity id, in one of three shapes. A states
 * list chooses the script by the entity's state, and a modes list chooses it by the interface's
 * input mode (Mouse, Touchscreen or Gamepad). Otherwise the entry's own effect is the single
 * action. Every script is read by read_steps from an entry's effect.
 */
#include <memory>
#include <string>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/Utils/error.h>

namespace Orvane::System {

using Third_party::Yaml;

namespace {

// The input mode the id of a "modes" entry names.
Input_mode input_mode(const Yaml::Node& id) {
    // Any name other than the three stops reading with an error that names the file.
    const std::string& name = id.string();
    if (name == "Mouse")
        return Input_mode::MOUSE;
    if (name == "Touchscreen")
        return Input_mode::TOUCHSCREEN;
    ORVANE_CHECK(name == "Gamepad", id.file_name() + ": Invalid mode " + name);
    return Input_mode::GAMEPAD;
}

} // namespace

void File_IO::read_action(const std::string& id, const Yaml::Node& node) {
    if (node.has("label"))
        m_content.set<Component::Simple<std::string>>(id, "label", node["label"].string());

    // Each call builds a new Action for id from the given entry's effect.
    auto new_action = [&](const Yaml::Node& entry) {
        auto action = std::make_shared<Component::Action>(id, "action");
        read_steps(entry["effect"], *action, true);
        return action;
    };

    if (node.has("states")) {
        node.ignore("modes", "beside states: the action's state chooses the script");
        node.ignore("effect", "beside states: each state has its own effect");
        // get_or_set keeps a state that is already stored, with "" only as the initial value.
        auto state = m_content.get_or_set<Component::Simple<std::string>>(id, "state", "");
        // the default state counts as a change: saves record it even before a script runs
        const bool read =
            read_states(id, "action", state, node["states"], true,
                        [&](const std::string&,
                            const Yaml::Node& entry) -> std::shared_ptr<Component::Base> {
                            return new_action(entry);
                        }) != nullptr;
        if (!read) // a list without entries still gives the item its action
            m_content.set<Component::Simple_conditional<std::string>>(id, "action", state);
    } else if (node.has("modes")) {
        node.ignore("effect", "beside modes: each input mode has its own effect");
        auto mode = m_content.request<Component::Simple<Input_mode>>(
            Fast_access_component::INTERFACE_INPUT_MODE);
        // The input mode component must exist before any action with modes is read.
        ORVANE_CHECK(mode, "Cannot find Interface:input_mode while reading the action " + id);
        auto action = m_content.set<Component::Simple_conditional<Input_mode>>(id, "action", mode);
        const Yaml::Node& modes = node["modes"].list();
        for (std::size_t i = 0; i < modes.size(); ++i)
            action->add(input_mode(modes[i]["id"]), new_action(modes[i]));
    } else {
        m_content.set(new_action(node));
    }
}

} // namespace Orvane::System
