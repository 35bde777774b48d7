/*
 * Checks the asset packer from end to end: which package each key goes to, how highlight images
 * and masks are derived, which entries and source files are refused, and that read_folder, build
 * and the orvane-pack tool all produce the same bytes. Most tests fill a scratch source folder,
 * then either call read_folder and build directly or run the command-line tool through run_packer,
 * and compare the two results. The round-trip test then opens the written packages with
 * Packaged_asset_manager, so the reader must index exactly what the writer produced. The tool
 * tests need ORVANE_BUILD_DIR set so the built binary can be found.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include <gtest/gtest.h>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Component/Ground_map.h>

#include "support/Packages.h"
#include "support/Temp_pref_folder.h"

namespace {

using Orvane::Packaged_asset_manager;
using namespace Orvane::Packer;
using namespace Orvane::Test;
namespace fs = std::filesystem;

// Reads a whole packaged entry back as text: it allocates exactly asset.size() bytes, reads into
// them, and closes the asset. It only works after Packaged_asset_manager::init has loaded the
// packages.
std::string read_entry(const std::string& key) {
    Orvane::Packaged_asset asset = Packaged_asset_manager::open(key);
    std::string text(asset.size(), '\0');
    asset.read(text.data(), text.size());
    asset.close();
    return text;
}

// Creates any missing parent folders first, so a test can write deep paths such as
// "data/rooms/quay.yaml" into an empty scratch folder. Binary mode keeps the bytes unchanged,
// including embedded zeros and bytes that are not valid UTF-8.
void write_file(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Each pair is a key and the package index it must map to. The folder, not the extension, decides:
// both ".ogg" keys go to 5, and PNGs go to 2, 3 or 4 depending on their images subfolder.
TEST(Package_writer, PackageIsChosenByPath) {
    const std::pair<const char*, std::size_t> cases[] = {{"data/init.yaml", 0},
                                                         {"data/gamecontrollerdb.txt", 0},
                                                         {"fonts/main.ttf", 0},
                                                         {"data/locale.yaml", 1},
                                                         {"locale/fr/texts.yaml", 1},
                                                         {"images/objects/key.png", 2},
                                                         {"images/interface/ok.png", 2},
                                                         {"images/animations/walk.png", 3},
                                                         {"images/characters/bob.png", 3},
                                                         {"images/backgrounds/hall.png", 4},
                                                         {"images/scenery/tree.png", 4},
                                                         {"sounds/step.ogg", 5},
                                                         {"musics/theme.ogg", 5}};
    for (const auto& [key, package] : cases)
        EXPECT_EQ(package_for(key), package) << key;
}

// The two RGBA pixels give these expected highlight values: each colour channel moves halfway
// toward 255, rounded down, and alpha stays the same, so (255+100)/2 = 177 and (255+10)/2 = 132.
// The mask is false for the pixel with alpha 0 and true for the pixel with alpha 128.
TEST(Package_writer, HighlightIsBrighterAndMaskFollowsAlpha) {
    Image image{2, 1, {0, 100, 255, 0, 10, 20, 30, 128}};
    const Image bright = highlight_of(image);
    EXPECT_EQ(bright.pixels, (std::vector<unsigned char>{127, 177, 255, 0, 132, 137, 142, 128}));
    const Orvane::Bitmap_2 mask = mask_of(image);
    EXPECT_EQ(mask.size(), 1u);
    EXPECT_FALSE(mask(0, 0));
    EXPECT_TRUE(mask(1, 0));
}

// Each case must make build throw a Pack_error whose message contains the given fragment.
// bad_pixels is a 4x4 image one byte short of its 64 RGBA bytes. A raw name of 255 bytes passes,
// but a compressed name of 252 bytes is refused, so compressed storage must make the stored name
// longer.
TEST(Package_writer, EntriesTheReaderCouldNotReadBackAreRefused) {
    Image bad_pixels = test_image(4, 4);
    bad_pixels.pixels.pop_back();
    const std::pair<Entry, const char*> cases[] = {
        {raw_entry("data/empty.yaml", ""), "empty"},
        {compressed_entry("data/empty.yaml", ""), "empty"},
        {raw_entry("data/a.lz4.yaml", "x"), "cannot contain \".lz4\""},
        {compressed_entry("data/a.sdl_surface.lz4", "x"), "\".sdl_surface.lz4\""},
        {image_entry("images/rooms/a.jpg", test_image(2, 2)), "must end with \".png\""},
        {image_entry("images/rooms/a.png", bad_pixels), "do not match"},
        {raw_entry(std::string(256, 'a'), "x"), "1 to 255 bytes"},
        {compressed_entry(std::string(252, 'a'), "x"), "1 to 255 bytes"},
        {raw_entry("data/a.yaml", "x", 6), "no package 6"},
        {compressed_entry("data/a.sdl_surface", "x"), "would read back as \"data/a.png\""},
        {compressed_entry("", "x"), "the name is empty"},
        {image_entry("images/rooms/none.png", test_image(0, 4)), "at least one pixel"},
        {image_entry("images/rooms/none.png", test_image(4, 0)), "at least one pixel"}};
    for (const auto& [entry, reason] : cases) {
        // Some keys are 256 characters long, so the trace shows only the first 40.
        SCOPED_TRACE(entry.key.substr(0, 40));
        try {
            build({entry});
            ADD_FAILURE() << "accepted";
        } catch (const Pack_error& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
    }
    // This is the upper edge of the name range: 255 bytes is still accepted, while 256 is refused
    // above.
    EXPECT_NO_THROW(build({raw_entry(std::string(255, 'a'), "x")}));
}

// Only packages 0, 2 and 5 receive an entry here. The loop still checks every package, so even a
// package with no entries must be non-empty, end with a zero byte, and index without error.
TEST(Package_writer, EveryPackageEndsWithTheZeroByteAndHoldsNoEmptyEntry) {
    const Package_set packages = build({raw_entry("data/init.yaml", "a: 1\n"),
                                        image_entry("images/objects/key.png", test_image(1, 1)),
                                        compressed_entry("sounds/a.ogg", "OggS")});
    for (std::size_t id = 0; id < packages.size(); ++id) {
        SCOPED_TRACE(Packaged_asset_manager::packages[id]);
        ASSERT_FALSE(packages[id].empty());
        EXPECT_EQ(packages[id].back(), 0);
        std::unordered_map<std::string, Orvane::Packaged_asset_info> index;
        ASSERT_FALSE(Packaged_asset_manager::index_package(packages[id], id, index));
        for (const auto& [key, info] : index)
            EXPECT_TRUE(info.size > 0 || info.width > 0) << key;
    }
}

// Builds a source folder holding one file of each storage kind, plus an empty file that
// read_folder must skip.
TEST(Package_writer, SourceFolderBecomesPackagesThatTheReaderIndexesExactly) {
    const Temp_pref_folder scratch;
    const fs::path source = fs::path(scratch.root()) / "source";
    std::string yaml;
    for (int i = 0; i < 200; ++i)
        yaml += "key_" + std::to_string(i) + ": value\n";
    std::string noise(3000, '\0');
    // The fixed seed makes the 3000 noise bytes the same on every run, so the raw ".ogg" entry can
    // be compared exactly after reading it back.
    std::mt19937 random(7);
    for (char& c : noise)
        c = static_cast<char>(random());
    write_file(source / "data/init.yaml", yaml);
    write_file(source / "data/notes.lz4", "x");
    write_file(source / "data/empty.yaml", "");
    write_file(source / "sounds/step.ogg", noise);
    fs::create_directories(source / "images/objects");
    fs::create_directories(source / "images/backgrounds");
    const Image key = test_image(600, 30);
    const Image map = test_image(1100, 20);
    write_png((source / "images/objects/key.png").string(), key);
    write_png((source / "images/backgrounds/hall_map.png").string(), map);

    std::vector<std::string> skipped;
    const std::vector<Entry> entries = read_folder(source.string(), skipped);
    // Only the empty YAML file is reported as skipped. The ".lz4" file containing "x" is still
    // packed.
    EXPECT_EQ(skipped, std::vector<std::string>{"data/empty.yaml"});
    std::map<std::string, Storage> storage;
    for (const Entry& entry : entries)
        storage[entry.key] = entry.storage;
    // Storage depends on the kind of file: YAML and ".lz4" files are compressed, sounds are raw,
    // and PNGs are images. A PNG under backgrounds whose name ends in "_map" also gets a generated
    // ".graph" entry and ".mask" entry.
    EXPECT_EQ(storage,
              (std::map<std::string, Storage>{{"data/init.yaml", Storage::compressed},
                                              {"data/notes.lz4", Storage::compressed},
                                              {"images/backgrounds/hall_map.graph", Storage::compressed},
                                              {"images/backgrounds/hall_map.mask", Storage::compressed},
                                              {"images/backgrounds/hall_map.png", Storage::image},
                                              {"images/objects/key.png", Storage::image},
                                              {"sounds/step.ogg", Storage::raw}}));

    // the command-line tool makes the same packages
    const char* build_dir = std::getenv("ORVANE_BUILD_DIR");
    // Without the build folder the tool cannot be found, so the rest of the test is stopped
    // instead of failing in a confusing way.
    ASSERT_NE(build_dir, nullptr);
    const fs::path output = fs::path(scratch.root()) / "data";
    const std::string command = std::string(build_dir) + "/tools/orvane-pack " + source.string() +
                                " " + output.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const Package_set expected = build(entries);
    // Each package file <name>.data that the tool writes must equal, byte for byte, what build
    // produces in memory from the same entries.
    for (std::size_t id = 0; id < expected.size(); ++id) {
        std::ifstream in(output / (std::string(Packaged_asset_manager::packages[id]) + ".data"),
                         std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(bytes, expected[id]) << Packaged_asset_manager::packages[id];
    }

    ASSERT_TRUE(Packaged_asset_manager::init(output.string() + "/", false));
    EXPECT_EQ(read_entry("data/init.yaml"), yaml);
    EXPECT_EQ(read_entry("data/notes.lz4"), "x");
    EXPECT_EQ(read_entry("sounds/step.ogg"), noise);
    // The skipped empty file must not exist in the packages at all.
    EXPECT_FALSE(Packaged_asset_manager::exists("data/empty.yaml"));
    // Derived entries are stored under keys built from the image key plus a suffix. The highlight
    // entry of an objects image stays in package 2, the same package as the image itself.
    EXPECT_EQ(Packaged_asset_manager::asset_map().at("images/objects/key.png.1x0.HL").buffer_id,
              2u);
    EXPECT_TRUE(Packaged_asset_manager::exists("images/objects/key.png.mask"));
    const auto& whole_map =
        Packaged_asset_manager::asset_map().at("images/backgrounds/hall_map.png.0x0");
    EXPECT_EQ(whole_map.buffer_id, 4u);
    EXPECT_EQ(whole_map.width, 1100);
    // The buffer is sized from the asset map's own size for the whole-map entry, and the pixels
    // read back must match the PNG that was written.
    std::vector<unsigned char> pixels(whole_map.size);
    Packaged_asset_manager::open("images/backgrounds/hall_map.png", pixels.data(), pixels.size(), 0,
                                 0, false);
    EXPECT_EQ(pixels, map.pixels);
}

// A file with a ".png" name that does not hold PNG data makes read_folder throw instead of being
// skipped or stored raw.
TEST(Package_writer, UnreadablePngIsAPackError) {
    const Temp_pref_folder scratch;
    const fs::path source = fs::path(scratch.root()) / "source";
    write_file(source / "images/rooms/broken.png", "not a png");
    std::vector<std::string> skipped;
    EXPECT_THROW(read_folder(source.string(), skipped), Pack_error);
}

} // namespace

namespace {

// Reads a file's bytes into a vector. A file that cannot be opened yields an empty vector, which
// will not match a built package.
std::vector<char> file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// For every malformed graph, the engine's own parser must report a problem first. Then read_folder
// and orvane-pack must each reject the file with exactly that same message, so the packer accepts
// no graph the engine would refuse.
TEST(Package_writer, HandMadeGraphTheEngineWouldRefuseIsRefused) {
    const Temp_pref_folder scratch;
    const fs::path source = fs::path(scratch.root()) / "source";
    const fs::path graph = source / "images/backgrounds/hall_map.graph";
    write_file(source / "data/init.yaml", "a: 1\n");
    fs::create_directories(source / "images/backgrounds");
    write_png((source / "images/backgrounds/hall_map.png").string(), test_image(40, 20));
    // a sound graph: 2 vertices, 1 edge
    const std::string sound{"\x02\x00"
                            "\x0A\x00\x00\x00\x14\x00\x00\x00\x00"
                            "\x1E\x00\x00\x00\x14\x00\x00\x00\xFF"
                            "\x01\x00"
                            "\x00\x00\x01\x00\x01",
                            27};
    // The first case has too few bytes, the second stops at 20 bytes, the third adds one extra
    // byte at the end, and the last keeps all 27 bytes but replaces the byte at offset 22.
    const std::string cases[] = {"\x01\x00", sound.substr(0, 20), sound + "x",
                                 sound.substr(0, 22) + "\x05" + sound.substr(23)};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
        write_file(graph, bytes);
        Orvane::Component::Ground_map::Graph ignored;
        const auto problem = Orvane::Component::Ground_map::try_parse_graph(
            bytes.data(), bytes.size(), graph.string(), ignored);
        // This is an ASSERT because the message comparisons below dereference problem.
        ASSERT_TRUE(problem.has_value());
        std::vector<std::string> skipped;
        try {
            read_folder(source.string(), skipped);
            ADD_FAILURE() << "accepted";
        } catch (const Pack_error& error) {
            EXPECT_EQ(std::string(error.what()), *problem);
        }
        // The tool must exit with a nonzero status and print only the same message, prefixed with
        // the tool name.
        const auto [status, errors] = run_packer(source, fs::path(scratch.root()) / "data",
                                                 scratch.root());
        EXPECT_NE(status, 0);
        EXPECT_EQ(errors, "orvane-pack: " + *problem + "\n");
    }
    // a sound one is packed as it is, in place of the one the packer would build
    write_file(graph, sound);
    std::vector<std::string> skipped;
    // A valid hand-made graph is kept byte for byte. There is exactly one ".graph" entry, so the
    // packer does not also add its own generated graph.
    const std::vector<Entry> entries = read_folder(source.string(), skipped);
    const auto stored = std::find_if(entries.begin(), entries.end(), [](const Entry& e) {
        return e.key == "images/backgrounds/hall_map.graph";
    });
    ASSERT_NE(stored, entries.end());
    EXPECT_EQ(std::string(stored->bytes.begin(), stored->bytes.end()), sound);
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const Entry& e) { return e.key.ends_with(".graph"); }),
              1);
}

// An empty file holds nothing to pack, whatever its kind: it is left out with a warning, and
// the rest packs. A ground map beside an empty graph or mask gets the packer's own.
TEST(Package_writer, EmptyFilesOfEveryKindAreLeftOutWithAWarning) {
    const Temp_pref_folder scratch;
    const fs::path source = fs::path(scratch.root()) / "source";
    const std::vector<std::string> empty = {"data/rooms/quay.yaml",
                                            "fonts/DejaVuSans.ttf",
                                            "images/backgrounds/hall_map.graph",
                                            "images/backgrounds/hall_map.mask",
                                            "images/inventory/rope.PNG",
                                            "images/objects/lamp.png",
                                            "sounds/effects/gull.ogg",
                                            "sounds/effects/horn.wav"};
    write_file(source / "data/init.yaml", "a: 1\n");
    for (const std::string& name : empty)
        write_file(source / name, "");
    const Image map = test_image(40, 20);
    write_png((source / "images/backgrounds/hall_map.png").string(), map);

    std::vector<std::string> skipped;
    // read_folder itself prints nothing for empty files. It only lists them in skipped, in sorted
    // path order, and the command-line tool prints the warnings.
    testing::internal::CaptureStderr();
    const std::vector<Entry> entries = read_folder(source.string(), skipped);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no other warning for them";
    EXPECT_EQ(skipped, empty);
    std::map<std::string, std::vector<char>> packed;
    for (const Entry& entry : entries)
        packed[entry.key] = entry.bytes;
    std::vector<std::string> keys;
    for (const auto& [key, bytes] : packed)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"data/init.yaml", "images/backgrounds/hall_map.graph",
                                              "images/backgrounds/hall_map.mask",
                                              "images/backgrounds/hall_map.png"}));
    const std::string map_key = "images/backgrounds/hall_map.png";
    // The empty graph and mask are replaced by the ones the packer generates from the map image.
    EXPECT_EQ(packed["images/backgrounds/hall_map.graph"], ground_graph_entry(map_key, map).bytes);
    EXPECT_EQ(packed["images/backgrounds/hall_map.mask"], ground_mask_entry(map_key, map).bytes);

    // the command-line tool packs the rest, and names each file it left out
    const fs::path output = fs::path(scratch.root()) / "data";
    const auto [status, errors] = run_packer(source, output, scratch.root());
    EXPECT_EQ(status, 0) << errors;
    std::string expected;
    for (const std::string& name : empty)
        expected += "orvane-pack: " + name + " is empty and was left out\n";
    EXPECT_EQ(errors, expected);
    const Package_set packages = build(entries);
    for (std::size_t id = 0; id < packages.size(); ++id)
        EXPECT_EQ(
            file_bytes(output / (std::string(Packaged_asset_manager::packages[id]) + ".data")),
            packages[id])
            << Packaged_asset_manager::packages[id];
}

// Each output folder is packed twice, so the second run finds the first run's packages inside the
// source. Neither run may pick them up. "data/outline.yaml" starts with the same letters as "out",
// so excluding the output folder must not work by a simple string prefix.
TEST(Package_writer, OutputFolderInsideTheSourceIsNotPacked) {
    const Temp_pref_folder scratch;
    const fs::path source = fs::path(scratch.root()) / "source";
    write_file(source / "data/init.yaml", "a: 1\n");
    write_file(source / "data/outline.yaml", "b: 2\n"); // a name that starts like the output's
    for (const fs::path& output : {source / "out", source / "data/packed"}) {
        SCOPED_TRACE(output.string());
        for (int run = 0; run < 2; ++run) {
            const auto [status, errors] = run_packer(source, output, scratch.root());
            ASSERT_EQ(status, 0) << errors;
        }
        std::vector<std::string> skipped;
        // The third argument gives the output folder to leave out, which matches what the tool
        // does.
        const std::vector<Entry> entries = read_folder(source.string(), skipped, output.string());
        std::vector<std::string> keys;
        for (const Entry& entry : entries)
            keys.push_back(entry.key);
        EXPECT_EQ(keys, (std::vector<std::string>{"data/init.yaml", "data/outline.yaml"}));
        EXPECT_EQ(file_bytes(output / "general.data"), build(entries)[0]);
        // Removing the output folder keeps the next iteration from finding leftovers from this
        // one.
        fs::remove_all(output);
    }
    // the source folder itself cannot receive the packages
    const auto [status, errors] = run_packer(source, source, scratch.root());
    EXPECT_NE(status, 0);
    EXPECT_NE(errors.find("Cannot pack " + source.string() + " into itself"), std::string::npos)
        << errors;
    EXPECT_FALSE(fs::exists(source / "general.data"));
}

// Only a lowercase ".png" extension makes an image. "b.PNG" and "c.Png" are stored raw with one
// warning each, and entries come back in sorted name order.
TEST(Package_writer, PngExtensionInAnotherCaseIsStoredRawWithAWarning) {
    const Temp_pref_folder scratch;
    const fs::path source = fs::path(scratch.root()) / "source";
    fs::create_directories(source / "images/objects");
    write_png((source / "images/objects/a.png").string(), test_image(4, 4));
    for (const char* name : {"b.PNG", "c.Png"})
        write_png((source / "images/objects" / name).string(), test_image(4, 4));
    std::vector<std::string> skipped;
    testing::internal::CaptureStderr();
    const std::vector<Entry> entries = read_folder(source.string(), skipped);
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].storage, Storage::image);
    EXPECT_EQ(entries[1].storage, Storage::raw);
    EXPECT_EQ(entries[2].storage, Storage::raw);
    const std::string warning = " is stored as raw bytes, not as an image: only the extension "
                                "\".png\" in lower case makes an image\n";
    EXPECT_EQ(errors, "Warning: images/objects/b.PNG" + warning +
                          "Warning: images/objects/c.Png" + warning);
}

// The engine asks for "<name>.ogg" and decodes OGG Vorbis: a WAV sound packs, and is never
// found; an ".ogg" that holds something else is found, and cannot be played.
TEST(Package_writer, SoundThatIsNotOggIsStoredWithAWarning) {
    const Temp_pref_folder scratch;
    const fs::path source = fs::path(scratch.root()) / "source";
    const std::string wave("RIFF\x24\0\0\0WAVEfmt ", 16);
    write_file(source / "sounds/effects/bell.ogg", ogg_bytes());
    write_file(source / "sounds/effects/horn.wav", wave);
    write_file(source / "sounds/musics/sea.ogg", wave);
    write_file(source / "data/notes.wav", "not a sound the engine plays");
    std::vector<std::string> skipped;
    testing::internal::CaptureStderr();
    const std::vector<Entry> entries = read_folder(source.string(), skipped);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(entries.size(), 4u);
    EXPECT_EQ(errors, "Warning: sounds/effects/horn.wav is not an OGG Vorbis file (.ogg): the "
                      "engine plays only those, and never finds this one (oggenc makes one from a "
                      "WAV file)\n"
                      "Warning: sounds/musics/sea.ogg does not hold OGG data: the engine cannot "
                      "play it\n");
}

} // namespace

// Each broken quay.yaml must be refused by both read_folder and the tool with a message that
// starts with the file and line. starts_with is used because the parser may add more text after
// the checked prefix.
TEST(Package_writer, YamlFileTheEngineCannotReadIsRefusedNamingFileAndLine) {
    const Temp_pref_folder scratch;
    const fs::path source = fs::path(scratch.root()) / "source";
    write_file(source / "data/init.yaml", "a: 1\n");
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"name: Quay\nobjects: [lamp, net\nmusics: [tide]\n",
         "data/rooms/quay.yaml:3: Failed parsing Yaml file: did not find expected ',' or ']', "
         "while parsing a flow sequence at line 2"},
        {"name: Quay\n  background: quay\n", "data/rooms/quay.yaml:2: Failed parsing Yaml file"},
        {"name: &a Quay\n", "data/rooms/quay.yaml:1: Failed parsing Yaml file: anchors"},
        {"- name: Quay\n", "data/rooms/quay.yaml:1: the top level of the file must be a mapping "
                           "of keys (one \"key: value\" per line), but it is a list"},
        {"quay\n", "data/rooms/quay.yaml:1: the top level of the file must be a mapping of keys "
                   "(one \"key: value\" per line), but it is the single value \"quay\""},
        {"name: Quay\nobjects:\n\t- lamp\n",
         "data/rooms/quay.yaml:3: Failed parsing Yaml file: found character that cannot start "
         "any token, while scanning for the next token at line 3: a tab indents this line; YAML "
         "indents with spaces only"},
        {"name: Quay\nfront_z: 3240\nback_z: 1620\nlabel: Caf\xe9\n",
         "data/rooms/quay.yaml:4: Failed parsing Yaml file: incomplete UTF-8 octet sequence: the "
         "file is not UTF-8 text; save it as UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write_file(source / "data/rooms/quay.yaml", c.text);
        std::vector<std::string> skipped;
        try {
            read_folder(source.string(), skipped);
            ADD_FAILURE() << "accepted";
        } catch (const Pack_error& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
        }
        const auto [status, errors] =
            run_packer(source, fs::path(scratch.root()) / "data", scratch.root());
        EXPECT_NE(status, 0);
        EXPECT_TRUE(errors.starts_with(std::string("orvane-pack: ") + c.message)) << errors;
        // A failed run must leave no general.data behind.
        EXPECT_FALSE(fs::exists(fs::path(scratch.root()) / "data/general.data"));
    }
    // files that are not YAML are not read as YAML
    write_file(source / "data/rooms/quay.yaml", "name: Quay\n");
    write_file(source / "data/notes.txt", "objects: [lamp\n");
    const auto [status, errors] =
        run_packer(source, fs::path(scratch.root()) / "data", scratch.root());
    EXPECT_EQ(status, 0) << errors;
}
