// SPDX-License-Identifier: MIT
// libFuzzer target for read_word_list: any bytes at all, as a saved list or a
// link could hold, read both as lines and as a link's words. Whatever they are,
// the reading must not crash or read out of bounds (AddressSanitizer watches),
// and what it gives must keep its promises: every word 2 to 6 capitals, each
// once; a list without problems holds 1 to 1,024 words; every message is UTF-8
// with nothing a terminal would act on and nothing invisible but the plain space,
// so it reads as it is shown; a link's messages name words, never lines; a
// sentence belongs to a word of the list, is at most 150 characters of text the
// same rule allows, and is said as given, without blanks around it.
//
// Built with clang only:
//   CXX=clang++ cmake -S . -B build-fuzz && cmake --build build-fuzz --target word_list_fuzz
//   build-fuzz/tests/word_list_fuzz -runs=1000000
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "game/word_list.h"

namespace {

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool is_word(const std::string& word) {
    if (word.size() < 2 || word.size() > 6) {
        return false;
    }
    for (const char c : word) {
        if (c < 'A' || c > 'Z') {
            return false;
        }
    }
    return true;
}

// UTF-8 with no control, no C1 control and none of the invisible characters a
// message shows by number (the ones of two and three bytes that lists carry:
// U+00A0, U+00AD, U+2000 to U+200F, U+2028 to U+202F, U+205F to U+206F,
// U+3000, U+FEFF).
bool is_shown_text(std::string_view message) {
    for (std::size_t i = 0; i < message.size();) {
        const auto lead = static_cast<unsigned char>(message[i]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4)) {
            return false;
        }
        if (i + length > message.size()) {
            return false;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(message[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            c = c << 6 | (next & 0x3F);
        }
        if (c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || (c >= 0x2000 && c <= 0x200F) ||
            (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 ||
            c == 0xFEFF) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const cs::ListForm form : {cs::ListForm::lines, cs::ListForm::link}) {
        const cs::WordListReading reading =
            cs::read_word_list({reinterpret_cast<const char*>(data), size}, form);
        std::set<std::string> seen;
        for (const std::string& word : reading.words) {
            check(is_word(word));
            check(seen.insert(word).second);
        }
        for (const auto& [word, sentence] : reading.sentences) {
            check(seen.count(word) == 1);
            check(!sentence.empty() && is_shown_text(sentence));
            check(sentence.front() != ' ' && sentence.back() != ' ');
            std::size_t characters = 0;
            for (const char c : sentence) {
                characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
            }
            check(characters <= cs::kSentenceMaxCharacters);
        }
        if (reading.problems.empty()) {
            check(!reading.words.empty() && reading.words.size() <= cs::kListMaxWords);
        }
        for (const std::string& problem : reading.problems) {
            check(!problem.empty() && is_shown_text(problem));
            check(form == cs::ListForm::lines || !problem.starts_with("line "));
        }
    }
    return 0;
}
