// SPDX-License-Identifier: MIT
#include "game/word_list.h"

#include <algorithm>
#include <set>
#include <utility>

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

// Characters that show nothing or act rather than show: C0 and C1 controls,
// DEL, spaces other than the plain one, the zero-width and format characters
// (joiners, the byte order mark, the marks that reorder text), fillers and
// variation selectors. A message shows them by number, so that a word that
// carries one does not read as if it were fine.
struct Range {
    char32_t first, last;
};
constexpr Range kInvisible[] = {
    {0x0000, 0x001F},   {0x007F, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F},   {0x061C, 0x061C},
    {0x115F, 0x1160},   {0x1680, 0x1680}, {0x17B4, 0x17B5}, {0x180B, 0x180F},   {0x2000, 0x200F},
    {0x2028, 0x202F},   {0x205F, 0x206F}, {0x3000, 0x3000}, {0x3164, 0x3164},   {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
};

bool is_invisible(char32_t c) {
    return std::any_of(std::begin(kInvisible), std::end(kInvisible),
                       [c](const Range& r) { return c >= r.first && c <= r.last; });
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Windows-1252's characters for the bytes 80h to 9Fh, where Latin-1 has controls;
// 0 for the five bytes it leaves out (read as Latin-1's controls).
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Bytes of Latin-1 or Windows-1252 as UTF-8.
std::string from_windows_1252(std::string_view bytes) {
    std::string out;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        const char16_t mapped = b >= 0x80 && b < 0xA0 ? kWindows1252[b - 0x80] : 0;
        append_utf8(out, mapped != 0 ? mapped : b);
    }
    return out;
}

// A line ends at a line feed, a carriage return and line feed (Windows) or a
// carriage return alone (old Macs); a link's words end at a comma too.
struct Split {
    std::string_view item, rest;
};
Split next_item(std::string_view text, ListForm form) {
    const std::size_t end = text.find_first_of(form == ListForm::link ? ",\r\n" : "\r\n");
    if (end == std::string_view::npos) {
        return {text, {}};
    }
    const std::size_t next = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    return {text.substr(0, end), text.substr(next)};
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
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

// Every line has a number, blank ones too, as an editor shows it; a link's empty
// places between commas are no words and are not counted.
bool has_place(std::string_view item, ListForm form) {
    return form == ListForm::lines || !trimmed(item).empty();
}

// The first item that is not UTF-8 text (it holds a NUL, or bytes that are not
// UTF-8), with its place; place 0 when every item is text.
struct PlacedItem {
    std::size_t place = 0;
    std::string_view text;
};
PlacedItem first_item_not_utf8(std::string_view text, ListForm form) {
    for (std::size_t place = 0; !text.empty();) {
        const Split split = next_item(text, form);
        place += has_place(split.item, form) ? 1 : 0;
        for (std::size_t i = 0; i < split.item.size();) {
            const CodePoint c = decode(split.item, i);
            if (c.length == 0 || c.value == 0) {
                return {place, split.item};
            }
            i += c.length;
        }
        text = split.rest;
    }
    return {};
}

// UTF-16 without a byte order mark: in most pairs of bytes one is zero (the
// letters of the Latin alphabets), always the same one of the two.
bool looks_utf16(std::string_view text) {
    std::size_t low_zero = 0, high_zero = 0;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const bool first = text[i] == '\0', second = text[i + 1] == '\0';
        low_zero += second && !first;
        high_zero += first && !second;
    }
    return std::max(low_zero, high_zero) * 2 > text.size() / 2;
}

// Text in one byte a character has no NUL and no control but the spacing ones.
bool looks_single_byte_text(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 &&
               std::string_view("\t\n\v\f\r").find(c) == std::string_view::npos;
    });
}

// A code point in upper-case hexadecimal, four digits at least (00A0), as U+ writes
// it; by hand, as printf's formatting would cost the page's wasm 4 KB.
std::string code_point_hex(char32_t value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[value & 0xf]);
        value >>= 4;
    } while (value != 0 || digits.size() < 4);
    return digits;
}

// The word as a message may quote it: invisible characters by number
// (<U+00A0>), long words cut.
std::string quoted(std::string_view word) {
    std::string out = "'";
    std::size_t shown = 0;
    for (std::size_t i = 0; i < word.size(); ++shown) {
        if (shown == kQuotedLength) {
            out += "...";
            break;
        }
        const CodePoint c = decode(word, i);
        if (is_invisible(c.value)) {
            out += "<U+";
            out += code_point_hex(c.value);
            out += '>';
        } else {
            out += word.substr(i, c.length);
        }
        i += c.length;
    }
    out += '\'';
    return out;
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

// The messages are built with += alone: each + makes a temporary string, built and
// freed inline, and the page's wasm pays for every one.

// What is wrong with a line's word, or an empty string.
std::string word_problem(std::string_view word) {
    bool invisible = false, outside = false;
    for (std::size_t i = 0; i < word.size();) {
        const CodePoint c = decode(word, i);
        invisible = invisible || is_invisible(c.value);
        outside = outside || c.length > 1 || !is_letter(static_cast<int>(c.value));
        i += c.length;
    }
    std::string problem;
    if (invisible || outside || word.size() < kMinLetters || word.size() > kMaxLetters) {
        problem = quoted(word);
    }
    if (invisible) {
        problem += " has an invisible character";
    } else if (outside) {
        problem += " has a character outside A to Z";
    } else if (!problem.empty()) {
        problem += " has ";
        problem += with_commas(word.size());
        problem += word.size() == 1 ? " letter" : " letters";
        problem += "; a word has 2 to 6";
    }
    return problem;
}

// What is wrong with a word's sentence, or an empty string.
std::string sentence_problem(std::string_view word, std::string_view sentence) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < sentence.size(); ++characters) {
        const CodePoint c = decode(sentence, i);
        if (is_invisible(c.value) && c.value != ' ') {
            return std::string("the sentence after ")
                .append(quoted(word))
                .append(" has an invisible character");
        }
        i += c.length;
    }
    if (characters > kSentenceMaxCharacters) {
        return std::string("the sentence after ")
            .append(quoted(word))
            .append(" has ")
            .append(with_commas(characters))
            .append(" characters; a sentence has at most 150");
    }
    return {};
}

// A line's word and the sentence after it, split at the first tab or " - ".
struct WordAndSentence {
    std::string_view word, sentence;
};
WordAndSentence split_sentence(std::string_view item) {
    std::size_t at = item.find('\t');
    std::size_t after = at + 1;
    if (at == std::string_view::npos) {
        at = item.find(" - ");
        after = at + 3;
    }
    if (at == std::string_view::npos) {
        return {item, {}};
    }
    return {trimmed(item.substr(0, at)), trimmed(item.substr(after))};
}

// "line 7: " or "word 7: ", before a problem of the item at that place.
std::string place_name(std::size_t place, ListForm form) {
    std::string name = form == ListForm::lines ? "line " : "word ";
    name += with_commas(place);
    name += ": ";
    return name;
}

// Why a list that is not UTF-8 text cannot be read, and what to do about it.
std::string encoding_problem(std::string_view text, const PlacedItem& bad, ListForm form) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") || looks_utf16(text)) {
        return "the list is saved as UTF-16; save it as UTF-8";
    }
    std::string problem = place_name(bad.place, form);
    if (looks_single_byte_text(text)) {
        problem += quoted(from_windows_1252(trimmed(bad.text)));
        problem += " is saved as Latin-1 or Windows-1252; save the list as UTF-8";
    } else {
        problem += "binary data; a list is plain text";
    }
    return problem;
}

}  // namespace

WordListReading read_word_list(std::string_view text, ListForm form) {
    if (text.size() > kListMaxBytes) {
        return {{}, {"the list is over 1 MB; a list is at most 1,048,576 bytes"}, {}};
    }
    if (const PlacedItem bad = first_item_not_utf8(text, form); bad.place != 0) {
        return {{}, {encoding_problem(text, bad, form)}, {}};
    }
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    WordListReading reading;
    std::set<std::string> seen;
    std::size_t line_problems = 0;
    for (std::size_t place = 0; !text.empty();) {
        const Split split = next_item(text, form);
        const std::string_view line = trimmed(split.item);
        text = split.rest;
        place += has_place(split.item, form) ? 1 : 0;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const auto [word, sentence] = split_sentence(line);
        std::string problem = word_problem(word);
        if (problem.empty()) {
            problem = sentence_problem(word, sentence);
        }
        if (!problem.empty()) {
            if (++line_problems <= kShownProblems) {
                reading.problems.push_back(place_name(place, form));
                reading.problems.back() += problem;
            }
            continue;
        }
        std::string upper(word);
        for (char& c : upper) {
            c = static_cast<char>(c & ~0x20);
        }
        if (seen.insert(upper).second) {
            if (!sentence.empty()) {
                reading.sentences.emplace(upper, sentence);
            }
            reading.words.push_back(std::move(upper));
        }
    }
    if (line_problems > kShownProblems) {
        const std::size_t rest = line_problems - kShownProblems;
        std::string more = "and ";
        more += with_commas(rest);
        more += rest == 1 ? " more problem" : " more problems";
        reading.problems.push_back(std::move(more));
    }
    if (reading.words.empty() && line_problems == 0) {
        reading.problems.push_back("no words in the list");
    }
    if (reading.words.size() > kListMaxWords) {
        std::string many = "the list has ";
        many += with_commas(reading.words.size());
        many += " words; a list has at most 1,024";
        reading.problems.push_back(std::move(many));
    }
    return reading;
}

}  // namespace cs
