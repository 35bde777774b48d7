/*
 * Holds helpers shared by the systems built on Base: the game status lookup, the choice of ground
 * map per entity, translation of lines through the locale table, and the camera view. Translation
 * falls back to the line as written and warns through the table's missing-line record.
 */
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Ground_map.h>
#include <Orvane/Component/Locale.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Base.h>
#include <Orvane/Utils/error.h>

namespace Orvane::System {

std::shared_ptr<Component::Status> Base::status() const {
    return m_content.request<Component::Status>(Fast_access_component::GAME_STATUS);
}

// The second map is used only when the entity's "uses_2nd_map" flag exists and is true. The result
// comes from request, so it may be empty when the background has no such map.
std::shared_ptr<Component::Ground_map> Base::ground_map_of(const std::string& id) const {
    auto second = m_content.request<Component::Boolean>(id, "uses_2nd_map");
    return m_content.request<Component::Ground_map>(
        "background", second && second->value() ? "2nd_ground_map" : "ground_map");
}

std::string Base::locale(const std::string& line) const {
    auto table = m_content.request<Component::Locale>(Key::game_locale);
    // Without a locale table, every line passes through unchanged and no warning is given.
    if (!table)
        return line;
    if (const std::string* translated = table->request(line))
        return *translated;
    // An author's omission never stops the player: the line shows as written, and the author
    // hears of it once per line and language, not in every frame that shows it.
    if (table->note_missing(line)) {
        auto current = m_content.request<Component::Simple<std::string>>(
            Fast_access_component::GAME_CURRENT_LOCALE);
        warning("data/locale.yaml: the line \"" + line + "\" has no " +
                (current ? current->value() : std::string("current language")) +
                " translation; it is shown untranslated");
    }
    return line;
}

// Translates the string stored in the given component. It uses get rather than request, unlike the
// other lookups.
std::string Base::locale_get(std::string_view entity, std::string_view component) const {
    return locale(m_content.get<Component::Simple<std::string>>(entity, component)->value());
}

// Pairs the camera position with its zoom, read from the fast-access components.
View camera_view(const Content& content) {
    return {content.value<Component::Position>(Fast_access_component::CAMERA_POSITION),
            content.value<Component::Simple<double>>(Fast_access_component::CAMERA_ZOOM)};
}

} // namespace Orvane::System
