#include <array>
#include <memory>
#include <string>
#include <vector>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Animation.h>
#include <Orvane/Component/Debug.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Path.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Logic.h>
#include <Orvane/Utils/geometry.h>
#include <Orvane/Utils/helpers.h>

namespace Orvane::System {

namespace {

/// "true" when the character's head shows its right-facing row (row 0 of its first frame).
std::string facing(const Component::Animation& head) {
    return head.faces_right() ? "true" : "false";
}

/// The words of a console line, split at blanks.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string word;
    for (char c : line) {
        if (c == ' ' || c == '\t') {
            if (!word.empty())
                out.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        out.push_back(std::move(word));
    return out;
}

} // namespace

bool Logic::skip_cutscene() {
    auto game_status = status();
    // outside a cutscene the request is left for later, not consumed
    if (!game_status || !game_status->is(Orvane::Status::CUTSCENE))
        return false;
    if (!receive(Key::game_skip_cutscene))
        return false;

    clear_notifications(true);
    // the notices go with the scene, without fading over what it leads to (the End page)
    emit(Key::notifications_end_at_once);
    game_status->pop();

    // function_move removes the path of the walker it places: walk a snapshot of the walks
    m_content.walk("path", [&](const Content::Component_ptr& c) {
        const std::string id = c->entity();
        if (auto path = Component::cast<Component::Path>(c); path && path->size() > 0) {
            const Point last = (*path)[path->size() - 1];
            auto head = m_content.get<Component::Animation>(Key::head(id), "image");
            place_walker(id, last, facing(*head));
        }
        emit(id, "stop_walking");
        remove(c, true);
    });

    // the camera's shake, moves and rescales end where they would have ended played; the
    // shake first, so that a camera move under way has the last word
    if (auto shake = m_content.request<Component::Base>(Key::camera_shake)) {
        finish_timed_request(shake);
        remove(Key::camera_shake);
    }
    for (const char* name : {"move", "move60fps", "rescale", "rescale60fps"})
        m_content.walk(name, [&](const Content::Component_ptr& c) {
            finish_timed_request(c);
            remove(c, true);
        });

    if (auto change = m_content.request<Component::Array<double, 4>>(Key::camera_change_zoom)) {
        m_content.get<Component::Simple<double>>(Key::camera_zoom)->set(change->value()[1]);
        remove(Key::camera_change_zoom);
    }
    return true;
}

bool Logic::skip_to_unlock(const std::shared_ptr<Component::Action>& action) {
    current_action = action;
    while (action->on()) {
        const Component::Action::Step step = action->next_step();
        if (step.function() == "unlock")
            return true;
        // the step that ends the action is skipped too: its end state counts like the others'
        const Step_context context(*this, *action, step);
        skip_step(step);
    }
    return false;
}

void Logic::skip_step(const Component::Action::Step& step) {
    const Step_keyword* keyword = step.entry();
    // any other step has no end state of its own: it is dropped
    if (!keyword || !keyword->skip)
        return;
    check_count(*keyword, step.args());
    (this->*keyword->skip)(step.args());
}

void Logic::skip_move(const Arguments& args) {
    // a character is never moved over time: its fifth argument is its facing, kept
    const bool timed_item =
        args.size() == 5 && !m_content.request<Component::Simple<std::string>>(args[0], "color");
    function_move(timed_item ? Arguments(args.begin(), args.begin() + 4) : args);
}

void Logic::skip_move60fps(const Arguments& args) {
    // played, it changes the position only, never the depth
    m_content.get<Component::Position>(args[0], "position")
        ->set(Point(to_int(args[1]), to_int(args[2])));
}

void Logic::skip_rescale(const Arguments& args) { function_rescale({args[0], args[1]}); }

void Logic::skip_rescale60fps(const Arguments& args) { function_rescale({args[0], args[1]}); }

void Logic::skip_camera(const Arguments& args) {
    function_camera({args[0], args.size() > 1 ? args[1] : "0", "0"});
}

void Logic::skip_hide(const Arguments& args) {
    // a player's image selects nothing, yet its group hides it
    if (m_content.request<Component::Group>(args[0], "group") ||
        m_content.request<Component::Image>(args[0], "image"))
        function_hide(args);
}

void Logic::skip_set(const Arguments& args) { function_set(args); }

void Logic::skip_stop(const Arguments& args) { function_stop(args); }

void Logic::skip_zoom(const Arguments& args) { function_zoom({args[0]}); }

void Logic::skip_notify(const Arguments& args) {
    // an achievement earned in the scene is the player's, watched or skipped: unlocked,
    // recorded and announced; a notice of a text belongs to the scene and goes with it
    if (args.size() == 1)
        function_notify(args);
}

void Logic::skip_goto(const Arguments& args) {
    // walker and target as function_goto finds them
    std::string walker;
    Arguments rest = args;
    if (!args.empty() && m_content.request<Component::Base>(Key::head(args[0]), "image")) {
        walker = args[0];
        rest.erase(rest.begin());
    } else {
        walker = value<Component::Simple<std::string>>(Key::player_name);
    }

    Point target;
    if (rest.size() == 2) {
        target = Point(to_int(rest[0]), to_int(rest[1]));
    } else {
        std::string item;
        if (!rest.empty()) {
            item = rest[0];
        } else if (auto action = m_content.request<Component::Action>(Key::character_action)) {
            item = action->target_entity();
        }
        auto view = item.empty() ? nullptr : m_content.request<Component::Position>(item, "view");
        if (!view)
            return; // nowhere to walk to: the walk would not have started either
        target = view->value();
    }
    // played, a character that cannot walk stays where it is
    if (!can_walk(walker))
        return;
    place_walker(walker, target, "true");
}

void Logic::place_walker(const std::string& id, const Point& point, const std::string& right) {
    Arguments args{id, std::to_string(point.X()), std::to_string(point.Y())};
    if (auto z = m_content.request<Component::Simple<int>>(id, "z")) {
        // the five-argument form keeps the fixed depth; a "+" keeps its rescaling marker
        const bool rescaled = m_content.request<Component::Base>(id, "z_rescaled") != nullptr;
        args.push_back((rescaled && z->value() >= 0 ? "+" : "") + std::to_string(z->value()));
    }
    args.push_back(right);
    function_move(args);
}

void Logic::update_debug_info(std::shared_ptr<Component::Debug> debug) {
    if (!debug)
        return;
    if (debug->value()) {
        auto font = m_content.get<Component::Font>(Key::debug_font);
        auto image =
            m_content.set<Component::Image>("Debug", "image", font, "FFFFFF", debug->debug_str());
        image->z() = Config::Depth::TOPMOST;
        m_content.set<Component::Absolute_position>("Debug", "position", Point(0, 0));
    } else if (auto image = m_content.request<Component::Image>("Debug", "image")) {
        image->on() = false;
    }
}

void Logic::console_action(std::shared_ptr<Component::Simple<std::string>> line) {
    const std::vector<std::string> parts = line ? words(line->value()) : std::vector<std::string>{};
    // "info" names a component to look at in a debugger: nothing happens here
    if (!parts.empty() && parts[0] != "info" && step_handlers.count(parts[0])) {
        auto action = m_content.set<Component::Action>("Console", "action");
        action->add(make_step(parts[0], Arguments(parts.begin() + 1, parts.end())));
        action->launch();
    }
    remove(Key::test_console_action, true);
}

} // namespace Orvane::System
