// The list of shared store keys (include/Orvane/Keys.h and the Keys__*.h it includes) checked
// against the sources. Every entry opens with one sentence of roles, "Written by File_IO (init
// file); read by Interface and Menu.", whose owners must be the owners of the files that use the
// key: the ten systems by their names, "Engine", "System::Base", "Component::<class>", "Content",
// "Utils", "Third_party", "Assets", "tools". "tests only" marks a key that no file of the engine
// writes. Everything an owner's files do to the key (write it, directly or through a changing
// method of the component they fetch; read it; remove or receive it) must be named with a role that
// says so, also when the owner is named for something else, and every role named must be borne out
// by them: a read by a "read", "tested" or "copied", nothing else. A key kept in a variable or
// handed to a helper of the owner's files is followed there; a name put in a message is no use. An
// engine file uses the declaration, never the names it stands for: a Store_key's two names side by
// side, a built key's affix joined to an id by hand, a Component_key's component handed to the
// store, a declared page's name where the code takes a page's name.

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
    enum class Kind {
        fixed,     // a Store_key, or a name: Key::game_status, Key::player
        built,     // a helper that builds a name from a game's id: Key::body(id)
        test,      // a helper that tests a name or a value: Key::is_carried(state)
        component, // a Component_key, a fixed component under built names: Key::timer_init_value
    };
    std::string name;
    std::string entity;
    std::string component;
    std::string comment;
    Kind kind = Kind::fixed;
    std::vector<std::string> literals; // those of its declaration: a helper's affix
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
        // inline constexpr Component_key <name>{"<component>"};
        // inline std::string <name>(std::string_view id) { ... }
        // inline bool <name>(std::string_view state) { ... }
        using Kind = Key_entry::Kind;
        const Kind kind = declaration.starts_with("inline std::string") ? Kind::built
                          : declaration.starts_with("inline bool")      ? Kind::test
                          : declaration.starts_with("inline constexpr Component_key")
                              ? Kind::component
                              : Kind::fixed;
        const bool helper = kind == Kind::built || kind == Kind::test;
        const auto open = declaration.find_first_of(helper ? "(" : "{=");
        std::istringstream words(declaration.substr(0, open));
        std::string word, name;
        while (words >> word)
            name = word;
        Key_entry key{name, "", "", comment, kind, {}};
        for (const auto& literal : lex_source(declaration).literals)
            key.literals.push_back(literal.text);
        if (kind == Kind::component)
            key.component = key.literals.at(0);
        else if (kind == Kind::fixed) {
            key.entity = key.literals.size() > 0 ? key.literals[0] : "";
            key.component = key.literals.size() > 1 ? key.literals[1] : "";
        }
        keys.push_back(key);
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
                   line.starts_with("inline constexpr const char*") ||
                   line.starts_with("inline constexpr Component_key") ||
                   line.starts_with("inline std::string") || line.starts_with("inline bool")) {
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

// What a file does to a key at one of its uses.
// (`hands_out`: a function returns the component it fetched; its callers' use decides. `names`:
// its name is put in a message, which does nothing to the key.)
enum class Access { writes, removes, receives, reads, passes, hands_out, names };

// The roles that name each thing a file does to a key; a message suggests the first.
const std::map<Access, std::vector<std::string>>& naming_roles() {
    static const std::map<Access, std::vector<std::string>> roles = {
        {Access::writes,
         {"written", "set", "emitted", "scheduled", "moved", "switched", "scaled", "shown",
          "hidden", "cleared"}},
        {Access::reads, {"read", "tested", "copied"}},
        {Access::removes, {"removed", "cleared"}},
        {Access::receives, {"received"}}};
    return roles;
}

// The accesses that bear out a role: those it names, and a removal by receiving a signal.
std::set<Access> bearing_out(const std::string& role) {
    std::set<Access> accesses;
    for (const auto& [access, roles] : naming_roles())
        if (std::find(roles.begin(), roles.end(), role) != roles.end())
            accesses.insert(access);
    if (role == "removed")
        accesses.insert(Access::receives);
    return accesses;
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
            if (bearing_out(role).empty()) {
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

// Where each key is used: what the files of each owner of the engine do to it; the tests' files;
// and the engine's files that spell the key out in its two names instead of using its declaration.
struct Key_uses {
    // owner -> what its files do to the key -> each such file's path -> the line of its first use
    std::map<std::string, std::map<Access, std::map<std::string, std::size_t>>> accesses;
    std::set<std::string> tests;
    std::set<std::string> spelled;
};

struct Source_scan {
    std::map<std::string, Key_uses> uses; // by key name
    std::set<std::string> undeclared;     // "file: Key::name" of names no entry declares
};

constexpr std::size_t no_position = std::string::npos;

// The '(' of the call whose arguments hold code[at], or no_position.
std::size_t enclosing_open(const std::string& code, std::size_t at) {
    int depth = 0;
    for (std::size_t i = at; i-- > 0;) {
        const char c = code[i];
        if (c == ')')
            ++depth;
        else if (c == '(' && depth > 0)
            --depth;
        else if (c == '(')
            return i;
        else if (depth == 0 && (c == ';' || c == '{' || c == '}'))
            return no_position;
    }
    return no_position;
}

// Where the name of the call whose '(' is at `open` begins (template arguments skipped).
std::size_t call_name_begin(const std::string& code, std::size_t open, std::size_t* name_end) {
    std::size_t end = open;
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
    if (name_end != nullptr)
        *name_end = end;
    return begin;
}

// The name of the call whose arguments hold code[at], or empty: "set" for
// `m_content.set<Component::Image>(Key::chamfer_image, ...)`.
std::string enclosing_call(const std::string& code, std::size_t at) {
    const std::size_t open = enclosing_open(code, at);
    if (open == no_position)
        return "";
    std::size_t end = 0;
    const std::size_t begin = call_name_begin(code, open, &end);
    return code.substr(begin, end - begin);
}

// The ')' that closes the '(' at `open`.
std::size_t matching_close(const std::string& code, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < code.size(); ++i) {
        depth += code[i] == '(' ? 1 : code[i] == ')' ? -1 : 0;
        if (depth == 0)
            return i;
    }
    return no_position;
}

std::size_t skip_spaces(const std::string& code, std::size_t at) {
    while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at])))
        ++at;
    return at;
}

std::size_t skip_spaces_back(const std::string& code, std::size_t at) {
    while (at > 0 && std::isspace(static_cast<unsigned char>(code[at - 1])))
        --at;
    return at;
}

std::string identifier_at(const std::string& code, std::size_t at) {
    std::size_t end = at;
    while (end < code.size() && is_identifier_char(code[end]))
        ++end;
    return code.substr(at, end - at);
}

// The methods of the components that change them: those that the component headers declare,
// none of them const.
struct Component_methods {
    std::set<std::string> changing;
    std::set<std::string> reading;
};

Component_methods component_methods(const fs::path& folder) {
    Component_methods methods;
    std::set<std::string> non_const;
    for (const auto& file : fs::directory_iterator(folder)) {
        if (file.path().extension() != ".h")
            continue;
        std::ifstream in(file.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string code = lex_source(text.str()).code;
        // a declaration: a type, then "<name>(", its parameters, then "const" or not
        for (auto open = code.find('('); open != no_position; open = code.find('(', open + 1)) {
            std::size_t name_end = 0;
            const std::size_t begin = call_name_begin(code, open, &name_end);
            if (begin == name_end || name_end != skip_spaces_back(code, open))
                continue;
            const std::size_t before = skip_spaces_back(code, begin);
            if (before == 0 || !(is_identifier_char(code[before - 1]) || code[before - 1] == '&' ||
                                 code[before - 1] == '*' || code[before - 1] == '>'))
                continue;
            const std::string name = code.substr(begin, name_end - begin);
            const std::size_t close = matching_close(code, open);
            if (close == no_position)
                continue;
            const std::size_t body = code.find_first_of("{;", close);
            const std::string tail = code.substr(close + 1, body - close - 1);
            const std::size_t after = skip_spaces(code, close + 1);
            if (tail.find("const") != no_position)
                methods.reading.insert(name);
            else if (after < code.size() && (code[after] == '{' || code[after] == ';' ||
                                             code.compare(after, 8, "override") == 0))
                non_const.insert(name);
        }
    }
    for (const std::string& name : non_const)
        if (!methods.reading.contains(name))
            methods.changing.insert(name);
    return methods;
}

// What is done to a component fetched by the call whose name begins at `begin` and whose
// arguments close at `close`: a method called on it at once, or on the variable it is kept in.
std::set<Access> fetched_access(const std::string& code, std::size_t begin, std::size_t close,
                                const Component_methods& methods) {
    // a method called at code[at] ("set(", or "on() = true"): what it does to the component
    auto by_method = [&](std::size_t at) {
        const std::string method = identifier_at(code, at);
        if (methods.changing.contains(method))
            return Access::writes;
        const std::size_t open = skip_spaces(code, at + method.size());
        const std::size_t shut =
            open < code.size() && code[open] == '(' ? matching_close(code, open) : no_position;
        const std::size_t next = shut == no_position ? shut : skip_spaces(code, shut + 1);
        const bool assigned =
            next != no_position && next + 1 < code.size() &&
            ((code[next] == '=' && code[next + 1] != '=') ||
             (std::string("+-*/|&").find(code[next]) != no_position && code[next + 1] == '=') ||
             code.compare(next, 2, "++") == 0 || code.compare(next, 2, "--") == 0);
        return assigned ? Access::writes : Access::reads;
    };
    const std::size_t after = skip_spaces(code, close + 1);
    if (code.compare(after, 2, "->") == 0)
        return {by_method(skip_spaces(code, after + 2))};
    // the start of the call's expression: "m_content.", "content->" and "*" before it
    std::size_t start = skip_spaces_back(code, begin);
    while (start > 0) {
        if (code[start - 1] == '.')
            --start;
        else if (start > 1 && code.compare(start - 2, 2, "->") == 0)
            start -= 2;
        else
            break;
        start = skip_spaces_back(code, start);
        while (start > 0 && is_identifier_char(code[start - 1]))
            --start;
        start = skip_spaces_back(code, start);
    }
    const bool dereferenced = start > 0 && code[start - 1] == '*';
    if (dereferenced)
        start = skip_spaces_back(code, start - 1);
    const bool assigned = start > 1 && code[start - 1] == '=' &&
                          std::string("=!<>+-*/").find(code[start - 2]) == no_position;
    if (!assigned)
        return {start >= 6 && code.compare(start - 6, 6, "return") == 0 ? Access::hands_out
                                                                        : Access::reads};
    std::size_t name_end = skip_spaces_back(code, start - 1);
    std::size_t name_begin = name_end;
    while (name_begin > 0 && is_identifier_char(code[name_begin - 1]))
        --name_begin;
    const std::string variable = code.substr(name_begin, name_end - name_begin);
    if (variable.empty())
        return {Access::passes};
    // its uses up to the end of its block; a member's in the whole file
    const bool member = variable.starts_with("m_");
    std::set<Access> found;
    int depth = 0;
    for (std::size_t i = member ? 0 : close; i < code.size(); ++i) {
        depth += code[i] == '{' ? 1 : code[i] == '}' ? -1 : 0;
        if (depth < 0 && !member)
            break;
        if (code.compare(i, variable.size(), variable) != 0 ||
            (i > 0 && is_identifier_char(code[i - 1])) ||
            is_identifier_char(code[i + variable.size()]))
            continue;
        const std::size_t next = skip_spaces(code, i + variable.size());
        const std::string arrow = dereferenced ? "." : "->";
        const std::string call = enclosing_call(code, i);
        // a macro's argument: a check that it is there
        const bool checked = !call.empty() && std::all_of(call.begin(), call.end(), [](char c) {
            return std::isupper(static_cast<unsigned char>(c)) || c == '_';
        });
        const std::size_t before = skip_spaces_back(code, i);
        if (code.compare(next, arrow.size(), arrow) == 0)
            found.insert(by_method(skip_spaces(code, next + arrow.size())));
        else if (call == "remove")
            found.insert(Access::removes);
        else if (before >= 6 && code.compare(before - 6, 6, "return") == 0)
            found.insert(Access::hands_out);
        else if (!checked && next < code.size() && code[next] != ')' && code[next] != ';' &&
                 code.compare(next, 2, "&&") != 0 && code.compare(next, 2, "||") != 0)
            found.insert(Access::reads); // handed to a function, which reads it
        i += variable.size();
    }
    return found.empty() ? std::set<Access>{Access::reads} : found;
}

std::size_t matching_brace(const std::string& code, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < code.size(); ++i) {
        depth += code[i] == '{' ? 1 : code[i] == '}' ? -1 : 0;
        if (depth == 0)
            return i;
    }
    return no_position;
}

// The parts of a parameter or argument list, split at its own commas.
std::vector<std::string> listed_parts(const std::string& list) {
    std::vector<std::string> parts(1);
    int depth = 0;
    for (const char c : list) {
        depth += (c == '(' || c == '<' || c == '{' || c == '[')   ? 1
                 : (c == ')' || c == '>' || c == '}' || c == ']') ? -1
                                                                  : 0;
        if (c == ',' && depth == 0)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// A function or lambda of the same file: the name of its parameter at `index`, and its body.
struct Helper_definition {
    std::string parameter;
    std::size_t body_begin = no_position;
    std::size_t body_end = no_position;
};

Helper_definition helper_definition(const std::string& code, const std::string& name,
                                    std::size_t index) {
    for (auto at = code.find(name); at != no_position; at = code.find(name, at + 1)) {
        if ((at > 0 && is_identifier_char(code[at - 1])) ||
            is_identifier_char(code[at + name.size()]))
            continue;
        std::size_t open = skip_spaces(code, at + name.size());
        if (code.compare(open, 1, "=") == 0) { // a lambda: name = [...](...)
            const std::size_t capture = skip_spaces(code, open + 1);
            if (code.compare(capture, 1, "[") != 0)
                continue;
            open = skip_spaces(code, code.find(']', capture) + 1);
        } else {
            const std::size_t before = skip_spaces_back(code, at);
            const bool typed = before > 0 && (is_identifier_char(code[before - 1]) ||
                                              code[before - 1] == '>' || code[before - 1] == '&' ||
                                              code[before - 1] == '*' || code[before - 1] == ':');
            if (!typed)
                continue;
        }
        if (code.compare(open, 1, "(") != 0)
            continue;
        const std::size_t close = matching_close(code, open);
        if (close == no_position)
            continue;
        const std::size_t body = code.find_first_of("{;=", close);
        if (body == no_position || code[body] != '{')
            continue;
        // between ')' and '{' only qualifiers and a return type
        const std::string tail = code.substr(close + 1, body - close - 1);
        if (tail.find_first_of("()") != no_position)
            continue;
        const auto parameters = listed_parts(code.substr(open + 1, close - open - 1));
        if (index >= parameters.size())
            continue;
        std::string parameter = parameters[index].substr(0, parameters[index].find('='));
        while (!parameter.empty() && !is_identifier_char(parameter.back()))
            parameter.pop_back();
        std::size_t first = parameter.size();
        while (first > 0 && is_identifier_char(parameter[first - 1]))
            --first;
        parameter = parameter.substr(first);
        if (parameter.empty())
            continue;
        return {parameter, body, matching_brace(code, body)};
    }
    return {};
}

// The engine's sources by owner, for following a key into the helpers it is handed to.
struct Engine_sources {
    Component_methods methods;
    std::map<std::string, std::vector<std::string>> code_by_owner;
};

std::set<Access> access_at(const Engine_sources& sources, const std::string& owner,
                           const std::string& code, std::size_t at, int depth = 0);

// What the uses of `name` from `from` to the end of its block do to the key it holds: a variable
// the key was kept in, or the variable of a loop over keys.
std::set<Access> variable_access(const Engine_sources& sources, const std::string& owner,
                                 const std::string& code, const std::string& name, std::size_t from,
                                 int depth) {
    std::set<Access> accesses;
    int braces = 0;
    for (std::size_t i = from; i < code.size(); ++i) {
        braces += code[i] == '{' ? 1 : code[i] == '}' ? -1 : 0;
        if (braces < 0)
            break;
        if (code.compare(i, name.size(), name) != 0 || (i > 0 && is_identifier_char(code[i - 1])) ||
            is_identifier_char(code[i + name.size()]))
            continue;
        const std::size_t before = skip_spaces_back(code, i);
        const std::size_t open = enclosing_open(code, i);
        std::size_t name_end = 0;
        const bool in_for = open != no_position && before > 0 && code[before - 1] == ':' &&
                            code.compare(call_name_begin(code, open, &name_end), 3, "for") == 0;
        if (in_for) {
            // for (const auto& key : keys): follow the loop's variable
            std::size_t loop_end = skip_spaces_back(code, before - 1);
            std::size_t loop_begin = loop_end;
            while (loop_begin > 0 && is_identifier_char(code[loop_begin - 1]))
                --loop_begin;
            const auto found = variable_access(sources, owner, code,
                                               code.substr(loop_begin, loop_end - loop_begin),
                                               matching_close(code, open), depth + 1);
            accesses.insert(found.begin(), found.end());
        } else {
            const auto found = access_at(sources, owner, code, i, depth + 1);
            accesses.insert(found.begin(), found.end());
        }
        i += name.size();
    }
    return accesses;
}

// What the file does to the key used at code[at]. A key handed to a function or lambda of the
// owner's files, or kept in a variable, is followed there.
std::set<Access> access_at(const Engine_sources& sources, const std::string& owner,
                           const std::string& code, std::size_t at, int depth) {
    const Component_methods& methods = sources.methods;
    if (depth > 4)
        return {Access::passes};
    static const std::map<std::string, Access> by_call = {{"set", Access::writes},
                                                          {"set_fac", Access::writes},
                                                          {"emit", Access::writes},
                                                          {"make_at", Access::writes},
                                                          {"make_shared", Access::writes},
                                                          {"remove", Access::removes},
                                                          {"receive", Access::receives},
                                                          {"signal", Access::reads},
                                                          {"value", Access::reads},
                                                          {"locale_get", Access::reads},
                                                          {"fast_access_name", Access::names}};
    // the use's own end: "Key::body(id)", "Key::logic_action.entity"
    std::size_t end = at;
    while (end < code.size() && (is_identifier_char(code[end]) || code[end] == ':'))
        ++end;
    if (code.compare(end, 1, "(") == 0)
        end = matching_close(code, end) + 1;
    const std::size_t next = skip_spaces(code, end);
    const std::size_t before = skip_spaces_back(code, at);
    // one of its two names taken: compared with another name, or to build keys the check cannot
    // follow
    if (code.compare(next, 1, ".") == 0) {
        const std::size_t name_taken =
            skip_spaces(code, end + 1 + identifier_at(code, end + 1).size());
        if (code.compare(name_taken, 2, "==") != 0 && code.compare(name_taken, 2, "!=") != 0 &&
            !(before >= 2 &&
              (code.compare(before - 2, 2, "==") == 0 || code.compare(before - 2, 2, "!=") == 0)))
            return {Access::passes};
    }
    // a name compared with another
    if (code.compare(next, 1, ".") == 0 || code.compare(next, 2, "==") == 0 ||
        code.compare(next, 2, "!=") == 0 ||
        (before >= 2 &&
         (code.compare(before - 2, 2, "==") == 0 || code.compare(before - 2, 2, "!=") == 0)))
        return {Access::reads};
    // kept in a variable, or in a list of keys kept in one or looped over
    std::size_t list = at;
    for (int braces = 0; list > 0;) {
        const char c = code[--list];
        braces += c == '}' ? 1 : c == '{' ? -1 : 0;
        if (braces < 0 || (braces == 0 && (c == ';' || c == '(' || c == ')')))
            break;
    }
    // a braced list, not a block: "= {", "({", ", {", ": {"
    const std::size_t list_before = skip_spaces_back(code, list);
    const bool listed = code[list] == '{' && list_before > 0 &&
                        std::string("=(,:").find(code[list_before - 1]) != no_position;
    const std::size_t held = skip_spaces_back(code, listed ? list : at);
    if (held > 1 && code[held - 1] == '=' &&
        std::string("=!<>").find(code[held - 2]) == no_position) {
        std::size_t variable_end = skip_spaces_back(code, held - 1);
        while (variable_end > 0 && (code[variable_end - 1] == ']' || code[variable_end - 1] == '['))
            --variable_end;
        std::size_t variable_begin = variable_end;
        while (variable_begin > 0 && is_identifier_char(code[variable_begin - 1]))
            --variable_begin;
        const auto found = variable_access(
            sources, owner, code, code.substr(variable_begin, variable_end - variable_begin),
            code.find(';', at), depth);
        return found.empty() ? std::set<Access>{Access::passes} : found;
    }
    if (listed && held > 0 && code[held - 1] == ':') {
        // for (const Store_key& key : {Key::a, Key::b})
        const std::size_t open = enclosing_open(code, list);
        std::size_t loop_end = skip_spaces_back(code, held - 1);
        std::size_t loop_begin = loop_end;
        while (loop_begin > 0 && is_identifier_char(code[loop_begin - 1]))
            --loop_begin;
        if (open != no_position)
            return variable_access(sources, owner, code,
                                   code.substr(loop_begin, loop_end - loop_begin),
                                   matching_close(code, open), depth);
    }
    const std::size_t open = enclosing_open(code, listed ? list : at);
    if (open == no_position)
        return {Access::passes};
    std::size_t name_end = 0;
    const std::size_t begin = call_name_begin(code, open, &name_end);
    const std::string call = code.substr(begin, name_end - begin);
    if (const auto known = by_call.find(call); known != by_call.end())
        return {known->second};
    if (listed) // one of a list of names handed to a function: compared with
        return {Access::reads};
    if (call == "get" || call == "request" || call == "get_or_set") {
        std::set<Access> accesses =
            fetched_access(code, begin, matching_close(code, open), methods);
        if (call == "get_or_set")
            accesses.insert(Access::writes);
        return accesses;
    }
    // handed to a helper: what the helper does with that parameter
    const std::size_t index = listed_parts(code.substr(open + 1, at - open - 1)).size() - 1;
    const std::string* helper_code = &code;
    Helper_definition helper = helper_definition(code, call, index);
    if (helper.body_end == no_position && sources.code_by_owner.contains(owner))
        for (const std::string& other : sources.code_by_owner.at(owner)) {
            helper = helper_definition(other, call, index);
            helper_code = &other;
            if (helper.body_end != no_position)
                break;
        }
    if (helper.body_begin == no_position || helper.body_end == no_position)
        return {Access::passes};
    std::set<Access> accesses = variable_access(sources, owner, *helper_code, helper.parameter,
                                                helper.body_begin + 1, depth);
    if (accesses.erase(Access::hands_out) > 0) {
        // the helper returns what it fetched: what the caller does with it
        const auto found = fetched_access(code, begin, matching_close(code, open), methods);
        accesses.insert(found.begin(), found.end());
    }
    return accesses.empty() ? std::set<Access>{Access::passes} : accesses;
}

std::string source_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The headers that declare the shared keys: include/Orvane/Keys.h and the Keys__*.h it includes.
bool is_key_header(const std::string& path) {
    return path == "include/Orvane/Keys.h" || path.starts_with("include/Orvane/Keys__");
}

// What a file spells when it builds by hand a key that a helper or a Component_key builds.
struct Built_spellings {
    std::map<std::string, std::string> affixes;    // "_body" -> body: joined to an id
    std::map<std::string, std::string> prefixes;   // "inventory" -> is_carried: a name tested
    std::map<std::string, std::string> components; // "held" -> notification_held
};

Built_spellings built_spellings(const std::vector<Key_entry>& keys) {
    Built_spellings spellings;
    for (const Key_entry& key : keys)
        for (const std::string& literal : key.literals)
            if (key.kind == Key_entry::Kind::built)
                spellings.affixes[literal] = key.name;
            else if (key.kind == Key_entry::Kind::test)
                spellings.prefixes[literal] = key.name;
            else if (key.kind == Key_entry::Kind::component)
                spellings.components[literal] = key.name;
    return spellings;
}

// The keys that a source builds by hand instead of through their declarations, each with where:
// a helper's affix joined to a name ("Notification_" + n, id.append("_body")), a helper's
// tested prefix handed to startswith, a Component_key's component handed to a store call as a
// component name or compared with one.
std::vector<std::pair<std::string, std::size_t>> hand_built(const Lexed_source& source,
                                                            const Built_spellings& spellings) {
    static const std::set<std::string> store_calls = {
        "request", "get",     "value",  "set",     "set_fac",    "get_or_set", "remove",
        "emit",    "receive", "signal", "make_at", "components", "walk"};
    const std::string& code = source.code;
    std::vector<std::pair<std::string, std::size_t>> found;
    for (const auto& literal : source.literals) {
        const std::size_t before = skip_spaces_back(code, literal.begin);
        std::size_t after = skip_spaces(code, literal.end);
        while (after < code.size() && code[after] == ')') // std::string("Save_") + slot
            after = skip_spaces(code, after + 1);
        const std::string call = enclosing_call(code, literal.begin);
        auto next_to = [&](const std::string& op) {
            return (before >= op.size() && code.compare(before - op.size(), op.size(), op) == 0) ||
                   code.compare(after, op.size(), op) == 0;
        };
        if (const auto affix = spellings.affixes.find(literal.text);
            affix != spellings.affixes.end() && (next_to("+") || next_to("+=") || call == "append"))
            found.emplace_back(affix->second, literal.begin);
        if (const auto prefix = spellings.prefixes.find(literal.text);
            prefix != spellings.prefixes.end() && (call == "startswith" || call == "starts_with"))
            found.emplace_back(prefix->second, literal.begin);
        if (const auto component = spellings.components.find(literal.text);
            component != spellings.components.end() &&
            ((store_calls.contains(call) && ((before > 0 && code[before - 1] == ',') ||
                                             call == "components" || call == "walk")) ||
             next_to("==") || next_to("!=")))
            found.emplace_back(component->second, literal.begin);
    }
    return found;
}

// The names of the pages the entries declare, each with its key: the entity of <page>:menu.
std::map<std::string, std::string> page_names(const std::vector<Key_entry>& keys) {
    std::map<std::string, std::string> pages;
    for (const Key_entry& key : keys)
        if (key.kind == Key_entry::Kind::fixed && key.component == "menu")
            pages[key.entity] = key.name;
    return pages;
}

// The pages that a source names by hand where its code takes a page's name: handed to the menu
// calls that open, close or fill a page, stored as a name, compared with one, or among a list
// that a loop walks. (The same word as a text's name, "End" the title's text, is no page.)
std::vector<std::pair<std::string, std::size_t>>
hand_spelt_pages(const Lexed_source& source, const std::map<std::string, std::string>& pages) {
    static const std::set<std::string> page_calls = {"show_menu",   "show_menu_again", "hide_menu",
                                                     "delete_menu", "create_callback", "set",
                                                     "string"};
    const std::string& code = source.code;
    std::vector<std::pair<std::string, std::size_t>> found;
    for (const auto& literal : source.literals) {
        const auto page = pages.find(literal.text);
        if (page == pages.end())
            continue;
        const std::size_t before = skip_spaces_back(code, literal.begin);
        const std::size_t after = skip_spaces(code, literal.end);
        auto next_to = [&](const std::string& op) {
            return (before >= op.size() && code.compare(before - op.size(), op.size(), op) == 0) ||
                   code.compare(after, op.size(), op) == 0;
        };
        const bool assigned = before > 1 && code[before - 1] == '=' &&
                              std::string("=!<>").find(code[before - 2]) == no_position;
        // a braced list: a loop's when a ':' stands before it
        std::size_t list = literal.begin;
        for (int braces = 0; list > 0;) {
            const char c = code[--list];
            braces += c == '}' ? 1 : c == '{' ? -1 : 0;
            if (braces < 0 || (braces == 0 && (c == ';' || c == '(' || c == ')')))
                break;
        }
        const std::size_t list_before = skip_spaces_back(code, list);
        const bool looped = code[list] == '{' && list_before > 0 && code[list_before - 1] == ':';
        // a store call's two names side by side are a key's, not a page's
        const std::string call = enclosing_call(code, literal.begin);
        const bool paired = call == "set" && code.compare(after, 1, ",") == 0 &&
                            code.compare(skip_spaces(code, after + 1), 1, "\"") == 0;
        if (next_to("==") || next_to("!=") || assigned || looped ||
            (page_calls.contains(call) && !paired))
            found.emplace_back(page->second, literal.begin);
    }
    return found;
}

Source_scan scan_sources(const fs::path& root, const std::vector<Key_entry>& keys) {
    Engine_sources sources;
    sources.methods = component_methods(root / "include/Orvane/Component");
    for (const std::string folder : {"src", "include", "tools"})
        for (const auto& file : fs::recursive_directory_iterator(root / folder))
            if (file.is_regular_file() &&
                (file.path().extension() == ".cpp" || file.path().extension() == ".h"))
                sources
                    .code_by_owner[key_owner_of(fs::relative(file.path(), root).generic_string())]
                    .push_back(lex_source(source_text(file.path())).code);
    std::set<std::string> names;
    std::map<std::pair<std::string, std::string>, std::string> by_pair;
    for (const Key_entry& key : keys) {
        names.insert(key.name);
        if (key.kind == Key_entry::Kind::fixed && !key.component.empty())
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

    const Built_spellings spellings = built_spellings(keys);
    const std::map<std::string, std::string> pages = page_names(keys);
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
            if (is_key_header(path))
                continue;
            const Lexed_source source = lex_source(source_text(file.path()));
            auto use = [&](const std::string& key, std::size_t at) {
                if (!engine) {
                    scan.uses[key].tests.insert(path);
                    return;
                }
                const std::string owner = key_owner_of(path);
                const std::size_t line =
                    1 + static_cast<std::size_t>(
                            std::count(source.code.begin(), source.code.begin() + at, '\n'));
                std::set<Access> accesses = access_at(sources, owner, source.code, at);
                if (accesses.empty())
                    accesses.insert(Access::passes);
                // a use that only names the key in a message is no use of it
                if (accesses.erase(Access::names) > 0 && accesses.empty())
                    return;
                for (Access access : accesses) {
                    if (access == Access::hands_out)
                        access = Access::reads;
                    // the first use in the file: uses are met in order
                    scan.uses[key].accesses[owner][access].emplace(path, line);
                }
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
            if (engine) {
                auto spelled_at = [&](const std::string& key, std::size_t at) {
                    scan.uses[key].spelled.insert(
                        path + ":" +
                        std::to_string(1 + std::count(code.begin(), code.begin() + at, '\n')));
                };
                for (const auto& [key, at] : hand_built(source, spellings))
                    spelled_at(key, at);
                for (const auto& [key, at] : hand_spelt_pages(source, pages))
                    spelled_at(key, at);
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

std::string access_verb(Access access) {
    switch (access) {
    case Access::writes:
        return "write";
    case Access::reads:
    case Access::hands_out:
        return "read";
    case Access::removes:
        return "remove";
    case Access::receives:
        return "receive";
    case Access::names:
        return "name";
    case Access::passes:
        break;
    }
    return "hand on";
}

// "src/System/Logic.cpp:12, src/System/Logic__dialog.cpp:40"
std::string listed_places(const std::map<std::string, std::size_t>& places) {
    std::string out;
    for (const auto& [path, line] : places)
        out += (out.empty() ? "" : ", ") + path + ":" + std::to_string(line);
    return out;
}

// What is wrong with one entry, or empty: each owner whose files use the key is named with a role
// for everything they do to it (write, read, remove, receive), and every role named is borne out.
std::string wrong_entry(const Key_entry& key, const Key_uses& uses) {
    using Kind = Key_entry::Kind;
    const std::string title =
        key.kind == Kind::built || key.kind == Kind::test ? "Key::" + key.name + "(id)"
        : key.kind == Kind::component
            ? "Key::" + key.name + " (<id>:" + key.component + ")"
            : "Key::" + key.name + " (" + key.entity + ":" + key.component + ")";
    if (key.comment.empty())
        return title + ": no comment names who writes and who reads it";
    const Named_owners named = named_owners(key.comment);
    if (!named.error.empty())
        return title + ": " + named.error + " in \"" + key.comment + "\"";
    std::string wrong;
    // what each owner's files do to the key, against the roles the entry names it with
    for (const auto& [owner, accesses] : uses.accesses) {
        const auto found = named.roles.find(owner);
        const std::set<std::string> roles =
            found == named.roles.end() ? std::set<std::string>() : found->second;
        std::map<std::string, std::size_t> places;
        for (const auto& [access, in] : accesses)
            places.insert(in.begin(), in.end());
        if (roles.empty() && accesses.size() == 1 && accesses.contains(Access::passes))
            wrong += "\n    " + owner + " hands it on where the check cannot follow (" +
                     listed_places(places) + "), but the entry does not name " + owner +
                     ": add what " + owner + " does to it, as \"read by " + owner +
                     " (<what for>)\"";
        for (const auto& [access, in] : accesses) {
            const auto found_naming = naming_roles().find(access);
            if (found_naming == naming_roles().end())
                continue; // handed on where the check cannot follow
            const std::vector<std::string>& naming = found_naming->second;
            if (std::any_of(naming.begin(), naming.end(),
                            [&](const std::string& role) { return roles.contains(role); }))
                continue;
            std::string others;
            for (std::size_t i = 1; i < naming.size(); ++i)
                others += (i == 1                   ? " (or "
                           : i + 1 == naming.size() ? " or "
                                                    : ", ") +
                          naming[i] + (i + 1 == naming.size() ? ")" : "");
            wrong += "\n    " + owner + " " + access_verb(access) + "s it (" + listed_places(in) +
                     "), but the entry does not name " + owner +
                     " with a role that says so: add \"" + naming.front() + " by " + owner +
                     " (<what for>)\"" + others;
        }
        // a file that hands the key on where the check cannot follow may do anything with it
        if (accesses.contains(Access::passes))
            continue;
        for (const std::string& role : roles) {
            const std::set<Access> wanted = bearing_out(role);
            if (std::any_of(wanted.begin(), wanted.end(),
                            [&](Access a) { return accesses.contains(a); }))
                continue;
            std::string verbs;
            for (const Access a : wanted)
                verbs += (verbs.empty() ? "" : " or ") + access_verb(a);
            wrong += "\n    named as \"" + role + " by " + owner + "\", but " + owner +
                     "'s files (" + listed_places(places) + ") never " + verbs +
                     " it: drop the role, or name what they do";
        }
    }
    for (const auto& [owner, roles] : named.roles)
        if (!uses.accesses.contains(owner))
            wrong += "\n    named as \"" + listed_names(roles) + " by " + owner +
                     "\", but no file of " + owner + " uses it";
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
        for (const auto& file : fs::directory_iterator(root / "include/Orvane"))
            if (is_key_header("include/Orvane/" + file.path().filename().string())) {
                const auto keys = declared_keys(source_text(file.path()));
                c.keys.insert(c.keys.end(), keys.begin(), keys.end());
            }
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

TEST(Keys_test, WhatAFileDoesToAKeyIsFoundThroughFetchesVariablesAndHelpers) {
    Engine_sources sources;
    sources.methods.changing = {"set", "next_frame"};
    sources.methods.reading = {"value", "on"};
    using enum Access;
    struct Case {
        std::string code; // the use checked is the first "Key::k" or "SLOT"
        std::set<Access> accesses;
    };
    const Case cases[] = {
        {"void f() { m_content.set<T>(Key::k, 1); }", {writes}},
        {"void f() { emit(Key::k); }", {writes}},
        {"void f() { if (receive(Key::k)) g(); }", {receives}},
        {"void f() { remove(Key::k, true); }", {removes}},
        {"void f() { x = m_content.value<T>(Key::k); }", {reads}},
        // through the component fetched
        {"void f() { m_content.get<T>(Key::k)->next_frame(); }", {writes}},
        {"void f() { m_content.get<T>(Key::k)->on() = true; }", {writes}},
        {"void f() { g(m_content.get<T>(Key::k)->value()); }", {reads}},
        {"void f() {\n auto latest = m_content.request<T>(Fast_access_component::SLOT);\n"
         " ORVANE_CHECK(latest, \"gone\");\n latest->set(now);\n}",
         {writes}},
        {"void f() { if (auto r = m_content.request<T>(Key::k)) { g(r->value()); remove(r); } }",
         {reads, removes}},
        // handed to a helper of the file, kept in a variable, looped over
        {"void C::hover(const Store_key& key, int id) { set<Text>(key, id); }\n"
         "void C::run() { hover(Key::k, 3); }",
         {writes}},
        {"std::shared_ptr<T> C::slot(Fast_access_component s) const { return request<T>(s); }\n"
         "void C::run() { slot(Fast_access_component::SLOT)->set(1); }",
         {writes}},
        {"void f() { const std::string id = Key::k(x); g(m_content.request<T>(id, "
         "\"c\")->value()); }",
         {reads}},
        {"void f() { for (const Store_key& key : {Key::k, Key::j}) if (receive(key)) g(); }",
         {receives}},
        // its name compared, or handed where the check cannot follow
        {"void f() { if (speaker == Key::k) g(); }", {reads}},
        {"void f() { if (id == Key::k.entity) g(); }", {reads}},
        {"void f() { unknown_elsewhere(Key::k); }", {passes}},
        // its name in a message: nothing done to it
        {"std::shared_ptr<T> C::slot(Fast_access_component s) const {\n"
         " auto c = request<T>(s);\n"
         " ORVANE_CHECK(c, \"Slot \" + fast_access_name(s) + \" is empty\");\n return c;\n}\n"
         "void C::run() { slot(Fast_access_component::SLOT)->set(1); }",
         {writes, names}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string code = lex_source(c.code).code;
        const std::size_t key = code.find("Key::k");
        const std::size_t at =
            key != std::string::npos ? key : code.find("Fast_access_component::SLOT");
        sources.code_by_owner["Control"] = {code};
        std::set<Access> found;
        for (const Access access : access_at(sources, "Control", code, at))
            found.insert(access == Access::hands_out ? Access::reads : access);
        EXPECT_EQ(found, c.accesses);
    }
}

TEST(Keys_test, KeysBuiltByHandAreFound) {
    const std::vector<Key_entry> keys =
        declared_keys("inline std::string body(std::string_view id) { return "
                      "std::string(id).append(\"_body\"); }\n"
                      "inline std::string save_slot(std::string_view slot) {\n"
                      "    return std::string(\"Save_\").append(slot);\n"
                      "}\n"
                      "inline bool is_carried(std::string_view state) { return "
                      "state.starts_with(\"inventory\"); }\n"
                      "inline constexpr Component_key notification_held{\"held\"};\n");
    ASSERT_EQ(keys.size(), 4U);
    const Built_spellings spellings = built_spellings(keys);
    struct Case {
        std::string code;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        // an affix joined to a name
        {"auto p = get<Position>(id + \"_body\", \"position\");", {"body"}},
        {"m_scratch.assign(id); m_scratch += \"_body\";", {"body"}},
        {"const std::string e = std::string(\"Save_\") + slot;", {"save_slot"}},
        {"entry(\"Save_\" + row.slot, y);", {"save_slot"}},
        {"name.append(\"_body\");", {"body"}},
        // a tested prefix
        {"if (startswith(state->value(), \"inventory\")) return;", {"is_carried"}},
        {"return std::string_view(s).starts_with(\"inventory\");", {"is_carried"}},
        // a component handed to the store or compared with a component's name
        {"auto held = request<Simple<double>>(entity, \"held\");", {"notification_held"}},
        {"for (const auto& [id, c] : m_content.components(\"held\")) use(c);",
         {"notification_held"}},
        {"if (id.component() == \"held\") g();", {"notification_held"}},
        // the same texts in other roles: no key
        {"for (const char* part : {\"_body\", \"_head\"}) g(part);", {}},
        {"if (verb == \"inventory\") open_bar();", {}},
        {"out.start_section(\"held\"); texts(required(root, \"held\"), \"held\");", {}},
        {"const std::size_t at = e.find(\"_body\");", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::vector<std::string> found;
        for (const auto& [key, at] : hand_built(lex_source(c.code), spellings))
            found.push_back(key);
        EXPECT_EQ(found, c.found);
    }
}

TEST(Keys_test, PageNamesSpeltByHandAreFound) {
    const std::vector<Key_entry> keys =
        declared_keys("inline constexpr Store_key end_menu{\"End\", \"menu\"};\n"
                      "inline constexpr Store_key message_menu{\"Message\", \"menu\"};\n"
                      "inline constexpr Store_key message_text{\"Message\", \"text\"};\n");
    ASSERT_EQ(keys.size(), 3U);
    const auto pages = page_names(keys);
    ASSERT_EQ(pages.size(), 2U);
    struct Case {
        std::string code;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        // where the code takes a page's name
        {"show_menu(saved ? \"Saved\" : \"End\");", {"end_menu"}},
        {"if (menu == \"End\") quit();", {"end_menu"}},
        {"for (const char* page : {\"Exit\", \"Message\"}) f(page);", {"message_menu"}},
        {"m_content.set<Text>(Key::game_triggered_menu, \"Message\");", {"message_menu"}},
        {"set<Text>(Key::menu_create, std::string(\"End\"));", {"end_menu"}},
        {"inline constexpr const char* end_page = \"End\";", {"end_menu"}},
        {"create_callback(\"End\", \"End_quit\", quit);", {"end_menu"}},
        // the same words as texts' names, or pages without a declaration
        {"make_text_menu_title((*page)[0], \"End\");", {}},
        {"m_content.set<Component::Variable>(\"Message\", \"text\", source);", {}},
        {"const Row rows[] = {{\"End\", Required_when::with_menus}};", {}},
        {"show_menu(\"Exit\");", {}},
        {"warning(\"The message is not shown\");", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::vector<std::string> found;
        for (const auto& [key, at] : hand_spelt_pages(lex_source(c.code), pages))
            found.push_back(key);
        EXPECT_EQ(found, c.found);
    }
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

TEST(Keys_test, AnEntryNamesEveryReadAndWriteOfItsOwnersAndEveryRoleItNamesIsBorneOut) {
    using enum Access;
    using Uses = std::map<std::string, std::set<Access>>; // by owner
    struct Case {
        std::string comment;
        Uses uses;
        std::vector<std::string> wrong; // what the message says; none for a right entry
    };
    const Case cases[] = {
        {"Written by Logic (dialogs); read by Control and Interface (the lines).",
         {{"Logic", {writes}}, {"Control", {reads}}, {"Interface", {reads}}},
         {}},
        {"Written, read and removed by Control; received by Logic; removed by Menu.",
         {{"Control", {writes, reads, removes}}, {"Logic", {receives}}, {"Menu", {removes}}},
         {}},
        // a read by the writer, left out
        {"Written by Logic (dialogs); read by Control and Interface (the lines).",
         {{"Logic", {writes, reads}}, {"Control", {reads}}, {"Interface", {reads}}},
         {"Logic reads it (src/System/Logic.cpp:7), but the entry does not name Logic with a role "
          "that says so: add \"read by Logic (<what for>)\" (or tested or copied)"}},
        // a read by an owner the entry does not name at all
        {"Written by File_IO (room reader); read by Animation.",
         {{"File_IO", {writes}}, {"Animation", {reads}}, {"Interface", {reads}}},
         {"Interface reads it (src/System/Interface.cpp:7), but the entry does not name "
          "Interface"}},
        // the other accesses, left out
        {"Read by Control.",
         {{"Control", {reads, writes, removes, receives}}},
         {"Control writes it", "add \"written by Control (<what for>)\" (or set, emitted",
          "Control removes it", "add \"removed by Control (<what for>)\" (or cleared)",
          "Control receives it", "add \"received by Control (<what for>)\""}},
        // a role its owner's files never bear out
        {"Written by Logic; read by File_IO and Control.",
         {{"Logic", {writes}}, {"File_IO", {writes}}, {"Control", {reads}}},
         {"named as \"read by File_IO\", but File_IO's files (src/System/File_IO.cpp:7) never "
          "read it",
          "File_IO writes it"}},
        {"Signal emitted by Input; tested and received by Control.",
         {{"Input", {writes}}, {"Control", {receives}}},
         {"named as \"tested by Control\", but Control's files (src/System/Control.cpp:7) never "
          "read it"}},
        {"Written by Logic; read by Logic and Sound.",
         {{"Logic", {writes, reads}}},
         {"named as \"read by Sound\", but no file of Sound uses it"}},
        // a key handed on where the check cannot follow: a role named may stand, and what is
        // found is named all the same
        {"Written by Logic; received by Control.",
         {{"Logic", {writes}}, {"Control", {passes}}},
         {}},
        {"Written by Logic; received by Control.",
         {{"Logic", {writes, reads, passes}}, {"Control", {passes}}},
         {"Logic reads it"}},
        {"Written by Logic.",
         {{"Logic", {writes}}, {"Menu", {passes}}},
         {"Menu hands it on where the check cannot follow (src/System/Menu.cpp:7), but the entry "
          "does not name Menu"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        Key_uses uses;
        for (const auto& [owner, accesses] : c.uses)
            for (const Access access : accesses)
                uses.accesses[owner][access]["src/System/" + owner + ".cpp"] = 7;
        const std::string wrong =
            wrong_entry({"k", "E", "c", c.comment, Key_entry::Kind::fixed, {}}, uses);
        if (c.wrong.empty()) {
            EXPECT_EQ(wrong, "");
        }
        for (const std::string& said : c.wrong)
            EXPECT_NE(wrong.find(said), std::string::npos) << "expected \"" << said << "\" in:\n"
                                                           << wrong;
    }
}

TEST(Keys_test, EveryEntryNamesTheOwnersOfTheFilesThatUseIt) {
    ASSERT_FALSE(source_folder().empty()) << "run through ctest";
    const Checked_keys& checked = checked_keys();
    ASSERT_GT(checked.keys.size(), 100U) << "include/Orvane/Keys.h and its Keys__*.h were not read";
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
    EXPECT_EQ(count, 0U)
        << count << " of " << checked.keys.size()
        << " entries of include/Orvane/Keys.h and its Keys__*.h disagree with the files that use "
           "the key:\n"
        << wrong;
    EXPECT_TRUE(checked.scan.undeclared.empty())
        << "names the check did not find declared in include/Orvane/Keys.h and its Keys__*.h:\n"
        << listed_names(checked.scan.undeclared, "\n");
}

TEST(Keys_test, EngineFilesUseTheDeclarationNotTheNamesItStandsFor) {
    ASSERT_FALSE(source_folder().empty()) << "run through ctest";
    std::string spelled;
    for (const auto& [name, uses] : checked_keys().scan.uses)
        for (const std::string& path : uses.spelled)
            spelled += path + ": spells out Key::" + name + "\n";
    EXPECT_TRUE(spelled.empty()) << spelled;
}

} // namespace
} // namespace Orvane::Test
