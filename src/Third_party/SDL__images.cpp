/*
 * Loads packaged images into SDL textures, builds plain and composed images, and reads pixel
 * colours from surfaces. Each image is cut into tiles by Splitter, and each tile is decoded into a
 * shared scratch buffer before it becomes a texture. Highlight tiles and a bit mask are added to a
 * cached image only when a caller asks for them. Tiles are stored column by column (index = i * ny
 * + j), and the loaders and copy_tiles must all keep that order. m_live_textures counts every
 * non-null texture from the moment it is handed to an image until the image's deleter destroys it.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Assets/Splitter.h>
#include <Orvane/Third_party/SDL.h>
#include <Orvane/Utils/error.h>

namespace Orvane::Third_party {

// Rises by one for each non-null texture stored in an Image_base, and falls by one for each
// texture the deleter destroys, so it should read zero once every image is gone.
std::size_t SDL::m_live_textures = 0;

// Deleter for every image the manager owns: it destroys the non-null textures in both lists,
// keeping the count in step, before it frees the image. Null highlight entries are skipped, so
// they cost nothing.
Resource_manager<SDL::Image_base> SDL::m_images([](Image_base* image) {
    for (auto* textures : {&image->tiles, &image->highlights})
        for (SDL_Texture* texture : *textures)
            if (texture) {
                SDL_DestroyTexture(texture);
                --m_live_textures;
            }
    delete image;
});

// One-texture form of make_images; the texture or the highlight may be null, and only non-null
// ones are counted.
SDL::Image_base* SDL::make_image(SDL_Texture* texture, SDL_Texture* highlight, int width,
                                 int height) {
    return make_images({texture}, {highlight}, width, height);
}

// Takes over the given textures, adding only the non-null ones to m_live_textures; for example,
// two tiles and two null highlights add 2. The image records the current session.
SDL::Image_base* SDL::make_images(const std::vector<SDL_Texture*>& tiles,
                                  const std::vector<SDL_Texture*>& highlights, int width,
                                  int height) {
    auto* image = new Image_base;
    image->tiles = tiles;
    image->highlights = highlights;
    for (const auto* textures : {&tiles, &highlights})
        m_live_textures += std::size_t(std::count_if(textures->begin(), textures->end(),
                                                     [](SDL_Texture* t) { return t != nullptr; }));
    image->width = width;
    image->height = height;
    image->session = m_session;
    return image;
}

int SDL::width(const std::shared_ptr<Image_base>& image) { return image->width; }
int SDL::height(const std::shared_ptr<Image_base>& image) { return image->height; }

namespace {

std::string sdl_error() { return SDL_GetError(); }

// Names a tile for messages and package lookups: for example, ("a.png", 1, 2, true) gives
// "a.png.1x2.HL".
std::string tile_key(const std::string& file, unsigned int x, unsigned int y, bool highlight) {
    return file + "." + std::to_string(x) + "x" + std::to_string(y) + (highlight ? ".HL" : "");
}

/// Whether the renderer makes textures in `format` itself, with no conversion.
bool renderer_takes(Uint32 format) {
    // If the renderer cannot be queried, the format counts as unsupported, and load_tile takes the
    // slower surface path, which converts.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(SDL::m_renderer, &info) != 0)
        return false;
    return std::find(info.texture_formats, info.texture_formats + info.num_texture_formats,
                     format) != info.texture_formats + info.num_texture_formats;
}

/// Decodes tile (x, y) of a package image into `buffer` and makes a texture of it. The package
/// reader has checked every tile's size and its 4-byte pixel format against the tile rule.
SDL_Texture* load_tile(const std::string& file, unsigned int x, unsigned int y, bool highlight,
                       char* buffer) {
    // The tile's size comes from the whole image's size and its column and row, so it matches the
    // size the package reader checked.
    auto [image_w, image_h, format] = Packaged_asset_manager::image_info(file);
    auto tile = Splitter::rect(unsigned(image_w), unsigned(image_h), x, y);
    if (renderer_takes(format)) {
        // what SDL_CreateTextureFromSurface does for such a surface, without the surface: the
        // texture in the tile's own format, blended when the format has alpha
        Packaged_asset_manager::open(file, buffer, SDL::buffer_size, x, y, highlight);
        // Sizes are in pixels and the pitch is 4 bytes a pixel, which only holds because the
        // format is known to be 4 bytes wide. On failure this returns null and leaves the check to
        // the caller.
        SDL_Texture* texture = SDL_CreateTexture(SDL::m_renderer, format, SDL_TEXTUREACCESS_STATIC,
                                                 int(tile.w), int(tile.h));
        if (texture != nullptr) {
            SDL_UpdateTexture(texture, nullptr, buffer, int(tile.w) * 4);
            SDL_SetTextureBlendMode(texture, SDL_ISPIXELFORMAT_ALPHA(format) ? SDL_BLENDMODE_BLEND
                                                                             : SDL_BLENDMODE_NONE);
        }
        return texture;
    }
    // The surface wraps `buffer` instead of allocating, so the decoded pixels land in the same
    // scratch block as on the fast path.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(buffer, int(tile.w), int(tile.h), 32,
                                                              int(tile.w) * 4, format);
    ORVANE_CHECK(surface != nullptr, "Cannot create surface for " + tile_key(file, x, y, highlight) +
                                  " (" + sdl_error() + ")");
    SDL_LockSurface(surface);
    Packaged_asset_manager::open(file, surface->pixels, SDL::buffer_size, x, y, highlight);
    SDL_UnlockSurface(surface);
    // The texture gets its own copy of the pixels, so the surface, and with it the buffer, can be
    // reused at once.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(SDL::m_renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

bool has_highlights(const SDL::Image_base& image) {
    return std::any_of(image.highlights.begin(), image.highlights.end(),
                       [](SDL_Texture* t) { return t != nullptr; });
}

// Uses m_hbuffer so that highlight decoding never overwrites m_buffer. The list gets the same
// length as tiles and the same column-major order, so index i * ny + j names the same tile in
// both. A tile whose texture fails stays null and is not counted.
void load_highlights(const std::string& file, SDL::Image_base& image) {
    unsigned int nx = Splitter::nb_sub(unsigned(image.width));
    unsigned int ny = Splitter::nb_sub(unsigned(image.height));
    image.highlights.assign(image.tiles.size(), nullptr);
    std::size_t index = 0;
    for (unsigned int i = 0; i < nx; ++i)
        for (unsigned int j = 0; j < ny; ++j, ++index)
            if ((image.highlights[index] = load_tile(file, i, j, true, SDL::m_hbuffer)))
                ++SDL::m_live_textures;
}

void load_mask(const std::string& file, SDL::Image_base& image) {
    Bitmap_2 mask(std::size_t(image.width), std::size_t(image.height), false);
    std::string name = file + ".mask";
    Packaged_asset asset = Packaged_asset_manager::open(name, false);
    ORVANE_CHECK(asset, "Packaged asset " + name + " not found");
    ORVANE_CHECK(asset.size() == mask.size(),
                 "Packaged asset " + Packaged_asset_manager::entry_name(name) + " holds " +
                     std::to_string(asset.size()) + " bytes, expected " +
                     std::to_string(mask.size()));
    // The asset is closed before the length is checked, so it is released whether or not the read
    // came out whole.
    const std::size_t done = asset.read_whole(mask.data(), mask.size());
    asset.close();
    ORVANE_CHECK(done == mask.size(), "Packaged asset " + Packaged_asset_manager::entry_name(name) +
                                          " could not be read whole");
    image.mask = std::move(mask);
}

} // namespace

// The factory builds only the plain tiles, and a texture that fails is fatal. Highlights start as
// a full row of nulls, so the lists stay the same length.
SDL::Image_handle SDL::load_image(const std::string& file, bool with_mask, bool with_highlight) {
    Image_handle image = m_images.get(file, [&] {
        auto [w, h, format] = Packaged_asset_manager::image_info(file);
        (void)format;
        // Each dimension is split into nb_sub pieces; for example, nx = 2 and ny = 3 give six
        // tiles, in the order (0,0), (0,1), (0,2), (1,0) and so on.
        unsigned int nx = Splitter::nb_sub(unsigned(w));
        unsigned int ny = Splitter::nb_sub(unsigned(h));
        std::vector<SDL_Texture*> tiles;
        for (unsigned int i = 0; i < nx; ++i) {
            for (unsigned int j = 0; j < ny; ++j) {
                SDL_Texture* texture = load_tile(file, i, j, false, m_buffer);
                ORVANE_CHECK(texture != nullptr,
                      "Cannot create texture from " + file + " (" + sdl_error() + ")");
                tiles.push_back(texture);
            }
        }
        std::vector<SDL_Texture*> highlights(tiles.size(), nullptr);
        return make_images(tiles, highlights, w, h);
    });
    // the first user decides nothing for the others: what a later user needs is added
    if (with_highlight && !has_highlights(*image))
        load_highlights(file, *image);
    if (with_mask && image->mask.empty())
        load_mask(file, *image);
    return image;
}

// Returns the image with the factor its sides were divided by, so that a caller can stretch it
// back. The texture is filled with one colour, and a fully transparent rectangle (a == 0) also
// gets a white highlight that fades from its centre.
std::pair<SDL::Image_handle, double> SDL::create_rectangle(int width, int height, int r, int g,
                                                           int b, int a) {
    constexpr double max_pixels = 512.0 * 512.0;
    // a texture cannot be empty: a side of no length is one pixel long, and counts so below,
    // so that the other side can never take more than the scratch block holds
    int w = std::max(width, 1);
    int h = std::max(height, 1);
    double scale = 1.0;
    // Keeps the texture within 512 x 512 pixels' worth of the scratch block. For example, 1024 x
    // 1024 gives ceil(1048576 / 262144) = 4, so the sides become 256 x 256. The max() stops either
    // side from reaching zero.
    if (double(w) * double(h) > max_pixels) {
        scale = std::ceil(double(w) * double(h) / max_pixels);
        w = std::max(int(w / scale), 1);
        h = std::max(int(h / scale), 1);
    }

    // With these masks, the bytes of a pixel lie in memory as R, G, B, A on a little-endian host.
    SDL_Surface* surface = SDL_CreateRGBSurfaceFrom(m_buffer, w, h, 32, 4 * w, 0x000000FF,
                                                    0x0000FF00, 0x00FF0000, 0xFF000000);
    ORVANE_CHECK(surface != nullptr, "Cannot create rectangle surface (" + sdl_error() + ")");
    // the rows are packed (pitch 4 * w): one run of w * h pixels, which a plain fill writes
    // several times faster than SDL_FillRect
    std::fill_n(static_cast<Uint32*>(surface->pixels), std::size_t(w) * std::size_t(h),
                SDL_MapRGBA(surface->format, Uint8(r), Uint8(g), Uint8(b), Uint8(a)));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    ORVANE_CHECK(texture != nullptr, "Cannot create rectangle texture (" + sdl_error() + ")");

    SDL_Texture* highlight = nullptr;
    // The glow is built in m_hbuffer because m_buffer still holds the fill surface until it is
    // freed further down.
    if (a == 0) {
        SDL_Surface* glow = SDL_CreateRGBSurfaceFrom(m_hbuffer, w, h, 32, 4 * w, 0x000000FF,
                                                     0x0000FF00, 0x00FF0000, 0xFF000000);
        ORVANE_CHECK(glow != nullptr, "Cannot create rectangle surface (" + sdl_error() + ")");
        double half_w = w / 2.0;
        double half_h = h / 2.0;
        // each column's share of the distance to the centre, squared, computed once
        std::vector<double> column(static_cast<std::size_t>(w));
        for (int x = 0; x < w; ++x) {
            // Distance is measured from half_w, not (w - 1) / 2, and relative to half_w, so column
            // 0 has share 1. For example, w = 4 gives shares 1, 0.25, 0 and 0.25.
            const double dx = std::abs(x - half_w) / half_w;
            column[std::size_t(x)] = dx * dx;
        }
        auto row_at = [glow](int y) {
            return reinterpret_cast<Uint32*>(static_cast<char*>(glow->pixels) +
                                             std::ptrdiff_t(y) * glow->pitch);
        };
        for (int y = 0; y < h; ++y) {
            Uint32* row = row_at(y);
            // row y lies as far from the centre as row h - y: the same pixels
            if (2 * y > h) {
                std::copy_n(row_at(h - y), w, row);
                continue;
            }
            const double dy = std::abs(y - half_h) / half_h;
            const double row_share = dy * dy;
            // and column x as far as column w - x
            const int middle = w / 2;
            for (int x = 0; x <= middle && x < w; ++x) {
                const double d = column[std::size_t(x)] + row_share;
                // Alpha falls from 128 at the centre to 0 where the squared shares reach 1. For
                // example, with w = h = 4, row 2 and column 1 give d = 0.25 and alpha 96.
                const int alpha = int(std::max(0.0, 1 - d) * 128);
                // white at that opacity, in the byte order of the masks above
                row[x] = 0x00FFFFFFu | Uint32(alpha) << 24;
            }
            // Column x copies column w - x, which is at most middle and so already written.
            for (int x = middle + 1; x < w; ++x)
                row[x] = row[w - x];
        }
        highlight = SDL_CreateTextureFromSurface(m_renderer, glow);
        SDL_FreeSurface(glow);
    }
    // The fill surface is freed only here, after the glow is done, because both must not share a
    // buffer while it is in use.
    SDL_FreeSurface(surface);
    Image_handle image =
        m_images.make_single_base([&] { return make_image(texture, highlight, w, h); });
    return {image, scale};
}

namespace {

// Makes an ARGB render target cleared to fully transparent and leaves it as the renderer's target.
// Every later copy draws into it until the target is changed, so callers must copy right after
// creating it.
SDL_Texture* make_target(int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(SDL::m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    ORVANE_CHECK(texture != nullptr, "Cannot create composed texture (" + sdl_error() + ")");
    SDL_SetRenderTarget(SDL::m_renderer, texture);
    SDL_SetRenderDrawColor(SDL::m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(SDL::m_renderer);
    SDL_SetRenderDrawBlendMode(SDL::m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void copy_part(SDL_Texture* texture, int x, int y, int w, int h) {
    if (texture == nullptr)
        return;
    // parts never overlap: copied unblended, their translucent pixels keep colour and alpha
    // instead of being darkened once here and once more when the result is drawn
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // The texture's own blend mode is saved and put back after the copy, so other draws of the
    // same texture are not affected.
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // a part drawn faded earlier keeps its alpha modulation: compose copies it as it is
    SDL_SetTextureAlphaMod(texture, 255);
    // The whole texture is stretched into the given rectangle, which is the tile's or part's size
    // on the target.
    SDL_Rect target{x, y, w, h};
    SDL_RenderCopy(SDL::m_renderer, texture, nullptr, &target);
    SDL_SetTextureBlendMode(texture, mode);
}

// Copies a part's tiles (or its highlight tiles, entries may be null) each to its place, the
// part's top left corner at (x, y): one tile covers the whole part, several follow Splitter.
void copy_tiles(const SDL::Image_base& part, bool highlights, int x, int y) {
    const std::vector<SDL_Texture*>& textures = highlights ? part.highlights : part.tiles;
    if (part.tiles.size() <= 1) {
        copy_part(textures.empty() ? nullptr : textures[0], x, y, part.width, part.height);
        return;
    }
    const auto width = unsigned(part.width);
    const auto height = unsigned(part.height);
    std::size_t index = 0;
    for (unsigned int i = 0; i < Splitter::nb_sub(width); ++i)
        for (unsigned int j = 0; j < Splitter::nb_sub(height); ++j, ++index) {
            // A list shorter than the tile grid ends the copy early, and the remaining tiles are
            // left transparent.
            if (index >= textures.size())
                return;
            const Splitter::Rect tile = Splitter::rect(width, height, i, j);
            copy_part(textures[index], x + int(tile.x), y + int(tile.y), int(tile.w),
                      int(tile.h));
        }
}

} // namespace

// Lays the parts side by side from left to right, each part centred vertically. The width is the
// sum of the parts' widths and the height is the tallest part's height. For example, with height
// 10 a part 6 high is drawn at y = 2.
SDL::Image_handle SDL::compose(const std::vector<std::shared_ptr<Image_base>>& parts) {
    int total = 0;
    int height = 0;
    bool any_highlight = false;
    for (const auto& part : parts) {
        total += part->width;
        height = std::max(height, part->height);
        for (SDL_Texture* glow : part->highlights)
            any_highlight = any_highlight || glow != nullptr;
    }
    SDL_Texture* texture = make_target(total, height);
    int x = 0;
    for (const auto& part : parts) {
        copy_tiles(*part, false, x, (height - part->height) / 2);
        x += part->width;
    }
    SDL_Texture* highlight = nullptr;
    // A second target is made only if some part has a highlight. Parts without one leave their
    // area transparent there.
    if (any_highlight) {
        highlight = make_target(total, height);
        x = 0;
        for (const auto& part : parts) {
            copy_tiles(*part, true, x, (height - part->height) / 2);
            x += part->width;
        }
    }
    // Both targets have been drawn, so drawing goes back to the default target, and the new
    // textures are handed to a new image.
    SDL_SetRenderTarget(m_renderer, nullptr);
    return m_images.make_single_base([&] { return make_image(texture, highlight, total, height); });
}

// Reads an image that must be stored as a single tile, which is shown by tile (0, 0) having the
// whole image's size and format. The pixels go into a surface the caller owns, and the surface is
// freed when the last shared_ptr goes.
std::shared_ptr<SDL_Surface> SDL::load_surface(const std::string& file) {
    auto [w, h, format] = Packaged_asset_manager::image_info(file);
    std::string key = tile_key(file, 0, 0, false);
    auto [tw, th, tile_format] = Packaged_asset_manager::image_info(key);
    ORVANE_CHECK(tw == w && th == h && tile_format == format,
          "Image " + file + " is not stored as one tile and cannot be read as a surface");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    ORVANE_CHECK(surface != nullptr, "Cannot create surface for " + file + " (" + sdl_error() + ")");
    std::shared_ptr<SDL_Surface> result(surface, SDL_FreeSurface);

    int row = w * surface->format->BytesPerPixel;
    SDL_LockSurface(surface);
    // When the surface pads each row (for example, a 9-byte row with a pitch of 12), the packed
    // rows are read into a temporary block and copied row by row. Otherwise they are read straight
    // in.
    if (surface->pitch == row) {
        Packaged_asset_manager::open(file, surface->pixels,
                                     std::size_t(surface->pitch) * std::size_t(h), 0, 0, false);
    } else {
        // the stored rows are packed; the surface's rows are padded
        std::vector<char> packed(std::size_t(row) * std::size_t(h));
        Packaged_asset_manager::open(file, packed.data(), packed.size(), 0, 0, false);
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<char*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch,
                        packed.data() + std::ptrdiff_t(y) * row, std::size_t(row));
    }
    SDL_UnlockSurface(surface);
    return result;
}

// Returns the colour as 0x00BBGGRR: for example, r = 0x11, g = 0x22, b = 0x33 give 0x332211. Alpha
// is dropped, and a point outside the surface stops with an error.
std::uint32_t SDL::get_color(const std::shared_ptr<SDL_Surface>& surface, int x, int y) {
    ORVANE_CHECK(x >= 0 && y >= 0 && x < surface->w && y < surface->h,
          "Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside a surface of " +
              std::to_string(surface->w) + "x" + std::to_string(surface->h));
    SDL_LockSurface(surface.get());
    int bpp = surface->format->BytesPerPixel;
    const auto* p = static_cast<const Uint8*>(surface->pixels) +
                    std::ptrdiff_t(y) * surface->pitch + std::ptrdiff_t(x) * bpp;
    Uint32 pixel = 0;
    // The pixel value is built from its bytes, lowest byte first, using as many bytes as the
    // format has. Four bytes or more take the default case.
    switch (bpp) {
    case 1:
        pixel = p[0];
        break;
    case 2:
        pixel = Uint32(p[0]) | Uint32(p[1]) << 8;
        break;
    case 3:
        pixel = Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
        break;
    default:
        pixel = Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16 | Uint32(p[3]) << 24;
        break;
    }
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    SDL_UnlockSurface(surface.get());
    return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16;
}

// Fills `out` with one entry for each pixel of row y, in the same 0x00BBGGRR packing as get_color;
// out is resized to the surface's width.
void SDL::get_row_colors(const std::shared_ptr<SDL_Surface>& surface, int y,
                         std::vector<std::uint32_t>& out) {
    ORVANE_CHECK(y >= 0 && y < surface->h, "Row " + std::to_string(y) + " outside a surface of " +
                                               std::to_string(surface->w) + "x" +
                                               std::to_string(surface->h));
    out.resize(std::size_t(surface->w));
    SDL_LockSurface(surface.get());
    const SDL_PixelFormat* format = surface->format;
    const int bpp = format->BytesPerPixel;
    const auto* p = static_cast<const Uint8*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch;
    // Only unpaletted 4-byte formats with full 8-bit red, green and blue channels take the shift
    // path, because a channel with lost bits would need SDL_GetRGB's widening.
    if (bpp == 4 && format->palette == nullptr && format->Rloss == 0 && format->Gloss == 0 &&
        format->Bloss == 0) {
        // eight bits a channel: shifts alone give what SDL_GetRGB gives, without a call a pixel
        const Uint32 r_mask = format->Rmask, g_mask = format->Gmask, b_mask = format->Bmask;
        const int r_shift = format->Rshift, g_shift = format->Gshift, b_shift = format->Bshift;
        for (int x = 0; x < surface->w; ++x, p += 4) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, p, 4);
            // Each channel is masked and shifted down to bits 0 to 7. For example, in ARGB8888 the
            // red mask is 0x00FF0000 and the red shift is 16.
            out[std::size_t(x)] = ((pixel & r_mask) >> r_shift) |
                                  ((pixel & g_mask) >> g_shift) << 8 |
                                  ((pixel & b_mask) >> b_shift) << 16;
        }
        SDL_UnlockSurface(surface.get());
        return;
    }
    // The general path reads 1 to 4 bytes, low byte first, and lets SDL_GetRGB resolve palettes
    // and narrow channels.
    for (int x = 0; x < surface->w; ++x, p += bpp) {
        Uint32 pixel = p[0];
        if (bpp > 1)
            pixel |= Uint32(p[1]) << 8;
        if (bpp > 2)
            pixel |= Uint32(p[2]) << 16;
        if (bpp > 3)
            pixel |= Uint32(p[3]) << 24;
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        SDL_GetRGB(pixel, surface->format, &r, &g, &b);
        out[std::size_t(x)] = std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16;
    }
    SDL_UnlockSurface(surface.get());
}

} // namespace Orvane::Third_party
