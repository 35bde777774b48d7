/*
 * Tests how the file-loading layer chooses the game's language and what depends on it:
 * locale-dependent pictures and texts, the choice of the current locale, and the warnings that
 * data/locale.yaml draws. Each test loads packed game files through the File_IO_test fixture and
 * sets the command-line or configured locale. It then calls read_locale or one of the
 * locale-dependent loaders. It switches Game/current_locale and checks what the content store
 * returns or what locale() translates. Warnings are checked by capturing stderr and comparing it
 * to exact text. Cases within a test share the fixture's content, file_io and pref, so each loop
 * resets the state its checks rely on.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Locale.h>
#include <Orvane/Config.h>
#include <Orvane/Third_party/Yaml.h>

#include "support/File_IO_fixture.h"

namespace Orvane::Test {
namespace {

using Component::Image;

using Locale_test = File_IO_test;

// Adds six pictures to the game entries, all 5 high, whose widths show which file was loaded:
// "all" has fr_FR and de_DE variants (10, 11, 12), "second" has only a French one (20, 21), and
// "none" has no variant (30).
std::vector<Packer::Entry> variant_entries() {
    std::vector<Packer::Entry> entries = game_entries();
    const std::vector<std::pair<std::string, unsigned>> pictures = {
        {"all", 10},        {"all.fr_FR", 11},  {"all.de_DE", 12}, {"second", 20},
        {"second.fr_FR", 21}, {"none", 30},
    };
    for (const auto& [name, width] : pictures)
        entries.push_back(image_entry("images/windows/" + name + ".png", test_image(width, 5)));
    return entries;
}

// A picture becomes a per-locale conditional only when every available locale has its file.
// "second" lacks de_DE, so even French shows width 20 and its fr_FR variant goes unused. With
// en_US alone, "all" stays plain at width 10.
TEST_F(Locale_test, APictureFollowsTheLanguageOnlyWhenEveryLanguageHasItsVariant) {
    load(variant_entries());
    // Setting this component is what switches the image that content.request returns for
    // pic/image.
    auto current = content.get<Component::Simple<std::string>>("Game", "current_locale");
    struct Case {
        std::vector<std::string> locales;
        std::string picture;
        std::vector<int> widths; // per locale; all equal for a plain picture
        bool conditional;
    };
    const std::vector<std::string> three = {"en_US", "fr_FR", "de_DE"};
    const std::vector<Case> cases = {
        {three, "all", {10, 11, 12}, true},
        {three, "second", {20, 20, 20}, false},
        {three, "none", {30, 30, 30}, false},
        {{"en_US"}, "all", {10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture + " over " + std::to_string(c.locales.size()) + " locales");
        // The list is set before each load, since the loader decides from it whether variants are
        // used.
        content.set<Component::Vector<std::string>>("Game", "available_locales", c.locales);
        std::vector<std::string> made;
        // Records every path the loader asks for; the first must be the base picture. The z of 7
        // and the hidden state set here are checked on the image of every locale below.
        auto maker = [&made](const std::string& file) {
            made.push_back(file);
            auto image = std::make_shared<Image>("pic", "image", file, 7);
            image->on() = false;
            return image;
        };
        // The final true files the result in content under pic/image, as the next check shows; the
        // false call at the end of the test does not.
        auto result = file_io.load_locale_dependent_image(
            "pic", "image", "images/windows/" + c.picture + ".png", maker, true);
        EXPECT_EQ(content.request<Component::Base>("pic", "image"), result);
        // The result's type alone tells a conditional from a plain picture: the cast succeeds
        // exactly in the cases marked conditional.
        EXPECT_EQ(std::dynamic_pointer_cast<Component::Simple_conditional<std::string>>(result) !=
                      nullptr,
                  c.conditional);
        EXPECT_EQ(made.front(), "images/windows/" + c.picture + ".png");
        // The width names the file shown, for example 11 for "all" in fr_FR, so each locale is
        // checked against its own column of widths.
        for (std::size_t i = 0; i < c.locales.size(); ++i) {
            current->set(c.locales[i]);
            auto image = content.request<Image>("pic", "image");
            ASSERT_TRUE(image) << c.locales[i];
            EXPECT_EQ(image->width(), c.widths[i]) << c.locales[i];
            EXPECT_EQ(image->z(), 7);
            EXPECT_FALSE(image->on());
        }
    }
    // without store, nothing is filed
    content.remove("pic", "image");
    // pic/image was removed first, so an empty request afterwards shows that this call filed
    // nothing, although it still returns the picture.
    auto kept = file_io.load_locale_dependent_image(
        "pic", "image", "images/windows/all.png",
        [](const std::string& file) { return std::make_shared<Image>("pic", "image", file); },
        false);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(content.request<Component::Base>("pic", "image"));
}

// A text gets one rendered image per available language, behind a conditional. The call must leave
// the current locale as it found it, here fr_FR.
TEST_F(Locale_test, ATextIsRenderedOncePerLanguage) {
    load(game_entries());
    content.set<Component::Simple<std::string>>("Cmdline", "locale", "en_US");
    file_io.read_locale();
    auto font = std::make_shared<Component::Font>("Interface", "font", "fonts/DejaVuSans.ttf", 40);
    auto current = content.get<Component::Simple<std::string>>("Game", "current_locale");
    current->set("fr_FR");
    current->mark_as_unaltered();
    file_io.create_locale_dependent_text("quit", font, "FFFFFF", "Quit", 1000008);
    EXPECT_EQ(current->value(), "fr_FR");
    EXPECT_TRUE(content.request<Component::Simple_conditional<std::string>>("quit", "image"));
    // Filled in en_US then fr_FR order, so the final comparison sets the English width against the
    // French one.
    int widths[2] = {0, 0};
    int i = 0;
    for (const char* id : {"en_US", "fr_FR"}) {
        SCOPED_TRACE(id);
        current->set(id);
        auto image = content.request<Image>("quit", "image");
        ASSERT_TRUE(image);
        // Every rendered language carries the given z, a scale of 0.75, no click and starts
        // hidden.
        EXPECT_EQ(image->z(), 1000008);
        EXPECT_EQ(image->scale(), 0.75);
        EXPECT_EQ(image->collision(), Component::Collision_type::UNCLICKABLE);
        EXPECT_FALSE(image->on());
        widths[i++] = image->width();
    }
    EXPECT_LT(widths[0], widths[1]); // "Quit", then "Quitter"

    // a single-language game renders the text as written, without a conditional
    content.set<Component::Vector<std::string>>("Game", "available_locales",
                                                std::vector<std::string>{"en_US"});
    // With en_US as the only locale, the text is drawn once as given. It gets the same z and
    // scale, but no conditional is filed under back/image.
    file_io.create_locale_dependent_text("back", font, "FFFFFF", "Untranslated", 5);
    auto plain = content.request<Image>("back", "image");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(content.request<Component::Simple_conditional<std::string>>("back", "image"));
    EXPECT_EQ(plain->z(), 5);
    EXPECT_EQ(plain->scale(), 0.75);
}

// What the game does to a picture or a text in several languages (shown, hidden, moved,
// rescaled, faded) holds for the picture of the language chosen next, and back.
TEST_F(Locale_test, APictureOrTextInEveryLanguageStandsAsTheGameLeftItWhenTheLanguageChanges) {
    // State the game sets on the shown language's image carries over to the image of the language
    // switched to. The image left behind is hidden, so only one language is ever shown.
    load(variant_entries());
    content.set<Component::Simple<std::string>>("Cmdline", "locale", "en_US");
    file_io.read_locale();
    auto current = content.get<Component::Simple<std::string>>("Game", "current_locale");
    auto font = std::make_shared<Component::Font>("Interface", "font", "fonts/DejaVuSans.ttf", 40);
    struct Case {
        const char* name;
        std::function<void()> build; // made hidden, as windows and texts are
    };
    const std::vector<Case> cases = {
        {"a picture with a variant for every language",
         [&] {
             file_io.load_locale_dependent_image(
                 "item", "image", "images/windows/map.png",
                 [](const std::string& file) {
                     auto image = std::make_shared<Image>("item", "image", file, 7);
                     image->on() = false;
                     return image;
                 },
                 true);
         }},
        {"a text", [&] { file_io.create_locale_dependent_text("item", font, "FFFFFF", "Quit", 7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds while English is current, so the first image fetched is the English
        // one; both cases use the entity name item.
        current->set("en_US");
        c.build();
        auto english = content.get<Image>("item", "image");
        // shown by a script, moved deeper, made smaller and half faded
        english->on() = true;
        english->z() = 9;
        english->set_scale(0.5);
        english->set_alpha(128);

        current->set("fr_FR");
        auto french = content.get<Image>("item", "image");
        // The two languages hold distinct images, so the checks below show that on, z, scale and
        // alpha are carried across at the switch.
        ASSERT_NE(french, english) << "one picture serves both languages";
        EXPECT_TRUE(french->on()) << "the item shown is hidden in French";
        EXPECT_EQ(french->z(), 9);
        EXPECT_EQ(french->scale(), 0.5);
        EXPECT_EQ(french->alpha(), 128);
        EXPECT_FALSE(english->on());

        // hidden by a script in French, it stays hidden in English
        french->on() = false;
        // Going back returns the same English object as before, which now takes the hidden state
        // and scale from the French one.
        current->set("en_US");
        EXPECT_EQ(content.get<Image>("item", "image"), english);
        EXPECT_FALSE(english->on()) << "the item hidden shows again in English";
        EXPECT_EQ(english->scale(), 0.5);
    }
}

// The configured locale wins over the command line when it is offered; the offered ones here are
// en_US and fr_FR. Each locale not offered costs one warning: de_DE configured with it_IT on the
// command line gives two warnings and leaves an offered locale current.
TEST_F(Locale_test, LocalesThatAreNotOfferedNeverBecomeCurrent) {
    struct Case {
        const char* configured;
        const char* cmdline;
        std::string expected;
        int warnings;
    };
    const std::vector<Case> cases = {
        {"fr_FR", "en_US", "fr_FR", 0},
        {"", "fr_FR", "fr_FR", 0},
        {"de_DE", "fr_FR", "fr_FR", 1},
        {"", "de_DE", "", 1},
        {"de_DE", "it_IT", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.configured) + " / " + c.cmdline);
        // Content is cleared, fixed components are restored and config.yaml is written before
        // load, so each case sees only its own configuration.
        content.clear();
        fixed_components();
        pref.write("config.yaml", std::string("locale: \"") + c.configured + "\"\n");
        load(game_entries());
        content.set<Component::Simple<std::string>>("Cmdline", "locale", c.cmdline);
        ::testing::internal::CaptureStderr();
        file_io.read_locale();
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string current =
            content.value<Component::Simple<std::string>>(Fast_access_component::GAME_CURRENT_LOCALE);
        // An empty expected value means the case checks only that the chosen locale is an offered
        // one.
        if (!c.expected.empty()) {
            EXPECT_EQ(current, c.expected);
        }
        EXPECT_TRUE(current == "en_US" || current == "fr_FR") << current;
        // Counts occurrences of "Warning: "; each search resumes one past the last hit, so every
        // warning is counted once.
        int count = 0;
        for (std::size_t at = err.find("Warning: "); at != std::string::npos;
             at = err.find("Warning: ", at + 1))
            ++count;
        EXPECT_EQ(count, c.warnings) << err;
        // the translation follows the current language
        EXPECT_EQ(file_io.locale("Back"), current == "fr_FR" ? "Retour" : "Back");
    }
}

// An entry that lacks one language is a line left out of that language: shown as written, told
// once where the entry is, never a stop. An entry without the source text cannot be matched.
TEST_F(Locale_test, AnEntryLackingALanguageShowsAsWrittenWithOneWarning) {
    // Reported keys are forgotten so that this test's once-per-place warnings are printed here and
    // can be compared.
    Third_party::Yaml::Node::forget_reported_keys();
    // de_DE is offered by this test's locale file, so it becomes current, and Back reads Zurueck.
    pref.write("config.yaml", "locale: de_DE\n");
    load(game_entries(init_yaml, "locales:\n"
                                 "  - {id: en_US, description: English}\n"
                                 "  - {id: fr_FR, description: Francais}\n"
                                 "  - {id: de_DE, description: Deutsch}\n"
                                 "lines:\n"
                                 "  - {en_US: Quit, fr_FR: Quitter}\n"
                                 "  - {fr_FR: Retour, de_DE: Zurueck}\n"
                                 "  - {en_US: Back, fr_FR: Retour, de_DE: Zurueck}\n"));
    ::testing::internal::CaptureStderr();
    file_io.read_locale();
    // Quit has no de_DE text and shows as written. The entry without en_US is ignored, so Back
    // takes its German text from the third entry.
    EXPECT_EQ(file_io.locale("Quit"), "Quit");
    EXPECT_EQ(file_io.locale("Back"), "Zurueck");
    content.get<Component::Simple<std::string>>("Game", "current_locale")->set("fr_FR");
    EXPECT_EQ(file_io.locale("Quit"), "Quitter");
    // Exactly two warnings in file order; the complete third entry draws none.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Warning: data/locale.yaml:6: lines/0: the line \"Quit\" has no de_DE "
              "translation; it is shown untranslated\n"
              "Warning: data/locale.yaml:7: lines/1 has no en_US text, the language the game is "
              "written in: the entry is ignored\n");
}

// A translation left empty shows no bubble at all, and a character that no font of the game has
// shows as an empty box: both are said where the locale file has them, once.
TEST_F(Locale_test, AnEmptyTranslationAndACharacterTheFontsLackAreWarnedAbout) {
    Third_party::Yaml::Node::forget_reported_keys();
    load(game_entries(init_yaml, "locales:\n"
                                 "  - {id: en_US, description: English}\n"
                                 "  - {id: fr_FR, description: Francais}\n"
                                 "lines:\n"
                                 "  - {en_US: Quit, fr_FR: \"\"}\n"
                                 "  - {en_US: Word, fr_FR: \"\u5b57\"}\n"
                                 "  - {en_US: Coffee, fr_FR: \"Caf\u00e9\"}\n"
                                 "  - {en_US: \"\", fr_FR: \"\"}\n"));
    // the fonts are loaded before the locale file is read
    content.set<Component::Font>("Dialog", "font", "fonts/DejaVuSans.ttf", 80);
    ::testing::internal::CaptureStderr();
    file_io.read_locale();
    content.get<Component::Simple<std::string>>("Game", "current_locale")->set("fr_FR");
    // An empty translation stays empty and does not fall back to the source text.
    EXPECT_EQ(file_io.locale("Quit"), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Warning: data/locale.yaml:5: lines/0/fr_FR: the fr_FR translation of \"Quit\" is "
              "empty: the line shows nothing in fr_FR\n"
              "Warning: data/locale.yaml:6: lines/1/fr_FR: no glyph in the game's fonts for "
              "characters of \"\u5b57\": dialog_font (fonts/DejaVuSans.ttf) has none for \u5b57; "
              "they show as empty boxes\n");
}

// A line listed twice with two translations into one language shows the first: the later one
// is said where it stands, naming the first's line. The same line twice alike is no mistake.
TEST_F(Locale_test, ALineTranslatedTwiceShowsTheFirstAndNamesTheOther) {
    struct Case {
        const char* what;
        const char* lines;
        const char* shown_fr; ///< what Quit reads in fr_FR
        const char* shown_de; ///< and in de_DE
        std::string warnings;
    };
    const Case cases[] = {
        {"two translations into one language",
         "  - {en_US: Quit, fr_FR: Quitter, de_DE: Beenden}\n"
         "  - {en_US: Back, fr_FR: Retour, de_DE: Zurueck}\n"
         "  - {en_US: Quit, fr_FR: Partir, de_DE: Beenden}\n",
         "Quitter", "Beenden",
         "Warning: data/locale.yaml:9: lines/2/fr_FR: the line \"Quit\" is translated into fr_FR "
         "at lines 7 and 9: the first, \"Quitter\", is shown; this one, \"Partir\", never is\n"},
        {"into two languages, each named",
         "  - {en_US: Quit, fr_FR: Quitter, de_DE: Beenden}\n"
         "  - en_US: Quit\n    fr_FR: Partir\n    de_DE: Verlassen\n",
         "Quitter", "Beenden",
         "Warning: data/locale.yaml:9: lines/1/fr_FR: the line \"Quit\" is translated into fr_FR "
         "at lines 7 and 9: the first, \"Quitter\", is shown; this one, \"Partir\", never is\n"
         "Warning: data/locale.yaml:10: lines/1/de_DE: the line \"Quit\" is translated into "
         "de_DE at lines 7 and 10: the first, \"Beenden\", is shown; this one, \"Verlassen\", "
         "never is\n"},
        {"the same line twice alike",
         "  - {en_US: Quit, fr_FR: Quitter, de_DE: Beenden}\n"
         "  - {en_US: Quit, fr_FR: Quitter, de_DE: Beenden}\n",
         "Quitter", "Beenden", ""},
        // the first entry left the language out: the later one gives it, and it is shown
        {"a language the first entry lacks",
         "  - {en_US: Quit, fr_FR: Quitter}\n  - {en_US: Quit, fr_FR: Quitter, de_DE: Beenden}\n",
         "Quitter", "Beenden", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case warns about the same keys, so the reported ones are forgotten before each
        // load.
        Third_party::Yaml::Node::forget_reported_keys();
        load(game_entries(init_yaml, std::string("locales:\n"
                                                 "  - {id: en_US, description: English}\n"
                                                 "  - {id: fr_FR, description: Francais}\n"
                                                 "  - {id: de_DE, description: Deutsch}\n"
                                                 "# the lines\n"
                                                 "lines:\n") +
                                         c.lines));
        ::testing::internal::CaptureStderr();
        file_io.read_locale();
        // An empty expected string means the case must print nothing at all.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.warnings);
        auto current = content.get<Component::Simple<std::string>>("Game", "current_locale");
        current->set("fr_FR");
        EXPECT_EQ(file_io.locale("Quit"), c.shown_fr);
        current->set("de_DE");
        EXPECT_EQ(file_io.locale("Quit"), c.shown_de);
    }
}

} // namespace
} // namespace Orvane::Test
