/*
 * Reads a sound item: its sound component is the packaged OGG file that its "sound" key names
 * under sounds/effects.
 */
#include <string>

#include <Orvane/Component/Music.h>
#include <Orvane/System/File_IO.h>

#include "File_IO__references.h"

namespace Orvane::System {

using Third_party::Yaml;

void File_IO::read_sound(const std::string& id, const Yaml::Node& node) {
    m_content.set<Component::Sound>(id, "sound",
                                    packaged_file(node["sound"], "sounds", "effects", "ogg"));
}

} // namespace Orvane::System
