// SPDX-License-Identifier: MIT
// The console's messages as the desktop program writes them to standard output:
// each line once, ending in a line feed, with no carriage return and no blank
// left over from the PC's text screen.
#include "platform/sdl/terminal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cs {
namespace {

// In a case's writes: the cursor placed at the start of a row.
const std::string kCursorPlaced = "{cursor placed}";

struct Case {
    const char* what;
    std::vector<std::string> writes;  // the console strings, one write each
    std::string terminal;             // everything standard output shows at the end
};

TEST(TerminalText, MessagesReadCleanlyInATerminal) {
    const Case kCases[] = {
        {"the message without a display",
         {"This program requires a VGA graphics card.", "\r\n "},
         "This program requires a VGA graphics card.\n"},
        {"the two lines of a failed allocation",
         {kCursorPlaced, "Memory allocation failure--SP", "\r\n ", kCursorPlaced,
          "Insufficient memory--8", "\r\n "},
         "Memory allocation failure--SP\nInsufficient memory--8\n"},
        {"a line without its line feed is finished",
         {"Memory release failure"},
         "Memory release failure\n"},
        {"blanks inside a line stay", {"a  b", " c", "\r\n "}, "a  b c\n"},
        {"blanks that text follows on the next write stay", {"a ", " ", "b\r\n"}, "a  b\n"},
        {"blanks at a line's end go", {"a   \r\nb \r\n"}, "a\nb\n"},
        {"an empty line stays", {"a\r\n\r\nb\r\n"}, "a\n\nb\n"},
        {"nothing written, nothing shown", {}, ""},
        {"a cursor placed mid-line ends the line",
         {"Memory", kCursorPlaced, "release"},
         "Memory\nrelease\n"},
        {"a cursor placed over held blanks drops them", {"a\r\n  ", kCursorPlaced, "b"}, "a\nb\n"},
        {"only blanks, nothing shown", {"   "}, ""},
    };
    for (const Case& c : kCases) {
        TerminalText terminal;
        std::string shown;
        for (const std::string& write : c.writes) {
            shown += write == kCursorPlaced ? terminal.cursor_placed() : terminal.feed(write);
        }
        shown += terminal.finish();
        EXPECT_EQ(shown, c.terminal) << c.what;
    }
}

}  // namespace
}  // namespace cs
