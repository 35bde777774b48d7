#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <Orvane/Component/Action.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/System/Step_keywords.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/helpers.h>

#include "File_IO__references.h"

namespace Orvane::System {

using Third_party::Yaml;

void File_IO::read_steps(const Yaml::Node& steps, Component::Action& action, bool expand_calls) {
    const Yaml::Node& list = steps.list();
    for (std::size_t i = 0; i < list.size(); ++i)
        read_step(list[i], action, expand_calls);
}

namespace {

// A step the logic system would stop on when it plays it is named now, where it is written: a
// keyword it does not know is warned about, a count of arguments its keyword cannot run with
// is refused.
void check_keyword_and_count(const Yaml::Node& step, const Component::Action& action,
                             const Component::Action::Step& made) {
    const std::string& keyword = made.function();
    if (keyword == "func")
        return;
    const std::string where = step.file_name() + ": in script " + action.id().str() + ", ";
    const std::size_t count = made.args().size();
    const Step_keyword* known = made.entry();
    if (!known) {
        std::vector<std::string> keywords;
        for (const Step_keyword& entry : step_keywords())
            keywords.emplace_back(entry.keyword);
        const auto meant = closest_word(keyword, keywords);
        warning(where + keyword + " is not a valid function" +
                (meant ? " (did you mean " + *meant + "?)" : std::string()));
    } else if (!known->takes(count)) {
        const std::string counts = known->counts_text();
        ORVANE_FAIL(where + keyword + " takes " + counts +
                    (counts == "1" ? " argument, has " : " arguments, has ") +
                    std::to_string(count) + ": write it as " + known->written_forms());
    }
}

} // namespace

void File_IO::read_step(const Yaml::Node& step, Component::Action& action, bool expand_calls) {
    const std::string& keyword = step.nstring();
    // the keyword is the step's content, not a key of the file's format
    step.consume();
    // nothing after the keyword gives no arguments, a single value is refused; the keyword's
    // entry is found once, here, for every check below and every play
    Component::Action::Step made =
        make_step(keyword, step.children.begin()->second->list().string_array(), step.line);
    const std::vector<std::string>& args = made.args();
    if (action.file().empty() && step.file)
        action.set_file(*step.file);
    check_keyword_and_count(step, action, made);
    if (expand_calls && keyword == "func") {
        std::vector<std::string> chain;
        expand_call(args, action, chain, &step);
        return;
    }
    if (made.entry())
        // a function's own "ARG<n>" arguments are checked where it is called
        m_references->check_step(
            step, "in script " + action.id().str(), *made.entry(), args,
            [&](std::size_t i) { return expand_calls || !startswith(args[i], "ARG"); });
    if (expand_calls || args.empty() || !startswith(args[0], "ARG"))
        file_initial_fact(made.entry(), args);
    action.add(std::move(made));
}

void File_IO::file_initial_fact(const Step_keyword* entry, const std::vector<std::string>& args) {
    if (!entry || !entry->changes_fact || args.empty())
        return;
    const std::string& id = args[0];
    if (m_content.request<Component::Base>(id, "value") ||
        m_content.request<Component::Base>(id, "state"))
        return;
    const std::optional<Reference_index::Initial_fact> fact = m_references->initial_fact(id);
    if (!fact)
        return;
    if (fact->value) {
        m_content.set<Component::Simple<int>>(id, "value", *fact->value);
        return;
    }
    auto state = m_content.set<Component::Simple<std::string>>(id, "state", fact->state);
    if (fact->state_saved)
        state->mark_as_altered();
}

void File_IO::parse_function(const std::vector<std::string>& call, Component::Action& action) {
    std::vector<std::string> chain;
    expand_call(call, action, chain, nullptr);
}

void File_IO::expand_call(const std::vector<std::string>& call, Component::Action& action,
                          std::vector<std::string>& chain, const Yaml::Node* at,
                          const std::string& via) {
    const std::string where = "in script " + action.id().str();
    ORVANE_CHECK(!call.empty(),
                 (at ? at->file_name() + ": " : std::string()) + where + ", func names no function");
    std::string name = call[0];
    capitalize(name);
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
        std::string path;
        for (const std::string& f : chain)
            path += f + " -> ";
        ORVANE_FAIL((at ? at->file_name() + ": " : std::string()) +
                    "Function calls itself while reading " + action.entity() + ":" +
                    action.component() + ": " + path + name);
    }
    if (at)
        m_references->check_function(*at, where, call[0]);
    auto function = m_content.get<Component::Action>(name, "function");
    chain.push_back(name);
    // the steps brought by this call are reported at the call, naming the calls as written
    const std::string through = via.empty() ? call[0] : via + " -> " + call[0];
    const std::size_t line = at ? at->line : 0;
    std::size_t used = 0; // the arguments the function uses: ARG0 to ARG<used - 1>
    for (const Component::Action::Step& step : *function) {
        std::vector<std::string> args = step.args();
        // what the call gives, which the function's own reading could not check
        std::vector<bool> given(args.size(), false);
        for (std::size_t i = 0; i < args.size(); ++i) {
            std::string& arg = args[i];
            if (!startswith(arg, "ARG"))
                continue;
            const int n = to_int(arg.substr(3));
            ORVANE_CHECK(n >= 0 && static_cast<std::size_t>(n) + 1 < call.size(),
                         (at ? at->file_name() + ": " : std::string()) + "Function " + name +
                             " uses " + arg + " but the call in " + action.entity() + ":" +
                             action.component() + " gives " + std::to_string(call.size() - 1) +
                             " arguments");
            arg = call[static_cast<std::size_t>(n) + 1];
            given[i] = true;
            used = std::max(used, static_cast<std::size_t>(n) + 1);
        }
        if (step.function() == "func") {
            expand_call(args, action, chain, at, through);
            continue;
        }
        if (at && step.entry())
            m_references->check_step(*at, where + ", func " + call[0], *step.entry(), args,
                                     [&given](std::size_t i) { return bool(given[i]); });
        file_initial_fact(step.entry(), args);
        // the function's step found its entry when it was read
        action.add(Component::Action::Step(step.function(), std::move(args), step.entry(), line,
                                           through));
    }
    chain.pop_back();
    if (at && call.size() - 1 > used)
        at->warn(where + ", func: " + call[0] + " uses " + std::to_string(used) + " argument" +
                 (used == 1 ? "" : "s") + " but the call gives " + std::to_string(call.size() - 1) +
                 ": the last " + std::to_string(call.size() - 1 - used) + " would be dropped");
}

} // namespace Orvane::System
