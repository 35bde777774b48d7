/*
 * Tests the save path of System::File_IO and Save_file_io, both writing a save from one Content
 * store and reading it back, and the slot scan at start-up. The round-trip cases each fill a
 * store, write the "auto" slot, read it into a fresh store, then check the restored components and
 * the steps queued on the Saved_game action. The other cases each write a file into the
 * preferences folder (pref), read it, and match the captured stderr warnings. Each case table runs
 * in a loop under SCOPED_TRACE. The order of calls matters: Key::savegame_id is set before
 * write_savefile, ask_load before run, and read_savefiles takes the init YAML.
 */
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Music.h>
#include <Orvane/Keys.h>
#include <Orvane/Utils/error.h>

#include "support/File_IO__readers_fixture.h"
#include "support/Save_fixture.h"
#include "support/Save_store.h"

namespace Orvane::Test {
namespace {

using Info = Component::Tuple<std::string, double, std::int64_t>;
using String_list = std::vector<std::string>;

// A skinned character: a group and a head animation facing right (row 0) or left (row 1),
// and a body animation switched on.
void character(Content& c, const std::string& id, bool right) {
    // Makes id a character's group. The head and body entities are named id_head and id_body,
    // which later cases rely on when they switch off "ferran_body" or "pip_body".
    c.set<Component::Group>(id, "group");
    auto head = c.set<Component::Animation>(id + "_head", "image",
                                            "images/characters/mara_head.png", 10, 2, 2, true);
    // Only the first frame's row is set. The facing case expects "move" steps ending in true for
    // mara (row 0) and false for pip (row 1), so this row is what the save records as the facing.
    head->frames().front().y = right ? 0 : 1;
    // The body animation is created switched on; the hidden-characters case switches it off to
    // make a character count as hidden.
    c.set<Component::Animation>(id + "_body", "image", "images/characters/mara_walk.png", 10, 2, 2,
                                true);
}

// Adds a round-trip helper to the shared save fixture. The helper drives two File_IO objects over
// two separate stores, so nothing read can come from the writer's memory.
class Save_test : public Save_fixture {
  protected:
    // Writes the save of `from` in slot "auto", then reads it into a fresh store: the steps of
    // Saved_game:action there.
    String_list round_trip(Content& from, Content& to) {
        // Choosing the slot is what write_savefile acts on. The round-trip test later checks that
        // the write removes this component again.
        from.set<Component::Simple<std::string>>(Key::savegame_id, "auto");
        System::File_IO writer(from);
        writer.write_savefile();
        System::File_IO reader(to);
        ::testing::internal::CaptureStderr();
        const bool read = reader.read_savefile("auto");
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        // On failure the message shows the warnings and the text of save_auto.yaml as written,
        // which is usually enough to see which entry broke the read.
        EXPECT_TRUE(read) << warnings << pref.read("save_auto.yaml");
        // The queued steps come back as strings such as "fadein:[0.5]". Every successful read in
        // these tests queues at least that fade-in.
        return steps_of(to.request<Component::Action>("Saved_game", "action"));
    }
};

// ---- Round trip: store, write, fresh store, read

struct Kind {
    // Shown by SCOPED_TRACE, so a failure names the case.
    const char* name;
    // Runs on the writing store after the fixed components and playing() have set it up.
    std::function<void(Content&)> set_up;
    // Runs on the reading store with the steps its Saved_game action holds.
    std::function<void(Content&, const String_list&)> check;
};

// request returns an empty pointer when the component is absent, so a missing component reads as
// not altered instead of failing.
bool altered(Content& c, const char* e, const char* n) {
    auto component = c.request<Component::Base>(e, n);
    return component && component->was_altered();
}

std::string text_of(Content& c, const std::string& e, const std::string& n) {
    auto s = c.request<Component::Simple<std::string>>(e, n);
    return s ? s->value() : "<none>";
}

// Each kind stores one sort of component and checks that it comes back through a save. Some kinds
// also check what must not come back, or the steps the load queues.
const std::vector<Kind> kinds = {
    {"an altered state",
     [](Content& c) {
         // Created as "closed" and then set to "open", so the component counts as altered. Only
         // altered states are saved, as the unaltered "crate" case shows.
         c.set<Component::Simple<std::string>>("door", "state", "closed")->set("open");
     },
     [](Content& c, const String_list&) {
         EXPECT_EQ(text_of(c, "door", "state"), "open");
         EXPECT_TRUE(altered(c, "door", "state"));
     }},
    {"a pending state change wins over the state",
     [](Content& c) {
         // The lamp's state is "off" but "set_state" holds "lit". The save writes the pending
         // value, so the reader sees "lit".
         c.set<Component::Simple<std::string>>("lamp", "state", "off");
         c.set<Component::Simple<std::string>>("lamp", "set_state", "lit");
     },
     [](Content& c, const String_list&) { EXPECT_EQ(text_of(c, "lamp", "state"), "lit"); }},
    {"an unaltered state is not saved",
     [](Content& c) { c.set<Component::Simple<std::string>>("crate", "state", "floating"); },
     [](Content& c, const String_list&) { EXPECT_EQ(text_of(c, "crate", "state"), "<none>"); }},
    {"a state with quotes, a line break, a comma and a brace",
     [](Content& c) { c.set<Component::Simple<std::string>>("note", "state", "")->set(odd_text); },
     [](Content& c, const String_list&) { EXPECT_EQ(text_of(c, "note", "state"), odd_text); }},
    {"a position rounded half away from zero",
     [](Content& c) {
         // The final false marks a room point, not a screen point. Rounding is half away from
         // zero: 123.5 becomes 124 and -7.5 becomes -8.
         c.set<Component::Absolute_position>("box", "position", Point(0, 0), false)
             ->set(Point(123.5, -7.5));
     },
     [](Content& c, const String_list& steps) {
         auto p = c.get<Component::Absolute_position>("box", "position");
         EXPECT_EQ(p->value(), Point(124, -8));
         EXPECT_TRUE(p->was_altered());
         // A restored position keeps the room-point kind it was saved with.
         EXPECT_FALSE(p->is_interface());
         // Only the fade-in is queued. A position alone gives a move step only to a character, and
         // box has no group.
         EXPECT_EQ(steps, String_list{"fadein:[0.5]"}) << "box is no character";
     }},
    {"labels and other screen points are no room points",
     [](Content& c) {
         // a swaying label and its back, moved by a zoom; a screen point of a room item
         auto sway = std::make_shared<Component::Functional_position>(
             "rope_label", "global_position", [](const std::string&) { return Point(870, 540); },
             "rope_label", true);
         // Both the label and its back sit relative to the swaying functional position, offset by
         // (4, 0). Setting them to (880, 540) makes them altered, yet they must still not be
         // saved.
         for (const char* label : {"rope_label", "rope_label_back"})
             c.set<Component::Relative_position>(label, "position", sway, Vector(4, 0))
                 ->set(Point(880, 540));
         // The true flag makes this a screen point of a room item. Like the labels, it is left out
         // of the save even though it was altered.
         c.set<Component::Absolute_position>("gull", "position", Point(0, 0), true)
             ->set(Point(5, 6));
         c.set<Component::Absolute_position>("box", "position", Point(0, 0), false)
             ->set(Point(7, 8));
     },
     [](Content& c, const String_list&) {
         // None of the three screen-point entities gains a position in the fresh store.
         for (const char* e : {"rope_label", "rope_label_back", "gull"})
             EXPECT_FALSE(c.request<Component::Base>(e, "position")) << e;
         // The room point survives unchanged at (7, 8), since it has no half to round.
         EXPECT_EQ(c.get<Component::Position>("box", "position")->value(), Point(7, 8));
     }},
    {"a character with a fixed, rescaled depth",
     [](Content& c) {
         character(c, "mara", true);
         c.set<Component::Absolute_position>("mara", "position", Point(0, 0), false)
             ->set(Point(300, 700));
         // A fixed depth of 40, together with the "z_rescaled" signal, shows up in the move step
         // as "+40".
         c.set<Component::Simple<int>>("mara", "z", 40);
         c.emit("mara", "z_rescaled");
     },
     [](Content& c, const String_list& steps) {
         EXPECT_EQ(c.get<Component::Position>("mara", "position")->value(), Point(300, 700));
         // The move step carries the position, the depth with its sign, and true for facing right,
         // following the head row set by character().
         EXPECT_EQ(steps, (String_list{"fadein:[0.5]", "move:[mara, 300, 700, +40, true]"}));
     }},
    {"integers",
     [](Content& c) {
         c.set<Component::Simple<int>>("coins", "value", 0)->set(7);
         // Created with 3 and never changed, so it is not altered and the reader must not have it.
         c.set<Component::Simple<int>>("tide", "value", 3); // unaltered: not saved
     },
     [](Content& c, const String_list&) {
         EXPECT_EQ(c.get<Component::Simple<int>>("coins", "value")->value(), 7);
         EXPECT_TRUE(altered(c, "coins", "value"));
         EXPECT_FALSE(c.request<Component::Simple<int>>("tide", "value"));
     }},
    {"signals",
     [](Content& c) {
         c.emit("rope_carried", "signal");
         // "Game" is an engine entity, so its signal is not written even though it was emitted.
         c.emit("Game", "signal"); // a system entity's signal is not saved
     },
     [](Content& c, const String_list&) {
         EXPECT_TRUE(c.signal("rope_carried", "signal"));
         EXPECT_FALSE(c.signal("Game", "signal"));
     }},
    {"the inventory in its order, with an item named with quotes and a line break",
     [](Content& c) {
         // Items are added in a set order; the check wants that exact order back, with odd_text
         // kept intact in the middle.
         auto inventory = c.get<Component::Inventory>("Game", "inventory");
         inventory->add("rope");
         inventory->add(odd_text);
         inventory->add("key");
     },
     [](Content& c, const String_list&) {
         EXPECT_EQ(c.get<Component::Inventory>("Game", "inventory")->data(),
                   (String_list{"rope", odd_text, "key"}));
     }},
    {"phone numbers",
     [](Content& c) {
         // Stored directly as a list; only the item order and text are checked, not whether the
         // list was altered.
         c.set<Component::Vector<std::string>>("phone_numbers", "list",
                                               String_list{"0612345678", "555"});
     },
     [](Content& c, const String_list&) {
         EXPECT_EQ(c.get<Component::Vector<std::string>>("phone_numbers", "list")->value(),
                   (String_list{"0612345678", "555"}));
     }},
    {"the follower",
     [](Content& c) { c.set<Component::Simple<std::string>>("Follower", "name", "pip"); },
     [](Content& c, const String_list&) { EXPECT_EQ(text_of(c, "Follower", "name"), "pip"); }},
    // any character may follow: one that cannot walk, or that the room lacks, stays where it is
    {"a follower without a walk sheet, of another room",
     [](Content& c) { c.set<Component::Simple<std::string>>("Follower", "name", "ferran"); },
     [](Content& c, const String_list&) { EXPECT_EQ(text_of(c, "Follower", "name"), "ferran"); }},
    {"a follower without a skin",
     [](Content& c) { c.set<Component::Simple<std::string>>("Follower", "name", "gull"); },
     [](Content& c, const String_list&) { EXPECT_EQ(text_of(c, "Follower", "name"), "gull"); }},
    {"camera and play time",
     [](Content& c) { c.get<Component::Position>("Camera", "position")->set(Point(-12.25, 40)); },
     [](Content& c, const String_list&) {
         // The camera is set to (-12.25, 40) but comes back as (-12.25, 0). The golden text
         // further down shows only one number saved for the camera.
         EXPECT_EQ(c.get<Component::Position>("Camera", "position")->value(), Point(-12.25, 0));
         auto saved = c.get<Component::Simple<double>>("Clock", "saved_time");
         // 75.5 is the play time the store had when the save was written; it returns as the
         // clock's saved time, marked altered.
         EXPECT_EQ(saved->value(), 75.5);
         EXPECT_TRUE(saved->was_altered());
         // Room, origin and player name come from the state playing() set up on the writing store,
         // not from anything this case added.
         EXPECT_EQ(text_of(c, "Game", "new_room"), "quay");
         EXPECT_EQ(text_of(c, "Game", "new_room_origin"), "Saved_game");
         EXPECT_EQ(text_of(c, "Player", "name"), "mara");
         // This case set no follower and no phone numbers, so the reading store must not make them
         // up.
         EXPECT_FALSE(c.request<Component::Base>("Follower", "name"));
         EXPECT_FALSE(c.request<Component::Base>("phone_numbers", "list"));
     }},
    {"music with two disabled sources",
     [](Content& c) {
         auto music = c.set<Component::Music>("quay_music", "music");
         for (const char* source : {"sea", "gulls", "bell"})
             music->add_source(source, {1.0}, 0, 0, 0, 0);
         music->disable_source("sea", 0, 0);
         music->disable_source("gulls", 0, 0);
         // The music is made the game's current music through a Variable, which is what the save
         // writes a music entry from.
         c.set<Component::Variable>("Game", "music", music);
     },
     [](Content&, const String_list& steps) {
         // Four steps: a fade-out for each disabled source, then the play step, then the fade-in.
         ASSERT_EQ(steps.size(), 4u);
         // The two fade-outs are compared as a set, so the order the sources are written in is not
         // part of the test.
         EXPECT_EQ(std::set<std::string>(steps.begin(), steps.begin() + 2),
                   (std::set<std::string>{"fadeout:[quay_music, sea, 0]",
                                          "fadeout:[quay_music, gulls, 0]"}));
         EXPECT_EQ(steps[2], "play:[quay_music, 0.5]");
         EXPECT_EQ(steps[3], "fadein:[0.5]");
     }},
    {"a resume point of a system entity",
     [](Content& c) { c.set<Component::Simple<double>>("Quay_music", "resume_at", 12.25); },
     [](Content& c, const String_list&) {
         // "Quay_music" is capitalised like a system entity, yet its resume point is saved. This
         // differs from Game's signal above.
         EXPECT_EQ(c.get<Component::Simple<double>>("Quay_music", "resume_at")->value(), 12.25);
     }},
    {"the dialog and its position",
     [](Content& c) {
         c.set<Component::Simple<std::string>>("Game", "current_dialog", "ferran");
         c.set<Component::Simple<int>>("Game", "dialog_position", 3);
     },
     [](Content& c, const String_list& steps) {
         // The saved dialog becomes a trigger step queued after the fade-in.
         EXPECT_EQ(steps, (String_list{"fadein:[0.5]", "trigger:[ferran]"}));
         // The dialog position is restored onto Saved_game, not onto Game where it was stored.
         EXPECT_EQ(c.get<Component::Simple<int>>("Saved_game", "dialog_position")->value(), 3);
     }},
    {"achievements",
     [](Content& c) {
         c.set<Component::Vector<std::string>>("Achievements", "list",
                                               String_list{"first", "second", "third"});
         // "first" has both of its signals and "second" only "done". The checks expect exactly
         // these per-achievement signals back, and nothing invented for "third".
         c.emit("first", "done");
         c.emit("first", "stored");
         c.emit("second", "done");
     },
     [](Content& c, const String_list&) {
         EXPECT_TRUE(c.signal("first", "done"));
         EXPECT_TRUE(c.signal("first", "stored"));
         EXPECT_TRUE(c.signal("second", "done"));
         EXPECT_FALSE(c.signal("second", "stored"));
         EXPECT_FALSE(c.signal("third", "done"));
     }},
    {"characters facing right and left, with an animation and with \"action\"",
     [](Content& c) {
         character(c, "mara", true);
         character(c, "pip", false);
         // mara's animation "wave" comes back as a play step with -1. pip's "action" gives no play
         // step at all.
         c.set<Component::Simple<std::string>>("mara", "animation", "wave");
         c.set<Component::Simple<std::string>>("pip", "animation", "action");
         c.set<Component::Absolute_position>("mara", "position", Point(0, 0), false)
             ->set(Point(1, 2));
         c.set<Component::Absolute_position>("pip", "position", Point(0, 0), false)
             ->set(Point(3, 4));
     },
     [](Content&, const String_list& steps) {
         // Compared as a set, because the order of characters in the save is not fixed. The false
         // in pip's move step comes from its head row 1.
         EXPECT_EQ(std::set<std::string>(steps.begin(), steps.end()),
                   (std::set<std::string>{"fadein:[0.5]", "move:[mara, 1, 2, true]",
                                          "play:[mara, wave, -1]", "move:[pip, 3, 4, false]"}));
     }},
    {"hidden characters, a pending show winning",
     [](Content& c) {
         character(c, "ferran", true);
         character(c, "pip", true);
         // Switching off the body is what makes a character hidden here.
         c.get<Component::Animation>("ferran_body", "image")->on() = false;
         c.get<Component::Animation>("pip_body", "image")->on() = false;
         // pip is hidden too, but a pending "set_visible" wins, so no hide step is queued for pip.
         c.emit("pip", "set_visible");
         // gull has no skin, yet a pending "set_hidden" still gives it a hide step.
         c.emit("gull", "set_hidden");
     },
     [](Content&, const String_list& steps) {
         EXPECT_EQ(steps, (String_list{"fadein:[0.5]", "hide:[ferran]", "hide:[gull]"}));
     }},
    {"active animations: only those a script started",
     [](Content& c) {
         c.set<Component::Animation>("gulls", "image", "images/animations/gull.png", 10, 4, 1,
                                     true);
         // Of the two looping animations, only the one whose state is "Dummy" is saved as active.
         // "waves", in state "idle", is not.
         c.set<Component::Simple<std::string>>("gulls", "state", "Dummy");
         c.set<Component::Animation>("waves", "image", "images/animations/gull.png", 10, 4, 1,
                                     true);
         c.set<Component::Simple<std::string>>("waves", "state", "idle");
     },
     [](Content&, const String_list& steps) {
         // Only "gulls" gets a play step; "waves" is left alone.
         EXPECT_EQ(steps, (String_list{"fadein:[0.5]", "play:[gulls]"}));
     }},
};

// One fresh pair of stores per kind, so one kind's components cannot leak into another kind's
// check.
TEST_F(Save_test, EachKindOfComponentSurvivesAWriteAndARead) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Content from;
        fixed_save_components(from);
        playing(from);
        kind.set_up(from);
        // The reading store gets the fixed components but not playing(), so the check sees only
        // what the save itself brings.
        Content to;
        fixed_save_components(to);
        const String_list steps = round_trip(from, to);
        kind.check(to, steps);
        // The write removes the requested slot, so a save request cannot run twice.
        EXPECT_FALSE(from.request<Component::Base>(Key::savegame_id));
        // The menu learns through this signal that the list of saves has changed.
        EXPECT_TRUE(from.signal("Saves", "have_changed"));
        // The write also publishes the slot's information record: the room's title, then the play
        // time 75.5.
        auto info = from.get<Info>("Save_auto", "info");
        EXPECT_EQ(std::get<0>(info->value()), "The quay");
        EXPECT_EQ(std::get<1>(info->value()), 75.5);
    }
}

// The sections of a save: each top-level line with the set of its entries.
std::map<std::string, std::multiset<std::string>> sections(const std::string& text) {
    // Maps each top-level line to a multiset of its indented entries. Entry order inside a section
    // and the order of sections are both ignored, while repeated entries still count. For example,
    // "a:\n  - x\n  - x" gives {"a:": {"  - x", "  - x"}}.
    std::map<std::string, std::multiset<std::string>> out;
    std::istringstream in(text);
    std::string line;
    std::string current;
    while (std::getline(in, line)) {
        // A line starting with two spaces is an entry. Entries before any top-level line go under
        // the empty key.
        if (line.rfind("  ", 0) == 0) {
            out[current].insert(line);
        } else {
            // The writer stamps the current date, so every "date: ..." line is replaced by one
            // masked key that matches the golden "date: 0".
            current = line.rfind("date: ", 0) == 0 ? "date: <masked>" : line;
            // Touching the key records a section that has no entries, so an empty "hidden:" still
            // has to be present.
            out[current];
        }
    }
    return out;
}

TEST_F(Save_test, WritesTheExpectedText) {
    playing(content);
    content.get<Component::Position>("Camera", "position")->set(Point(-12.25, 0));
    content.get<Component::Inventory>("Game", "inventory")->add("rope");
    // Created empty and then set, so the state is altered and gets written.
    content.set<Component::Simple<std::string>>("door", "state", "")->set("open");
    // The golden text quotes "a b", which has a space, but writes "open" and "v1.2-x_y" bare.
    content.set<Component::Simple<std::string>>("note", "state", "")->set("a b");
    content.set<Component::Simple<std::string>>("sign", "state", "")->set("v1.2-x_y");
    content.set<Component::Absolute_position>("box", "position", Point(0, 0), false)
        ->set(Point(123.5, -7.5));
    content.set<Component::Simple<int>>("coins", "value", 0)->set(-3);
    content.emit("rope_carried", "signal");
    // Slot "3" makes the writer create save_3.yaml in the preferences folder.
    content.set<Component::Simple<std::string>>(Key::savegame_id, "3");
    file_io.write_savefile();

    // Every section appears, even the empty ones. Strings that need it are quoted, and the box
    // position appears rounded to [124, -8].
    const std::string golden = R"(date: 0
time: 75.500000
room: "quay"
player: "mara"
camera: -12.250000
inventory:
  - "rope"
music_positions:
characters:
states:
  - { id: "door", value: open }
  - { id: "note", value: "a b" }
  - { id: "sign", value: v1.2-x_y }
signals:
  - "rope_carried"
positions:
  - { id: "box", value: [124, -8] }
integers:
  - { id: "coins", value: -3 }
hidden:
active_animations:
)";
    const std::string text = pref.read("save_3.yaml");
    // The comparison is by section, and the whole written text is printed on a mismatch.
    EXPECT_EQ(sections(text), sections(golden)) << text;
    // Checked separately, since sections() does not keep the order of lines.
    EXPECT_EQ(text.rfind("date: ", 0), 0u) << "the date comes first";
}

TEST_F(Save_test, AMinimalFileGivesOnlyTheFadeIn) {
    // A save with an empty date, the quay room and mara as player, and no other entries.
    pref.write("save_1.yaml", save_text("", "quay", "mara"));
    // Even a minimal file must be accepted, and it must queue no step beyond the fade-in.
    ASSERT_TRUE(file_io.read_savefile("1"));
    EXPECT_EQ(steps_of(content.request<Component::Action>("Saved_game", "action")),
              String_list{"fadein:[0.5]"});
}

TEST_F(Save_test, ASuffixNamesTheFile) {
    playing(content);
    // With the suffix "_demo", slot 3 is written as save_demo_3.yaml instead of save_3.yaml.
    content.set<Component::Simple<std::string>>(Key::save_suffix, "_demo");
    content.set<Component::Simple<std::string>>(Key::savegame_id, "3");
    file_io.write_savefile();
    EXPECT_FALSE(pref.read("save_demo_3.yaml").empty());
    // The read looks for the same suffixed name, so the slot still loads.
    EXPECT_TRUE(file_io.read_savefile("3"));
}

// Every save tried leaves its outcome for the menu that asked: written only when the file is in
// place. A folder in the place of the file stops the write even for root.
TEST_F(Save_test, EverySaveTriedRecordsWhetherItWasWritten) {
    struct Case {
        const char* name;
        const char* slot;
        bool blocked; // a folder stands where the file goes
        bool written;
    };
    playing(content);
    // One slot written normally, one whose path is taken by a folder, and one id, "7", that is not
    // a save slot.
    for (const Case& c : {Case{"written", "2", false, true},
                          Case{"the file's place taken by a folder", "3", true, false},
                          Case{"a slot outside the six", "7", false, false}}) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string("save_") + c.slot + ".yaml";
        // The folder is made before the write, so the writer finds a directory where its file
        // should go.
        if (c.blocked)
            std::filesystem::create_directory(pref.pref_path() + file);
        // an outcome left by an earlier save is replaced
        content.set<Component::Boolean>(Key::savegame_written, !c.written);
        content.set<Component::Simple<std::string>>(Key::savegame_id, c.slot);
        ::testing::internal::CaptureStderr();
        file_io.write_savefile();
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        auto written = content.request<Component::Boolean>(Key::savegame_written);
        ASSERT_TRUE(written) << warnings;
        EXPECT_EQ(written->value(), c.written) << warnings;
        // The slot's information record exists only when the file was really written.
        EXPECT_EQ(bool(content.request<Component::Base>(Key::save_slot(c.slot), "info")),
                  c.written);
        // receive reports the "saves have changed" signal only for a write that succeeded.
        EXPECT_EQ(content.receive(Key::saves_have_changed), c.written);
        if (c.blocked) {
            // The blocking folder is still a directory afterwards; the write did not replace it.
            EXPECT_TRUE(std::filesystem::is_directory(pref.pref_path() + file));
        } else {
            EXPECT_EQ(pref.read(file).empty(), !c.written);
        }
    }
}

// Only the six slots: any other id touches no file.
TEST_F(Save_test, SlotsOutsideTheSixAreRefused) {
    playing(content);
    // A file in slot 0 is planted; slot 0 is outside the six, so the loop must leave it byte for
    // byte as it was.
    pref.write("save_0.yaml", save_text("1", "quay", "mara"));
    // Out-of-range numbers, a path leading to config, the empty id and a path through "auto" are
    // each refused for both writing and reading.
    for (const std::string id : {"0", "6", "../config", "", "auto/../1"}) {
        SCOPED_TRACE(id);
        content.set<Component::Simple<std::string>>(Key::savegame_id, id);
        ::testing::internal::CaptureStderr();
        file_io.write_savefile();
        const bool read = file_io.read_savefile(id);
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(read);
        // Each refusal warns with "not a save slot".
        EXPECT_NE(warnings.find("not a save slot"), std::string::npos) << warnings;
        // The request is removed even when refused, so it does not linger.
        EXPECT_FALSE(content.request<Component::Base>(Key::savegame_id));
        EXPECT_FALSE(content.signal("Saves", "have_changed"));
        EXPECT_FALSE(content.request<Component::Base>("Game", "new_room"));
    }
    EXPECT_EQ(pref.read("save_0.yaml"), save_text("1", "quay", "mara"));
    // Neither config.yaml nor save_6.yaml was created by the refused ids.
    EXPECT_EQ(pref.read("config.yaml"), "");
    EXPECT_EQ(pref.read("save_6.yaml"), "");
}

// ---- Malformed saves: skipped at the scan, refused from the menu, never fatal

struct Broken {
    const char* name;
    std::string text;
    // Matched as a substring of the warnings; it is "save_auto.yaml" when the warning names only
    // the file.
    const char* key; // what the warning names beside the file
};

const std::string& good = good_save;

std::vector<Broken> broken_saves() {
    // Deletes the line of key, from the newline before it up to the next newline. For "a:
    // 1\ninventory:\nb: 2", at is 4 and end is 15, so erase(4, 11) leaves "a: 1\nb: 2".
    auto without = [](const std::string& key) {
        std::string text = good;
        const std::size_t at = text.find("\n" + key + ":");
        const std::size_t end = text.find('\n', at + 1);
        return text.erase(at, end - at);
    };
    // Each case breaks good_save in one way: cut short, a wrong type, a missing pair, a value out
    // of range, a name the game lacks, or an oversize file.
    return {
        {"empty", "", "save_auto.yaml"},
        {"only a date", "date: 99\n", "time"},
        {"cut inside time", "date: 99\ntime: 12.5", "room"},
        {"cut inside the time key", "date: 99\ntim", "save_auto.yaml"},
        {"cut after room", "date: 99\ntime: 1.000000\nroom: \"quay\"\n", "player"},
        {"cut inside a flow record",
         good.substr(0, good.find("states:")) + "states:\n  - { id: \"door\", val",
         "save_auto.yaml"},
        {"cut before positions", good.substr(0, good.find("\npositions:") + 1), "positions"},
        {"inventory missing", without("inventory"), "inventory"},
        {"inventory a mapping", with(good, "inventory", "  a: b\n"), "inventory"},
        {"a state without a value", with(good, "states", "  - { id: \"door\" }\n"), "states/0"},
        {"a position of one item", with(good, "positions", "  - { id: \"box\", value: [1] }\n"),
         "positions/0"},
        {"a position of text", with(good, "positions", "  - { id: \"box\", value: [a, b] }\n"),
         "positions/0/value"},
        {"time nan", std::string(good).replace(good.find("12.500000"), 9, "nan"), "time"},
        {"time negative", std::string(good).replace(good.find("12.500000"), 9, "-1.0"), "time"},
        {"an integer beyond int",
         with(good, "integers", "  - { id: \"coins\", value: 2147483648 }\n"), "integers/0/value"},
        {"a dialog without its position", good + "dialog: \"ferran\"\n", "dialog_position"},
        {"music without its disabled sources", good + "music: \"quay_music\"\n",
         "music_disabled_sources"},
        {"a top-level list", "- date\n- 99\n", "save_auto.yaml"},
        {"bytes with a NUL", std::string("date: 99\ntime: 1\0.5\n", 20), "save_auto.yaml"},
        {"anchors", std::string(good).replace(good.find("\"mara\""), 6, "&p \"mara\""),
         "save_auto.yaml"},
        {"a room not in the packages", save_text("99", "lab", "mara"), "room"},
        // names the game does not have where the save names its characters and numbers
        {"an empty player", save_text("99", "quay", ""), "player \"\""},
        {"a player who is no character", save_text("99", "quay", "nobody"), "player \"nobody\""},
        {"an engine entity as the player", save_text("99", "quay", "Game"), "player \"Game\""},
        {"a character of another room as the player", save_text("99", "quay", "ferran"),
         "player \"ferran\""},
        {"a follower who is no character", good + "follower: \"nobody\"\n",
         "follower \"nobody\" is no character of this game"},
        {"an object as the follower", good + "follower: \"rope\"\n",
         "follower \"rope\" is no character of this game"},
        {"a pose the character lacks",
         with(good, "characters", "  - { id: \"mara\", value: true, animation: \"nosuch\" }\n"),
         "characters/0/animation \"nosuch\""},
        {"an empty pose",
         with(good, "characters", "  - { id: \"mara\", value: true, animation: \"\" }\n"),
         "characters/0/animation \"\""},
        {"another character's pose",
         with(good, "characters", "  - { id: \"mara\", value: true, animation: \"sitting\" }\n"),
         "characters/0/animation \"sitting\""},
        {"a phone number without its action",
         good + "phone_numbers:\n  - \"555\"\n  - \"0600000000\"\n",
         "phone_numbers/1 \"0600000000\""},
        {"a file far larger than any save", good + "# " + std::string(5 << 20, 'x') + "\n",
         "more than a save's"},
    };
}

TEST_F(Save_test, ABrokenNewestSaveIsSkippedAtStartUp) {
    Save_file_io scan(content);
    for (const Broken& b : broken_saves()) {
        SCOPED_TRACE(b.name);
        // The records and the "unusable" signal left by the previous case are removed, so each
        // broken file is judged on its own.
        content.remove("Save_auto", "info", true);
        content.remove("Save_2", "info", true);
        content.remove("Save_auto", "unusable", true);
        pref.write("save_auto.yaml", b.text);
        // A good save in slot 2, dated 10, in the tower with pip, is what the scan must fall back
        // on.
        pref.write("save_2.yaml", save_text("10", "tower", "pip"));
        ::testing::internal::CaptureStderr();
        scan.read_savefiles(Third_party::Yaml("data/init.yaml", false));
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(warnings.find("save_auto.yaml"), std::string::npos) << warnings;
        EXPECT_NE(warnings.find(b.key), std::string::npos) << warnings;
        EXPECT_FALSE(content.request<Info>("Save_auto", "info"));
        // ASSERT stops this case if the scan gave up altogether rather than skipping just the
        // broken slot.
        ASSERT_TRUE(content.request<Info>("Save_2", "info"));
        // the broken file still holds its slot; the usable one and a slot without a file do not
        EXPECT_TRUE(content.signal("Save_auto", "unusable"));
        EXPECT_FALSE(content.signal("Save_2", "unusable"));
        EXPECT_FALSE(content.signal("Save_1", "unusable"));
        // The older slot 2 is read in place of the broken auto slot, so its room and player take
        // effect.
        EXPECT_EQ(text_of(content, "Game", "new_room"), "tower");
        EXPECT_EQ(text_of(content, "Player", "name"), "pip");
    }
}

// The page Load_failed tells the player, and the slot pages show the file as it is now: the
// slot no longer listed as a save to load, but as one that cannot be used.
TEST_F(Save_test, ABrokenSaveChosenInTheMenuLeavesTheGameAsItWas) {
    playing(content);
    content.get<Component::Inventory>("Game", "inventory")->add("rope");
    content.set<Component::Simple<std::string>>("door", "state", "open");
    for (const Broken& b : broken_saves()) {
        SCOPED_TRACE(b.name);
        // the slot as the Load page listed it, from the file before it was damaged
        content.set<Info>("Save_auto", "info", std::string("The quay"), 12.5, std::int64_t{50});
        content.remove("Save_auto", "unusable", true);
        pref.write("save_auto.yaml", b.text);
        ask_load(content, "auto");
        ::testing::internal::CaptureStderr();
        // The load is tried during a normal run, the way the menu's request is handled.
        file_io.run();
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(warnings.find(b.key), std::string::npos) << warnings;
        EXPECT_NE(warnings.find("cannot be loaded"), std::string::npos) << warnings;
        // the outcome, for the menu to tell the player; no page asked for by this system
        auto loaded = content.request<Component::Boolean>(Key::savegame_loaded);
        // The outcome is present and false, for the menu to tell the player.
        ASSERT_TRUE(loaded);
        EXPECT_FALSE(loaded->value());
        // This system asks for no menu page itself.
        EXPECT_FALSE(content.request<Component::Base>(Key::game_triggered_menu));
        EXPECT_FALSE(content.signal(Key::show_menu));
        // The listing changes, because the slot turns from loadable to unusable.
        EXPECT_TRUE(content.receive(Key::saves_have_changed));
        EXPECT_FALSE(content.request<Info>("Save_auto", "info"));
        EXPECT_TRUE(content.signal("Save_auto", "unusable"));
        EXPECT_FALSE(content.request<Component::Base>(Key::savegame_id));
        // Neither a reset nor a load was started, so nothing of the running game was emptied.
        EXPECT_FALSE(content.signal(Key::game_reset));
        EXPECT_FALSE(content.signal(Key::game_load));
        EXPECT_EQ(content.get<Component::Inventory>("Game", "inventory")->data(),
                  String_list{"rope"});
        EXPECT_EQ(text_of(content, "door", "state"), "open");
        EXPECT_EQ(text_of(content, "Player", "name"), "mara");
        EXPECT_FALSE(content.request<Component::Base>("Saved_game", "action"));
        EXPECT_FALSE(content.request<Component::Base>("Game", "new_room"));
        // The play time remains the running game's 10.0, not the 12.5 of the save's listed record.
        EXPECT_EQ(content.value<Component::Simple<double>>(
                      Fast_access_component::CLOCK_SAVED_TIME),
                  10.0)
            << "the play time as it was";
    }
}

// ---- Special files in place of a save: warned about as what they are, then skipped

struct Special {
    const char* name;
    std::function<void(const std::string& path)> make;
    // Matched after "save_auto.yaml ", so the warning must call the file by exactly this kind.
    const char* what; // what the warning calls it
};

std::vector<Special> special_files() {
    // Returns a maker that keeps its own copy of the target and creates a symbolic link from the
    // save path to it.
    auto link_to = [](const std::string& target) {
        return [target](const std::string& path) {
            ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0) << path;
        };
    };
    return {
        {"a directory", [](const std::string& path) { std::filesystem::create_directory(path); },
         "is a directory"},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "is a FIFO"},
        {"a socket",
         [](const std::string& path) {
             // A socket's address holds about a hundred bytes, fewer than the path of a
             // per-user folder in a deep checkout: the socket is bound by its bare name from
             // inside its folder, wherever that lies.
             const std::filesystem::path target(path);
             const std::string name = target.filename().string();
             // The bare name must fit into sun_path, which also has to hold the terminating NUL;
             // the zero-initialised address supplies that.
             ASSERT_LT(name.size(), sizeof(sockaddr_un::sun_path)) << name;
             const std::filesystem::path back = std::filesystem::current_path();
             // The process changes into the socket's folder so the short relative name binds
             // there. The path is restored afterwards.
             std::filesystem::current_path(target.parent_path());
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::copy(name.begin(), name.end(), address.sun_path);
             // errno is read before close, which could change it.
             const int bound =
                 ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? 0 : errno;
             ::close(fd);
             // The old folder is restored before the assert, because a failed ASSERT returns at
             // once and would leave the test's current folder changed.
             std::filesystem::current_path(back);
             ASSERT_EQ(bound, 0) << path << ": " << std::strerror(bound);
         },
         "is a socket"},
        {"a link to /dev/zero", link_to("/dev/zero"), "is a symbolic link to a device"},
        {"a link to a folder", link_to("/"), "is a symbolic link to a directory"},
        {"a link to itself", link_to("save_auto.yaml"),
         "is a symbolic link that leads back to itself"},
        {"a link to nowhere", link_to("/nonexistent/save.yaml"),
         "is a symbolic link that leads nowhere"},
    };
}

TEST_F(Save_test, ASpecialFileInPlaceOfASaveIsNamedAndSkipped) {
    Save_file_io scan(content);
    playing(content);
    content.set<Component::Simple<std::string>>("door", "state", "open");
    const std::string path = pref.pref_path() + "save_auto.yaml";
    for (const Special& special : special_files()) {
        SCOPED_TRACE(special.name);
        // Whatever the previous case made is removed first, whether it was a folder, a FIFO, a
        // socket or a link.
        std::filesystem::remove_all(path);
        special.make(path);
        pref.write("save_2.yaml", save_text("10", "tower", "pip"));

        // at start-up: the older slot 2 is resumed
        content.remove("Save_auto", "info", true);
        ::testing::internal::CaptureStderr();
        scan.read_savefiles(Third_party::Yaml("data/init.yaml", false));
        std::string warnings = ::testing::internal::GetCapturedStderr();
        // The warning must name the file followed by what stands there, such as "save_auto.yaml is
        // a FIFO".
        EXPECT_NE(warnings.find(std::string("save_auto.yaml ") + special.what), std::string::npos)
            << warnings;
        EXPECT_FALSE(content.request<Info>("Save_auto", "info"));
        EXPECT_EQ(text_of(content, "Game", "new_room"), "tower");
        // The scan's choice is undone and mara is set back as the player, so the menu part starts
        // from the game as it was.
        content.remove("Game", "new_room", true);
        content.remove("Saved_game", "action", true);
        content.set<Component::Simple<std::string>>("Player", "name", "mara");

        // from the menu: the game goes on as it was; what stands there was named once, at
        // the scan, by this data system
        ask_load(content, "auto");
        ::testing::internal::CaptureStderr();
        // The same Save_file_io that scanned handles the menu's load.
        scan.run();
        warnings = ::testing::internal::GetCapturedStderr();
        // The special file was named once, during the scan, and is not named again now; only
        // "cannot be loaded" is reported.
        EXPECT_EQ(warnings.find(std::string("save_auto.yaml ") + special.what), std::string::npos)
            << warnings;
        EXPECT_NE(warnings.find("cannot be loaded"), std::string::npos) << warnings;
        EXPECT_EQ(text_of(content, "door", "state"), "open");
        EXPECT_EQ(text_of(content, "Player", "name"), "mara");
        EXPECT_FALSE(content.request<Component::Base>("Game", "new_room"));
        // With true as the default, an absent outcome would fail too; the outcome must be present
        // and false.
        EXPECT_FALSE(content.value<Component::Boolean>(Key::savegame_loaded, true)) << "refused";
    }
}

// An unreadable date is warned about; the save still loads, as the oldest.
TEST_F(Save_test, AnUnreadableDateIsWarnedAboutAndRanksOldest) {
    Save_file_io scan(content);
    // An integer past the range of std::int64_t, text, and a list: none of them reads as a date.
    for (const char* date : {"99999999999999999999", "abc", "[1, 2]"}) {
        SCOPED_TRACE(date);
        pref.write("save_auto.yaml", save_text(date, "quay", "mara"));
        pref.write("save_2.yaml", save_text("1", "tower", "pip"));
        ::testing::internal::CaptureStderr();
        scan.read_savefiles(Third_party::Yaml("data/init.yaml", false));
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(warnings.find("save_auto.yaml: date"), std::string::npos) << warnings;
        EXPECT_NE(warnings.find("counts as the oldest"), std::string::npos) << warnings;
        ASSERT_TRUE(content.request<Info>("Save_auto", "info"));
        // The record's date is set to 0.
        EXPECT_EQ(std::get<2>(content.get<Info>("Save_auto", "info")->value()), 0);
        // Slot 2, dated 1, is newer than the oldest, so pip becomes the player.
        EXPECT_EQ(text_of(content, "Player", "name"), "pip");
    }
}

// A key written twice in a save (a file edited by hand) keeps its first value, as before: the
// player is told once, with the file, both lines and the key, and the save loads.
TEST_F(Save_test, AKeyWrittenTwiceKeepsItsFirstValueWithAWarning) {
    // The door record carries "value" twice, and a second "room" key is appended at the end of the
    // file.
    const std::string text =
        with(good, "states", "  - { id: \"door\", value: open, value: closed }\n") +
        "room: \"tower\"\n";
    // Counts the newlines before the first occurrence of part, plus one, to give its 1-based line.
    // Text with three newlines before part gives "4".
    auto line_of = [&text](const std::string& part) {
        return std::to_string(std::count(text.begin(), text.begin() + text.find(part), '\n') + 1);
    };
    const std::string states = line_of("value: closed");
    const std::string room = line_of("room: \"quay\"");
    const std::string again = line_of("room: \"tower\"");
    pref.write("save_auto.yaml", text);
    // Reported keys are forgotten before the read, so this read reports both duplicates whatever
    // earlier reads reported.
    Third_party::Yaml::Node::forget_reported_keys();
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(file_io.read_savefile("auto"));
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    // The first "room", "quay", is kept over the appended "tower"; the first "value", "open", over
    // "closed".
    EXPECT_EQ(text_of(content, "Game", "new_room"), "quay");
    EXPECT_EQ(text_of(content, "door", "state"), "open");
    const std::string kept = ": the first is read, the second is ignored\n";
    const std::string record = "states/0/value is written twice, at line " + states + kept;
    const std::string key = "room is written twice, at lines " + room + " and " + again + kept;
    // The exact warning text is checked. The record's duplicate is named at its own line, and the
    // top-level duplicate at the second line with both line numbers in the message.
    EXPECT_EQ(warnings, "Warning: save_auto.yaml:" + states + ": " + record +
                            "Warning: save_auto.yaml:" + again + ": " + key);
}

// Entries that the writer never writes, or that the game no longer has, are left out one by
// one; the rest of the save loads.
TEST_F(Save_test, EntriesTheGameCannotTakeAreSkippedWithAWarning) {
    // "sextant" is an item the game lacks; it is dropped, and "rope" and "key" keep their order.
    std::string text = with(good, "inventory", "  - \"rope\"\n  - \"sextant\"\n  - \"key\"\n");
    text = with(text, "states",
                "  - { id: \"Cursor\", value: hand }\n  - { id: \"door\", value: open }\n");
    text = with(text, "positions", "  - { id: \"Camera\", value: [5, 5] }\n");
    text = with(text, "integers", "  - { id: \"Game\", value: 5 }\n");
    text = with(text, "signals", "  - \"Game\"\n");
    text = with(text, "characters", "  - { id: \"Player\", value: true }\n");
    pref.write("save_auto.yaml", text + "follower: \"pip\"\n");
    // Cursor's state is set to "default" beforehand so the check can show that the save did not
    // replace it.
    content.set<Component::Simple<std::string>>("Cursor", "state", "default");

    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(file_io.read_savefile("auto"));
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    for (const char* what :
         {"sextant", "states/0", "positions/0", "integers/0", "signals/0", "characters/0"})
        EXPECT_NE(warnings.find(what), std::string::npos) << what << "\n" << warnings;
    EXPECT_EQ(content.get<Component::Inventory>("Game", "inventory")->data(),
              (String_list{"rope", "key"}));
    EXPECT_EQ(text_of(content, "Cursor", "state"), "default");
    EXPECT_EQ(text_of(content, "door", "state"), "open");
    EXPECT_EQ(text_of(content, "Follower", "name"), "pip");
    // The camera entry in positions is ignored, so the camera stays at (0, 0).
    EXPECT_EQ(content.get<Component::Position>("Camera", "position")->value(), Point(0, 0));
    EXPECT_FALSE(content.request<Component::Base>("Game", "value"));
    EXPECT_FALSE(content.signal("Game", "signal"));
}

// The player or the follower placed far outside the saved room (more than a view beyond its
// background), where they would never be seen nor walk back from, a place past the integer
// range (no place a step gives), and a state its item does not have, are left out with a
// warning naming the save: the character keeps the game's own place, the item its first state.
// Any other character keeps its place, however far: a script parks characters off the stage
// (before, every character's far place was left out). A place just beside the room is kept.
TEST_F(Save_test, FarPlacesAndStatesAnItemLacksAreLeftOutWithAWarning) {
    // YES means the place is restored. FAR means it is dropped for lying far outside the room.
    // PAST_INT means it is dropped for lying beyond the int range.
    enum class Kept { YES, FAR, PAST_INT };
    struct Place_case {
        const char* id;
        const char* value; // as saved
        Kept kept;
    };
    // the fixture's room is a view large, or the quay's picture when it is packed; mara is the
    // player, pip the follower, ferran another character
    const Place_case places[] = {
        {"mara", "100000, 900", Kept::FAR},
        {"mara", "-100000, 900", Kept::FAR},
        {"mara", "900, 100000", Kept::FAR},
        {"mara", "900, -100000", Kept::FAR},
        {"mara", "2147483647, 2147483647", Kept::FAR},
        {"mara", "-2147483648, 900", Kept::FAR},
        {"mara", "-300, 900", Kept::YES},
        {"mara", "1500, 1300, 40", Kept::YES},
        {"mara", "1500, -400", Kept::YES},
        {"pip", "100000, 900", Kept::FAR},
        {"pip", "-300, 900", Kept::YES},
        {"ferran", "-5000, 900", Kept::YES},
        {"ferran", "100000, -100000", Kept::YES},
        {"ferran", "2147483647, -2147483648, 40", Kept::YES},
        {"ferran", "2147483648, 900", Kept::PAST_INT},
        {"ferran", "900, -99999999999999999999", Kept::PAST_INT},
        {"ferran", "900, 900, +2147483648", Kept::PAST_INT},
        {"mara", "-2147483649, 900", Kept::PAST_INT},
        {"box", "2147483648, 5", Kept::PAST_INT},
    };
    // Each place gets a fresh save built from good_save with pip as follower, one position entry,
    // a character entry for the same id, and two states.
    for (const Place_case& p : places) {
        SCOPED_TRACE(std::string(p.id) + " at " + p.value);
        // Positions and the buoy state left by the previous case are removed, so each case starts
        // without them.
        for (const char* id : {"mara", "pip", "ferran", "box"})
            content.remove(id, "position", true);
        content.remove("buoy", "state", true);
        std::string text =
            with(good + "follower: \"pip\"\n", "positions",
                 std::string("  - { id: \"") + p.id + "\", value: [" + p.value + "] }\n");
        text = with(text, "characters", std::string("  - { id: \"") + p.id + "\", value: true }\n");
        // buoy is given a state it lacks, while rope gets "Dummy", which must not be treated as a
        // fault.
        text = with(text, "states",
                    "  - { id: \"buoy\", value: nosuchstate }\n"
                    "  - { id: \"rope\", value: \"Dummy\" }\n");
        pref.write("save_auto.yaml", text);
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(file_io.read_savefile("auto")) << "the save is used all the same";
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        const String_list steps =
            steps_of(content.request<Component::Action>("Saved_game", "action"));
        // Checks whether any queued step starts with "move", that is, whether the character was
        // placed at all.
        const bool moved = std::any_of(steps.begin(), steps.end(), [](const std::string& s) {
            return s.rfind("move", 0) == 0;
        });
        const std::string warned =
            "save_auto.yaml: positions puts " + std::string(p.id) + " at (" + p.value + ")";
        // Only the player (mara) and the follower (pip) can be FAR. ferran is kept anywhere within
        // int, but a number past int, even as a depth, drops any id, box included.
        if (p.kept == Kept::YES) {
            EXPECT_EQ(warnings.find("positions puts"), std::string::npos) << warnings;
            EXPECT_TRUE(content.request<Component::Position>(p.id, "position"));
            EXPECT_TRUE(moved) << ::testing::PrintToString(steps);
        } else {
            // The warning repeats the place exactly as saved and ends with the reason for dropping
            // it.
            EXPECT_NE(warnings.find(warned + (p.kept == Kept::FAR ? ", far outside the room"
                                                                  : ", past the numbers")),
                      std::string::npos)
                << warnings;
            EXPECT_FALSE(content.request<Component::Position>(p.id, "position"));
            EXPECT_FALSE(moved) << ::testing::PrintToString(steps);
        }
        EXPECT_NE(warnings.find("save_auto.yaml: states gives buoy the state \"nosuchstate\""),
                  std::string::npos)
            << warnings;
        // The buoy warning also names "(afloat)" in parentheses.
        EXPECT_NE(warnings.find("(afloat)"), std::string::npos) << warnings;
        EXPECT_FALSE(content.request<Component::Base>("buoy", "state"));
        // the state a looping animation started by a script holds is no fault
        EXPECT_EQ(text_of(content, "rope", "state"), "Dummy");
    }
}

// A save read twice in one run, unchanged between (the scan at start-up, then a load from the
// menu), is warned about once and restores the same both times; changed since, it is checked,
// and warned about, anew.
TEST_F(Save_test, AnUnchangedSaveIsWarnedAboutOnceARun) {
    // Two faults that warn: mara's far place and buoy's unknown state.
    std::string text = with(good, "positions", "  - { id: \"mara\", value: [100000, 900] }\n");
    text = with(text, "states", "  - { id: \"buoy\", value: nosuchstate }\n");
    pref.write("save_auto.yaml", text);
    const auto read = [&] {
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(file_io.read_savefile("auto"));
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        return std::pair{warnings,
                         steps_of(content.request<Component::Action>("Saved_game", "action"))};
    };
    // The first read warns about both faults.
    const auto [first, first_steps] = read();
    EXPECT_NE(first.find("positions puts mara"), std::string::npos) << first;
    EXPECT_NE(first.find("states gives buoy"), std::string::npos) << first;
    const auto [second, second_steps] = read();
    // The second read of the same unchanged file warns about nothing but queues the same steps.
    EXPECT_EQ(second, "") << "warned again about an unchanged save";
    EXPECT_EQ(second_steps, first_steps);
    // the player's own edit: read and warned about again
    pref.write("save_auto.yaml", std::string(text).replace(text.find("date: 50"), 8, "date: 51"));
    const auto [third, third_steps] = read();
    EXPECT_NE(third.find("positions puts mara"), std::string::npos) << third;
    EXPECT_EQ(third_steps, first_steps);
}

// Earlier versions wrote the screen points of the labels shown among the room's positions: a
// load leaves them out without a word, and restores the room's own, an item's whose name
// merely looks like a label's too.
TEST_F(Save_test, LabelPointsOfEarlierSavesAreLeftOut) {
    // The two "tower_entrance_label" entries and "rope_label_back_old" are dropped without a
    // warning. crate and tin_label keep their saved points.
    pref.write("save_auto.yaml",
               with(good, "positions",
                    "  - { id: \"tower_entrance_label\", value: [1456, 380] }\n"
                    "  - { id: \"tower_entrance_label_back\", value: [1440, 380] }\n"
                    "  - { id: \"rope_label_back_old\", value: [700, 300] }\n"
                    "  - { id: \"crate\", value: [1090, 830] }\n"
                    "  - { id: \"tin_label\", value: [400, 810] }\n"));
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(file_io.read_savefile("auto"));
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    // The dropped label points produce no warning at all.
    EXPECT_EQ(warnings, "");
    for (const char* e :
         {"tower_entrance_label", "tower_entrance_label_back", "rope_label_back_old"})
        EXPECT_FALSE(content.request<Component::Base>(e, "position")) << e;
    EXPECT_EQ(content.get<Component::Position>("crate", "position")->value(), Point(1090, 830));
    EXPECT_EQ(content.get<Component::Position>("tin_label", "position")->value(), Point(400, 810));
}

// A usable save chosen in the menu: the restart empties the game first, the save fills it,
// and its room loads in the same frame.
TEST_F(Save_test, ALoadFromTheMenuReplacesTheGame) {
    // The packaged init makes mara a character listed for the whole game, so she is read again
    // with the new game before the save is applied.
    pack([] {
        Files files = save_files;
        files["init"] = "name: Velmoor\ncharacters: [mara]\n";
        return files;
    }());
    playing(content);
    // A load resets the game; the black screen image is given for that reset.
    content.set<Component::Image>("Blackscreen", "image", 10, 10);
    // The pointer is kept so the test can see that the old key image was switched off by the
    // reset, not merely forgotten.
    auto key = content.set<Component::Image>("key", "image", 10, 10);
    content.get<Component::Inventory>("Game", "inventory")->add("key");
    content.set<Component::Simple<std::string>>("door", "state", "closed");
    // mara, global, is read again with the new game before the save is: away from her file's
    // (100, 200), her body and her view follow where the save puts her
    pref.write("save_2.yaml", with(with(with(good, "inventory", "  - \"rope\"\n"), "states",
                                        "  - { id: \"door\", value: open }\n"),
                                   "positions", "  - { id: \"mara\", value: [610, 820] }\n"));

    ask_load(content, "2");
    ::testing::internal::CaptureStderr();
    file_io.run();
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    // The old "key" item gives way to the save's "rope".
    EXPECT_EQ(content.get<Component::Inventory>("Game", "inventory")->data(), String_list{"rope"})
        << warnings;
    EXPECT_FALSE(key->on());
    EXPECT_FALSE(content.request<Component::Base>("key", "image"));
    EXPECT_EQ(text_of(content, "door", "state"), "open");
    // The saved room has loaded in the same frame: current_room is already "quay".
    EXPECT_EQ(text_of(content, "Game", "current_room"), "quay");
    EXPECT_EQ(text_of(content, "Game", "new_room_origin"), "Saved_game");
    EXPECT_EQ(steps_of(content.request<Component::Action>("Saved_game", "action")),
              String_list{"fadein:[0.5]"});
    EXPECT_FALSE(content.request<Component::Base>(Key::savegame_id));
    EXPECT_TRUE(content.value<Component::Boolean>(Key::savegame_loaded, false)) << "accepted";
    auto restored = content.get<Component::Absolute_position>("mara", "position");
    EXPECT_EQ(restored->value(), Point(610, 820));
    EXPECT_TRUE(restored->was_altered());
    EXPECT_FALSE(restored->is_interface());
    // mara's body and view follow her restored place.
    EXPECT_EQ(content.get<Component::Position>("mara_body", "position")->value(), Point(610, 820));
    EXPECT_EQ(content.get<Component::Position>("mara", "view")->value(), Point(610, 820));
    // Setting mara's position later moves her body as well, so the link survives the load.
    restored->set(Point(640, 830)); // a walk moves them all
    EXPECT_EQ(content.get<Component::Position>("mara_body", "position")->value(), Point(640, 830));
    // The clock takes the play time written in the save, 12.5.
    EXPECT_EQ(content.value<Component::Simple<double>>(Fast_access_component::CLOCK_SAVED_TIME),
              12.5)
        << "the save's play time";

    // the outcome was for the systems of the load's frame
    file_io.run();
    EXPECT_FALSE(content.request<Component::Base>(Key::savegame_loaded));
}

// A restart asked for beside a load is no second reset: the save accepted resets the game
// once, and what it restored stays.
TEST_F(Save_test, ARestartBesideAnAcceptedLoadDoesNotEmptyTheRestoredGame) {
    playing(content);
    content.set<Component::Image>("Blackscreen", "image", 10, 10);
    pref.write("save_2.yaml", with(good, "inventory", "  - \"rope\"\n"));
    ask_load(content, "2");
    // A reset is asked for alongside the load. The accepted load resets the game once and consumes
    // this signal, so the restored "rope" survives.
    content.emit(Key::game_reset);
    ::testing::internal::CaptureStderr();
    file_io.run();
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(content.get<Component::Inventory>("Game", "inventory")->data(), String_list{"rope"})
        << warnings;
    EXPECT_EQ(text_of(content, "Game", "new_room_origin"), "Saved_game");
    EXPECT_FALSE(content.signal(Key::game_reset));
}

// After the saved room has loaded, the restoring steps that name what the room did not
// create are left out, so that none can stop the step engine.
TEST_F(Save_test, StepsNamingWhatTheRoomLacksAreDropped) {
    playing(content);
    std::string text =
        with(good, "characters", "  - { id: \"ferran\", value: true, animation: \"mend\" }\n");
    text = with(text, "positions", "  - { id: \"ferran\", value: [1, 2] }\n");
    text = with(text, "hidden", "  - \"ghost\"\n");
    text = with(text, "active_animations", "  - \"kite\"\n");
    pref.write("save_auto.yaml", text +
                                     "music: \"old_music\"\nmusic_disabled_sources:\n  - \"sea\"\n"
                                     "dialog: \"old_dialog\"\ndialog_position: 2\n");

    // A load resets the game; the black screen image is given for that reset.
    content.set<Component::Image>("Blackscreen", "image", 10, 10); // a load resets the game
    ask_load(content, "auto");
    ::testing::internal::CaptureStderr();
    file_io.run();
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(text_of(content, "Game", "current_room"), "quay");
    // Every step naming something the room lacks is dropped; only the fade-in is left.
    EXPECT_EQ(steps_of(content.request<Component::Action>("Saved_game", "action")),
              String_list{"fadein:[0.5]"})
        << warnings;
    for (const char* what : {"ferran", "old_music", "old_dialog", "ghost", "kite"})
        EXPECT_NE(warnings.find(what), std::string::npos) << what << "\n" << warnings;
    // The dialog position is dropped together with its dialog, so the next dialog does not start
    // at the dropped dialog's place.
    EXPECT_FALSE(content.request<Component::Base>("Saved_game", "dialog_position"))
        << "the next dialog started would begin at the dropped dialog's place";
}

// ---- The slot scan at start-up

struct Scan {
    const char* name;
    // Each file is written as save_<slot>.yaml in a fresh folder.
    std::map<std::string, std::string> files; // slot -> file text
    // Compared with Player's name after the scan; an empty value means no save was read.
    std::string chosen;                       // the player of the save read; "" for none
    // The slots whose Save_<slot> record must exist after the scan.
    std::set<std::string> records;            // slots given an information record
    // When true, a forced room is set, and it must win over every save.
    bool forced = false;
};

// The newest date wins. auto wins a tie, an earlier slot wins between two undated saves, and a
// missing or unreadable date counts as 0.
const std::vector<Scan> scans = {
    {"no save: the start room", {}, "", {}},
    {"the newer of slots 1 and 3",
     {{"1", save_text("1000", "quay", "p1")}, {"3", save_text("2000", "quay", "p3")}},
     "p3",
     {"1", "3"}},
    {"auto wins a tie",
     {{"auto", save_text("7", "quay", "pauto")}, {"2", save_text("7", "quay", "p2")}},
     "pauto",
     {"auto", "2"}},
    {"no date counts as 0",
     {{"1", save_text("", "quay", "p1")}, {"2", save_text("5", "quay", "p2")}},
     "p2",
     {"1", "2"}},
    {"two without a date: the earlier slot",
     {{"1", save_text("", "quay", "p1")}, {"2", save_text("", "quay", "p2")}},
     "p1",
     {"1", "2"}},
    {"a single save without a date", {{"4", save_text("", "quay", "p4")}}, "p4", {"4"}},
    // the follower stays where it is in the saved room: the save is resumed
    {"a follower without a walk sheet, or without a skin",
     {{"auto", save_text("7", "tower", "pauto", "follower: \"ferran\"\n")},
      {"1", save_text("6", "quay", "p1", "follower: \"gull\"\n")}},
     "pauto",
     {"auto", "1"}},
    {"an unreadable date counts as 0",
     {{"1", save_text("soon", "quay", "p1")}, {"2", save_text("3", "quay", "p2")}},
     "p2",
     {"1", "2"}},
    // A slot naming a missing room is skipped alone: the later, newer slot is still chosen.
    {"a missing room skips its slot alone",
     {{"auto", save_text("1", "quay", "pauto")},
      {"1", save_text("2", "quay", "p1")},
      {"2", save_text("8", "lab", "p2")},
      {"3", save_text("9", "tower", "p3")}},
     "p3",
     {"auto", "1", "3"}},
    {"a damaged newest auto beside a good older 2",
     {{"auto", "date: 99\ntime: [\n"}, {"2", save_text("5", "quay", "p2")}},
     "p2",
     {"2"}},
    {"dates past 2038",
     {{"1", save_text("2000000000", "quay", "p1")}, {"2", save_text("4102444800", "quay", "p2")}},
     "p2",
     {"1", "2"}},
    {"a forced room wins over every save",
     {{"1", save_text("5", "quay", "p1")}, {"5", save_text("6", "tower", "p5")}},
     "",
     {"1", "5"},
     true},
};

TEST_F(Save_test, TheScanPublishesEveryUsableSaveAndReadsTheNewest) {
    for (const Scan& scan : scans) {
        SCOPED_TRACE(scan.name);
        // A fresh preferences folder per case, so no file from one case reaches the next.
        Temp_pref_folder folder;
        Content c;
        fixed_save_components(c);
        // The start room and its origin, expected back when no save is read.
        c.set<Component::Simple<std::string>>("Game", "init_new_room", "quay");
        c.set<Component::Simple<std::string>>("Game", "init_new_room_origin", "start");
        if (scan.forced)
            c.set<Component::Simple<std::string>>(Key::force_load_room, "lab");
        for (const auto& [slot, text] : scan.files)
            folder.write("save_" + slot + ".yaml", text);
        Save_file_io io(c);
        ::testing::internal::CaptureStderr();
        // The scan's warnings are captured and discarded; this test checks the records and the
        // choice, not the messages.
        io.read_savefiles(Third_party::Yaml("data/init.yaml", false));
        ::testing::internal::GetCapturedStderr();

        std::set<std::string> records;
        // Every slot in Config::save_ids is visited, and every record found is checked against its
        // file.
        for (const char* slot : Config::save_ids)
            if (auto info = c.request<Info>(std::string("Save_") + slot, "info")) {
                records.insert(slot);
                const std::string& text = scan.files.at(slot);
                // A date is read only when the file starts with "date: ", six characters. For
                // "date: 1000\n...", at is 6 and the first newline is at 10, so the date is
                // "1000". A file without a date gives "0".
                const std::size_t at = text.rfind("date: ", 0) == 0 ? 6 : std::string::npos;
                const std::string date =
                    at == std::string::npos ? "0" : text.substr(at, text.find('\n') - at);
                // "soon" does not parse as a number; its record holds 0, while std::stoll gives
                // the value of the others.
                EXPECT_EQ(std::get<2>(info->value()), date == "soon" ? 0 : std::stoll(date));
                EXPECT_EQ(std::get<1>(info->value()), 12.5);
                // The record's title follows the room: "The tower" for the tower, "The quay"
                // otherwise.
                EXPECT_EQ(std::get<0>(info->value()),
                          text.find("\"tower\"") != std::string::npos ? "The tower" : "The quay");
            }
        EXPECT_EQ(records, scan.records);
        EXPECT_EQ(text_of(c, "Player", "name"), scan.chosen.empty() ? "<none>" : scan.chosen);
        if (scan.forced) {
            // A forced room replaces the saved room, with "lab_test" as its origin, while the
            // records are still published.
            EXPECT_EQ(text_of(c, "Game", "new_room"), "lab");
            EXPECT_EQ(text_of(c, "Game", "new_room_origin"), "lab_test");
        } else if (scan.chosen.empty()) {
            EXPECT_EQ(text_of(c, "Game", "new_room"), "quay");
            EXPECT_EQ(text_of(c, "Game", "new_room_origin"), "start");
        } else {
            EXPECT_EQ(text_of(c, "Game", "new_room_origin"), "Saved_game");
        }
    }
}

} // namespace
} // namespace Orvane::Test
