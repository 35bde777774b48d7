#pragma once

#include <string>

namespace Orvane {

/// What a failed fatal check calls: the file and line of the check and its message. For a fault
/// in the game's own files, the place in them instead; a line of 0 names such a file as a whole.
/// A handler may end the process or throw; if it returns, the default handler ends the process.
using Fatal_handler = void (*)(const char* file, int line, const std::string& message);

/// Installs `handler` for every later fatal check and returns the one it replaces; null
/// restores the default. The default writes "<file>:<line>: <message>" to standard error and
/// ends the process with status 1 without running static destructors, so that threads still
/// running (the audio callback) never see the program's objects torn down.
Fatal_handler set_fatal_handler(Fatal_handler handler);

/// What the engine is doing for the game's data, in its author's terms: while one stands
/// (from its construction to its destruction, on the thread that made it), a failed check is
/// reported as its describe() puts it. Contexts nest; the one made last speaks. A fault that
/// names its place in the game's files (fail_in_game_file) passes by every context.
class Fatal_context {
  public:
    Fatal_context();
    virtual ~Fatal_context();
    Fatal_context(const Fatal_context&) = delete;
    Fatal_context& operator=(const Fatal_context&) = delete;

    /// Rewrites a failed check: `file` and `line` come in as the engine source's (the check),
    /// `message` as the check's own; what they hold afterwards is what is reported. Called
    /// with no context standing, so that a check failing in here ends as any other.
    virtual void describe(std::string& file, int& line, std::string& message) const = 0;

  private:
    Fatal_context* m_outer;
};

/// The engine's own work in the middle of work for the game's data (the loading screen drawn
/// while a room is read): while one stands, a failed check is reported as with no context, at
/// its own place, not at the game's file being read.
class Engine_work_context final : public Fatal_context {
  public:
    void describe(std::string& file, int& line, std::string& message) const override;
};

/// Ends the program through the installed fatal handler. Every fatal check of the engine ends
/// here, through ORVANE_CHECK or ORVANE_FAIL, which pass their own file and line; the player
/// never sees the text, authors and tests read it. The standing Fatal_context, if any, first
/// rewrites the place and the message; without one, a message that begins with a place in the
/// game's files (take_game_place) is reported there.
[[noreturn]] void check_impl(const char* file, int line, const std::string& message);

/// Ends the program for a fault in the game's own files found at `file` (named as the game has
/// it: "data/rooms/quay.yaml", a package's file) and `line` in it (0: the file as a whole),
/// through the installed fatal handler. It is reported there whatever Fatal_context stands,
/// never at the engine source that found it: the author mends that file.
[[noreturn]] void fail_in_game_file(const std::string& file, int line, const std::string& message);

/// Takes a place in the game's files from the start of `message` ("data/<path>: " or
/// "data/<path>:<line>: ", a path without blanks): `file` and `line` become that place and
/// `message` what follows it; returns false, changing nothing, for a message that names none.
bool take_game_place(std::string& file, int& line, std::string& message);

/// The default fatal handler: writes "<file>:<line>: <message>" ("<file>: <message>" for line 0)
/// to standard error, flushes every output stream and ends the process with status 1.
[[noreturn]] void exit_on_fatal(const char* file, int line, const std::string& message);

/// Writes "Warning: <message>" as one line to standard error and goes on: for faults in the
/// player's own files (settings, saves), which never stop the game.
void warning(const std::string& message);

} // namespace Orvane

/// Fatal failure, active in every build type: ends the program now through check_impl(), with
/// this file, this line and the message.
#define ORVANE_FAIL(message) ::Orvane::check_impl(__FILE__, __LINE__, (message))

/// Fatal check, active in every build type: when `condition` is false the message is built
/// and the program ends through ORVANE_FAIL.
#define ORVANE_CHECK(condition, message)                                                           \
    do {                                                                                           \
        if (!(condition)) [[unlikely]]                                                             \
            ORVANE_FAIL(message);                                                                  \
    } while (false)
