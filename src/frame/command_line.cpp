// SPDX-License-Identifier: MIT
#include "frame/command_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "game/round_record.h"
#include "game/word_list.h"
#include "platform/sdl/user_files.h"

namespace cs {

// The options and limits quoted here are plain text, not built from the constants or the parser,
// so a change to read_command_line has to be repeated here by hand.
const char help_text[] =
    "Usage: cloudspell [--words FILE | --game-words] [--no-speech] [--voice LANG]\n"
    "                  [--say-first] [--player NAME] [--no-record]\n"
    "       cloudspell --results\n"
    "A letter-guessing game for children: drop letters from an aircraft to find the word.\n"
    "\n"
    "  --words FILE  play the words of FILE instead of the game's own\n"
    "  --game-words  play the game's own words, even when a list is saved\n"
    "  --no-speech   start with speech off (F2 turns it off and on during play)\n"
    "  --voice LANG  say the words in the language LANG, for a list in another\n"
    "                language written with A to Z: nl (Dutch), sw (Swahili),\n"
    "                id (Indonesian), ms (Malay) and others; en (English) by default\n"
    "  --say-first   say each round's word as it shows (F3 says it again)\n"
    "  --player NAME the name each round's record carries (up to 40 characters)\n"
    "  --no-record   keep no record of the rounds played\n"
    "  --results     show each player's hardest words and last rounds, and exit\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "A word list is plain text, one word a line: 2 to 6 letters A to Z, in either case.\n"
    "Blank lines and lines starting with # are left out; a list holds 1 to 1,024 words.\n"
    "Every word comes once, in a shuffled order, before any comes again.\n"
    "Without --words, $XDG_CONFIG_HOME/cloudspell/words.txt (or\n"
    "~/.config/cloudspell/words.txt) is played when it exists.\n"
    "A list with problems is not played: each is shown with its line (in a window too\n"
    "when standard error is not a terminal), and the exit status is 2.\n"
    "Each round played is recorded in $XDG_DATA_HOME/cloudspell/rounds.csv (or\n"
    "~/.local/share/cloudspell/rounds.csv); nothing leaves this computer.\n";

// CLOUDSPELL_VERSION must expand to a string literal, since the three pieces are joined at compile
// time.
const char version_text[] = "cloudspell " CLOUDSPELL_VERSION "\n";

namespace {

// Starts from a fresh CommandLine, so the options read before the mistake are dropped and the
// result carries only the action and the reason.
CommandLine refused(std::string why) {
    CommandLine line;
    line.action = CommandLine::Action::refuse;
    line.refusal = std::move(why);
    return line;
}

// Whether argv[i] is the option `name`, given as "NAME VALUE" (i then moves past the
// value) or "NAME=VALUE"; the value is empty when none follows.
bool option_value(std::string_view name, int argc, const char* const* argv, int& i,
                  std::string& value) {
    const std::string_view arg = argv[i];
    if (arg == name) {
        // The next argument is taken as the value whatever it looks like, even when it begins with
        // '-'. With none left, the empty value lets the caller refuse the option.
        value = i + 1 < argc ? argv[++i] : "";
        return true;
    }
    // The length test comes before the index, so arg[name.size()] stays inside the argument.
    // "--voice=nl" gives "nl" and "--voice=" gives an empty value, while "--voices" does not match
    // because an 's' stands where the '=' must be.
    if (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return true;
    }
    return false;
}

}  // namespace

// Goes through the arguments from left to right and returns at the first mistake. An option given
// twice keeps its last value. Checks that depend on several options wait until the loop is over,
// so the order of the options does not matter to them.
CommandLine read_command_line(int argc, const char* const* argv) {
    CommandLine line;
    constexpr std::string_view kWordsEquals = "--words=";
    bool results = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Returns at once, so nothing after --help is checked, but a mistake before it has already
        // been refused.
        if (arg == "--help" || arg == "-h") {
            line.action = CommandLine::Action::help;
            return line;
        }
        if (arg == "--version") {
            line.action = CommandLine::Action::version;
            return line;
        }
        if (arg == "--game-words") {
            line.game_words = true;
            continue;
        }
        if (arg == "--no-speech") {
            line.speech = false;
            continue;
        }
        if (arg == "--say-first") {
            line.say_first = true;
            continue;
        }
        if (arg == "--no-record") {
            line.record = false;
            continue;
        }
        if (arg == "--results") {
            // Only noted here and made the action after the loop, so that a mistake later in the
            // line is still refused.
            results = true;
            continue;
        }
        // On a match i already stands on the value, and the loop's own step then moves to the next
        // option.
        if (option_value("--player", argc, argv, i, line.player)) {
            if (line.player.empty()) {
                return refused("--player needs a NAME");
            }
            if (const std::string problem = player_name_problem(line.player); !problem.empty()) {
                return refused(problem);
            }
            continue;
        }
        if (option_value("--voice", argc, argv, i, line.voice)) {
            if (line.voice.empty()) {
                return refused("--voice needs a LANG");
            }
            continue;
        }
        if (arg == "--words") {
            if (i + 1 == argc) {
                return refused("--words needs a FILE");
            }
            line.words_path = argv[++i];
        } else if (arg.starts_with(kWordsEquals)) {
            line.words_path = arg.substr(kWordsEquals.size());
        } else {
            const std::string what =
                arg.starts_with("-") ? "unknown option" : "unexpected argument";
            return refused(what + " '" + std::string(arg) + "'");
        }
        // Catches both `--words ""` and "--words=". An empty words_path means the option was not
        // given, so letting one through would quietly play another list.
        if (line.words_path.empty()) {
            return refused("--words needs a FILE");
        }
    }
    if (line.game_words && !line.words_path.empty()) {
        return refused("--words and --game-words cannot be used together");
    }
    if (results) {
        line.action = CommandLine::Action::results;
    }
    return line;
}

std::string config_words_path() {
    return user_file("XDG_CONFIG_HOME", ".config", "cloudspell/words.txt");
}

namespace {

// What a path names when it is not a plain file, for the message that refuses it.
struct FileKind {
    mode_t type;
    const char* name;
};
constexpr FileKind kFileKinds[] = {
    {S_IFDIR, "a directory"}, {S_IFIFO, "a named pipe"}, {S_IFCHR, "a device"},
    {S_IFBLK, "a device"},    {S_IFSOCK, "a socket"},
};

std::string not_a_list(mode_t mode) {
    const char* name = "not a plain file";
    for (const FileKind& kind : kFileKinds) {
        // The mask removes the permission bits and the whole type is compared. Testing single bits
        // would not do, because the type values overlap: on Linux S_IFBLK (060000) contains the
        // bits of both S_IFDIR (040000) and S_IFCHR (020000).
        if ((mode & S_IFMT) == kind.type) {
            name = kind.name;
        }
    }
    return std::string("is ") + name + "; a list is a text file";
}

}  // namespace

// Looks at the path, opens it, looks again at what was opened, then reads and checks the text.
// Every failure comes back as an entry in problems, so a caller must see that problems is empty
// before it uses the words.
WordsFile load_words_file(const std::string& path, bool must_exist) {
    WordsFile file;
    // Only a plain file is opened: opening a named pipe waits for a writer, for
    // ever when there is none, and opening a device can act on it.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        // ENOTDIR counts as missing too: a part of the path that should be a folder is something
        // else. Other errors, such as a folder that may not be searched, are reported even for a
        // list that need not exist.
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        file.found = must_exist || !missing;
        if (file.found) {
            file.problems.push_back(std::strerror(errno));
        }
        return file;
    }
    file.found = true;
    if (!S_ISREG(info.st_mode)) {
        file.problems.push_back(not_a_list(info.st_mode));
        return file;
    }
    // Something else put in the file's place after the look must not block either:
    // the open does not wait, and what was opened is looked at again.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        file.problems.push_back(std::strerror(errno));
        return file;
    }
    // fstat asks about the open descriptor, not the path, so the answer holds for the very file
    // that is read below.
    if (fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) {
        close(fd);
        file.problems.push_back(not_a_list(info.st_mode));
        return file;
    }
    // One byte over the limit is enough to tell a list that is too long.
    std::string text(kListMaxBytes + 1, '\0');
    std::size_t length = 0;
    // read may return fewer bytes than asked for, so the loop adds up the pieces until the end of
    // the file or a full buffer. A read interrupted by a signal is simply tried again.
    while (length < text.size()) {
        const ssize_t n = read(fd, text.data() + length, text.size() - length);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            file.problems.push_back(std::strerror(errno));
            close(fd);
            return file;
        }
        if (n == 0) {
            break;
        }
        length += static_cast<std::size_t>(n);
    }
    close(fd);
    // Cuts off the zero bytes the buffer was filled with, which would otherwise be read as part of
    // the list. A text that filled the buffer stays one byte over the limit.
    text.resize(length);
    WordListReading reading = read_word_list(text);
    file.words = std::move(reading.words);
    file.sentences = std::move(reading.sentences);
    file.problems = std::move(reading.problems);
    return file;
}

std::string list_problems_box(const std::string& path, const std::vector<std::string>& problems,
                              bool named) {
    std::string text;
    for (const std::string& problem : problems) {
        text.append(path).append(": ").append(problem).append("\n");
    }
    // Each problem already ends its line, so the newline that opens the advice leaves a blank line
    // between the two.
    return text + (named ? "\nMend the list, or start the game without --words."
                         : "\nMend the list, or play the game's own words: right-click Cloud "
                           "Spell 2 in the desktop's menu and choose \"Play the Game's Own "
                           "Words\".");
}

std::string voice_language(std::string_view asked, const std::vector<std::string>& languages) {
    const auto lower = [](std::string_view text) {
        std::string out(text);
        // The character is taken as unsigned char because std::tolower is undefined for negative
        // values other than EOF, which a plain char can hold for bytes above 127.
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
            return c == '_' ? '-' : static_cast<char>(std::tolower(c));
        });
        return out;
    };
    // From here on the tag has one form: "nl_NL" and "nl-NL" both become "nl-nl".
    std::string tag = lower(asked);
    if (languages.empty()) {
        return tag;
    }
    // eSpeak NG's own spelling of the language, for a tag the same in lower case.
    const auto known = [&](const std::string& wanted) {
        // The listed names are lowered for the comparison only; the name returned keeps the list's
        // spelling. An empty string means no match.
        const auto found =
            std::find_if(languages.begin(), languages.end(),
                         [&](const std::string& name) { return lower(name) == wanted; });
        return found != languages.end() ? *found : std::string();
    };
    const std::string exact = known(tag);
    // The second search keeps what stands before the first '-': "nl-be", when not listed, is tried
    // as "nl". A tag without '-' is searched for again whole and stays unmatched.
    return !exact.empty() ? exact : known(tag.substr(0, tag.find('-')));
}

}  // namespace cs
