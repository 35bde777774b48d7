#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <Orvane/Component/Base.h>

namespace Orvane::System {
struct Step_keyword;
} // namespace Orvane::System

namespace Orvane::Component {

/// A script: an ordered list of steps (a keyword and its string arguments) with a cursor, and
/// a time-ordered schedule of the effects that running steps started and that still have to
/// end. The meaning of keywords and times belongs to the logic system.
class Action : public Base {
  public:
    /// One step of a script, with where its author wrote it and the entry of its keyword in
    /// the logic system's step keyword table.
    class Step {
      public:
        /// A step of keyword `function` whose entry in the logic system's step keyword table
        /// is `entry`, given by the step's maker, which found it (null: none).
        Step(std::string function, std::vector<std::string> args,
             const System::Step_keyword* entry, std::size_t line = 0, std::string via = {});

        const std::string& function() const { return m_function; }
        const std::vector<std::string>& args() const { return m_args; }
        /// The entry of the keyword in the step keyword table (System::step_keywords()), found
        /// once by the step's maker; null for a keyword the logic system has no step for (a
        /// misspelling, a "func" call kept as written, the markers "skip" and "include").
        const System::Step_keyword* entry() const { return m_entry; }
        /// The line of the script's file (see Action::file) that holds the step, or the "func"
        /// call that brought it; 0 for a step the engine made.
        std::size_t line() const { return m_line; }
        /// The function (or the chain of calls "a -> b") whose steps the step comes from, as
        /// the script's author called it; empty for a step written in the script itself.
        const std::string& via() const { return m_via; }
        /// "keyword:[a, b]"; "keyword:[]" without arguments.
        std::string to_string() const;

      private:
        std::string m_function;
        std::vector<std::string> m_args;
        std::size_t m_line;
        std::string m_via;
        const System::Step_keyword* m_entry;
    };

    /// What a scheduled item is, said by the step that schedules it: the logic system decides
    /// by the kind alone what an item does when it falls due, when its action is cancelled or
    /// replaced, when a spoken line is skipped and while a menu page stands.
    enum class Kind : unsigned char {
        walk,           ///< time 0: a walk (a Path), lasting while it is its walker's path
        animation,      ///< time 0: a non-looping animation, lasting until its last frame
        line,           ///< a line of a speech bubble (its text image), removed at its end
        stop_talking,   ///< the speaker's stop_talking signal, stored when the mouth stops
        wait,           ///< the end of a "wait": dropped, which lets its action go on
        frame_request,  ///< a move or rescale played at 12 frames a second: at its end its item
                        ///< is put at the end values, and the request removed
        frame_end,      ///< the signal that holds a script until a frame_request ends
        screen_request, ///< a request played every display frame (a 60-fps move or rescale,
                        ///< a shake): at its end its item is put at the end values, and the
                        ///< request removed
        screen_end, ///< the marker that holds a script until what plays every display frame ends
                    ///< (a 60-fps move or rescale, a fade, a timed camera move or zoom): stored
                    ///< when due if it is a signal
        animation_stop, ///< the stop_animation signal that ends a character's own animation
        notification,   ///< a notification's end: the interface takes its banner away
        lock_flash,     ///< the signal that ends the flash of a code lock's pressed button
        lock_result,    ///< a code lock's result picture, removed at its end
        lock_quit,      ///< the signal that closes a solved code lock
        signal,         ///< any other signal, stored when due
        component,      ///< any other component, removed when due
    };

    /// One item of the schedule: when it falls due, the component it stores or ends, and its
    /// kind.
    struct Scheduled {
        double time = 0;
        std::shared_ptr<Base> component;
        Kind kind = Kind::component;

        /// By time, then by component identity (the kind follows the component).
        friend bool operator<(const Scheduled& a, const Scheduled& b) {
            if (a.time != b.time)
                return a.time < b.time;
            return std::less<const Base*>()(a.component.get(), b.component.get());
        }
    };
    /// Ordered by time, then by component identity; an item of the same time and component is
    /// held once.
    using Schedule = std::set<Scheduled>;

    Action(const std::string& entity, const std::string& component) : Base(entity, component) {}

    std::string str_name() const override { return "Action"; }
    /// "\n * " and the step's text for each step in order; empty without steps.
    std::string str_value() const override;

    /// Appends `step`, made (and checked) by its maker; the cursor and the on flag do not
    /// change.
    void add(Step step);
    /// Removes every step, switches the action off and empties the schedule.
    void clear();
    /// Removes every step and switches the action off; the schedule is kept, so that what
    /// earlier steps scheduled still fires or ends on time.
    void clear_steps();
    /// Switches the action on at its first step; the schedule is kept.
    void launch();
    /// Switches the action off and empties the schedule; the steps and cursor are kept.
    void stop();
    bool on() const { return m_on; }

    std::size_t size() const { return m_steps.size(); }
    /// The game file its steps were read from, named by fatal messages about them; empty for
    /// a script the engine makes itself.
    const std::string& file() const { return m_file; }
    void set_file(const std::string& file) { m_file = file; }
    std::vector<Step>::const_iterator begin() const { return m_steps.begin(); }
    std::vector<Step>::const_iterator end() const { return m_steps.end(); }
    /// First and last steps of a script that has any (fatal on an empty one).
    const Step& first_step() const;
    const Step& last_step() const;

    /// Hands out the step under the cursor and advances. A "skip" step, every step after it
    /// up to the next "include" and that "include" are passed over in the same call. The step
    /// handed out last switches the action off. Fatal ("Trying to access step ...") when no
    /// step is left to hand out, including a "skip" with no later "include". The step is
    /// handed out by value: its handler may clear or refill this very action (a dialog
    /// rewrites the script it runs from), which would leave a reference dangling.
    Step next_step();

    /// Adds (time, component) of that kind to the schedule unless the same time and component
    /// are there. A time that is not a number is fatal.
    void schedule(double time, Kind kind, std::shared_ptr<Base> component);
    const Schedule& scheduled() const { return m_scheduled; }
    /// Empties the schedule; nothing else changes.
    void reset_scheduled() { m_scheduled.clear(); }
    /// Keeps the entries for which keep returns true. Holds the action back from now on,
    /// unless an entry of the kind wait is dropped, which releases it.
    void update_scheduled(const std::function<bool(const Scheduled&)>& keep);
    /// Puts in place of each entry the entry `revise` gives for it (the same one: it stays;
    /// none: it goes), such as the same item later or drawn anew. Whether the action is held
    /// back does not change.
    void revise_scheduled(const std::function<std::optional<Scheduled>(const Scheduled&)>& revise);
    /// True when the schedule is empty or the action is not held back.
    bool ready() const { return m_scheduled.empty() || !m_hold; }

  private:
    [[noreturn]] void past_the_end() const;

    std::vector<Step> m_steps;
    std::string m_file;
    Schedule m_scheduled;
    std::size_t m_step_index = 0;
    bool m_on = false;
    bool m_hold = false;
};

} // namespace Orvane::Component
