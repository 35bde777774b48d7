#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace Orvane::Test {

/// The threads this process runs, itself included.
inline int running_threads() {
    namespace fs = std::filesystem;
    std::error_code failed;
    int count = 0;
    for (fs::directory_iterator task("/proc/self/task", failed);
         !failed && task != fs::directory_iterator(); task.increment(failed))
        ++count;
    return count;
}

/// While it lives, a death test runs its statement in a child forked from this process where it
/// stands, rather than in a copy of the test program started anew, which runs the test again up
/// to the statement: a table of statements whose test starts SDL or packs data first saves that
/// for each row, and a sanitized program, which takes about half a second to start, that too.
/// Forking is safe only while this process runs no other thread (one might hold a lock that
/// the child then waits for forever): with another thread running when it is made, it changes
/// nothing. Make it after the test has set up what its statements share.
class Forked_death_tests {
  public:
    Forked_death_tests() : m_style(GTEST_FLAG_GET(death_test_style)) {
        if (running_threads() == 1)
            GTEST_FLAG_SET(death_test_style, "fast");
    }
    ~Forked_death_tests() { GTEST_FLAG_SET(death_test_style, m_style); }
    Forked_death_tests(const Forked_death_tests&) = delete;
    Forked_death_tests& operator=(const Forked_death_tests&) = delete;

  private:
    std::string m_style;
};

} // namespace Orvane::Test
