/*
 * Holds an action as a list of steps handed out one at a time, plus a time-ordered schedule of
 * components. launch switches the action on and rewinds to the first step; next_step then returns
 * steps in order, passing over "skip" to "include" runs, and switches the action off when it
 * returns the last one. stop and clear switch it off and drop the schedule, which update_scheduled
 * filters and revise_scheduled rebuilds.
 */
#include <cmath>
#include <utility>

#include <Orvane/Component/Action.h>
#include <Orvane/Utils/error.h>

namespace Orvane::Component {

Action::Step::Step(std::string function, std::vector<std::string> args,
                   const System::Step_keyword* entry, std::size_t line, std::string via)
    : m_function(std::move(function)), m_args(std::move(args)), m_line(line),
      m_via(std::move(via)), m_entry(entry) {}

std::string Action::Step::to_string() const {
    std::string out = m_function + ":[";
    for (std::size_t i = 0; i < m_args.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += m_args[i];
    }
    return out + "]";
}

std::string Action::str_value() const {
    std::string out;
    for (const Step& step : m_steps)
        out += "\n * " + step.to_string();
    return out;
}

void Action::add(Step step) { m_steps.push_back(std::move(step)); }

// Empties the steps and the schedule and switches off, but leaves the step index as it is;
// clear_steps below rewinds the index instead and keeps the schedule.
void Action::clear() {
    m_steps.clear();
    m_on = false;
    m_scheduled.clear();
}

void Action::clear_steps() {
    m_steps.clear();
    m_step_index = 0;
    m_on = false;
}

void Action::launch() {
    m_on = true;
    m_step_index = 0;
}

void Action::stop() {
    m_on = false;
    m_scheduled.clear();
}

const Action::Step& Action::first_step() const {
    ORVANE_CHECK(!m_steps.empty(), "Action " + str() + " has no steps");
    return m_steps.front();
}

const Action::Step& Action::last_step() const {
    ORVANE_CHECK(!m_steps.empty(), "Action " + str() + " has no steps");
    return m_steps.back();
}

void Action::past_the_end() const {
    ORVANE_FAIL("Trying to access step " + std::to_string(m_step_index) + " of action " + str() +
                " of size " + std::to_string(m_steps.size()));
}

// Returns a copy of the step at the index and advances it. With steps [a, skip, b, include, c] and
// the index on skip, the loop consumes skip, b and include, so c is returned; the index then
// reaches 5, the size, and the action switches off.
Action::Step Action::next_step() {
    if (m_step_index >= m_steps.size())
        past_the_end();
    if (m_steps[m_step_index].function() == "skip") {
        // Pass over everything up to and including the next "include"; a "skip" without one
        // runs out of steps and ends as any step past the end does.
        while (true) {
            if (m_step_index >= m_steps.size())
                past_the_end();
            if (m_steps[m_step_index++].function() == "include")
                break;
        }
        if (m_step_index >= m_steps.size())
            past_the_end();
    }
    const Step& step = m_steps[m_step_index++];
    if (m_step_index == m_steps.size())
        m_on = false;
    return step;
}

void Action::schedule(double time, Kind kind, std::shared_ptr<Base> component) {
    // The schedule is ordered by time: a time that is not a number ("wait: [nan]") has no place
    // in it.
    ORVANE_CHECK(!std::isnan(time), "Cannot schedule " + component->id().str() + " on " +
                                        id().str() + " at a time that is not a number");
    m_scheduled.insert(Scheduled{time, std::move(component), kind});
}

// Keeps the entries that keep accepts, in their time order, and sets m_hold: it stays true unless
// a dropped entry is a wait, and an empty schedule leaves it true.
void Action::update_scheduled(const std::function<bool(const Scheduled&)>& keep) {
    m_hold = true;
    if (m_scheduled.empty())
        return;
    Schedule kept;
    for (const Scheduled& entry : m_scheduled) {
        if (keep(entry))
            kept.insert(kept.end(), entry);
        else if (entry.kind == Kind::wait)
            m_hold = false;
    }
    m_scheduled.swap(kept);
}

// Maps each entry to a new one or drops it on nullopt; results are inserted afresh, so a changed
// time can move an entry within the order.
void Action::revise_scheduled(
    const std::function<std::optional<Scheduled>(const Scheduled&)>& revise) {
    if (m_scheduled.empty())
        return;
    Schedule revised;
    for (const Scheduled& entry : m_scheduled)
        if (std::optional<Scheduled> now = revise(entry)) {
            ORVANE_CHECK(!std::isnan(now->time) && now->component,
                         "Cannot schedule again an item of " + id().str());
            revised.insert(std::move(*now));
        }
    m_scheduled.swap(revised);
}

} // namespace Orvane::Component
