/*
 * Stores text lines by key, and hands out a pointer into the map, or null for an unknown key;
 * note_missing is true only the first time a key is noted.
 */
#include <Orvane/Component/Locale.h>

namespace Orvane::Component {

Locale::Locale(const std::string& entity, const std::string& component) : Base(entity, component) {
    m_lines.max_load_factor(1.0f);
}

// emplace keeps the line already stored under a key.
void Locale::add(const std::string& key, const std::string& line) { m_lines.emplace(key, line); }

const std::string* Locale::request(const std::string& key) const {
    auto it = m_lines.find(key);
    return it == m_lines.end() ? nullptr : &it->second;
}

bool Locale::note_missing(const std::string& key) { return m_missing.insert(key).second; }

} // namespace Orvane::Component
