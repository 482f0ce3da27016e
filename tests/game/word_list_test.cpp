// SPDX-License-Identifier: MIT
// A parent's or teacher's word list read from its text: the rules of the list
// and the message for each kind of problem, as one table.
#include "game/word_list.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace cs {
namespace {

using namespace std::string_literals;
using Words = std::vector<std::string>;

// n different four-letter words: aaaa, aaab, ... in lower case.
Words many_words(int n) {
    Words words;
    for (int i = 0; i < n; ++i) {
        std::string word = "aaaa";
        // Writes i as a four-digit number in base 26 from the right, with a for 0. For i = 27 the
        // last place gets 27 % 26 = 1, a b, and the 1 carried over puts another b before it: aabb.
        // The words stay different up to 26^4 = 456,976 of them, far above the 1,025 asked for
        // here.
        for (int at = 3, rest = i; at >= 0; --at, rest /= 26) {
            word[at] = static_cast<char>('a' + rest % 26);
        }
        words.push_back(word);
    }
    return words;
}

std::string lines_of(const Words& words) {
    std::string text;
    for (const std::string& word : words) {
        text += word + "\n";
    }
    return text;
}

// Gives the form in which read_word_list returns words. The argument is a copy, changed in place
// and returned; it must hold a to z alone, since the shift is applied to each character without a
// test.
Words upper(Words words) {
    for (std::string& word : words) {
        for (char& c : word) {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return words;
}

std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += line;
    }
    return text;
}

// The messages for lines 1 to n that each hold the one-letter word 'a'.
Words one_letter_problems(int n) {
    Words problems;
    for (int line = 1; line <= n; ++line) {
        problems.push_back("line " + std::to_string(line) +
                           ": 'a' has 1 letter; a word has 2 to 6");
    }
    return problems;
}

// Takes a by value, so the lengthened copy is returned and the caller's list stays as it was; it
// puts the closing count behind the twenty messages shown.
Words plus(Words a, const Words& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One row of a table: the label a failure prints, the bytes given to read_word_list, and the words
// and messages expected back. The text is a std::string so that it can hold NUL bytes; rows that
// have them need the s suffix, as a plain literal would end at the first NUL.
struct Case {
    const char* what;
    std::string text;
    Words words;
    // Compared as whole text, so a change of wording in read_word_list has to be made here too.
    Words problems;
};

// Words and problems are returned side by side: a bad word costs its own line, and the good words
// around it are kept. Bytes that are not UTF-8, binary data or a list over 1 MB cost the whole
// list, so words is empty there even where cat and dog were fine. A list of 1,025 words is
// reported too, yet its words all come back.
TEST(WordList, RulesAndMessages) {
    // The rows also fix which problem is named when a word has several. An invisible character
    // comes before one outside A to Z, and that before the length: the word of 25 accented letters
    // is reported for its characters, not its length. Long words are quoted up to 20 characters,
    // 40 bytes in that row, and then three dots. 262,144 lines of 4 bytes make exactly 1,048,576,
    // so one more newline is over the limit. Some literals are split after a hex escape because
    // \x7F followed directly by b would be read as one longer escape.
    const Case kCases[] = {
        {"one word a line", "cat\ndog\nship\n", {"CAT", "DOG", "SHIP"}, {}},
        {"no newline at the end", "cat\ndog", {"CAT", "DOG"}, {}},
        {"either case", "Cat\nDOG\nsHiP\n", {"CAT", "DOG", "SHIP"}, {}},
        {"spaces, tabs and Windows line ends around a word",
         "  cat \r\n\tdog\t\r\n",
         {"CAT", "DOG"},
         {}},
        {"blank lines and comments", "# week 3\n\ncat\n   \n#dog\n  # indented\n\t\n", {"CAT"}, {}},
        {"a repeated word counts once", "cat\nCAT\n Cat\ndog\ncat\n", {"CAT", "DOG"}, {}},
        {"2 and 6 letters", "ox\nzebras\n", {"OX", "ZEBRAS"}, {}},
        {"a byte order mark before the first word",
         "\xEF\xBB\xBF"
         "cat\n",
         {"CAT"},
         {}},
        {"8 letters",
         "one\ntwo\nthree\nfour\nfive\nsix\nelephant\n",
         {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX"},
         {"line 7: 'elephant' has 8 letters; a word has 2 to 6"}},
        {"7 letters", "giraffe\n", {}, {"line 1: 'giraffe' has 7 letters; a word has 2 to 6"}},
        {"1 letter", "cat\n\na\n", {"CAT"}, {"line 3: 'a' has 1 letter; a word has 2 to 6"}},
        {"a character outside A to Z",
         "one\ntwo\n\n# food\nsix\nseven\npie\njam\ncaf\xC3\xA9\n",
         {"ONE", "TWO", "SIX", "SEVEN", "PIE", "JAM"},
         {"line 9: 'caf\xC3\xA9' has a character outside A to Z"}},
        {"a space inside is a character, not a letter",
         "ice cream\n",
         {},
         {"line 1: 'ice cream' has a character outside A to Z"}},
        {"digits and marks",
         "r2d2\ndon't\n",
         {},
         {"line 1: 'r2d2' has a character outside A to Z",
          "line 2: 'don't' has a character outside A to Z"}},
        {"every problem, each with its line",
         "a\ncat\nelephant\ncaf\xC3\xA9\ndog\n",
         {"CAT", "DOG"},
         {"line 1: 'a' has 1 letter; a word has 2 to 6",
          "line 3: 'elephant' has 8 letters; a word has 2 to 6",
          "line 4: 'caf\xC3\xA9' has a character outside A to Z"}},
        {"nothing at all", "", {}, {"no words in the list"}},
        {"only blanks and comments", "# my words\n\n   \n", {}, {"no words in the list"}},
        {"only a byte order mark", "\xEF\xBB\xBF", {}, {"no words in the list"}},
        {"a terminal's escape sequence is quoted harmless",
         "c\x1B[2Jt\n",
         {},
         {"line 1: 'c<U+001B>[2Jt' has an invisible character"}},
        {"DEL, a C1 control and a text reversal are quoted harmless",
         "a\x7F"
         "b\xC2\x85"
         "c\xE2\x80\xAE"
         "d\n",
         {},
         {"line 1: 'a<U+007F>b<U+0085>c<U+202E>d' has an invisible character"}},
        {"a long word is cut short in its message",
         std::string(30, 'x') + "\n",
         {},
         {"line 1: 'xxxxxxxxxxxxxxxxxxxx...' has 30 letters; a word has 2 to 6"}},
        {"a long word is cut by characters, not bytes",
         repeated("\xC3\xA9", 25) + "\n",
         {},
         {"line 1: '" + repeated("\xC3\xA9", 20) + "...' has a character outside A to Z"}},
        {"a character of four bytes is text",
         "cat\xF0\x9F\x90\xB1\n",
         {},
         {"line 1: 'cat\xF0\x9F\x90\xB1' has a character outside A to Z"}},
        {"beyond the last character: Windows-1252, 90h a control",
         "\xF4\x90\x80\x80\n",
         {},
         {"line 1: '\xC3\xB4<U+0090>\xE2\x82\xAC\xE2\x82\xAC' is saved as Latin-1 or "
          "Windows-1252; save the list as UTF-8"}},
        {"a NUL byte", "cat\ndo\0g\n"s, {}, {"line 2: binary data; a list is plain text"}},
        {"bytes that are not UTF-8",
         "cat\ndog\n\xFF\xFE"
         "a\n",
         {},
         {"line 3: '\xC3\xBF\xC3\xBE"
          "a' is saved as Latin-1 or Windows-1252; save the list as UTF-8"}},
        {"an overlong UTF-8 form",
         "\xC0\xAF\n",
         {},
         {"line 1: '\xC3\x80\xC2\xAF' is saved as Latin-1 or Windows-1252; save the list as "
          "UTF-8"}},
        {"a UTF-16 surrogate",
         "cat\n\xED\xA0\x80\n",
         {},
         {"line 2: '\xC3\xAD<U+00A0>\xE2\x82\xAC' is saved as Latin-1 or Windows-1252; save "
          "the list as UTF-8"}},
        {"a character cut off at the end",
         "cat\ncaf\xC3",
         {},
         {"line 2: 'caf\xC3\x83' is saved as Latin-1 or Windows-1252; save the list as UTF-8"}},
        {"the start of a PNG picture",
         "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s,
         {},
         {"line 1: binary data; a list is plain text"}},
        {"1,024 words", lines_of(many_words(1024)), upper(many_words(1024)), {}},
        {"1,024 words and a repeat",
         lines_of(many_words(1024)) + "AAAA\n",
         upper(many_words(1024)),
         {}},
        {"1,025 words",
         lines_of(many_words(1025)),
         upper(many_words(1025)),
         {"the list has 1,025 words; a list has at most 1,024"}},
        {"exactly 1 MB", repeated("cat\n", 1024 * 1024 / 4), {"CAT"}, {}},
        {"over 1 MB",
         repeated("cat\n", 1024 * 1024 / 4) + "\n",
         {},
         {"the list is over 1 MB; a list is at most 1,048,576 bytes"}},
        {"20 problems are all shown", repeated("a\n", 20), {}, one_letter_problems(20)},
        {"one more is counted",
         repeated("a\n", 21),
         {},
         plus(one_letter_problems(20), {"and 1 more problem"})},
        {"more are counted",
         repeated("a\n", 25) + "ox\n",
         {"OX"},
         plus(one_letter_problems(20), {"and 5 more problems"})},
    };
    // The rows share one test, so the checks are EXPECT ones: a failing row does not stop those
    // after it, and c.what tells which it was.
    for (const Case& c : kCases) {
        const WordListReading reading = read_word_list(c.text);
        EXPECT_EQ(reading.words, c.words) << c.what;
        // Vectors are compared in order, so messages have to come in the order of their lines,
        // with the count of the rest last.
        EXPECT_EQ(reading.problems, c.problems) << c.what;
    }
}

// Lists as other editors save them: old Mac line ends, Latin-1 and Windows-1252,
// UTF-16 with or without a byte order mark; and the characters no one sees,
// which a message shows by number.
TEST(WordList, LineEndsEncodingsAndInvisibleCharacters) {
    // No line is named, since the encoding concerns the text as a whole.
    const std::string kUtf16 = "the list is saved as UTF-16; save it as UTF-8";
    const std::string kSingleByte = " is saved as Latin-1 or Windows-1252; save the list as UTF-8";
    const Case kCases[] = {
        {"old Mac line ends", "cat\rdog\rship\r", {"CAT", "DOG", "SHIP"}, {}},
        {"old Mac line ends are counted",
         "cat\r\rx\r",
         {"CAT"},
         {"line 3: 'x' has 1 letter; a word has 2 to 6"}},
        {"all three line ends in one list",
         "cat\r\n\rdog\n\nx",
         {"CAT", "DOG"},
         {"line 5: 'x' has 1 letter; a word has 2 to 6"}},
        {"Latin-1", "cat\ncaf\xE9\n", {}, {"line 2: 'caf\xC3\xA9'" + kSingleByte}},
        {"Windows-1252's curly apostrophe",
         "ship\r\ndon\x92t\r\n",
         {},
         {"line 2: 'don\xE2\x80\x99t'" + kSingleByte}},
        {"Windows-1252 in old Mac line ends",
         "cat\rdog\r\xA0zebra\r",
         {},
         {"line 3: '<U+00A0>zebra'" + kSingleByte}},
        {"UTF-16, little end first, with its mark",
         "\xFF\xFE"
         "c\0a\0t\0\r\0\n\0"s,
         {},
         {kUtf16}},
        {"UTF-16, big end first, with its mark", "\xFE\xFF\0c\0a\0t\0\n"s, {}, {kUtf16}},
        {"UTF-16, little end first, no mark", "c\0a\0t\0\n\0d\0o\0g\0\n\0"s, {}, {kUtf16}},
        {"UTF-16, big end first, no mark", "\0c\0a\0t\0\n\0d\0o\0g\0\n"s, {}, {kUtf16}},
        {"UTF-16 with its mark, in Greek letters", "\xFF\xFE\xB1\x03\xB2\x03\n\0"s, {}, {kUtf16}},
        {"UTF-16 with a letter outside Latin-1", "c\0a\0\x42\x30\n\0"s, {}, {kUtf16}},
        {"a no-break space after a word",
         "cat\xC2\xA0\n",
         {},
         {"line 1: 'cat<U+00A0>' has an invisible character"}},
        {"a line of one no-break space",
         "cat\n\xC2\xA0\n",
         {"CAT"},
         {"line 2: '<U+00A0>' has an invisible character"}},
        {"a zero-width space inside",
         "c\xE2\x80\x8B"
         "at\n",
         {},
         {"line 1: 'c<U+200B>at' has an invisible character"}},
        {"a byte order mark after the first line",
         "cat\n\xEF\xBB\xBF"
         "dog\n",
         {"CAT"},
         {"line 2: '<U+FEFF>dog' has an invisible character"}},
        {"a soft hyphen",
         "zeb\xC2\xAD"
         "ra\n",
         {},
         {"line 1: 'zeb<U+00AD>ra' has an invisible character"}},
        {"a vertical tab inside a word",
         "ice\vcream\n",
         {},
         {"line 1: 'ice<U+000B>cream' has an invisible character"}},
        {"an ideographic space and a word joiner",
         "ox\xE3\x80\x80\xE2\x81\xA0\n",
         {},
         {"line 1: 'ox<U+3000><U+2060>' has an invisible character"}},
        {"a variation selector beyond the first plane",
         "ox\xF3\xA0\x84\x80\n",
         {},
         {"line 1: 'ox<U+E0100>' has an invisible character"}},
        {"a plain space shows as itself",
         "ice cream\n",
         {},
         {"line 1: 'ice cream' has a character outside A to Z"}},
    };
    for (const Case& c : kCases) {
        const WordListReading reading = read_word_list(c.text);
        EXPECT_EQ(reading.words, c.words) << c.what;
        EXPECT_EQ(reading.problems, c.problems) << c.what;
    }
}

// A link has no lines: its words are separated by commas, and a problem is named
// by the word's place among them, as the person counts the words of the link.
TEST(WordList, ALinksProblemsAreNamedByTheWordsPlace) {
    const Case kCases[] = {
        {"words separated by commas", "ship,shop,fish", {"SHIP", "SHOP", "FISH"}, {}},
        {"the second word",
         "cat,elephant",
         {"CAT"},
         {"word 2: 'elephant' has 8 letters; a word has 2 to 6"}},
        {"empty places between commas are no words",
         ",cat,,, ,elephant,",
         {"CAT"},
         {"word 2: 'elephant' has 8 letters; a word has 2 to 6"}},
        {"spaces around a word left out",
         " ship , x ",
         {"SHIP"},
         {"word 2: 'x' has 1 letter; a word has 2 to 6"}},
        {"the link's words handed over one a line",
         "cat\n\nelephant\ncaf\xC3\xA9",
         {"CAT"},
         {"word 2: 'elephant' has 8 letters; a word has 2 to 6",
          "word 3: 'caf\xC3\xA9' has a character outside A to Z"}},
        {"bytes that are not UTF-8 named by the word",
         "cat,,dog,caf\xE9",
         {},
         {"word 3: 'caf\xC3\xA9' is saved as Latin-1 or Windows-1252; save the list as UTF-8"}},
        {"only commas", ",,,", {}, {"no words in the list"}},
    };
    for (const Case& c : kCases) {
        const WordListReading reading = read_word_list(c.text, ListForm::link);
        EXPECT_EQ(reading.words, c.words) << c.what;
        EXPECT_EQ(reading.problems, c.problems) << c.what;
    }
    // The same text typed as a list is read by lines: a comma is no separator there.
    EXPECT_EQ(read_word_list("cat\n\nelephant\n").problems,
              Words{"line 3: 'elephant' has 8 letters; a word has 2 to 6"});
    // All of 'ox,ant' is judged as one word; its six characters would fit the length limit, so it
    // is the comma alone that fails it.
    EXPECT_EQ(read_word_list("ox,ant\n").problems,
              Words{"line 1: 'ox,ant' has a character outside A to Z"});
}

// A word may carry a sentence after a tab or " - ", said after the word so that
// words that sound alike can be told apart.
TEST(WordList, AWordMayCarryASentenceAfterATabOrADash) {
    // 6 characters before the 150 and a full stop after them make 157, 7 over the limit; the
    // message gives that total.
    const std::string long_sentence = "It is " + std::string(150, 'o') + ".";
    // The word is what stands before the first tab or spaced dash, and the rules for words apply
    // to it alone: elephant is rejected by its length, and the message leaves its sentence out. A
    // fault in the sentence rejects the word as well, so ox is missing from words in those rows.
    // When a word comes twice the first sentence stays, and the second line is no problem.
    const struct {
        const char* what;
        std::string text;
        ListForm form;
        Words words;
        // Keyed by the word in upper case, as it is returned in words; a word without a sentence,
        // like SEE, has no key at all.
        std::map<std::string, std::string> sentences;
        Words problems;
    } kCases[] = {
        {"after a spaced dash",
         "there - Put it over there.\ntheir - It is their dog.\n",
         ListForm::lines,
         {"THERE", "THEIR"},
         {{"THERE", "Put it over there."}, {"THEIR", "It is their dog."}},
         {}},
        {"after a tab, blanks around both left out",
         "  sea\t The sea is blue.  \nsee\n",
         ListForm::lines,
         {"SEA", "SEE"},
         {{"SEA", "The sea is blue."}},
         {}},
        {"split at the first dash only",
         "to - Go to bed - now.\n",
         ListForm::lines,
         {"TO"},
         {{"TO", "Go to bed - now."}},
         {}},
        {"a dash without spaces is part of the word",
         "ice-cream\n",
         ListForm::lines,
         {},
         {},
         {"line 1: 'ice-cream' has a character outside A to Z"}},
        {"a word given twice keeps its first sentence",
         "two - I have two.\nTWO - Me too.\n",
         ListForm::lines,
         {"TWO"},
         {{"TWO", "I have two."}},
         {}},
        {"the word before the sentence is checked as ever",
         "elephant - A big one.\n",
         ListForm::lines,
         {},
         {},
         {"line 1: 'elephant' has 8 letters; a word has 2 to 6"}},
        {"a sentence with an invisible character",
         "ox - An\xE2\x80\x8B ox.\n",
         ListForm::lines,
         {},
         {},
         {"line 1: the sentence after 'ox' has an invisible character"}},
        {"a sentence too long to listen to",
         "ox - " + long_sentence + "\n",
         ListForm::lines,
         {},
         {},
         {"line 1: the sentence after 'ox' has 157 characters; a sentence has at most 150"}},
        {"in a link, a sentence is named by its word's place",
         "there - Put it there.,ox - An\xE2\x80\x8B ox.",
         ListForm::link,
         {"THERE"},
         {{"THERE", "Put it there."}},
         {"word 2: the sentence after 'ox' has an invisible character"}},
    };
    for (const auto& c : kCases) {
        const WordListReading reading = read_word_list(c.text, c.form);
        EXPECT_EQ(reading.words, c.words) << c.what;
        // Map equality also fails on an extra key, so an empty sentence stored for a word without
        // one would show up.
        EXPECT_EQ(reading.sentences, c.sentences) << c.what;
        EXPECT_EQ(reading.problems, c.problems) << c.what;
    }
}

}  // namespace
}  // namespace cs
