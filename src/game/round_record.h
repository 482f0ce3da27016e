// SPDX-License-Identifier: MIT
// A record of each round, for the teacher or parent who wants to see which words
// were hard: when it was played, by whom, from which list, the word, each letter
// dropped (hit or missed) in order, the misses, won or lost, and how long it took
// from the word showing to the round's end. A round left by quitting has none.
// The machine keeps the records on the device; nothing is sent anywhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cs {

// The columns, the first row of a records file.
inline constexpr std::string_view kRecordHeader =
    "time,player,list,word,letters,misses,result,seconds";
inline constexpr std::size_t kPlayerNameMaxCharacters = 40;

// The name every record carries (--player, the page's name field); "" for none.
// Kept from one start of the program to the next.
void use_player(std::string name);
// What is wrong with a player's name, ready to show to whoever typed it, or "".
// A name is at most 40 characters of UTF-8 text without control characters.
std::string player_name_problem(std::string_view name);

// Forgets the round under way; the player's name, chosen before start-up, stays.
void reset_round_record();
// The round's word shows: its record begins.
void begin_round_record();
// A letter was dropped: a hit filled at least one slot.
void record_drop(std::uint8_t letter, bool hit);
// The round is won or lost: the machine keeps its record.
void keep_round_record(bool won);

// A count of tenths as a decimal with one place: 123 is "12.3". (Written by hand:
// the page's build would otherwise carry printf's whole floating-point code.)
std::string tenths_text(std::uint64_t tenths);

// One field of a CSV row (RFC 4180): quoted when it holds a comma, a quote or a
// line end. A field a spreadsheet would take for a formula (starting with =, +,
// -, @ or a tab) gets a leading apostrophe, so opening the file runs nothing.
std::string csv_field(std::string_view text);

}  // namespace cs
