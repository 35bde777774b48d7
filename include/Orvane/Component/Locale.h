#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include <Orvane/Component/Base.h>

namespace Orvane::Component {

/// One language's translation table: line key to translated line.
class Locale : public Base {
  public:
    Locale(const std::string& entity, const std::string& component);

    std::string str_name() const override { return "Locale"; }

    /// Inserts the pair unless the key is present already: the first line of a key stays.
    void add(const std::string& key, const std::string& line);
    /// The line stored for key, or null when the table has none.
    const std::string* request(const std::string& key) const;
    /// Records that key was asked for and has no line: true the first time for that key,
    /// false afterwards, so that each missing line is reported once per table.
    bool note_missing(const std::string& key);

    std::size_t size() const { return m_lines.size(); }

  private:
    std::unordered_map<std::string, std::string> m_lines;
    std::unordered_set<std::string> m_missing;
};

} // namespace Orvane::Component
