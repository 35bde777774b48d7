/*
 * Reads the interface section of the init file: the click and step sounds, and pictures that start
 * hidden. These cover the action circle, the PlayStation buttons, the menu background, logo,
 * arrows, ok and cancel marks, the menu buttons, and the locale-dependent support text and button.
 * The fast-forward icon is a conditional, and fast_forward_choice makes its choice from the game
 * status, the speed-up signal and the input mode. read_init calls this after read_locale, which
 * the support pictures need.
 */
#include <memory>
#include <string>

#include <Orvane/Component/Condition.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Music.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>

#include "File_IO__references.h"

namespace Orvane::System {

using Component::Collision_type;
using Third_party::Yaml;

namespace {

// Works like the init reader's list helper, but on the whole file: indexing item count-1 makes a
// shorter list stop with the reader's message.
const Yaml::Node& list(const Yaml& init, const std::string& key, std::size_t count) {
    const Yaml::Node& items = init[key].list();
    (void)items[count - 1];
    return items;
}

std::string interface_picture(const Yaml::Node& node) {
    return packaged_file(node, "images", "interface", "png");
}

std::string sound(const Yaml::Node& node) {
    return packaged_file(node, "sounds", "effects", "ogg");
}

} // namespace

// Gives the index of the Fast_forward alternative to show: 0 and 1 are the two fast_forward
// pictures, and 2 is the empty one. In a cutscene the index is 1 while speed-up is wanted and 2
// otherwise. Outside a cutscene, a touchscreen gets 0, and other modes get 0 while speed-up is
// wanted and 2 otherwise.
std::size_t File_IO::fast_forward_choice() const {
    const bool wanted = signal(Key::time_speedup_wanted);
    auto game_status = status();
    if (game_status && game_status->is(Status::CUTSCENE))
        return wanted ? 1 : 2;
    auto mode = m_content.request<Component::Simple<Input_mode>>(
        Fast_access_component::INTERFACE_INPUT_MODE);
    if (mode && mode->value() == TOUCHSCREEN)
        return 0;
    return wanted ? 0 : 2;
}

void File_IO::read_init_interface(const Yaml& init) {
    m_content.set<Component::Sound>("Click", "sound", sound(init["click_sound"]));
    m_content.set<Component::Sound>("Step", "sound", sound(init["step_sound"]));

    // Stores an interface picture switched off and returns it, so callers can set its origin or
    // depth.
    auto hidden_image = [this](const Store_key& key, const Yaml::Node& node, int z,
                               Collision_type collision, bool highlight) {
        auto image =
            m_content.set<Component::Image>(key, interface_picture(node), z, collision, highlight);
        image->on() = false;
        return image;
    };

    // circle[2] is left to read_init_cursor, which uses it as the selected cursor.
    const Yaml::Node& circle = list(init, "circle", 5);
    hidden_image(Key::left_circle_image, circle[0], 1, Collision_type::BOX, true);
    hidden_image(Key::right_circle_image, circle[1], 1, Collision_type::BOX, true);
    hidden_image(Key::white_left_circle_image, circle[3], 1, Collision_type::BOX, true);
    hidden_image(Key::white_right_circle_image, circle[4], 1, Collision_type::BOX, true);

    const Yaml::Node& playstation = list(init, "playstation", 4);
    const char* buttons[] = {"Playstation_triangle", "Playstation_square", "Playstation_cross",
                             "Playstation_circle"};
    for (int i = 0; i < 4; ++i)
        hidden_image({buttons[i], "image"}, playstation[i], 1, Collision_type::UNCLICKABLE, true);

    const Yaml::Node& fast_forward = list(init, "fast_forward", 2);
    // The chooser's function ignores the string it gets and returns fast_forward_choice().
    auto chooser = m_content.set<Component::Functional_conditional>(
        "Fast_forward", "image", [this](const std::string&) { return fast_forward_choice(); },
        "");
    for (int i = 0; i < 2; ++i) {
        auto image = std::make_shared<Component::Image>("Fast_forward", "image",
                                                        interface_picture(fast_forward[i]),
                                                        Config::FAST_FORWARD, Collision_type::BOX);
        // Both pictures hang from their top-right corner at (1900, 20) and are drawn with alpha
        // 64.
        image->set_relative_origin(1, 0);
        image->set_alpha(64);
        chooser->add(image);
    }
    // The null alternative, index 2, shows nothing.
    chooser->add(nullptr);
    m_content.set<Component::Absolute_position>("Fast_forward", "position", Point(1900, 20));

    auto background = hidden_image(Key::menu_background_image, init["menu_background"], 0,
                                   Collision_type::UNCLICKABLE, false);
    // The background is created at depth 0, then moved to the menu background's depth.
    background->z() = Config::MENU_BACKGROUND;
    background->set_relative_origin(0.5, 0.5);
    m_content.set<Component::Absolute_position>(Key::menu_background_position, Point(960, 540));

    hidden_image(Key::menu_logo_image, init["menu_logo"], 0, Collision_type::UNCLICKABLE, false);

    const Yaml::Node& arrows = list(init, "menu_arrows", 2);
    hidden_image(Key::menu_left_arrow_image, arrows[0], 0, Collision_type::UNCLICKABLE, false)
        ->set_relative_origin(0, 0.5);
    hidden_image(Key::menu_right_arrow_image, arrows[1], 0, Collision_type::UNCLICKABLE, false)
        ->set_relative_origin(1, 0.5);

    const Yaml::Node& oknotok = list(init, "menu_oknotok", 2);
    hidden_image({"Menu_ok", "image"}, oknotok[0], 0, Collision_type::UNCLICKABLE, false)
        ->set_relative_origin(0.5, 0.5);
    // the menus read the cancel picture under this name
    hidden_image({"Menu_canel", "image"}, oknotok[1], 0, Collision_type::UNCLICKABLE, false)
        ->set_relative_origin(0.5, 0.5);

    const Yaml::Node& menu_buttons = list(init, "menu_buttons", 2);
    hidden_image(Key::menu_main_button_image, menu_buttons[0], 1, Collision_type::BOX, false)
        ->set_relative_origin(0.5, 0.5);
    hidden_image(Key::menu_settings_button_image, menu_buttons[1], 1, Collision_type::BOX, false)
        ->set_relative_origin(0.5, 0.5);

    const Yaml::Node& support = list(init, "menu_support", 2);
    auto maker = [](const std::string& entity, int z, Collision_type collision) {
        return [entity, z, collision](const std::string& file) {
            auto image = std::make_shared<Component::Image>(entity, "image", file, z, collision);
            image->set_relative_origin(0.5, 0.5);
            image->on() = false;
            return image;
        };
    };
    // The support pictures use the entity names of their keys. The factory from maker builds each
    // picture centred and hidden, with the given depth and collision.
    const std::string text(Key::support_text_image.entity);
    const std::string button(Key::support_button_image.entity);
    load_locale_dependent_image(text, "image", interface_picture(support[0]),
                                maker(text, Config::MENU_TEXTS, Collision_type::UNCLICKABLE), true);
    load_locale_dependent_image(button, "image", interface_picture(support[1]),
                                maker(button, Config::MENU_BUTTONS, Collision_type::BOX), true);
}

} // namespace Orvane::System
