// SPDX-License-Identifier: MIT
// The real program on a virtual X display, played as a player would: a letter
// loaded and dropped, quitting, clicks that belong to the screen they were made
// on, and a round from a word list of one's own. Its command line and word list
// mistakes, which end it before its window opens (in a message box of their own
// when standard error is no terminal), and its message without a display.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/scratch_folder.h"

namespace cs::test {
namespace {

using namespace std::chrono_literals;

// Output of a shell command, trailing newline removed.
std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    std::array<char, 4096> chunk;
    std::size_t n;
    while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) {
        out.append(chunk.data(), n);
    }
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    return out;
}

// Waits, with a generous limit, until the condition holds.
template <typename Condition>
bool eventually(Condition condition, std::chrono::seconds limit = 30s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

class VirtualDisplay {
  public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen",
                   "0", "1024x768x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buffer[16] = {};
        const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
        output_ = fds[0];  // kept open: the server must not meet a closed pipe
        if (n > 0) {
            name_ = ":";
            name_.append(buffer, static_cast<std::size_t>(n));
            while (!name_.empty() && name_.back() == '\n') {
                name_.pop_back();
            }
        }
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) {
            close(output_);
        }
    }
    const std::string& name() const { return name_; }

  private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string name_;
};

// A configuration folder that holds nothing, so that a word list the machine's
// user keeps never plays in a test.
constexpr const char* kEmptyConfigHome = "/nonexistent/cloudspell-test-config";

// In a child process: the program with the arguments, and the environment a test
// gives it; with `chosen_drivers` false, SDL picks its drivers as on a player's
// machine outside a desktop session.
[[noreturn]] void exec_program(const std::vector<std::string>& args, bool chosen_drivers = true) {
    if (chosen_drivers) {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("XDG_RUNTIME_DIR");  // no desktop session either
    }
    // The display libraries keep some allocations until the process ends.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    std::vector<char*> argv{const_cast<char*>(CLOUDSPELL_PROGRAM)};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    execv(CLOUDSPELL_PROGRAM, argv.data());
    _exit(127);
}

class Program {
  public:
    Program(const std::string& display, const std::vector<std::string>& args) {
        // The rounds' records go to a folder of the test's own, not the user's.
        char data_home[] = "/tmp/cloudspell-test-data-XXXXXX";
        if (mkdtemp(data_home) != nullptr) {
            data_home_ = data_home;
        }
        pid_ = fork();
        if (pid_ == 0) {
            setenv("DISPLAY", display.c_str(), 1);
            setenv("XDG_CONFIG_HOME", kEmptyConfigHome, 1);
            setenv("XDG_DATA_HOME", data_home_.c_str(), 1);
            exec_program(args);
        }
    }
    ~Program() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (!data_home_.empty()) {
            std::filesystem::remove_all(data_home_);
        }
    }
    // True once the process has ended; its exit status is then in status.
    bool ended() {
        if (!ended_ && waitpid(pid_, &status_, WNOHANG) == pid_) {
            ended_ = true;
        }
        return ended_;
    }
    int exit_status() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
    // Holds the process still, so that input sent meanwhile waits for it as one batch.
    void pause() const { kill(pid_, SIGSTOP); }
    void resume() const { kill(pid_, SIGCONT); }

  private:
    std::string data_home_;
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

// The real program in its window on a virtual display, played with xdotool.
class Session {
  public:
    explicit Session(const std::vector<std::string>& args = {}) : program_(display_.name(), args) {}

    // Finds the window, learns where the picture lies and gives it the keyboard.
    bool open() {
        if (display_.name().empty()) {
            return false;
        }
        if (!eventually([&] {
                id_ = run(x_ + "xdotool search --name 'Cloud Spell 2' 2>/dev/null | head -1");
                return !id_.empty();
            })) {
            return false;
        }
        const std::string geometry = run(x_ + "xdotool getwindowgeometry --shell " + id_);
        std::sscanf(geometry.c_str(), "WINDOW=%*s X=%d Y=%d WIDTH=%d HEIGHT=%d", &left_, &top_,
                    &width_, &height_);
        run(x_ + "xdotool windowfocus --sync " + id_);
        return width_ > 0;
    }

    // A game pixel's place on the virtual screen: the picture fills the window at 4:3.
    int screen_x(int game_x) const { return left_ + (2 * game_x + 1) * width_ / 640; }
    int screen_y(int game_y) const { return top_ + (2 * game_y + 1) * height_ / 400; }

    // A rectangle of the game's picture as raw RGB from a screenshot.
    std::string grab(int x, int y, int w, int h) const {
        const int left = screen_x(x), top = screen_y(y);
        const int sw = screen_x(x + w) - left, sh = screen_y(y + h) - top;
        return run(x_ + "import -window root -crop " + std::to_string(sw) + "x" +
                   std::to_string(sh) + "+" + std::to_string(left) + "+" + std::to_string(top) +
                   " -depth 8 rgb:- | od -An -tx1 | tr -d ' \\n'");
    }
    // The LOAD box's letter area.
    std::string load_box() const { return grab(274, 108, 15, 22); }
    // Word slot k, 0 to 5.
    std::string slot(int k) const { return grab(9 + 39 * k, 86, 38, 33); }
    std::string missions_box() const { return grab(178, 177, 18, 13); }

    // xdotool commands, sent as one batch.
    void xdotool(const std::string& commands) const { run(x_ + "xdotool " + commands); }
    void key(const std::string& name) const { xdotool("key " + name); }
    std::string click_at(int game_x, int game_y) const {
        return "mousemove " + std::to_string(screen_x(game_x)) + " " +
               std::to_string(screen_y(game_y)) + " click 1";
    }

    // Quits as a player does: Esc, then Y once the quit panel stands. The program
    // ends with status 0.
    void quit() {
        key("Escape");
        std::this_thread::sleep_for(1s);
        key("y");
        EXPECT_TRUE(eventually([&] { return program_.ended(); })) << "Esc, Y did not end it";
        EXPECT_EQ(program_.exit_status(), 0);
    }

    Program& program() { return program_; }

  private:
    VirtualDisplay display_;
    std::string x_ = "DISPLAY=" + display_.name() + " ";
    Program program_;
    std::string id_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

TEST(Program, PlaysALetterAndQuitsWithStatusZero) {
    Session s;
    ASSERT_TRUE(s.open());
    s.key("space");  // past the title
    std::this_thread::sleep_for(1s);
    const std::string empty_box = s.load_box();
    ASSERT_FALSE(empty_box.empty());
    s.key("e");
    EXPECT_TRUE(eventually([&] { return s.load_box() != empty_box; }, 10s))
        << "the letter shows in the LOAD box";
    s.xdotool(s.click_at(250, 180));
    // The letter leaves the LOAD box when it is dropped.
    EXPECT_TRUE(eventually([&] { return s.load_box() == empty_box; }, 10s));
    std::this_thread::sleep_for(2s);  // the drop and its tune
    s.quit();
}

// A player with only a mouse (or a touch screen): the title, letters from the
// alphabet strip, DROP, until the round ends on its panel, which a click leaves
// for a fresh round.
TEST(Program, ARoundPlayedWithTheMouseAlone) {
    Session s;
    ASSERT_TRUE(s.open());
    // The teal ground above the strip's letters, x 50 to 199 of row 124: the end
    // panel (x 47 to 272, rows 77 to 190) covers it; nothing in play does.
    const auto ground = [&s] { return s.grab(50, 124, 150, 1); };
    const auto letters = [&s] { return s.grab(23, 126, 208, 5); };
    s.xdotool(s.click_at(160, 100));  // past the title
    ASSERT_TRUE(eventually([&] { return !ground().empty() && ground() == ground(); }, 10s));
    std::this_thread::sleep_for(1s);
    const std::string play_ground = ground();
    const std::string fresh_letters = letters();
    const std::string empty_box = s.load_box();
    int drops = 0;
    for (const char letter : std::string("eaoitnsrlhdcumpgybfwkvjxzq")) {
        const int i = letter - 'a';
        s.xdotool(s.click_at(23 + 8 * i + 4, 128));
        ASSERT_TRUE(eventually([&] { return s.load_box() != empty_box; }, 10s))
            << "the click on " << letter << " loaded nothing";
        s.xdotool(s.click_at(250, 180));
        ASSERT_TRUE(eventually([&] { return s.load_box() == empty_box; }, 10s));
        ++drops;
        // The drop, its parachutes and tune; after the round's last drop, the
        // fly-away and the panel. A click made before the panel shows would end it.
        if (eventually([&] { return ground() != play_ground; }, 7s)) {
            break;
        }
    }
    ASSERT_NE(ground(), play_ground) << "no end panel after " << drops << " drops";
    EXPECT_LE(drops, 16) << "a round ends after ten misses or six hits at most";
    std::this_thread::sleep_for(4s);  // the panel's tune
    s.xdotool(s.click_at(160, 100));
    EXPECT_TRUE(eventually([&] { return ground() == play_ground; }, 10s))
        << "the click did not leave the end panel";
    EXPECT_TRUE(eventually([&] { return letters() == fresh_letters; }, 10s))
        << "the next round's strip is not fresh";
    s.quit();
}

// A click on the about page, where DROP sits on the play screen, leaves the page
// and does nothing else: the letter loaded before F1 is still loaded.
TEST(Program, AClickLeavesTheAboutPageAndDoesNotActOnPlay) {
    Session s;
    ASSERT_TRUE(s.open());
    s.key("space");
    std::this_thread::sleep_for(1s);
    const std::string empty_box = s.load_box();
    s.key("e");
    ASSERT_TRUE(eventually([&] { return s.load_box() != empty_box; }, 10s));
    const std::string loaded_box = s.load_box();
    s.key("F1");
    // The page is black where the LOAD box was.
    ASSERT_TRUE(eventually([&] { return s.load_box() != loaded_box; }, 10s));
    s.xdotool(s.click_at(250, 180));
    ASSERT_TRUE(eventually([&] { return s.load_box() == loaded_box; }, 10s))
        << "the click did not leave the about page";
    std::this_thread::sleep_for(2s);  // a dropped letter would have left the box by now
    EXPECT_EQ(s.load_box(), loaded_box) << "the click on the about page dropped the letter";
    s.quit();
}

// A quick second click after the click on ESC falls within the key's hold, before
// the quit panel stands: it was made on the play screen, on a word slot, and the
// panel must not take it for its Y key, which lies there.
TEST(Program, AQuickSecondClickAfterEscDoesNotQuit) {
    Session s;
    ASSERT_TRUE(s.open());
    s.key("space");
    std::this_thread::sleep_for(1s);
    // The panel's title rows, away from where the pointer will be.
    const auto title_rows = [&s] { return s.grab(106, 77, 107, 20); };
    s.xdotool("mousemove " + std::to_string(s.screen_x(20)) + " " +
              std::to_string(s.screen_y(155)));
    std::this_thread::sleep_for(500ms);
    const std::string play = title_rows();
    ASSERT_FALSE(play.empty());
    s.xdotool(s.click_at(20, 155) + " sleep 0.05 " + s.click_at(137, 115));
    EXPECT_TRUE(eventually([&] { return title_rows() != play; }, 10s)) << "no quit panel";
    std::this_thread::sleep_for(2s);
    ASSERT_FALSE(s.program().ended())
        << "the second click quit, status " << s.program().exit_status();
    EXPECT_NE(title_rows(), play) << "the quit panel no longer stands";
    s.key("n");
    EXPECT_TRUE(eventually([&] { return title_rows() == play; }, 10s))
        << "N did not close the panel";
    EXPECT_FALSE(s.program().ended());
    s.quit();
}

// A key and a click on the title in one batch: the click ends the title, so it
// cannot open the quit panel from where ESC sits; the key loads its letter.
TEST(Program, AKeyAndAClickTogetherOnTheTitle) {
    Session s;
    ASSERT_TRUE(s.open());
    std::this_thread::sleep_for(1s);  // the title is up and waiting
    s.program().pause();
    s.xdotool("key q " + s.click_at(20, 155));
    std::this_thread::sleep_for(500ms);
    s.program().resume();
    std::this_thread::sleep_for(2s);
    // Were the quit panel open, this Y would end the program.
    s.key("y");
    std::this_thread::sleep_for(2s);
    EXPECT_FALSE(s.program().ended()) << "the title's click opened the quit panel";
    s.quit();
}

// A double click on the title where the play screen's ESC key lies: the first press
// leaves the title, and the second, whether it comes before or after the play screen
// stands (about 270 ms), is the same gesture and opens no quit panel.
TEST(Program, ADoubleClickOnTheTitleIsOneGesture) {
    for (const char* gap : {"0.06", "0.15", "0.3"}) {
        SCOPED_TRACE(std::string(gap) + " s between the presses");
        Session s;
        ASSERT_TRUE(s.open());
        std::this_thread::sleep_for(1s);  // the title is up and waiting
        s.xdotool(s.click_at(20, 155) + " sleep " + gap + " click 1");
        std::this_thread::sleep_for(2s);
        // Were the quit panel open, this Y would end the program.
        s.key("y");
        std::this_thread::sleep_for(2s);
        EXPECT_FALSE(s.program().ended()) << "the second press opened the quit panel";
        s.quit();
    }
}

struct Ended {
    int status;
    std::string out, err;
};

// The exit status of the child once it ends; -1 when it was still running after a
// minute (it is killed then) or did not exit by itself.
int wait_for_end(pid_t pid) {
    int status = 0;
    const bool ended = eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 60s);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the program to its end with no display at all: one that went as far as
// opening its window ends with status 1 and says it found no display.
Ended run_without_display(const std::vector<std::string>& args,
                          const std::string& config_home = kEmptyConfigHome,
                          bool chosen_drivers = true) {
    const ScratchFolder outputs;
    const std::string out = outputs.path() + "/out", err = outputs.path() + "/err";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("XDG_CONFIG_HOME", config_home.c_str(), 1);
        exec_program(args, chosen_drivers);
    }
    const int status = wait_for_end(pid);
    return {status, contents(out), contents(err)};
}

// A round from a list of two words, won by typing the right letters: the word
// is told by its slots (OX leaves the third slot blank, KITE does not), the
// MISSIONS count goes down, and the next round asks the other word.
TEST(Program, PlaysAndWinsARoundFromAWordList) {
    const ScratchFolder folder;
    const std::string list = folder.write("words.txt", "# two words\nox\nKite\n");
    Session s({"--words", list});
    ASSERT_TRUE(s.open());
    s.key("space");
    // Either word fills the first two slots and leaves the last one blank.
    ASSERT_TRUE(eventually([&s] { return s.slot(0) == s.slot(1) && s.slot(0) != s.slot(5); }))
        << "the play screen did not come up";
    const auto is_ox = [&s] { return s.slot(2) == s.slot(5); };
    const bool first_is_ox = is_ox();
    const std::string missions_before = s.missions_box();
    // The teal ground above the strip's letters: the end panel covers it.
    const auto ground = [&s] { return s.grab(50, 124, 150, 1); };
    const std::string play_ground = ground();
    s.xdotool(first_is_ox ? "key o Return x Return" : "key k Return i Return t Return e Return");
    // The aircraft flies off, the WIN1 panel plays its tune, then a key leaves it.
    ASSERT_TRUE(eventually([&] { return ground() != play_ground; }, 30s)) << "no end panel";
    std::this_thread::sleep_for(5s);
    s.key("space");
    EXPECT_TRUE(eventually([&] { return is_ox() != first_is_ox; }, 30s));
    std::this_thread::sleep_for(8s);
    EXPECT_NE(is_ox(), first_is_ox) << "the second round asks the other word";
    EXPECT_NE(s.missions_box(), missions_before)
        << "MISSIONS still shows 20: the round was not won";
    s.quit();
}

// A list that cannot be played ends the program with status 2 and a message for
// each problem, before it looks for a display.
TEST(Program, ABadWordListEndsWithStatusTwoBeforeAnyWindow) {
    const ScratchFolder folder;
    const std::string bad =
        folder.write("bad.txt", "cat\ndog\n\n# animals\nox\nbee\nelephant\nant\ncaf\xC3\xA9\n");
    const std::string empty = folder.write("empty.txt", "# nothing yet\n");
    const std::string binary = folder.write("binary.txt", std::string("cat\0dog\n", 8));
    const std::string big = folder.write("big.txt", std::string(1024 * 1024 + 1, 'a'));
    const std::string missing = folder.path() + "/missing.txt";
    const std::string unreadable = folder.write("unreadable.txt", "cat\n");
    chmod(unreadable.c_str(), 0);
    const bool root = access(unreadable.c_str(), R_OK) == 0;
    // A named pipe that no one writes to, and a socket no one listens on.
    const std::string pipe = folder.path() + "/pipe.txt";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string socket_path = folder.path() + "/socket.txt";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
    const int socket_fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(socket_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const struct {
        std::string path;
        std::string err;
    } kCases[] = {
        {bad, "cloudspell: " + bad + ": line 7: 'elephant' has 8 letters; a word has 2 to 6\n" +
                  "cloudspell: " + bad +
                  ": line 9: 'caf\xC3\xA9' has a character outside A to Z\n"},
        {empty, "cloudspell: " + empty + ": no words in the list\n"},
        {binary, "cloudspell: " + binary + ": line 1: binary data; a list is plain text\n"},
        {big,
         "cloudspell: " + big + ": the list is over 1 MB; a list is at most 1,048,576 bytes\n"},
        {missing, "cloudspell: " + missing + ": No such file or directory\n"},
        {folder.path(),
         "cloudspell: " + folder.path() + ": is a directory; a list is a text file\n"},
        {unreadable, root ? "" : "cloudspell: " + unreadable + ": Permission denied\n"},
        {pipe, "cloudspell: " + pipe + ": is a named pipe; a list is a text file\n"},
        {"/dev/null", "cloudspell: /dev/null: is a device; a list is a text file\n"},
        {socket_path, "cloudspell: " + socket_path + ": is a socket; a list is a text file\n"},
    };
    for (const auto& c : kCases) {
        if (c.err.empty()) {
            continue;  // root reads any file
        }
        const Ended ended = run_without_display({"--words", c.path});
        EXPECT_EQ(ended.status, 2) << c.path;
        EXPECT_EQ(ended.err, c.err);
        EXPECT_EQ(ended.out, "");
    }
    close(socket_fd);
    // A good list goes on to look for the display, which is not there.
    const Ended good = run_without_display({"--words", folder.write("good.txt", "ox\n")});
    EXPECT_EQ(good.status, 1) << good.err;
}

// The list kept in the configuration folder plays without --words; --words wins.
TEST(Program, TheConfigFolderListAndTheOptionThatWinsOverIt) {
    const ScratchFolder config;
    const std::string kept = config.write("cloudspell/words.txt", "cat\nx\n");
    const std::string message =
        "cloudspell: " + kept + ": line 2: 'x' has 1 letter; a word has 2 to 6\n";
    const Ended from_config = run_without_display({}, config.path());
    EXPECT_EQ(from_config.status, 2);
    EXPECT_EQ(from_config.err, message);
    const std::string given = config.write("given.txt", "ox\n");
    EXPECT_EQ(run_without_display({"--words", given}, config.path()).status, 1)
        << "the option's good list was not played";
    const Ended no_config = run_without_display({}, config.path() + "/elsewhere");
    EXPECT_EQ(no_config.status, 1) << "a missing list in the config folder is not an error";
    // --game-words leaves the kept list aside, problems and all.
    const Ended game_words = run_without_display({"--game-words"}, config.path(), false);
    EXPECT_EQ(game_words.status, 1) << "--game-words did not go on to the display";
    EXPECT_EQ(game_words.err, "cloudspell: no display found\n");
}

TEST(Program, HelpVersionAndCommandLineMistakes) {
    const Ended help = run_without_display({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with(
        "Usage: cloudspell [--words FILE | --game-words] [--no-speech] [--voice LANG]\n"))
        << help.out;
    for (const char* option :
         {"\n  --no-speech   start with speech off (F2 turns it off and on",
          "\n  --voice LANG  say the words in the language LANG", "nl (Dutch), sw (Swahili),\n",
          "id (Indonesian), ms (Malay)", "en (English) by default\n",
          "\n  --say-first   say each round's word as it shows", "\n  --player NAME the name",
          "\n  --no-record   keep no record", "\n  --results     show each player's"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    EXPECT_NE(help.out.find("\n  --game-words  play the game's own words, even when a list is "
                            "saved\n"),
              std::string::npos)
        << help.out;
    EXPECT_EQ(help.err, "");
    const Ended version = run_without_display({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "cloudspell 1.0\n");
    const struct {
        std::vector<std::string> args;
        std::string err;
    } kMistakes[] = {
        {{"--colour"}, "cloudspell: unknown option '--colour'\n"},
        {{"words.txt"}, "cloudspell: unexpected argument 'words.txt'\n"},
        {{"--words"}, "cloudspell: --words needs a FILE\n"},
        {{"--words="}, "cloudspell: --words needs a FILE\n"},
        {{"--game-words", "--words", "x.txt"},
         "cloudspell: --words and --game-words cannot be used together\n"},
        {{"--words=x.txt", "--game-words"},
         "cloudspell: --words and --game-words cannot be used together\n"},
        {{"--voice"}, "cloudspell: --voice needs a LANG\n"},
        {{"--voice="}, "cloudspell: --voice needs a LANG\n"},
        {{"--player"}, "cloudspell: --player needs a NAME\n"},
        {{"--player=Ann\tLee"}, "cloudspell: a player's name has no control characters\n"},
        {{"--results", "--player", std::string(41, 'a')},
         "cloudspell: a player's name is at most 40 characters\n"},
    };
    for (const auto& c : kMistakes) {
        const Ended ended = run_without_display(c.args);
        EXPECT_EQ(ended.status, 2) << c.args[0];
        EXPECT_EQ(ended.err, c.err + "Try 'cloudspell --help'.\n");
        EXPECT_EQ(ended.out, "");
    }
}

// A language eSpeak NG has no voice for ends the program with status 2 before any
// window, naming the languages there are; a known one, in either case, with a
// region or without, and --no-speech go on to look for the display. Without the
// speech data the game is silent whatever the language, so any goes on.
TEST(Program, VoiceLanguagesAndNoSpeech) {
    const Ended unknown = run_without_display({"--voice", "xx"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(
        unknown.err.starts_with("cloudspell: unknown language 'xx' for --voice; the "
                                "languages are: "))
        << unknown.err;
    for (const char* language : {" en ", " id ", " ms ", " nl ", " sw "}) {
        EXPECT_NE(unknown.err.find(language), std::string::npos) << language;
    }
    EXPECT_TRUE(unknown.err.ends_with("\nTry 'cloudspell --help'.\n")) << unknown.err;
    EXPECT_EQ(unknown.out, "");
    // A region there is a voice for (en-GB), or none for (nl-BE, nl_NL: said in
    // Dutch), in either spelling.
    const std::vector<std::vector<std::string>> kGoodLines = {
        {"--voice", "nl"}, {"--voice=SW"},       {"--no-speech"},  {"--no-speech", "--voice", "ms"},
        {"--voice=en-GB"}, {"--voice", "nl-BE"}, {"--voice=nl_NL"}};
    for (const auto& args : kGoodLines) {
        const Ended good = run_without_display(args);
        EXPECT_EQ(good.status, 1) << args.back() << ": " << good.err;
    }
    const ScratchFolder no_data;
    no_data.write("espeak-ng-data/README", "an empty place for the speech data\n");
    setenv("ESPEAK_DATA_PATH", no_data.path().c_str(), 1);
    const Ended silent = run_without_display({"--voice", "xx"});
    unsetenv("ESPEAK_DATA_PATH");
    EXPECT_EQ(silent.status, 1) << silent.err;
}

// Without a display the program says so on each output in one whole line, and
// nothing else is written there: no probe for a display server, no sound system.
TEST(Program, WithoutADisplayOneCleanLineOnEachOutput) {
    const Ended ended = run_without_display({}, kEmptyConfigHome, false);
    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(ended.out, "This program requires a VGA graphics card.\n");
    EXPECT_EQ(ended.err, "cloudspell: no display found\n");
}

// The windows on the display titled "Cloud Spell 2", each as "id WxH+X+Y".
std::string windows_titled_cloud_spell(const VirtualDisplay& display) {
    return run("DISPLAY=" + display.name() +
               " xwininfo -root -tree | grep '\"Cloud Spell 2\"' | awk '{print $1, $(NF-1)}'");
}

// Started from the desktop's menu (standard error a file, not a terminal), a kept
// list with a problem shows its message in a window of its own; the program waits
// for it to be closed, then ends with status 2. Standard error has the message too.
TEST(Program, AKeptListsProblemShowsInAWindowWhenStandardErrorIsNoTerminal) {
    const VirtualDisplay display;
    ASSERT_FALSE(display.name().empty());
    const ScratchFolder config;
    const std::string kept = config.write("cloudspell/words.txt", "cat\nx\n");
    const std::string err = config.path() + "/err";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
        setenv("DISPLAY", display.name().c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        exec_program({});
    }
    std::string box;
    ASSERT_TRUE(eventually([&] {
        box = windows_titled_cloud_spell(display);
        return !box.empty();
    })) << "no window titled Cloud Spell 2";
    // A message box, not the game's 960 x 720 window.
    int width = 0, height = 0;
    std::sscanf(box.c_str(), "%*s %dx%d", &width, &height);
    EXPECT_GT(width, 0);
    EXPECT_LT(height, 360) << box;
    EXPECT_EQ(contents(err),
              "cloudspell: " + kept + ": line 2: 'x' has 1 letter; a word has 2 to 6\n");
    std::this_thread::sleep_for(1s);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the program did not wait for the box";
    // Enter presses the box's one button.
    run("DISPLAY=" + display.name() + " xdotool windowfocus " + box.substr(0, box.find(' ')) +
        " key Return");
    EXPECT_EQ(wait_for_end(pid), 2);
    EXPECT_EQ(windows_titled_cloud_spell(display), "");
}

// From a terminal, the same list's problem goes to the terminal alone: no window
// opens, and the program ends at once with status 2.
TEST(Program, AKeptListsProblemStaysInTheTerminal) {
    const VirtualDisplay display;
    ASSERT_FALSE(display.name().empty());
    const ScratchFolder config;
    const std::string kept = config.write("cloudspell/words.txt", "cat\nx\n");
    const std::string out = config.path() + "/out";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
        setenv("DISPLAY", display.name().c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        // script runs the program on a terminal of its own and copies what it shows.
        execlp("script", "script", "-qec", CLOUDSPELL_PROGRAM, "/dev/null",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    EXPECT_EQ(wait_for_end(pid), 2) << "the program did not end by itself";
    EXPECT_EQ(contents(out),
              "cloudspell: " + kept + ": line 2: 'x' has 1 letter; a word has 2 to 6\r\n");
    EXPECT_EQ(windows_titled_cloud_spell(display), "");
}

}  // namespace
}  // namespace cs::test
