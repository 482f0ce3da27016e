// SPDX-License-Identifier: MIT
#include "game/results.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>

#include "game/round_record.h"

namespace cs {

namespace {

constexpr std::size_t kFields = 8;
constexpr std::size_t kLastRounds = 10;
constexpr std::size_t kWrongLettersShown = 3;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One line's fields (RFC 4180 quoting within the line); none when a quote is
// left open or stray. A record never holds a line end, so a line torn by a crash
// stays one damaged line and cannot swallow the lines after it.
std::optional<std::vector<std::string>> split_fields(std::string_view line) {
    std::vector<std::string> fields(1);
    std::size_t i = 0;
    while (i <= line.size()) {
        std::string& field = fields.back();
        if (i < line.size() && line[i] == '"') {
            for (++i;; ++i) {
                if (i == line.size()) {
                    return std::nullopt;
                }
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i];
            }
            if (i < line.size() && line[i] != ',') {
                return std::nullopt;
            }
        } else {
            const std::size_t end = std::min(line.find(',', i), line.size());
            field.assign(line.substr(i, end - i));
            if (field.find('"') != std::string::npos) {
                return std::nullopt;
            }
            i = end;
        }
        if (i == line.size()) {
            break;
        }
        fields.emplace_back();
        ++i;
    }
    return fields;
}

// "C+ X- A+": letters A to Z, each marked hit or miss.
bool valid_letters(std::string_view letters) {
    if (letters.empty() || (letters.size() + 1) % 3 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < letters.size(); i += 3) {
        const char letter = letters[i], mark = letters[i + 1];
        if (letter < 'A' || letter > 'Z' || (mark != '+' && mark != '-') ||
            (i + 2 < letters.size() && letters[i + 2] != ' ')) {
            return false;
        }
    }
    return true;
}

bool valid_word(std::string_view word) {
    return word.size() >= 2 && word.size() <= 6 &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Digits with at most one decimal point and no leading zero: "12.3", "0.5" (a
// number JSON takes as it is).
bool valid_seconds(std::string_view text) {
    if (text.size() > 1 && text[0] == '0' && text[1] != '.') {
        return false;
    }
    const std::size_t point = text.find('.');
    const auto digits = [](std::string_view part) {
        return !part.empty() &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return point == std::string_view::npos
               ? digits(text)
               : digits(text.substr(0, point)) && digits(text.substr(point + 1));
}

// The misses: 0 to 26 in digits.
std::optional<int> count(std::string_view text) {
    if (text.empty() || text.size() > 2) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value > 26) {
        return std::nullopt;
    }
    return value;
}

// A player's name or a list's name as written, without the apostrophe that keeps
// a spreadsheet from reading it as a formula.
std::string as_given(std::string field) {
    if (field.size() > 1 && field.front() == '\'' &&
        std::string_view("=+-@\t").find(field[1]) != std::string_view::npos) {
        field.erase(0, 1);
    }
    return field;
}

struct Round {
    std::string player;
    RoundResult result;
};

std::optional<Round> read_round(std::string_view line) {
    const auto fields = split_fields(line);
    if (!fields || fields->size() != kFields) {
        return std::nullopt;
    }
    const std::vector<std::string>& f = *fields;
    const std::optional<int> misses = count(f[5]);
    if (f[0].empty() || !valid_word(f[3]) || !valid_letters(f[4]) || !misses ||
        (f[6] != "won" && f[6] != "lost") || !valid_seconds(f[7])) {
        return std::nullopt;
    }
    return Round{as_given(f[1]), {f[0], as_given(f[2]), f[3], f[4], f[6], f[7], *misses}};
}

// Fewest won of those played first, then the most misses, then the most played.
bool harder(const WordResult& a, const WordResult& b) {
    const long left = static_cast<long>(a.won) * b.played,
               right = static_cast<long>(b.won) * a.played;
    if (left != right) {
        return left < right;
    }
    const double misses_a = a.average_misses(), misses_b = b.average_misses();
    if (misses_a != misses_b) {
        return misses_a > misses_b;
    }
    if (a.played != b.played) {
        return a.played > b.played;
    }
    return a.word < b.word;
}

struct WordTally {
    WordResult result;
    std::array<int, 26> wrong{};
};

std::vector<char> most_wrong(const std::array<int, 26>& wrong) {
    std::vector<char> letters;
    for (int i = 0; i < 26; ++i) {
        if (wrong[i] > 0) {
            letters.push_back(static_cast<char>('A' + i));
        }
    }
    // Most often wrong first, alphabetical among equals: each letter goes after those
    // wrong as often or more. (An insertion by hand: std::stable_sort costs the page's
    // wasm 1 KB for at most 26 letters.)
    for (std::size_t i = 1; i < letters.size(); ++i) {
        const char letter = letters[i];
        std::size_t place = i;
        for (; place > 0 && wrong[letters[place - 1] - 'A'] < wrong[letter - 'A']; --place) {
            letters[place] = letters[place - 1];
        }
        letters[place] = letter;
    }
    if (letters.size() > kWrongLettersShown) {
        letters.resize(kWrongLettersShown);
    }
    return letters;
}

// The average misses, rounded to a tenth.
std::string average_misses_text(const WordResult& w) {
    const auto played = static_cast<std::uint64_t>(std::max(w.played, 1));
    return tenths_text((static_cast<std::uint64_t>(w.misses) * 20 + played) / (2 * played));
}

std::string padded(std::string_view text, std::size_t width) {
    std::string out(text);
    out.resize(std::max(width, out.size()), ' ');
    return out;
}

std::string right(std::string_view text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

std::string letters_text(const std::vector<char>& letters) {
    std::string out;
    for (const char c : letters) {
        out += out.empty() ? "" : " ";
        out += c;
    }
    return out;
}

// Appends each part in turn: written as one expression of + instead, the
// temporaries make GCC 12 warn, wrongly, of overlapping copies.
template <typename... Parts>
void append(std::string& out, const Parts&... parts) {
    (out.append(parts), ...);
}

// The JSON is written in place, piece by piece: each temporary string would be
// built and freed inline, and the page's wasm pays for every one.
void add_number(std::string& out, std::uint64_t n) {
    char digits[20];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count > 0) {
        out += digits[--count];
    }
}

void add_json_string(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            // \u00XX by hand: printf's formatting would cost the page's wasm 4 KB.
            constexpr std::string_view kHex = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

// The field's name as written (quoted, with its colon and any comma before it),
// then the string.
void add_field(std::string& out, const char* name, std::string_view text) {
    out += name;
    add_json_string(out, text);
}

}  // namespace

Results read_results(std::string_view csv) {
    if (csv.starts_with(kByteOrderMark)) {
        csv.remove_prefix(kByteOrderMark.size());
    }
    Results results;
    std::map<std::string, std::map<std::string, WordTally>> tallies;
    std::map<std::string, std::vector<RoundResult>> rounds;
    bool first_line = true;
    while (!csv.empty()) {
        const std::size_t end = std::min(csv.find('\n'), csv.size());
        std::string_view line = csv.substr(0, end);
        csv.remove_prefix(std::min(end + 1, csv.size()));
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const bool header = first_line && line == kRecordHeader;
        first_line = false;
        if (header || line.empty()) {
            continue;
        }
        std::optional<Round> round = read_round(line);
        if (!round) {
            ++results.damaged;
            continue;
        }
        ++results.rounds;
        WordTally& tally = tallies[round->player][round->result.word];
        tally.result.word = round->result.word;
        ++tally.result.played;
        tally.result.won += round->result.result == "won" ? 1 : 0;
        tally.result.misses += round->result.misses;
        const std::string& letters = round->result.letters;
        for (std::size_t i = 0; i + 1 < letters.size(); i += 3) {
            tally.wrong[letters[i] - 'A'] += letters[i + 1] == '-' ? 1 : 0;
        }
        rounds[round->player].push_back(std::move(round->result));
    }
    for (auto& [player, words] : tallies) {
        PlayerResults p{player, {}, {}};
        // Sorted by pointer, with the C library's qsort: std::sort's instantiation,
        // on the results themselves, made the page's wasm 4 KB larger.
        std::vector<WordTally*> order;
        for (auto& [word, tally] : words) {
            tally.result.wrong_letters = most_wrong(tally.wrong);
            order.push_back(&tally);
        }
        // The elements qsort moves are the pointers themselves.
        const std::size_t pointer_size = sizeof(WordTally*);  // NOLINT(bugprone-sizeof-expression)
        std::qsort(order.data(), order.size(), pointer_size, [](const void* a, const void* b) {
            const WordResult& left = (*static_cast<WordTally* const*>(a))->result;
            const WordResult& right = (*static_cast<WordTally* const*>(b))->result;
            return harder(left, right) ? -1 : harder(right, left) ? 1 : 0;
        });
        for (WordTally* tally : order) {
            p.words.push_back(std::move(tally->result));
        }
        const std::vector<RoundResult>& played = rounds[player];
        for (auto it = played.rbegin(); it != played.rend() && p.last.size() < kLastRounds; ++it) {
            p.last.push_back(*it);
        }
        results.players.push_back(std::move(p));
    }
    return results;
}

std::string results_text(const Results& results) {
    std::string out;
    if (results.rounds == 0) {
        out = "No rounds recorded yet.\n";
    }
    if (results.damaged > 0) {
        append(out, std::to_string(results.damaged),
               results.damaged == 1 ? " damaged line was skipped.\n"
                                    : " damaged lines were skipped.\n");
    }
    for (const PlayerResults& p : results.players) {
        append(out, "\n", p.player.empty() ? std::string("(no name)") : p.player, "\n\n",
               "  Word    Played  Won  Misses  Wrong letters\n");
        for (const WordResult& w : p.words) {
            append(out, "  ", padded(w.word, 6), right(std::to_string(w.played), 8),
                   right(std::to_string(w.won), 5), right(average_misses_text(w), 8), "  ",
                   letters_text(w.wrong_letters), "\n");
        }
        out += "\n  Last rounds, newest first\n";
        for (const RoundResult& r : p.last) {
            append(out, "  ", padded(r.time, 25), "  ", padded(r.word, 6), "  ",
                   padded(r.result, 4), right(std::to_string(r.misses), 3),
                   r.misses == 1 ? " miss  " : " misses", right(r.seconds, 7), " s  ",
                   padded(r.list, 8), "  ", r.letters, "\n");
        }
    }
    return out;
}

std::string results_json(const Results& results) {
    std::string out = "{\"rounds\":";
    add_number(out, static_cast<std::uint64_t>(results.rounds));
    out += ",\"damaged\":";
    add_number(out, static_cast<std::uint64_t>(results.damaged));
    out += ",\"players\":[";
    for (const PlayerResults& p : results.players) {
        add_field(out, &p == &results.players.front() ? "{\"player\":" : ",{\"player\":", p.player);
        out += ",\"words\":[";
        for (const WordResult& w : p.words) {
            add_field(out, &w == &p.words.front() ? "{\"word\":" : ",{\"word\":", w.word);
            out += ",\"played\":";
            add_number(out, static_cast<std::uint64_t>(w.played));
            out += ",\"won\":";
            add_number(out, static_cast<std::uint64_t>(w.won));
            out += ",\"average_misses\":";
            out += average_misses_text(w);
            out += ",\"wrong_letters\":[";
            for (const char& letter : w.wrong_letters) {  // A to Z: nothing to escape
                out += &letter == &w.wrong_letters.front() ? "\"" : ",\"";
                out += letter;
                out += '"';
            }
            out += "]}";
        }
        out += "],\"last\":[";
        for (const RoundResult& r : p.last) {
            add_field(out, &r == &p.last.front() ? "{\"time\":" : ",{\"time\":", r.time);
            add_field(out, ",\"list\":", r.list);
            add_field(out, ",\"word\":", r.word);
            add_field(out, ",\"letters\":", r.letters);
            out += ",\"misses\":";
            add_number(out, static_cast<std::uint64_t>(r.misses));
            add_field(out, ",\"result\":", r.result);
            out += ",\"seconds\":";
            out += r.seconds;
            out += '}';
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

}  // namespace cs
