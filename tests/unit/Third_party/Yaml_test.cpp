/*
 * Tests for the Yaml reader. Each test parses a text held in memory into a tree of Yaml::Node,
 * then reads it by key, item number or scalar conversion. Bad input either stops the process with
 * exit code 1 and a "file:line:" message, or writes a "Warning:" line to stderr. Warnings and key
 * checks rely on process-wide state that the tests must reset before use: the memory of warnings
 * already given, cleared by forget_reported_keys, and the hooks set_key_meaning and
 * set_key_observer, which tests set back to nullptr.
 */
#include <cctype>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Assets/Packaged_asset.h>
#include <Orvane/Third_party/Yaml.h>

#include "support/Forked_death_tests.h"

namespace {

using Orvane::Packaged_asset;
using Orvane::Third_party::Yaml;

// A reader over a text held in memory; the text must outlive the reader.
struct Parsed {
    // Owns the bytes that the Packaged_asset points into. It is declared before yaml, so it is
    // built first and destroyed after the reader.
    std::string text;
    // Held by pointer so that a test can destroy the reader early while keeping nodes copied out
    // of it.
    std::unique_ptr<Yaml> yaml;
    // Result of parse(). Tests assert it before reading, because lookups on an unparsed reader
    // stop the process.
    bool ok = false;

    // The text is moved into the member before data() is taken, so the asset points at the member
    // and not at the parameter. The name only appears in messages.
    explicit Parsed(std::string t, std::string name = "test.yaml") : text(std::move(t)) {
        // The asset covers exactly text.size() bytes, with no terminating NUL counted.
        yaml = std::make_unique<Yaml>(name, Packaged_asset(text.data(), text.size()));
        // Parsing happens inside the constructor. Death tests that expect a parse failure
        // therefore wrap the whole Parsed construction in EXPECT_EXIT.
        ok = yaml->parse();
    }
    // Shortcut so tests can write p.root()[...] instead of going through the Yaml object.
    const Yaml::Node& root() const { return yaml->root(); }
};

// Block and flow styles mixed in one file all produce the same kind of nested mappings, sequences
// and scalars.
TEST(YamlReaderTest, MappingsSequencesAndScalarsMakeTheTree) {
    Parsed p("name: hall\n"
             "size: [1920, 1080]\n"
             "objects:\n"
             "  - door\n"
             "  - { id: key, z: 12 }\n"
             "music:\n"
             "  volume: 0.5\n");
    ASSERT_TRUE(p.ok);
    const Yaml& y = *p.yaml;
    // Yaml's own operator[] looks keys up in the root mapping.
    EXPECT_EQ(y["name"].string(), "hall");
    EXPECT_TRUE(y.has("music"));
    EXPECT_FALSE(y.has("musics"));
    ASSERT_EQ(y["size"].size(), 2u);
    EXPECT_TRUE(y["size"].is_sequence);
    EXPECT_EQ(y["size"][0].integer(), 1920);
    // The size_t overload of operator[] is tested beside the int one. The out-of-range death test
    // later shows both overloads exist.
    EXPECT_EQ(y["size"][std::size_t(1)].integer(), 1080);
    EXPECT_EQ(y["objects"][0].string(), "door");
    EXPECT_EQ(y["objects"][1]["id"].string(), "key");
    EXPECT_EQ(y["objects"][1]["z"].integer(), 12);
    EXPECT_DOUBLE_EQ(y["music"]["volume"].floating(), 0.5);
    // size() counts sequence items only. A mapping with four keys, such as the root here, reports
    // 0.
    EXPECT_EQ(y.root().size(), 0u);
}

// Keys are visited in sorted order, not in file order: c, a, b in the file come out as a, b, c.
TEST(YamlReaderTest, ChildrenIterateInKeyOrder) {
    Parsed p("c: 3\na: 1\nb: 2\n");
    ASSERT_TRUE(p.ok);
    std::string keys;
    // Each entry is a key and a pointer-like node, so the value is reached through ->.
    for (const auto& [key, node] : p.root())
        keys += key + "=" + node->string() + " ";
    EXPECT_EQ(keys, "a=1 b=2 c=3 ");
}

// Whatever the kind of value, the first occurrence is kept. For s, the list [1] wins over [2, 3],
// so its size is 1.
TEST(YamlReaderTest, FirstOfDuplicateKeysWins) {
    Parsed p("a: first\na: second\nm: {x: 1}\nm: {x: 2}\ns: [1]\ns: [2, 3]\n");
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.root()["a"].string(), "first");
    EXPECT_EQ(p.root()["m"]["x"].integer(), 1);
    EXPECT_EQ(p.root()["s"].size(), 1u);
}

// A key with nothing after it still exists, and reads as the empty string.
TEST(YamlReaderTest, KeyWithoutValueGivesEmptyText) {
    Parsed p("empty:\nnext: 1\n");
    ASSERT_TRUE(p.ok);
    ASSERT_TRUE(p.root().has("empty"));
    EXPECT_EQ(p.root()["empty"].string(), "");
    EXPECT_EQ(p.root()["next"].integer(), 1);
}

TEST(YamlReaderTest, EmptyScalarKeyLeavesThePendingKeyEmpty) {
    // The empty key is skipped, so the following scalar is taken as the key.
    Parsed p("{ \"\": a, b: c }");
    ASSERT_TRUE(p.ok);
    // Traced: the empty key is dropped, "a" becomes the key and "b" its value. "c" is left as a
    // key with no value and is not stored.
    EXPECT_EQ(p.root()["a"].string(), "b");
    EXPECT_FALSE(p.root().has("c"));
}

// A game file of another shape is not a missing one: it stops, saying what its top level is,
// and the packer refuses it with the same words.
TEST(YamlReaderDeathTest, GameFileWithoutATopLevelMappingStopsSayingWhatItIs) {
    // Each case pairs an input text with the regex its failure message must match.
    struct Case {
        std::string text;
        std::string message;
    };
    // The parentheses are escaped because the full message is used as a regex, both by EXPECT_EXIT
    // and by std::regex_search below.
    const std::string must = "the top level of the file must be a mapping of keys \\(one "
                             "\"key: value\" per line\\), but it is ";
    const std::vector<Case> cases = {
        {"", "data/rooms/quay\\.yaml:1: " + must + "empty"},
        {"   \n", "data/rooms/quay\\.yaml:1: " + must + "empty"},
        {"# only a comment\n", "data/rooms/quay\\.yaml:1: " + must + "empty"},
        {"---\n...\n", "data/rooms/quay\\.yaml:1: " + must + "empty"},
        {"# the quay\nquay\n", "data/rooms/quay\\.yaml:2: " + must + "the single value \"quay\""},
        {"[1, 2]\n", "data/rooms/quay\\.yaml:1: " + must + "a list"},
        {"# rooms\n\n- a: 1\n- b: 2\n", "data/rooms/quay\\.yaml:3: " + must + "a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text: '" + c.text + "'");
        // The child process must exit with code 1, and its stderr must match the case's message.
        EXPECT_EXIT(Parsed(c.text, "data/rooms/quay.yaml"), ::testing::ExitedWithCode(1),
                    c.message);
        // Yaml::problem checks the same text without stopping. It returns something testable as
        // bool and dereferenceable to the message, and it must word that message the same way the
        // fatal path does.
        const auto problem = Yaml::problem("data/rooms/quay.yaml", c.text.data(), c.text.size());
        ASSERT_TRUE(problem);
        EXPECT_TRUE(std::regex_search(*problem, std::regex(c.message))) << *problem;
    }
}

// A tab that indents a line, and a file saved in another encoding than UTF-8, are named as
// such, at the line where they are.
TEST(YamlReaderTest, TabsAndOtherEncodingsAreNamedAtTheirLine) {
    struct Case {
        std::string text;
        std::string starts;
        std::string holds;
    };
    const std::vector<Case> cases = {
        {"name: Quay\nobjects:\n\t- lamp\n", "data/rooms/quay.yaml:3: Failed parsing Yaml file",
         "a tab indents this line; YAML indents with spaces only"},
        {"name: Quay\nsize:\n  a: 1\n\tb: 2\n", "data/rooms/quay.yaml:4: Failed parsing Yaml file",
         "a tab indents this line; YAML indents with spaces only"},
        {"name: Quay\nfront_z: 3240\nback_z: 1620\nlabel: Caf\xe9\n",
         "data/rooms/quay.yaml:4: Failed parsing Yaml file",
         "the file is not UTF-8 text; save it as UTF-8"},
        {"name: Caf\xe9\n", "data/rooms/quay.yaml:1: Failed parsing Yaml file", "save it as UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto problem = Yaml::problem("data/rooms/quay.yaml", c.text.data(), c.text.size());
        ASSERT_TRUE(problem);
        // Only the start of the message (file, line and the generic failure) and a distinctive
        // fragment are checked, not the whole text.
        EXPECT_TRUE(problem->starts_with(c.starts)) << *problem;
        EXPECT_NE(problem->find(c.holds), std::string::npos) << *problem;
    }
    // a tab inside a value is no indentation
    const std::string text = "name: \"Quay\tnorth\"\n";
    // A falsy result means problem found nothing wrong with the text.
    EXPECT_FALSE(Yaml::problem("data/rooms/quay.yaml", text.data(), text.size()));
}

// A default Packaged_asset did not open. parse() then returns false without printing anything, and
// has() answers false instead of stopping.
TEST(YamlReaderTest, StreamThatDidNotOpenIsFalseWithoutMessage) {
    Yaml y("missing.yaml", Packaged_asset());
    EXPECT_FALSE(y.parse());
    EXPECT_FALSE(y.has("a"));
}

TEST(YamlReaderTest, NestedNodesKnowTheirFile) {
    Parsed p("a: {b: [x]}\n", "data/rooms/hall.yaml");
    ASSERT_TRUE(p.ok);
    // file is pointer-like and may be empty, so it is asserted before being dereferenced.
    ASSERT_TRUE(p.root()["a"]["b"][0].file);
    EXPECT_EQ(*p.root()["a"]["b"][0].file, "data/rooms/hall.yaml");
}

// Nesting of `depth` flow sequences under key "a", in one line or one bracket per line.
std::string nested(int depth, bool one_per_line) {
    std::string text = "a: ";
    for (int i = 0; i < depth; ++i)
        text += one_per_line ? "[\n" : "[";
    for (int i = 0; i < depth; ++i)
        text += "]";
    return text + "\n";
}

// The root mapping is level 1 and the sequence under "a" is level 2, so 63 brackets make 64
// levels, the deepest a file may go.
TEST(YamlReaderTest, NestingOfSixtyFourLevelsIsRead) {
    for (const bool one_per_line : {false, true}) {
        SCOPED_TRACE(one_per_line ? "one bracket per line" : "one line");
        // the root mapping is the first level
        Parsed p(nested(63, one_per_line));
        ASSERT_TRUE(p.ok);
        const Yaml::Node* node = &p.root()["a"];
        // Starts at 2 because the root and the outermost sequence are already counted.
        int levels = 2;
        // Every sequence except the innermost holds exactly one item. The innermost [] has size 0
        // and ends the walk, so 63 brackets give 2 + 62 = 64.
        while (node->size() == 1) {
            node = &(*node)[0];
            ++levels;
        }
        EXPECT_EQ(levels, 64);
    }
}

// Builds a chain of two million nodes by hand, with no parsing involved.
TEST(YamlReaderTest, DeepTreeIsReleasedWithoutRecursion) {
    // Far deeper than the stack could take if each level released the next recursively.
    auto root = std::make_shared<Yaml::Node>();
    Yaml::Node* last = root.get();
    for (int i = 0; i < 2000000; ++i) {
        auto child = std::make_shared<Yaml::Node>();
        Yaml::Node* next = child.get();
        // Links alternate between sequence items and mapping children, so releasing the tree must
        // handle both kinds of link.
        if (i % 2 == 0)
            last->items.push_back(std::move(child));
        else
            last->children.emplace("k", std::move(child));
        last = next;
    }
    // Dropping the last owner releases the whole chain. The test passes if this returns without a
    // crash.
    root.reset();
    SUCCEED();
}

// integer() reads the leading whole number, so "42abc" gives 42 and "abc" gives 0. boolean() is
// true only for lowercase "true", so "True" and "1" read false. is_relative() holds for a leading
// + or -.
TEST(YamlReaderTest, ScalarConversions) {
    Parsed p("i: 42abc\nneg: -7\nnone: abc\nd: 2.5e1\nt: true\nT: True\none: 1\n"
             "rel: +30\nrelneg: -4\nabs: 30\n");
    ASSERT_TRUE(p.ok);
    const Yaml& y = *p.yaml;
    EXPECT_EQ(y["i"].integer(), 42);
    EXPECT_EQ(y["neg"].integer(), -7);
    EXPECT_EQ(y["none"].integer(), 0);
    EXPECT_DOUBLE_EQ(y["d"].floating(), 25.0);
    EXPECT_DOUBLE_EQ(y["none"].floating(), 0.0);
    EXPECT_TRUE(y["t"].boolean());
    EXPECT_FALSE(y["T"].boolean());
    EXPECT_FALSE(y["one"].boolean());
    EXPECT_TRUE(y["rel"].is_relative());
    EXPECT_TRUE(y["relneg"].is_relative());
    EXPECT_FALSE(y["abs"].is_relative());
    EXPECT_FALSE(y["none"].is_relative());
}

TEST(YamlReaderTest, PathsAndListsAndSingleKeyEntries) {
    Parsed p("image: hall\nlist: [a, b, c]\nentries:\n  - door: {z: 1}\n");
    ASSERT_TRUE(p.ok);
    const Yaml& y = *p.yaml;
    // Directory and extension are joined around the value: "hall" becomes "images/hall.png". The
    // three-argument form inserts a second directory in between.
    EXPECT_EQ(y["image"].string("images", "png"), "images/hall.png");
    EXPECT_EQ(y["image"].string("images", "backgrounds", "png"), "images/backgrounds/hall.png");
    EXPECT_EQ(y["list"].string_array(), (std::vector<std::string>{"a", "b", "c"}));
    // A scalar read as a string array gives an empty vector, not its own text.
    EXPECT_EQ(y["image"].string_array(), std::vector<std::string>{});
    // nstring() gives the single key of a one-key mapping: "door" here.
    EXPECT_EQ(y["entries"][0].nstring(), "door");
}

// The format is minutes:seconds.thousandths. "1:02.5" is 60 + 2 + 5/1000 = 62.005, because the
// digits after the dot count thousandths and are not a decimal fraction. "2:05.250" is 120 + 5 +
// 0.25 = 125.25.
TEST(YamlReaderTest, TimeIsMinutesSecondsThousandths) {
    struct Case {
        const char* text;
        double seconds;
    };
    const Case cases[] = {{"2:05.250", 125.25}, {"1:02.5", 62.005}, {"0:00.000", 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The value is quoted so that it stays one plain string.
        Parsed p(std::string("t: \"") + c.text + "\"\n");
        ASSERT_TRUE(p.ok);
        EXPECT_DOUBLE_EQ(p.root()["t"].time(), c.seconds);
    }
}

TEST(YamlReaderTest, PrintWalksTheTreeSilently) {
    // 63 brackets under "deep", plus the root mapping, reach the 64-level limit, so print is
    // exercised at the deepest nesting a file allows.
    const int depth = 63; // as deep as a file may nest
    Parsed p("a: {b: [x, {c: 1}]}\ndeep: " + std::string(depth, '[') + std::string(depth, ']') +
             "\n");
    ASSERT_TRUE(p.ok);
    // Both streams are captured before print runs, so that any output at all would make the test
    // fail.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    p.root().print("");
    p.root()["a"].print("a");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Copying a node copies shared pointers to its children, not the children themselves.
TEST(YamlReaderTest, CopiedNodeSharesItsChildren) {
    Parsed p("a: {b: 1}\n");
    ASSERT_TRUE(p.ok);
    Yaml::Node copy = p.root();
    // The same address on both sides shows the child is shared, not duplicated.
    EXPECT_EQ(copy.children.at("a").get(), p.root().children.at("a").get());
    // The reader and the text it read are destroyed here, yet the copy must still read 1 through
    // its shared children.
    p.yaml.reset();
    EXPECT_EQ(copy["a"]["b"].integer(), 1);
}

TEST(YamlReaderDeathTest, MissingKeyNamesTheKeyPathAndFile) {
    Parsed p("a: {b: 1}\nl: [{x: 1}, {y: 2}]\n", "data/init.yaml");
    ASSERT_TRUE(p.ok);
    EXPECT_EXIT(p.root()["a"]["c"], ::testing::ExitedWithCode(1),
                "data/init\\.yaml:1: required key c is missing from a\n");
    EXPECT_EXIT(p.root()["l"][1]["x"], ::testing::ExitedWithCode(1),
                "data/init\\.yaml:2: required key x is missing from l/1\n");
    EXPECT_EXIT(p.root()["a"]["b"]["z"], ::testing::ExitedWithCode(1),
                "data/init\\.yaml:1: required key z is missing from a/b; a/b is the single value "
                "\"1\", not a mapping of keys\n");
    EXPECT_EXIT(p.root()["l"]["x"], ::testing::ExitedWithCode(1),
                "data/init\\.yaml:2: required key x is missing from l; l is a list, not a mapping "
                "of keys\n");
    // A key missing from the root has an empty path, so the message has no "from" part.
    EXPECT_EXIT((*p.yaml)["zz"], ::testing::ExitedWithCode(1),
                "data/init\\.yaml:1: required key zz is missing\n");
}

// The game's readers say what a required key gives; the reader quotes it.
TEST(YamlReaderDeathTest, MissingKeySaysWhatItGivesWhenTheReadersTellIt) {
    // The hook is global. It receives the mapping searched and the key, and an empty result means
    // there is nothing to add. Here it describes "color" only in the root mapping, whose path is
    // empty.
    Yaml::Node::set_key_meaning([](const Yaml::Node& mapping, const std::string& key) {
        return mapping.path.empty() && key == "color" ? std::string("the colour of the lines")
                                                      : std::string();
    });
    Parsed p("# Tomas\nname: Tomas\nskin: {}\n", "data/characters/tomas.yaml");
    EXPECT_EXIT(p.root()["color"], ::testing::ExitedWithCode(1),
                "data/characters/tomas\\.yaml:2: required key color \\(the colour of the lines\\) "
                "is missing\n");
    // The mapping at skin has a non-empty path, so the hook returns an empty string and no
    // parenthesis is printed.
    EXPECT_EXIT(p.root()["skin"]["color"], ::testing::ExitedWithCode(1),
                "data/characters/tomas\\.yaml:3: required key color is missing from skin\n");
    // Reset so that the global hook does not leak into later tests in the same process.
    Yaml::Node::set_key_meaning(nullptr);
}

// Out-of-range messages name the item index, the path of the list, the file, the list's line and
// its size. A mapping counts as size 0, and the int overload accepts -1.
TEST(YamlReaderDeathTest, ItemPastTheEndIsFatalNamingTheListAndFile) {
    Parsed p("cursor: [a, b]\nmap: {x: 1}\ndeep: [[a], {l: [1]}]\n", "data/init.yaml");
    ASSERT_TRUE(p.ok);
    const auto& list = p.root()["cursor"];
    // (^|\n) requires the file name to begin a line of stderr, not merely appear inside one.
    EXPECT_EXIT(list[3], ::testing::ExitedWithCode(1),
                "(^|\n)data/init\\.yaml:1: Item 3 of cursor out of range in Yaml input "
                "\\(size 2\\)\n");
    EXPECT_EXIT(list[std::size_t(7)], ::testing::ExitedWithCode(1), "Item 7 of cursor out of range");
    EXPECT_EXIT(list[-1], ::testing::ExitedWithCode(1), "Item -1 of cursor out of range");
    EXPECT_EXIT(p.root()["map"][0], ::testing::ExitedWithCode(1),
                "Item 0 of map out of range in Yaml input \\(size 0");
    EXPECT_EXIT(p.root()["deep"][0][1], ::testing::ExitedWithCode(1),
                "Item 1 of deep/0 out of range in Yaml input \\(size 1");
    EXPECT_EXIT(p.root()["deep"][1]["l"][1], ::testing::ExitedWithCode(1),
                "Item 1 of deep/1/l out of range in Yaml input \\(size 1");
    // The root has an empty path, so the message names no list.
    EXPECT_EXIT(p.root()[0], ::testing::ExitedWithCode(1),
                "(^|\n)data/init\\.yaml:1: Item 0 out of range in Yaml input \\(size 0\\)\n");
}

// nstring() needs exactly one key. A two-key mapping and a plain scalar both stop the process.
TEST(YamlReaderDeathTest, NstringNeedsExactlyOneKey) {
    Parsed p("two: {a: 1, b: 2}\nnone: x\n");
    ASSERT_TRUE(p.ok);
    EXPECT_EXIT(p.root()["two"].nstring(), ::testing::ExitedWithCode(1),
                "Checking for nstring in non-singular input");
    EXPECT_EXIT(p.root()["none"].nstring(), ::testing::ExitedWithCode(1),
                "Checking for nstring in non-singular input");
}

// The colon is checked before the dot: "205.250" fails on the colon and "2:05" fails on the dot.
TEST(YamlReaderDeathTest, TimeNeedsColonAndDot) {
    Parsed p("a: \"205.250\"\nb: \"2:05\"\n");
    ASSERT_TRUE(p.ok);
    EXPECT_EXIT(p.root()["a"].time(), ::testing::ExitedWithCode(1),
                "Time string should have ':' character");
    EXPECT_EXIT(p.root()["b"].time(), ::testing::ExitedWithCode(1),
                "Time string should have '.' character");
}

// Unlike parse(), which returns false on an unopened asset, root() stops the process and names the
// file.
TEST(YamlReaderDeathTest, RootOfAFileNotParsedIsFatal) {
    Yaml y("config.yaml", Packaged_asset());
    EXPECT_EXIT(y.root(), ::testing::ExitedWithCode(1), "No Yaml document in config\\.yaml");
}

TEST(YamlReaderDeathTest, NestingPastSixtyFourLevelsStopsWithFileAndLine) {
    struct Case {
        std::string what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"one level too many", nested(64, false),
         "deep\\.yaml:1: Failed parsing Yaml file: nesting deeper than 64 levels"},
        {"one bracket per line", nested(64, true),
         "deep\\.yaml:64: Failed parsing Yaml file: nesting deeper than 64 levels"},
        // libyaml alone takes seconds over this, growing with the square of the depth
        {"100 KB of [", std::string(100000, '['),
         "deep\\.yaml:1: Failed parsing Yaml file: nesting deeper than 64 levels"},
        {"block mappings", [] {
             std::string text;
             for (int i = 0; i < 70; ++i)
                 text += std::string(static_cast<std::size_t>(i), ' ') + "k:\n";
             return text;
         }(),
         "deep\\.yaml:65: Failed parsing Yaml file: nesting deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(Parsed(c.text, "deep.yaml"), ::testing::ExitedWithCode(1), c.message);
    }
}

TEST(YamlReaderDeathTest, MalformedFilesNameFileAndLine) {
    const Orvane::Test::Forked_death_tests forked;
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"a: 1\nb: [1, 2\n", "bad\\.yaml:[0-9]+: Failed parsing Yaml file"},
        {"a: 1\n  b: 2\nc: 3\n", "bad\\.yaml:2: Failed parsing Yaml file"},
        {"a: &x 1\nb: 2\n", "bad\\.yaml:1: Failed parsing Yaml file: anchors"},
        {"a: 1\nb: *x\n", "bad\\.yaml:2: Failed parsing Yaml file: anchors"},
        {"a: 1\nb:\n  - &y {c: 1}\n", "bad\\.yaml:3: Failed parsing Yaml file: anchors"},
        {"? [a, b]\n: c\n", "bad\\.yaml:1: Failed parsing Yaml file: only scalars"},
        {"x: 1\n? {a: b}\n: c\n", "bad\\.yaml:2: Failed parsing Yaml file: only scalars"},
        {"a: \"\x01\"\n", "bad\\.yaml:[0-9]+: Failed parsing Yaml file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EXIT(Parsed(c.text, "bad.yaml"), ::testing::ExitedWithCode(1), c.message);
    }
}

} // namespace

namespace {

using Orvane::Third_party::Yaml;

// The warnings a reader's walk leaves, as warn_unknown_keys gives them.
std::string unknown_keys_after(const std::function<void(const Yaml::Node&)>& read,
                               const std::string& text, const std::string& name) {
    // Clears the process-wide memory of warnings already given, so that each call starts fresh.
    Yaml::Node::forget_reported_keys();
    Parsed p(text, name);
    EXPECT_TRUE(p.ok);
    // The walk runs before stderr is captured, so only what warn_unknown_keys writes is returned.
    read(p.root());
    ::testing::internal::CaptureStderr();
    p.root().warn_unknown_keys();
    // The second call must add nothing, since each key is reported only once.
    p.root().warn_unknown_keys(); // once per key
    return ::testing::internal::GetCapturedStderr();
}

TEST(YamlUnknownKeysTest, KeysNoReaderAskedForAreNamedWithFileLineAndTheNearestKnownKey) {
    const std::string room = "name: Quay\n"
                             "backgrond: quay\n"
                             "objcts:\n"
                             "  - rope\n"
                             "  - id: door\n"
                             "    name: Door\n"
                             "    colour: red\n"
                             "    states:\n"
                             "      - {id: open, skn: door_open}\n"
                             "extra:\n"
                             "  deep: {deeper: 1}\n"
                             "sounds: [gull]\n";
    // A key counts as asked for whether it is read with [] or only tested with has(), even when
    // has() finds nothing. "background" and "objects" are asked but absent, and each is then
    // offered as the nearest known key for a misspelling.
    const auto reader = [](const Yaml::Node& root) {
        root["name"].string();
        root.has("background");
        if (root.has("objects"))
            root["objects"].size();
        root.has("sounds");
    };
    EXPECT_EQ(unknown_keys_after(reader, room, "data/rooms/quay.yaml"),
              "Warning: data/rooms/quay.yaml:2: unknown key backgrond is ignored (did you mean "
              "background?)\n"
              "Warning: data/rooms/quay.yaml:3: unknown key objcts is ignored (did you mean "
              "objects?)\n"
              "Warning: data/rooms/quay.yaml:10: unknown key extra is ignored\n");

    // what an item's reader reads in nested mappings and lists counts the same way
    const auto item_reader = [](const Yaml::Node& root) {
        root["name"].string();
        root["backgrond"].string();
        root["extra"]["deep"].has("deeper");
        root["sounds"][0].string();
        const Yaml::Node& objects = root["objcts"];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // A mapping item reads as the empty string. This tells the mapping entry apart from
            // the plain item "rope".
            if (objects[i].string().empty()) {
                objects[i]["id"].string();
                objects[i]["name"].string();
                objects[i].has("color");
                const Yaml::Node& states = objects[i]["states"];
                states[0]["id"].string();
                states[0].has("skin");
            }
        }
    };
    EXPECT_EQ(unknown_keys_after(item_reader, room, "data/rooms/quay.yaml"),
              "Warning: data/rooms/quay.yaml:7: unknown key colour is ignored (did you mean "
              "color?)\n"
              "Warning: data/rooms/quay.yaml:9: unknown key skn is ignored (did you mean "
              "skin?)\n");
}

TEST(YamlUnknownKeysTest, WalkedAndConsumedPartsAreRead) {
    const std::string text = "lines:\n  hello: Bonjour\n  bye: Au revoir\n"
                             "skipped: {a: 1, b: [{c: 2}]}\n";
    // Iterating over a mapping marks each of its keys as read, even when the entries are not
    // touched. consume() marks a whole subtree as read.
    const auto reader = [](const Yaml::Node& root) {
        for (const auto& entry : root["lines"])
            (void)entry;
        root["skipped"].consume();
    };
    EXPECT_EQ(unknown_keys_after(reader, text, "data/locale.yaml"), "");
    // nothing read at all: only the top keys are named
    EXPECT_EQ(unknown_keys_after([](const Yaml::Node&) {}, text, "data/locale.yaml"),
              "Warning: data/locale.yaml:1: unknown key lines is ignored\n"
              "Warning: data/locale.yaml:4: unknown key skipped is ignored\n");
}

TEST(YamlUnknownKeysDeathTest, MissingKeyNamesTheLineAndTheKeyThatLooksLikeIt) {
    Parsed p("name: Quay\nfornt_z: 3240\nback_z: 1620\n", "data/rooms/quay.yaml");
    ASSERT_TRUE(p.ok);
    // The first call names fornt_z, which no reader has asked for, as a likely misspelling of
    // front_z.
    EXPECT_EXIT(p.root()["front_z"], ::testing::ExitedWithCode(1),
                "data/rooms/quay\\.yaml:1: required key front_z is missing: fornt_z at line 2 "
                "looks like a misspelling of it");
    // a key the reader knows is no misspelling of another
    EXPECT_EXIT(
        {
            p.root()["back_z"];
            p.root()["back_y"];
        },
        ::testing::ExitedWithCode(1), "data/rooms/quay\\.yaml:1: required key back_y is missing\n");
}

TEST(YamlUnknownKeysTest, ObserverSeesEveryKeyAReaderAsksFor) {
    // Static so that the lambda, which captures nothing, can still record into it.
    static std::vector<std::string> seen;
    seen.clear();
    Yaml::Node::set_key_observer([](const Yaml::Node& mapping, const std::string& key) {
        // Each entry is the searched mapping's path plus the key. The root has an empty path, so
        // its keys appear bare.
        seen.push_back((mapping.path.empty() ? "" : mapping.path + "/") + key);
    });
    Parsed p("a: {b: 1}\nl: [{x: 1}]\n");
    p.root()["a"].has("c");
    // Records "l" and then "l/0/x". Picking item 0 records nothing, because only key lookups reach
    // the observer.
    p.root()["l"][0]["x"];
    Yaml::Node::set_key_observer(nullptr);
    // Not recorded: the observer was removed on the line above.
    p.root().has("d");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a/c", "l", "l/0/x"}));
}

} // namespace

namespace {

using Orvane::Third_party::Yaml;

// What reading the second coordinate of `coordinates: [1200, "<text>", 2000]` from
// data/objects/can.yaml writes to standard error, read twice (once warned).
template <typename T>
std::string warned_reading(const std::string& text, T (Yaml::Node::*read)() const, T& value) {
    // Clears the process-wide memory of warnings, so that the first read in this call warns.
    Yaml::Node::forget_reported_keys();
    Parsed p("name: Can\ncoordinates: [1200, \"" + text + "\", 2000]\n", "data/objects/can.yaml");
    EXPECT_TRUE(p.ok);
    ::testing::internal::CaptureStderr();
    // Calls the member function given by pointer on that node. Its result is the value the test
    // checks.
    value = (p.root()["coordinates"][1].*read)();
    (void)(p.root()["coordinates"][1].*read)();
    // the same file read again, as a room entered again, is not warned about again
    Parsed again("name: Can\ncoordinates: [1200, \"" + text + "\", 2000]\n",
                 "data/objects/can.yaml");
    (void)(again.root()["coordinates"][1].*read)();
    return ::testing::internal::GetCapturedStderr();
}

TEST(YamlNumbersTest, AWholeNumberIsReadAsBeforeAndAnythingElseIsWarnedAbout) {
    struct Case {
        const char* text;
        int value;
        const char* warning; ///< after "Warning: data/objects/can.yaml:2: coordinates/1 is not "
    };
    // A sign and digits only read silently. Anything else gives its leading whole number, or 0,
    // plus a warning. Values past the int range are clamped: "99999999999" gives 2147483647, and
    // the warning then states the range.
    const Case cases[] = {
        {"1200", 1200, nullptr},
        {"-3", -3, nullptr},
        {"+20", 20, nullptr},
        {"0", 0, nullptr},
        {"high", 0, "a whole number: \"high\" is read as 0"},
        {"12abc", 12, "a whole number: \"12abc\" is read as 12"},
        {"1.5", 1, "a whole number: \"1.5\" is read as 1"},
        {"1e3", 1, "a whole number: \"1e3\" is read as 1"},
        {"", 0, "a whole number: \"\" is read as 0"},
        {"-", 0, "a whole number: \"-\" is read as 0"},
        {" 7", 7, "a whole number: \" 7\" is read as 7"},
        {"99999999999", 2147483647,
         "a whole number from -2147483648 to 2147483647: \"99999999999\" is read as 2147483647"},
        {"-2147483649", -2147483647 - 1,
         "a whole number from -2147483648 to 2147483647: \"-2147483649\" is read as -2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int value = -1;
        // value starts at -1, so a read that failed to assign would show up as -1.
        const std::string errors = warned_reading(c.text, &Yaml::Node::integer, value);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(errors, c.warning ? std::string("Warning: data/objects/can.yaml:2: coordinates/1 "
                                                  "is not ") +
                                          c.warning + "\n"
                                    : std::string());
    }
}

TEST(YamlNumbersTest, ADecimalNumberIsReadAsBeforeAndAnythingElseIsWarnedAbout) {
    struct Case {
        const char* text;
        double value;
        const char* warning; ///< after "Warning: data/objects/can.yaml:2: coordinates/1 is not "
    };
    // Decimal, exponent and signed forms read silently. Otherwise the leading number is kept with
    // a warning: "1,5" gives 1 and "0.5x" gives 0.5. "e3" and "." have no leading number and give
    // 0.
    const Case cases[] = {
        {"1.5", 1.5, nullptr},     {"-3", -3, nullptr},      {"1e3", 1000, nullptr},
        {".5", 0.5, nullptr},      {"2.", 2, nullptr},       {"+0.25", 0.25, nullptr},
        {"2.5E-2", 0.025, nullptr}, {"-1.5e+2", -150, nullptr},
        {"high", 0, "a number: \"high\" is read as 0"},
        {"1,5", 1, "a number: \"1,5\" is read as 1"},
        {"0.5x", 0.5, "a number: \"0.5x\" is read as 0.5"},
        {"1e", 1, "a number: \"1e\" is read as 1"},
        {".", 0, "a number: \".\" is read as 0"},
        {"e3", 0, "a number: \"e3\" is read as 0"},
        {"", 0, "a number: \"\" is read as 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -1;
        const std::string errors = warned_reading(c.text, &Yaml::Node::floating, value);
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(errors, c.warning ? std::string("Warning: data/objects/can.yaml:2: coordinates/1 "
                                                  "is not ") +
                                          c.warning + "\n"
                                    : std::string());
    }
}

TEST(YamlNumbersTest, AListOrAMappingWhereANumberBelongsIsWarnedAbout) {
    Yaml::Node::forget_reported_keys();
    Parsed p("name: Can\nfront_z:\n  - 3240\nmix: {left: 1}\nobjects:\n  - {id: can, z: [3]}\n",
             "data/rooms/quay.yaml");
    ASSERT_TRUE(p.ok);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(p.root()["front_z"].integer(), 0);
    EXPECT_DOUBLE_EQ(p.root()["mix"].floating(), 0.0);
    EXPECT_EQ(p.root()["objects"][0]["z"].integer(), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Warning: data/rooms/quay.yaml:2: front_z is not a whole number: a list is read as "
              "0\n"
              "Warning: data/rooms/quay.yaml:4: mix is not a number: a mapping is read as 0\n"
              "Warning: data/rooms/quay.yaml:6: objects/0/z is not a whole number: a list is "
              "read as 0\n");
}

TEST(YamlNumbersTest, KnownKeysIgnoredWhereTheyStandAreNamedWithTheirReasonAndNotAsUnknown) {
    Yaml::Node::forget_reported_keys();
    Parsed p("name: Can\nlines:\n  - {if: a, unless: b}\n  - {if: c}\n",
             "data/dialogs/talk.yaml");
    ASSERT_TRUE(p.ok);
    ::testing::internal::CaptureStderr();
    for (std::size_t i = 0; i < 2; ++i) {
        const Yaml::Node& choice = p.root()["lines"][i];
        choice["if"].string();
        choice.ignore("unless", "beside if");
        choice.ignore("unless", "beside if"); // once
    }
    // Reading name leaves the root with no unknown keys, so only the ignore warning is left in the
    // output.
    p.root()["name"].string();
    p.root().warn_unknown_keys();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Warning: data/dialogs/talk.yaml:3: unless is ignored beside if\n");
}

} // namespace

namespace {

using Orvane::Third_party::Yaml;

// The node at `path` under `root`: keys and item numbers joined by '/'.
const Yaml::Node& node_at(const Yaml::Node& root, const std::string& path) {
    // Example: "states/0/size" looks up key states, then item 0, then key size. An empty path
    // returns root itself.
    const Yaml::Node* node = &root;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        // A part that begins with a digit is read as an item number, and any other part as a key.
        node = std::isdigit(static_cast<unsigned char>(part[0])) != 0
                   ? &(*node)[static_cast<std::size_t>(std::stoul(part))]
                   : &(*node)[part];
        start = end + 1;
    }
    return *node;
}

// A list written as a list, in brackets or one entry a line, or with nothing after its key, is
// read as the list it is.
TEST(YamlListsTest, AListOrNothingWrittenIsReadAsAList) {
    // "texts:" with nothing after it and "musics: []" both count as empty lists.
    Parsed p("objects:\n  - note\n  - lamp\nsounds: [gull]\nmusics: []\ntexts:\n"
             "states:\n  - {id: a, size: [1, 2]}\n");
    ASSERT_TRUE(p.ok);
    const std::pair<const char*, std::size_t> lists[] = {
        {"objects", 2}, {"sounds", 1}, {"musics", 0}, {"texts", 0}, {"states/0/size", 2}};
    for (const auto& [path, size] : lists) {
        SCOPED_TRACE(path);
        const Yaml::Node& node = node_at(p.root(), path);
        // list() returns the node itself, not a copy, when it is already a list or empty.
        EXPECT_EQ(&node.list(), &node);
        EXPECT_EQ(node.list().size(), size);
    }
}

// A single value or a mapping where a list belongs would be read as a list of nothing: it
// stops, naming the file, the line and the key, with the list it should be, written from what
// the file holds.
TEST(YamlListsDeathTest, ASingleValueOrAMappingWhereAListBelongsStopsWithTheListItShouldBe) {
    struct Case {
        const char* text;
        const char* path;
        const char* message;
    };
    // The fix suggested is built from the file's contents. A plain top-level value becomes a dash
    // entry. A value holding commas, or one inside a list item, is put in brackets. For a mapping,
    // the entry first in file order is shown with a dash: "name: Note" is shown, not the
    // sorted-first "id". A nested mapping value prints as "...".
    const Case cases[] = {
        {"name: Tower\nobjects: note\n", "objects",
         "data/rooms/tower\\.yaml:2: objects takes a list: write it as - note\n"},
        {"name: Tower\nobjects: 5\n", "objects",
         "data/rooms/tower\\.yaml:2: objects takes a list: write it as - 5\n"},
        // a list without its brackets
        {"cursor: c0, c1, c2, c3\n", "cursor",
         "data/rooms/tower\\.yaml:1: cursor takes a list: write it as \\[c0, c1, c2, c3\\]\n"},
        // nested: on its key's line
        {"states:\n  - {id: a, skin: lock}\n", "states/0/skin",
         "data/rooms/tower\\.yaml:2: states/0/skin takes a list: write it as \\[lock\\]\n"},
        {"effect:\n  - talk: Hello there\n", "effect/0/talk",
         "data/rooms/tower\\.yaml:2: effect/0/talk takes a list: write it as \\[Hello there\\]\n"},
        // a mapping: the entry written first, with the dash it lacks
        {"characters: {kasper: here}\n", "characters",
         "data/rooms/tower\\.yaml:1: characters takes a list, not a mapping: begin each entry "
         "with a dash, as - kasper: here\n"},
        {"objects:\n  name: Note\n  id: note\n  states: [a]\n", "objects",
         "data/rooms/tower\\.yaml:1: objects takes a list, not a mapping: begin each entry with "
         "a dash, as - name: Note\n"},
        {"objects:\n  note:\n", "objects",
         "data/rooms/tower\\.yaml:1: objects takes a list, not a mapping: begin each entry with "
         "a dash, as - note:\n"},
        {"effect:\n  - talk: {lines: [Hi]}\n", "effect/0/talk",
         "data/rooms/tower\\.yaml:2: effect/0/talk takes a list, not a mapping: begin each "
         "entry with a dash, as - lines: \\.\\.\\.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Parsed p(c.text, "data/rooms/tower.yaml");
        ASSERT_TRUE(p.ok);
        EXPECT_EXIT(node_at(p.root(), c.path).list(), ::testing::ExitedWithCode(1), c.message);
    }
}

// What the reader's warnings about keys written twice say, reading `text` of `name` with
// `read`, then once more as a room entered again.
std::string warned_after(const std::function<void(const Yaml::Node&)>& read,
                         const std::string& text, const std::string& name) {
    ::testing::internal::CaptureStderr();
    // Both readings share one capture and nothing is cleared between them, so the second reading
    // must add no warnings.
    for (int reading = 0; reading < 2; ++reading) {
        Parsed p(text, name);
        EXPECT_TRUE(p.ok);
        read(p.root());
        p.root().warn_unknown_keys();
    }
    return ::testing::internal::GetCapturedStderr();
}

// A key written again in one mapping keeps its first value, as before; the author is told once
// per place, with the file, every line that writes it and the key, among the unknown keys and
// in the order of the lines. Under an unknown key nothing is looked at.
TEST(YamlRepeatedKeysTest, AKeyWrittenAgainIsWarnedAboutOnceWithItsLinesAndTheFirstIsRead) {
    const std::string room = "name: Quay\n"                       // 1
                             "background: quay\n"                 // 2
                             "objects:\n"                         // 3
                             "  - {id: door, skin: a, skin: b}\n" // 4
                             "  - id: crate\n"                    // 5
                             "    states: [{id: x}]\n"            // 6
                             "    states: [{id: y}]\n"            // 7
                             "background: tower\n"                // 8
                             "extra: {a: 1, a: 2}\n"              // 9
                             "name: Other\n"                      // 10
                             "background: night\n";               // 11
    std::vector<std::string> read;
    const auto reader = [&read](const Yaml::Node& root) {
        read = {root["name"].string(), root["background"].string(),
                root["objects"][0]["skin"].string(),
                root["objects"][1]["states"][0]["id"].string()};
        root["objects"][0]["id"].string();
        root["objects"][1]["id"].string();
    };
    Yaml::Node::forget_reported_keys();
    const std::string warnings = warned_after(reader, room, "data/rooms/quay.yaml");
    // Every repeated key yields the value written first: "Quay", "quay", "a" and "x".
    EXPECT_EQ(read, (std::vector<std::string>{"Quay", "quay", "a", "x"}));
    EXPECT_EQ(warnings,
              "Warning: data/rooms/quay.yaml:4: objects/0/skin is written twice, at line 4: the "
              "first is read, the second is ignored\n"
              "Warning: data/rooms/quay.yaml:7: objects/1/states is written twice, at lines 6 and "
              "7: the first is read, the second is ignored\n"
              "Warning: data/rooms/quay.yaml:8: background is written 3 times, at lines 2, 8 and "
              "11: the first is read, the others are ignored\n"
              "Warning: data/rooms/quay.yaml:9: unknown key extra is ignored\n"
              "Warning: data/rooms/quay.yaml:10: name is written twice, at lines 1 and 10: the "
              "first is read, the second is ignored\n");
    // another run of the engine in the same process is told again
    Yaml::Node::forget_reported_keys();
    // After forgetting, the same file warns exactly as before.
    EXPECT_EQ(warned_after(reader, room, "data/rooms/quay.yaml"), warnings);
    // a player's file is warned about the same way
    Yaml::Node::forget_reported_keys();
    // The same rules apply to a file outside data/, read at its top level.
    EXPECT_EQ(warned_after([](const Yaml::Node& root) { root["music_volume"].integer(); },
                           "music_volume: 3\nmusic_volume: 8\n", "config.yaml"),
              "Warning: config.yaml:2: music_volume is written twice, at lines 1 and 2: the first "
              "is read, the second is ignored\n");
}

} // namespace
