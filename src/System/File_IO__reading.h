#pragma once

// The game's file being read, as a failed check names it: the reads of the init file, the
// locale file, the rooms and the items' files stand one while they work.

#include <string>
#include <utility>

#include <Orvane/Utils/error.h>

namespace Orvane::System {

/// Stands while one of the game's files (`path`, "data/rooms/quay.yaml") is read. A check
/// about the game's data begins its message with its place in the game's files, and is
/// reported there ("data/rooms/quay.yaml:3: required key ..." at data/rooms/quay.yaml, line 3),
/// never at the engine source that checked it. Any other failed check is the engine's own
/// fault: it keeps its source and line, and its message says which file was being read
/// ("include/Orvane/Content.h:<line>: Cannot find x:y (while reading data/rooms/quay.yaml)").
/// Reads nest (a room reads its items' files): the file read last speaks.
class Reading_game_file final : public Fatal_context {
  public:
    explicit Reading_game_file(std::string path) : m_path(std::move(path)) {}
    void describe(std::string& file, int& line, std::string& message) const override;

  private:
    std::string m_path;
};

} // namespace Orvane::System
