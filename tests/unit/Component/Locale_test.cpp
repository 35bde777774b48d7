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
    EXPECT_EQ(fr.get("Hello"), "Bonjour");
    EXPECT_EQ(fr.get(""), "(vide)");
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

TEST(LocaleDeathTest, MissingLineIsFatal) {
    Locale fr("fr", "locale");
    fr.add("Hello", "Bonjour");
    EXPECT_EXIT(fr.get("Goodbye"), ::testing::ExitedWithCode(1),
                "Line Goodbye not found in locale Locale\\(fr:locale\\)");
    EXPECT_EXIT(fr.get("hello"), ::testing::ExitedWithCode(1), "Line hello not found");
}

} // namespace
