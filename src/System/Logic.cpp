#include <cstdlib>
#include <memory>
#include <string>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Animation.h>
#include <Orvane/Component/Debug.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Page.h>
#include <Orvane/Component/Path.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Logic.h>
#include <Orvane/System/Step_keywords.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/helpers.h>

namespace Orvane::System {

Logic::Logic(Content& content) : Base(content) {
    for (const Step_keyword& entry : step_keywords()) {
        const auto handler = step_handlers
                                 .emplace(entry.keyword,
                                          [this, &entry](const Arguments& args) {
                                              check_count(entry, args);
                                              return (this->*entry.play)(args);
                                          })
                                 .first;
        // a map's elements stay where they are while others are added
        played.push_back(&handler->second);
    }
    m_content.set<Component::Action>(Key::logic_action);
    m_content.set<Component::Action>(Key::notifications_action);
    m_content.set<Component::Simple<std::string>>(Key::narrator_color, "FFFFFF");
}

void Logic::check_count(const Step_keyword& keyword, const Arguments& args) {
    ORVANE_CHECK(keyword.takes(args.size()), std::string(keyword.count_message));
}

void Logic::unknown_keyword(const std::string& keyword) {
    ORVANE_FAIL(keyword + " is not a valid function");
}

namespace {

// Whether the store holds any component of `entity`.
bool holds_entity(const Content& content, const std::string& entity) {
    for (const auto& map : content)
        for (const auto& [key, c] : map)
            if (c->entity() == entity)
                return true;
    return false;
}

// A game item's component that the store lacks, said of the item: a step names items that
// exist in the game (the data system checks that), so one the store holds nothing of belongs
// to another room.
std::string in_authors_words(const Content& content, const std::string& message) {
    const std::string lookup = "Cannot find ";
    if (!startswith(message, lookup))
        return message;
    const std::string key = message.substr(lookup.size());
    const std::size_t colon = key.rfind(':');
    if (colon == std::string::npos || colon == 0 ||
        Component::Base::is_system_entity(key.substr(0, colon)))
        return message;
    const std::string entity = key.substr(0, colon);
    const std::string said = holds_entity(content, entity)
                                 ? entity + " has no " + key.substr(colon + 1)
                                 : entity + " is not in this room";
    return said + " (" + message + ")";
}

} // namespace

void Logic::Step_context::describe(std::string& file, int& line, std::string& message) const {
    const bool dialog =
        m_action.entity() == Key::logic_action.entity && !m_logic.dialog_in_play.empty();
    std::string where =
        dialog ? "in dialog " + m_logic.dialog_in_play : "in script " + m_action.id().str();
    if (!m_step.via().empty())
        where += ", func " + m_step.via();
    if (!m_action.file().empty() && m_step.line() > 0) {
        file = m_action.file();
        line = static_cast<int>(m_step.line());
    } else if (!m_action.file().empty()) {
        where += " (" + m_action.file() + ")";
    }
    message =
        where + ", step " + m_step.function() + ": " + in_authors_words(m_logic.m_content, message);
}

void Logic::warn_at_step(const std::string& message) {
    std::string file;
    int line = 0;
    std::string said = message;
    if (step_played)
        step_played->describe(file, line, said);
    if (!file.empty())
        said = file + ":" + std::to_string(line) + ": " + said;
    if (warned_at_steps.insert(said).second)
        warning(said);
}

namespace {

using Component::Action;

} // namespace

void Logic::launch_action(const std::shared_ptr<Action>& action) {
    // An action without steps has nothing to run: it ends where it is launched.
    if (action->size() > 0)
        action->launch();
}

void Logic::run() {
    now = m_content.value<Component::Simple<double>>(Fast_access_component::CLOCK_TIME);
    steps_in_frame.clear();

    update_debug_info(m_content.request<Component::Debug>(Fast_access_component::GAME_DEBUG));
    if (receive(Key::game_clear_notifications))
        clear_notifications(false);
    if (receive(Key::game_notify_end_achievements))
        notify_end_achievements();

    auto game_status = status();
    ORVANE_CHECK(game_status, "Cannot find Game:status");
    auto notifications = m_content.get<Action>(Key::notifications_action);

    // What stands still under a menu page: the menu system's record says when one opens and
    // closes; it is compared with what this system saw last
    if (auto record = m_content.request<Component::Simple<Page_record>>(Key::page_record)) {
        const Page_follower::Change change = m_page.follow(record->value());
        if (change.closed)
            page_closed(record->value().stood);
        if (change.opened)
            page_opened();
    }

    // Paused frame: only notifications end.
    if (game_status->is(Status::PAUSE, Status::IN_MENU) || signal(Key::game_reset)) {
        update_scheduled(notifications, false);
        return;
    }

    // Dialog frame: the dialog's own action waits for the choice, everything else goes on.
    if (game_status->is(Status::DIALOG)) {
        update_scheduled(notifications, false);
        m_content.walk("action", [&](const Content::Component_ptr& c) {
            if (c->entity() == "Character" || c->entity() == "Logic" ||
                c->entity() == "Notifications")
                return;
            if (auto action = Component::cast<Action>(c))
                update_scheduled(action, false);
        });
        run_actions(false);
        return;
    }

    const bool in_new_room = signal(Key::game_in_new_room);
    if (in_new_room) {
        reset_all_actions();
        game_status->pop();
    }
    if (receive(Key::skip_message_create))
        push_notification(locale_get("Skip_cutscene", "text"), 5.0);
    if (receive(Key::cancel_action))
        cancel_action();
    if (auto line = m_content.request<Component::Simple<std::string>>(Key::test_console_action))
        console_action(line);
    const bool skip_dialog = receive(Key::game_skip_dialog);

    m_content.walk("action", [&](const Content::Component_ptr& c) {
        if (c->entity() == "Character")
            return;
        if (auto action = Component::cast<Action>(c))
            update_scheduled(action, skip_dialog);
    });

    if (receive(Key::game_test)) {
        // no step asks for it: its end goes on Logic:action, not on the action stepped last
        current_action = nullptr;
        function_shake({std::to_string(random_double(0, 30)), std::to_string(random_double(0, 3))});
    }

    update_character_path();
    update_code();
    if (!in_new_room)
        update_follower();

    // Room entry: the action of the origin the room was entered from.
    if (auto origin =
            m_content.request<Component::Simple<std::string>>(Key::game_new_room_origin)) {
        const std::string o = origin->value();
        auto entry = m_content.get<Action>(o, "action");
        if (o == Key::saved_game_action.entity) {
            // The room's own save action runs after the save game's steps. Added before the
            // launch, so that a save game without steps of its own still runs it.
            const std::string room = value<Component::Simple<std::string>>(Key::game_current_room);
            if (m_content.request<Action>(room + "_save", "action"))
                entry->add(make_step("trigger", {room + "_save"}));
        }
        launch_action(entry);
        remove(Key::game_new_room_origin);
        emit(Key::game_new_room_loaded);
    }

    if (auto triggered = m_content.request<Action>(Key::character_triggered_action))
        update_action(triggered);

    const bool skip = skip_cutscene();
    run_actions(skip);
}

void Logic::run_actions(bool skip) {
    // Collecting changes nothing in the store: the live map is walked.
    for (const auto& [id, c] : m_content.components("action")) {
        if (id.entity() == "Character")
            continue;
        auto action = Component::cast<Action>(c);
        if (action && action->on())
            run_list.push_back(std::move(action));
    }

    while (!run_list.empty()) {
        std::shared_ptr<Action> action = std::move(run_list.front());
        run_list.pop_front();
        if (action->on() && action->size() == 0) {
            // Launched elsewhere without steps: it ends at once.
            action->stop();
            continue;
        }

        if (skip) {
            const bool unlocked = skip_to_unlock(action);
            end_scheduled(action);
            if (action->on() && unlocked)
                skip = false;
            if (!action->on())
                continue;
        }

        if (action->ready()) {
            while (action->on() && apply_next_step(action)) {
            }
            if ((action->on() || !action->scheduled().empty()) &&
                m_content.request<Action>(action->entity(), action->component()) != action)
                m_content.set<Component::Variable>(Key::finishing(action->entity()), "action",
                                                   action);
        }
    }
}

bool Logic::apply_next_step(std::shared_ptr<Action> action) {
    current_action = action;
    if (action->size() == 0) {
        action->stop();
        return false;
    }
    const Action::Step step = action->next_step();
    // a stop from here on names the script's file and the step's line
    const Step_context context(*this, *action, step);
    std::size_t& steps = steps_in_frame[action.get()];
    ORVANE_CHECK(++steps <= max_steps_per_frame,
                 "the script applied more than " + std::to_string(max_steps_per_frame) +
                     " steps in one frame: it never waits (a loop without a waiting step, or an "
                     "action that triggers itself)");
    if (const Step_keyword* entry = step.entry())
        return (*played[step_keyword_index(*entry)])(step.args());
    // no step of the table: one a test added, else a keyword the logic does not play
    auto handler = step_handlers.find(step.function());
    if (handler == step_handlers.end())
        unknown_keyword(step.function());
    return handler->second(step.args());
}

void Logic::update_action(std::shared_ptr<Action> triggered) {
    if (auto old = m_content.request<Action>(Key::character_action))
        end_replaced(old);

    launch_action(triggered);

    // The player who already stands at an exit leaves at once, without the walk.
    if (triggered->size() > 0 && endswith(triggered->entity(), "_goto") &&
        triggered->first_step().function() == "goto" &&
        triggered->last_step().function() == "load") {
        const std::string player = value<Component::Simple<std::string>>(Key::player_name);
        const Point p = m_content.get<Component::Position>(player, "position")->value();
        const Point q =
            m_content.get<Component::Position>(triggered->target_entity(), "position")->value();
        if (std::abs(p.X() - q.X()) <= 74 && std::abs(p.Y() - q.Y()) <= 29)
            triggered->next_step();
    }

    m_content.set<Component::Variable>(Key::character_action, triggered);
    remove(Key::character_triggered_action, true);
}

void Logic::cancel_action() {
    auto logic_action = m_content.get<Action>(Key::logic_action);
    auto cancelled = m_content.request<Action>(Key::character_action);
    if (!cancelled || cancelled == logic_action)
        return;
    end_scheduled(cancelled);
    cancelled->stop();
    remove(Key::character_action);
    if (auto player = m_content.request<Component::Simple<std::string>>(Key::player_name)) {
        const std::string id = player->value();
        remove(id, "path", true);
        emit(id, "stop_walking");
    }
}

void Logic::reset_all_actions() {
    // The lock's timers sit on Logic:action, whose schedule is emptied below.
    end_code_timers();
    m_content.walk("action", [&](const Content::Component_ptr& c) {
        if (auto action = Component::cast<Action>(c))
            action->stop();
    });
    remove(Key::character_action, true);
    remove(Key::character_triggered_action, true);
}

void Logic::run_bound_action(const std::string& id, int value) {
    std::shared_ptr<Action> action = m_content.request<Action>(id, std::to_string(value));
    if (!action)
        action = m_content.request<Action>(id, "default");
    if (!action)
        return;

    const std::string name = action->id().str();
    if (bound_chain.size() >= max_bound_depth) {
        std::string chain;
        for (const std::string& link : bound_chain)
            chain += link + " -> ";
        ORVANE_FAIL("Bound actions nest more than " + std::to_string(max_bound_depth) +
                    " deep (a bound action sets a value of its own chain): " + chain + name);
    }
    // Popped however the run ends, also when a test's fatal handler throws.
    struct Link {
        std::vector<std::string>& chain;
        ~Link() { chain.pop_back(); }
    } link{bound_chain};
    bound_chain.push_back(name);

    launch_action(action);
    // Every step in this call: a waiting step does not hold a bound action up.
    while (action->on())
        apply_next_step(action);
    // Not in the "action" map: kept there while what it scheduled has not ended.
    if (!action->scheduled().empty())
        m_content.set<Component::Variable>(Key::finishing(id + "_" + action->component()), "action",
                                           action);
}

} // namespace Orvane::System
