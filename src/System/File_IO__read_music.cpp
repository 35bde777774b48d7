/*
 * Reads a music entity: its tracks, then its sources, each with one mix weight per track and an
 * optional area, and finally initialises the component. If the music already playing belongs to
 * this id, it is kept as it is and the node is consumed unread.
 */
#include <string>
#include <vector>

#include <Orvane/Component/Music.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>

#include "File_IO__references.h"

namespace Orvane::System {

using Third_party::Yaml;

void File_IO::read_music(const std::string& id, const Yaml::Node& node) {
    // the music playing goes on across the room change, with its sources and fades
    if (auto playing = m_content.request<Component::Music>(Key::game_music);
        playing && playing->entity() == id) {
        // The playing component is filed again as it is, so its tracks, sources and fades carry on
        // rather than restart.
        m_content.set(playing);
        node.consume();
        return;
    }

    auto music = m_content.set<Component::Music>(id, "music");
    const Yaml::Node& tracks = node["tracks"].list();
    for (std::size_t i = 0; i < tracks.size(); ++i)
        music->add_track(packaged_file(tracks[i], "sounds", "musics", "ogg"),
                         tracks[i].file_name() + ": " + tracks[i].path);

    const Yaml::Node& sources = node["sources"].list();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Yaml::Node& source = sources[i];
        const std::string source_id = source["id"].string();
        // Tracks are read first, because the mix must have at least one value per track; with
        // three tracks a mix of [0.5, 1, 0] fits, and any items beyond the track count are not
        // read.
        const Yaml::Node& mix_list = list_of(source, id, "mix", music->tracks());
        std::vector<double> mix;
        for (std::size_t t = 0; t < music->tracks(); ++t)
            mix.push_back(mix_list[t].floating());
        // A placed source needs two coordinates and a two-item radius; without a radius,
        // coordinates are ignored and zeros are passed.
        if (source.has("radius")) {
            const Yaml::Node& at = list_of(source, id, "coordinates", 2);
            const Yaml::Node& radius = list_of(source, id, "radius", 2);
            music->add_source(source_id, mix, at[0].integer(), at[1].integer(), radius[0].integer(),
                              radius[1].integer());
        } else {
            source.ignore("coordinates",
                          "without radius: a source without radius is heard everywhere");
            music->add_source(source_id, mix, 0, 0, 0, 0);
        }
    }
    // Called only once every track and source has been added.
    music->init();
}

} // namespace Orvane::System
