// The pages that the menu system's init builds from the packed sample game: their trees, the
// images and where they lie from Menu:reference, the text blocks, the shared Ok and Cancel
// images, the support link and the titles.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Keys.h>

#include "support/Drawn_lines.h"
#include "support/Menu_fixture.h"

namespace Orvane::Test {
namespace {

using Text = Component::Simple<std::string>;

/// One vertex of a page: reached by `path` from the root, with its children and the image it
/// shows (none when empty), placed at (x, y) from Menu:reference at depth z.
struct Shape {
    std::string page;
    std::vector<std::size_t> path;
    std::size_t children;
    std::string image;
    double x = NAN;
    double y = NAN;
    int z = 0;
};

std::string path_name(const Shape& s) {
    std::string out = s.page;
    for (std::size_t i : s.path)
        out += "[" + std::to_string(i) + "]";
    return out;
}

const int page_text_depth = Config::MENU_TEXTS;
const int page_button_depth = Config::MENU_BUTTONS;
/// Lines of a page's text block follow each other at the light font's line step at half size:
/// DejaVu Sans at 80 points is 94 pixels high, with a gap of 11 below.
const double text_line = (94 + 11) * 0.5;

const std::vector<Shape> shapes = {
    {"Exit", {}, 10, ""},
    // raised from 130 so that its 160 pixels end 30 above the first entry's centre
    {"Exit", {0}, 0, "Menu_logo", 240, 110, page_text_depth},
    {"Exit", {1}, 1, "Phone_button", 240, 220, page_button_depth},
    {"Exit", {1, 0}, 2, ""},
    {"Exit", {1, 0, 0}, 0, "Phone_icon", 90, 220, page_text_depth},
    {"Exit", {1, 0, 1}, 0, "Exit_Phone", 150, 220, page_text_depth},
    {"Exit", {2, 0, 1}, 0, "Exit_Settings", 150, 310, page_text_depth},
    {"Exit", {4}, 1, "New_game_button", 240, 490, page_button_depth},
    {"Exit", {4, 0, 0}, 0, "New_game_icon", 90, 490, page_text_depth},
    {"Exit", {7}, 1, "Quit_button", 240, 760, page_button_depth},
    {"Exit", {7, 0, 1}, 0, "Exit_Quit", 150, 760, page_text_depth},
    {"Exit", {8}, 1, "Ok_alone_button", 240, 858, page_button_depth},
    {"Exit", {8, 0}, 0, "Ok_alone_icon", 240, 858, page_text_depth},
    {"Exit", {9}, 1, "Support_button", NAN, NAN, page_button_depth},
    {"Exit", {9, 0}, 0, "Support_text", NAN, NAN, page_text_depth},
    {"New_game", {}, 3, ""},
    {"New_game", {0}, 0, "Title_New_game", 240, 90, page_text_depth},
    {"New_game", {1}, 3, ""},
    {"New_game", {1, 0}, 0, "Wanna_restart_0", 35, 220, page_text_depth},
    {"New_game", {1, 2}, 0, "Wanna_restart_2", 35, 220 + 2 * text_line, page_text_depth},
    {"New_game", {2}, 2, ""},
    {"New_game", {2, 0}, 1, "Ok_button", 120, 858, page_button_depth},
    {"New_game", {2, 0, 0}, 0, "Ok_icon", 120, 858, page_text_depth},
    {"New_game", {2, 1}, 1, "Cancel_button", 360, 858, page_button_depth},
    {"New_game", {2, 1, 0}, 0, "Cancel_icon", 360, 858, page_text_depth},
    {"Wanna_save", {}, 3, ""},
    {"Wanna_save", {0}, 0, "Title_Save", 240, 90, page_text_depth},
    {"Wanna_save", {1, 0}, 0, "Wanna_save_0", 35, 220, page_text_depth},
    {"Wanna_save", {2, 1, 0}, 0, "Cancel_icon", 360, 858, page_text_depth},
    {"Wanna_load", {0}, 0, "Title_Load", 240, 90, page_text_depth},
    {"Wanna_load", {1}, 3, ""},
    {"Wanna_load", {1, 1}, 0, "Wanna_load_1", 35, 220 + text_line, page_text_depth},
    {"Wanna_load", {2, 0}, 1, "Ok_button", 120, 858, page_button_depth},
    {"Saved", {}, 3, ""},
    {"Saved", {0}, 0, "Title_Save", 240, 90, page_text_depth},
    {"Saved", {1, 0}, 0, "Saved_0", 35, 220, page_text_depth},
    {"Saved", {2}, 1, "Ok_alone_button", 240, 858, page_button_depth},
    {"Save_failed", {}, 3, ""},
    {"Save_failed", {0}, 0, "Title_Save", 240, 90, page_text_depth},
    {"Save_failed", {1}, 3, ""},
    {"Save_failed", {1, 0}, 0, "Save_failed_0", 35, 220, page_text_depth},
    {"Save_failed", {1, 2}, 0, "Save_failed_2", 35, 220 + 2 * text_line, page_text_depth},
    {"Save_failed", {2}, 1, "Ok_alone_button", 240, 858, page_button_depth},
    {"Load_failed", {}, 3, ""},
    {"Load_failed", {0}, 0, "Title_Load", 240, 90, page_text_depth},
    {"Load_failed", {1, 0}, 0, "Load_failed_0", 35, 220, page_text_depth},
    {"Load_failed", {2}, 1, "Ok_alone_button", 240, 858, page_button_depth},
    {"Phone", {}, 3, ""},
    {"Phone", {0}, 0, "Title_Phone", 240, 90, page_text_depth},
    {"Phone", {1}, 2, ""},
    {"Phone", {1, 1}, 0, "No_number_text_1", 35, 220 + text_line, page_text_depth},
    {"Phone", {2, 0}, 0, "Ok_alone_icon", 240, 858, page_text_depth},
    {"Settings", {}, 8, ""},
    {"Settings", {0}, 0, "Title_Settings", 240, 90, page_text_depth},
    {"Settings", {1}, 4, "Language_button", 240, 185, page_button_depth},
    {"Settings", {1, 0}, 0, "Language_setting", 35, 164, page_text_depth},
    {"Settings", {1, 1}, 0, "Language_English", 35, 210, page_text_depth},
    {"Settings", {1, 2}, 0, "Language_left_arrow", 385, 195, page_text_depth},
    {"Settings", {1, 3}, 0, "Language_right_arrow", 435, 195, page_text_depth},
    {"Settings", {2}, 4, "Fullscreen_button", 240, 300, page_button_depth},
    {"Settings", {2, 1}, 0, "Fullscreen_Yes", 35, 325, page_text_depth},
    {"Settings", {3, 1}, 0, "Interface_scale_Tiny", 35, 440, page_text_depth},
    {"Settings", {4, 1}, 0, "Text_speed_Slow", 35, 555, page_text_depth},
    {"Settings", {5, 0}, 0, "Music_volume_setting", 35, 624, page_text_depth},
    {"Settings", {6}, 4, "Sound_volume_button", 240, 760, page_button_depth},
    {"Settings", {6, 1}, 0, "Sound_volume_0", 35, 785, page_text_depth},
    {"Settings", {6, 3}, 0, "Sound_volume_right_arrow", 435, 770, page_text_depth},
    {"Settings", {7}, 1, "Ok_alone_button", 240, 858, page_button_depth},
    {"Controls", {}, 3, ""},
    {"Controls", {0}, 0, "Title_Controls", 240, 90, page_text_depth},
    {"Controls", {1}, 0, "Controls_text", 28, 135, page_text_depth},
    {"Controls", {2}, 1, "Ok_alone_button", 240, 858, page_button_depth},
    {"Load", {}, 3, ""},
    {"Load", {0}, 0, "Title_Load", 240, 90, page_text_depth},
    {"Load", {1}, 1, ""},
    {"Load", {1, 0}, 0, "No_savegame_0", 35, 220, page_text_depth},
    {"Load", {2}, 1, "Ok_alone_button", 240, 858, page_button_depth},
    {"Save", {}, 3, ""},
    {"Save", {0}, 0, "Title_Save", 240, 90, page_text_depth},
    {"Save", {1}, 2, "Save_1_button", 240, 185, page_button_depth},
    {"Save", {1, 0}, 0, "Save_1_slot", 35, 164, page_text_depth},
    {"Save", {1, 1}, 0, "Save_1_info", 35, 210, page_text_depth},
    {"Save", {2}, 1, "Ok_alone_button", 240, 858, page_button_depth},
    {"Message", {}, 0, ""},
    {"End", {}, 0, ""},
};

using Menu_pages_test = Menu_test;

TEST_F(Menu_pages_test, EveryPageHasItsShape) {
    for (const Shape& s : shapes) {
        SCOPED_TRACE(path_name(s));
        Component::Menu::Vertex_wrapper vertex = page(s.page)->root();
        for (std::size_t i : s.path)
            vertex = vertex[i];
        EXPECT_EQ(vertex.nb_children(), s.children);
        if (s.image.empty()) {
            EXPECT_FALSE(vertex.has_image());
            continue;
        }
        ASSERT_TRUE(vertex.image());
        EXPECT_EQ(vertex.image()->entity(), s.image);
        // the tree holds the stored image and position, which the graphic system draws
        EXPECT_EQ(vertex.image(), image(s.image));
        EXPECT_EQ(vertex.image()->z(), s.z);
        EXPECT_FALSE(vertex.image()->on());
        if (!std::isnan(s.x)) {
            EXPECT_EQ(offset(s.image), Point(s.x, s.y));
            EXPECT_EQ(vertex.position()->value(),
                      content().get<Component::Position>(s.image, "position")->value());
        }
    }
    EXPECT_EQ(content().get<Component::Position>(Key::menu_reference)->value(), Point(720, 120));
}

TEST_F(Menu_pages_test, TheExitRowsCarryTheirEffects) {
    for (const char* item : Config::exit_menu_items)
        EXPECT_EQ(content().get<Text>(item, "effect")->value(), item);
    for (const auto& [item, effect] : std::vector<std::pair<std::string, std::string>>{
             {"Support", "Support"}, {"Ok", "Ok"}, {"Ok_alone", "Ok"}, {"Cancel", "Cancel"}})
        EXPECT_EQ(content().get<Text>(item, "effect")->value(), effect);
    // labels are texts at half size, left-aligned and unclickable; buttons copy the picture
    auto label = image("Exit_Phone");
    EXPECT_EQ(label->scale(), 0.5);
    EXPECT_EQ(label->origin(), Point(0, label->height() / 2.0));
    EXPECT_EQ(label->collision(), Component::Collision_type::UNCLICKABLE);
    EXPECT_EQ(label->width(), text_width(Key::interface_font, "Phone"));
    EXPECT_EQ(image("Phone_button")->core(), image("Menu_main_button")->core());
    EXPECT_EQ(image("Ok_alone_icon")->core(), image("Ok_icon")->core());
    auto overlay = image("Menu_overlay");
    EXPECT_EQ(overlay->z(), Config::MENU_OVERLAY);
    EXPECT_EQ(overlay->collision(), Component::Collision_type::UNCLICKABLE);
    EXPECT_FALSE(overlay->on());
}

// The pages a script's "trigger" opens by name, against which the data reader holds a script's
// capitalised names, are pages the menu system builds: the Exit page, every page its rows
// open, and the End page.
TEST_F(Menu_pages_test, ThePagesAScriptOpensAreBuilt) {
    const auto& pages = Config::script_menu_pages;
    for (const char* name : pages)
        EXPECT_TRUE(content().request<Component::Menu>(name, "menu")) << name;
    for (const char* item : Config::exit_menu_items)
        if (std::string(item) != "Quit") {
            EXPECT_NE(std::find_if(pages.begin(), pages.end(),
                                   [item](const char* name) { return std::string(name) == item; }),
                      pages.end())
                << item;
        }
}

struct Block_case {
    const char* text;
    std::vector<std::string> lines;
};

TEST_F(Menu_pages_test, ATextBlockShowsTheLinesEndedByABreak) {
    const std::vector<Block_case> cases = {
        {"one\ntwo\n", {"one", "two"}},
        {"one\n\nthree\n", {"one", " ", "three"}},
        {"no break at all", {"no break at all"}},
        {"one\nlost", {"one"}},
    };
    for (const Block_case& c : cases) {
        SCOPED_TRACE(c.text);
        content().set<Text>("Block", "text", std::string(c.text));
        Component::Menu probe("Probe", "menu");
        menu().make_text_menu_text(probe.root(), "Block");
        ASSERT_EQ(probe.nb_children(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const std::string id = "Block_" + std::to_string(i);
            EXPECT_EQ(probe[i].image(), image(id));
            EXPECT_EQ(offset(id), Point(35, 220 + text_line * double(i)));
            EXPECT_EQ(image(id)->width(), text_width(Key::interface_light_font, c.lines[i]));
            EXPECT_EQ(image(id)->scale(), 0.5);
            EXPECT_EQ(image(id)->origin(), Point(0, 0));
        }
    }
}

TEST_F(Menu_pages_test, TheMessageIsNamedAfterTheTextItShows) {
    content().set<Component::Variable>("Message", "text",
                                       content().get<Text>("radio_dark", "text"));
    open("Message");
    auto message = page("Message");
    ASSERT_EQ(message->nb_children(), 2u);
    ASSERT_EQ(message->root()[0].nb_children(), 3u);
    EXPECT_EQ(message->root()[0][2].image()->entity(), "radio_dark_2");
    EXPECT_EQ(image("radio_dark_0")->width(),
              text_width(Key::interface_light_font, "Harbour here."));
    EXPECT_EQ(message->root()[1].image(), image("Ok_alone_button"));

    // shown again, the block is made anew from the text pointed at now
    menu().hide_menu("Message");
    content().set<Component::Variable>("Message", "text",
                                       content().get<Text>("radio_lit", "text"));
    menu().show_menu("Message");
    EXPECT_NE(page("Message"), message);
    EXPECT_EQ(page("Message")->root()[0].nb_children(), 2u);
    EXPECT_EQ(page("Message")->root()[0][0].image()->entity(), "radio_lit_0");
}

TEST_F(Menu_pages_test, ASecondInitKeepsTheOkAndCancelImages) {
    auto ok = image("Ok_button");
    auto cancel = image("Cancel_button");
    auto alone = image("Ok_alone_button");
    auto phone = image("Phone_button");
    auto old_page = page("New_game");
    menu().init();
    EXPECT_EQ(image("Ok_button"), ok);
    EXPECT_EQ(image("Cancel_button"), cancel);
    EXPECT_EQ(image("Ok_alone_button"), alone);
    EXPECT_EQ(image("Phone_button"), phone);
    EXPECT_NE(page("New_game"), old_page);
    // a page built before and one built after share them
    EXPECT_EQ(old_page->root()[2][0].image(), page("New_game")->root()[2][0].image());
    EXPECT_EQ(page("Settings")->root()[7].image(), page("Exit")->root()[8].image());
}

TEST_F(Menu_pages_test, TheSupportLineStandsInThePanelWithItsButtonUnderIt) {
    // the box an image covers on screen
    struct Drawn {
        double x0, y0, x1, y1;
    };
    auto drawn = [&](const std::string& entity) {
        auto shown = image(entity);
        const Point p = content().get<Component::Position>(entity, "position")->value();
        const double s = shown->scale();
        const double x = p.x() - shown->origin().x() * s;
        const double y = p.y() - shown->origin().y() * s;
        return Drawn{x, y, x + shown->width() * s, y + shown->height() * s};
    };
    // the sample's 1200 x 900 panel from (360, 90), its 600-pixel logo from x 660: the line
    // and its button fill the room between, 20 pixels from each, made smaller to fit
    const Drawn line = drawn("Support_text");
    const Drawn link = drawn("Support_button");
    EXPECT_NEAR(line.x0, 380, 1e-9);
    EXPECT_NEAR(line.x1, 640, 1e-9);
    EXPECT_NEAR(line.y0, 110, 1e-9);
    EXPECT_NEAR(link.y0, line.y1 + 10, 1e-9) << "the button stands under the line";
    EXPECT_NEAR((link.x0 + link.x1) / 2, (line.x0 + line.x1) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(image("Support_button")->scale(), image("Support_text")->scale());
    EXPECT_EQ(page("Exit")->root()[9][0].position(),
              content().get<Component::Position>("Support_text", "position"));

    // a panel no wider than the pages' column leaves no room beside it: the line stands in the
    // screen's top-left corner, at its own size
    auto narrow =
        content().set<Component::Image>(Key::menu_background_image, 480, 900, 0, 0, 0, 255);
    narrow->set_relative_origin(0.5, 0.5);
    menu().init();
    EXPECT_EQ(content().get<Component::Position>("Support_text", "position")->value(),
              Point(335, 90));
    EXPECT_DOUBLE_EQ(image("Support_text")->scale(), 1.0);
    EXPECT_GE(drawn("Support_button").y0, drawn("Support_text").y1);
}

TEST_F(Menu_pages_test, AFailedSaveIsToldInTheGamesWordsOrInPlainEnglish) {
    // the game's own text, a line to an image (its first line is the plain English one: the
    // lines after it tell the two apart)
    const std::string own = content().get<Text>("Save_failed", "text")->value();
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = own.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(own.substr(start, end - start));
    ASSERT_GT(lines.size(), 1u) << own;
    ASSERT_EQ((*page("Save_failed"))[1].nb_children(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(image("Save_failed_" + std::to_string(i))->width(),
                  text_width(Key::interface_light_font, lines[i]))
            << lines[i];
    // a game whose texts do not have it: one plain English line, read from no translation
    content().remove("Save_failed", "text");
    menu().init();
    auto failed = page("Save_failed");
    ASSERT_EQ(failed->nb_children(), 3u);
    ASSERT_EQ((*failed)[1].nb_children(), 1u);
    EXPECT_EQ((*failed)[1][0].image(), image("Save_failed_0"));
    EXPECT_EQ(image("Save_failed_0")->width(),
              text_width(Key::interface_light_font, "The game could not be saved."));
    EXPECT_EQ(offset("Save_failed_0"), Point(35, 220));
    EXPECT_EQ((*failed)[2].image(), image("Ok_alone_button"));
    EXPECT_FALSE(content().request<Text>("Save_failed", "text")) << "no text is made up";
}

TEST_F(Menu_pages_test, EveryPageShowsItsTitle) {
    // pages sharing a title share its image, the one stored and drawn
    open("End");
    for (const auto& [name, title] : std::vector<std::pair<std::string, std::string>>{
             {"New_game", "New_game"},
             {"Wanna_save", "Save"},
             {"Wanna_load", "Load"},
             {"Saved", "Save"},
             {"Save_failed", "Save"},
             {"Phone", "Phone"},
             {"Settings", "Settings"},
             {"Controls", "Controls"},
             {"Load", "Load"},
             {"Save", "Save"},
             {"End", "End"}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(page(name)->root()[0].image(), image("Title_" + title));
        EXPECT_EQ(image("Title_" + title)->width(),
                  text_width(Key::interface_font, content().get<Text>(title, "text")->value()));
    }
    EXPECT_EQ(image("Title_Save")->scale(), 0.75);
    EXPECT_EQ(offset("Title_Save"), Point(240, 90));
}

// The multi-line texts of the pages drawn as the player sees them, the sample's own (the New
// game and Load confirmations, the Phone page, the radio's answer) and German and French
// capitals over descenders: no row of one line's ink touches the next line's.
TEST_F(Menu_drawn_test, TheLinesOfAPageTextNeverTouch) {
    ASSERT_TRUE(engine.run_frames(3)); // the quay loads
    to_idle();
    content().set<Text>("Notice", "text",
                        std::string("Jäger Özil gibt Ärger zu,\nÉgide prägt Übermut:\n"
                                    "Äpfel, Öfen, gelbe Ölgötzen.\n"));
    struct Case {
        std::string page;
        std::string text; // the entity of the text shown, and of its lines
    };
    const Case cases[] = {
        {"New_game", "Wanna_restart"}, {"Wanna_load", "Wanna_load"}, {"Phone", "No_number_text"},
        {"Message", "radio_dark"},     {"Message", "Notice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page + " showing " + c.text);
        if (c.page == "Message")
            content().set<Component::Variable>("Message", "text",
                                               content().get<Text>(c.text, "text"));
        content().set<Text>(Key::menu_create, c.page);
        game_status().push(Status::IN_MENU);
        ASSERT_TRUE(engine.run_frames(1));
        std::vector<std::shared_ptr<Component::Image>> lines;
        for (int i = 0; auto line = content().request<Component::Image>(
                            c.text + "_" + std::to_string(i), "image");
             ++i)
            lines.push_back(line);
        ASSERT_GE(lines.size(), 2U);
        expect_lines_apart(drawn_ink_rows(lines, [&] { ASSERT_TRUE(engine.run_frames(1)); }));
        menu().hide_menu(c.page);
        game_status().pop();
    }
}

} // namespace
} // namespace Orvane::Test
