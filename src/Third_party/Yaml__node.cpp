// The parsed tree's nodes: reading values, warning about keys.

#include <algorithm>
#include <cstddef>
#include <atomic>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <Orvane/Third_party/Yaml.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/helpers.h>
#include <Orvane/Utils/integer.h>

namespace Orvane::Third_party {

Yaml::Node::~Node() {
    // Children whose last owner is this node are emptied here, one level at a time, so that a
    // deeply nested tree never recurses through the destructors.
    std::vector<std::shared_ptr<Node>> pending;
    auto take = [&pending](Node& node) {
        for (auto& item : node.items)
            pending.push_back(std::move(item));
        node.items.clear();
        for (auto& child : node.children)
            pending.push_back(std::move(child.second));
        node.children.clear();
    };
    take(*this);
    while (!pending.empty()) {
        std::shared_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        if (node && node.use_count() == 1)
            take(*node);
    }
}

std::string Yaml::Node::file_name() const {
    std::string name = file ? *file : std::string("(no file)");
    if (line != 0)
        name += ":" + std::to_string(line);
    return name;
}

std::string Yaml::Node::of_path() const { return path.empty() ? std::string() : " (" + path + ")"; }

std::string Yaml::Node::of() const { return path.empty() ? std::string() : " of " + path; }

namespace {

std::atomic<Yaml::Node::Key_observer> key_observer{nullptr};
std::atomic<Yaml::Node::Key_meaning> installed_key_meaning{nullptr};

// "<file>:<line>:<key>" of every unknown key already reported.
std::unordered_set<std::string>& reported_keys() {
    static std::unordered_set<std::string> reported;
    return reported;
}

} // namespace

void Yaml::Node::set_key_observer(Key_observer observer) { key_observer.store(observer); }

void Yaml::Node::set_key_meaning(Key_meaning meaning) { installed_key_meaning.store(meaning); }

void Yaml::Node::warn(const std::string& message) const {
    const std::string text = file_name() + ": " + message;
    // said once, also when the file is read again (a room entered again)
    if (reported_keys().insert(text).second)
        warning(text);
}

void Yaml::Node::ignore(const std::string& key, const std::string& why) const {
    ask(key);
    auto found = children.find(key);
    if (found == children.end())
        return;
    found->second->consume();
    found->second->warn(key + " is ignored " + why);
}

void Yaml::Node::warn_unreadable(const std::string& expected, const std::string& read_as) const {
    const std::string shown = is_sequence          ? std::string("a list")
                              : !children.empty() ? std::string("a mapping")
                                                  : "\"" + value + "\"";
    warn((path.empty() ? std::string("the value") : path) + " is not " + expected + ": " + shown +
         " is read as " + read_as);
}

void Yaml::Node::forget_reported_keys() { reported_keys().clear(); }

void Yaml::Node::ask(const std::string& key) const {
    if (std::find(m_asked.begin(), m_asked.end(), key) == m_asked.end())
        m_asked.push_back(key);
    if (Key_observer observer = key_observer.load())
        observer(*this, key);
}

void Yaml::Node::consume() const {
    std::vector<const Node*> pending{this};
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        for (const auto& [key, child] : node->children) {
            if (std::find(node->m_asked.begin(), node->m_asked.end(), key) ==
                node->m_asked.end())
                node->m_asked.push_back(key);
            pending.push_back(child.get());
        }
        for (const auto& item : node->items)
            pending.push_back(item.get());
    }
}

namespace {

// "<file>:<line>: <path> is written twice, at lines 3 and 9: ...", at the line of the second
// time, for each key that `mapping` was given more than once; the first time is the one read.
void note_repeated_keys(const Yaml::Node& mapping,
                        std::vector<std::pair<std::size_t, std::string>>& found) {
    for (std::size_t r = 0; r < mapping.repeated.size(); ++r) {
        const std::string& key = mapping.repeated[r].first;
        // each key once, from its first repetition
        bool earlier = false;
        for (std::size_t e = 0; e < r && !earlier; ++e)
            earlier = mapping.repeated[e].first == key;
        const auto first = mapping.children.find(key);
        if (earlier || first == mapping.children.end())
            continue;
        std::vector<std::size_t> lines = {first->second->line};
        for (std::size_t l = r; l < mapping.repeated.size(); ++l)
            if (mapping.repeated[l].first == key)
                lines.push_back(mapping.repeated[l].second);
        // a flow mapping holds them all on one line
        const bool one_line = std::all_of(lines.begin(), lines.end(),
                                          [&lines](std::size_t l) { return l == lines[0]; });
        std::string at = one_line ? "at line " + std::to_string(lines[0]) : "at lines ";
        for (std::size_t i = 0; !one_line && i < lines.size(); ++i)
            at += (i == 0 ? "" : i + 1 == lines.size() ? " and " : ", ") + std::to_string(lines[i]);
        const std::string times =
            lines.size() == 2 ? std::string("twice") : std::to_string(lines.size()) + " times";
        const std::string text =
            (mapping.file ? *mapping.file : std::string("(no file)")) + ":" +
            std::to_string(lines[1]) + ": " + first->second->path + " is written " + times + ", " +
            at + ": the first is read, " +
            (lines.size() == 2 ? "the second is ignored" : "the others are ignored");
        // said once, also when the file is read again
        if (reported_keys().insert(text).second)
            found.emplace_back(lines[1], text);
    }
}

} // namespace

void Yaml::Node::warn_unknown_keys() const {
    // given in the order of the file's lines
    std::vector<std::pair<std::size_t, std::string>> found;
    std::vector<const Node*> pending{this};
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        for (const auto& item : node->items)
            pending.push_back(item.get());
        if (!node->repeated.empty()) [[unlikely]]
            note_repeated_keys(*node, found);
        // the keys the reader asked for, the first `asked` of m_asked (an unknown key is
        // added after them once reported)
        const std::size_t asked = node->m_asked.size();
        auto known_end = [node, asked] { return node->m_asked.begin() + std::ptrdiff_t(asked); };
        for (const auto& [key, child] : node->children) {
            if (std::find(node->m_asked.begin(), known_end(), key) != known_end()) {
                pending.push_back(child.get());
                continue;
            }
            // reported once: neither it nor what lies under it is looked at again
            node->m_asked.push_back(key);
            child->consume();
            const std::string where = child->file_name();
            if (!reported_keys().insert(where + ":" + key).second)
                continue;
            // the likeliest meant: a key asked for and absent, else any key asked for
            const std::vector<std::string> known(node->m_asked.begin(), known_end());
            std::vector<std::string> missing;
            for (const std::string& name : known)
                if (!node->has_child(name))
                    missing.push_back(name);
            std::optional<std::string> meant = closest_word(key, missing);
            if (!meant)
                meant = closest_word(key, known);
            found.emplace_back(child->line, where + ": unknown key " + key + " is ignored" +
                                                (meant ? " (did you mean " + *meant + "?)"
                                                       : std::string()));
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [line_number, message] : found)
        warning(message);
}

const Yaml::Node& Yaml::Node::operator[](const std::string& key) const {
    ask(key);
    auto found = children.find(key);
    if (found == children.end()) [[unlikely]] {
        // the likeliest cause is a misspelling of the key among those the reader does not know
        std::vector<std::string> unread;
        for (const auto& [name, child] : children)
            if (std::find(m_asked.begin(), m_asked.end(), name) == m_asked.end())
                unread.push_back(name);
        std::string hint;
        if (const auto typo = closest_word(key, unread))
            hint = ": " + *typo + " at line " + std::to_string(children.at(*typo)->line) +
                   " looks like a misspelling of it";
        std::string meaning;
        if (const Key_meaning describe = installed_key_meaning.load())
            meaning = describe(*this, key);
        // a list or a single value where a mapping belongs is the likelier fault then
        const std::string whose = path.empty() ? std::string("the top level") : path;
        std::string shape;
        if (is_sequence)
            shape = "; " + whose + " is a list, not a mapping of keys";
        else if (children.empty() && !value.empty())
            shape = "; " + whose + " is the single value \"" + value + "\", not a mapping of keys";
        ORVANE_FAIL(file_name() + ": required key " + key +
                    (meaning.empty() ? std::string() : " (" + meaning + ")") + " is missing" +
                    (path.empty() ? std::string() : " from " + path) + shape + hint);
    }
    return *found->second;
}

const Yaml::Node& Yaml::Node::operator[](const char* key) const {
    return (*this)[std::string(key)];
}

bool Yaml::Node::has(const std::string& key) const {
    ask(key);
    return has_child(key);
}

bool Yaml::Node::has_child(const std::string& key) const {
    return children.find(key) != children.end();
}

const Yaml::Node& Yaml::Node::operator[](std::size_t i) const {
    ORVANE_CHECK(i < items.size(), file_name() + ": Item " + std::to_string(i) + of() +
                                       " out of range in Yaml input (size " +
                                       std::to_string(items.size()) + ")");
    return *items[i];
}

const Yaml::Node& Yaml::Node::operator[](int i) const {
    ORVANE_CHECK(i >= 0, file_name() + ": Item " + std::to_string(i) + of() +
                             " out of range in Yaml input (size " + std::to_string(items.size()) +
                             ")");
    return (*this)[static_cast<std::size_t>(i)];
}

std::size_t Yaml::Node::size() const { return items.size(); }

namespace {

// The list a single value or a mapping at `node` should have been: "objects takes a list:
// write it as - note". A value holding commas was a list written without its brackets; a key of
// the file's top level is shown as a list of one entry a line, a nested one on its key's line.
std::string not_a_list(const Yaml::Node& node) {
    const std::string name = node.path.empty() ? std::string("the file") : node.path;
    if (node.children.empty()) {
        const bool top_level = node.path.find('/') == std::string::npos;
        const bool several = node.value.find(',') != std::string::npos;
        return name + " takes a list: write it as " +
               (top_level && !several ? "- " + node.value : "[" + node.value + "]");
    }
    // the entry written first: its dash is missing
    const auto first = std::min_element(
        node.children.begin(), node.children.end(),
        [](const auto& a, const auto& b) { return a.second->line < b.second->line; });
    const Yaml::Node& value = *first->second;
    const std::string shown = value.is_sequence || !value.children.empty() ? std::string(" ...")
                              : value.value.empty()                        ? std::string()
                                                                           : " " + value.value;
    return name + " takes a list, not a mapping: begin each entry with a dash, as - " +
           first->first + ":" + shown;
}

} // namespace

const Yaml::Node& Yaml::Node::list() const {
    // a key with nothing after it is an empty list, as an absent one is none
    if (is_sequence || (children.empty() && value.empty())) [[likely]]
        return *this;
    ORVANE_FAIL(file_name() + ": " + not_a_list(*this));
}

std::map<std::string, std::shared_ptr<Yaml::Node>>::const_iterator Yaml::Node::begin() const {
    // a walk over the children reads every key: they are the reader's data, not its keys
    for (const auto& [key, child] : children)
        if (std::find(m_asked.begin(), m_asked.end(), key) == m_asked.end())
            m_asked.push_back(key);
    return children.begin();
}

std::map<std::string, std::shared_ptr<Yaml::Node>>::const_iterator Yaml::Node::end() const {
    return children.end();
}

const std::string& Yaml::Node::string() const { return value; }

std::string Yaml::Node::string(const std::string& folder, const std::string& extension) const {
    return folder + "/" + value + "." + extension;
}

std::string Yaml::Node::string(const std::string& folder1, const std::string& folder2,
                               const std::string& extension) const {
    return folder1 + "/" + folder2 + "/" + value + "." + extension;
}

const std::string& Yaml::Node::nstring() const {
    ORVANE_CHECK(children.size() == 1,
                 file_name() + ": Checking for nstring in non-singular input" + of_path());
    return children.begin()->first;
}

int Yaml::Node::integer() const {
    const int read = to_int(value);
    if (!parse_int(value)) [[unlikely]]
        warn_unreadable(is_whole_number(value) ? "a whole number from -2147483648 to 2147483647"
                                               : "a whole number",
                        std::to_string(read));
    return read;
}

double Yaml::Node::floating() const {
    const double read = to_double(value);
    if (!is_decimal_number(value)) [[unlikely]]
        warn_unreadable("a number", number_text(read));
    return read;
}

bool Yaml::Node::boolean() const { return to_bool(value); }

bool Yaml::Node::is_relative() const { return Orvane::is_relative(value); }

std::vector<std::string> Yaml::Node::string_array() const {
    std::vector<std::string> out;
    out.reserve(items.size());
    for (const auto& item : items)
        out.push_back(item->value);
    return out;
}

double Yaml::Node::time() const {
    const std::size_t colon = value.find(':');
    ORVANE_CHECK(colon != std::string::npos,
                 file_name() + ": Time string should have ':' character" + of_path());
    const std::size_t dot = value.find('.', colon);
    ORVANE_CHECK(dot != std::string::npos,
                 file_name() + ": Time string should have '.' character" + of_path());
    const int minutes = to_int(value.substr(0, colon));
    const int seconds = to_int(value.substr(colon + 1, dot - colon - 1));
    const int thousandths = to_int(value.substr(dot + 1));
    return minutes * 60.0 + seconds + thousandths / 1000.0;
}

void Yaml::Node::print(const std::string& prefix) const {
    // An explicit stack instead of recursion, so that a deeply nested file cannot exhaust it.
    std::vector<std::pair<const Node*, std::string>> pending{{this, prefix}};
    while (!pending.empty()) {
        auto [node, at] = std::move(pending.back());
        pending.pop_back();
        for (std::size_t i = 0; i < node->items.size(); ++i)
            pending.emplace_back(node->items[i].get(), at + "/" + std::to_string(i));
        for (const auto& [key, child] : node->children)
            pending.emplace_back(child.get(), at + "/" + key);
    }
}

} // namespace Orvane::Third_party
