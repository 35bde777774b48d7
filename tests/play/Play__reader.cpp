// The reader of play files: lines split into words, set-up lines kept apart from the steps,
// and the shape of every step checked before the first frame.

#include <cstddef>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

#include "Play__player.h"

namespace Orvane::Play {

namespace {

// Lists every status name a play file may use. wait steps are checked against it, and status_name
// searches it in reverse.
const std::map<std::string, Status> status_names = {
    {"IDLE", Status::IDLE},           {"CUTSCENE", Status::CUTSCENE},
    {"PAUSE", Status::PAUSE},         {"LOCKED", Status::LOCKED},
    {"ACTION", Status::ACTION},       {"INVENTORY_ACTION", Status::INVENTORY_ACTION},
    {"DIALOG", Status::DIALOG},       {"OBJECT", Status::OBJECT},
    {"IN_INVENTORY", Status::IN_INVENTORY}, {"IN_MENU", Status::IN_MENU},
    {"IN_WINDOW", Status::IN_WINDOW}, {"IN_CODE", Status::IN_CODE}};

// Splits on spaces and tabs, and a # starts a comment that ends the line. A word opening with ' or
// " runs to the next same quote, so `click line "Go on" # x` gives click, line and "Go on". A
// quote inside a word is kept as a plain character.
std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        if (line[i] == '#')
            break;
        if (line[i] == '"' || line[i] == '\'') {
            const std::size_t end = line.find(line[i], i + 1);
            if (end == std::string::npos)
                throw std::runtime_error("a quote is not closed");
            // An empty quoted word "" is kept as an empty word.
            words.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

/// Checks a step's words; the shape errors of a play file are found before its first frame.
void check_step(const std::vector<std::string>& w) {
    const std::string& verb = w[0];
    // a wait's budget
    std::size_t size = w.size();
    // A trailing "within N" is checked and removed before words are counted, for any verb. `wait
    // room hall within 300` is counted as three words.
    if (size >= 3 && w[size - 2] == "within") {
        to_int(w[size - 1]);
        size -= 2;
    }
    auto need = [&](std::size_t n) {
        if (size != n)
            throw std::runtime_error("\"" + verb + "\" takes " + std::to_string(n - 1) +
                                     " words");
    };
    if (verb == "frames") {
        need(2);
        to_int(w[1]);
    } else if (verb == "key") {
        need(2);
    } else if (verb == "click" || verb == "touch" || verb == "hover") {
        // target_words throws for a missing or unknown kind. `click verb door look` needs 1 + 3
        // words.
        need(1 + std::size_t(target_words(w, 1)));
    } else if (verb == "hold") {
        // A target followed by a frame count; `hold corner 120` takes three words.
        need(2 + std::size_t(target_words(w, 1)));
        to_int(w[size - 1]);
    } else if (verb == "press" || verb == "screenshot") {
        need(2);
    } else if (verb == "select") {
        need(1 + std::size_t(target_words(w, 1)));
    } else if (verb == "wait") {
        if (size < 2)
            throw std::runtime_error("\"wait\" needs what it waits for");
        if (w[1] == "idle")
            need(2);
        else if (w[1] == "status" || w[1] == "menu" || w[1] == "room" || w[1] == "reach")
            need(3);
        else if (w[1].find(':') != std::string::npos)
            need(3);
        else
            throw std::runtime_error("\"wait\" for an unknown thing \"" + w[1] + "\"");
        if (w[1] == "status" && !status_names.count(w[2]))
            throw std::runtime_error("unknown status \"" + w[2] + "\"");
    } else {
        throw std::runtime_error("unknown step \"" + verb + "\"");
    }
}

} // namespace

// The whole word must be consumed, so "5x" fails. Out-of-range values, which make stoi throw, are
// turned into the same "not a count" error, as are negative values.
int to_int(const std::string& word) {
    std::size_t used = 0;
    int n = 0;
    try {
        n = std::stoi(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != word.size() || n < 0)
        throw std::runtime_error("\"" + word + "\" is not a count");
    return n;
}

// Tells how many words a target spans, so callers can find the words after it.
int target_words(const std::vector<std::string>& w, std::size_t at) {
    if (at >= w.size())
        throw std::runtime_error("a target is missing");
    const std::string& kind = w[at];
    if (kind == "corner" || kind == "tab")
        return 1;
    if (kind == "verb")
        return 3;
    if (kind == "object" || kind == "item" || kind == "line" || kind == "button" ||
        kind == "entry" || kind == "ground")
        return 2;
    throw std::runtime_error("unknown target \"" + kind + "\"");
}

std::optional<Status> status_named(const std::string& name) {
    const auto found = status_names.find(name);
    if (found == status_names.end())
        return std::nullopt;
    return found->second;
}

std::string status_name(Status s) {
    for (const auto& [name, value] : status_names)
        if (value == s)
            return name;
    return "?";
}

// A text ending in a newline gives no extra empty line, and a last line without a newline is still
// read.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Lines are numbered from 1. Blank and comment-only lines are skipped. Any runtime_error from
// splitting or checking is rethrown with a "path:line:" prefix.
Script parse_text(const std::string& text, const std::string& path) {
    Script script;
    script.path = path;
    const auto lines = lines_of(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = int(i) + 1;
        try {
            Step step{number, lines[i], split_words(lines[i])};
            if (step.words.empty())
                continue;
            const std::string& first = step.words[0];
            if (first == "setting") {
                // The +7 skips the seven letters of "setting". The rest is kept verbatim from its
                // first non-blank character, quotes and # included; main later writes it into
                // config.yaml.
                const std::size_t at = lines[i].find("setting") + 7;
                script.settings.push_back(lines[i].substr(lines[i].find_first_not_of(" \t", at)));
            } else if (first == "controller") {
                if (step.words.size() != 4)
                    throw std::runtime_error("\"controller\" takes a name, a vendor and a product");
                to_int(step.words[2]);
                to_int(step.words[3]);
                // Vendor and product must be counts; the name, vendor and product are stored
                // without the word "controller".
                script.controller.assign(step.words.begin() + 1, step.words.end());
            } else if (first == "check") {
                const auto& w = step.words;
                const bool ok = (w.size() == 3 && w[1] == "notified") ||
                                (w.size() == 4 && (w[2] == "golden" || w[2] == "has"));
                if (!ok)
                    throw std::runtime_error("a check is \"check <file> golden <path>\", "
                                             "\"check <file> has <text>\" or \"check notified "
                                             "<id>\"");
                script.checks.push_back(step);
            } else {
                check_step(step.words);
                script.steps.push_back(step);
            }
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    return script;
}

Script parse(const std::string& path) {
    // The file is read in binary mode, so its bytes reach parse_text unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot read the play file " + path);
    return parse_text({std::istreambuf_iterator<char>(in), {}}, path);
}

} // namespace Orvane::Play
