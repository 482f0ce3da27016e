// SPDX-License-Identifier: MIT
// The console's text as a terminal or a log wants it. Every message of the game
// ends with a carriage return, a line feed and a blank, which on the PC's text
// screen only move the cursor; copied to a terminal the carriage return and the
// blank are noise, and the last line would lack its line feed. Blanks are held
// back until text follows them on their line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cs {

class TerminalText {
  public:
    // What to write for the console's next characters.
    std::string feed(std::string_view console);
    // The cursor was placed at the start of a row: the blanks held are overwritten
    // there, and an unfinished line is ended (a terminal cannot go back up).
    std::string cursor_placed();
    // What to write when the output ends: a line feed for an unfinished line.
    std::string finish();

  private:
    std::size_t held_blanks_ = 0;
    bool line_open_ = false;
};

}  // namespace cs
