/*
 * Tests File_IO's reading of settings, its saving of a game, its walk over a room's item kinds,
 * and how Content looks up a stored conditional. Each test builds its own Content with a File_IO
 * over it, and File_IO writes components into that Content. The tests then query those components
 * by name or by fast-access key. Warnings are checked by capturing stderr, and fatal paths are
 * checked as death tests that expect exit code 1 with a matching message.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <support/Noting_file_io.h>
#include <support/Packages.h>
#include <support/Save_store.h>
#include <support/Temp_pref_folder.h>

#include <Orvane/Assets/Packaged_asset.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Content.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>

namespace Orvane::System {
namespace {

TEST(File_IOTest, SettingsComponentsExistAfterReadingTheSettings) {
    Content content;
    File_IO file_io(content);
    file_io.read_config();
    for (const char* key : {"width", "height"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(content.request<Component::Simple<int>>("Window", key));
    }
    EXPECT_TRUE(content.request<Component::Boolean>("Window", "fullscreen"));
    auto locale = content.request<Component::Simple<std::string>>("Game", "current_locale");
    ASSERT_TRUE(locale);
    // The fast-access key must give the very same shared component as the lookup by name, not an
    // equal copy.
    EXPECT_EQ(
        content.request<Component::Simple<std::string>>(Fast_access_component::GAME_CURRENT_LOCALE),
        locale);
    auto mode = content.request<Component::Simple<Input_mode>>("Interface", "input_mode");
    ASSERT_TRUE(mode);
    EXPECT_EQ(
        content.request<Component::Simple<Input_mode>>(Fast_access_component::INTERFACE_INPUT_MODE),
        mode);
}

TEST(File_IOTest, SavingConsumesTheSlotName) {
    Content content;
    // a slot outside the six: refused with a warning, and no file is touched
    content.set<Component::Simple<std::string>>(Key::savegame_id, "6");
    File_IO file_io(content);
    ::testing::internal::CaptureStderr();
    // The slot name is refused, so the test only checks the warning text and does not look for any
    // file.
    file_io.write_savefile();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("not a save slot"), std::string::npos);
    // The slot name is removed even when the save is refused, so each save needs the name set
    // anew.
    EXPECT_FALSE(content.request<Component::Simple<std::string>>(Key::savegame_id));
}

TEST(File_IODeathTest, SavingWithoutASlotNameIsFatal) {
    Content content;
    File_IO file_io(content);
    // With no Key::savegame_id component at all, saving is fatal rather than a warning.
    EXPECT_EXIT(file_io.write_savefile(), ::testing::ExitedWithCode(1), "Cannot find Savegame:id");
}

} // namespace
} // namespace Orvane::System

namespace Orvane::System {
namespace {

using Test::Noting_file_io;

TEST(File_IOTest, ItemKindsAreWalkedInTheirFixedOrder) {
    Content content;
    Noting_file_io file_io(content);
    const std::string room = "actions: [a1, a2]\ncharacters: [c]\nobjects: [o]\nsounds: [s]\n"
                             "unknown: [u]\n";
    Third_party::Yaml yaml("data/rooms/hall.yaml", Packaged_asset(room.data(), room.size()));
    ASSERT_TRUE(yaml.parse());
    file_io.for_each_kind(yaml.root(), [&](const std::string&, const File_IO::Reader& reader,
                                           const Third_party::Yaml::Node& items) {
        for (std::size_t i = 0; i < items.size(); ++i)
            reader(items[i].string(), items[i]);
    });
    // Kinds come in a fixed order whatever their order in the file, while items within a kind keep
    // their list order.
    EXPECT_EQ(file_io.log, (std::vector<std::string>{"sounds:s", "objects:o", "characters:c",
                                                     "actions:a1", "actions:a2"}));
}

// A lookup of a conditional's own type gets the conditional itself, not what it selects.
TEST(File_IOTest, AStoredConditionalIsFoundUnderItsOwnType) {
    Content content;
    auto state = content.set<Component::Simple<std::string>>("door", "state", "open");
    auto conditional =
        content.set<Component::Simple_conditional<std::string>>("door", "action", state);
    // The conditional picks this component while the door's state is "open".
    conditional->add("open", std::make_shared<Component::Simple<std::string>>("x", "y", "z"));
    EXPECT_EQ(content.get<Component::Simple_conditional<std::string>>("door", "action"),
              conditional);
    // A lookup under the plain type resolves the conditional, giving "z" because the state is
    // "open".
    EXPECT_EQ(content.get<Component::Simple<std::string>>("door", "action")->value(), "z");
}

} // namespace
} // namespace Orvane::System
