/*
 * Checks that a minimal system built on System::Base reaches the shared Content store through its
 * own members: signals emitted, peeked and taken by name or by fixed key, components set, read and
 * removed, the status slot, and translation through the Game:locale variable. Probe adds only a
 * run counter, so each expectation is about what Base hands on to the store. The fixture builds
 * one Content and one Probe bound to it, so whatever the probe writes can be read back from the
 * store directly, and the other way round. A death test checks the fatal messages, and a stderr
 * capture checks that warnings for untranslated lines come once each.
 */
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Locale.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Content.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Base.h>

#include "support/Translations.h"

namespace {

using namespace Orvane;

// The smallest concrete system: run only counts its calls, so a call to run can be told apart from
// the store calls the other members pass on.
class Probe : public System::Base {
  public:
    using System::Base::Base;
    void run() override { ++runs; }
    // Number of run calls; the first test expects exactly one after a single run.
    int runs = 0;
};

class SystemBaseTest : public ::testing::Test {
  protected:
    Content content;
    // Declared after content, so the store exists before the probe is built from it; swapping the
    // two members would hand the probe a store that is not yet constructed.
    Probe probe{content};
};

TEST_F(SystemBaseTest, ForwardsToTheStore) {
    // After one emit, signal reports the pending signal without taking it, receive takes it, and
    // the second signal finds nothing left.
    probe.emit("Game", "exit");
    EXPECT_TRUE(probe.signal("Game", "exit"));
    EXPECT_TRUE(probe.receive("Game", "exit"));
    EXPECT_FALSE(probe.signal("Game", "exit"));

    // set with no value makes a default int, which reads back as 0; the store's own request
    // returns the very same pointer.
    auto volume = probe.set<Component::Simple<int>>("Music", "volume");
    EXPECT_EQ(content.request<Component::Simple<int>>("Music", "volume"), volume);
    EXPECT_EQ(probe.value<Component::Simple<int>>("Music", "volume"), 0);
    // A plain component is not a signal, so receive on it gives false.
    EXPECT_FALSE(probe.receive("Music", "volume"));
    EXPECT_EQ(&probe.components("volume"), &content.components("volume"));
    // Removing by pointer succeeds once; the second removal by name passes true and gets false
    // back instead of the process ending, as the plain two-argument remove does in the death test.
    EXPECT_TRUE(probe.remove(volume));
    EXPECT_FALSE(probe.remove("Music", "volume", true));
    probe.init();
    probe.run();
    EXPECT_EQ(probe.runs, 1);
}

TEST_F(SystemBaseTest, ForwardsFixedKeysToTheStore) {
    // A Key constant stands for an entity and component pair: Key::music_volume reaches the same
    // component as the names Music and volume.
    probe.emit(Key::game_save);
    EXPECT_TRUE(probe.signal(Key::game_save));
    EXPECT_TRUE(probe.receive(Key::game_save));
    EXPECT_FALSE(probe.signal(Key::game_save));

    auto volume = probe.set<Component::Simple<int>>(Key::music_volume, 4);
    EXPECT_EQ(content.request<Component::Simple<int>>("Music", "volume"), volume);
    EXPECT_EQ(probe.value<Component::Simple<int>>(Key::music_volume), 4);
    EXPECT_TRUE(probe.remove(Key::music_volume));
    // With true, removing a key that is already gone gives false rather than a fatal error.
    EXPECT_FALSE(probe.remove(Key::music_volume, true));

    // Names given as views of a longer text: only the viewed part counts.
    const std::string text = "Game:exit";
    const std::string_view whole = text;
    probe.emit(whole.substr(0, 4), whole.substr(5));
    EXPECT_TRUE(content.signal("Game", "exit"));
    // The views substr(0, 4) and substr(5) select Game and exit, and receive through the same
    // views takes the signal.
    EXPECT_TRUE(probe.receive(whole.substr(0, 4), whole.substr(5)));
}

TEST_F(SystemBaseTest, StatusComesFromItsSlot) {
    // Nothing is in the GAME_STATUS slot yet, so status gives a null pointer rather than failing.
    EXPECT_EQ(probe.status(), nullptr);
    auto status =
        content.set_fac<Component::Status>(Fast_access_component::GAME_STATUS, "Game", "status");
    EXPECT_EQ(probe.status(), status);
    // A freshly made Status component starts as LOCKED.
    EXPECT_EQ(content.value<Component::Status>(Fast_access_component::GAME_STATUS), Status::LOCKED);
}

TEST_F(SystemBaseTest, LocaleTranslatesThroughGameLocale) {
    // With no Game:locale at all, the line comes back as written.
    EXPECT_EQ(probe.locale("Hello"), "Hello") << "no table yet";
    // Game:locale pointing at nothing still gives the line back.
    content.set<Component::Variable>("Game", "locale", nullptr);
    EXPECT_EQ(probe.locale("Hello"), "Hello");

    // A Locale holding one pair; once Game:locale points at it, Hello reads as Bonjour.
    auto french = std::make_shared<Component::Locale>("fr", "locale");
    french->add("Hello", "Bonjour");
    content.set<Component::Variable>("Game", "locale", french);
    // The argument is a temporary: the result is a copy, safe to keep.
    const std::string kept = probe.locale(std::string("Hel") + "lo");
    EXPECT_EQ(kept, "Bonjour");

    content.set<Component::Simple<std::string>>("Door", "name", "Hello");
    // locale_get reads the text of Door:name and translates it, so the stored Hello shows as
    // Bonjour.
    EXPECT_EQ(probe.locale_get("Door", "name"), "Bonjour");
}

// Outside the fixture: each EXPECT_EXIT runs its statement in a child process, which must end with
// code 1 and print the quoted message on stderr.
TEST(SystemBaseDeathTest, FatalMessagesComeFromTheStore) {
    Content content;
    Probe probe(content);
    EXPECT_EXIT(probe.locale_get("Door", "name"), ::testing::ExitedWithCode(1),
                "Cannot find Door:name");
    EXPECT_EXIT(probe.value<Component::Simple<int>>("A", "b"), ::testing::ExitedWithCode(1),
                "Cannot find A:b");
    EXPECT_EXIT(probe.remove("A", "b"), ::testing::ExitedWithCode(1), "Id A:b doesn't exist");
}

// A line the current language lacks is the author's omission, not the player's: it shows as
// written and the game goes on, with one warning per line and language however often the line
// is asked for (a label asks every frame).
TEST_F(SystemBaseTest, AnUntranslatedLineShowsAsWrittenWithOneWarningPerLanguage) {
    // de_DE is made current and en_US given as the second language; Hello has German and French
    // entries, while the other two lines have none, and the returned component switches language
    // later.
    auto current = Orvane::Test::set_translations(
        content, "de_DE", "en_US",
        {{"de_DE", {{"Hello", "Hallo"}}}, {"fr_FR", {{"Hello", "Bonjour"}}}});
    ::testing::internal::CaptureStderr();
    std::vector<std::string> shown;
    // Three frames of three lines: each untranslated line is asked for three times in German, yet
    // it must warn only once.
    for (int frame = 0; frame < 3; ++frame)
        for (const char* line : {"Full of fresh water.", "Hello", "Empty."})
            shown.push_back(probe.locale(line));
    // In French the same line warns again, once, even though it is asked for twice.
    current->set("fr_FR");
    shown.push_back(probe.locale("Full of fresh water."));
    shown.push_back(probe.locale("Full of fresh water."));
    // en_US gives the line as written and adds no warning.
    current->set("en_US");
    shown.push_back(probe.locale("Full of fresh water."));
    const std::string warnings = ::testing::internal::GetCapturedStderr();

    const std::vector<std::string> expected = {
        "Full of fresh water.", "Hallo", "Empty.", "Full of fresh water.", "Hallo", "Empty.",
        "Full of fresh water.", "Hallo", "Empty.", "Full of fresh water.",
        "Full of fresh water.", "Full of fresh water."};
    EXPECT_EQ(shown, expected);
    for (const char* line : {
             "Warning: data/locale.yaml: the line \"Full of fresh water.\" has no de_DE "
             "translation; it is shown untranslated\n",
             "Warning: data/locale.yaml: the line \"Empty.\" has no de_DE translation; it is "
             "shown untranslated\n",
             "Warning: data/locale.yaml: the line \"Full of fresh water.\" has no fr_FR "
             "translation; it is shown untranslated\n"})
        EXPECT_EQ(Orvane::Test::occurrences(warnings, line), 1u) << line << "in:\n" << warnings;
    // Exactly three warnings in all: two for German and one for French.
    EXPECT_EQ(Orvane::Test::occurrences(warnings, "Warning:"), 3u)
        << "nothing for a translated line nor for the source language:\n" << warnings;
}

} // namespace
