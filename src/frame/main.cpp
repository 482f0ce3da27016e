// SPDX-License-Identifier: MIT
// The desktop program's entry: the command line and the word list are settled
// first, so that a mistake in either ends the program before any window opens;
// then the program runs on the real machine (and never returns here).
#define SDL_MAIN_HANDLED
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "frame/command_line.h"
#include "frame/entry.h"
#include "game/results.h"
#include "game/round_record.h"
#include "game/speech.h"
#include "platform/sdl/espeak_voice.h"
#include "platform/sdl/record_file.h"
#include "platform/sdl/sdl_machine.h"
#include "platform/sdl/sdl_message_box.h"

namespace {

constexpr int kUsageStatus = 2;

// Started from the desktop's menu, standard error is no terminal and no one reads
// it: a mistake that ends the program then shows in a window as well, and the
// program ends once that is closed.
void show_where_seen(const std::string& text) {
    if (isatty(STDERR_FILENO) == 0) {
        cs::show_error_box(text);
    }
}

// The speech languages there are, one after the other, for the message that
// refuses a language.
std::string listed(const std::vector<std::string>& languages) {
    std::string known;
    for (const std::string& name : languages) {
        known.append(known.empty() ? "" : " ").append(name);
    }
    return known;
}

// --results: what the records file says, on standard output, without a window.
// No file yet is no mistake: there is nothing to show so far.
int show_results() {
    const std::string path = cs::records_path();
    std::string csv;
    const int fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && !path.empty() && errno != ENOENT && errno != ENOTDIR) {
        std::fprintf(stderr, "cloudspell: cannot read the round records in %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return 1;
    }
    for (char chunk[65536]; fd >= 0;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            std::fprintf(stderr, "cloudspell: cannot read the round records in %s: %s\n",
                         path.c_str(), std::strerror(errno));
            close(fd);
            return 1;
        }
        if (n == 0) {
            close(fd);
            break;
        }
        csv.append(chunk, static_cast<std::size_t>(n));
    }
    std::fputs(cs::results_text(cs::read_results(csv)).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const cs::CommandLine line = cs::read_command_line(argc, argv);
    switch (line.action) {
        case cs::CommandLine::Action::help:
            std::fputs(cs::help_text, stdout);
            return 0;
        case cs::CommandLine::Action::version:
            std::fputs(cs::version_text, stdout);
            return 0;
        case cs::CommandLine::Action::results:
            return show_results();
        case cs::CommandLine::Action::refuse:
            std::fprintf(stderr, "cloudspell: %s\nTry 'cloudspell --help'.\n",
                         line.refusal.c_str());
            show_where_seen(line.refusal + "\n\nTry 'cloudspell --help'.");
            return kUsageStatus;
        case cs::CommandLine::Action::play:
            break;
    }
    std::string language;
    if (!line.voice.empty()) {
        const std::vector<std::string> languages = cs::speech_languages();
        language = cs::voice_language(line.voice, languages);
        if (language.empty()) {
            const std::string refusal = "unknown language '" + line.voice +
                                        "' for --voice; the languages are: " + listed(languages);
            std::fprintf(stderr, "cloudspell: %s\nTry 'cloudspell --help'.\n", refusal.c_str());
            show_where_seen(refusal + "\n\nTry 'cloudspell --help'.");
            return kUsageStatus;
        }
    }
    cs::use_speech(line.speech);
    cs::use_say_first(line.say_first);
    cs::use_player(line.player);
    const bool named = !line.words_path.empty();
    const std::string path = named             ? line.words_path
                             : line.game_words ? std::string()
                                               : cs::config_words_path();
    if (!path.empty()) {
        cs::WordsFile list = cs::load_words_file(path, named);
        for (const std::string& problem : list.problems) {
            std::fprintf(stderr, "cloudspell: %s: %s\n", path.c_str(), problem.c_str());
        }
        if (!list.problems.empty()) {
            show_where_seen(cs::list_problems_box(path, list.problems, named));
            return kUsageStatus;
        }
        if (list.found) {
            // The records name the list by its file's name.
            const std::string name = path.substr(path.find_last_of('/') + 1);
            cs::play_own_words({std::move(list.words), std::move(list.sentences), name});
        }
    }
    const std::string records = line.record ? cs::records_path() : std::string();
    if (line.record && records.empty()) {
        std::fputs(
            "cloudspell: cannot keep the round records: neither XDG_DATA_HOME nor HOME names a "
            "folder; the game plays on\n",
            stderr);
    }
    cs::SdlMachine pc(language, records, std::string(cs::kRecordHeader));
    cs::start_program(pc);
}
