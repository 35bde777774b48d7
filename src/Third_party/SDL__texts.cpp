#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Assets/Splitter.h>
#include <Orvane/Third_party/SDL.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/helpers.h>

// Fonts and the pictures of texts: opening and checking a font, drawing a text plain or
// outlined, and the metrics by which lines of text are stacked.

namespace Orvane::Third_party {

Resource_manager<SDL::Font_base> SDL::m_fonts([](Font_base* font) {
    TTF_CloseFont(font->plain);
    if (font->outlined != nullptr)
        TTF_CloseFont(font->outlined);
    // both fonts read this stream: it goes last, with the bytes behind it
    font->asset.close();
    delete font;
});

SDL_Color SDL::color(const std::string& text) {
    RGB_color c = color_from_string(text);
    return SDL_Color{c[0], c[1], c[2], 255};
}

SDL_Color SDL::black() { return SDL_Color{0, 0, 0, 255}; }

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string font_identity(const SDL::Font_handle& font) {
    return font->file + "@" + std::to_string(font->size);
}

/// A fully transparent pixel: the picture of an empty text.
SDL_Surface* empty_text_surface() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ORVANE_CHECK(surface != nullptr,
                 "Cannot create empty text surface (" + std::string(SDL_GetError()) + ")");
    SDL_FillRect(surface, nullptr, 0);
    return surface;
}

/// The UTF-8 bytes of `character`.
std::string utf8_of(Uint32 character) {
    std::string bytes;
    if (character < 0x80) {
        bytes += char(character);
    } else if (character < 0x800) {
        bytes += char(0xC0 | character >> 6);
        bytes += char(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        bytes += char(0xE0 | character >> 12);
        bytes += char(0x80 | (character >> 6 & 0x3F));
        bytes += char(0x80 | (character & 0x3F));
    } else {
        bytes += char(0xF0 | character >> 18);
        bytes += char(0x80 | (character >> 12 & 0x3F));
        bytes += char(0x80 | (character >> 6 & 0x3F));
        bytes += char(0x80 | (character & 0x3F));
    }
    return bytes;
}

/// The bytes of a UTF-8 character that starts with `lead`: 1 to 4, or 0 for a byte that
/// starts none.
std::size_t utf8_length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    return (lead & 0xF8) == 0xF0 ? 4 : 0;
}

/// Calls `visit` with each character of the UTF-8 text `text`, in order; a byte that starts no
/// well-formed character stands for itself.
template <typename Visit>
void for_each_character(const std::string& text, Visit visit) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = utf8_length(lead);
        bool whole = length > 0 && i + length <= text.size();
        Uint32 character = length > 1 ? lead & (0x7Fu >> length) : lead;
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0) == 0x80;
            character = character << 6 | (next & 0x3Fu);
        }
        visit(whole ? character : Uint32(lead));
        i += whole ? length : 1;
    }
}

/// The characters of the UTF-8 text `text` (see for_each_character).
std::vector<Uint32> characters_of(const std::string& text) {
    std::vector<Uint32> characters;
    for_each_character(text, [&characters](Uint32 character) { characters.push_back(character); });
    return characters;
}

/// Why the glyph of `character` cannot be drawn with `font`, or nothing when the font does
/// not map it or it loads with an advance.
std::optional<std::string> damaged_glyph(TTF_Font* font, Uint32 character) {
    if (!TTF_GlyphIsProvided32(font, character))
        return std::nullopt;
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
    const bool loaded =
        TTF_GlyphMetrics32(font, character, &min_x, &max_x, &min_y, &max_y, &advance) == 0;
    if (loaded && advance > 0)
        return std::nullopt;
    return "its glyph for '" + utf8_of(character) + "' is damaged" +
           (loaded ? std::string(" (no advance)") : " (" + std::string(TTF_GetError()) + ")");
}

/// Ends the program for a text that the font did not render. A glyph of the text that does not
/// load is the font file's damage, reported at its package: "<package>: Cannot create text
/// "<text>" with font <entry>: its glyph for ... is damaged" (the font's check at load reaches
/// only a few glyphs, and the font file is what to mend). Without one, the library's own
/// failure, at this source.
[[noreturn]] void fail_text(const std::string& text, const SDL::Font_base& font, TTF_Font* face) {
    const std::string error = TTF_GetError();
    for (const Uint32 character : characters_of(text))
        if (const std::optional<std::string> reason = damaged_glyph(face, character))
            Packaged_asset_manager::fail_in_entry(font.file, "Cannot create text " + quoted(text) +
                                                                 " with font " + font.file + ": " +
                                                                 *reason);
    ORVANE_FAIL("Cannot create text " + quoted(text) + " with font " +
                Packaged_asset_manager::entry_name(font.file) + ": " + error);
}

/// Whether `character` leaves a mark when drawn: not a control character nor a space of any
/// width (the no-break, ideographic and zero-width ones included).
bool visible(Uint32 character) {
    if (character <= 0x20 || character == 0x7F || (character >= 0x80 && character <= 0xA0) ||
        character == 0xAD || character == 0x3000 || character == 0xFEFF)
        return false;
    return !(character >= 0x2000 && character <= 0x200F) &&
           !(character >= 0x2028 && character <= 0x202F) &&
           !(character >= 0x205F && character <= 0x206F);
}

/// Whether every pixel of `surface` is fully transparent.
bool blank(SDL_Surface* surface) {
    const Uint32 alpha = surface->format->Amask;
    if (alpha == 0 || surface->format->BytesPerPixel != 4)
        return false;
    SDL_LockSurface(surface);
    bool none = true;
    for (int y = 0; y < surface->h && none; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch);
        none = std::none_of(row, row + surface->w, [alpha](Uint32 p) { return (p & alpha) != 0; });
    }
    SDL_UnlockSurface(surface);
    return none;
}

/// `text` drawn with `face`, one of the faces of `font`. A text with visible characters that
/// the plain face draws wholly transparent is warned about, once per font: glyphs whose
/// outlines are damaged load with their metrics, and the check at load cannot tell them.
SDL_Surface* render_text(SDL::Font_base& font, TTF_Font* face, const std::string& text,
                         SDL_Color color) {
    if (text.empty())
        return empty_text_surface();
    SDL_Surface* surface = text.find('\n') != std::string::npos
                               ? TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), color, 1920)
                               : TTF_RenderUTF8_Blended(face, text.c_str(), color);
    if (surface == nullptr)
        fail_text(text, font, face);
    if (face == font.plain && !font.blank_text_warned) {
        // the pixels first: a drawn text stops their scan at its first mark
        const auto blank_with_marks = [&] {
            const std::vector<Uint32> characters = characters_of(text);
            return std::any_of(characters.begin(), characters.end(), visible);
        };
        if (blank(surface) && blank_with_marks()) {
            font.blank_text_warned = true;
            warning("Text " + quoted(text) + " drawn with font " +
                    Packaged_asset_manager::entry_name(font.file) +
                    " is blank although it holds visible characters: the font's glyph outlines "
                    "may be damaged (said once for this font)");
        }
    }
    return surface;
}

bool beyond_texture_limit(const SDL_Surface* surface) {
    // a limit of 0 means the renderer has none
    return (SDL::m_max_texture_height > 0 && surface->h > SDL::m_max_texture_height) ||
           (SDL::m_max_texture_width > 0 && surface->w > SDL::m_max_texture_width);
}

/// Turns a text surface into a picture (tiled when beyond the renderer's limit) and frees it.
SDL::Image_base* text_image(SDL_Surface* surface, const std::string& text, bool with_error) {
    int w = surface->w;
    int h = surface->h;
    if (beyond_texture_limit(surface)) {
        std::vector<SDL_Surface*> pieces = Splitter::split_image(surface);
        std::vector<SDL_Texture*> tiles;
        for (SDL_Surface* piece : pieces) {
            SDL_Texture* texture = SDL_CreateTextureFromSurface(SDL::m_renderer, piece);
            ORVANE_CHECK(texture != nullptr,
                         "Cannot create texture, " + std::string(SDL_GetError()));
            tiles.push_back(texture);
            SDL_FreeSurface(piece);
        }
        SDL_FreeSurface(surface);
        return SDL::make_images(tiles, std::vector<SDL_Texture*>(tiles.size(), nullptr), w, h);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(SDL::m_renderer, surface);
    ORVANE_CHECK(texture != nullptr,
                 "Cannot create texture from text " + quoted(text) +
                     (with_error ? ", " + std::string(SDL_GetError()) : std::string()));
    SDL_FreeSurface(surface);
    return SDL::make_image(texture, nullptr, w, h);
}

} // namespace

SDL::Image_handle SDL::create_text(const Font_handle& font, const std::string& color_text,
                                   const std::string& text) {
    if (text.find("[Debug info]") != std::string::npos) {
        // the debug overlay changes every frame: never cached
        return m_images.make_single_base([&] {
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended_Wrapped(font->plain, text.c_str(), color(color_text), 1920);
            if (surface == nullptr)
                fail_text(text, *font, font->plain);
            return text_image(surface, text, false);
        });
    }
    std::string key = font_identity(font) + "|" + color_text + "|" + text;
    return m_images.get(key, [&] {
        return text_image(render_text(*font, font->plain, text, color(color_text)), text, true);
    });
}

namespace {

/// The font's outlined copy, opened from its stream on the first outlined text rather than
/// with the font: start-up needs none, and some fonts never draw one.
TTF_Font* outlined_font(SDL::Font_base& font) {
    if (font.outlined == nullptr) {
        font.asset.seek(0);
        font.outlined = TTF_OpenFontRW(font.asset.base(), 0, font.size);
        ORVANE_CHECK(font.outlined != nullptr, "Cannot load outlined font " +
                                                   Packaged_asset_manager::entry_name(font.file) +
                                                   ": " + TTF_GetError());
        TTF_SetFontOutline(font.outlined, SDL::outline_width);
    }
    return font.outlined;
}

} // namespace

SDL::Image_handle SDL::create_outlined_text(const Font_handle& font, const std::string& color_text,
                                            const std::string& text) {
    std::string key = font_identity(font) + "|outlined|" + color_text + "|" + text;
    return m_images.get(key, [&] {
        if (text.empty())
            return text_image(empty_text_surface(), text, false);
        SDL_Surface* front = render_text(*font, font->plain, text, color(color_text));
        SDL_Surface* back = render_text(*font, outlined_font(*font), text, black());
        SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
        SDL_Rect at{outline_width, outline_width, front->w, front->h};
        SDL_UpperBlit(front, nullptr, back, &at);
        SDL_FreeSurface(front);
        return text_image(back, text, false);
    });
}

int SDL::line_step(const Font_handle& font, bool outlined, int tallest) {
    const int skip = std::max(TTF_FontLineSkip(font->plain), TTF_FontHeight(font->plain));
    const int line = std::max(skip + (outlined ? 2 * outline_width : 0), tallest);
    return line + std::max(1, skip / 8);
}

namespace {

/// The characters whose glyphs a font just opened must load: a few of the most common, each
/// only where the font maps it.
constexpr Uint32 font_probe[] = {'a', 'e', 'A', '0', '.'};

/// What is wrong with a font just opened, or nothing. The font library reads a font's tables
/// only as glyphs are drawn, so a damaged file can open well and fail on the first text. The
/// check stays cheap, for every font is opened at start-up: the font must map a printable ASCII
/// character (a damaged character map maps none) and the glyphs of `font_probe` must load (a
/// damaged glyph table fails on its first glyph). A glyph past these that fails later is named
/// where its text is drawn.
std::optional<std::string> damaged_font(TTF_Font* font) {
    bool any = false;
    for (Uint32 character = 0x20; character < 0x7F && !any; ++character)
        any = TTF_GlyphIsProvided32(font, character) != 0;
    if (!any)
        return std::string("it maps none of the printable ASCII characters");
    for (const Uint32 character : font_probe)
        if (auto damage = damaged_glyph(font, character))
            return damage;
    return std::nullopt;
}

} // namespace

SDL::Font_handle SDL::load_font(const std::string& file, int size, const std::string& named_by) {
    return m_fonts.get(file + "@" + std::to_string(size), [&] {
        const std::string cannot =
            named_by.empty() ? "Cannot load font " : named_by + ": cannot load the font ";
        Packaged_asset asset = Packaged_asset_manager::open(file, false);
        ORVANE_CHECK(asset, cannot + file + ": no such entry in the packages");
        TTF_Font* plain = TTF_OpenFontRW(asset.base(), 0, size);
        const std::optional<std::string> damage =
            plain == nullptr ? std::optional<std::string>(TTF_GetError()) : damaged_font(plain);
        if (damage) {
            // released first: a fatal handler may throw rather than end the process
            if (plain != nullptr)
                TTF_CloseFont(plain);
            asset.close();
            // the reader's place when it gave one, else the package that holds the font
            if (named_by.empty())
                Packaged_asset_manager::fail_in_entry(file, cannot + file + ": " + *damage);
            ORVANE_FAIL(cannot + Packaged_asset_manager::entry_name(file) + ": " + *damage);
        }
        auto* font = new Font_base;
        font->plain = plain;
        font->asset = asset;
        font->file = file;
        font->size = size;
        font->session = m_session;
        return font;
    });
}

namespace {

/// Whether `font` has a glyph for `character`: each character is asked of the font once in
/// its life.
bool font_has(SDL::Font_base& font, Uint32 character) {
    if (character < font.ascii_glyphs.size()) {
        signed char& known = font.ascii_glyphs[character];
        if (known == 0)
            known = TTF_GlyphIsProvided32(font.plain, character) ? 1 : -1;
        return known > 0;
    }
    const auto [at, added] = font.other_glyphs.try_emplace(character, false);
    if (added)
        at->second = TTF_GlyphIsProvided32(font.plain, character) != 0;
    return at->second;
}

/// Whether a text asks no glyph for `character`.
bool control(Uint32 character) { return character < 0x20 || character == 0x7F; }

} // namespace

bool SDL::has_every_glyph(const std::vector<Font_handle>& fonts, const std::string& text) {
    bool every = true;
    for_each_character(text, [&](Uint32 character) {
        if (every && !control(character))
            every = std::all_of(fonts.begin(), fonts.end(), [character](const Font_handle& font) {
                return font_has(*font, character);
            });
    });
    return every;
}

std::vector<std::string> SDL::missing_glyphs(const Font_handle& font, const std::string& text) {
    std::vector<std::string> missing;
    // each character of the text is looked at once, in the order it first comes
    std::array<bool, 128> asked{};
    std::vector<Uint32> asked_other;
    for_each_character(text, [&](Uint32 character) {
        if (control(character))
            return;
        if (character < asked.size()) {
            if (asked[character])
                return;
            asked[character] = true;
        } else {
            if (std::find(asked_other.begin(), asked_other.end(), character) != asked_other.end())
                return;
            asked_other.push_back(character);
        }
        if (!font_has(*font, character))
            missing.push_back(utf8_of(character));
    });
    return missing;
}

} // namespace Orvane::Third_party
