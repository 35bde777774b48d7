// The list of shared store keys (include/Orvane/Keys.h) checked against the sources. Every entry
// opens with one sentence of roles, "Written by File_IO (init file); read by Interface and Menu.",
// whose owners must be the owners of the files that use the key: the ten systems by their names,
// "Engine", "System::Base", "Component::<class>", "Content", "Utils", "Third_party", "Assets",
// "tools". "tests only" marks a key that no file of the engine writes. An owner whose files set,
// emit, remove or receive the key must be named with that role.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Orvane/Content.h>

#include "support/Sample_data.h"

namespace Orvane::Test {
namespace {

namespace fs = std::filesystem;

// A source's code with comments blanked and the text of its string literals blanked too (a name in
// a message is no use of a key); the literals apart, in order.
struct Lexed_source {
    struct Literal {
        std::size_t begin; // the opening quote
        std::size_t end;   // after the closing quote
        std::string text;
    };
    std::string code;
    std::vector<Literal> literals;
};

bool is_identifier_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

Lexed_source lex_source(const std::string& text) {
    Lexed_source out;
    out.code = text;
    const std::size_t n = text.size();
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < n; ++k)
            if (out.code[k] != '\n')
                out.code[k] = ' ';
    };
    for (std::size_t i = 0; i < n;) {
        const char c = text[i];
        const char next = i + 1 < n ? text[i + 1] : '\0';
        if (c == '/' && next == '/') {
            const std::size_t end = std::min(text.find('\n', i), n);
            blank(i, end);
            i = end;
        } else if (c == '/' && next == '*') {
            const std::size_t close = text.find("*/", i + 2);
            const std::size_t end = close == std::string::npos ? n : close + 2;
            blank(i, end);
            i = end;
        } else if (c == '"' || (c == '\'' && (i == 0 || !is_identifier_char(text[i - 1])))) {
            // a character literal, or a string one (digit separators are no literals)
            std::size_t j = i + 1;
            std::string literal;
            while (j < n && text[j] != c && text[j] != '\n') {
                if (text[j] == '\\' && j + 1 < n)
                    literal += text[j++];
                literal += text[j++];
            }
            blank(i + 1, j);
            if (c == '"')
                out.literals.push_back({i, j + 1, literal});
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The owner of a file, from its path below the source tree ('/' separated).
std::string key_owner_of(const std::string& path) {
    static const std::set<std::string> systems = {"File_IO", "Input",    "Control", "Interface",
                                                  "Menu",    "Logic",    "Sound",   "Graphic",
                                                  "Time",    "Animation"};
    const std::string stem = fs::path(path).stem().string();
    const std::string name = stem.substr(0, stem.find("__"));
    auto under = [&](const std::string& folder) {
        return path.starts_with("src/" + folder + "/") ||
               path.starts_with("include/Orvane/" + folder + "/");
    };
    if (under("System"))
        return systems.contains(name) ? name : "System::" + name;
    if (under("Component"))
        return "Component::" + name;
    for (const std::string folder : {"Third_party", "Utils", "Assets"})
        if (under(folder))
            return folder;
    if (path.starts_with("tools/"))
        return "tools";
    return name == "main" ? "Engine" : name;
}

// A declared key and the comment above it (shared by the declarations that follow it at once).
struct Key_entry {
    std::string name;
    std::string entity;
    std::string component;
    std::string comment;
};

std::string trimmed_line(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    return first == std::string::npos ? std::string()
                                      : s.substr(first, s.find_last_not_of(" \t") + 1 - first);
}

std::vector<Key_entry> declared_keys(const std::string& header) {
    std::vector<Key_entry> keys;
    std::istringstream in(header);
    std::string comment;
    bool in_comment = false;
    std::string declaration;
    auto declare = [&] {
        // inline constexpr Store_key <name>{"<entity>", "<component>"};
        // inline constexpr const char* <name> = "<entity>";
        const auto open = declaration.find_first_of("{=");
        std::istringstream words(declaration.substr(0, open));
        std::string word, name;
        while (words >> word)
            name = word;
        const auto lexed = lex_source(declaration);
        keys.push_back({name, lexed.literals.size() > 0 ? lexed.literals[0].text : "",
                        lexed.literals.size() > 1 ? lexed.literals[1].text : "", comment});
        declaration.clear();
    };
    for (std::string line; std::getline(in, line);) {
        line = trimmed_line(line);
        if (!declaration.empty()) {
            declaration += " " + line;
        } else if (line.starts_with("///")) {
            if (!in_comment)
                comment.clear();
            comment += (comment.empty() ? "" : " ") + trimmed_line(line.substr(3));
            in_comment = true;
            continue;
        } else if (line.starts_with("inline constexpr Store_key") ||
                   line.starts_with("inline constexpr const char*")) {
            declaration = line;
        } else {
            comment.clear();
        }
        in_comment = false;
        if (!declaration.empty() && declaration.find(';') != std::string::npos)
            declare();
    }
    return keys;
}

// The owners an entry names: its opening sentence, clauses "<roles> by <owners>" split by "; ".
struct Named_owners {
    std::set<std::string> owners;
    std::map<std::string, std::set<std::string>> roles; // by owner
    bool tests_only = false;
    std::string error;
};

// The parts of `text` between `separators`, outside parentheses.
std::vector<std::string> split_outside_parentheses(const std::string& text,
                                                   const std::vector<std::string>& separators) {
    std::vector<std::string> parts(1);
    int depth = 0;
    for (std::size_t i = 0; i < text.size();) {
        depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
        bool split = false;
        for (const std::string& separator : separators)
            if (depth == 0 && text.compare(i, separator.size(), separator) == 0) {
                parts.emplace_back();
                i += separator.size();
                split = true;
                break;
            }
        if (!split)
            parts.back() += text[i++];
    }
    return parts;
}

Named_owners named_owners(const std::string& comment) {
    static const std::set<std::string> roles = {
        "written",  "read",   "removed", "emitted", "received", "moved",   "tested", "scheduled",
        "switched", "copied", "scaled",  "shown",   "hidden",   "cleared", "set",    "run"};
    Named_owners named;
    int depth = 0;
    std::size_t end = std::string::npos;
    for (std::size_t i = 0; i < comment.size() && end == std::string::npos; ++i) {
        depth += comment[i] == '(' ? 1 : comment[i] == ')' ? -1 : 0;
        if (depth == 0 && comment[i] == '.' && (i + 1 == comment.size() || comment[i + 1] == ' '))
            end = i;
    }
    if (end == std::string::npos) {
        named.error = "no opening sentence of roles";
        return named;
    }
    std::string sentence = comment.substr(0, end);
    if (!sentence.empty())
        sentence[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(sentence[0])));
    for (const std::string lead : {"signal ", "signals ", "boolean "})
        if (sentence.starts_with(lead))
            sentence.erase(0, lead.size());
    for (const std::string& clause : split_outside_parentheses(sentence, {"; "})) {
        const auto by = split_outside_parentheses(clause, {" by "});
        if (by.size() != 2) {
            named.error = "\"" + clause + "\" is not \"<roles> by <owners>\"";
            return named;
        }
        const auto clause_roles = split_outside_parentheses(by[0], {", ", " and "});
        for (const std::string& role : clause_roles)
            if (!roles.contains(role)) {
                named.error = "\"" + role + "\" is not one of the roles";
                return named;
            }
        for (const std::string& item : split_outside_parentheses(by[1], {", ", " and "})) {
            // <owner>, or <owner> (<detail>)
            const auto open = item.find(" (");
            const std::string owner = item.substr(0, open);
            if (open != std::string::npos && !item.ends_with(")")) {
                named.error = "\"" + item + "\" is not \"<owner> (<detail>)\"";
                return named;
            }
            if (owner == "tests only")
                named.tests_only = true;
            else if (owner.empty() || owner.find(' ') != std::string::npos) {
                named.error = "\"" + owner + "\" is not the name of an owner";
                return named;
            } else {
                named.owners.insert(owner);
                named.roles[owner].insert(clause_roles.begin(), clause_roles.end());
            }
        }
    }
    return named;
}

// Where each key is used: the owners of the engine's files, with the files; the tests' files; and
// the engine's files that spell the key out in its two names instead of using its declaration.
struct Key_uses {
    std::map<std::string, std::set<std::string>> owners;
    // owner -> what its files call on the key ("set", "remove", "receive"...) -> the files
    std::map<std::string, std::map<std::string, std::set<std::string>>> calls;
    std::set<std::string> tests;
    std::set<std::string> spelled;
};

struct Source_scan {
    std::map<std::string, Key_uses> uses; // by key name
    std::set<std::string> undeclared;     // "file: Key::name" of names no entry declares
};

// The name of the call whose arguments hold code[at], or empty: "set" for
// `m_content.set<Component::Image>(Key::chamfer_image, ...)`.
std::string enclosing_call(const std::string& code, std::size_t at) {
    int depth = 0;
    for (std::size_t i = at; i-- > 0;) {
        const char c = code[i];
        if (c == ')') {
            ++depth;
        } else if (c == '(' && depth > 0) {
            --depth;
        } else if (c == '(') {
            std::size_t end = i;
            while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1])))
                --end;
            // template arguments: back to their '<'
            for (int angles = 0; end > 0 && (angles > 0 || code[end - 1] == '>');) {
                --end;
                angles += code[end] == '>' ? 1 : code[end] == '<' ? -1 : 0;
            }
            std::size_t begin = end;
            while (begin > 0 && is_identifier_char(code[begin - 1]))
                --begin;
            return code.substr(begin, end - begin);
        } else if (depth == 0 && (c == ';' || c == '{' || c == '}')) {
            return "";
        }
    }
    return "";
}

std::string source_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Source_scan scan_sources(const fs::path& root, const std::vector<Key_entry>& keys) {
    std::set<std::string> names;
    std::map<std::pair<std::string, std::string>, std::string> by_pair;
    for (const Key_entry& key : keys) {
        names.insert(key.name);
        if (!key.component.empty())
            by_pair[{key.entity, key.component}] = key.name;
    }
    // the fast-access slots stand for their keys: "CAMERA_ZOOM (Camera:zoom)"
    std::map<std::string, std::string> slots;
    for (std::size_t i = 0; i < static_cast<std::size_t>(Fast_access_component::SIZE); ++i) {
        const std::string slot = fast_access_name(static_cast<Fast_access_component>(i));
        const auto space = slot.find(" (");
        const auto colon = slot.find(':', space);
        const auto key = by_pair.find({slot.substr(space + 2, colon - space - 2),
                                       slot.substr(colon + 1, slot.size() - colon - 2)});
        if (key != by_pair.end())
            slots[slot.substr(0, space)] = key->second;
    }

    Source_scan scan;
    for (const std::string folder : {"src", "include", "tools", "tests", "bench", "fuzz"}) {
        if (!fs::exists(root / folder))
            continue;
        const bool engine = folder == "src" || folder == "include" || folder == "tools";
        for (const auto& file : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = file.path().extension().string();
            if (!file.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            const std::string path = fs::relative(file.path(), root).generic_string();
            if (path == "include/Orvane/Keys.h")
                continue;
            const Lexed_source source = lex_source(source_text(file.path()));
            auto use = [&](const std::string& key, std::size_t at) {
                if (!engine) {
                    scan.uses[key].tests.insert(path);
                    return;
                }
                const std::string owner = key_owner_of(path);
                const std::string name = file.path().filename().string();
                scan.uses[key].owners[owner].insert(name);
                scan.uses[key].calls[owner][enclosing_call(source.code, at)].insert(name);
            };
            const std::string& code = source.code;
            for (auto at = code.find("::"); at != std::string::npos; at = code.find("::", at + 2)) {
                std::size_t begin = at;
                while (begin > 0 && is_identifier_char(code[begin - 1]))
                    --begin;
                std::size_t end = at + 2;
                while (end < code.size() && is_identifier_char(code[end]))
                    ++end;
                const std::string scope = code.substr(begin, at - begin);
                const std::string name = code.substr(at + 2, end - at - 2);
                const auto after = code.find_first_not_of(" \t\n", end);
                const bool call = after != std::string::npos && code[after] == '(';
                if (scope == "Key" && names.contains(name))
                    use(name, begin);
                else if (scope == "Key" && !call)
                    scan.undeclared.insert(path + ": Key::" + name);
                else if (slots.contains(name))
                    use(slots.at(name), begin);
            }
            for (std::size_t i = 0; i + 1 < source.literals.size(); ++i) {
                const auto& first = source.literals[i];
                const auto& second = source.literals[i + 1];
                // two literals with a comma between them: a key's two names
                std::string between = code.substr(first.end, second.begin - first.end);
                std::erase_if(between, [](char c) {
                    return std::isspace(static_cast<unsigned char>(c)) != 0;
                });
                const auto key = by_pair.find({first.text, second.text});
                if (between != "," || key == by_pair.end())
                    continue;
                if (engine)
                    scan.uses[key->second].spelled.insert(path);
                else
                    use(key->second, first.begin);
            }
        }
    }
    return scan;
}

std::string listed_names(const std::set<std::string>& items, const std::string& separator = ", ") {
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : separator) + item;
    return out;
}

// What is wrong with one entry, or empty.
std::string wrong_entry(const Key_entry& key, const Key_uses& uses) {
    const std::string title = "Key::" + key.name + " (" + key.entity + ":" + key.component + ")";
    if (key.comment.empty())
        return title + ": no comment names who writes and who reads it";
    const Named_owners named = named_owners(key.comment);
    if (!named.error.empty())
        return title + ": " + named.error + " in \"" + key.comment + "\"";
    std::set<std::string> actual;
    std::string users;
    for (const auto& [owner, files] : uses.owners) {
        actual.insert(owner);
        users += (users.empty() ? "" : ", ") + owner + " (" + listed_names(files, " ") + ")";
    }
    std::string wrong;
    if (named.owners != actual)
        wrong += "\n    named:   " + listed_names(named.owners) +
                 "\n    used by: " + (users.empty() ? "no file of the engine" : users);
    // what a file's call does to the key, and the roles that must name its owner then
    static const std::map<std::string, std::pair<std::string, std::set<std::string>>> acts = {
        {"set", {"writes", {"written", "emitted", "scheduled"}}},
        {"set_fac", {"writes", {"written", "emitted", "scheduled"}}},
        {"get_or_set", {"writes", {"written", "emitted", "scheduled"}}},
        {"emit", {"emits", {"written", "emitted", "scheduled"}}},
        {"remove", {"removes", {"removed"}}},
        {"receive", {"receives", {"received"}}}};
    for (const auto& [owner, calls] : uses.calls)
        for (const auto& [call, files] : calls) {
            const auto act = acts.find(call);
            if (act == acts.end() || !named.owners.contains(owner))
                continue;
            const auto& roles = named.roles.at(owner);
            const auto& [verb, wanted] = act->second;
            if (std::none_of(wanted.begin(), wanted.end(),
                             [&](const std::string& r) { return roles.contains(r); }))
                wrong += "\n    " + owner + " " + verb + " it (" + listed_names(files, " ") +
                         "), but is named only as \"" + listed_names(roles, ", ") +
                         " by\"; say \"" + listed_names(wanted, " or ") + " by " + owner + "\"";
        }
    if (named.tests_only && uses.tests.empty())
        wrong += "\n    named as written by tests only, but no test uses it";
    return wrong.empty() ? wrong : title + wrong;
}

struct Checked_keys {
    std::vector<Key_entry> keys;
    Source_scan scan;
};

const Checked_keys& checked_keys() {
    static const Checked_keys checked = [] {
        Checked_keys c;
        const fs::path root = source_folder();
        c.keys = declared_keys(source_text(root / "include/Orvane/Keys.h"));
        c.scan = scan_sources(root, c.keys);
        return c;
    }();
    return checked;
}

TEST(Keys_test, OwnersAreFoundByPath) {
    const std::pair<std::string, std::string> cases[] = {
        {"src/System/File_IO__save_write.cpp", "File_IO"},
        {"src/System/Logic.cpp", "Logic"},
        {"include/Orvane/System/Menu.h", "Menu"},
        {"src/System/Menu__layout.h", "Menu"},
        {"src/System/Base.cpp", "System::Base"},
        {"src/Component/Debug.cpp", "Component::Debug"},
        {"src/Component/Ground_map__builder.cpp", "Component::Ground_map"},
        {"src/Engine.cpp", "Engine"},
        {"src/main.cpp", "Engine"},
        {"src/Content.cpp", "Content"},
        {"src/Third_party/SDL.cpp", "Third_party"},
        {"include/Orvane/Utils/View.h", "Utils"},
        {"tools/orvane-pack.cpp", "tools"}};
    for (const auto& [path, owner] : cases)
        EXPECT_EQ(key_owner_of(path), owner) << path;
}

TEST(Keys_test, OpeningSentenceNamesTheOwners) {
    struct Case {
        std::string comment;
        std::set<std::string> owners;
        bool tests_only;
        std::string error;
    };
    const Case cases[] = {
        {"Written by File_IO (init file, hidden); copied by Interface (labels). The ends.",
         {"File_IO", "Interface"},
         false,
         ""},
        {"Signal emitted by Input, Control and Menu (a press); read and removed by Logic.",
         {"Input", "Control", "Menu", "Logic"},
         false,
         ""},
        {"Written by System::Base (status(), for every system) and Component::Debug.",
         {"System::Base", "Component::Debug"},
         false,
         ""},
        {"Signal written by tests only (a hook for test runs); received by Logic.",
         {"Logic"},
         true,
         ""},
        {"Written by the menu system; read by Logic.",
         {},
         false,
         "\"the menu system\" is not the name of an owner"},
        {"Used by Logic.", {}, false, "\"used\" is not one of the roles"},
        {"Pictures of the interface", {}, false, "no opening sentence of roles"},
        {"Pictures of the interface, used by Menu.",
         {},
         false,
         "\"pictures of the interface\" is not one of the roles"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        const Named_owners named = named_owners(c.comment);
        EXPECT_EQ(named.error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(named.owners, c.owners);
            EXPECT_EQ(named.tests_only, c.tests_only);
        }
    }
}

TEST(Keys_test, EveryEntryNamesTheOwnersOfTheFilesThatUseIt) {
    ASSERT_FALSE(source_folder().empty()) << "run through ctest";
    const Checked_keys& checked = checked_keys();
    ASSERT_GT(checked.keys.size(), 100U) << "include/Orvane/Keys.h was not read";
    std::string wrong;
    std::size_t count = 0;
    for (const Key_entry& key : checked.keys) {
        const auto uses = checked.scan.uses.find(key.name);
        const std::string entry =
            wrong_entry(key, uses == checked.scan.uses.end() ? Key_uses() : uses->second);
        if (!entry.empty()) {
            wrong += entry + "\n";
            ++count;
        }
    }
    EXPECT_EQ(count, 0U) << count << " of " << checked.keys.size()
                         << " entries of include/Orvane/Keys.h disagree with the files that use "
                            "the key:\n"
                         << wrong;
    EXPECT_TRUE(checked.scan.undeclared.empty())
        << "names the check did not find declared in include/Orvane/Keys.h:\n"
        << listed_names(checked.scan.undeclared, "\n");
}

TEST(Keys_test, EngineFilesUseTheDeclarationNotTheTwoNames) {
    ASSERT_FALSE(source_folder().empty()) << "run through ctest";
    std::string spelled;
    for (const auto& [name, uses] : checked_keys().scan.uses)
        for (const std::string& path : uses.spelled)
            spelled += path + ": spells out Key::" + name + "\n";
    EXPECT_TRUE(spelled.empty()) << spelled;
}

} // namespace
} // namespace Orvane::Test
