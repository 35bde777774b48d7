#include <string>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Logic.h>

namespace Orvane::System {

bool Logic::is_skinless_character(const std::string& id) const {
    return m_content.request<Component::Simple<std::string>>(id, "color") &&
           !m_content.request<Component::Group>(id, "group");
}

bool Logic::function_hide(const Arguments& args) {
    const std::string& id = args[0];
    if (m_content.request<Component::Group>(id, "group"))
        emit(id, "set_hidden"); // the group's images go off at the next animation frame
    else if (!is_skinless_character(id)) // one without a skin is never drawn: nothing to hide
        m_content.get<Component::Image>(id, "image")->on() = false;
    return true;
}

bool Logic::function_stop(const Arguments& args) {
    if (args[0] == "music") {
        emit(Key::music_stop);
        return true;
    }
    const std::string id =
        args[0] == Key::player ? value<Component::Simple<std::string>>(Key::player_name) : args[0];
    emit(id, "stop_animation");
    return true;
}

} // namespace Orvane::System
