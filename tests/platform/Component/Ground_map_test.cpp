/*
 * Tests how a ground map is loaded from packaged assets. It checks the walkable mask, the path
 * graph, heights and paths around walls, and checks that a missing, damaged or wrongly sized graph
 * or packed mask stops the process with a message naming the package. Each test draws an image,
 * wraps it in packer entries and loads them as packages before constructing a Ground_map. The
 * packer tests write PNGs into a temporary folder and read them back with read_folder, so the map
 * is built only from what the packer emits.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Component/Ground_map.h>

#include "support/Packages.h"
#include "support/Temp_pref_folder.h"

namespace {

using Orvane::Point;
using Orvane::Component::Ground_map;
using Orvane::Packer::Entry;
using Png = Orvane::Packer::Image;

/// A ground-map image drawn as text: '#' a red wall, '.' gray 128; 10 x 10 pixels a character.
Png map_image(const std::vector<std::string>& rows) {
    // Each text character becomes a 10 x 10 block of pixels, so the 8 x 4 room below gives 80 x 40
    // pixels, the size quoted in the death tests.
    Png image;
    image.width = unsigned(rows[0].size() * 10);
    image.height = unsigned(rows.size() * 10);
    for (unsigned y = 0; y < image.height; ++y)
        for (unsigned x = 0; x < image.width; ++x) {
            // Dividing by 10 finds the character that holds this pixel; every row must be at least
            // as long as rows[0], because columns run up to rows[0].size() * 10.
            bool wall = rows[y / 10][x / 10] == '#';
            // Pixels are RGBA, four bytes each, in row order. A wall is pure red, so it is not
            // gray; ground is gray 128; alpha is always 255.
            image.pixels.insert(image.pixels.end(),
                                {wall ? (unsigned char)255 : (unsigned char)128,
                                 wall ? (unsigned char)0 : (unsigned char)128,
                                 wall ? (unsigned char)0 : (unsigned char)128, 255});
        }
    return image;
}

// The '#' block covers columns 4 and 5 of rows 1 and 2, that is pixels x 40 to 59 and y 10 to 29.
const std::vector<std::string> room = {"........", "....##..", "....##..", "........"};
// The name ends with "_map.png", which the packer stores as one tile, as the mask-tile test
// requires.
const std::string key = "images/backgrounds/hall_map.png";

TEST(Ground_map_load, ReadsTheMaskAndItsGraphFromThePackages) {
    Png image = map_image(room);
    Orvane::Test::load_packages(
        {Orvane::Test::image_entry(key, image), Orvane::Packer::ground_graph_entry(key, image)});
    // For gray 128, the height expected below is (1 - 128/255) * 200 + 100, about 199.6.
    Ground_map map("background", "ground_map", key, 300, 100, [] {});
    EXPECT_EQ(map.str_name(), "Ground_map");
    EXPECT_EQ(map.mask().width(), 80);
    // 89 equals the integer part of the 80 x 40 image's diagonal, sqrt(8000) ≈ 89.4.
    EXPECT_EQ(map.max_length(), 89);
    EXPECT_GT(map.graph().vertex_count(), 4u);
    EXPECT_EQ(map.working_graph().vertex_count(), map.graph().vertex_count());
    // (5, 5) lies in a gray '.' cell; (45, 15) lies inside the red block.
    EXPECT_TRUE(map.is_ground_point({5, 5}));
    EXPECT_FALSE(map.is_ground_point({45, 15}));
    EXPECT_DOUBLE_EQ(map.z_at_point({5, 5}), (1 - 128 / 255.0) * 200 + 100);

    std::vector<Point> path;
    // The straight segment from (20, 20) to (75, 15) crosses x 40 to 59 at y of about 18 to 16,
    // inside the block, so the path has to bend.
    map.find_path(Point(20, 20), Point(75, 15), path);
    ASSERT_FALSE(path.empty());
    EXPECT_GT(path.size(), 1u) << "the block is in the way";
    // No point of the path may fall on a wall pixel.
    for (const Point& p : path)
        EXPECT_TRUE(map.is_ground_point(p)) << Orvane::to_string(p);
}

// A graph file missing beside its picture stops at the picture's package, which lacks it.
TEST(Ground_map_loadDeathTest, MissingGraphFileStopsAtThePackageOfItsPicture) {
    // Only the picture is packed, with no graph entry beside it.
    Orvane::Test::load_packages({Orvane::Test::image_entry(key, map_image(room))});
    // EXPECT_EXIT runs the constructor in a child process; the regex must match at the start of a
    // line of its error output, which names the picture's package.
    EXPECT_EXIT(Ground_map("background", "ground_map", key, 300, 100, [] {}),
                ::testing::ExitedWithCode(1),
                "(^|\n)images_scenery\\.data: Graph file images/backgrounds/hall_map\\.graph is "
                "missing");
}

TEST(Ground_map_loadDeathTest, DamagedGraphFileStopsAtItsPackage) {
    const Png image = map_image(room);
    Entry graph = Orvane::Packer::ground_graph_entry(key, image);
    // Dropping the last byte leaves the graph one byte short, which the size check reports as "has
    // N bytes where".
    graph.bytes.pop_back();
    Orvane::Test::load_packages({Orvane::Test::image_entry(key, image), graph});
    EXPECT_EXIT(Ground_map("background", "ground_map", key, 300, 100, [] {}),
                ::testing::ExitedWithCode(1),
                "(^|\n)images_scenery\\.data: Graph file images/backgrounds/hall_map\\.graph has "
                "[0-9]+ bytes where");
}

TEST(Ground_map_loadDeathTest, MaskImageMustBeOneTile) {
    // Only names ending with "_map.png" are packed as one tile; a wide image is cut in tiles.
    Png wide = map_image({std::string(60, '.')});
    // The image is 600 x 10 pixels and its name lacks "_map.png", so it is packed in several tiles
    // and cannot serve as a mask.
    Orvane::Test::load_packages({Orvane::Test::image_entry("images/backgrounds/wide.png", wide)});
    EXPECT_EXIT(Ground_map("background", "ground_map", "images/backgrounds/wide.png", 300, 100,
                           [] {}),
                ::testing::ExitedWithCode(1), "images/backgrounds/wide.png is not stored as one tile");
}

TEST(Ground_map_load, PackerWritesTheGraphBesideEveryGroundMap) {
    namespace fs = std::filesystem;
    const Orvane::Test::Temp_pref_folder scratch;
    const fs::path source = fs::path(scratch.root()) / "source";
    fs::create_directories(source / "images/backgrounds");
    // The same room is written twice; only the "_map.png" copy should get a graph and a mask.
    Orvane::Packer::write_png((source / key).string(), map_image(room));
    Orvane::Packer::write_png((source / "images/backgrounds/hall.png").string(), map_image(room));
    std::vector<std::string> skipped;
    // Each of the 4 expected entries comes from the two PNGs: both images, plus a graph and a mask
    // for hall_map alone.
    const std::vector<Entry> entries = Orvane::Packer::read_folder(source.string(), skipped);
    ASSERT_EQ(entries.size(), 4u) << "a graph and a packed mask for the ground map only";
    EXPECT_EQ(entries[2].key, "images/backgrounds/hall_map.graph") << "right after its image";
    EXPECT_EQ(entries[3].key, "images/backgrounds/hall_map.mask");
    // Loading the packer's own output checks that the map can be built from it without hand-made
    // entries.
    Orvane::Test::load_packages(entries);
    Ground_map map("background", "ground_map", key, 300, 100, [] {});
    EXPECT_GT(map.graph().vertex_count(), 4u);
    std::vector<Point> path;
    map.find_path(Point(20, 20), Point(75, 15), path);
    EXPECT_FALSE(path.empty());
}

/// A ground-map image of every kind of pixel the mask tells apart: gray levels of a gradient,
/// colours that are not gray (one channel off by one), black, white; 150 pixels wide, so that
/// words of 64 pixels straddle rows.
Png varied_map_image() {
    Png image;
    image.width = 150;
    image.height = 37;
    for (unsigned y = 0; y < image.height; ++y)
        for (unsigned x = 0; x < image.width; ++x) {
            // The gray level rises 7 per column and 3 per row, wrapping at 256, so many gray
            // values occur.
            auto level = static_cast<unsigned char>((x * 7 + y * 3) % 256);
            unsigned char r = level, g = level, b = level;
            // In every fourth 9 x 5 patch green is one more than red and blue, so the mask must
            // report level -1 there; at level 255 green wraps to 0, which is still not gray.
            if ((x / 9 + y / 5) % 4 == 0)
                g = static_cast<unsigned char>(level + 1); // not gray
            // Columns 30, 61, 92 and 123 alternate black and white by row, testing both extremes.
            if (x % 31 == 30)
                r = g = b = (y % 2 == 0) ? 0 : 255;
            if (x < 12 && y < 6)
                r = 255, g = 0, b = 0; // a wall in the corner
            image.pixels.insert(image.pixels.end(), {r, g, b, 255});
        }
    return image;
}

TEST(Ground_map_load, PackedMaskGivesTheMaskAndPathsOfThePicture) {
    // A package made before the packer stored masks has only the picture and the graph: both
    // kinds of package must give the same map.
    const Png image = varied_map_image();
    // Three maps are built: from picture and graph, with an LZ4-packed mask added, and with that
    // mask stored raw; all three must agree.
    const Entry picture = Orvane::Test::image_entry(key, image);
    const Entry graph = Orvane::Packer::ground_graph_entry(key, image);
    Orvane::Test::load_packages({picture, graph});
    const Ground_map built("background", "ground_map", key, 300, 100, [] {});
    Entry packed_mask = Orvane::Packer::ground_mask_entry(key, image);
    Orvane::Test::load_packages({picture, graph, packed_mask});
    const Ground_map packed("background", "ground_map", key, 300, 100, [] {});
    // a packed mask stored raw (as the packer keeps a hand-made one that LZ4 does not shrink)
    packed_mask.storage = Orvane::Packer::Storage::raw;
    Orvane::Test::load_packages({picture, graph, packed_mask});
    const Ground_map raw("background", "ground_map", key, 300, 100, [] {});
    // Comparing pack() shows that the packed bytes of the three masks are identical.
    EXPECT_EQ(raw.mask().pack(), packed.mask().pack());
    EXPECT_EQ(packed.mask().pack(), built.mask().pack());

    ASSERT_EQ(packed.mask().width(), 150);
    ASSERT_EQ(packed.mask().height(), 37);
    int walkable = 0;
    // The loops run one pixel past each edge, so the answers outside the image must match as well.
    for (int y = -1; y <= 37; ++y)
        for (int x = -1; x <= 150; ++x) {
            ASSERT_EQ(packed.mask().level(x, y), built.mask().level(x, y)) << x << ", " << y;
            ASSERT_EQ(packed.mask().walkable(x, y), built.mask().walkable(x, y)) << x << ", " << y;
            walkable += built.mask().walkable(x, y);
            // and both as the picture's pixel says
            if (x >= 0 && y >= 0 && x < 150 && y < 37) {
                // Byte offset of pixel (x, y): (y * 150 + x) * 4, because each pixel has 4
                // channels.
                const std::size_t at = (std::size_t(y) * 150 + std::size_t(x)) * 4;
                const bool gray = image.pixels[at] == image.pixels[at + 1] &&
                                  image.pixels[at] == image.pixels[at + 2];
                // A gray pixel's level is its channel value; any other colour gives -1.
                ASSERT_EQ(built.mask().level(x, y), gray ? image.pixels[at] : -1) << x << ", " << y;
            }
        }
    // More than half of the pixels are walkable but not all of them; the red corner at least is a
    // wall.
    EXPECT_GT(walkable, 150 * 37 / 2);
    EXPECT_LT(walkable, 150 * 37);
    std::vector<Point> from_built, from_packed;
    // find_path is called on non-const copies of the two maps; the paths must match point for
    // point.
    Ground_map a = built, b = packed;
    a.find_path(Point(20, 20), Point(140, 30), from_built);
    b.find_path(Point(20, 20), Point(140, 30), from_packed);
    EXPECT_EQ(from_packed, from_built);
}

TEST(Ground_map_loadDeathTest, DamagedPackedMaskIsFatalAndNamesIt) {
    const Png image = map_image(room);
    const Entry picture = Orvane::Test::image_entry(key, image);
    const Entry graph = Orvane::Packer::ground_graph_entry(key, image);
    // 80 x 40 pixels take 3612 bytes, so removing one byte gives the 3611 quoted below.
    Entry truncated = Orvane::Packer::ground_mask_entry(key, image);
    truncated.bytes.pop_back();
    Entry smaller = Orvane::Packer::ground_mask_entry(key, map_image({"..", ".."}));
    // The 20 x 20 mask of a 2 x 2 room is renamed so it stands where hall_map's mask belongs.
    smaller.key = truncated.key;
    struct Case {
        const char* name;
        Entry mask;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"truncated", truncated,
         "(^|\n)images_scenery\\.data: Packed ground mask images/backgrounds/hall_map\\.mask has "
         "3611 bytes where 80x40 pixels take 3612"},
        {"not a mask", Orvane::Test::compressed_entry(truncated.key, "a text file"),
         "(^|\n)images_scenery\\.data: Packed ground mask images/backgrounds/hall_map\\.mask "
         "does not start with"},
        {"another size", smaller,
         "(^|\n)images_scenery\\.data: Packed ground mask images/backgrounds/hall_map\\.mask is "
         "20x20 pixels but its image images/backgrounds/hall_map\\.png is 80x40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Packages are reloaded for each case, so only that case's mask is present when the map is
        // built.
        Orvane::Test::load_packages({picture, graph, c.mask});
        EXPECT_EXIT(Ground_map("background", "ground_map", key, 300, 100, [] {}),
                    ::testing::ExitedWithCode(1), c.message);
    }
}

TEST(Ground_map_load, PackerChecksAPackedMaskFoundBesideAGroundMap) {
    namespace fs = std::filesystem;
    const Orvane::Test::Temp_pref_folder scratch;
    const fs::path source = fs::path(scratch.root()) / "source";
    fs::create_directories(source / "images/backgrounds");
    Orvane::Packer::write_png((source / key).string(), map_image(room));
    {
        // The inner scope closes the stream, so the bytes are flushed before read_folder reads the
        // folder.
        std::ofstream out(source / "images/backgrounds/hall_map.mask", std::ios::binary);
        out << "not a mask";
    }
    std::vector<std::string> skipped;
    try {
        Orvane::Packer::read_folder(source.string(), skipped);
        // Reaching this line means read_folder accepted the bad mask without throwing.
        ADD_FAILURE() << "a damaged packed mask was packed";
    } catch (const Orvane::Packer::Pack_error& e) {
        EXPECT_NE(std::string(e.what()).find("hall_map.mask does not start with"),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
