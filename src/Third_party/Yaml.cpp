#include <algorithm>
#include <atomic>
#include <charconv>
#include <iterator>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include <yaml.h>

#include <Orvane/Assets/Packaged_asset_manager.h>
#include <Orvane/Third_party/SDL_file.h>
#include <Orvane/Third_party/Yaml.h>
#include <Orvane/Utils/error.h>
#include <Orvane/Utils/helpers.h>
#include <Orvane/Utils/integer.h>

namespace Orvane::Third_party {

namespace {

// libyaml's parser and event, released whichever way parsing ends.
struct Parser {
    yaml_parser_t parser;
    bool ready;
    Parser() : ready(yaml_parser_initialize(&parser) != 0) {}
    ~Parser() {
        if (ready)
            yaml_parser_delete(&parser);
    }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
};

struct Event {
    yaml_event_t event;
    bool filled = false;
    ~Event() {
        if (filled)
            yaml_event_delete(&event);
    }
};

// The deepest nesting of mappings and sequences a file may hold.
constexpr std::size_t max_depth = 64;

// Whether the line holding byte `index` starts with blanks among which is a tab, or the byte
// itself is a tab: the usual cause when libyaml finds a character that starts no token.
bool tab_indented(const unsigned char* data, std::size_t size, std::size_t index) {
    if (index >= size)
        return false;
    if (data[index] == '\t')
        return true;
    std::size_t start = index;
    while (start > 0 && data[start - 1] != '\n')
        --start;
    for (std::size_t i = start; i < size && (data[i] == ' ' || data[i] == '\t'); ++i)
        if (data[i] == '\t')
            return true;
    return false;
}

const char* anchor_of(const yaml_event_t& event) {
    switch (event.type) {
    case YAML_SCALAR_EVENT:
        return reinterpret_cast<const char*>(event.data.scalar.anchor);
    case YAML_SEQUENCE_START_EVENT:
        return reinterpret_cast<const char*>(event.data.sequence_start.anchor);
    case YAML_MAPPING_START_EVENT:
        return reinterpret_cast<const char*>(event.data.mapping_start.anchor);
    default:
        return nullptr;
    }
}

// Where and why libyaml's parser stopped: the line (counted from 0) and its words, naming the
// line where an unclosed bracket or quote opened, a tab that indents the line, or a file that
// is not UTF-8 (at its first bad byte).
std::pair<std::size_t, std::string> parser_fault(const yaml_parser_t& p, const unsigned char* data,
                                                 std::size_t size) {
    std::string why = p.problem ? std::string(p.problem) : std::string();
    // an unclosed bracket or quote is found far from where it opened: name both
    if (p.context)
        why += std::string(why.empty() ? "" : ", ") + p.context + " at line " +
               std::to_string(p.context_mark.line + 1);
    std::size_t line = p.problem ? p.problem_mark.line : p.mark.line;
    if (p.error == YAML_READER_ERROR) {
        // the decoder reads ahead of the parser: its line is where the bad byte is
        const std::size_t offset = std::min(p.problem_offset, size);
        line = static_cast<std::size_t>(std::count(data, data + offset, '\n'));
        why += ": the file is not UTF-8 text; save it as UTF-8";
    } else if (tab_indented(data, size, p.problem_mark.index)) {
        why += ": a tab indents this line; YAML indents with spaces only";
    }
    return {line, why};
}

// The tree of one file, built from libyaml's events in their order. The first fault (a line
// counted from 0 and its words) ends the building; what it means depends on whose file it is.
class Tree_builder {
  public:
    using Node = Yaml::Node;

    explicit Tree_builder(const std::string& name)
        : m_file_name(std::make_shared<const std::string>(name)) {}

    /// Files the event in the tree.
    void take(const yaml_event_t& e) {
        if (e.type == YAML_ALIAS_EVENT || anchor_of(e) != nullptr) {
            fail(e.start_mark.line, "anchors and aliases are not supported");
            return;
        }
        switch (e.type) {
        case YAML_SCALAR_EVENT:
            scalar(e);
            break;
        case YAML_SEQUENCE_START_EVENT:
        case YAML_MAPPING_START_EVENT:
            open(e);
            break;
        case YAML_SEQUENCE_END_EVENT:
        case YAML_MAPPING_END_EVENT:
            close();
            break;
        default:
            break;
        }
    }

    /// The first fault met, if any.
    const std::optional<std::pair<std::size_t, std::string>>& fault() const { return m_fault; }
    /// The top-level container, once it is closed; null before, and for a file without one.
    const std::shared_ptr<Node>& root() const { return m_root; }

    /// What the file holds at its top when that is not the mapping of keys every file of the
    /// game holds: the message naming the file, the line and what it is instead; empty when
    /// it is a mapping.
    std::string top_level_problem() const {
        std::string shape;
        std::size_t line = 0;
        if (m_root && m_root->is_sequence) {
            shape = "a list";
            line = m_root->line - 1;
        } else if (!m_root && m_top_scalar && !m_top_scalar->second.empty()) {
            shape = "the single value \"" + m_top_scalar->second + "\"";
            line = m_top_scalar->first;
        } else if (!m_root) {
            shape = "empty";
        }
        if (shape.empty())
            return {};
        return *m_file_name + ":" + std::to_string(line + 1) +
               ": the top level of the file must be a mapping of keys (one \"key: value\" per "
               "line), but it is " +
               shape;
    }

  private:
    void fail(std::size_t line, const std::string& why) {
        if (!m_fault)
            m_fault = std::make_pair(line, why);
    }

    // Made in one piece: every node of a file has its path, and most files are read at start.
    static std::string child_path(const Node& parent, std::string_view key_name) {
        std::string path;
        path.reserve(parent.path.size() + 1 + key_name.size());
        if (!parent.path.empty()) {
            path += parent.path;
            path += '/';
        }
        path += key_name;
        return path;
    }

    // The path of the next item of the sequence `parent`: its index.
    static std::string item_path(const Node& parent) {
        char index[24];
        const auto end = std::to_chars(std::begin(index), std::end(index), parent.items.size()).ptr;
        return child_path(parent, std::string_view(index, std::size_t(end - index)));
    }

    std::shared_ptr<Node> make_node(bool is_sequence, const yaml_mark_t& mark) const {
        auto node = std::make_shared<Node>();
        node->is_sequence = is_sequence;
        node->file = m_file_name;
        node->line = mark.line + 1;
        return node;
    }

    void scalar(const yaml_event_t& e) {
        std::string text(reinterpret_cast<const char*>(e.data.scalar.value), e.data.scalar.length);
        if (m_stack.empty()) {
            // a bare scalar document: no mapping at the top
            if (!m_top_scalar)
                m_top_scalar = std::make_pair(e.start_mark.line, text);
            return;
        }
        Node& top = *m_stack.back();
        if (top.is_sequence) {
            auto node = make_node(false, e.start_mark);
            node->value = std::move(text);
            node->path = item_path(top);
            top.items.push_back(std::move(node));
        } else if (m_key.empty()) {
            m_key = std::move(text);
            m_key_mark = e.start_mark;
        } else {
            auto node = make_node(false, m_key_mark);
            node->value = std::move(text);
            node->path = child_path(top, m_key);
            file_child(top, std::move(node));
        }
    }

    void open(const yaml_event_t& e) {
        // libyaml's time grows with the square of the nesting depth: stop long before that
        // matters, so that no file can stall the start.
        if (m_stack.size() >= max_depth)
            fail(e.start_mark.line, "nesting deeper than " + std::to_string(max_depth) + " levels");
        auto node = make_node(e.type == YAML_SEQUENCE_START_EVENT, e.start_mark);
        attach(node, e);
        m_key.clear();
        m_stack.push_back(std::move(node));
    }

    // Files a new container under the open one: appended to a sequence, or inserted under the
    // pending key of a mapping (the first of duplicate keys wins).
    void attach(const std::shared_ptr<Node>& node, const yaml_event_t& e) {
        if (m_stack.empty())
            return;
        Node& top = *m_stack.back();
        if (top.is_sequence) {
            node->path = item_path(top);
            top.items.push_back(node);
            return;
        }
        // A container where a mapping expects its key would shift every later key and value.
        if (m_key.empty()) {
            fail(e.start_mark.line, "only scalars can be keys");
            return;
        }
        node->path = child_path(top, m_key);
        node->line = m_key_mark.line + 1;
        file_child(top, node);
    }

    // Files `node` under the pending key of the mapping `top`, and clears the key. The first of
    // duplicate keys wins: a key written again is noted with its line, for the reader's
    // warning, and its value is dropped.
    void file_child(Node& top, std::shared_ptr<Node> node) {
        // the key is moved only when it is filed: a key already there stays to be named
        if (!top.children.try_emplace(std::move(m_key), std::move(node)).second) [[unlikely]]
            top.repeated.emplace_back(m_key, m_key_mark.line + 1);
        m_key.clear();
    }

    void close() {
        // The top-level node becomes the root only once it is closed, so the whole tree of a
        // document hangs from it.
        if (!m_stack.empty()) {
            std::shared_ptr<Node> node = std::move(m_stack.back());
            m_stack.pop_back();
            if (m_stack.empty())
                m_root = std::move(node);
        }
        m_key.clear();
    }

    std::shared_ptr<const std::string> m_file_name;
    std::deque<std::shared_ptr<Node>> m_stack;
    std::string m_key;
    // where the pending key stands: a value is placed at its key's line
    yaml_mark_t m_key_mark{};
    std::shared_ptr<Node> m_root;
    // the line and text of a scalar that stands alone at the top of the file
    std::optional<std::pair<std::size_t, std::string>> m_top_scalar;
    std::optional<std::pair<std::size_t, std::string>> m_fault;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Yaml: opening and reading

Yaml::Yaml(const std::string& file, bool pref) : m_name(file), m_pref(pref) {
    if (pref)
        m_file = Packaged_asset_manager::open_pref(file);
    else
        m_file = Packaged_asset_manager::open(file, false);
}

Yaml::Yaml(const std::string& name, Packaged_asset asset, bool pref)
    : m_name(name), m_file(asset), m_pref(pref) {}

Yaml::~Yaml() { close(); }

void Yaml::close() {
    if (m_file)
        m_file.close();
    m_file = Packaged_asset();
}

bool Yaml::parse() {
    if (!m_file)
        return false;

    // A file that cannot be read whole stops the game when it is game data; the player's own
    // file is only warned about, and its reader falls back on defaults.
    auto unreadable = [this](const std::string& why) {
        const std::string message = "Error while reading " + m_name + why;
        if (!m_pref)
            ORVANE_FAIL(m_name + ": " + message);
        warning(message);
        return false;
    };
    const std::size_t size = m_file.size();
    const std::size_t memory = SDL_file::memory_size();
    if (memory != 0 && size >= memory)
        return unreadable(": its " + std::to_string(size) + " bytes do not fit in memory");
    std::vector<unsigned char> buffer(size + 1, 0);
    if (m_file.read_whole(buffer.data(), size) != size)
        return unreadable("");

    std::string failure;
    std::string not_mapping;
    std::shared_ptr<Node> root = build_tree(m_name, buffer.data(), size, failure, not_mapping);
    if (!failure.empty()) {
        // The player's own files never stop the game: their reader falls back on defaults.
        if (!m_pref)
            ORVANE_FAIL(failure);
        warning(failure);
        return false;
    }
    // a game file of another shape is the author's mistake, not a missing file
    if (!not_mapping.empty() && !m_pref)
        ORVANE_FAIL(not_mapping);
    m_root = std::move(root);
    return not_mapping.empty();
}

std::optional<std::string> Yaml::problem(const std::string& name, const char* data,
                                         std::size_t size) {
    std::string failure;
    std::string not_mapping;
    (void)build_tree(name, reinterpret_cast<const unsigned char*>(data), size, failure,
                     not_mapping);
    if (!failure.empty())
        return failure;
    if (!not_mapping.empty())
        return not_mapping;
    return std::nullopt;
}

std::shared_ptr<Yaml::Node> Yaml::build_tree(const std::string& name, const unsigned char* data,
                                             std::size_t size, std::string& failure,
                                             std::string& not_mapping) {
    Parser parser;
    ORVANE_CHECK(parser.ready, "Failed initializing Yaml parser");
    yaml_parser_set_input_string(&parser.parser, data, size);

    // Lines are counted from 1, as editors count them.
    auto fail = [&name, &failure](const std::pair<std::size_t, std::string>& fault) {
        const auto& [line, why] = fault;
        failure = name + ":" + std::to_string(line + 1) + ": Failed parsing Yaml file" +
                  (why.empty() ? std::string() : ": " + why);
    };

    Tree_builder tree(name);
    for (bool done_parsing = false; !done_parsing;) {
        Event event;
        if (!yaml_parser_parse(&parser.parser, &event.event)) {
            fail(parser_fault(parser.parser, data, size));
            return nullptr;
        }
        event.filled = true;
        done_parsing = event.event.type == YAML_STREAM_END_EVENT;
        tree.take(event.event);
        if (tree.fault()) {
            fail(*tree.fault());
            return nullptr;
        }
    }
    not_mapping = tree.top_level_problem();
    return tree.root();
}

const Yaml::Node& Yaml::root() const {
    ORVANE_CHECK(m_root != nullptr, "No Yaml document in " + m_name);
    return *m_root;
}

const Yaml::Node& Yaml::operator[](const std::string& key) const { return root()[key]; }

const Yaml::Node& Yaml::operator[](const char* key) const { return root()[std::string(key)]; }

const Yaml::Node& Yaml::operator[](int i) const { return root()[i]; }

bool Yaml::has(const std::string& key) const { return m_root && m_root->has(key); }

} // namespace Orvane::Third_party
