// SPDX-License-Identifier: MIT
// The real program on a virtual X display, played as a player would: a letter
// loaded and dropped, quitting, and clicks that belong to the screen they were
// made on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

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

class Program {
  public:
    explicit Program(const std::string& display) {
        pid_ = fork();
        if (pid_ == 0) {
            setenv("DISPLAY", display.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            // The display libraries keep some allocations until the process ends.
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            execl(CLOUDSPELL_PROGRAM, CLOUDSPELL_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Program() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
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
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

// The real program in its window on a virtual display, played with xdotool.
class Session {
  public:
    Session() : program_(display_.name()) {}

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

    // xdotool commands, sent as one batch.
    void xdotool(const std::string& commands) const { run(x_ + "xdotool " + commands); }
    void key(const std::string& name) const { xdotool("key " + name); }
    std::string click_at(int game_x, int game_y) const {
        return "mousemove " + std::to_string(screen_x(game_x)) + " " +
               std::to_string(screen_y(game_y)) + " click 1";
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
    s.key("Escape");
    std::this_thread::sleep_for(1s);
    s.key("y");
    ASSERT_TRUE(eventually([&] { return s.program().ended(); }));
    EXPECT_EQ(s.program().exit_status(), 0);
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
        std::this_thread::sleep_for(2500ms);  // the drop, its tune, or the fly-away
        if (ground() != play_ground) {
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
    s.key("Escape");
    std::this_thread::sleep_for(1s);
    s.key("y");
    ASSERT_TRUE(eventually([&] { return s.program().ended(); }));
    EXPECT_EQ(s.program().exit_status(), 0);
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
    s.key("Escape");
    std::this_thread::sleep_for(1s);
    s.key("y");
    ASSERT_TRUE(eventually([&] { return s.program().ended(); }));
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
    s.key("Escape");
    std::this_thread::sleep_for(1s);
    s.key("y");
    ASSERT_TRUE(eventually([&] { return s.program().ended(); }));
    EXPECT_EQ(s.program().exit_status(), 0);
}

}  // namespace
}  // namespace cs::test
