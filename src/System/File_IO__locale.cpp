/*
 * Reads data/locale.yaml into the game's languages and translation tables, and builds images and
 * texts that change with the current language. read_locale registers every listed id. The first id
 * is the source language and has no table, and each later one gets a Component::Locale table keyed
 * by source text. It warns about clashing, empty or missing translations and about characters the
 * loaded fonts cannot draw, then picks the current language through choose_locale. The two
 * locale-dependent builders read Game:available_locales, which read_locale stores, and switch
 * among their variants through the current-locale component.
 */
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Locale.h>
#include <Orvane/Component/Locale_variants.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/Third_party/SDL.h>
#include <Orvane/Third_party/SDL_locale.h>
#include <Orvane/Utils/choose_locale.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/helpers.h>

#include "File_IO__reading.h"

namespace Orvane::System {

using Third_party::Yaml;

// The fonts of the game's texts that are loaded, each with the key that names it in warnings.
struct File_IO::Text_fonts {
    // Only fonts the content holds are kept, in dialog, interface, light order; names and handles
    // are pushed together so names[f] labels handles[f] in warn_missing_glyphs.
    explicit Text_fonts(const Content& content) {
        for (const auto& [key, name] :
             {std::pair{Key::dialog_font, "dialog_font"},
              std::pair{Key::interface_font, "interface_font"},
              std::pair{Key::interface_light_font, "interface_light_font"}})
            if (auto font = content.request<Component::Font>(key)) {
                names.push_back(name);
                handles.push_back(font->core());
            }
    }
    // Index-aligned with handles: the key name reported for the font at the same position.
    std::vector<const char*> names;
    std::vector<Third_party::SDL::Font_handle> handles;
};

void File_IO::read_locale() {
    const Reading_game_file reading("data/locale.yaml");
    Yaml file("data/locale.yaml", false);
    ORVANE_CHECK(file.parse(), "data/locale.yaml: Can't open data/locale.yaml");
    const Yaml::Node& locales = file["locales"].list();
    // At least one locale is required, because entry 0 becomes the source language.
    ORVANE_CHECK(locales.size() > 0, "data/locale.yaml: locales is empty");

    // current holds the chosen locale id and conditional picks GAME_LOCALE's table by it, so
    // setting current later switches the table in use.
    auto current = m_content.get<Component::Simple<std::string>>(Key::game_current_locale);
    std::vector<std::string> available;
    auto conditional = m_content.set_fac<Component::Simple_conditional<std::string>>(
        Fast_access_component::GAME_LOCALE, Key::game_locale, current);

    std::string source;
    std::vector<std::pair<std::string, std::shared_ptr<Component::Locale>>> tables;
    for (std::size_t i = 0; i < locales.size(); ++i) {
        const std::string id = locales[i]["id"].string();
        available.push_back(id);
        // The source language maps to nullptr: its text is shown as written. For locales [en, fr,
        // de], source is "en", en gets nullptr, and fr and de each get a table.
        if (i == 0) {
            source = id;
            conditional->add(id, nullptr);
        } else {
            auto table = Component::make_at<Component::Locale>(Key::game_locale);
            conditional->add(id, table);
            tables.emplace_back(id, table);
        }
        m_content.set<Component::Simple<std::string>>(Key::locale_entity(id), "description",
                                                      locales[i]["description"].string());
    }
    m_content.set<Component::Vector<std::string>>(Key::game_available_locales, available);

    // A line left out of a language shows as written, whether the whole entry is missing or
    // only that language's key: said here once, where the entry is, and not again in play.
    const Yaml::Node& lines = file["lines"].list();
    // source text -> the entry that gave it first: a table keeps the first translation of a
    // line, so a later one that differs is never shown (the texts are the tree's own)
    std::unordered_map<std::string_view, const Yaml::Node*> first_entry;
    // "<locale>\n<source text>" for every translation given: an entry that lacks a language
    // another entry of the same line gives is no line left out. Made at the first entry that
    // lacks one: most games translate every line.
    std::optional<std::unordered_set<std::string>> translated;
    // Builds translated on its first call by scanning every line once; later calls are set
    // lookups. For an entry "Hello" given in fr, the key is "fr\nHello". It returns true when any
    // entry with the same source text gives id, so a duplicate entry that lacks fr is not
    // reported.
    auto translated_elsewhere = [&](const std::string& id, const std::string& text) {
        if (!translated) {
            translated.emplace();
            for (const auto& line : lines.items) {
                // Entries without source text are skipped here, as the main loop ignores them.
                const auto source_text = line->children.find(source);
                if (source_text == line->children.end())
                    continue;
                for (const auto& table : tables)
                    if (line->children.count(table.first) != 0)
                        translated->insert(table.first + "\n" + source_text->second->value);
            }
        }
        return translated->count(id + "\n" + text) != 0;
    };
    // The fonts are looked up once for the whole loop rather than once per text, as the
    // one-argument overload would do.
    const Text_fonts fonts(m_content);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Yaml::Node& line = lines[i];
        // An entry with no source-language text has no key to be translated by, so it is skipped.
        if (!line.has(source)) {
            line.consume();
            line.warn(line.path + " has no " + source +
                      " text, the language the game is written in: the entry is ignored");
            continue;
        }
        const std::string& text = line[source].string();
        warn_missing_glyphs(line[source], fonts);
        // emplace keeps an existing mapping, so first is the earliest entry with this text, or
        // this entry itself when the text is new.
        const Yaml::Node* first = first_entry.emplace(text, &line).first->second;
        for (const auto& [id, table] : tables) {
            if (line.has(id)) {
                const Yaml::Node& translation = line[id];
                // Only a repeated line can clash: its translation is compared with the first
                // entry's translation into the same language.
                if (first != &line) {
                    const auto earlier = first->children.find(id);
                    if (earlier != first->children.end() &&
                        earlier->second->value != translation.string())
                        translation.warn(translation.path + ": the line \"" + text +
                                         "\" is translated into " + id + " at lines " +
                                         std::to_string(earlier->second->line) + " and " +
                                         std::to_string(translation.line) + ": the first, \"" +
                                         earlier->second->value + "\", is shown; this one, \"" +
                                         translation.string() + "\", never is");
                }
                table->add(text, translation.string());
                // an empty line shows no bubble at all
                if (translation.string().empty() && !text.empty())
                    translation.warn(translation.path + ": the " + id + " translation of \"" +
                                     text + "\" is empty: the line shows nothing in " + id);
                warn_missing_glyphs(translation, fonts);
                continue;
            }
            // The && order means note_missing is called only when no entry of this text gives id,
            // and the warning is written only when note_missing returns true.
            if (!translated_elsewhere(id, text) && table->note_missing(text))
                line.warn(line.path + ": the line \"" + text + "\" has no " + id +
                          " translation; it is shown untranslated");
        }
    }

    // The command-line locale is optional; cmdline stays null when it is absent.
    const std::string* cmdline = nullptr;
    auto option = m_content.request<Component::Simple<std::string>>(Key::cmdline_locale);
    if (option)
        cmdline = &option->value();
    // choose_locale weighs the stored current locale, the system's preferred locales, the
    // available ids and the command-line option; its warnings are forwarded as they are.
    const Locale_choice choice =
        choose_locale(current->value(), Third_party::get_locales(), available, cmdline);
    for (const std::string& text : choice.warnings)
        warning(text);
    // current is written only when the choice differs from its value.
    if (choice.locale != current->value())
        current->set(choice.locale);
    // Called after every section of the file has been read.
    file.root().warn_unknown_keys();
}

// Convenience overload that looks up the loaded fonts on each call.
void File_IO::warn_missing_glyphs(const Yaml::Node& at) const {
    warn_missing_glyphs(at, Text_fonts(m_content));
}

// Fast path when all fonts hold every glyph. Otherwise each lacking font is named with at most
// five of its missing characters, and the fonts are joined by "; ". Seven missing characters a to
// g show as "a b c d e ...".
void File_IO::warn_missing_glyphs(const Yaml::Node& at, const Text_fonts& fonts) const {
    if (Third_party::SDL::has_every_glyph(fonts.handles, at.string()))
        return;
    std::string lacking;
    for (std::size_t f = 0; f < fonts.handles.size(); ++f) {
        const std::vector<std::string> missing =
            Third_party::SDL::missing_glyphs(fonts.handles[f], at.string());
        if (missing.empty())
            continue;
        // a whole line of another script lacks every character: a few name it
        std::string shown;
        for (std::size_t i = 0; i < missing.size() && i < 5; ++i)
            shown += (i == 0 ? "" : " ") + missing[i];
        if (missing.size() > 5)
            shown += " ...";
        lacking += std::string(lacking.empty() ? "" : "; ") + fonts.names[f] + " (" +
                   fonts.handles[f]->file + ") has none for " + shown;
    }
    if (!lacking.empty())
        at.warn(at.path + ": no glyph in the game's fonts for characters of \"" + at.string() +
                "\": " + lacking + "; they show as empty boxes");
}

// The base image serves the first locale. Each other locale's picture is the name with its last
// three characters replaced by the id and ".png": "title.png" gives "title.fr.png".
// Locale_variants is returned only when every such file exists; otherwise a plain Image of the
// base is returned. store decides whether the result is also put into the content.
std::shared_ptr<Component::Base>
File_IO::load_locale_dependent_image(const std::string& entity, const std::string& component,
                                     const std::string& picture, const Image_maker& make_image,
                                     bool store) {
    std::shared_ptr<Component::Image> base = make_image(picture);
    const std::vector<std::string> locales =
        m_content.get<Component::Vector<std::string>>(Key::game_available_locales)->value();
    ORVANE_CHECK(!locales.empty(), "Game:available_locales is empty");

    std::shared_ptr<Component::Base> result;
    if (locales.size() > 1) {
        auto current = m_content.get<Component::Simple<std::string>>(Key::game_current_locale);
        auto conditional =
            std::make_shared<Component::Locale_variants>(entity, component, current);
        conditional->add(locales[0], base);
        // A name shorter than three characters gives an empty stem.
        const std::string stem = picture.size() >= 3 ? picture.substr(0, picture.size() - 3) : "";
        bool every_variant = true;
        for (std::size_t i = 1; i < locales.size(); ++i) {
            const std::string variant = stem + locales[i] + ".png";
            // Stops at the first missing variant; images already made for earlier ones are dropped
            // along with conditional.
            if (!Packaged_asset_manager::exists(variant)) {
                every_variant = false;
                break;
            }
            conditional->add(locales[i], make_image(variant));
        }
        if (every_variant)
            result = conditional;
    }
    if (!result)
        result = std::make_shared<Component::Image>(entity, component, base);
    if (store)
        m_content.set(result);
    return result;
}

// Builds one image of text per available locale, each rendered from that locale's translation.
void File_IO::create_locale_dependent_text(const std::string& entity,
                                           const std::shared_ptr<Component::Font>& font,
                                           const std::string& color, const std::string& text,
                                           int z) {
    const std::vector<std::string> locales =
        m_content.get<Component::Vector<std::string>>(Key::game_available_locales)->value();
    ORVANE_CHECK(!locales.empty(), "Game:available_locales is empty");

    // Each rendering starts off and unclickable, at 0.75 scale and the given z.
    auto render = [&](const std::string& line) {
        auto image = std::make_shared<Component::Image>(entity, "image", font, color, line);
        image->z() = z;
        image->set_scale(0.75);
        image->set_collision(Component::Collision_type::UNCLICKABLE);
        image->on() = false;
        return image;
    };

    // With a single locale the text is rendered once, with no lookup and no variants.
    if (locales.size() == 1) {
        m_content.set(render(text));
        return;
    }
    auto current = m_content.get<Component::Simple<std::string>>(Key::game_current_locale);
    auto conditional = m_content.set<Component::Locale_variants>(entity, "image", current);
    // locale(text) translates through the current locale, so current is set to each id in turn and
    // restored afterwards; anything that reads current in between sees the temporary id.
    const std::string saved = current->value();
    for (const std::string& id : locales) {
        current->set(id);
        conditional->add(id, render(locale(text)));
    }
    current->set(saved);
}

} // namespace Orvane::System
