#pragma once

#include <string>

#include <Orvane/Third_party/Yaml.h>

namespace Orvane::System {

/// What the value of the required `key` of `mapping` gives to the game, in a few words ("the
/// colour of the character's lines"), from the mapping's file and path; empty for a key the
/// table does not hold. Installed as the YAML reader's Key_meaning by the data system.
std::string key_meaning(const Third_party::Yaml::Node& mapping, const std::string& key);

} // namespace Orvane::System
