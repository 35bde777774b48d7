/*
 * Tests the locale table. add keeps the first line given for a key, the empty key included.
 * request returns a pointer to the line, or null on a miss, with case compared exactly.
 * note_missing returns true only the first time a table notes a key, and adds no line.
 */
#include <string>

#include <gtest/gtest.h>

#include <Orvane/Component/Locale.h>

namespace {

using Orvane::Component::Locale;

TEST(LocaleTest, FirstLineOfAKeyStays) {
    Locale fr("fr", "locale");
    fr.add("Hello", "Bonjour");
    fr.add("Hello", "Salut");
    fr.add("", "(vide)");
    ASSERT_NE(fr.request("Hello"), nullptr);
    EXPECT_EQ(*fr.request("Hello"), "Bonjour");
    ASSERT_NE(fr.request(""), nullptr);
    EXPECT_EQ(*fr.request(""), "(vide)");
    EXPECT_EQ(fr.size(), 2u);
    EXPECT_EQ(fr.str(), "Locale(fr:locale)");
}

TEST(LocaleTest, RequestFindsALineOrNothingAndAMissIsNotedOnce) {
    Locale fr("fr", "locale");
    fr.add("Hello", "Bonjour");
    ASSERT_NE(fr.request("Hello"), nullptr);
    EXPECT_EQ(*fr.request("Hello"), "Bonjour");
    EXPECT_EQ(fr.request("Goodbye"), nullptr);
    EXPECT_EQ(fr.request("hello"), nullptr);

    EXPECT_TRUE(fr.note_missing("Goodbye"));
    EXPECT_FALSE(fr.note_missing("Goodbye"));
    EXPECT_TRUE(fr.note_missing("Thanks"));
    // another table notes its own misses
    Locale de("de", "locale");
    EXPECT_TRUE(de.note_missing("Goodbye"));
    EXPECT_EQ(fr.size(), 1u) << "noting a miss adds no line";
    EXPECT_EQ(fr.request("Goodbye"), nullptr);
}

} // namespace
