#pragma once

// The game's file being read, as a failed check names it: the reads of the init file, the
// locale file, the rooms and the items' files stand one while they work.

#include <string>
#include <utility>

#include <Orvane/Utils/error.h>

namespace Orvane::System {

/// Stands while one of the game's files (`path`, "data/rooms/quay.yaml") is read: a failed
/// check is reported at the place in the game's files that its message begins with
/// ("data/rooms/quay.yaml:3: required key ..." at data/rooms/quay.yaml, line 3), else at the file
/// being read as a whole, with its message; never at the engine source that checked it. Reads
/// nest (a room reads its items' files): the file read last speaks.
class Reading_game_file final : public Fatal_context {
  public:
    explicit Reading_game_file(std::string path) : m_path(std::move(path)) {}
    void describe(std::string& file, int& line, std::string& message) const override;

  private:
    std::string m_path;
};

} // namespace Orvane::System
