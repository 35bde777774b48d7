#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace Orvane::Test {

/// Sets an environment variable (or, for a null value, unsets it) for one test and puts the
/// old value back when destroyed.
class Scoped_env {
  public:
    Scoped_env(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Scoped_env() {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    Scoped_env(const Scoped_env&) = delete;
    Scoped_env& operator=(const Scoped_env&) = delete;

  private:
    std::string m_name;
    std::optional<std::string> m_old;
};

} // namespace Orvane::Test
