/*
 * Unit tests for the engine's small helpers: number-shape checks, conversions between text and
 * values, string predicates, capitalization, colour parsing, random ranges, time and date
 * formatting, locale names and closest-word matching. Most tests run a table of cases under
 * SCOPED_TRACE, so a failure names the input that broke. Two tests change process-wide state that
 * later code sees: RandomRanges seeds std::rand, and the date test sets TZ to UTC.
 */
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <Orvane/Utils/helpers.h>

namespace {

// What each number reader accepts: digits alone (is_int), digits after an optional sign
// (is_whole_number), and decimals with an optional exponent (is_decimal_number). The empty
// text is no number for any of them.
TEST(Helpers, NumberShapes) {
    // One column per reader, so a single text is checked against all three shapes at once.
    struct Case {
        const char* text;
        bool digits;
        bool whole;
        bool decimal;
    };
    const Case cases[] = {
        {"", false, false, false},
        {"0", true, true, true},
        {"12", true, true, true},
        {"007", true, true, true},
        {"99999999999999999999999999", true, true, true},
        {"+12", false, true, true},
        {"-12", false, true, true},
        {"+", false, false, false},
        {"-", false, false, false},
        {"+-1", false, false, false},
        {" 12", false, false, false},
        {"12 ", false, false, false},
        {"1 2", false, false, false},
        {"12a", false, false, false},
        {"0x1F", false, false, false},
        {"\xd9\xa3", false, false, false}, // non-ASCII digits are not digits
        {"1.5", false, false, true},
        {"-.5", false, false, true},
        {"2.", false, false, true},
        {".", false, false, false},
        {"1e3", false, false, true},
        {"2.5E-2", false, false, true},
        {"1e", false, false, false},
        {"e3", false, false, false},
    };
    // All three readers are asked about the same text, which keeps their shapes nested: the table
    // has no case that is_int accepts and is_whole_number rejects.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(Orvane::is_int(c.text), c.digits);
        EXPECT_EQ(Orvane::is_whole_number(c.text), c.whole);
        EXPECT_EQ(Orvane::is_decimal_number(c.text), c.decimal);
    }
}

// Besides the exact texts, the last check requires that strtod reads the printed third back to the
// identical double, not just a close one.
TEST(Helpers, NumberTextIsTheShortestThatReadsBack) {
    EXPECT_EQ(Orvane::number_text(2), "2");
    EXPECT_EQ(Orvane::number_text(0.1), "0.1");
    EXPECT_EQ(Orvane::number_text(-1.5e300), "-1.5e+300");
    const double third = 1.0 / 3;
    EXPECT_EQ(std::strtod(Orvane::number_text(third).c_str(), nullptr), third);
}

TEST(Helpers, TextToValue) {
    EXPECT_TRUE(Orvane::is_relative("+5"));
    EXPECT_TRUE(Orvane::is_relative("-5"));
    EXPECT_FALSE(Orvane::is_relative("5"));
    EXPECT_FALSE(Orvane::is_relative(""));
    EXPECT_DOUBLE_EQ(Orvane::to_double("1.5e2"), 150);
    // A text that is no number reads as 0, not as an error.
    EXPECT_DOUBLE_EQ(Orvane::to_double("x"), 0);
    // Only the exact lowercase "true" is true; other case, digits, "yes", the empty text and a
    // trailing blank are all false.
    for (const char* no : {"True", "1", "yes", "", "true "})
        EXPECT_FALSE(Orvane::to_bool(no)) << no;
    EXPECT_TRUE(Orvane::to_bool("true"));
}

// A damaged save may hold any text: numbers past the int range saturate instead of wrapping,
// and every text atoi reads defined gives the same value as before.
TEST(Helpers, ToIntReadsTheLeadingNumberAndClampsToIntRange) {
    struct Case {
        const char* text;
        int expected;
    };
    // Leading whitespace and one sign are skipped, reading stops at the first non-digit ("12.9"
    // gives 12, "1e5" gives 1), a sign followed by a blank or a hex prefix gives 0, and anything
    // past 2147483647 or below -2147483648 is clamped to that bound.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"  -42abc", -42},
        {"+17", 17},
        {"\t\n 8", 8},
        {"007", 7},
        {"12.9", 12},
        {"1e5", 1},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"+ 5", 0},
        {"0x1F", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 2147483647},
        {"-2147483649", -2147483647 - 1},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
        {"99999999999999999999999999", 2147483647},
        {"-99999999999999999999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(Orvane::to_int(c.text), c.expected);
    }
}

TEST(Helpers, ValueToText) {
    EXPECT_EQ(Orvane::to_string(std::string("abc")), "abc");
    EXPECT_EQ(Orvane::to_string(true), "true");
    EXPECT_EQ(Orvane::to_string(false), "false");
    EXPECT_EQ(Orvane::to_string("literal"), "literal");
}

TEST(Helpers, StringTests) {
    EXPECT_TRUE(Orvane::startswith("Default_look", "Default_"));
    EXPECT_TRUE(Orvane::startswith("abc", ""));
    EXPECT_FALSE(Orvane::startswith("ab", "abc"));
    EXPECT_TRUE(Orvane::endswith("room_map.png", "_map.png"));
    EXPECT_FALSE(Orvane::endswith("png", "_map.png"));
    EXPECT_TRUE(Orvane::contains(std::string("message"), "ssa"));
    // The empty substring is contained in any string.
    EXPECT_TRUE(Orvane::contains(std::string("message"), std::string("")));
    EXPECT_FALSE(Orvane::contains(std::string("message"), "sse"));
    // The list overload compares whole elements, so the prefix "us" is not found in {"look",
    // "use"}.
    EXPECT_TRUE(Orvane::contains({"look", "use"}, "use"));
    EXPECT_FALSE(Orvane::contains({"look", "use"}, "us"));
    std::vector<std::string> v = {"a", "b"};
    EXPECT_TRUE(Orvane::contains(v, std::string("b")));
    EXPECT_FALSE(Orvane::contains(v, std::string("c")));
}

TEST(Helpers, Capitalize) {
    struct Case {
        std::string in;
        std::string out;
    };
    // The cases expect a leading two-byte "é" to become "É" while "à" is left unchanged, and the
    // empty text, digits and capitals are left as they are.
    for (const Case& c : {Case{"éléphant", "Éléphant"}, Case{"hello", "Hello"}, Case{"à", "à"},
                          Case{"é", "É"}, Case{"", ""}, Case{"Hello", "Hello"}, Case{"1a", "1a"}}) {
        SCOPED_TRACE(c.in);
        std::string s = c.in;
        Orvane::capitalize(s);
        EXPECT_EQ(s, c.out);
    }
}

TEST(Helpers, ColorFromString) {
    struct Case {
        std::string text;
        Orvane::RGB_color expected;
    };
    // The text is read as hex from its start, after optional blanks and an optional 0x, with the
    // low byte as blue: "F8000" is 0x0F8000, giving {15, 128, 0}, and "12zz" stops at the z,
    // giving 0x12, all blue. Ten F's still give white.
    for (const Case& c :
         {Case{"FFFFFF", {255, 255, 255}}, Case{"000000", {0, 0, 0}}, Case{"FF8000", {255, 128, 0}},
          Case{"ff8000", {255, 128, 0}}, Case{"F8000", {15, 128, 0}}, Case{"0x0000FF", {0, 0, 255}},
          Case{"  00FF00", {0, 255, 0}}, Case{"12zz", {0, 0, 0x12}}, Case{"", {0, 0, 0}},
          Case{"zz", {0, 0, 0}}, Case{"FFFFFFFFFF", {255, 255, 255}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Orvane::color_from_string(c.text), c.expected);
    }
}

TEST(Helpers, TransparentBlackOrWhite) {
    // Only a fully transparent pixel that is pure black or pure white qualifies; opaque black and
    // transparent red do not.
    EXPECT_TRUE(Orvane::is_transparent_black_or_white({0, 0, 0, 0}));
    EXPECT_TRUE(Orvane::is_transparent_black_or_white({255, 255, 255, 0}));
    EXPECT_FALSE(Orvane::is_transparent_black_or_white({0, 0, 0, 255}));
    EXPECT_FALSE(Orvane::is_transparent_black_or_white({255, 0, 0, 0}));
}

TEST(Helpers, RandomRanges) {
    // A fixed seed makes the 1000 draws repeat from run to run; random_int(1, 4) is expected to
    // return 1 to 3, so its upper bound is excluded.
    std::srand(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int v = Orvane::random_int(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        seen.insert(v);
        double d = Orvane::random_double(-2, 2);
        ASSERT_GE(d, -2);
        ASSERT_LE(d, 2);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(HelpersDeathTest, RandomIntWithAnEmptyRangeIsFatal) {
    // With a equal to b the range is empty, and the call ends the process with status 1.
    EXPECT_EXIT(Orvane::random_int(3, 3), ::testing::ExitedWithCode(1), "random_int needs b > a");
}

TEST(Helpers, TimeToString) {
    struct Case {
        double seconds;
        std::string text;
    };
    // Hours and minutes are printed with the seconds truncated (59.9 gives 00:00), and hours are
    // not wrapped at 100. 1e20 prints as 2147483647 seconds would: 596523 hours plus 847 seconds,
    // which is 14 minutes.
    for (const Case& c :
         {Case{0, "00:00"}, Case{59.9, "00:00"}, Case{3599, "00:59"}, Case{3600, "01:00"},
          Case{36000, "10:00"}, Case{360000, "100:00"}, Case{5 * 3600 + 7 * 60 + 59.5, "05:07"},
          // Damaged values stay printable.
          Case{-3600, "00:00"}, Case{std::nan(""), "00:00"}, Case{1e20, "596523:14"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Orvane::time_to_string(c.seconds), c.text);
    }
}

TEST(Helpers, DateToStringHasSeventeenCharacters) {
    // The expected strings are UTC times, so TZ is fixed and tzset reloads it; the setting stays
    // for the rest of the process.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(Orvane::date_to_string(1709301900), "2024-03-01, 14:05");
    EXPECT_EQ(Orvane::date_to_string(0), "1970-01-01, 00:00");
    // "YYYY-MM-DD, HH:MM" is 17 characters.
    EXPECT_EQ(Orvane::date_to_string(2147483647).size(), 17u);
    // dates past 2038 keep their 64 bits
    EXPECT_EQ(Orvane::date_to_string(4102444800), "2100-01-01, 00:00");
    // A time whose year cannot be represented yields the empty string.
    EXPECT_EQ(Orvane::date_to_string(INT64_MAX), "") << "no year fits";
}

TEST(Helpers, LocaleNames) {
    EXPECT_EQ(Orvane::locale_name("en", "US"), "en_US");
    // A null or empty country gives the language alone, with no underscore.
    EXPECT_EQ(Orvane::locale_name("fr", nullptr), "fr");
    EXPECT_EQ(Orvane::locale_name("fr", ""), "fr");
}

} // namespace

namespace {

TEST(Helpers, ClosestWordIsAMisspellingOrNothing) {
    const std::vector<std::string> keys = {"background", "objects", "front_z", "back_z", "name"};
    const std::pair<const char*, const char*> cases[] = {
        {"backgrond", "background"}, // a letter left out
        {"objcts", "objects"},
        {"fornt_z", "front_z"},      // two letters swapped
        {"nmae", "name"},
        {"back_y", "back_z"},        // a letter changed
        {"bakz", ""},                // too far for so short a word
        {"music", ""},
        {"n", ""},
    };
    for (const auto& [word, expected] : cases) {
        SCOPED_TRACE(word);
        // value_or turns "no match" into the empty string for comparison. One omitted, swapped or
        // changed letter still matches, while "bakz" and "music" match nothing.
        EXPECT_EQ(Orvane::closest_word(word, keys).value_or(""), expected);
    }
    // With no keys there is never a match.
    EXPECT_FALSE(Orvane::closest_word("background", {}));
}

} // namespace
