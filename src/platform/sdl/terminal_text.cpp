// SPDX-License-Identifier: MIT
#include "platform/sdl/terminal_text.h"

namespace cs {

// Filters console text for a terminal, keeping the held blanks and the open-line flag between
// calls, so a message may arrive in pieces.
std::string TerminalText::feed(std::string_view console) {
    std::string out;
    for (const char ch : console) {
        if (ch == '\r') {
            continue;  // the terminal's line feed already starts the line at column 0
        }
        if (ch == ' ') {
            ++held_blanks_;
            continue;
        }
        if (ch == '\n') {
            held_blanks_ = 0;
            line_open_ = false;
        } else {
            // "a b \r\n" comes out as "a b\n": the inner blank is written before b, the last one
            // dropped at the line feed.
            out.append(held_blanks_, ' ');
            held_blanks_ = 0;
            line_open_ = true;
        }
        out += ch;
    }
    return out;
}

std::string TerminalText::cursor_placed() {
    held_blanks_ = 0;
    const bool open = line_open_;
    line_open_ = false;
    return open ? "\n" : "";
}

std::string TerminalText::finish() {
    return cursor_placed();
}

}  // namespace cs
