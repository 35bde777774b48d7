// Every piece of writing that the screen interface and the menus draw lies wholly inside the
// 1920 x 1080 view, and no two overlap: the sample game in English and in French, at each
// interface size of the settings, with the mouse, the touchscreen and three kinds of
// controller, on every menu page (hovered entry by entry with the mouse) and in the typical
// scenes of play: object labels (a long name by each edge of the view, walk-to labels),
// the verb selector by each edge and corner, the inventory bar open with its tab, an item
// chosen for use, dialog choices and notification banners; then the scenes of scenes(): a
// skipped ending's notices over the End page, the open lighthouse door, a name of 105
// characters, play with the controller's hints (Huge French among the cases), a page opened
// and closed over them, and the choices of the inventory bar ended, frame by frame (the verbs
// going, fading out, counted with the ones coming). Every system runs as
// in play but Control: the test writes what the player's hands would have chosen (the hovered
// object, the status, the open page), and reads the render list that the graphic system draws.
// Labels that sway are looked at in several moments of their swing.

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Image.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Menu.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/Third_party/Gamepad.h>
#include <Orvane/Utils/View.h>

#include "support/Drawn_texts.h"
#include "support/Fixed_step_engine.h"
#include "support/Sample_data.h"
#include "support/Sample_play.h"
#include "support/Sdl_input.h"
#include "support/Temp_pref_folder.h"

namespace {

using namespace Orvane;
using Text = Component::Simple<std::string>;

// The controller in the player's hands: its name gives its button letters and confirm side.
enum class Pad { NONE, XBOX, NINTENDO, PLAYSTATION };

struct Text_layout_case {
    const char* locale;
    int scale; // the stored interface size: 4 Tiny, 6 Small, 9 Large, 12 Huge
    Input_mode mode;
    Pad pad;
};

std::string text_layout_case_name(const ::testing::TestParamInfo<Text_layout_case>& info) {
    const Text_layout_case& c = info.param;
    const char* modes[] = {"mouse", "touch", "pad"};
    const char* pads[] = {"", "Xbox", "Nintendo", "PlayStation"};
    std::string locale = c.locale;
    locale.erase(std::remove(locale.begin(), locale.end(), '_'), locale.end());
    return locale + "_" + std::to_string(c.scale) + "_" + modes[c.mode] + pads[int(c.pad)];
}

// Every locale, size and kind of hands; each controller kind in both languages at two sizes.
std::vector<Text_layout_case> text_layout_cases() {
    std::vector<Text_layout_case> cases;
    for (const char* locale : {"en_US", "fr_FR"})
        for (int scale : {4, 6, 9, 12}) {
            cases.push_back({locale, scale, MOUSE, Pad::NONE});
            cases.push_back({locale, scale, TOUCHSCREEN, Pad::NONE});
            cases.push_back({locale, scale, GAMEPAD, Pad::XBOX});
        }
    for (const char* locale : {"en_US", "fr_FR"})
        for (int scale : {4, 12}) {
            cases.push_back({locale, scale, GAMEPAD, Pad::NINTENDO});
            cases.push_back({locale, scale, GAMEPAD, Pad::PLAYSTATION});
        }
    return cases;
}

// The player's hands are the test's: Control does nothing.
class Text_layout_hands : public System::Base {
  public:
    using Base::Base;
    void run() override {}
};

// The harbour's number is known from the start, so that the phone page lists it.
class Text_layout_file_io : public System::File_IO {
  public:
    using File_IO::File_IO;
    void read_init() override {
        m_content.set<Component::Vector<std::string>>(Key::phone_numbers_list,
                                                      std::vector<std::string>{"harbour_radio"});
        File_IO::read_init();
    }
};

class Text_layout_engine : public Orvane::Test::Fixed_step_engine {
  protected:
    Systems make_systems() override {
        Systems s = Fixed_step_engine::make_systems();
        s.control = std::make_shared<Text_layout_hands>(content());
        s.file_io = std::make_shared<Text_layout_file_io>(content());
        return s;
    }
};

// A name longer than any of the sample's, in both languages.
const std::string long_name = "Harbour master's old lantern";
// A name of 105 characters, wider than the view at every interface size.
const std::string text_layout_very_long_name =
    "The harbour master's old storm lantern with its cracked green glass, bent handle and forty "
    "years of salt.";

class Text_layout : public ::testing::TestWithParam<Text_layout_case> {
  protected:
    void SetUp() override {
        ASSERT_FALSE(Orvane::Test::sample_data().empty())
            << "ORVANE_BUILD_DIR is not set: run through ctest";
        const Text_layout_case& c = GetParam();
        // a small window: the frames are painted small and fast, and the render list is in
        // view pixels whatever the window's size
        pref.write("config.yaml", std::string("locale: ") + c.locale +
                                      "\nfullscreen: false\nwindow: [192, 108]\n"
                                      "interface_scale: " +
                                      std::to_string(c.scale) + "\n");
        ASSERT_TRUE(engine.start_up(Orvane::Test::sample_data()));
        ASSERT_TRUE(Orvane::Test::skip_sample_opening(input, content()))
            << "the opening did not end";
        set_hands(c.mode, c.pad);
        settle();
    }
    void TearDown() override { engine.tear_down(); }

    Content& content() { return engine.content(); }
    Component::Status& game_status() { return *content().get<Component::Status>(Key::game_status); }

    void set_hands(Input_mode mode, Pad pad) {
        if (pad != Pad::NONE) {
            const char* names[] = {"", "Xbox Series X Controller", "Nintendo Switch Pro Controller",
                                   "DualSense Wireless Controller"};
            const Gamepad_info info(0x1234, 0x5678, names[int(pad)]);
            const std::string model = "Gamepad(" + info.id + ")";
            content().set<Component::Simple<Gamepad_info>>(model, "gamepad", info);
            content().set<Text>(Key::gamepad_id, model);
        }
        content()
            .request<Component::Simple<Input_mode>>(Fast_access_component::INTERFACE_INPUT_MODE)
            ->set(mode);
        content().emit(Key::input_mode_changed);
        // a controller player idle for long: the selector shows its verbs
        content()
            .request<Component::Simple<double>>(Fast_access_component::CLOCK_LATEST_ACTIVE)
            ->set(-100);
    }
    Input_mode mode() const { return GetParam().mode; }

    // Frames enough for every slide, zoom and fade to end.
    void settle(int frames = 16) { input.run(frames); }

    /// The faults of what is drawn now, in several moments of the labels' swing; each fault is
    /// kept once, with the first scene that showed it.
    void check(const std::string& scene) {
        auto clock =
            content().request<Component::Simple<double>>(Fast_access_component::CLOCK_TIME);
        const double now = clock->value();
        const bool menu = game_status().is(Status::IN_MENU);
        for (double later : {0.0, 1.2, 2.4, 3.5}) {
            clock->set(now + later);
            System::Graphic::Render_list list;
            System::Graphic::build_render_list(content(), System::camera_view(content()), list);
            auto texts = Orvane::Test::drawn_texts(content(), list);
            std::vector<std::string> faults;
            if (menu) {
                // the panel parts the page from what lies under it: each is checked alone
                add_panel_faults(texts, list, faults);
                std::vector<Orvane::Test::Drawn_text> under;
                std::erase_if(texts, [&](const Orvane::Test::Drawn_text& t) {
                    if (t.z >= Config::MENU_BACKGROUND)
                        return false;
                    under.push_back(t);
                    return true;
                });
                for (const std::string& f : Orvane::Test::layout_faults(under))
                    faults.push_back(f);
            }
            for (const std::string& f : Orvane::Test::layout_faults(texts))
                faults.push_back(f);
            for (const std::string& f : faults)
                if (first_scene.try_emplace(f, scene).second)
                    order.push_back(f);
        }
        clock->set(now);
        ++checked;
    }
    /// Every fault found, once each.
    void report() {
        std::ostringstream out;
        for (const std::string& f : order)
            out << "\n  " << f << "\n      first in: " << first_scene[f];
        if (!order.empty())
            ADD_FAILURE() << order.size() << " faults:" << out.str();
    }

    /// Over an open page, the page's own writing lies on its panel, and the rest (hints, the
    /// version line) stays off it, neither hidden under it nor drawn over it; but for the
    /// controller's hints, which may stand over the panel drawn above it and clear of every
    /// picture of the page (its texts, icons, arrows and buttons, lit or not).
    void add_panel_faults(const std::vector<Orvane::Test::Drawn_text>& texts,
                          const System::Graphic::Render_list& list,
                          std::vector<std::string>& faults) {
        auto panel = content().get<Component::Image>(Key::menu_background_image);
        const Point centre =
            content().get<Component::Position>(Key::menu_background_position)->value();
        const double s = panel->scale();
        const Orvane::Test::Screen_box on{centre.x() - panel->origin().x() * s,
                                          centre.y() - panel->origin().y() * s,
                                          centre.x() + (panel->width() - panel->origin().x()) * s,
                                          centre.y() + (panel->height() - panel->origin().y()) * s};
        // the pictures of the page shown, as drawn
        std::set<const Component::Image*> of_page;
        for (const auto& image : images_of(content().get<Text>(Key::game_current_menu)->value()))
            of_page.insert(image.get());
        std::vector<std::pair<std::string, Orvane::Test::Screen_box>> page;
        for (const auto& e : list)
            if (of_page.count(e.image.get()))
                page.emplace_back(e.image->entity(),
                                  Orvane::Test::Screen_box{e.x0, e.y0, e.x1, e.y1});
        for (const auto& t : texts) {
            const bool hint = t.owner.starts_with("verb ");
            const bool own = (t.z == Config::MENU_TEXTS || t.z == Config::MENU_BUTTONS) &&
                             t.name != "Game_info" && !hint;
            const auto& w = t.whole;
            if (own && (w.x0 < on.x0 || w.y0 < on.y0 || w.x1 > on.x1 || w.y1 > on.y1))
                faults.push_back("off the page's panel: " + Orvane::Test::to_string(t));
            if (own || !w.overlaps(on, 0.5))
                continue;
            if (!hint || t.z < Config::MENU_BACKGROUND) {
                faults.push_back(std::string(hint ? "under" : "on") +
                                 " the page's panel: " + Orvane::Test::to_string(t));
                continue;
            }
            for (const auto& [entity, box] : page)
                if (w.overlaps(box, 0.5))
                    faults.push_back("over the page's " + entity + ": " +
                                     Orvane::Test::to_string(t));
        }
    }

    void to_idle() {
        while (game_status().size() > 1)
            game_status().pop();
        for (const Store_key& key :
             {Key::interface_active_object, Key::interface_source_object,
              Key::interface_action_choice_target, Key::interface_active_objects})
            content().remove(key, true);
        settle();
    }

    void cursor_at(const Point& p) {
        content().request<Component::Position>(Fast_access_component::CURSOR_POSITION)->set(p);
    }
    Point camera() {
        return content()
            .request<Component::Position>(Fast_access_component::CAMERA_POSITION)
            ->value();
    }

    /// The named objects of the room whose images are on screen, left to right.
    std::vector<std::string> shown_objects() {
        std::vector<std::pair<double, std::string>> found;
        for (const auto& [id, c] : content().components("label")) {
            const std::string& entity = c->entity();
            if (!content().request<Text>(entity, "name") ||
                !content().request<Text>(entity, "state"))
                continue;
            auto box = Orvane::Test::Sdl_input::drawn_box(content(), entity);
            if (!box || box->x + box->w < 0 || box->x > 1920 || box->y + box->h < 0 ||
                box->y > 1080)
                continue;
            found.emplace_back(content().get<Component::Position>(entity, "label")->value().x(),
                               entity);
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> out;
        for (const auto& [x, id] : found)
            out.push_back(id);
        return out;
    }

    /// Opens a menu page as Control does (the banners shown go), then lets it show.
    void open(const std::string& page) {
        content().emit(Key::game_clear_notifications);
        game_status().push(Status::IN_MENU);
        content().set<Text>(Key::menu_create, page);
        settle();
    }
    void close(const std::string& page) {
        content().set<Text>(Key::menu_delete, page);
        game_status().pop();
        settle();
    }
    /// The pictures that the page shows, one for each entry of its tree, breadth first.
    std::vector<std::shared_ptr<Component::Image>> images_of(const std::string& page) {
        std::vector<std::shared_ptr<Component::Image>> out;
        for (const auto& vertex : content().get<Component::Menu>(page, "menu")->vertices())
            if (auto shown = vertex.image())
                out.push_back(shown);
        return out;
    }
    /// The entries of the open page that the pointer can light.
    std::vector<std::string> buttons_of(const std::string& page) {
        std::vector<std::string> out;
        for (const auto& image : images_of(page))
            if (image->entity().find("_button") != std::string::npos)
                out.push_back(image->entity());
        return out;
    }

    /// A page opened from play, and with the mouse, each of its entries hovered.
    void check_page(const std::string& page) {
        open(page);
        check(page + " page");
        if (mode() == MOUSE)
            for (const std::string& button : buttons_of(page)) {
                content().set<Text>(Key::interface_active_menu_item, button);
                input.run(1);
                check(page + " page, " + button + " hovered");
            }
        close(page);
    }

    /// Every menu page: the exit page and those it leads to, the questions, the notices.
    void check_pages() {
        for (const char* page :
             {"Exit", "Settings", "Controls", "Load", "Save", "Phone", "New_game", "Wanna_save",
              "Wanna_load", "Saved", "Save_failed", "End"})
            check_page(page);
        // a page opened from another, the menus staying open: the hints stay, fitted anew
        open("Exit");
        content().set<Text>(Key::interface_active_menu_item, "New_game_button");
        content().emit(Key::menu_clicked);
        settle();
        check("New_game page opened from the Exit page");
        close("New_game");
        content().set<Component::Variable>(
            "Message", "text", content().request<Component::Base>("radio_dark", "text"));
        check_page("Message");
        // every slot used: the load and save pages at their longest
        for (const char* slot : Config::save_ids)
            content().set<Component::Tuple<std::string, double, std::int64_t>>(
                Key::save_slot(slot), "info", std::string("quay"), 36000.0 + 59,
                std::int64_t(1700000000));
        content().emit(Key::saves_have_changed);
        input.run(1);
        check_page("Load");
        check_page("Save");
    }

    /// The label of `id` hovered with the mouse, the pointer at each place in turn.
    void check_hovered(const std::string& id, const std::vector<Point>& places) {
        content().set<Text>(Key::interface_active_object, id);
        for (const Point& p : places) {
            cursor_at(p);
            settle(2);
            // the side is chosen when the label is made: made anew at this place
            content().remove(Key::interface_active_object);
            input.run(1);
            content().set<Text>(Key::interface_active_object, id);
            settle();
            std::ostringstream scene;
            scene << id << " hovered at (" << p.x() << ", " << p.y() << ")";
            check(scene.str());
        }
        content().remove(Key::interface_active_object);
        settle();
    }

    /// `ids` within reach, the first of them current (as the controller's choices have them).
    void put_in_reach(const std::vector<std::string>& ids) {
        content().set<Component::Vector<std::string>>(Key::interface_active_objects, ids);
        content().set<Text>(Key::interface_active_object, ids.front());
    }
    /// Nothing within reach, nothing current.
    void clear_reach() {
        content().remove(Key::interface_active_objects, true);
        content().remove(Key::interface_active_object, true);
    }

    /// The labels of `ids` shown together at their label points (touchscreen, controller),
    /// the current one first, then the last.
    void check_in_reach(const std::vector<std::string>& ids, const std::string& scene) {
        clear_reach();
        settle(2);
        put_in_reach(ids);
        settle();
        check(scene + ", " + ids.front() + " current");
        content().set<Text>(Key::interface_active_object, ids.back());
        settle();
        check(scene + ", " + ids.back() + " current");
        clear_reach();
        settle();
    }

    /// The room's objects whose labels the hints stand beside: the characters (who have a
    /// text colour) left out, their labels following them wherever they have walked by now,
    /// and so is the object given the long name and moved by the edges; the lighthouse door,
    /// kept on screen from beyond its right edge, among them.
    std::vector<std::string> objects_for_the_hints() {
        std::vector<std::string> ids = shown_objects();
        std::erase(ids, moved_by_the_edges);
        std::erase_if(ids, [&](const std::string& id) {
            return content().request<Component::Base>(id, "color") != nullptr;
        });
        if (std::find(ids.begin(), ids.end(), "tower_door") == ids.end())
            ids.push_back("tower_door");
        return ids;
    }

    /// Moves the label point of `id` to the view point p (laid out again from there).
    void move_label_point(const std::string& id, const Point& p) {
        const Point c = camera();
        content().get<Component::Position>(id, "label")->set(Point(p.x() + c.x(), p.y() + c.y()));
        content().remove(id, "label_backup", true);
        content().emit(Key::interface_force_refresh);
        input.run(1);
    }

    /// The verb selector for `target` opened at each place in turn.
    void check_selector(const std::string& target, const std::vector<Point>& places) {
        const Point home = content().get<Component::Position>(target, "label")->value();
        for (const Point& p : places) {
            to_idle();
            // with a controller the selector stands at the target's label point
            if (mode() == GAMEPAD)
                move_label_point(target, p);
            cursor_at(p);
            content().set<Text>(Key::interface_action_choice_target, target);
            game_status().push(Status::ACTION);
            settle();
            std::ostringstream scene;
            scene << "verbs of " << target << " at (" << p.x() << ", " << p.y() << ")";
            check(scene.str());
        }
        to_idle();
        if (mode() == GAMEPAD)
            move_label_point(target, Point(home.x() - camera().x(), home.y() - camera().y()));
    }

    /// A step of the game's own scripts, run by the logic in the next frame.
    void step(const std::string& line) {
        content().set<Text>(Key::test_console_action, line);
        input.run(1);
    }

    // ---- Scenes after the typical ones; each is one entry of scenes() ----

    using Scene = void (Text_layout::*)();
    /// The scenes checked at the end of the walk, in order.
    static std::vector<Scene> scenes() {
        return {&Text_layout::ending_skipped_over_the_end_page,
                &Text_layout::open_door,
                &Text_layout::very_long_name,
                &Text_layout::in_play_with_the_hints,
                &Text_layout::pages_open_and_close_frame_by_frame,
                &Text_layout::choices_end_frame_by_frame};
    }

    /// `count` frames, each checked.
    void check_frames(const std::string& scene, int count) {
        for (int i = 0; i < count; ++i) {
            input.run(1);
            check(scene + ", frame " + std::to_string(i + 1));
        }
    }

    /// With a controller, long idle in play with the switcher hint and the corner verbs shown:
    /// a choice opened and ended as the player's buttons do it, every frame checked: the
    /// inventory bar opened and closed with B, an item combined with another (the choice ended
    /// by its Ok), a page closed with B in the first minute of play. The choice's hints and the
    /// play's are never drawn over each other, going or coming, nor the switcher hint over the
    /// bar's tab.
    void choices_end_frame_by_frame() {
        if (mode() != GAMEPAD)
            return;
        const auto items = content().get<Component::Inventory>(Key::game_inventory)->data();
        ASSERT_GE(items.size(), 2u) << "the walk carries four items";
        const std::vector<std::string> ids = objects_for_the_hints();
        put_in_reach(ids);
        settle(30);
        // the bar's button: the objects in reach leave it, the first item is current
        auto open_bar = [&] {
            clear_reach();
            content().set<Text>(Key::interface_active_object, items.front());
            game_status().push(Status::IN_INVENTORY);
        };
        // the choice over: back in play, the objects in reach again
        auto back_to_play = [&] {
            game_status().pop();
            content().remove(Key::interface_active_object, true);
            content().remove(Key::interface_source_object, true);
            put_in_reach(ids);
        };
        open_bar();
        check_frames("the bar opening", 24);
        back_to_play();
        check_frames("the bar closed with B", 24);

        open_bar();
        check_frames("the bar opening for a combine", 24);
        // combine: the first item held, the second current, Ok and Cancel shown
        game_status().pop();
        game_status().push(Status::OBJECT);
        content().set<Text>(Key::interface_source_object, items.front());
        content().set<Text>(Key::interface_active_object, items[1]);
        check_frames("an item held to combine", 24);
        back_to_play();
        check_frames("a combine ended", 24);

        // in the first minute of controller play, the hints stay however lately the player
        // pressed: B, pressed now, closes the Exit page as the escape handling closes it
        auto& clock =
            *content().request<Component::Simple<double>>(Fast_access_component::CLOCK_TIME);
        auto& latest = *content().request<Component::Simple<double>>(
            Fast_access_component::CLOCK_LATEST_ACTIVE);
        // (leaving play, Control takes the objects out of reach; back in play, it finds them
        // again in the next frame, and the current one with them)
        content().set<Component::Simple<double>>(Key::first_idle_time, clock.value());
        content().emit(Key::game_clear_notifications);
        clear_reach();
        game_status().push(Status::IN_MENU);
        content().set<Text>(Key::menu_create, std::string("Exit"));
        check_frames("the Exit page opening in the first minute", 24);
        latest.set(clock.value());
        content().emit(Key::game_clear_notifications);
        content().set<Text>(Key::menu_delete, std::string("Exit"));
        game_status().pop();
        check_frames("the Exit page closed with B", 1);
        put_in_reach(ids);
        check_frames("the Exit page closed with B, the objects in reach again", 24);
        content().remove(Key::first_idle_time, true);
        latest.set(-100);
        clear_reach();
        settle();
    }

    /// With a controller, long idle in play, the switcher hint and the corner verbs shown: a
    /// page opened and closed, every frame of it checked, the page's hints and the play's
    /// never drawn over each other, nor a play hint through the panel. The Exit page opens as
    /// escape opens it and closes as escape closes it, before the interface's turn in the
    /// frame; the message page closes with its Ok, in the menu system's turn.
    void pages_open_and_close_frame_by_frame() {
        if (mode() != GAMEPAD)
            return;
        put_in_reach(objects_for_the_hints());
        settle(30);
        auto frames = [&](const std::string& scene, int count) { check_frames(scene, count); };
        content().emit(Key::game_clear_notifications);
        game_status().push(Status::IN_MENU);
        content().set<Text>(Key::menu_create, std::string("Exit"));
        frames("the Exit page opening", 24);
        content().set<Text>(Key::menu_delete, std::string("Exit"));
        game_status().pop();
        frames("the Exit page closing", 24);

        content().set<Component::Variable>(
            "Message", "text", content().request<Component::Base>("radio_dark", "text"));
        game_status().push(Status::IN_MENU);
        content().set<Text>(Key::menu_create, std::string("Message"));
        frames("a message page opening", 24);
        content().set<Text>(Key::interface_active_menu_item, std::string("Ok_alone_button"));
        content().emit(Key::menu_clicked);
        frames("a message page closed with its Ok", 24);
        clear_reach();
        settle();
    }

    /// In play, items carried, long idle: a controller's switcher hint and corner verbs (at the
    /// largest size in French its words reach under the verbs), or touch labels beside the tab.
    void in_play_with_the_hints() {
        if (mode() == MOUSE)
            return;
        const std::vector<std::string> ids = objects_for_the_hints();
        ASSERT_GE(ids.size(), 2u) << "the lighthouse door makes them two at least";
        check_in_reach(ids, "in play, items carried, the hints shown");
    }

    /// The ending skipped early: its notice and its achievement come a moment before the End
    /// page opens, and stay over it.
    void ending_skipped_over_the_end_page() {
        step("notify lamp_lit");
        step("notify ACH_END");
        open("End");
        check("a skipped ending's notices over the End page");
        if (mode() == GAMEPAD) {
            // cancel ends the game there, and its hint says so in the game's own word
            System::Graphic::Render_list list;
            System::Graphic::build_render_list(content(), System::camera_view(content()), list);
            std::set<std::string> drawn;
            for (const auto& e : list)
                if (e.image->alpha() > 0)
                    drawn.insert(e.image->entity());
            EXPECT_TRUE(drawn.count("okcontinue_End_quit_label"))
                << "the End page's cancel hint does not name its quit row";
            EXPECT_FALSE(drawn.count("okcontinue_Continue_label"))
                << "the End page's cancel hint reads Continue, but cancel ends the game there";
            EXPECT_TRUE(drawn.count("okcontinue_Ok_label"));
        }
        close("End");
        content().emit(Key::game_clear_notifications);
        settle();
    }

    /// The lighthouse door open: the door and the doorway, whose label points are one.
    void open_door() {
        step("set tower_door open");
        step("set tower_entrance open");
        settle();
        if (mode() == MOUSE) {
            for (const char* id : {"tower_door", "tower_entrance"})
                check_hovered(id, {Point(960, 540), Point(1912, 540)});
        } else {
            check_in_reach({"tower_door", "tower_entrance"}, "the open lighthouse door");
            check_in_reach({"tower_entrance", "tower_door"}, "the open lighthouse door");
        }
        step("set tower_door closed");
        step("set tower_entrance hidden");
        settle();
    }

    /// A name far longer than the view is wide at any size, on an object and on an item.
    void very_long_name() {
        const std::vector<std::string> shown = shown_objects();
        const std::string id = shown.front();
        const std::string before = content().get<Text>(id, "name")->value();
        content().set<Text>(id, "name", text_layout_very_long_name);
        const std::vector<Point> places = {Point(960, 540), Point(8, 540), Point(1912, 540)};
        if (mode() == MOUSE) {
            check_hovered(id, places);
        } else {
            for (const Point& p : places) {
                move_label_point(id, p);
                check_in_reach({id}, "a very long name");
            }
        }
        content().set<Text>(id, "name", before);
        const auto items = content().get<Component::Inventory>(Key::game_inventory)->data();
        if (items.empty())
            return;
        const std::string item_before = content().get<Text>(items.back(), "name")->value();
        content().set<Text>(items.back(), "name", text_layout_very_long_name);
        content().set<Text>(Key::interface_active_object, items.back());
        game_status().push(Status::IN_INVENTORY);
        settle();
        check("inventory open, an item of a very long name pointed at");
        to_idle();
        content().set<Text>(items.back(), "name", item_before);
    }

    Orvane::Test::Temp_pref_folder pref;
    Text_layout_engine engine;
    Orvane::Test::Sdl_input input{engine};
    int checked = 0;
    /// The object whose name and label point the walk changed.
    std::string moved_by_the_edges;
    std::map<std::string, std::string> first_scene;
    std::vector<std::string> order;
};

// The edges and corners of the view, and its middle.
const std::vector<Point> edge_places = {Point(960, 540), Point(8, 540),    Point(1912, 540),
                                        Point(960, 8),   Point(960, 1072), Point(8, 8),
                                        Point(1912, 8),  Point(8, 1072),   Point(1912, 1072)};

TEST_P(Text_layout, EveryTextInsideTheViewAndClearOfTheOthers) {
    check("play");
    check_pages();

    const std::vector<std::string> shown = shown_objects();
    ASSERT_GE(shown.size(), 3u) << "the quay shows too few objects";
    moved_by_the_edges = shown.front();

    // object labels: hovered with the mouse, or all in reach at once
    if (mode() == MOUSE) {
        for (const std::string& id : shown)
            check_hovered(
                id, {content().get<Component::Position>(id, "label")->value() - Vector(camera())});
        check_hovered("tower_entrance", edge_places);
        content().set<Text>(shown.front(), "name", long_name);
        check_hovered(shown.front(), edge_places);
    } else {
        check_in_reach(shown, "labels in reach");
        // alone in reach: by an edge of the view, the label has nowhere else to go
        content().set<Text>(shown.front(), "name", long_name);
        for (const Point& p : edge_places) {
            move_label_point(shown.front(), p);
            check_in_reach({shown.front()}, "a long name by the edge");
        }
    }

    // the verb selector by each edge and corner
    check_selector(shown.back(), edge_places);

    // the inventory: four items carried, each announced by a banner
    for (const char* item : {"rope", "hook", "grapnel", "key"})
        step(std::string("set ") + item + " inventory_" + item);
    settle();
    check("four banners");
    content().emit(Key::game_clear_notifications);
    settle();
    const auto items = content().get<Component::Inventory>(Key::game_inventory)->data();
    for (const std::string& item : {items.front(), items.back()}) {
        content().set<Text>(Key::interface_active_object, item);
        game_status().push(Status::IN_INVENTORY);
        settle();
        check("inventory open, " + item + " pointed at");
        if (mode() != GAMEPAD) {
            // the item clicked: its verbs over the open bar
            content().remove(Key::interface_active_object);
            content().set<Text>(Key::interface_action_choice_target, item);
            game_status().pop();
            game_status().push(Status::INVENTORY_ACTION);
            settle();
            check("verbs of " + item + " in the bar");
        }
        to_idle();
    }
    content().set<Text>(Key::interface_source_object, items.front());
    content().set<Text>(Key::interface_active_object, items.back());
    game_status().push(Status::OBJECT);
    settle();
    check(items.front() + " used with " + items.back());
    to_idle();
    check_pages();

    // dialog choices, the longest of the sample's
    content().set<Component::Vector<std::string>>(
        Key::dialog_choices,
        std::vector<std::string>{"What happened to the lamp?", "Could you lend me a hook?",
                                 "How do I call the harbour?", "Goodbye."});
    game_status().push(Status::DIALOG);
    settle();
    check("dialog choices");
    to_idle();
    content().emit(Key::dialog_clean);
    settle();
    for (Scene scene : scenes())
        (this->*scene)();
    EXPECT_GT(checked, 40);
    report();
}

INSTANTIATE_TEST_SUITE_P(Sample, Text_layout, ::testing::ValuesIn(text_layout_cases()),
                         text_layout_case_name);

} // namespace
