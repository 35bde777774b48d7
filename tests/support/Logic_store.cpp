/*
 * Builds a store for running the logic system by hand. The constructor fills the fast-access slots
 * and puts a Test_logic with the test steps over them. action() stores an action's steps, frame()
 * sets Clock:time and runs one logic frame, and text() reads a string back.
 */
#include "Logic_store.h"

#include <Orvane/Component/Debug.h>

namespace Orvane::Test {

Logic_store::Logic_store() {
    status = content.set_fac<Component::Status>(Fast_access_component::GAME_STATUS, "Game",
                                                "status");
    // One pop leaves the stack at IDLE, as in play.
    status->pop();
    time = content.set_fac<Component::Simple<double>>(Fast_access_component::CLOCK_TIME, "Clock",
                                                      "time", 0.0);
    content.set_fac<Component::Debug>(Fast_access_component::GAME_DEBUG, "Game", "debug", content,
                                      clock);
    inventory = content.set<Component::Inventory>("Game", "inventory");
    logic = std::make_unique<Test_logic>(content);
    logic->add_test_steps();
}

Logic_store::~Logic_store() {
    // The logic system is destroyed first, while the store it was built over still holds its
    // components.
    logic.reset();
    content.clear();
}

std::shared_ptr<Component::Action> Logic_store::action(const std::string& id, const Steps& steps,
                                                       const std::string& component) {
    auto action = content.set<Component::Action>(id, component);
    for (const auto& [keyword, args] : steps)
        action->add(System::make_step(keyword, args));
    return action;
}

void Logic_store::frame(double t) {
    // The time is set before run() so the frame reads t.
    time->set(t);
    logic->run();
}

std::string Logic_store::text(const std::string& entity, const std::string& component) const {
    auto c = content.request<Component::Simple<std::string>>(entity, component);
    return c ? c->value() : "(none)";
}

} // namespace Orvane::Test
