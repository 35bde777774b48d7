/*
 * Fills the logic system's step table with four steps used only by tests; each handler reads its
 * arguments by position, works through the running action and frame time that apply sets first,
 * and returns true.
 */
#include "Test_logic.h"

#include <Orvane/Component/Base.h>
#include <Orvane/Component/Path.h>
#include <Orvane/Utils/helpers.h>

namespace Orvane::Test {

void Test_logic::add_test_steps() {
    step_handlers.emplace("walk", [this](const Arguments& a) {
        auto path = m_content.set<Component::Path>(a.at(0), "path", Point(0, 0));
        // Scheduled at time 0 rather than at now, unlike the hold and later steps.
        current_action->schedule(0, Component::Action::Kind::walk, path);
        return true;
    });
    step_handlers.emplace("hold", [this](const Arguments& a) {
        auto held = m_content.set<Component::Base>(a.at(0), "held");
        current_action->schedule(now + to_double(a.at(1)), Component::Action::Kind::component,
                                 held);
        return true;
    });
    step_handlers.emplace("later", [this](const Arguments& a) {
        current_action->schedule(now + to_double(a.at(1)), Component::Action::Kind::signal,
                                 std::make_shared<Component::Signal>(a.at(0), "signal"));
        return true;
    });
    step_handlers.emplace("forget", [this](const Arguments&) {
        // Removes the running action itself, found by its own entity and component names.
        m_content.remove(current_action->entity(), current_action->component());
        return true;
    });
}

} // namespace Orvane::Test
