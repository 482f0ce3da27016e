// SPDX-License-Identifier: MIT
#include "game/word_list.h"

#include <set>

#include "assets/word_table.h"

namespace cs {

namespace {

constexpr std::size_t kMinLetters = 2;
constexpr std::size_t kMaxLetters = kWordLength;
// Line problems shown before the rest are only counted.
constexpr std::size_t kShownProblems = 20;
// Characters of a word quoted in a message before it is cut short.
constexpr std::size_t kQuotedLength = 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct CodePoint {
    char32_t value;
    std::size_t length;  // 0: the bytes at this place are not UTF-8
};

// The lead bytes of UTF-8's longer characters: those with the bits under the
// mask equal to `lead` start a character of `length` bytes, whose value is at
// least `least` (a smaller one is an overlong form).
struct LeadForm {
    unsigned char mask, lead;
    std::size_t length;
    char32_t least;
};
constexpr LeadForm kLeadForms[] = {
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

// The UTF-8 character at byte i; overlong forms, surrogates and values beyond
// U+10FFFF are not UTF-8.
CodePoint decode(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    for (const LeadForm& form : kLeadForms) {
        if ((lead & form.mask) != form.lead) {
            continue;
        }
        if (i + form.length > text.size()) {
            return {0, 0};
        }
        char32_t value = lead & ~form.mask & 0xFF;
        for (std::size_t k = 1; k < form.length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return {0, 0};
            }
            value = value << 6 | (next & 0x3F);
        }
        if (value < form.least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return {0, 0};
        }
        return {value, form.length};
    }
    return {0, 0};
}

// Characters a terminal would act on rather than show: C0 and C1 controls,
// DEL, and the marks that reorder text.
bool is_control(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The line of the first byte that is not text (a NUL or anything not UTF-8), or 0.
std::size_t first_binary_line(std::string_view text) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint c = decode(text, i);
        if (c.length == 0 || c.value == 0) {
            return line;
        }
        line += c.value == '\n';
        i += c.length;
    }
    return 0;
}

// The word as a message may quote it: controls shown as '?', long words cut.
std::string quoted(std::string_view word) {
    std::string out = "'";
    std::size_t shown = 0;
    for (std::size_t i = 0; i < word.size(); ++shown) {
        if (shown == kQuotedLength) {
            out += "...";
            break;
        }
        const CodePoint c = decode(word, i);
        if (is_control(c.value)) {
            out += '?';
        } else {
            out += word.substr(i, c.length);
        }
        i += c.length;
    }
    return out + "'";
}

std::string with_commas(std::size_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}
bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && is_blank(line.front())) {
        line.remove_prefix(1);
    }
    while (!line.empty() && is_blank(line.back())) {
        line.remove_suffix(1);
    }
    return line;
}

// What is wrong with a line's word, or an empty string.
std::string word_problem(std::string_view word) {
    for (const char c : word) {
        if (!is_letter(c)) {
            return quoted(word) + " has a letter outside A to Z";
        }
    }
    if (word.size() < kMinLetters || word.size() > kMaxLetters) {
        return quoted(word) + " has " + with_commas(word.size()) +
               (word.size() == 1 ? " letter" : " letters") + "; a word has 2 to 6";
    }
    return {};
}

}  // namespace

WordListReading read_word_list(std::string_view text) {
    if (text.size() > kListMaxBytes) {
        return {{}, {"the list is over 1 MB; a list is at most 1,048,576 bytes"}};
    }
    if (const std::size_t line = first_binary_line(text); line != 0) {
        return {{}, {"line " + with_commas(line) + ": binary data; a list is plain text"}};
    }
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    WordListReading reading;
    std::set<std::string> seen;
    std::size_t line_problems = 0;
    std::size_t line = 0;
    while (!text.empty()) {
        ++line;
        const std::size_t end = text.find('\n');
        const std::string_view word = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (word.empty() || word.front() == '#') {
            continue;
        }
        if (std::string problem = word_problem(word); !problem.empty()) {
            if (++line_problems <= kShownProblems) {
                reading.problems.push_back("line " + with_commas(line) + ": " + problem);
            }
            continue;
        }
        std::string upper(word);
        for (char& c : upper) {
            c = static_cast<char>(c & ~0x20);
        }
        if (seen.insert(upper).second) {
            reading.words.push_back(std::move(upper));
        }
    }
    if (line_problems > kShownProblems) {
        const std::size_t rest = line_problems - kShownProblems;
        reading.problems.push_back("and " + with_commas(rest) + " more " +
                                   (rest == 1 ? "problem" : "problems"));
    }
    if (reading.words.empty() && line_problems == 0) {
        reading.problems.push_back("no words in the list");
    }
    if (reading.words.size() > kListMaxWords) {
        reading.problems.push_back("the list has " + with_commas(reading.words.size()) +
                                   " words; a list has at most 1,024");
    }
    return reading;
}

}  // namespace cs
