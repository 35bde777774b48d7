#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <Orvane/Component/Base.h>
#include <Orvane/Component/Menu.h>
#include <Orvane/Component/Page.h>
#include <Orvane/Store_key.h>
#include <Orvane/System/Base.h>

namespace Orvane::Component {
class Image;
class Position;
} // namespace Orvane::Component

namespace Orvane::System {

/// The menu system, fifth of the frame (after Interface, before Logic): builds the menu pages
/// (Component::Menu trees stored as <page>:menu), opens and closes them on Control's requests
/// (Menu:create, Menu:delete), shows and highlights the open page every frame, turns a click
/// on an entry (Interface:active_menu_item and Menu:clicked) into an effect through the table
/// of (page, effect) callbacks, and applies the settings that the Settings and Controls pages
/// change. Every page is placed relative to Menu:reference, the menu background's position
/// moved by (-240, -420), in scene pixels.
class Menu : public Base {
  public:
    using Callback = std::function<void(const std::string& menu, const std::string& effect)>;
    using Callback_table = std::unordered_map<Component::Id, Callback, Component::Id_hash>;
    /// An image and its position, as the entry builders return them.
    using Placed_image =
        std::pair<std::shared_ptr<Component::Image>, std::shared_ptr<Component::Position>>;

    /// Fills the callback table; creates no component.
    explicit Menu(Content& content);

    /// Builds every page, Menu:reference and the overlay; run after the init file and the
    /// settings were read, and again after a language change (the pages come out in the
    /// current language; buttons, icons and the Ok and Cancel images are reused, and what the
    /// pages replaced showed besides goes off). In a game without menus (Game:no_menu) it
    /// builds nothing and asks for no text.
    void init() override;
    /// The frame step: opens and closes the requested pages, rebuilds the load and save pages
    /// on Saves:have_changed and the Controls page on Input_mode:changed, then, while a page
    /// is open (IN_MENU), acts on Menu:clicked and runs the highlight walk. In a game without
    /// menus (Game:no_menu) it only takes the two rebuilds' signals, so that neither lingers.
    /// Then what the pages built anew in the frame replaced is put out (see put_out_replaced);
    /// last, it keeps the record of the page, Page:record (see follow_page).
    void run() override;

    // ---- Opening, closing, clicking ----

    /// Stores `create` under (menu, effect), replacing an earlier entry.
    void create_callback(const std::string& menu, const std::string& effect,
                         const Callback& create);
    /// The callback table (for tests).
    const Callback_table& callbacks() const { return m_callbacks; }

    /// Opens a page anew (the page record counts it): records the page as Game:current_menu,
    /// brings its content up to date (the settings' shown values, the message, the phone
    /// numbers, the end page), switches the background and the overlay on and shows the
    /// version text. The page's images are switched on by the next highlight walk. Fatal when
    /// <name>:menu is missing.
    void show_menu(const std::string& name);
    /// Shows again a page the player comes back to (a page's Ok or Cancel that returns to the
    /// one it was opened from) or stays on (Settings rebuilt in a new language), as show_menu
    /// does, but it is no new page: the page record's count stays.
    void show_menu_again(const std::string& name);
    /// Switches the page, the background and the overlay off and removes the version text and
    /// the highlighted entry; hiding Settings asks for the settings to be written. The status
    /// is left to the caller.
    void hide_menu(const std::string& name);
    /// Removes from the store the text images of the page that follow the language (the Exit
    /// rows' labels), so that the next build makes them anew; the page itself stays.
    void delete_menu(const std::string& name);
    /// Acts on a click on Interface:active_menu_item: an arrow of a setting row steps and
    /// applies the setting; an entry's effect launches <effect>:action (hiding the page and
    /// popping the status) or else calls the (page, effect) callback after the click sound.
    /// Fatal "Unknown menu effect: <page>:<effect>" when neither exists.
    void menu_clicked();
    /// Shows the open page and highlights its active entry: under a controller with nothing
    /// active, the first button met breadth first (on Settings and Controls the first setting
    /// row) becomes the active entry; buttons are drawn opaque when highlighted (never under
    /// touch) and transparent otherwise.
    void highlight_walk();

    // ---- Pages: the Exit page, confirmations and texts ----

    /// The Exit page's logo (Key::menu_logo_image), its middle at height y, raised or made
    /// smaller as much as it takes to end above the page's first entry.
    void make_exit_menu_logo(Component::Menu::Vertex_wrapper vertex, int y);
    /// One row of the Exit (or End) page at height y: icon, label and button, with the effect
    /// <id>.
    void make_exit_menu_item(Component::Menu::Vertex_wrapper vertex, const std::string& id,
                             int y);
    /// The support link in child `index` of the page's root.
    void make_support_item(const std::shared_ptr<Component::Menu>& menu, std::size_t index);
    /// A lone Ok button (alone) or Ok and Cancel side by side; the images are made once and
    /// shared by every page.
    void make_oknotok_item(Component::Menu::Vertex_wrapper vertex, bool alone);
    /// The page title: the translated <id>:text, reused while its text is unchanged, so that
    /// pages sharing a title show the same image.
    void make_text_menu_title(Component::Menu::Vertex_wrapper vertex, const std::string& id);
    /// The translated <id>:text as one image per line: every line ended by a line break (an
    /// empty one shown as a space), or the whole text when it has none.
    void make_text_menu_text(Component::Menu::Vertex_wrapper vertex, const std::string& id);

    // ---- Settings ----

    /// A setting row at height y: button, title, one image per value and two arrows.
    void make_settings_item(Component::Menu::Vertex_wrapper vertex, const std::string& setting,
                            int y);
    /// The button of an entry: <id>_button, reused when it is still stored.
    Placed_image make_settings_button(const std::string& id, int y);
    /// The upper text line of an entry, <id>_<suffix>, in the interface font.
    Placed_image make_settings_title(const std::string& id, const std::string& suffix, int y,
                                     const std::string& text);
    /// The lower text line of an entry, <id>_<suffix>, in the light font.
    Placed_image make_settings_subtitle(const std::string& id, const std::string& suffix, int y,
                                        const std::string& text);
    /// Writes the value chosen on a row into the store and emits what makes the other systems
    /// follow; a language change rebuilds every page and reopens Settings. Other names do
    /// nothing.
    void apply_setting(const std::string& setting, const std::string& value);

    // ---- Load, save, controls, phone and end pages ----

    /// The Save page (every used player slot, and among them, in slot order, the first free one
    /// while one is left) and the Load page (the automatic save, then every used player slot),
    /// from the Save_<id>:info records: a missing or unusable slot hides none after it.
    void init_loadsave_menus();
    /// The Controls page for the current input mode; under a controller, its name and the two
    /// controller settings.
    void init_controls_menu();
    /// The Phone page: "not allowed" unless opened from the idle status, else the known numbers,
    /// rebuilt only when they changed.
    void update_phone_menu();
    /// The End page: the closing text with the play time, and the rows to start again or quit,
    /// made anew in the current language.
    void update_end_menu();

  private:
    /// Restarts the game from the init file's start room (New_game's Ok, End's new game).
    void restart(const std::string& menu);
    /// Asks the data system to write the save of Savegame:id; `page` stays open until the
    /// outcome is known (the write is tried at the start of the next frame).
    void save_from(const std::string& page);
    /// Replaces the page that asked for a save with "Saved" once Savegame:written says the
    /// file was written, with "Save_failed" otherwise.
    void report_save();
    /// Follows the outcome of the load asked for from Wanna_load, Savegame:loaded: a save
    /// accepted has reset the game, and the page goes; a save refused gives way to
    /// "Load_failed", once no pause stands over the page, also when an escape of that frame
    /// closed the page (the menu status is pushed again for it). False while the page waits.
    bool follow_load(const Component::Status& game_status);

    Callback_table m_callbacks;
    /// The frame's work on the pages (run() but the page record).
    void run_pages(const Component::Status& game_status);
    /// Stores a new, empty tree as <page>:menu for a page builder to fill; every page is built
    /// through it. Of the tree it replaces, only the pictures shown are kept, for
    /// put_out_replaced; the tree itself goes at once.
    std::shared_ptr<Component::Menu> new_page(const Store_key& page);
    /// Switches off every picture that the trees replaced since the last call showed and that
    /// the page standing over play does not hold: a page built anew, while it stands (a
    /// controller lost or found, another language) or not, leaves nothing of its old tree on
    /// the screen, and a page that stands loses none of its pictures. Run at the end of each
    /// frame and of init().
    void put_out_replaced();
    /// The one place that decides when a page stands over play: while the status is in a page
    /// (IN_MENU on top, or under a pause). Keeps Page:record (a Page_record) up to date, once a
    /// frame, writing it only when it changed; moving from page to page opens or closes none.
    void follow_page(const Component::Status& game_status);
    /// show_menu and show_menu_again: the page shown, counted by neither.
    void show_page(const std::string& name);
    /// The page record as this system keeps it, and as follow_page last wrote it to
    /// Page:record.
    Page_record m_page;
    Page_record m_page_written;
    /// The page that asked for a save whose outcome is awaited; empty when none is.
    std::string m_saving;
    /// A load asked for from Wanna_load: its outcome awaited, or a refusal not told yet.
    enum class Loading : unsigned char { none, asked, refused };
    Loading m_loading = Loading::none;
    /// The pictures shown by the trees that new_page replaced since the last put_out_replaced.
    std::vector<std::shared_ptr<Component::Image>> m_lit;
    /// The translated text each title image was made from, by title id.
    std::unordered_map<std::string, std::string> m_title_texts;
};

} // namespace Orvane::System
