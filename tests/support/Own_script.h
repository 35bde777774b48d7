#pragma once

// A script of a test's own, stored beside the game's and launched: the logic system plays it
// from its next frame, as it plays the game's own.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <Orvane/Component/Action.h>
#include <Orvane/Content.h>
#include <Orvane/System/Step_keywords.h>

namespace Orvane::Test {

/// One step: a keyword and its arguments.
using Step = std::pair<std::string, std::vector<std::string>>;
using Steps = std::vector<Step>;

/// Stores <id>:action with `steps` (replacing any) and launches it.
inline std::shared_ptr<Component::Action> launch_script(Content& content, const std::string& id,
                                                        const Steps& steps) {
    auto script = content.set<Component::Action>(id, "action");
    for (const auto& [keyword, args] : steps)
        script->add(System::make_step(keyword, args));
    script->launch();
    return script;
}

} // namespace Orvane::Test
