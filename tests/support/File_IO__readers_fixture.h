#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Animation.h>
#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Ground_map.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Inventory.h>
#include <Orvane/Component/Music.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Content.h>
#include <Orvane/Engine.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/Third_party/SDL.h>
#include <Orvane/Third_party/SDL_mixer_ext.h>

#include "Packages.h"
#include "Sdl_fixture.h"
#include "Temp_pref_folder.h"
#include "Text.h"

namespace Orvane::Test {

using Files = std::map<std::string, std::string>;

/// A real data system over a store holding what the engine files before any room (its fixed
/// components), the logic action, the input mode, the dialog font and
/// a loading callback that counts its calls.
class Room_reader : public ::testing::Test {
  protected:
    void SetUp() override {
        int width = 1920;
        int height = 1080;
        sdl.init(width, height, false);
        Engine::create_fixed_components(content);
        content.set_fac<Component::Simple<Input_mode>>(Fast_access_component::INTERFACE_INPUT_MODE,
                                                       "Interface", "input_mode",
                                                       Input_mode::MOUSE);
        // a single-language game
        content.set<Component::Vector<std::string>>("Game", "available_locales",
                                                    std::vector<std::string>{"en_US"});
        content.set<Component::Simple<std::string>>("Game", "current_locale", "en_US");
        content.set<Component::Action>("Logic", "action");
        content.set<Component::Simple<std::function<void()>>>(
            "Game", "loading_callback", std::function<void()>([this] { ++callbacks; }));
        fixtures_packed();
    }

    /// The pictures, sounds, graph files and font that the fixtures name.
    static std::vector<Packer::Entry> fixture_entries() {
        std::vector<Packer::Entry> entries;
        const std::pair<const char*, Packer::Image> pictures[] = {
            {"images/backgrounds/quay.png", test_image(64, 32)},
            {"images/objects/door.png", test_image(40, 80)},
            {"images/objects/lamp.png", test_image(120, 30)},
            {"images/inventory/key.png", test_image(20, 10)},
            {"images/objects/key.png", test_image(30, 16)},
            {"images/masks/door.png", test_image(40, 80)},
            {"images/windows/map.png", test_image(100, 50)},
            {"images/windows/pad.png", test_image(80, 60)},
            {"images/animations/gull.png", test_image(160, 40)},
            {"images/scenery/crane.png", test_image(50, 100)},
            {"images/scenery/crane_up.png", test_image(60, 110)},
            // French variants, used where the game offers French
            {"images/scenery/crane.fr_FR.png", test_image(54, 100)},
            {"images/scenery/crane_up.fr_FR.png", test_image(64, 110)},
            {"images/characters/mara_idle.png", test_image(900, 700)},
            {"images/characters/mara_walk.png", test_image(160, 160)},
            {"images/characters/mara_head.png", test_image(60, 40)},
            {"images/characters/mara_mouth.png", test_image(110, 20)},
        };
        for (const auto& [key, image] : pictures)
            entries.push_back(image_entry(key, image));
        // the size of the quay background, and half of it (a map of the wrong size)
        const std::tuple<const char*, unsigned, unsigned> maps[] = {
            {"images/backgrounds/quay_map.png", 64, 32},
            {"images/backgrounds/tower_map.png", 64, 32},
            {"images/backgrounds/small_map.png", 32, 16},
        };
        for (const auto& [map, width, height] : maps) {
            Packer::Image floor{width, height,
                                std::vector<unsigned char>(std::size_t(width) * height * 4, 0)};
            for (std::size_t i = 0; i < floor.pixels.size(); i += 4)
                floor.pixels[i + 3] = 255;
            entries.push_back(image_entry(map, floor));
            entries.push_back(Packer::ground_graph_entry(map, floor));
        }
        for (const char* sound :
             {"sounds/effects/bell.ogg", "sounds/musics/sea.ogg", "sounds/musics/gulls.ogg"})
            entries.push_back(raw_entry(sound, ogg_bytes()));
        // a music file that holds no OGG data
        entries.push_back(raw_entry("sounds/musics/ticking.ogg", "RIFF....WAVEfmt not OGG"));
        entries.push_back(raw_entry("fonts/DejaVuSans.ttf", file_bytes(font_path)));
        return entries;
    }

    /// fixture_entries() and their packages, made once for the process: in SetUp, so that the
    /// children that death tests fork find them made.
    static const std::pair<std::vector<Packer::Entry>, Packer::Package_set>& fixtures_packed() {
        static const std::pair<std::vector<Packer::Entry>, Packer::Package_set> made = [] {
            std::vector<Packer::Entry> entries = fixture_entries();
            Packer::Package_set packages = Packer::build(entries);
            return std::make_pair(std::move(entries), std::move(packages));
        }();
        return made;
    }

    /// The packages of fixture_entries() and `data`. Those that no entry of `data` goes into
    /// are packed once for the process and copied: packing the pictures anew took about half
    /// of a reader test's time.
    static Packer::Package_set packed_with_fixtures(const std::vector<Packer::Entry>& data) {
        const auto& [fixtures, packed] = fixtures_packed();
        auto package_of = [](const Packer::Entry& e) {
            return e.package >= 0 ? std::size_t(e.package) : Packer::package_for(e.key);
        };
        std::set<std::size_t> anew;
        for (const Packer::Entry& e : data)
            anew.insert(package_of(e));
        std::vector<Packer::Entry> entries;
        for (const Packer::Entry& e : fixtures)
            if (anew.count(package_of(e)))
                entries.push_back(e);
        entries.insert(entries.end(), data.begin(), data.end());
        const Packer::Package_set built = Packer::build(entries);
        Packer::Package_set packages = packed;
        for (std::size_t id : anew)
            packages[id] = built[id];
        return packages;
    }

    /// Packs the pictures, sounds and graph files that the fixtures name, and `files` as
    /// data files (key: path under data/, without ".yaml").
    void pack(const Files& files) {
        std::vector<Packer::Entry> data;
        for (const auto& [name, text] : files)
            data.push_back(raw_entry("data/" + name + ".yaml", text));
        load_packages(packed_with_fixtures(data));
        if (!content.request<Component::Font>("Dialog", "font"))
            content.set<Component::Font>("Dialog", "font", "fonts/DejaVuSans.ttf", 80);
    }

    /// Reads one item file of the kind after packing it.
    void read(const std::string& kind, const std::string& name, const std::string& text,
              Files more = {}) {
        more[kind + "/" + name] = text;
        pack(more);
        file_io.read_item_file(kind, name);
    }

    std::string string_of(const std::string& e, const std::string& c) {
        auto s = content.request<Component::Simple<std::string>>(e, c);
        return s ? s->value() : "<none>";
    }

    Temp_pref_folder pref;
    Third_party::SDL sdl;
    /// Open from the start; a table of death tests closes it, whose audio thread would keep
    /// its rows from forking (Forked_death_tests), and opens one in each row.
    std::optional<Third_party::SDL_mixer_ext> mixer{std::in_place};
    Content content;
    System::File_IO file_io{content};
    int callbacks = 0;
};

} // namespace Orvane::Test
