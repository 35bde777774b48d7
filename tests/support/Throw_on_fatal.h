#pragma once

// Fatal checks carried out as exceptions, for the tests, benchmarks and fuzz targets that go on
// after a check fails.

#include <stdexcept>
#include <string>

#include <Orvane/Utils/error.h>

namespace Orvane::Test {

/// A failed fatal check: what() is the check's message; where() is "file:line" of the check
/// ("file" alone for one of the game's files as a whole); text() is both as the default handler
/// writes them, "where: what".
class Fatal_check : public std::runtime_error {
  public:
    Fatal_check(const char* file, int line, const std::string& message)
        : std::runtime_error(message),
          m_where(line > 0 ? std::string(file) + ":" + std::to_string(line) : std::string(file)) {}
    const std::string& where() const { return m_where; }
    std::string text() const { return m_where + ": " + what(); }

  private:
    std::string m_where;
};

/// The fatal handler that throws Fatal_check instead of ending the program.
[[noreturn]] inline void throw_on_fatal(const char* file, int line, const std::string& message) {
    throw Fatal_check(file, line, message);
}

/// Installs throw_on_fatal for its lifetime, then puts the previous handler back.
class Throwing_fatal_checks {
  public:
    Throwing_fatal_checks() : m_previous(set_fatal_handler(throw_on_fatal)) {}
    ~Throwing_fatal_checks() { set_fatal_handler(m_previous); }
    Throwing_fatal_checks(const Throwing_fatal_checks&) = delete;
    Throwing_fatal_checks& operator=(const Throwing_fatal_checks&) = delete;

  private:
    Fatal_handler m_previous;
};

} // namespace Orvane::Test
