#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Orvane {

/// A fixed key of the store: an entity name and a component name, both static text. The keys
/// that systems share are declared once as Store_key constants in Keys.h; Content and
/// System::Base take them wherever they take the two names, and build no string on a lookup.
struct Store_key {
    std::string_view entity;
    std::string_view component;

    /// "entity:component", for messages.
    std::string str() const {
        std::string out;
        out.reserve(entity.size() + 1 + component.size());
        return out.append(entity).append(1, ':').append(component);
    }
};

/// A fixed component name that the store holds under entities it does not know in advance: a
/// game's ids (a timer's start) or names the engine numbers (a notification's marks). The keys
/// that systems share this way are declared once as Component_key constants in Keys.h; a key is
/// built by calling one with its entity, `Key::notification_hidden(entity)`, and builds no string:
/// the Store_key returned views `entity`, so it serves while that name lives (within the call
/// it is made for, as a rule). `component` names the map to walk: `components(key.component)`.
struct Component_key {
    std::string_view component;

    /// entity:component, viewing `entity`.
    constexpr Store_key operator()(std::string_view entity) const { return {entity, component}; }
};

/// The name of `parts` one after another, made with one allocation at most: the helpers that build
/// keys from a game's ids (Keys__built.h) make their names with it.
inline std::string joined_name(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (const std::string_view part : parts)
        size += part.size();
    std::string out;
    out.reserve(size);
    for (const std::string_view part : parts)
        out.append(part);
    return out;
}

} // namespace Orvane
