// SPDX-License-Identifier: MIT
#include "game/round_record.h"

#include <utility>

#include "game/own_words.h"
#include "game/speech.h"
#include "platform/pc/machine.h"

namespace cs {

namespace {

std::string player;
std::uint64_t word_shown_tick = 0;
std::string letters;  // "C+ X- A+": each letter dropped, + for a hit, - for a miss
int misses = 0;

// A name as a record holds it: a control character (a file's name may have a
// line end) becomes '?', so that every record is one line.
std::string one_line(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return out;
}

// Ticks of the system timer (1,193,182 Hz divided by 65,536) in tenths of a second,
// rounded.
std::uint64_t ticks_to_tenths(std::uint64_t ticks) {
    return (ticks * 655360 + 1193182 / 2) / 1193182;
}

}  // namespace

void use_player(std::string name) {
    player = std::move(name);
}

std::string player_name_problem(std::string_view name) {
    std::size_t characters = 0;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return "a player's name has no control characters";
        }
        characters += (byte & 0xC0) != 0x80 ? 1 : 0;  // UTF-8 continuation bytes are no characters
    }
    if (characters > kPlayerNameMaxCharacters) {
        return "a player's name is at most 40 characters";
    }
    return {};
}

void reset_round_record() {
    word_shown_tick = 0;
    letters.clear();
    misses = 0;
}

void begin_round_record() {
    word_shown_tick = machine().current_tick();
    letters.clear();
    misses = 0;
}

void record_drop(std::uint8_t letter, bool hit) {
    if (!letters.empty()) {
        letters += ' ';
    }
    letters += static_cast<char>(letter);
    letters += hit ? '+' : '-';
    misses += hit ? 0 : 1;
}

void keep_round_record(bool won) {
    const std::string seconds =
        tenths_text(ticks_to_tenths(machine().current_tick() - word_shown_tick));
    const std::string word = word_as_said();
    const std::string list = one_line(round_list_name());
    const std::string miss_count = std::to_string(misses);
    std::string row = csv_field(machine().local_date_time());
    for (const std::string_view field :
         {std::string_view(player), std::string_view(list), std::string_view(word),
          std::string_view(letters), std::string_view(miss_count),
          std::string_view(won ? "won" : "lost"), std::string_view(seconds)}) {
        row += ',';
        row += csv_field(field);
    }
    machine().keep_record(row);
}

std::string tenths_text(std::uint64_t tenths) {
    return std::to_string(tenths / 10) + '.' + static_cast<char>('0' + tenths % 10);
}

std::string csv_field(std::string_view text) {
    std::string field;
    if (!text.empty() && std::string_view("=+-@\t").find(text.front()) != std::string_view::npos) {
        field += '\'';
    }
    field += text;
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (const char c : field) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

}  // namespace cs
