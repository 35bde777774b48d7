/*
 * Fails once the data are loaded if a required text entry the game will show lacks its text, or an
 * icon where one is needed. Menus count unless the game_no_menu signal stands, and achievements
 * count only when their list exists and is not empty. Entries lacking text and entries lacking
 * only an icon are gathered into two lists, reported together in one fatal message.
 */
#include <string>
#include <vector>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/System/Required_texts.h>
#include <Orvane/Utils/error.h>

namespace Orvane::System {

namespace {

// Joins with ", ": {"a", "b"} gives "a, b", and no ids give an empty string.
std::string joined(const std::vector<std::string>& ids) {
    std::string out;
    for (const std::string& id : ids)
        out += (out.empty() ? "" : ", ") + id;
    return out;
}

} // namespace

void File_IO::check_required_texts() const {
    const bool menus = !signal(Key::game_no_menu);
    auto listed = m_content.request<Component::Vector<std::string>>(Key::achievements_list);
    const bool achievements = listed && !listed->value().empty();
    auto has_text = [this](const std::string& id) {
        return m_content.request<Component::Simple<std::string>>(id, "text") != nullptr;
    };

    std::vector<std::string> texts;
    std::vector<std::string> icons;
    for (const Required_text& r : required_texts()) {
        const std::string id(r.id);
        const bool lacks_icon = Required_text::needed(r.icon, menus, achievements) &&
                                !m_content.request<Component::Image>(Key::icon(id), "image");
        // an entry missing whole is named once, with what it lacks
        if (Required_text::needed(r.text, menus, achievements) && !has_text(id))
            texts.push_back(lacks_icon ? id + " (with an icon)" : id);
        else if (lacks_icon)
            icons.push_back(id);
    }
    if (texts.empty() && icons.empty())
        return;

    std::string message = "data/init.yaml: ";
    if (!texts.empty())
        message += "the list text lacks entries the game shows: " + joined(texts);
    // The "; " separator appears only when both lists are non-empty, so the message is always a
    // single line.
    if (!icons.empty())
        message += std::string(texts.empty() ? "" : "; ") +
                   "these entries of the list text need an icon: " + joined(icons);
    ORVANE_FAIL(message);
}

} // namespace Orvane::System
