/*
 * Loads the game's package files into memory and indexes every entry by name, so that the engine
 * opens entries from memory instead of from disk. init reads each package whole, then load walks
 * each buffer with index_package, which records for each entry its buffer, offset, compressed and
 * raw sizes and, for images, the tile dimensions and pixel format. Both open overloads then
 * decompress LZ4 blocks straight out of those buffers. The buffers and the map are static and
 * shared, and every offset in the map points into buffers, so buffers must not change after load.
 * request_entry builds a private index from a folder of its own and leaves the shared state alone.
 */
#include <algorithm>
#include <charconv>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Assets/Splitter.h>
#include <Orvane/Third_party/LZ4.h>
#include <Orvane/Third_party/SDL_file.h>
#include <Orvane/Third_party/SDL_pixel_format.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/little_endian.h>

namespace Orvane {

using Third_party::SDL_file;

// Prefix that local_file_name puts before every name, in local mode and for package paths alike.
std::string Packaged_asset_manager::folder_name;
// One buffer per package, in the order of packages, so an entry's buffer_id indexes both.
std::vector<std::vector<char>> Packaged_asset_manager::buffers;
// Image records add extra keys here: one per tile, ".HL" tile variants, a ".mask" entry and the
// bare ".png" key.
std::unordered_map<std::string, Packaged_asset_info> Packaged_asset_manager::package_asset_map;

namespace {

// A record name holding this is an image stored in tiles; its key keeps the text before the marker
// and adds ".png", e.g. "images/objects/rope.sdl_surface.lz4" becomes "images/objects/rope.png".
constexpr std::string_view image_marker = ".sdl_surface.lz4";
// Matched as substrings anywhere in the key; images under these folders also carry highlight tiles
// and a mask block.
constexpr std::array<std::string_view, 4> masked_folders = {"images/objects", "images/interface",
                                                            "images/inventory", "images/masks"};

// Reads little-endian fields from a package buffer, never past its end.
class Cursor {
  public:
    // Keeps a raw pointer into `buffer`, so the vector must outlive the cursor and must not be
    // resized meanwhile.
    explicit Cursor(const std::vector<char>& buffer)
        : m_data(reinterpret_cast<const unsigned char*>(buffer.data())), m_size(buffer.size()) {}

    std::size_t position() const { return m_position; }
    // Cannot underflow: each method checks left() before moving m_position.
    std::size_t left() const { return m_size - m_position; }

    // On a short buffer it returns false with both `value` and the position unchanged, so the
    // caller's error offset is still the field's start.
    bool read(std::uint64_t& value, std::size_t bytes) {
        if (left() < bytes)
            return false;
        value = read_little_endian(m_data + m_position, bytes);
        m_position += bytes;
        return true;
    }

    bool text(std::string& value, std::size_t bytes) {
        if (left() < bytes)
            return false;
        value.assign(reinterpret_cast<const char*>(m_data + m_position), bytes);
        m_position += bytes;
        return true;
    }

    bool skip(std::size_t bytes) {
        if (left() < bytes)
            return false;
        m_position += bytes;
        return true;
    }

  private:
    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

// An LZ4 block yields at most about 255 bytes per stored byte; larger claims are corrupt and
// must not become allocations.
bool plausible_block(std::uint64_t size, std::uint64_t compressed) {
    // For example, 10 compressed bytes may claim at most 2805. Compressed sizes come from 4-byte
    // fields, so the product cannot overflow 64 bits.
    return size <= compressed * 255 + 255;
}

Packaged_asset_manager::Index_error broken(std::size_t offset, std::string reason) {
    return {offset, std::move(reason)};
}

// The package's path under folder_name, e.g. packages[0] with ".data" appended.
std::string package_file(std::size_t id) {
    return Packaged_asset_manager::local_file_name(
        std::string(Packaged_asset_manager::packages[id]) + ".data");
}

// "<key> (package <file>)": what messages about one entry quote.
std::string entry_in_package(const std::string& key, const Packaged_asset_info& info) {
    return key + " (package " + package_file(info.buffer_id) + ")";
}

// Reads the whole of the opened package file `file` into `contents` and closes it. Returns
// what kept it from being read whole, or nothing: words that follow the package's file.
std::optional<std::string> read_package(Packaged_asset& file, std::vector<char>& contents) {
    if (!file)
        return "the package is missing or unreadable";
    const std::size_t size = file.size();
    const std::size_t memory = SDL_file::memory_size();
    const std::string too_large = "the package is missing or unreadable: its " +
                                  std::to_string(size) + " bytes do not fit in memory";
    // A memory size of 0 means it is unknown, and the check is skipped; otherwise a package as
    // large as memory is refused before any allocation.
    if (memory != 0 && size >= memory) {
        file.close();
        return too_large;
    }
    // resize can throw bad_alloc or length_error; both are reported as not fitting in memory.
    try {
        contents.resize(size);
    } catch (const std::exception&) {
        file.close();
        return too_large;
    }
    // On a short read, the message quotes how far reading got.
    const std::size_t done = file.read_whole(contents.data(), size);
    file.close();
    if (done != size)
        return "the package could only be read up to offset " + std::to_string(done) + " of " +
               std::to_string(size);
    return std::nullopt;
}

} // namespace

// Each record is a 1-byte name length, the name, then a body chosen by the name, and a 0 length
// ends the package. Returns the first error with its offset, leaving `index` holding whatever was
// added before it. Because try_emplace never overwrites, the first record with a given key wins,
// across packages as well when they are indexed in id order.
std::optional<Packaged_asset_manager::Index_error>
Packaged_asset_manager::index_package(const std::vector<char>& buffer, std::size_t buffer_id,
                                      std::unordered_map<std::string, Packaged_asset_info>& index) {
    Cursor in(buffer);
    std::uint64_t value = 0;
    std::string name;

    // Steps over one LZ4 block of `compressed` bytes and indexes it under `key`.
    auto add_block = [&](const std::string& key, std::uint64_t compressed, std::uint64_t size,
                         std::uint16_t width, std::uint16_t height,
                         std::uint32_t format) -> std::optional<Index_error> {
        // The caller has already read the size field, so this is where the compressed bytes start.
        const std::size_t offset = in.position();
        // an LZ4 block is never empty, and a compressed size of 0 would mark a raw entry
        if (compressed == 0)
            return broken(offset, "block of " + key + " is empty");
        // a tile's size follows from the image header: a corrupt header claims huge tiles
        if (!plausible_block(size, compressed))
            return broken(offset, "block of " + key + " claims " + std::to_string(size) +
                                      " bytes from " + std::to_string(compressed));
        // Checked only after the size checks, so a bad claim is reported as such rather than as a
        // run past the end.
        if (!in.skip(compressed))
            return broken(offset, "block of " + std::to_string(compressed) + " bytes for " + key +
                                      " runs past the end (" + std::to_string(in.left()) +
                                      " bytes left)");
        index.try_emplace(
            key, Packaged_asset_info{buffer_id, offset, compressed, size, width, height, format});
        return std::nullopt;
    };

    for (;;) {
        const std::size_t record = in.position();
        // A 1-byte length limits names to 255 bytes and keeps 0 free as the closing marker.
        if (!in.read(value, 1))
            return broken(record, "the package ends without its closing 0 byte");
        if (value == 0) {
            // The closing byte ends the package: anything after it is damage (a zeroed first
            // record, bytes appended by hand), never entries to skip silently.
            if (in.left() != 0)
                return broken(in.position(), std::to_string(in.left()) +
                                                 " bytes follow the closing 0 byte at offset " +
                                                 std::to_string(record));
            return std::nullopt;
        }
        if (!in.text(name, value))
            return broken(record,
                          "record name of " + std::to_string(value) + " bytes runs past the end");

        if (const auto marker = name.find(image_marker); marker != std::string::npos) {
            const std::string key = name.substr(0, marker) + ".png";
            const std::size_t header = in.position();
            std::uint64_t width = 0, height = 0, format = 0;
            // Header: 2-byte width, 2-byte height, 4-byte pixel format, so each side is at most
            // 65535.
            if (!in.read(width, 2) || !in.read(height, 2) || !in.read(format, 4))
                return broken(header, "image header of " + key + " is cut short");
            const auto pixel_format = static_cast<std::uint32_t>(format);
            // Tile sizes below assume 4 bytes per pixel, so other formats are refused here.
            if (Third_party::pixel_format_bytes(pixel_format) != 4)
                return broken(header + 4, "image " + key + " has pixel format " +
                                              std::to_string(pixel_format) +
                                              ", which is not a known 4-byte format");
            const auto w = static_cast<unsigned int>(width);
            const auto h = static_cast<unsigned int>(height);
            // Pictures whose key ends in "_map.png" are stored as one block covering the whole
            // image.
            const bool single = key.ends_with("_map.png");
            const bool masked = std::any_of(
                masked_folders.begin(), masked_folders.end(),
                [&](std::string_view folder) { return key.find(folder) != std::string::npos; });
            const unsigned int columns = single ? 1 : Splitter::nb_sub(w);
            const unsigned int rows = single ? 1 : Splitter::nb_sub(h);
            // Blocks are read with columns in the outer loop and rows in the inner one; the
            // package must store them in that same order.
            for (unsigned int x = 0; x < columns; ++x)
                for (unsigned int y = 0; y < rows; ++y) {
                    const Splitter::Rect tile =
                        single ? Splitter::Rect{0, 0, w, h} : Splitter::rect(w, h, x, y);
                    // Widened to 64 bits before multiplying; a 256x256 tile needs 262144 bytes.
                    const std::uint64_t size = std::uint64_t{tile.w} * 4 * tile.h;
                    // E.g. "images/objects/rope.png.0x1".
                    const std::string tile_key =
                        key + "." + std::to_string(x) + "x" + std::to_string(y);
                    // A masked tile has two blocks, plain then ".HL", each with its own 4-byte
                    // compressed size and the same raw size.
                    for (int variant = 0; variant < (masked ? 2 : 1); ++variant) {
                        const std::string block_key = variant == 0 ? tile_key : tile_key + ".HL";
                        const std::size_t field = in.position();
                        if (!in.read(value, 4))
                            return broken(field, "size of " + block_key + " is cut short");
                        if (auto error = add_block(
                                block_key, value, size, static_cast<std::uint16_t>(tile.w),
                                static_cast<std::uint16_t>(tile.h), pixel_format))
                            return error;
                    }
                }
            // The mask follows all the tiles: a 4-byte raw size, then a 4-byte compressed size.
            // Its raw size must be one bit per pixel plus one byte, so a 120x110 image gives 13200
            // / 8 + 1 = 1651.
            if (masked) {
                const std::size_t field = in.position();
                std::uint64_t size = 0;
                if (!in.read(size, 4) || !in.read(value, 4))
                    return broken(field, "sizes of " + key + ".mask are cut short");
                if (size != std::uint64_t{w} * h / 8 + 1 || !plausible_block(size, value))
                    return broken(field, "mask of " + key + " holds " + std::to_string(size) +
                                             " bytes in " + std::to_string(value) + ", not the " +
                                             std::to_string(std::uint64_t{w} * h / 8 + 1) +
                                             " bytes of a " + std::to_string(w) + "x" +
                                             std::to_string(h) + " mask");
                // Width, height and format are 0 because the mask holds bits, not pixels.
                if (auto error = add_block(key + ".mask", value, size, 0, 0, 0))
                    return error;
            }
            // The bare key carries only dimensions and format for image_info; with a compressed
            // size of 0 it reads as a raw entry of 0 bytes.
            index.try_emplace(key,
                              Packaged_asset_info{buffer_id, 0, 0, 0, static_cast<std::uint16_t>(w),
                                                  static_cast<std::uint16_t>(h), pixel_format});
        } else if (name.find(".lz4") != std::string::npos) {
            // The key drops the last four characters, e.g. "texts/en.json.lz4" becomes
            // "texts/en.json". The body is a 4-byte raw size, then a 4-byte compressed size.
            const std::string key = name.substr(0, name.size() - 4);
            const std::size_t field = in.position();
            std::uint64_t size = 0;
            if (!in.read(size, 4) || !in.read(value, 4))
                return broken(field, "sizes of " + key + " are cut short");
            if (!plausible_block(size, value))
                return broken(field, key + " claims " + std::to_string(size) +
                                         " bytes from an LZ4 block of " + std::to_string(value));
            if (auto error = add_block(key, value, size, 0, 0, 0))
                return error;
        } else {
            // A stored entry: a 4-byte size, then its bytes. A compressed size of 0 is what marks
            // it raw for open.
            const std::size_t field = in.position();
            if (!in.read(value, 4))
                return broken(field, "size of " + name + " is cut short");
            const std::size_t offset = in.position();
            if (!in.skip(value))
                return broken(offset, name + " of " + std::to_string(value) +
                                          " bytes runs past the end (" + std::to_string(in.left()) +
                                          " bytes left)");
            index.try_emplace(name, Packaged_asset_info{buffer_id, offset, 0, value, 0, 0, 0});
        }
    }
}

// Resets all shared state first. In local mode the map stays empty and open reads loose files
// under `folder`. Only a missing first package returns false; problems with other packages go to
// fail_in_game_file.
bool Packaged_asset_manager::init(const std::string& folder, bool local) {
    folder_name = folder;
    buffers.clear();
    package_asset_map.clear();
    if (local)
        return true;

    // Every package is read before any is indexed, so load sets buffers and the map together.
    std::vector<std::vector<char>> contents(packages.size());
    for (std::size_t id = 0; id < packages.size(); ++id) {
        const std::string path = package_file(id);
        // only a regular file opens: a directory or a FIFO counts as missing
        Packaged_asset file(path, false);
        // Without the first package there is no game here at all: the caller reports it.
        if (!file && id == 0)
            return false;
        if (const std::optional<std::string> problem = read_package(file, contents[id]))
            fail_in_game_file(path, 0, *problem);
    }
    load(std::move(contents));
    return true;
}

// Needs exactly one buffer per package. A malformed package is reported with the offset and reason
// returned by index_package.
void Packaged_asset_manager::load(std::vector<std::vector<char>> contents) {
    ORVANE_CHECK(contents.size() == packages.size(), "Expected " + std::to_string(packages.size()) +
                                                  " package buffers, got " +
                                                  std::to_string(contents.size()));
    buffers = std::move(contents);
    // Cleared again because load can also be called without init.
    package_asset_map.clear();
    for (std::size_t id = 0; id < buffers.size(); ++id) {
        if (const auto error = index_package(buffers[id], id, package_asset_map))
            fail_in_game_file(package_file(id), 0,
                              "the package is malformed at offset " +
                                  std::to_string(error->offset) + ": " + error->reason);
    }
}

Packaged_asset Packaged_asset_manager::open(const std::string& name, bool local) {
    if (local)
        return Packaged_asset(local_file_name(name), false);
    const auto found = package_asset_map.find(name);
    if (found == package_asset_map.end())
        return {};
    const Packaged_asset_info& info = found->second;
    // The offset is relative to that package's own buffer.
    const char* data = buffers[info.buffer_id].data() + info.offset;
    if (info.compressed_size == 0)
        return Packaged_asset(data, info.size);
    // Not zero-filled: the block overwrites every byte, and a corrupt entry claiming far more
    // than it holds then costs no pages before its decoding fails.
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[info.size]);
    // std::nothrow makes a failed allocation a null pointer, which is reported against the entry's
    // package.
    if (bytes == nullptr)
        fail_in_entry(name, "Cannot allocate " + std::to_string(info.size) +
                                " bytes to decompress " + name);
    // Decoding errors also go through fail_in_entry, naming the entry and its package.
    Third_party::lz4_decompress_buffer(
        data, info.compressed_size, bytes.get(), info.size,
        [&](const std::string& message) { fail_in_entry(name, message + " in " + name); });
    return Packaged_asset(std::move(bytes), info.size);
}

// Searches the packages under `folder` in id order and returns the first entry named `name`. An
// unreadable or malformed package before it ends the search with nothing, as do allocation or
// decoding failures. Uses a private index, so the shared buffers and map are untouched.
std::optional<std::vector<char>> Packaged_asset_manager::request_entry(const std::string& folder,
                                                                       const std::string& name) {
    std::unordered_map<std::string, Packaged_asset_info> index;
    for (std::size_t id = 0; id < packages.size(); ++id) {
        const std::string path = folder + packages[id] + ".data";
        Packaged_asset file(path, false);
        std::vector<char> contents;
        // read_package returns words only on failure, so a present optional counts as failure
        // here.
        if (read_package(file, contents) || index_package(contents, id, index))
            return std::nullopt;
        const auto found = index.find(name);
        if (found == index.end())
            continue;
        const Packaged_asset_info& info = found->second;
        const char* data = contents.data() + info.offset;
        if (info.compressed_size == 0)
            return std::vector<char>(data, data + info.size);
        std::vector<char> bytes;
        try {
            bytes.resize(info.size);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (!Third_party::lz4_decompresses(data, info.compressed_size, bytes.data(), info.size))
            return std::nullopt;
        return bytes;
    }
    return std::nullopt;
}

Packaged_asset Packaged_asset_manager::open_pref(const std::string& name) {
    const std::string path = SDL_file::pref_file(name);
    // An empty path means no preference file location is available, and yields an empty asset.
    return path.empty() ? Packaged_asset() : Packaged_asset(path, false);
}

bool Packaged_asset_manager::exists(const std::string& name) {
    // Consults only the index, so in local mode nothing exists.
    return package_asset_map.contains(name);
}

// Works on any indexed key; entries other than a bare image key give zeros.
Packaged_image_info Packaged_asset_manager::image_info(const std::string& name) {
    const auto found = package_asset_map.find(name);
    ORVANE_CHECK(found != package_asset_map.end(), "Packaged asset " + name + " not found");
    return {found->second.width, found->second.height, found->second.format};
}

// Decompresses one tile straight into the caller's memory. `capacity` must be at least the tile's
// raw size (width x 4 x height).
void Packaged_asset_manager::open(const std::string& name, void* destination, std::size_t capacity,
                                  unsigned int x, unsigned int y, bool highlight) {
    // "<name>.<x>x<y>[.HL]", made in one piece: every tile of every picture is looked up so
    std::string key;
    // 28 covers two 10-digit numbers, '.', 'x' and ".HL" (25 characters).
    key.reserve(name.size() + 28);
    key += name;
    auto add_number = [&key](unsigned int number) {
        // Twelve characters hold any 32-bit unsigned value, which is at most 10 digits.
        char digits[12];
        key.append(digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr);
    };
    key += '.';
    add_number(x);
    key += 'x';
    add_number(y);
    if (highlight)
        key += ".HL";
    const auto found = package_asset_map.find(key);
    ORVANE_CHECK(found != package_asset_map.end(), "Packaged asset " + key + " not found");
    const Packaged_asset_info& info = found->second;
    ORVANE_CHECK(info.size <= capacity, "Packaged asset " + key + " needs " + std::to_string(info.size) +
                                     " bytes, the destination holds " + std::to_string(capacity));
    Third_party::lz4_decompress_buffer(
        buffers[info.buffer_id].data() + info.offset, info.compressed_size,
        static_cast<char*>(destination), info.size,
        [&](const std::string& message) { fail_in_entry(key, message + " in " + key); });
}

// Reports `message` against the package holding `name`; a name missing from the index goes to
// ORVANE_CHECK instead.
void Packaged_asset_manager::fail_in_entry(const std::string& name, const std::string& message) {
    const auto found = package_asset_map.find(name);
    // a name the index lacks was never read from a package: the engine asked for it
    ORVANE_CHECK(found != package_asset_map.end(), message);
    fail_in_game_file(package_file(found->second.buffer_id), 0, message);
}

std::string Packaged_asset_manager::entry_name(const std::string& name) {
    const auto found = package_asset_map.find(name);
    // Names not in the index are returned unchanged, e.g. those of local files.
    return found == package_asset_map.end() ? name : entry_in_package(name, found->second);
}

std::string Packaged_asset_manager::local_file_name(const std::string& name) {
    return folder_name + name;
}

const std::unordered_map<std::string, Packaged_asset_info>& Packaged_asset_manager::asset_map() {
    return package_asset_map;
}

} // namespace Orvane
