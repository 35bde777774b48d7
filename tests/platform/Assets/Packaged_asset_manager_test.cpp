/*
 * Exercises the packaged asset manager from both ends: the support helpers write entries into
 * package buffers or `.data` files, and the manager's static calls (`load_packages`, `init`,
 * `open`, `image_info`, `request_entry`, `index_package`) must hand them back byte for byte.
 * Plain, compressed and image records are covered, the last split into tiles with optional
 * highlight tiles and a mask. The index is process-wide state, so each test loads its own packages
 * before it reads anything. Truncated and corrupted buffers must yield an error with an offset and
 * reason, and the death tests check that fatal stops begin with the package file's name.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Assets/Splitter.h>
#include <Orvane/Third_party/SDL_file.h>
#include <Orvane/Third_party/SDL_pixel_format.h>

#include "support/Forked_death_tests.h"
#include "support/Packages.h"
#include "support/Temp_pref_folder.h"
#include "support/Text.h"

namespace {

using Orvane::Packaged_asset;
using Orvane::Packaged_asset_info;
using Orvane::Packaged_asset_manager;
using Orvane::Splitter;
using Orvane::Third_party::SDL_file;
using namespace Orvane::Packer;
using namespace Orvane::Test;

using Index = std::unordered_map<std::string, Packaged_asset_info>;

// Allocates exactly `size()` bytes and expects one read to fill them all, then closes the asset;
// an empty asset gives an empty string.
std::string read_all(Packaged_asset asset) {
    std::string text(asset.size(), '\0');
    EXPECT_EQ(asset.read(text.data(), text.size()), text.size());
    asset.close();
    return text;
}

// Copies the RGBA pixels of `rect` out of `image` row by row, 4 bytes per pixel, with a row stride
// of `width * 4`. For example, rect {1, 0, 2, 1} in a 3-wide image takes bytes 4 to 11 of row 0.
std::vector<char> tile_of(const Image& image, const Splitter::Rect& rect) {
    std::vector<char> pixels;
    for (unsigned int y = rect.y; y < rect.y + rect.h; ++y) {
        // The `std::size_t` widening keeps `y * width` from wrapping in `unsigned int` for large
        // images.
        const auto* row = image.pixels.data() + (std::size_t{y} * image.width + rect.x) * 4;
        pixels.insert(pixels.end(), row, row + std::size_t{rect.w} * 4);
    }
    return pixels;
}

// Builds the tile key as `key.XxY`, adding `.HL` for the highlight tile, and sizes the buffer from
// that tile's index entry; `at()` throws if the tile is not indexed. The manager then decodes the
// tile into the buffer.
std::vector<char> decode(const std::string& key, unsigned int x, unsigned int y, bool highlight) {
    const std::string tile =
        key + "." + std::to_string(x) + "x" + std::to_string(y) + (highlight ? ".HL" : "");
    const Packaged_asset_info& info = Packaged_asset_manager::asset_map().at(tile);
    // The 0x7F fill makes any byte that the decoder leaves unwritten show up as a mismatch against
    // `tile_of`.
    std::vector<char> pixels(info.size, '\x7F');
    Packaged_asset_manager::open(key, pixels.data(), pixels.size(), x, y, highlight);
    return pixels;
}

// ---------------------------------------------------------------------------------------------
// Round trips through the writer and the reader

TEST(Packaged_asset_manager, RawAndCompressedEntriesComeBackByteForByte) {
    // All 256 byte values, so raw and compressed storage must both carry zero and high bytes
    // unchanged.
    std::string binary;
    for (int i = 0; i < 256; ++i)
        binary.push_back(static_cast<char>(i));
    // Roughly 50 KB of repetitive lines, so the compressed entry holds a real LZ4 block rather
    // than a trivial one.
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "line " + std::to_string(i) + "\n";
    // The `.lz4` in the middle of `data/notes.lz4.txt` must not shorten its key. `raw_entry("x",
    // "y", 3)` pins package 3; the other entries go wherever `package_for` puts them.
    const std::vector<Entry> entries = {
        raw_entry("data/init.yaml", "start: hall\n"),     raw_entry("fonts/bin.ttf", binary),
        compressed_entry("data/rooms/hall.yaml", text),   compressed_entry("sounds/a.ogg", binary),
        compressed_entry("data/notes.lz4.txt", "packed"), raw_entry("x", "y", 3)};
    load_packages(entries);
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.key);
        ASSERT_TRUE(Packaged_asset_manager::exists(entry.key));
        Packaged_asset asset = Packaged_asset_manager::open(entry.key);
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset.size(), entry.bytes.size());
        // As these checks expect, only compressed entries are served from a buffer, while raw ones
        // have none.
        EXPECT_EQ(asset.buffer() != nullptr, entry.storage == Storage::compressed);
        EXPECT_EQ(read_all(asset), std::string(entry.bytes.begin(), entry.bytes.end()));
        asset.close();
        const Packaged_asset_info& info = Packaged_asset_manager::asset_map().at(entry.key);
        // The buffer id is the explicit package when one was given (>= 0) and otherwise the
        // package that `package_for` picks.
        EXPECT_EQ(info.buffer_id,
                  entry.package >= 0 ? std::size_t(entry.package) : package_for(entry.key));
        // A `compressed_size` of 0 is what marks an entry as stored raw.
        EXPECT_EQ(info.compressed_size == 0, entry.storage == Storage::raw);
    }
    // An unknown key is neither reported as existing nor opened; the open result tests false.
    EXPECT_FALSE(Packaged_asset_manager::exists("data/unknown.yaml"));
    EXPECT_FALSE(Packaged_asset_manager::open("data/unknown.yaml"));
}

TEST(Packaged_asset_manager, FirstKeyWinsAcrossPackagesAndWithinOne) {
    // The lower-numbered package wins across packages. `data/a.yaml` in packages 5 and 2 reads as
    // "images", from package 2. `data/b.yaml` in packages 4, 4 and 0 reads as "general", from
    // package 0.
    load_packages(std::vector<Entry>{
        raw_entry("data/a.yaml", "sounds", 5), raw_entry("data/a.yaml", "images", 2),
        compressed_entry("data/b.yaml", "first", 4), raw_entry("data/b.yaml", "second", 4),
        raw_entry("data/b.yaml", "general", 0)});
    EXPECT_EQ(read_all(Packaged_asset_manager::open("data/a.yaml")), "images");
    EXPECT_EQ(read_all(Packaged_asset_manager::open("data/b.yaml")), "general");

    // Within one package the earlier record wins. The second `data/c.yaml` and the 5x5 `d` image
    // are ignored, and the tile decoded is the 3x3 one.
    Package_set packages;
    append_raw(packages[1], "data/c.yaml", {'1'});
    append_image(packages[1], "data/c.sdl_surface.lz4", test_image(4, 4), false, false);
    append_image(packages[1], "images/rooms/d.sdl_surface.lz4", test_image(3, 3), false, false);
    append_image(packages[1], "images/rooms/d.sdl_surface.lz4", test_image(5, 5), false, false);
    append_raw(packages[1], "data/c.yaml", {'2'});
    // Every package gets its closing 0 byte, the empty ones included: a lone 0 byte is a package
    // with no entries.
    for (auto& package : packages)
        append_end(package);
    load_packages(packages);
    EXPECT_EQ(read_all(Packaged_asset_manager::open("data/c.yaml")), "1");
    // The `.sdl_surface.lz4` record is looked up under the `.png` key.
    EXPECT_EQ(Packaged_asset_manager::image_info("images/rooms/d.png").width, 3);
    EXPECT_EQ(decode("images/rooms/d.png", 0, 0, false), tile_of(test_image(3, 3), {0, 0, 3, 3}));
}

// One image to pack. `masked` means highlight tiles and a mask are stored as well, and
// `single_tile` means the image is kept as one tile whatever its size.
struct Image_case {
    std::string key;
    unsigned int width;
    unsigned int height;
    bool masked;
    bool single_tile;
};

// Lets googletest print a case as its key and size instead of raw bytes.
void PrintTo(const Image_case& image, std::ostream* out) {
    *out << image.key << " " << image.width << "x" << image.height;
}

class Packaged_image : public ::testing::TestWithParam<Image_case> {};

TEST_P(Packaged_image, TilesHighlightsAndMaskComeBackByteForByte) {
    const auto& [key, width, height, masked, single_tile] = GetParam();
    const Image image = test_image(width, height);
    load_packages({image_entry(key, image)});

    const auto info = Packaged_asset_manager::image_info(key);
    EXPECT_EQ(info.width, static_cast<int>(width));
    EXPECT_EQ(info.height, static_cast<int>(height));
    EXPECT_EQ(info.format, Orvane::Third_party::pixel_format_rgba32());

    // The tile grid comes from `Splitter::nb_sub` on each dimension; a single-tile image has
    // exactly one tile.
    const unsigned int columns = single_tile ? 1 : Splitter::nb_sub(width);
    const unsigned int rows = single_tile ? 1 : Splitter::nb_sub(height);
    const Image bright = highlight_of(image);
    for (unsigned int x = 0; x < columns; ++x)
        for (unsigned int y = 0; y < rows; ++y) {
            SCOPED_TRACE("tile " + std::to_string(x) + "x" + std::to_string(y));
            // A single tile covers the whole image; otherwise `Splitter::rect` gives the tile's
            // area, which sets both its indexed size and the pixels expected back.
            const Splitter::Rect rect = single_tile ? Splitter::Rect{0, 0, width, height}
                                                    : Splitter::rect(width, height, x, y);
            const std::string tile = key + "." + std::to_string(x) + "x" + std::to_string(y);
            const Packaged_asset_info& entry = Packaged_asset_manager::asset_map().at(tile);
            EXPECT_EQ(entry.width, rect.w);
            EXPECT_EQ(entry.height, rect.h);
            // Each tile stores its pixels uncompressed at 4 bytes per pixel, so a 30x20 button
            // tile holds 2400 bytes.
            EXPECT_EQ(entry.size, std::size_t{rect.w} * rect.h * 4);
            EXPECT_EQ(decode(key, x, y, false), tile_of(image, rect));
            // Highlight tiles exist for masked images only.
            EXPECT_EQ(Packaged_asset_manager::exists(tile + ".HL"), masked);
            if (masked) {
                EXPECT_EQ(decode(key, x, y, true), tile_of(bright, rect));
            }
        }
    // No tile is indexed one column or one row past the grid.
    EXPECT_FALSE(Packaged_asset_manager::exists(key + "." + std::to_string(columns) + "x0"));
    EXPECT_FALSE(Packaged_asset_manager::exists(key + ".0x" + std::to_string(rows)));

    ASSERT_EQ(Packaged_asset_manager::exists(key + ".mask"), masked);
    if (masked) {
        const Orvane::Bitmap_2 mask = mask_of(image);
        const std::string stored = read_all(Packaged_asset_manager::open(key + ".mask"));
        ASSERT_EQ(stored.size(), mask.size());
        // The stored bytes are `char` while the mask's are `unsigned char`; casting before
        // comparing keeps bytes of 0x80 and above equal.
        EXPECT_TRUE(
            std::equal(stored.begin(), stored.end(), mask.data(),
                       [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; }));
        EXPECT_FALSE(mask(0, 0)) << "pixel (0, 0) is transparent in the test image";
        EXPECT_TRUE(mask(1, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Packages, Packaged_image,
    ::testing::Values(Image_case{"images/rooms/hall.png", 1920, 1080, false, false},
                      Image_case{"images/rooms/narrow.png", 511, 40, false, false},
                      Image_case{"images/animations/walk.png", 512, 513, false, false},
                      Image_case{"images/objects/key.png", 600, 520, true, false},
                      Image_case{"images/interface/button.png", 30, 20, true, false},
                      Image_case{"images/inventory/coin.png", 40, 41, true, false},
                      Image_case{"images/masks/door.png", 1030, 10, true, false},
                      Image_case{"images/backgrounds/hall_map.png", 1100, 600, false, true},
                      Image_case{"images/objects/table_map.png", 700, 30, true, true}),
    [](const auto& test) {
        // `substr(7)` drops the leading "images/", and every non-alphanumeric character becomes
        // '_', so "rooms/hall.png" gives the test name "rooms_hall_png".
        std::string name = test.param.key.substr(7);
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

// The image key is cut at the first `.sdl_surface` marker, so a record ending in
// `.sdl_surface.lz4.old` still indexes as `hall.png` with its `0x0` tile.
TEST(Packaged_asset_manager, ImageKeyEndsAtTheFirstSurfaceMarker) {
    Package_set packages;
    append_image(packages[2], "images/rooms/hall.sdl_surface.lz4.old", test_image(5, 2), false,
                 false);
    append_compressed(packages[2], "data/rooms/hall.yaml.lz4", {'o', 'k'});
    for (auto& package : packages)
        append_end(package);
    load_packages(packages);
    EXPECT_TRUE(Packaged_asset_manager::exists("images/rooms/hall.png"));
    EXPECT_TRUE(Packaged_asset_manager::exists("images/rooms/hall.png.0x0"));
    const Packaged_asset_info& image =
        Packaged_asset_manager::asset_map().at("images/rooms/hall.png");
    // The image's own entry carries no bytes (offset 0, size 0); its pixels live only in the tile
    // entries.
    EXPECT_EQ(image.offset, 0u);
    EXPECT_EQ(image.size, 0u);
    // A compressed record's trailing `.lz4` is dropped from its key.
    EXPECT_EQ(read_all(Packaged_asset_manager::open("data/rooms/hall.yaml")), "ok");
}

// Empty raw and empty compressed entries must both open as valid assets, and a read from either
// returns 0 bytes.
TEST(Packaged_asset_manager, ZeroSizeEntriesOpenAsValidEmptyStreams) {
    Package_set packages;
    append_raw(packages[0], "data/empty.yaml", {});
    append_compressed(packages[0], "data/empty_packed.yaml.lz4", {});
    for (auto& package : packages)
        append_end(package);
    load_packages(packages);
    for (const char* name : {"data/empty.yaml", "data/empty_packed.yaml"}) {
        SCOPED_TRACE(name);
        Packaged_asset asset = Packaged_asset_manager::open(name);
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset.size(), 0u);
        char byte;
        EXPECT_EQ(asset.read(&byte, 1), 0u);
        asset.close();
    }
}

TEST(Packaged_asset_manager, FilesOnDiskAreIndexedAndLocalModeReadsPlainFiles) {
    const Temp_pref_folder scratch;
    const std::string folder = scratch.root() + "/data/";
    write_packages(build({compressed_entry("data/init.yaml", "start: hall\n"),
                          image_entry("images/objects/key.png", test_image(20, 10)),
                          raw_entry("sounds/step.ogg", "OggS")}),
                   folder);
    // With `false` the `.data` files are indexed; the expected count of 6 covers the image's extra
    // tile, highlight and mask entries along with the plain ones.
    ASSERT_TRUE(Packaged_asset_manager::init(folder, false));
    EXPECT_EQ(Packaged_asset_manager::asset_map().size(), 6u);
    EXPECT_EQ(read_all(Packaged_asset_manager::open("data/init.yaml")), "start: hall\n");
    // `local_file_name` simply joins the folder and the name.
    EXPECT_EQ(Packaged_asset_manager::local_file_name("x"), folder + "x");

    // Local mode indexes nothing, and `open(name, true)` reads a plain file from the folder
    // instead.
    ASSERT_TRUE(Packaged_asset_manager::init(folder, true));
    EXPECT_FALSE(Packaged_asset_manager::exists("data/init.yaml"));
    EXPECT_FALSE(Packaged_asset_manager::open("data/init.yaml", false));
    Packaged_asset local = Packaged_asset_manager::open("sounds.data", true);
    ASSERT_TRUE(local);
    EXPECT_EQ(local.size(), std::filesystem::file_size(folder + "sounds.data"));
    local.close();

    // Once the first package is gone, `init` returns false and leaves the index empty rather than
    // keeping the last one.
    std::filesystem::remove(folder + "general.data");
    EXPECT_FALSE(Packaged_asset_manager::init(folder, false));
    EXPECT_TRUE(Packaged_asset_manager::asset_map().empty());
}

// One entry read from the files on disk without loading them: as init() and open() find it
// (the first package that has it), or nothing, never a stop, when the packages up to it cannot
// serve.
TEST(Packaged_asset_manager, ARequestedEntryIsReadWithoutLoadingThePackages) {
    const Temp_pref_folder scratch;
    const std::string folder = scratch.root() + "/data/";
    // 300 bytes, so this entry is stored as an LZ4 block that must really be decompressed.
    const std::string init(300, 'z');
    // `data/init.yaml` is stored twice, compressed where `package_for` puts it and raw in package
    // 5; the earlier package's copy must be the one returned.
    auto entries = [&] {
        return build({compressed_entry("data/init.yaml", init),
                      raw_entry("sounds/step.ogg", "OggS"),
                      raw_entry("data/init.yaml", "later", 5)});
    };
    // Wraps `request_entry` so that a missing or unreadable entry compares as `std::nullopt`.
    auto requested = [&](const std::string& name) -> std::optional<std::string> {
        const auto bytes = Packaged_asset_manager::request_entry(folder, name);
        if (!bytes)
            return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    };
    write_packages(entries(), folder);
    // An index emptied by local mode shows that `request_entry` reads the files on disk rather
    // than the index.
    ASSERT_TRUE(Packaged_asset_manager::init(folder, true)); // an empty index
    EXPECT_EQ(requested("data/init.yaml"), init);
    EXPECT_EQ(requested("sounds/step.ogg"), "OggS");
    EXPECT_EQ(requested("data/rooms/hall.yaml"), std::nullopt);
    EXPECT_TRUE(Packaged_asset_manager::asset_map().empty()) << "nothing was indexed";

    // a damaged package after the entry's is not read; one before it hides the entry
    std::filesystem::resize_file(folder + "images.data", 0);
    EXPECT_EQ(requested("data/init.yaml"), init);
    EXPECT_EQ(requested("sounds/step.ogg"), std::nullopt);
    std::filesystem::remove(folder + "images.data");
    EXPECT_EQ(requested("sounds/step.ogg"), std::nullopt);

    // a block that does not decompress to its recorded size: the size field after the
    // record's name ("data/init.yaml.lz4", 18 bytes) claims one byte less
    write_packages(entries(), folder);
    {
        std::fstream general(folder + "general.data",
                             std::ios::in | std::ios::out | std::ios::binary);
        general.seekp(1 + 18);
        const std::uint32_t smaller = std::uint32_t(init.size() - 1);
        for (int i = 0; i < 4; ++i)
            general.put(char(smaller >> (8 * i) & 0xFF));
    }
    {
        std::ifstream general(folder + "general.data", std::ios::binary);
        const std::vector<char> package{std::istreambuf_iterator<char>(general), {}};
        Index index;
        // Indexing still accepts the package, because the size only becomes wrong at
        // decompression; the index shows the claimed 299.
        ASSERT_FALSE(Packaged_asset_manager::index_package(package, 0, index));
        ASSERT_EQ(index.at("data/init.yaml").size, init.size() - 1) << "the size field changed";
    }
    // The block decompresses to 300 bytes, not the 299 claimed, so the request yields nothing
    // instead of stopping.
    EXPECT_EQ(requested("data/init.yaml"), std::nullopt);

    // With the folder gone there is nothing to read, and the answer is again nothing rather than a
    // stop.
    std::filesystem::remove_all(folder);
    EXPECT_EQ(requested("data/init.yaml"), std::nullopt);
}

// ---------------------------------------------------------------------------------------------
// Bad packages

// A package holding one record of every kind.
std::vector<char> sample_package() {
    // One raw record, one compressed record, one masked image 520 wide (several tiles plus
    // highlights and a mask), one plain 3x3 image, and the closing byte.
    std::vector<char> package;
    append_raw(package, "data/init.yaml", {'a', 'b', 'c'});
    append_compressed(package, "data/locale.yaml.lz4", std::vector<char>(300, 'z'));
    append_image(package, "images/objects/key.sdl_surface.lz4", test_image(520, 3), true, false);
    append_image(package, "images/rooms/hall.sdl_surface.lz4", test_image(3, 3), false, false);
    append_end(package);
    return package;
}

TEST(Packaged_asset_manager, EveryTruncationIsReportedWithinTheBuffer) {
    const std::vector<char> whole = sample_package();
    Index index;
    ASSERT_FALSE(Packaged_asset_manager::index_package(whole, 0, index));
    // The sample package indexes to 10 entries.
    EXPECT_EQ(index.size(), 10u);
    // Every proper prefix, the empty one included, must be refused. The error offset must lie
    // within the prefix, and any entry indexed before the error must have its bytes entirely
    // inside it.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::vector<char> cut(whole.begin(),
                                    whole.begin() + static_cast<std::ptrdiff_t>(length));
        Index partial;
        const auto error = Packaged_asset_manager::index_package(cut, 0, partial);
        ASSERT_TRUE(error) << "a package cut to " << length << " bytes was accepted";
        EXPECT_LE(error->offset, length);
        for (const auto& [key, info] : partial)
            EXPECT_LE(info.offset + info.compressed_size, length) << key;
    }
}

// `damage` receives the intact index so that it can locate a field from a known entry offset;
// `reason` is a substring that the error must contain.
struct Corruption {
    std::string what;
    std::function<void(std::vector<char>&, const Index&)> damage;
    std::string reason;
};

// Writes `value` little-endian at `at`, with no bounds check.
void put_u32(std::vector<char>& package, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        package[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

TEST(Packaged_asset_manager, MalformedRecordsAreReportedWithTheirOffset) {
    const std::vector<char> whole = sample_package();
    Index good;
    ASSERT_FALSE(Packaged_asset_manager::index_package(whole, 0, good));
    // The first tile's data is preceded by two 4-byte fields; the pixel format sits 8 bytes before
    // it.
    const std::size_t image_format = good.at("images/objects/key.png.0x0").offset - 4 - 4;
    const Corruption cases[] = {
        {"unknown pixel format", [&](auto& p, auto&) { put_u32(p, image_format, 0x12345678); },
         "not a known 4-byte format"},
        {"3-byte pixel format", [&](auto& p, auto&) { put_u32(p, image_format, 0x17101803); },
         "not a known 4-byte format"},
        {"image header claiming huge tiles",
         [](auto& p, const Index& i) {
             // Following these offsets, a tile's data is preceded by its block size at -4 and a
             // field 12 bytes back that the manager reads as tile size; 0xFFFFFFFF there gives the
             // 1048576-byte complaint.
             put_u32(p, i.at("images/rooms/hall.png.0x0").offset - 12, 0xFFFFFFFF);
         },
         "block of images/rooms/hall.png.0x0 claims 1048576 bytes"},
        {"mask of the wrong size",
         [](auto& p, const Index& i) {
             // A mask's byte count is stored 8 bytes before its data.
             put_u32(p, i.at("images/objects/key.png.mask").offset - 8, 7);
         },
         "mask of images/objects/key.png holds 7 bytes"},
        {"huge uncompressed size",
         [](auto& p, const Index& i) {
             // A compressed entry keeps its uncompressed size at -8 and its block size at -4.
             put_u32(p, i.at("data/locale.yaml").offset - 8, 0xFFFFFFFF);
         },
         "data/locale.yaml claims 4294967295 bytes"},
        {"raw size past the end",
         [](auto& p, const Index& i) { put_u32(p, i.at("data/init.yaml").offset - 4, 0x7FFFFFFF); },
         "data/init.yaml of 2147483647 bytes runs past the end"},
        {"tile block past the end",
         [](auto& p, const Index& i) {
             put_u32(p, i.at("images/rooms/hall.png.0x0").offset - 4, 1u << 30);
         },
         "images/rooms/hall.png.0x0 runs past the end"},
        {"empty compressed block",
         [](auto& p, const Index& i) { put_u32(p, i.at("data/locale.yaml").offset - 4, 0); },
         "data/locale.yaml claims 300 bytes from an LZ4 block of 0"},
        {"empty tile block",
         [](auto& p, const Index& i) {
             // An empty block is refused even for a single highlight tile.
             put_u32(p, i.at("images/objects/key.png.1x0.HL").offset - 4, 0);
         },
         "block of images/objects/key.png.1x0.HL is empty"},
        {"no closing 0 byte", [](auto& p, auto&) { p.back() = 5; }, "runs past the end"},
    };
    // Each case damages a fresh copy of the package, and the error must name a place inside the
    // package.
    for (const Corruption& corruption : cases) {
        SCOPED_TRACE(corruption.what);
        std::vector<char> package = whole;
        corruption.damage(package, good);
        Index index;
        const auto error = Packaged_asset_manager::index_package(package, 0, index);
        ASSERT_TRUE(error);
        EXPECT_NE(error->reason.find(corruption.reason), std::string::npos) << error->reason;
        EXPECT_LT(error->offset, package.size());
    }
    // Dropping only the closing byte gives this exact reason.
    std::vector<char> unended(whole.begin(), whole.end() - 1);
    Index index;
    EXPECT_EQ(Packaged_asset_manager::index_package(unended, 0, index)->reason,
              "the package ends without its closing 0 byte");
}

// The closing 0 byte must be the package's last: what follows it is damage, never entries to
// skip. A zeroed first byte must not read as an empty package whose entries then go missing.
TEST(Packaged_asset_manager, BytesAfterTheClosingByteAreRefusedWithTheirOffset) {
    // A zeroed first byte reads as the closing byte at offset 0, so the error is at offset 1 and
    // counts the rest of the package as trailing bytes; data appended after a real end is reported
    // the same way.
    const std::vector<char> whole = sample_package();
    struct Case {
        std::string what;
        std::vector<char> package;
        std::size_t offset;
        std::string reason;
    };
    std::vector<char> zeroed = whole;
    zeroed[0] = 0;
    std::vector<char> appended = whole;
    appended.insert(appended.end(), {'j', 'u', 'n', 'k'});
    std::vector<char> doubled = whole;
    doubled.push_back(0);
    const Case cases[] = {
        {"zeroed index", zeroed, 1,
         std::to_string(whole.size() - 1) + " bytes follow the closing 0 byte at offset 0"},
        {"bytes appended after the last entry", appended, whole.size(),
         "4 bytes follow the closing 0 byte at offset " + std::to_string(whole.size() - 1)},
        {"a second closing byte", doubled, whole.size(),
         "1 bytes follow the closing 0 byte at offset " + std::to_string(whole.size() - 1)},
        {"an empty package followed by a byte", std::vector<char>{0, 0}, 1,
         "1 bytes follow the closing 0 byte at offset 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Index index;
        const auto error = Packaged_asset_manager::index_package(c.package, 0, index);
        ASSERT_TRUE(error) << "the package was accepted with " << index.size() << " entries";
        EXPECT_EQ(error->offset, c.offset);
        EXPECT_EQ(error->reason, c.reason);
    }

    // a lone 0 byte is a package of no entries
    Index index;
    // A package that is a single 0 byte is accepted and adds nothing.
    EXPECT_FALSE(Packaged_asset_manager::index_package({0}, 0, index));
    EXPECT_TRUE(index.empty());
    // All six packages as lone 0 bytes load to an empty index.
    Package_set lone;
    for (auto& package : lone)
        package = {0};
    load_packages(lone);
    EXPECT_TRUE(Packaged_asset_manager::asset_map().empty());
}

TEST(Packaged_asset_managerDeathTest, UnknownImagesAndTilesAreFatal) {
    // The helper object is kept alive for the whole test, while each `EXPECT_EXIT` runs its call
    // in a child process that must exit with status 1.
    const Orvane::Test::Forked_death_tests forked;
    load_packages({image_entry("images/rooms/hall.png", test_image(600, 10)),
                   image_entry("images/objects/key.png", test_image(10, 10))});
    std::vector<char> pixels(1 << 20);
    EXPECT_EXIT(Packaged_asset_manager::image_info("images/rooms/none.png"),
                ::testing::ExitedWithCode(1), "Packaged asset images/rooms/none.png not found");
    // A highlight tile is requested from an image that has none.
    EXPECT_EXIT(Packaged_asset_manager::open("images/rooms/hall.png", pixels.data(), pixels.size(),
                                             0, 0, true),
                ::testing::ExitedWithCode(1),
                "Packaged asset images/rooms/hall.png.0x0.HL not found");
    // A column past the tile grid of a 600-wide image is requested.
    EXPECT_EXIT(Packaged_asset_manager::open("images/rooms/hall.png", pixels.data(), pixels.size(),
                                             2, 0, false),
                ::testing::ExitedWithCode(1), "Packaged asset images/rooms/hall.png.2x0 not found");
    // A 10x10 tile needs 10 * 10 * 4 = 400 bytes, so a 399-byte destination is refused before
    // decoding.
    EXPECT_EXIT(
        Packaged_asset_manager::open("images/objects/key.png", pixels.data(), 399, 0, 0, true),
        ::testing::ExitedWithCode(1),
        "Packaged asset images/objects/key.png.0x0.HL needs 400 bytes, the destination holds 399");
}

// The stop for a damaged package or entry, as standard error shows it: the line begins with the
// package's file as the game has it (a regular expression), then the message; no engine source
// before it.
std::string stop_at(const std::string& package, const std::string& message) {
    // Matches at the start of the output or of any line, so nothing may come between the package
    // name and the message. Callers escape regex characters such as '.'.
    return "(^|\n)" + package + ": " + message;
}

TEST(Packaged_asset_managerDeathTest, BlocksOfTheWrongSizeStopAtTheirPackage) {
    const Orvane::Test::Forked_death_tests forked;
    Package_set packages;
    append_compressed(packages[0], "data/bad.yaml.lz4", {'h', 'e', 'l', 'l', 'o'});
    // The uncompressed size field, right after the name, is made 6 while the block still decodes
    // to "hello", 5 bytes.
    put_u32(packages[0], 1 + std::string("data/bad.yaml.lz4").size(), 6);
    append_compressed(packages[0], "data/garbage.yaml.lz4", {'h', 'e', 'l', 'l', 'o'});
    // "hello" is one literal run: a token claiming a longer run makes the block corrupt
    packages[0][packages[0].size() - 6] = '\xF0';
    for (auto& package : packages)
        append_end(package);
    load_packages(packages);
    EXPECT_EXIT(Packaged_asset_manager::open("data/bad.yaml"), ::testing::ExitedWithCode(1),
                stop_at("general\\.data", "LZ4 decompressed size differs from expected \\(5 != 6\\) "
                                        "in data/bad\\.yaml\n"));
    EXPECT_EXIT(Packaged_asset_manager::open("data/garbage.yaml"), ::testing::ExitedWithCode(1),
                stop_at("general\\.data", "LZ4 decompressed size differs from expected "
                                        "\\(-?[0-9]+ != 5\\) in data/garbage\\.yaml\n"));

    // a tile whose block ends too early: its last sequence is cut
    Package_set images = build({image_entry("images/rooms/hall.png", test_image(8, 8))});
    Index index;
    // The tiles are indexed from the images buffer (package 2) to find the tile's offset and block
    // size.
    ASSERT_FALSE(Packaged_asset_manager::index_package(images[2], 2, index));
    const Packaged_asset_info tile = index.at("images/rooms/hall.png.0x0");
    // The block size is shrunk by one and one byte of the block is erased, so the record stays
    // consistent while its last sequence is cut short; 8 * 8 * 4 = 256 bytes are expected.
    put_u32(images[2], tile.offset - 4, static_cast<std::uint32_t>(tile.compressed_size - 1));
    images[2].erase(images[2].begin() + static_cast<std::ptrdiff_t>(tile.offset) + 1);
    load_packages(images);
    std::vector<char> pixels(tile.size);
    EXPECT_EXIT(Packaged_asset_manager::open("images/rooms/hall.png", pixels.data(), pixels.size(),
                                             0, 0, false),
                ::testing::ExitedWithCode(1),
                stop_at("images\\.data", "LZ4 decompressed size differs from expected "
                                       "\\(-?[0-9]+ != 256\\) in images/rooms/hall\\.png\\.0x0\n"));
}

// A compressed entry of `stored` zero bytes (no valid LZ4 block) claiming `claimed` bytes, in
// the sounds package.
void load_entry_claiming(std::uint32_t stored, std::uint32_t claimed) {
    // Writes the record by hand: a name-length byte, the name, the claimed uncompressed size, the
    // stored size, then `stored` zero bytes, which do not form a valid LZ4 block.
    const std::string name = "sounds/music.ogg.lz4";
    Package_set packages;
    const std::string head = static_cast<char>(name.size()) + name + std::string(8, '\0');
    std::vector<char>& sounds = packages[5];
    sounds.assign(head.size() + stored, '\0');
    std::copy(head.begin(), head.end(), sounds.begin());
    put_u32(sounds, head.size() - 8, claimed);
    put_u32(sounds, head.size() - 4, stored);
    for (auto& package : packages)
        append_end(package);
    load_packages(packages);
}

// A corrupt entry may claim up to 255 times its stored size: the memory is not zero-filled
// first, so only the decoding runs, and fails naming the entry and its package.
TEST(Packaged_asset_managerDeathTest, CorruptEntryClaimingHugeSizeStopsAtItsPackage) {
    const Orvane::Test::Forked_death_tests forked;
    // 8 MiB stored claiming 2000000000 bytes is about 238 times the stored size, within the 255
    // limit.
    const std::uint32_t stored = 8u << 20;
    load_entry_claiming(stored, 2000000000u);
    EXPECT_EXIT(Packaged_asset_manager::open("sounds/music.ogg"), ::testing::ExitedWithCode(1),
                stop_at("sounds\\.data", "LZ4 decompressed size differs from expected "
                                       "\\(-[0-9]+ != 2000000000\\) in sounds/music\\.ogg\n"));
    // the largest size the format can claim, 255 times the stored bytes
    load_entry_claiming(0xFFFFFFFFu / 255, 0xFFFFFFFFu);
    EXPECT_EXIT(Packaged_asset_manager::open("sounds/music.ogg"), ::testing::ExitedWithCode(1),
                stop_at("sounds\\.data", "LZ4 decompressed size differs from expected "
                                       "\\(-1 != 4294967295\\) in sounds/music\\.ogg\n"));
}

#if defined(__SANITIZE_ADDRESS__)
// Address sanitizer builds are detected through the GCC macro or the clang `__has_feature` check.
#define ORVANE_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_TEST_ASAN 1
#endif
#endif

TEST(Packaged_asset_managerDeathTest, MemoryRunningOutForAnEntryStopsAtItsPackage) {
    const Orvane::Test::Forked_death_tests forked;
#ifdef ORVANE_TEST_ASAN
    // Under the sanitizer no address-space limit leaves room for its reservations, so the test
    // cannot run.
    GTEST_SKIP() << "the sanitizer reserves more address space than any limit leaves";
#else
    // The address-space limit is set to the process's current size, read in pages from the first
    // field of /proc/self/statm, plus 512 MiB; the 2000000000-byte allocation then fails.
    load_entry_claiming(8u << 20, 2000000000u);
    EXPECT_EXIT(
        {
            // room for what the process holds now, not for the entry's 2 GB
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            std::ifstream statm("/proc/self/statm");
            std::size_t pages = 0;
            statm >> pages;
            limit.rlim_cur = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + (512u << 20);
            setrlimit(RLIMIT_AS, &limit);
            Packaged_asset_manager::open("sounds/music.ogg");
        },
        ::testing::ExitedWithCode(1),
        stop_at("sounds\\.data",
                "Cannot allocate 2000000000 bytes to decompress sounds/music\\.ogg\n"));
#endif
}

// Every way a package file of a game's folder can fail its start: the stop begins with that
// file, as the game has it, and says what is wrong with it; never the engine's source.
TEST(Packaged_asset_managerDeathTest, MissingOrDamagedPackageFilesStopAtTheFile) {
    const Orvane::Test::Forked_death_tests forked;
    const Temp_pref_folder scratch;
    const std::string folder = scratch.root() + "/data/";
    const std::vector<Entry> entries = {raw_entry("data/init.yaml", "start: hall\n"),
                                        image_entry("images/rooms/hall.png", test_image(40, 40)),
                                        raw_entry("sounds/step.ogg", "OggS")};
    const Package_set sound = build(entries);
    // a sparse file: larger than memory, it costs no disk
    const std::uintmax_t huge =
        std::max<std::uintmax_t>(std::uintmax_t{100} << 30, 2 * SDL_file::memory_size());
    struct Case {
        const char* what;
        const char* package;
        std::function<void(const std::string& file)> damage;
        std::string message; // a regular expression, after the package's file
    };
    const Case cases[] = {
        {"cut short", "images.data",
         [](const std::string& file) {
             // Removing the last 10 bytes lands inside the last tile's block.
             std::filesystem::resize_file(file, std::filesystem::file_size(file) - 10);
         },
         "the package is malformed at offset [0-9]+: block of [0-9]+ bytes for "
         "images/rooms/hall\\.png\\.[0-9]x[0-9] runs past the end \\([0-9]+ bytes left\\)\n"},
        // a zeroed index: the file reads as no entries followed by bytes
        {"a zeroed index", "general.data",
         [](const std::string& file) {
             // Opening in in|out mode keeps the file's length, so only its first byte becomes 0.
             std::fstream general(file, std::ios::in | std::ios::out | std::ios::binary);
             general.put('\0');
         },
         "the package is malformed at offset 1: " + std::to_string(sound[0].size() - 1) +
             " bytes follow the closing 0 byte at offset 0\n"},
        {"bytes appended after the last entry", "sounds.data",
         [](const std::string& file) {
             std::ofstream(file, std::ios::app | std::ios::binary) << "tail";
         },
         "the package is malformed at offset " + std::to_string(sound[5].size()) +
             ": 4 bytes follow the closing 0 byte at offset " +
             std::to_string(sound[5].size() - 1) + "\n"},
        {"missing", "images.data", [](const std::string& file) { std::filesystem::remove(file); },
         "the package is missing or unreadable\n"},
        {"a folder", "images.data",
         [](const std::string& file) {
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
         },
         "the package is missing or unreadable\n"},
        // neither hangs nor aborts
        {"a FIFO", "sounds.data",
         [](const std::string& file) {
             std::filesystem::remove(file);
             // Opening a FIFO for reading could block forever, so this case checks that the start
             // refuses it instead.
             ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
         },
         "the package is missing or unreadable\n"},
        {"larger than memory", "sounds.data",
         [huge](const std::string& file) { std::filesystem::resize_file(file, huge); },
         "the package is missing or unreadable: its " + std::to_string(huge) +
             " bytes do not fit in memory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a freshly written, intact folder and damages just one file.
        std::filesystem::remove_all(folder);
        write_packages(sound, folder);
        const std::string file = folder + c.package;
        c.damage(file);
        // the child of a death test makes a folder of its own: its name is not this one's
        EXPECT_EXIT(Packaged_asset_manager::init(folder, false), ::testing::ExitedWithCode(1),
                    stop_at("/[^\n:]*/data/" + literal(c.package), c.message));
    }
    std::filesystem::remove_all(folder);

    // six packages of no entries, each a lone 0 byte, are sound
    write_packages(build({}), folder);
    EXPECT_EQ(std::filesystem::file_size(folder + "images.data"), 1u);
    ASSERT_TRUE(Packaged_asset_manager::init(folder, false));
    EXPECT_TRUE(Packaged_asset_manager::asset_map().empty());

    // buffers loaded as they are: named with the folder of the last start, none here
    Package_set packages = build({raw_entry("data/init.yaml", "x")});
    // Package 5 is empty with no closing byte, and the stop names sounds.data even though no
    // folder was started.
    packages[5].clear();
    EXPECT_EXIT(load_packages(packages), ::testing::ExitedWithCode(1),
                stop_at("sounds\\.data", "the package is malformed at offset 0: the package ends "
                                       "without its closing 0 byte\n"));
}

// Unlike images.data or sounds.data, which stop the game, a general.data that is a directory or a
// FIFO makes `init` return false, the same as when it is missing.
TEST(Packaged_asset_manager, FirstPackageThatIsNotAPlainFileCountsAsMissing) {
    const Temp_pref_folder scratch;
    const std::string folder = scratch.root() + "/data/";
    write_packages(build({raw_entry("data/init.yaml", "start: hall\n")}), folder);
    const std::string general = folder + "general.data";
    std::filesystem::remove(general);
    std::filesystem::create_directory(general);
    EXPECT_FALSE(Packaged_asset_manager::init(folder, false));
    std::filesystem::remove(general);
    ASSERT_EQ(mkfifo(general.c_str(), 0600), 0);
    EXPECT_FALSE(Packaged_asset_manager::init(folder, false)) << "and it does not block";
}

} // namespace
