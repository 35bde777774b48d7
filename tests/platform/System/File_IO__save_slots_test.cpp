// Save files that change on disk while the game runs (a second copy of the game, a sync tool,
// the player's own hand): a load restores the very bytes it checked, a file refused unread is
// warned about once a run, and the slot records follow what the files hold now.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Keys.h>

#include "support/Save_fixture.h"
#include "support/Save_store.h"

namespace Orvane::Test {
namespace {

using Info = Component::Tuple<std::string, double, std::int64_t>;
using Text = Component::Simple<std::string>;

std::string text_of(Content& c, const std::string& e, const std::string& n) {
    auto s = c.request<Text>(e, n);
    return s ? s->value() : "<none>";
}

// A data system that puts other bytes in place of a save file while the store is cleaned for a
// load (the global characters read again), as a second copy of the game or a sync tool writing
// the file between the check of a load and its restore would.
class Swapping_file_io : public Save_file_io {
  public:
    Swapping_file_io(Content& content, const Temp_pref_folder& pref)
        : Save_file_io(content), m_pref(pref) {}

    std::string file;
    std::string swapped_in;
    bool swapped = false;

    void read_character(const std::string& id, const Third_party::Yaml::Node& node) override {
        if (!file.empty() && !swapped) {
            m_pref.write(file, swapped_in);
            swapped = true;
        }
        Save_file_io::read_character(id, node);
    }

  private:
    const Temp_pref_folder& m_pref;
};

class Save_slots_test : public Save_fixture {
  protected:
    void SetUp() override {
        Save_fixture::SetUp();
        playing(content);
        content.set<Component::Image>("Blackscreen", "image", 10, 10);
        content.set<Text>("door", "state", "closed");
    }

    // The warnings of one run of `io` after a load of `slot` was asked for.
    std::string load(System::File_IO& io, const std::string& slot) {
        ask_load(content, slot);
        ::testing::internal::CaptureStderr();
        io.run();
        return ::testing::internal::GetCapturedStderr();
    }
};

// The load checks the file, cleans the store, then restores what it checked: whatever takes
// the file's place in between, the game is the saved one, whole, and never an emptied store.
TEST_F(Save_slots_test, ASaveChangedDuringALoadIsRestoredAsItWasChecked) {
    const std::string saved = with(with(good_save, "inventory", "  - \"rope\"\n"), "states",
                                   "  - { id: \"door\", value: open }\n");
    const struct {
        const char* name;
        std::string text;
    } swaps[] = {
        {"a save cut at 300 bytes", saved.substr(0, 300)},
        {"another usable save", save_text("60", "tower", "pip")},
        {"nothing", ""},
    };
    for (const auto& swap : swaps) {
        SCOPED_TRACE(swap.name);
        pref.write("save_2.yaml", saved);
        Swapping_file_io io(content, pref);
        io.file = "save_2.yaml";
        io.swapped_in = swap.text;
        const std::string warnings = load(io, "2");
        ASSERT_TRUE(io.swapped) << "the file was not replaced during the load";
        EXPECT_EQ(warnings.find("cannot be loaded"), std::string::npos) << warnings;
        EXPECT_EQ(text_of(content, "Game", "new_room_origin"), "Saved_game");
        EXPECT_EQ(text_of(content, "Game", "current_room"), "quay");
        EXPECT_EQ(text_of(content, "Player", "name"), "mara");
        EXPECT_EQ(text_of(content, "door", "state"), "open");
        EXPECT_EQ(content.get<Component::Inventory>("Game", "inventory")->data(),
                  std::vector<std::string>{"rope"});
        EXPECT_TRUE(content.request<Component::Action>("Saved_game", "action"));
        EXPECT_FALSE(content.request<Component::Base>("Game", "triggered_menu"));
        EXPECT_EQ(pref.read("save_2.yaml"), swap.text);
        content.set<Text>("door", "state", "closed");
    }
}

// A file refused before it is read, too large or no file at all, is named once a run: a
// second load finds it as it was and says only that it cannot be loaded. Changed, it is
// named again.
TEST_F(Save_slots_test, AFileRefusedUnreadIsWarnedAboutOnceARun) {
    const std::string path = pref.pref_path() + "save_auto.yaml";
    const std::string huge = good_save + "# " + std::string(5 << 20, 'x') + "\n";
    const struct {
        const char* name;
        std::function<void()> make;
        const char* what;
    } files[] = {
        {"a file far larger than any save", [&] { pref.write("save_auto.yaml", huge); },
         "more than a save's"},
        {"a directory", [&] { std::filesystem::create_directory(path); }, "is a directory"},
        {"a larger file still", [&] { pref.write("save_auto.yaml", huge + "#\n"); },
         "more than a save's"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        std::filesystem::remove_all(path);
        file.make();
        for (int load_number = 1; load_number <= 3; ++load_number) {
            SCOPED_TRACE(load_number);
            const std::string warnings = load(file_io, "auto");
            EXPECT_NE(warnings.find("cannot be loaded"), std::string::npos) << warnings;
            EXPECT_EQ(warnings.find(file.what) != std::string::npos, load_number == 1)
                << warnings;
        }
    }
}

// The Load and Save pages ask for the slots to be looked at again when they are shown: each
// record then follows its file as it is now, and the pages are rebuilt only when one changed.
TEST_F(Save_slots_test, TheSlotRecordsFollowTheFilesWhenAPageLooksAgain) {
    pref.write("save_1.yaml", good_save);
    pref.write("save_2.yaml", save_text("10", "tower", "pip"));
    Save_file_io scan(content);
    ::testing::internal::CaptureStderr();
    scan.read_savefiles(Third_party::Yaml("data/init.yaml", false));
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(content.request<Info>("Save_1", "info"));

    const std::string path = pref.pref_path() + "save_1.yaml";
    const struct {
        const char* name;
        std::function<void()> change;
        bool changed;
        bool listed; // Save_1:info
        bool unusable;
        std::string room;
    } cases[] = {
        {"unchanged", [] {}, false, true, false, "The quay"},
        {"saved over by another copy of the game",
         [&] { pref.write("save_1.yaml", save_text("70", "tower", "pip")); }, true, true, false,
         "The tower"},
        {"cut short", [&] { pref.write("save_1.yaml", good_save.substr(0, 40)); }, true, false,
         true, ""},
        {"cut short still", [] {}, false, false, true, ""},
        {"removed", [&] { std::filesystem::remove(path); }, true, false, false, ""},
        {"written back", [&] { pref.write("save_1.yaml", good_save); }, true, true, false,
         "The quay"},
        {"a directory", [&] {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         },
         true, false, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        content.emit(Key::saves_look_again);
        ::testing::internal::CaptureStderr();
        scan.run();
        ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(content.signal(Key::saves_look_again));
        EXPECT_EQ(content.receive(Key::saves_have_changed), c.changed);
        auto info = content.request<Info>("Save_1", "info");
        ASSERT_EQ(info != nullptr, c.listed);
        if (info) {
            EXPECT_EQ(std::get<0>(info->value()), c.room);
        }
        EXPECT_EQ(content.signal("Save_1", "unusable"), c.unusable);
        // the other slot, untouched, keeps its record
        ASSERT_TRUE(content.request<Info>("Save_2", "info"));
        EXPECT_EQ(std::get<0>(content.get<Info>("Save_2", "info")->value()), "The tower");
    }
}

} // namespace
} // namespace Orvane::Test
