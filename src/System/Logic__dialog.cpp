/*
 * Drives dialogs and spoken lines. subfunction_trigger_dialog re-enters itself through the
 * "trigger" steps it adds. Each pass advances the dialog by a pick or a "continue", then queues
 * look, talk, signal and wait steps for a line, or publishes the choices. This repeats until the
 * dialog is over and its status is popped. say lays a text out as one image per line through
 * create_dialog, places the images near the speaker and records the line in m_line. function_talk
 * schedules when those images end. say_again_if_changed uses m_line to redo the lines on screen
 * when the locale or interface scale changes.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Dialog.h>
#include <Orvane/Component/Image.h>
#include <Orvane/Component/Position.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Component/Status.h>
#include <Orvane/Config.h>
#include <Orvane/Keys.h>
#include <Orvane/System/Logic.h>
#include <Orvane/System/Step_keywords.h>
#include <Orvane/Utils/Speech_layout.h>
#include <Orvane/Utils/View.h>
#include <Orvane/Utils/helpers.h>

namespace Orvane::System {

namespace {

using Component::Action;
using String = Component::Simple<std::string>;

/// Speech is drawn at three quarters of the interface scale.
double speech_scale() { return Config::interface_scale * 0.75; }

} // namespace

// Arguments are the dialog id and an optional mode. With one argument the dialog starts.
// "continue" reads a pending pick or moves to the next vertex. Any other second word, such as
// "no_next_continue", advances nothing and so goes straight to the choices.
bool Logic::subfunction_trigger_dialog(const Arguments& args) {
    // copied: the step's arguments live in the action whose steps are replaced below
    const std::string id = args.at(0);
    const bool cont = args.size() >= 2 && args[1] == "continue";
    auto dialog = m_content.get<Component::Dialog>(id, "dialog");
    auto act = m_content.get<Action>(Key::logic_action);
    dialog_in_play = id;
    // its schedule stays: what earlier steps put there (a lock's timers) still ends on time
    act->clear_steps();
    auto game_status = status();

    // At the start, an inventory status is dropped and LOCKED pushed. The dialog begins at a saved
    // position if one was loaded.
    if (args.size() < 2) {
        if (game_status->is(Status::IN_INVENTORY))
            game_status->pop();
        game_status->push(Status::LOCKED);
        if (auto saved =
                m_content.request<Component::Simple<int>>(Key::saved_game_dialog_position)) {
            const int vertex = saved->value();
            // A negative saved vertex gives a default handle, and any other gives the handle of
            // that index. The saved value is removed so it applies only once.
            dialog->init(vertex < 0 ? Component::Dialog::Vertex_handle()
                                    : Component::Dialog::Vertex_handle(std::size_t(vertex)));
            remove(Key::saved_game_dialog_position);
        } else {
            dialog->init();
        }
    } else if (auto choice = m_content.request<Component::Simple<int>>(Key::dialog_choice)) {
        const int n = choice->value();
        // The pick is removed as soon as it is read, so a later pass cannot use it again.
        remove(Key::dialog_choice);
        auto offered = m_content.request<Component::Vector<std::string>>(Key::dialog_choices);
        const std::size_t count = offered ? offered->value().size() : 0;
        // a pick outside the offered lines is dropped: the same choices come again below
        if (n >= 0 && std::size_t(n) < count) {
            if (dialog->is_displayed(n)) {
                // A one-argument talk step is said by the player, so the picked line is spoken
                // before the dialog moves on.
                act->add(make_step("talk", {offered->value()[std::size_t(n)]}));
                act->add(make_step("wait", {}));
            }
            // The text that next returns names a signal to emit, and an empty text means none.
            const std::string said = dialog->next(n);
            if (!said.empty())
                emit(said, "signal");
        }
    } else if (cont) {
        dialog->next();
    }

    bool ended = dialog->is_over();
    // For a line, a speaker other than the player or narrator gets a look step, and the follower
    // gets one naming itself and the speaker. Then come the talk step, an optional "notify" (for
    // names starting "ACH_") or "emit", a wait, and a trigger that comes back here.
    if (!ended && dialog->is_line()) {
        const auto [speaker, text] = dialog->line();
        const std::string player = value<String>(Key::player_name);
        if (speaker != player && speaker != Key::narrator)
            act->add(make_step("look", {speaker}));
        if (auto follower = m_content.request<String>(Key::follower_name)) {
            const std::string f = follower->value();
            if (speaker != f && speaker != Key::narrator)
                act->add(make_step("look", {f, speaker}));
        }
        act->add(make_step("talk", {speaker, text}));
        if (dialog->has_signal()) {
            const std::string g = dialog->signal();
            act->add(make_step(startswith(g, "ACH_") ? "notify" : "emit", {g}));
        }
        act->add(make_step("wait", {}));
        act->add(make_step("trigger", {id, "continue"}));
    } else if (!ended && act->size() > 0) {
        // the picked line is said first; the next choices come after it
        act->add(make_step("trigger", {id, "no_next_continue"}));
    } else if (!ended) {
        // The position is stored as an int, a default handle included. The pushed DIALOG status
        // and the stored choices wait for a pick, which the queued "continue" then reads from
        // dialog_choice.
        std::vector<std::string> lines;
        dialog->get_choices(lines, m_content);
        // For example, a vertex whose choices are all filtered out by get_choices ends the dialog.
        if (lines.empty()) {
            // nothing to pick: the dialog ends here rather than wait for good
            ended = true;
        } else {
            m_content.set<Component::Simple<int>>(Key::game_dialog_position,
                                                  static_cast<int>(std::size_t(dialog->current())));
            game_status->push(Status::DIALOG);
            m_content.set<Component::Vector<std::string>>(Key::dialog_choices, lines);
            act->add(make_step("trigger", {id, "continue"}));
            m_content.set<String>(Key::game_current_dialog, id);
        }
    }

    if (ended) {
        // One status is popped. The character of the exit vertex, if not empty, names an action to
        // run.
        game_status->pop();
        const std::string end = dialog->graph().vertex(dialog->vertex_out()).character;
        if (!end.empty()) {
            // the end action takes over at once: a picked line leading here is not said
            act->clear_steps();
            auto end_action = m_content.get<Action>(end, "action");
            launch_action(end_action);
            // The end action joins run_list, and no stored steps are left behind.
            run_list.push_back(end_action);
            return false;
        }
    }

    if (act->size() > 0)
        m_content.set<Component::Variable>(Key::character_triggered_action, act);
    return false;
}

void Logic::create_dialog(const std::string& id, const std::string& text,
                          std::vector<std::shared_ptr<Component::Image>>& images) {
    // Old line images are removed from index 0 up until the first one missing.
    for (std::size_t n = 0; remove(Key::comment(n), "image", true); ++n) {
    }
    m_content.set<Component::Simple<double>>(Key::dialog_creation_time, now);

    // The widest line allowed follows the interface scale, and the text is cut into lines that fit
    // it at the speech scale.
    const int widest = Speech::max_line_width(value<Component::Simple<int>>(Key::interface_scale));
    const double s = speech_scale();
    auto font = m_content.get<Component::Font>(Key::dialog_font);
    const std::string color = value<String>(id, "color");

    const std::vector<std::string> lines =
        Speech::split_lines(text, Speech::line_cuts(text, s, widest));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto image =
            m_content.set<Component::Image>(Key::comment(i), "image", font, color, lines[i], true);
        image->set_scale(s);
        // Each line is centred on its origin, so the placement below gives line centres.
        image->set_relative_origin(0.5, 0.5);
        image->z() = Config::Depth::DIALOG_LINES;
        images.push_back(image);
    }
}

std::vector<std::shared_ptr<Component::Image>>
Logic::say(const std::string& speaker, const std::string& key, std::string* shown) {
    const std::string player = value<String>(Key::player_name);
    std::string text = locale(key);
    if (speaker == Key::narrator)
        text = "*" + text + "*";
    if (shown)
        *shown = text;

    std::vector<std::shared_ptr<Component::Image>> images;
    create_dialog(speaker, text, images);

    // The narrator speaks above the player.
    const std::string placed = speaker == Key::narrator ? player : speaker;
    const View view = camera_view(m_content);
    Point anchor;
    // A relative label is an offset from the speaker's position, scaled by the body picture.
    // Position (400, 300), offset (0, -120) and body scale 0.5 give (400, 240) before conversion
    // to screen.
    if (auto relative = m_content.request<Component::Position>(placed, "relative_label")) {
        auto body = m_content.request<Component::Image>(Key::body(placed), "image");
        const double b = body ? body->scale() : 1.0;
        const Point p = m_content.get<Component::Position>(placed, "position")->value();
        const Point r = relative->value();
        anchor = view.to_screen(Point(p.x() + r.x() * b, p.y() + r.y() * b), false);
    } else {
        // A speaker with no label of its own speaks from the player's label.
        auto label = m_content.request<Component::Position>(speaker, "label");
        if (!label)
            label = m_content.get<Component::Position>(player, "label");
        anchor = view.to_screen(label->value(), label->is_interface());
    }

    const double s = speech_scale();
    std::vector<int> widths;
    for (const auto& image : images)
        widths.push_back(image->width());
    const int step = m_content.get<Component::Font>(Key::dialog_font)->line_step(true, images);
    // When the lines do not fit, place_lines returns a shrink factor, and every image is rescaled
    // to the speech scale times it.
    const Speech::Placement placement = Speech::place_lines(anchor, widths, s, step);
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (placement.shrink != 1)
            images[i]->set_scale(s * placement.shrink);
        m_content.set<Component::Absolute_position>(Key::comment(i), "position",
                                                    Point(placement.x, placement.y[i]), true);
    }

    // what the line was said in, so that it can be said again in another language or size
    auto current = m_content.request<String>(Fast_access_component::GAME_CURRENT_LOCALE);
    // m_line keeps the first image, speaker, key, locale and interface scale. say_again_if_changed
    // compares against these.
    m_line = {images.empty() ? nullptr : images.front(), speaker, key,
              current ? current->value() : std::string(),
              m_content.value<Component::Simple<int>>(Key::interface_scale, 0)};
    return images;
}

// Forms are {key} for the player, {speaker, key}, or {speaker, key, seconds}. A speaker written as
// Key::player is replaced by the current player's name.
bool Logic::function_talk(const Arguments& args) {
    // "Player" stands for whoever the player is, as in a function written for any of them
    const std::string speaker =
        args.size() == 1 || args[0] == Key::player ? value<String>(Key::player_name) : args[0];
    std::string text;
    const std::vector<std::shared_ptr<Component::Image>> images =
        say(speaker, args.size() == 1 ? args[0] : args[1], &text);

    const std::size_t bytes = text.size();
    // Without explicit seconds, the time comes from the text's byte count and the dialog_speed
    // setting.
    const double lifetime = Speech::line_lifetime(
        args.size() == 3
            ? to_double(args[2])
            : Speech::reading_time(bytes, value<Component::Simple<int>>(Key::dialog_speed)));

    // Line ends go on the running action if there is one, otherwise on the logic action, so they
    // end with the script that said them.
    auto on = current_action ? current_action : m_content.get<Action>(Key::logic_action);
    for (const auto& image : images)
        on->schedule(now + lifetime, Action::Kind::line, image);

    // Only a speaker with a head has a mouth to move: the narrator, or a character whose
    // pictures are not loaded, has none.
    if (m_content.request<Component::Base>(Key::head(speaker), "image")) {
        emit(speaker, "start_talking");
        // The talking time also comes from the byte count, apart from the line's lifetime.
        on->schedule(now + Speech::talking_time(bytes), Action::Kind::stop_talking,
                     std::make_shared<Component::Signal>(speaker, "stop_talking"));
    }
    return true;
}

void Logic::say_again_if_changed() {
    auto first = m_content.request<Component::Image>(Key::comment_0_image);
    // Only lines that say made and that are still the first comment image are redone.
    if (!first || first != m_line.first.lock())
        return;
    auto current = m_content.request<String>(Fast_access_component::GAME_CURRENT_LOCALE);
    const std::string language = current ? current->value() : std::string();
    const int size = m_content.value<Component::Simple<int>>(Key::interface_scale, 0);
    if (language == m_line.language && size == m_line.size)
        return;

    // the lines on screen, and where their end is scheduled
    std::vector<std::shared_ptr<Component::Base>> old;
    // Lines are collected from index 0 until the first one missing.
    for (std::size_t n = 0;; ++n) {
        auto line = m_content.request<Component::Base>(Key::comment(n), "image");
        if (!line)
            break;
        old.push_back(line);
    }
    Action* holder = nullptr;
    double end = 0;
    // The first held action with a line entry for the first old image holds the lines, and that
    // entry's time is their end.
    for_each_held_action([&](Action& action) {
        for (const Action::Scheduled& item : action.scheduled())
            if (!holder && item.kind == Action::Kind::line && item.component == old.front()) {
                holder = &action;
                end = item.time;
            }
    });
    // a line that no schedule ends is left as it is: said again, it would stay for good
    if (!holder)
        return;

    // said again, in the language and at the size chosen, for the time it had left; it has
    // been up as long as before
    const double made = m_content.value<Component::Simple<double>>(Key::dialog_creation_time, 0.0);
    const Line_said said = m_line;
    const std::vector<std::shared_ptr<Component::Image>> lines = say(said.speaker, said.key);
    // say resets the creation time, so the first one is put back.
    m_content.set<Component::Simple<double>>(Key::dialog_creation_time, made);
    // Each old line's entry gets the new image at the same index and keeps its time. Three old
    // lines and two new drop the third entry, while two old and three new schedule the third at
    // the shared end below.
    holder->revise_scheduled(
        [&](const Action::Scheduled& item) -> std::optional<Action::Scheduled> {
            const auto was = std::find(old.begin(), old.end(), item.component);
            if (item.kind != Action::Kind::line || was == old.end())
                return item;
            const std::size_t n = std::size_t(was - old.begin());
            if (n >= lines.size())
                return std::nullopt;
            return Action::Scheduled{item.time, lines[n], item.kind};
        });
    for (std::size_t n = old.size(); n < lines.size(); ++n)
        holder->schedule(end, Action::Kind::line, lines[n]);
}

} // namespace Orvane::System
