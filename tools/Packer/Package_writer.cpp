/*
 * Turns a folder of game files into six package byte streams and writes them out. read_folder
 * walks the folder in sorted order and makes each file an image, raw or LZ4-compressed entry. It
 * checks graphs, masks and YAML on the way, and adds a generated graph and mask entry after each
 * ground-map image. build validates each entry, routes it to a package by its explicit number or
 * by key prefix, appends one record per entry and closes every package with a 0 byte.
 * write_packages then writes each stream as a .data file, while file-scope state set by
 * set_graph_progress feeds progress reports to ground_graph_entry.
 */
#include "Package_writer.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include <lz4.h>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Assets/Splitter.h>
#include <Orvane/Component/Ground_map.h>
#include <Orvane/Third_party/SDL_pixel_format.h>
#include <Orvane/Third_party/Yaml.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/little_endian.h>

namespace Orvane::Packer {

namespace {

// Suffix that marks an image record's stored name; key_of maps it back to ".png", so validate
// refuses any key that contains it.
constexpr std::string_view image_marker = ".sdl_surface.lz4";

void put_name(std::vector<char>& out, const std::string& name) {
    // The name is prefixed by a single length byte, which is why validate keeps stored names
    // between 1 and 255 bytes.
    append_little_endian(out, name.size(), 1);
    out.insert(out.end(), name.begin(), name.end());
}

std::vector<char> compress(const char* data, std::size_t size) {
    // LZ4_compressBound gives the worst-case output size, so the block cannot run out of room; it
    // is shrunk to the bytes actually written below.
    std::vector<char> block(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(size))));
    const int written = LZ4_compress_default(data, block.data(), static_cast<int>(size),
                                             static_cast<int>(block.size()));
    // LZ4 reports failure as a result of 0 or less.
    if (written <= 0)
        throw Pack_error("LZ4 could not compress a block of " + std::to_string(size) + " bytes");
    block.resize(static_cast<std::size_t>(written));
    return block;
}

// u32 size, then the LZ4 block of `size` bytes of data.
void put_block(std::vector<char>& out, const char* data, std::size_t size) {
    const std::vector<char> block = compress(data, size);
    append_little_endian(out, block.size(), 4);
    out.insert(out.end(), block.begin(), block.end());
}

// Copies one tile out of a row-major RGBA image, row by row. Example: an image 100 pixels wide, a
// tile at x 64 and row 2 of the tile at y 0 start at byte (2 * 100 + 64) * 4 = 1056, and tile.w *
// 4 bytes go to offset 2 * tile.w * 4 of the result.
std::vector<char> tile_pixels(const Image& image, const Splitter::Rect& tile) {
    std::vector<char> pixels(std::size_t{tile.w} * tile.h * 4);
    for (unsigned int row = 0; row < tile.h; ++row) {
        const auto* from =
            image.pixels.data() + (std::size_t{tile.y + row} * image.width + tile.x) * 4;
        std::copy(from, from + std::size_t{tile.w} * 4,
                  pixels.begin() + static_cast<std::ptrdiff_t>(std::size_t{row} * tile.w * 4));
    }
    return pixels;
}

bool starts_with_any(const std::string& key, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view prefix) { return key.starts_with(prefix); });
}

std::string lower_case(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Example: image "a/b.png" drops its last 4 bytes and becomes "a/b.sdl_surface.lz4"; compressed
// "x.yaml" becomes "x.yaml.lz4". The final return is reached only for a value outside the three
// cases.
std::string stored_name(const Entry& entry) {
    switch (entry.storage) {
    case Storage::raw:
        return entry.key;
    case Storage::compressed:
        return entry.key + ".lz4";
    case Storage::image:
        return entry.key.substr(0, entry.key.size() - 4) + std::string(image_marker);
    }
    return entry.key;
}

// The key the reader indexes a stored name under.
std::string key_of(const std::string& name) {
    // The image marker is tested first because it also contains ".lz4". Any ".lz4" anywhere in the
    // name then counts, and the last 4 bytes are dropped.
    if (const auto marker = name.find(image_marker); marker != std::string::npos)
        return name.substr(0, marker) + ".png";
    if (name.find(".lz4") != std::string::npos)
        return name.substr(0, name.size() - 4);
    return name;
}

void validate(const Entry& entry) {
    const std::string& key = entry.key;
    auto fail = [&](const std::string& why) {
        throw Pack_error("Cannot pack " + key + ": " + why);
    };
    if (key.empty())
        fail("the name is empty");
    if (key.find(image_marker) != std::string::npos)
        fail("the name contains \".sdl_surface.lz4\"");
    // -1 lets build choose the package from the key; 0 to 5 index the six packages of Package_set.
    if (entry.package < -1 || entry.package >= 6)
        fail("there is no package " + std::to_string(entry.package));
    switch (entry.storage) {
    case Storage::raw:
        // A raw name holding ".lz4" would read back through key_of as a compressed entry under a
        // shorter key.
        if (key.find(".lz4") != std::string::npos)
            fail("a raw entry's name cannot contain \".lz4\"; store it compressed");
        // Raw entries fall through so that they get the empty check too.
        [[fallthrough]];
    case Storage::compressed:
        if (entry.bytes.empty())
            fail("the entry is empty");
        break;
    case Storage::image:
        if (!key.ends_with(".png"))
            fail("an image's name must end with \".png\"");
        // append_image writes width and height as 2-byte fields.
        if (entry.image.width > 65535 || entry.image.height > 65535)
            fail("an image is at most 65535 pixels wide and high");
        if (entry.image.width == 0 || entry.image.height == 0)
            fail("an image needs at least one pixel");
        if (entry.image.pixels.size() != std::size_t{entry.image.width} * entry.image.height * 4)
            fail("the pixels do not match the image's size");
        break;
    }
    // The round trip through stored_name and key_of must give the key back, or the reader would
    // index the entry under another name.
    const std::string name = stored_name(entry);
    if (name.empty() || name.size() > 255)
        fail("the stored name must be 1 to 255 bytes long");
    // e.g. a compressed "x.sdl_surface" is stored as "x.sdl_surface.lz4", which reads as an image
    if (key_of(name) != key)
        fail("the stored name " + name + " would read back as \"" + key_of(name) + "\"");
}

// The engine plays OGG Vorbis sounds only and asks for them by "<name>.ogg": any other sound
// file is packed, and never found.
void warn_about_sound(const Entry& entry) {
    if (!entry.key.starts_with("sounds/"))
        return;
    // An Ogg stream starts with these four bytes.
    static constexpr std::string_view ogg_magic = "OggS";
    if (!entry.key.ends_with(".ogg"))
        warning(entry.key + " is not an OGG Vorbis file (.ogg): the engine plays only those, and "
                            "never finds this one (oggenc makes one from a WAV file)");
    else if (entry.bytes.size() < ogg_magic.size() ||
             !std::equal(ogg_magic.begin(), ogg_magic.end(), entry.bytes.begin()))
        warning(entry.key + " does not hold OGG data: the engine cannot play it");
}

// Whether a file of the source folder is one that read_folder() packs: it is there, and not
// empty (an empty one is left out, as if it were not there).
bool has_bytes(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload does not throw: a missing or unreadable file sets the error and
    // counts as having no bytes.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return !error && size > 0;
}

} // namespace

// Order matters: the specific image folders are tested before the "images/" catch-all. Example:
// "images/characters/hero.png" gives 3, "images/ui.png" 2, "data/locale.yaml" 1, "data/x.yaml" 0.
std::size_t package_for(const std::string& key) {
    if (starts_with_any(key, {"sounds/", "musics/"}))
        return 5;
    if (key == "data/locale.yaml" || key.starts_with("locale/"))
        return 1;
    if (starts_with_any(key, {"images/animations/", "images/characters/"}))
        return 3;
    if (starts_with_any(key, {"images/backgrounds/", "images/scenery/"}))
        return 4;
    if (key.starts_with("images/"))
        return 2;
    return 0;
}

bool is_masked(const std::string& key) {
    // Matches the folder names anywhere in the key, not only as a prefix, and without a trailing
    // slash.
    for (const char* folder :
         {"images/objects", "images/interface", "images/inventory", "images/masks"})
        if (key.find(folder) != std::string::npos)
            return true;
    return false;
}

bool is_single_tile(const std::string& key) { return key.ends_with("_map.png"); }

// Example: a channel of 100 becomes 100 + 155 / 2 = 177, and 255 stays 255. The loop touches only
// bytes 0 to 2 of each pixel, so alpha is kept, and the sum never exceeds 255.
Image highlight_of(const Image& image) {
    Image result = image;
    for (std::size_t i = 0; i < result.pixels.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            result.pixels[i + c] =
                static_cast<unsigned char>(result.pixels[i + c] + (255 - result.pixels[i + c]) / 2);
    return result;
}

Bitmap_2 mask_of(const Image& image) {
    Bitmap_2 mask(image.width, image.height, false);
    for (std::size_t y = 0; y < image.height; ++y)
        for (std::size_t x = 0; x < image.width; ++x)
            if (image.pixels[(y * image.width + x) * 4 + 3] != 0)
                mask.set(x, y, true);
    return mask;
}

void append_raw(std::vector<char>& package, const std::string& name,
                const std::vector<char>& bytes) {
    put_name(package, name);
    // Record layout: name, 4-byte byte count, then the bytes as they are.
    append_little_endian(package, bytes.size(), 4);
    package.insert(package.end(), bytes.begin(), bytes.end());
}

void append_compressed(std::vector<char>& package, const std::string& name,
                       const std::vector<char>& bytes) {
    put_name(package, name);
    // The uncompressed size comes first and the block carries its own 4-byte compressed size, so
    // the reader gets both.
    append_little_endian(package, bytes.size(), 4);
    put_block(package, bytes.data(), bytes.size());
}

void append_image(std::vector<char>& package, const std::string& name, const Image& image,
                  bool masked, bool single_tile) {
    // Header: name, 2-byte width and height, 4-byte pixel format. Then come tiles, column by
    // column (x outer, y inner), each an LZ4 block immediately followed by its highlight tile when
    // masked.
    put_name(package, name);
    append_little_endian(package, image.width, 2);
    append_little_endian(package, image.height, 2);
    append_little_endian(package, Third_party::pixel_format_rgba32(), 4);
    // The highlight copy is made only for masked images; otherwise it stays empty and unused.
    const Image highlight = masked ? highlight_of(image) : Image{};
    // Tile counts come from Splitter; a single-tile image is one tile covering the whole picture.
    const unsigned int columns = single_tile ? 1 : Splitter::nb_sub(image.width);
    const unsigned int rows = single_tile ? 1 : Splitter::nb_sub(image.height);
    for (unsigned int x = 0; x < columns; ++x)
        for (unsigned int y = 0; y < rows; ++y) {
            const Splitter::Rect tile = single_tile
                                            ? Splitter::Rect{0, 0, image.width, image.height}
                                            : Splitter::rect(image.width, image.height, x, y);
            const std::vector<char> pixels = tile_pixels(image, tile);
            put_block(package, pixels.data(), pixels.size());
            if (masked) {
                const std::vector<char> bright = tile_pixels(highlight, tile);
                put_block(package, bright.data(), bright.size());
            }
        }
    if (masked) {
        const Bitmap_2 mask = mask_of(image);
        // The mask follows all tiles: its byte size, then its LZ4 block.
        append_little_endian(package, mask.size(), 4);
        put_block(package, reinterpret_cast<const char*>(mask.data()), mask.size());
    }
}

// Every stored name is at least 1 byte, so a 0 where a name length would be marks the package's
// end.
void append_end(std::vector<char>& package) { package.push_back(0); }

Package_set build(const std::vector<Entry>& entries) {
    Package_set packages;
    for (const Entry& entry : entries) {
        // validate throws before anything of this entry is appended. The partly built set is
        // local, so a failure returns no packages at all.
        validate(entry);
        std::vector<char>& out =
            packages[entry.package >= 0 ? static_cast<std::size_t>(entry.package)
                                        : package_for(entry.key)];
        switch (entry.storage) {
        case Storage::raw:
            append_raw(out, stored_name(entry), entry.bytes);
            break;
        case Storage::compressed:
            append_compressed(out, stored_name(entry), entry.bytes);
            break;
        case Storage::image:
            append_image(out, stored_name(entry), entry.image, is_masked(entry.key),
                         is_single_tile(entry.key));
            break;
        }
    }
    for (std::vector<char>& package : packages)
        append_end(package);
    return packages;
}

std::vector<Entry> read_folder(const std::string& folder, std::vector<std::string>& skipped,
                               const std::string& output) {
    namespace fs = std::filesystem;
    std::error_code error;
    // With the error_code overloads, a missing output folder just leaves has_output false instead
    // of throwing.
    const bool has_output = !output.empty() && fs::is_directory(output, error);
    if (has_output && fs::equivalent(folder, output, error))
        throw Pack_error("Cannot pack " + folder + " into itself: the output folder must not be "
                         "the source folder");
    std::vector<fs::path> files;
    for (auto item = fs::recursive_directory_iterator(folder);
         item != fs::recursive_directory_iterator(); ++item) {
        // packages written into the source folder by an earlier run are not game data
        if (has_output && item->is_directory() && fs::equivalent(item->path(), output, error))
            item.disable_recursion_pending();
        else if (item->is_regular_file())
            files.push_back(item->path());
    }
    // Sorting makes entry order, and so the package contents, independent of the directory
    // iteration order.
    std::sort(files.begin(), files.end());

    std::vector<Entry> entries;
    for (const fs::path& file : files) {
        Entry entry;
        // generic_string gives '/' separators on every platform, matching the prefixes that
        // package_for tests.
        entry.key = fs::relative(file, folder).generic_string();
        // an empty file holds nothing to pack, whatever its kind (a picture, a sound, a graph)
        if (!has_bytes(file)) {
            skipped.push_back(entry.key);
            continue;
        }
        // Only a lower-case ".png" makes an image below, so other cases are stored as bytes and
        // only warned about.
        if (const std::string extension = file.extension().string();
            extension != ".png" && lower_case(extension) == ".png")
            warning(entry.key + " is stored as raw bytes, not as an image: only the extension "
                                "\".png\" in lower case makes an image");
        if (entry.key.ends_with(".png")) {
            entry.storage = Storage::image;
            entry.image = read_png(file.string());
        } else {
            std::ifstream in(file, std::ios::binary);
            entry.bytes.assign(std::istreambuf_iterator<char>(in), {});
            // Reading to the end sets eof along with fail; only a failure without eof counts as a
            // read error.
            if (!in.good() && !in.eof())
                throw Pack_error("Cannot read " + file.string());
            // a graph made by hand must read as the engine will read it
            if (entry.key.ends_with("_map.graph")) {
                Component::Ground_map::Graph graph;
                if (const auto problem = Component::Ground_map::try_parse_graph(
                        entry.bytes.data(), entry.bytes.size(), file.string(), graph))
                    throw Pack_error(*problem);
            }
            if (entry.key.ends_with("_map.mask")) {
                Component::Ground_map::Mask mask;
                if (const auto problem = Component::Ground_map::Mask::try_unpack(
                        entry.bytes.data(), entry.bytes.size(), file.string(), mask))
                    throw Pack_error(*problem);
            }
            warn_about_sound(entry);
            // a YAML file the engine cannot read is refused now, not when a room names it
            if (entry.key.ends_with(".yaml"))
                if (const auto problem = Third_party::Yaml::problem(
                        entry.key, entry.bytes.data(), entry.bytes.size()))
                    throw Pack_error(*problem);
            // The file is compressed once just to measure the result; build compresses it again
            // when packing.
            const std::size_t block = compress(entry.bytes.data(), entry.bytes.size()).size();
            // Compression must save at least an eighth. Example: 1000 bytes to 870 gives 870 + 125
            // = 995 <= 1000, compressed; to 880 gives 1005, raw.
            const bool worth = block + entry.bytes.size() / 8 <= entry.bytes.size();
            // Keys holding ".lz4" are always compressed, since validate refuses them as raw.
            entry.storage = worth || entry.key.find(".lz4") != std::string::npos
                                ? Storage::compressed
                                : Storage::raw;
        }
        entries.push_back(std::move(entry));
        // A ground map brings its walkable graph, unless the folder has one beside it already.
        const std::size_t added = entries.size() - 1;
        // Only ground-map images, with keys ending "_map.png", get generated companions.
        if (entries[added].storage != Storage::image || !is_single_tile(entries[added].key))
            continue;
        const std::string key = entries[added].key;
        // A file that exists but is empty counts as absent, as read_folder skips it, so a
        // generated entry takes its place.
        if (!has_bytes(fs::path(folder) / Component::Ground_map::graph_file_name(key)))
            entries.push_back(ground_graph_entry(key, entries[added].image));
        // and its mask, so that a room load need not classify the image's pixels
        if (!has_bytes(fs::path(folder) / Component::Ground_map::packed_mask_file_name(key)))
            entries.push_back(ground_mask_entry(key, entries[added].image));
    }
    return entries;
}

namespace {
// Shared by every later ground_graph_entry call; empty until set_graph_progress installs one.
Graph_progress graph_progress;

Component::Ground_map::Mask mask_of_map(const Image& image) {
    using Component::Ground_map;
    // The mask is classified from red, green and blue only; alpha is ignored.
    return Ground_map::Mask(int(image.width), int(image.height), [&](int x, int y) {
        const std::size_t at = (std::size_t(y) * image.width + std::size_t(x)) * 4;
        return Ground_map::Mask::Color{image.pixels[at], image.pixels[at + 1],
                                       image.pixels[at + 2]};
    });
}

} // namespace

void set_graph_progress(Graph_progress progress) { graph_progress = std::move(progress); }

Entry ground_graph_entry(const std::string& key, const Image& image) {
    using Component::Ground_map;
    const std::string name = Ground_map::graph_file_name(key);
    Ground_map map("Packer", "ground_map", mask_of_map(image), 0, 0);
    // refused before the long part when the graph file could not hold the result
    map.build_graph(key, [&](const Ground_map::Build_progress& at) {
        // An empty callback leaves the build running without reports.
        if (graph_progress)
            graph_progress(key, at.phase, at.done);
    });
    Entry entry;
    entry.key = name;
    entry.storage = Storage::compressed;
    // The graph is packed compressed under its graph file name, so validate stores it with ".lz4"
    // appended.
    entry.bytes = map.write_graph(name);
    return entry;
}

Entry ground_mask_entry(const std::string& key, const Image& image) {
    Entry entry;
    entry.key = Component::Ground_map::packed_mask_file_name(key);
    entry.storage = Storage::compressed;
    entry.bytes = mask_of_map(image).pack();
    return entry;
}

void write_packages(const Package_set& packages, const std::string& folder) {
    namespace fs = std::filesystem;
    // create_directories does nothing when the folder already exists.
    fs::create_directories(folder);
    for (std::size_t id = 0; id < packages.size(); ++id) {
        // File names are taken from Packaged_asset_manager::packages by index, so package ids must
        // follow the reader's order.
        const fs::path path =
            fs::path(folder) / (std::string(Packaged_asset_manager::packages[id]) + ".data");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(packages[id].data(), static_cast<std::streamsize>(packages[id].size()));
        // Closing flushes the buffer; checking the stream afterwards also catches write failures
        // that surface on flush.
        out.close();
        if (!out)
            throw Pack_error("Cannot write " + path.string());
    }
}

} // namespace Orvane::Packer
