#pragma once

// The view as the engine drew it, read back from the renderer, against the pictures the
// sample's generator made: screen points where an entry of the render list shows a flat part
// of its picture, and the colours expected there.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <Packer/Package_writer.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <Orvane/Component/Image.h>
#include <Orvane/Content.h>
#include <Orvane/System/Graphic.h>
#include <Orvane/Third_party/SDL.h>

#include "Sample_data.h"
#include "Sdl_fixture.h"

namespace Orvane::Test {

/// A pixel of a picture: its colour and its opacity.
struct Rgba {
    Rgb colour;
    int a = 255;
    bool operator==(const Rgba&) const = default;
};

/// The whole view as drawn, row by row.
struct Screen {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(1920 * 1080);
    Screen() {
        SDL_RenderReadPixels(Third_party::SDL::m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                             pixels.data(), 1920 * 4);
    }
    Rgb at(int x, int y) const {
        const std::uint32_t p = pixels[std::size_t(y) * 1920 + std::size_t(x)];
        return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)};
    }
};

/// A picture the sample's generator wrote, read from its staging folder.
struct Picture {
    Packer::Image image;
    explicit Picture(const std::string& file)
        : image(Packer::read_png(sample_stage() + "/" + file)) {}
    Rgba at(int x, int y) const {
        const unsigned char* p = &image.pixels[(std::size_t(y) * image.width + std::size_t(x)) * 4];
        return {{p[0], p[1], p[2]}, p[3]};
    }
    /// Opaque and of one colour over the pixels within `r` of (x, y) (3 x 3 by default): the
    /// sampling of a copy scaled down by at most r cannot change it.
    bool flat(int x, int y, int r = 1) const {
        if (x < r || y < r || x + r >= int(image.width) || y + r >= int(image.height))
            return false;
        const Rgba c = at(x, y);
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const Rgba o = at(x + dx, y + dy);
                if (o != c || o.a != 255)
                    return false;
            }
        return true;
    }
};

/// A screen point and the colour expected there.
struct Probe {
    int x;
    int y;
    Rgb expected;
};

inline const System::Graphic::Entry* find_entry(const System::Graphic::Render_list& list,
                                                const std::string& entity) {
    for (const auto& e : list)
        if (e.image->entity() == entity)
            return &e;
    return nullptr;
}

/// Which entries of a render list show nothing (a hit rectangle drawn fully transparent).
using Unseen_entry = std::function<bool(const System::Graphic::Entry&)>;

/// A cell of a picture as drawn: the cell (picture pixels, left, top, width, height) and the
/// screen rectangle it fills.
struct Shown {
    int u0, v0, width, height;
    double x0, y0, x1, y1;
};

/// Up to `count` screen points where `shown` shows a flat, opaque part of `picture` (over the
/// pixels within `flat_radius`, see Picture::flat) and no entry of the list after `drawn` covers
/// it (but those `unseen` names), spread over the visible part of the cell. `drawn` is the entry
/// drawn at that place in the list: the picture's own, or the one that carries it.
inline std::vector<Probe> probes_shown(const System::Graphic::Render_list& list,
                                       System::Graphic::Render_list::const_iterator drawn,
                                       const Shown& shown, const Picture& picture,
                                       std::size_t count, const Unseen_entry& unseen = {},
                                       int flat_radius = 1) {
    std::vector<Probe> out;
    const int left = std::max(0, int(shown.x0) + 2);
    const int top = std::max(0, int(shown.y0) + 2);
    const int right = std::min(1919, int(shown.x1) - 2);
    const int bottom = std::min(1079, int(shown.y1) - 2);
    const int step = std::max(7, std::min(right - left, bottom - top) / 9);
    for (int y = top; y <= bottom && out.size() < count; y += step) {
        for (int x = left; x <= right && out.size() < count; x += step) {
            // a later entry drawn there covers it, unless it is fully transparent
            const bool covered = std::any_of(drawn + 1, list.end(), [&](const auto& o) {
                return o.image->alpha() != 0 && !(unseen && unseen(o)) && x >= o.x0 - 2 &&
                       x <= o.x1 + 2 && y >= o.y0 - 2 && y <= o.y1 + 2;
            });
            if (covered)
                continue;
            // the picture pixel under the centre of screen pixel (x, y)
            const int u =
                shown.u0 + int((x + 0.5 - shown.x0) / (shown.x1 - shown.x0) * shown.width);
            const int v =
                shown.v0 + int((y + 0.5 - shown.y0) / (shown.y1 - shown.y0) * shown.height);
            if (!picture.flat(u, v, flat_radius))
                continue;
            out.push_back({x, y, picture.at(u, v).colour});
        }
    }
    return out;
}

/// A character's hit rectangle, drawn fully transparent, and the cursor: nothing a player sees
/// of the room.
inline Unseen_entry unseen_in(const Content& content) {
    return [&content](const System::Graphic::Entry& e) {
        const std::string& entity = e.image->entity();
        return entity == "Cursor" || (e.image->component() == "conditional_image" &&
                                      content.request<Component::Image>(entity + "_body", "image"));
    };
}

/// Up to `count` screen points where the entry of `entity` shows a flat, opaque part of its
/// picture (over the pixels within `flat_radius`, see Picture::flat) and no later entry of the
/// list covers it (but those `unseen` names), spread over the entry's visible part.
inline std::vector<Probe> probes(const System::Graphic::Render_list& list,
                                 const std::string& entity, const Picture& picture,
                                 std::size_t count, const Unseen_entry& unseen = {},
                                 int flat_radius = 1) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& e) { return e.image->entity() == entity; });
    if (it == list.end())
        return {};
    const auto& image = *it->image;
    return probes_shown(
        list, it,
        {image.xmin(), image.ymin(), image.width(), image.height(), it->x0, it->y0, it->x1, it->y1},
        picture, count, unseen, flat_radius);
}

/// The colour at each probe is the expected one, darkened by a black layer of opacity `black`.
inline void expect_probes(const Screen& screen, const std::vector<Probe>& points, int black = 0) {
    for (const Probe& p : points) {
        const Rgb got = screen.at(p.x, p.y);
        const auto dim = [&](int c) { return c * (255 - black) / 255; };
        SCOPED_TRACE("at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
        EXPECT_NEAR(got.r, dim(p.expected.r), 2);
        EXPECT_NEAR(got.g, dim(p.expected.g), 2);
        EXPECT_NEAR(got.b, dim(p.expected.b), 2);
    }
}

} // namespace Orvane::Test
