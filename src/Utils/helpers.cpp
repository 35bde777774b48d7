/*
 * Helpers that parse and format the text of the game's files and of the screen: tests of what a
 * string spells, conversions that clamp out-of-range values, shortest round-trip number text, play
 * times and dates, random numbers drawn from std::rand, and a search for the candidate a
 * misspelled word most likely meant. The functions share no state besides std::rand's sequence,
 * and none needs another to be called first.
 */
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <limits>
#include <sstream>

#include <Orvane/Utils/error.h>
#include <Orvane/Utils/helpers.h>

namespace Orvane {

namespace {

bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

} // namespace

bool is_int(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), is_decimal_digit);
}

bool is_whole_number(const std::string& s) {
    // One leading sign, then at least one digit: "+" alone fails because is_int rejects the empty
    // rest.
    const bool sign = !s.empty() && (s[0] == '+' || s[0] == '-');
    return is_int(sign ? s.substr(1) : s);
}

// Accepts forms such as "-1.5e3", ".5" and "5.", and nothing may follow the number.
bool is_decimal_number(const std::string& s) {
    std::size_t i = 0;
    auto digits = [&s, &i] {
        const std::size_t start = i;
        while (i < s.size() && is_decimal_digit(s[i]))
            ++i;
        return i - start;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    // Digits on both sides of the point are counted together, so "." alone or "-." fails.
    std::size_t mantissa = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        // An exponent mark needs digits after it: "1e" and "1e+" fail.
        if (digits() == 0)
            return false;
    }
    return i == s.size();
}

bool is_relative(const std::string& s) { return !s.empty() && (s[0] == '+' || s[0] == '-'); }

int to_int(const std::string& s) {
    // strtol instead of atoi: out of range, atoi is undefined, strtol saturates; clamp the rest
    const long value = std::strtol(s.c_str(), nullptr, 10);
    // strtol gives a long; where long is wider than int, "3000000000" is clamped to the largest
    // int here.
    return static_cast<int>(std::clamp<long>(value, std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()));
}

double to_double(const std::string& s) { return std::atof(s.c_str()); }

// Only the exact text "true" counts: "True" and "1" give false.
bool to_bool(const std::string& s) { return s == "true"; }

std::string number_text(double value) {
    std::string text;
    // Tries precisions from 1 upward and keeps the first text that reads back as the same value:
    // 0.1 stops at "0.1". A NaN never compares equal, so it ends with the text at max_digits10.
    for (int precision = 1; precision <= std::numeric_limits<double>::max_digits10; ++precision) {
        std::ostringstream out;
        out << std::setprecision(precision) << value;
        text = out.str();
        if (std::strtod(text.c_str(), nullptr) == value)
            break;
    }
    return text;
}

std::string to_string(const std::string& s) { return s; }

std::string to_string(const bool& b) { return b ? "true" : "false"; }

std::string to_string(const char* s) { return s; }

bool startswith(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool endswith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool contains(const std::initializer_list<const char*>& list, const std::string& s) {
    return std::any_of(list.begin(), list.end(), [&](const char* item) { return s == item; });
}

void capitalize(std::string& s) {
    // The two-byte UTF-8 é is the only multibyte letter mapped; any other string has only its
    // first byte passed to toupper.
    if (s.size() >= 2 && static_cast<unsigned char>(s[0]) == 0xC3 &&
        static_cast<unsigned char>(s[1]) == 0xA9) {
        s[1] = static_cast<char>(0x89); // é -> É
        return;
    }
    if (!s.empty())
        s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
}

RGB_color color_from_string(const std::string& s) {
    std::istringstream stream(s);
    int n = 0;
    stream >> std::hex >> n; // on overflow the stream stores the largest int
    // "FF8000" reads as 16744448: 16744448 / 65536 = 255, (16744448 / 256) % 256 = 128 and
    // 16744448 % 256 = 0, giving (255, 128, 0).
    return {static_cast<unsigned char>((n / 65536) % 256),
            static_cast<unsigned char>((n / 256) % 256), static_cast<unsigned char>(n % 256)};
}

bool is_transparent_black_or_white(const std::array<unsigned char, 4>& c) {
    return c[3] == 0 &&
           ((c[0] == 0 && c[1] == 0 && c[2] == 0) || (c[0] == 255 && c[1] == 255 && c[2] == 255));
}

int random_int(int a, int b) {
    ORVANE_CHECK(b > a, "random_int needs b > a, got " + std::to_string(a) + " and " + std::to_string(b));
    // The result lies from a up to b - 1.
    return a + (std::rand() % (b - a));
}

double random_double(double a, double b) { return a + (std::rand() / 2147483647.0) * (b - a); }

std::string time_to_string(double seconds) {
    // A play time read from a damaged save file may be negative, huge or not a number:
    // clamp it so that the conversion to int stays defined.
    if (!(seconds > 0))
        seconds = 0;
    else if (seconds > std::numeric_limits<int>::max())
        seconds = std::numeric_limits<int>::max();
    int s = static_cast<int>(seconds);
    // Seconds are dropped: 3725 gives h = 1 and m = 2, so "01:02"; from ten hours up, no zero is
    // put before the hours.
    int h = s / 3600;
    int m = (s / 60) % 60;
    return (s < 36000 ? "0" : "") + std::to_string(h) + ":" + (m < 10 ? "0" : "") +
           std::to_string(m);
}

std::string date_to_string(std::int64_t t) {
    const auto time = static_cast<std::time_t>(t);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr)
        return {}; // beyond what the calendar functions handle
    // "%F, %R" gives "YYYY-MM-DD, HH:MM", 17 characters plus the terminating null.
    char buffer[18];
    if (std::strftime(buffer, sizeof buffer, "%F, %R", &local) == 0)
        return {}; // a year past 9999 does not fit
    return buffer;
}

std::string locale_name(const char* language, const char* country) {
    std::string name = language ? language : "";
    // "fr" and "FR" give "fr_FR"; a null or empty country leaves the language alone.
    if (country && *country)
        name += std::string("_") + country;
    return name;
}

std::optional<std::string> closest_word(const std::string& word,
                                        const std::vector<std::string>& candidates) {
    // optimal string alignment distance: insertions, deletions, changes and swaps of neighbours
    auto distance = [](const std::string& a, const std::string& b) {
        // d[i][j] is the distance between the first i characters of a and the first j of b.
        std::vector<std::vector<std::size_t>> d(a.size() + 1,
                                                std::vector<std::size_t>(b.size() + 1, 0));
        for (std::size_t i = 0; i <= a.size(); ++i)
            d[i][0] = i;
        for (std::size_t j = 0; j <= b.size(); ++j)
            d[0][j] = j;
        for (std::size_t i = 1; i <= a.size(); ++i)
            for (std::size_t j = 1; j <= b.size(); ++j) {
                const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
                d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
                // A swap of two neighbours costs 1, so "wiat" is at distance 1 from "wait", not 2.
                if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                    d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        return d[a.size()][b.size()];
    };
    std::optional<std::string> best;
    // Starting at 3 keeps only distances up to 2, and the strict comparison keeps the first of
    // equal candidates. The second test also needs the word to be more than twice the distance:
    // "ab" against "ac" is at distance 1, and 2 is not below 2, so it is refused.
    std::size_t best_distance = 3;
    for (const std::string& candidate : candidates) {
        // texts far longer than a key are no misspelling of it, and are not worth comparing
        if (candidate.size() > word.size() + 2 || word.size() > candidate.size() + 2)
            continue;
        const std::size_t d = distance(word, candidate);
        if (d < best_distance && 2 * d < word.size()) {
            best = candidate;
            best_distance = d;
        }
    }
    return best;
}

} // namespace Orvane
