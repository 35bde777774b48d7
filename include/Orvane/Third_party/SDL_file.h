#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

struct SDL_RWops;

namespace Orvane::Third_party {

/// The engine's only access to files and memory streams, over SDL's read/write streams, and
/// to its two folders: the executable's folder and the per-user folder.
class SDL_file {
  public:
    /// An open stream and its size in bytes when it was opened; a null handle means nothing is
    /// open (size 0). A plain value: copies refer to the same stream.
    struct Asset {
        SDL_RWops* handle = nullptr;
        std::size_t size = 0;

        explicit operator bool() const { return handle != nullptr; }
    };

    /// Opens a disk file. For reading, only a regular file opens (a directory, a FIFO or a
    /// device does not, and never blocks); one that cannot be opened gives an empty asset
    /// without a message. For writing, the bytes go to a temporary file of this stream's own
    /// beside `path` (path + "." and six random characters, made by mkstemp, mode 0600), which
    /// is flushed to the disk and renamed over `path` when the stream closes after every write
    /// succeeded, and the folder is flushed after the rename. A crash, a failed write or a power
    /// loss thus leaves the previous file or the new one whole, and two writers of one file at
    /// once leave the whole file of one of them. A file that cannot be created is fatal:
    /// "Can't open <path>, <SDL error>".
    static Asset open(const std::string& path, bool write);
    /// A path given as a literal (the bool keeps it apart from the memory overload).
    static Asset open(const char* path, std::same_as<bool> auto write) {
        return open(std::string(path), static_cast<bool>(write));
    }

    /// A read-only stream over `size` bytes that stay owned by the caller. Zero bytes give a
    /// valid empty stream; an empty asset only when SDL refuses the memory.
    static Asset open(const void* data, std::size_t size);

    /// Reads up to `size` bytes; returns the count read (0 at the end or on error).
    static std::size_t read(Asset asset, void* buffer, std::size_t size);

    /// Writes `text` up to its terminating NUL; returns the count written.
    static std::size_t write(Asset asset, const char* text);

    /// The current position, -1 on error.
    static std::int64_t tell(Asset asset);

    /// Moves to an absolute position; returns the new position, -1 on error.
    static std::int64_t seek(Asset asset, std::size_t position);

    /// Closes the stream. A failing close (for a written file: a failed write, flush or the
    /// final rename, after which the previous file is still in place) is fatal: "Can't close
    /// file, <SDL error>; <path> is left as it was".
    static void close(Asset asset);

    /// Puts `bytes` into the file `path` whole, through the same temporary file as a stream
    /// opened for writing: the previous file is replaced only once every byte, the flush and
    /// the rename succeeded. Never fatal: false when the temporary file cannot be created or a
    /// write, the flush or the rename fails (a full disk, a read-only folder, a directory in
    /// the way) or when `path` is empty (no per-user folder); the previous file is then left
    /// as it was, no temporary file remains, and SDL_GetError() tells why.
    static bool replace(const std::string& path, const std::string& bytes);

    /// Why `path` cannot be read as a file although something is there: "a directory",
    /// "a FIFO", "a socket", "a device", "a symbolic link to " one of those, "a symbolic link
    /// that leads nowhere", "a symbolic link that leads back to itself" or "unreadable
    /// (<reason>)". Empty when nothing is there or when it is a readable regular file (or a
    /// link to one).
    static std::string not_a_file(const std::string& path);

    /// Removes what killed writers of `path` left behind: the regular files beside it named
    /// after it, '.', and six letters or digits (the temporary files of open(path, true)).
    /// Returns how many were removed; an empty `path` removes nothing.
    static int remove_temporaries(const std::string& path);

    /// The machine's memory in bytes, 0 when unknown: a file larger than this cannot be read
    /// whole into memory, and is refused before anything is allocated for it.
    static std::size_t memory_size();

    /// The executable's folder, ending with the path separator.
    static std::string base_path();

    /// The names of the per-user folder of a game that names none.
    static constexpr const char* default_organisation = "quenlo";
    static constexpr const char* default_game = "velmoor-demo";

    /// Makes the per-user folder <user data folder>/<organisation>/<game>/ from now on, until
    /// named again (a game's init file may name its own; every game starts with the default
    /// names). Fatal when either name is not a folder name (see folder_name_problem).
    static void name_user_folder(const std::string& organisation, const std::string& game);
    /// The names given to name_user_folder: organisation, then game.
    static std::pair<std::string, std::string> user_folder();
    /// Why `name` cannot name one folder of the per-user folder's path: "is empty", "is . or
    /// ..", "holds a path separator" or "holds a control character"; empty when it can.
    static std::string folder_name_problem(const std::string& name);

    /// The per-user folder, created when missing and ending with the path separator. Empty
    /// when it cannot be made (a read-only or full disk, a file in the way, no HOME): the
    /// first failure, and each failure with another reason, is warned about, "No per-user
    /// folder (<reason>); settings and saves are not kept", and the game runs without them.
    static std::string pref_path();
    /// <per-user folder><name>; empty when there is no per-user folder (see pref_path).
    static std::string pref_file(const std::string& name);
    /// Where pref_path() puts the per-user folder, worked out as SDL does on this system
    /// ($XDG_DATA_HOME/<organisation>/<game>/, else $HOME/.local/share/<organisation>/<game>/)
    /// without making or looking at anything; empty when neither variable is set.
    static std::string planned_pref_path();
    /// Why the folder planned_pref_path() names could not be made, looked at without making
    /// anything: the deepest part of its path that exists is "<part> is not a folder", or, with
    /// folders still to be made in it, "<part> cannot be written (<system's reason>)"; empty
    /// when nothing is seen in the way, and when no folder is planned.
    static std::string planned_pref_problem();

  private:
    static std::string m_organisation;
    static std::string m_game;
    /// The reason of the last failure to make the per-user folder that was warned about;
    /// cleared once the folder is made.
    static std::string m_unavailable;
    /// The per-user folder pref_path() last made or found, and planned_pref_path() then: while
    /// the plan is the same and the folder still stands, it is only looked at again.
    static std::string m_made_path;
    static std::string m_made_for;
};

} // namespace Orvane::Third_party
