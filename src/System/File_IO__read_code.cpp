/*
 * Reads one code lock into the store. It files three sounds, a Code component and a state string.
 * For each state it files a window image, plus a keypad image placed in a conditional that follows
 * the same state. It then adds the buttons and the answer sequence, checks that the answer uses
 * only button values, and files the on_success steps as the lock's action. A global lock passes
 * that flag on to its companion entities.
 */
#include <memory>
#include <string>
#include <vector>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Code.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Music.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/helpers.h>

#include "File_IO__references.h"

namespace Orvane::System {

using Component::Collision_type;
using Third_party::Yaml;

void File_IO::read_code(const std::string& id, const Yaml::Node& node) {
    // The button, success and failure sounds go under the button entity and the "_success" and
    // "_failure" entities, the same ones the global marking at the end walks over.
    m_content.set<Component::Sound>(
        Key::button(id), "sound", packaged_file(node["button_sound"], "sounds", "effects", "ogg"));
    m_content.set<Component::Sound>(
        id + "_success", "sound", packaged_file(node["success_sound"], "sounds", "effects", "ogg"));
    m_content.set<Component::Sound>(
        id + "_failure", "sound", packaged_file(node["failure_sound"], "sounds", "effects", "ogg"));

    auto code = m_content.set<Component::Code>(id, "code");
    // get_or_set keeps a state already in the store; the empty string is used only when there is
    // none.
    auto state = m_content.get_or_set<Component::Simple<std::string>>(id, "state", "");

    using Conditional = Component::Simple_conditional<std::string>;
    // Left null until window_of first runs, then created once and shared by every later state, so
    // all keypads hang off one conditional keyed by the lock's state.
    std::shared_ptr<Conditional> keypads;
    // one state: the lock's window, and its keypad filed beside it
    const auto window_of = [&](const std::string& state_id,
                               const Yaml::Node& entry) -> std::shared_ptr<Component::Base> {
        if (!keypads)
            keypads = m_content.set<Conditional>(Key::button(id), "image", state);
        // skin needs at least two pictures: the first is the window, the second the keypad.
        const Yaml::Node& skin = list_of(entry, id, "skin", 2);

        auto window = std::make_shared<Component::Image>(
            id, "conditional_image", packaged_file(skin[0], "images", "windows", "png"),
            Config::INTERFACE_BACK, Collision_type::BOX);
        // Both pictures are centred on their origin and placed at (960, 540), so window and keypad
        // share one centre point; the position is set again for each state with the same value.
        window->set_relative_origin(0.5, 0.5);
        window->on() = false;
        m_content.set<Component::Absolute_position>(id, "position", Point(960, 540), true);

        auto keypad = std::make_shared<Component::Cropped>(
            Key::button(id), "conditional_image",
            packaged_file(skin[1], "images", "windows", "png"), Config::INTERFACE_ITEMS);
        keypad->set_relative_origin(0.5, 0.5);
        keypad->on() = false;
        m_content.set<Component::Absolute_position>(Key::button(id), "position", Point(960, 540),
                                                    true);

        // The keypad is filed under the same state id that read_states uses for the returned
        // window, so one state value picks both.
        keypads->add(state_id, keypad);
        return window;
    };
    read_states(id, "image", state, node["states"], true, window_of);

    const Yaml::Node& buttons = node["buttons"].list();
    std::vector<std::string> values;
    // Every button value is collected in values so the answer can be checked against them; the
    // four coordinates go to add_button in the order listed.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Yaml::Node& at = list_of(buttons[i], id, "coordinates", 4);
        values.push_back(buttons[i]["value"].string());
        code->add_button(values.back(), at[0].integer(), at[1].integer(), at[2].integer(),
                         at[3].integer());
    }
    const Yaml::Node& answer = node["answer"].list();
    // Answer items are added in the listed order; with buttons "1", "2" and "3", an answer of "1",
    // "4" stops at "4" and suggests a close button value.
    for (std::size_t i = 0; i < answer.size(); ++i) {
        const std::string& value = answer[i].string();
        // no press could ever enter it
        if (!contains(values, value))
            ORVANE_FAIL(answer[i].file_name() + ": " + answer[i].path + ": no button of " + id +
                        " has the value " + value + ": the lock could never open" +
                        did_you_mean(value, values));
        code->add_answer_item(value);
    }

    // The on_success steps become the lock's "action" component.
    auto action = std::make_shared<Component::Action>(id, "action");
    read_steps(node["on_success"], *action, true);
    m_content.set(action);

    // The sounds and the button entity of a global lock are marked global as well.
    if (signal(id, "is_global"))
        for (const char* part : {"_failure", "_success", "_button"})
            emit(id + part, "is_global");
}

} // namespace Orvane::System
