/*
 * Builds a dialog graph in a single pass over its entries. Lines and choice points become
 * vertices, and each new vertex is chained to the one before it by a plain edge. Choices and gotos
 * are first recorded as pending edges, because the labels they name, set by "target" keys, may
 * come later. After the pass every pending edge is resolved against the labels, with "end"
 * predefined as the dialog's exit vertex, and any unknown label stops loading. Each speaker is
 * checked against the characters that have a colour.
 */
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Component/Dialog.h>
#include <Orvane/Component/Simple.h>
#include <Orvane/Keys.h>
#include <Orvane/System/File_IO.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/helpers.h>

#include "File_IO__references.h"

namespace Orvane::System {

using Third_party::Yaml;

void File_IO::read_dialog(const std::string& id, const Yaml::Node& node) {
    using Vertex = Component::Dialog::Vertex_handle;

    // The "end" key is optional; without it an empty string is passed.
    auto dialog =
        m_content.set<Component::Dialog>(id, "dialog", node.has("end") ? node["end"].string() : "");

    // A jump recorded during the pass, kept until every label is known so that a goto may point
    // forward as well as back.
    struct Pending {
        Vertex from;
        /// the goto that names the label, where a label naming nothing is reported
        const Yaml::Node* at;
        std::string label;
        std::string line;
        std::string condition;
        // True when the condition came from "unless" rather than "if".
        bool unless;
        // Taken from a choice's "displayed", true when absent; gotos always pass true.
        bool displayed;
    };
    // "end" is bound before any entry is read, and emplace keeps the first binding, so a later
    // target named "end" cannot move it.
    std::map<std::string, Vertex> labels = {{"end", dialog->vertex_out()}};
    std::vector<Pending> pending;
    // The vertex the next line follows from; emptied after a choice point or a goto, so nothing
    // falls through into the next entry.
    std::optional<Vertex> current = dialog->vertex_in();
    // A target label waiting for the next vertex that arrive sees.
    std::string pending_label;

    // Links the current vertex to v with an unconditional, displayed edge, then binds any waiting
    // label to v; a label defined twice keeps its first vertex.
    auto arrive = [&](Vertex v) {
        if (current)
            dialog->add_edge(*current, v, "", "", false, true);
        if (!pending_label.empty()) {
            labels.emplace(pending_label, v);
            pending_label.clear();
        }
    };

    // A speaker is a character whose colour the store holds: the logic system stops the game
    // on a line whose speaker has none. A room's dialog is read after the room's characters and
    // the global ones, so every speaker it can have is known here; a global dialog plays in any
    // room, so a speaker with a character file of its own may come with a room later.
    const bool global = signal(id, "is_global");
    auto check_speaker = [&](const Yaml::Node& who) {
        const std::string& speaker = who.string();
        if (speaker == Key::narrator ||
            m_content.request<Component::Simple<std::string>>(speaker, "color"))
            return;
        // Only a global dialog gets this way out: a character file that exists may supply the
        // colour in a later room.
        if (global && Packaged_asset_manager::exists("data/characters/" + speaker + ".yaml"))
            return;
        const std::string hint = did_you_mean(speaker, entities_with(m_content, "color"));
        const std::string problem =
            "dialog " + id + ": the speaker " + speaker + " is no character";
        // A global dialog only warns, since the speaker may exist in the room where it plays; a
        // room dialog stops loading.
        if (global) {
            who.warn(problem + hint + "; the game stops when the dialog plays this line in a "
                                      "room without a character " + speaker);
            return;
        }
        ORVANE_FAIL(who.file_name() + ": " + problem + " of the room or a global one" + hint);
    };

    const Yaml::Node& lines = node["lines"].list();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Yaml::Node& entry = lines[i];
        if (entry.has("choices")) {
            // A choice point is a vertex with empty fields; it is left only through the edges of
            // its choices.
            const Vertex point = dialog->add_vertex("", "", "");
            const Yaml::Node& choices = entry["choices"].list();
            for (std::size_t c = 0; c < choices.size(); ++c) {
                const Yaml::Node& choice = choices[c];
                Pending edge{point,
                             &choice["goto"],
                             choice["goto"].string(),
                             choice["line"].string(),
                             "",
                             false,
                             !choice.has("displayed") || choice["displayed"].boolean()};
                // "if" wins when both are given, and "unless" is then reported as ignored.
                if (choice.has("if")) {
                    edge.condition = choice["if"].string();
                    choice.ignore("unless", "beside if: a choice has one condition, and if is "
                                            "the one read");
                } else if (choice.has("unless")) {
                    edge.condition = choice["unless"].string();
                    edge.unless = true;
                }
                pending.push_back(edge);
            }
            // The line before the choice point gets an edge into it; current is then emptied so
            // the next entry does not follow from the choice point.
            arrive(point);
            current.reset();
            entry.ignore("line", "beside choices: the entry is a choice point; a line said "
                                 "before the choices needs an entry of its own");
        } else if (entry.has("line")) {
            // A line needs a speaker and a text; an optional third item is passed as the vertex's
            // third field, empty otherwise.
            const Yaml::Node& line = list_of(entry, id, "line", 2);
            check_speaker(line[0]);
            const Vertex v = dialog->add_vertex(line[0].string(), line[1].string(),
                                                line.size() == 3 ? line[2].string() : "");
            arrive(v);
            current = v;
        }
        if (entry.has("target"))
            pending_label = entry["target"].string();
        // A goto leaves from the line read just before it, or from this entry's own line; directly
        // after a choices entry or another goto, current is empty and loading stops.
        if (entry.has("goto")) {
            const std::string label = entry["goto"].string();
            // without a line to leave from, the jump would start nowhere
            ORVANE_CHECK(current, entry["goto"].file_name() + ": " + id + ": goto \"" + label +
                                      "\" (line " + std::to_string(i) +
                                      ") has no line to leave from");
            pending.push_back({*current, &entry["goto"], label, "", "", false, true});
            current.reset();
        }
    }

    // Every known label name, offered as suggestions when a goto names one that does not exist.
    std::vector<std::string> defined;
    for (const auto& [label, vertex] : labels)
        defined.push_back(label);
    // Resolved only after the whole list is read; each failure points at the goto or choice node
    // that named the label.
    for (const Pending& edge : pending) {
        auto to = labels.find(edge.label);
        ORVANE_CHECK(to != labels.end(), edge.at->file_name() + ": " + id + ": label \"" +
                                             edge.label + "\" names no line or choice" +
                                             did_you_mean(edge.label, defined));
        dialog->add_edge(edge.from, to->second, edge.line, edge.condition, edge.unless,
                         edge.displayed);
    }
}

} // namespace Orvane::System
