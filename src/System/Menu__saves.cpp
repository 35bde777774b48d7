#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <Orvane/Component/Menu.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Menu.h>
#include <Orvane/Utils/helpers.h>

namespace Orvane::System {

namespace {

using Text = Component::Simple<std::string>;
/// A used slot: room name, play time in seconds, date in seconds since the epoch.
using Slot_record = Component::Tuple<std::string, double, std::int64_t>;

/// What the Save page says of a slot whose file cannot be used, in a game whose texts have no
/// "Unusable_save".
constexpr const char* unusable_save_fallback = "A save that cannot be loaded";

/// Entries of the load and save pages are 115 pixels apart, the first at 135.
int entry_y(std::size_t row) { return 135 + 115 * (int(row) - 1); }

} // namespace

void Menu::init_loadsave_menus() {
    // Every usable save is listed, wherever it lies: a slot missing or unusable before it (a
    // file deleted, damaged or refused) hides nothing. The Save page also lists the slots whose
    // file cannot be used, which are not free, and offers the first player slot without a file
    // among them, so that a gap fills first.
    struct Save_row {
        std::string slot;
        std::shared_ptr<Slot_record> record; // null: a free slot, or an unusable one
        bool unusable = false;
    };
    std::vector<Save_row> save_rows;
    std::vector<std::shared_ptr<Slot_record>> loadable; // "auto" first, as in the slot list
    bool free_offered = false;
    for (const char* id : Config::save_ids) {
        auto record = m_content.request<Slot_record>(Key::save_slot(id), "info");
        if (record)
            loadable.push_back(record);
        if (std::string(id) == "auto")
            continue;
        const bool unusable = !record && m_content.signal(Key::save_slot(id), "unusable");
        if (record || unusable || !free_offered)
            save_rows.push_back({id, record, unusable});
        free_offered = free_offered || (!record && !unusable);
    }

    auto details = [this](const Slot_record& record) {
        const auto& [room, time, date] = record.value();
        return date_to_string(date) + " (" + locale_get("Game_time", "text") + " = " +
               time_to_string(time) + ")";
    };
    // the second line of an entry comes with its first: the store keeps one of them per button
    auto entry = [this](Component::Menu::Vertex_wrapper vertex, const std::string& e, int y,
                        const std::string& first, const std::string& second) {
        const auto [button, position] = make_settings_button(e, y);
        vertex.init(button, position);
        set<Text>(e, "effect", e);
        vertex.split(Split_direction::VERTICALLY, 2);
        const auto [slot, slot_position] = make_settings_title(e, "slot", y, first);
        vertex[0].init(slot, slot_position);
        const auto [info, info_position] = make_settings_subtitle(e, "info", y, second);
        vertex[1].init(info, info_position);
    };

    const std::size_t n = save_rows.size();
    auto save = new_page({"Save", "menu"});
    save->split(Split_direction::VERTICALLY, n + 2);
    make_text_menu_title((*save)[0], "Save");
    for (std::size_t i = 1; i <= n; ++i) {
        const Save_row& row = save_rows[i - 1];
        std::string first = row.slot + ". ";
        std::string second = locale_get("Free_slot", "text");
        if (row.unusable)
            second = m_content.request<Text>("Unusable_save", "text")
                         ? locale_get("Unusable_save", "text")
                         : unusable_save_fallback;
        if (row.record) {
            first += locale(std::get<0>(row.record->value()));
            second = details(*row.record);
        }
        entry((*save)[i], Key::save_slot(row.slot), entry_y(i), first, second);
    }
    make_oknotok_item((*save)[n + 1], true);

    const std::size_t c = loadable.size();
    const std::size_t rows = c == 0 ? 1 : c;
    auto load = new_page({"Load", "menu"});
    load->split(Split_direction::VERTICALLY, rows + 2);
    make_text_menu_title((*load)[0], "Load");
    for (std::size_t j = 1; j <= c; ++j) {
        const Slot_record& record = *loadable[j - 1];
        const std::string& name = record.entity();
        const std::string id = name.substr(name.find('_') + 1);
        const std::string first =
            (id == "auto" ? std::string("(Auto) ") : id + ". ") + locale(std::get<0>(record.value()));
        entry((*load)[j], "Load_" + id, entry_y(j), first, details(record));
    }
    if (c == 0)
        make_text_menu_text((*load)[1], "No_savegame");
    make_oknotok_item((*load)[rows + 1], true);
}

} // namespace Orvane::System
