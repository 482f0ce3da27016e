// The real program on a virtual X display: past the title, a letter into the LOAD
// box, a click on DROP, Esc, Y, and the process ends with status 0.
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

#include "assets/art.h"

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

  private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

struct Window {
    std::string id;
    int x = 0, y = 0, width = 0, height = 0;
};

TEST(Program, PlaysALetterAndQuitsWithStatusZero) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty());
    const std::string x = "DISPLAY=" + display.name() + " ";
    Program program(display.name());

    Window window;
    ASSERT_TRUE(eventually([&] {
        window.id = run(x + "xdotool search --name 'Cloud Spell 2' 2>/dev/null | head -1");
        return !window.id.empty();
    }));
    const std::string geometry = run(x + "xdotool getwindowgeometry --shell " + window.id);
    std::sscanf(geometry.c_str(), "WINDOW=%*s X=%d Y=%d WIDTH=%d HEIGHT=%d", &window.x, &window.y,
                &window.width, &window.height);
    ASSERT_GT(window.width, 0);
    run(x + "xdotool windowfocus --sync " + window.id);

    // A game pixel's place on the virtual screen: the picture fills the window at 4:3.
    auto screen_x = [&](int game_x) { return window.x + (2 * game_x + 1) * window.width / 640; };
    auto screen_y = [&](int game_y) { return window.y + (2 * game_y + 1) * window.height / 400; };
    // The LOAD box's letter area as raw RGB from a screenshot.
    auto load_box = [&] {
        const int left = screen_x(274), top = screen_y(108);
        const int w = screen_x(289) - left, h = screen_y(130) - top;
        return run(x + "import -window root -crop " + std::to_string(w) + "x" + std::to_string(h) +
                   "+" + std::to_string(left) + "+" + std::to_string(top) +
                   " -depth 8 rgb:- | od -An -tx1 | tr -d ' \\n'");
    };
    auto key = [&](const char* name) { run(x + "xdotool key " + name); };

    key("space");  // past the title
    std::this_thread::sleep_for(1s);
    const std::string empty_box = load_box();
    ASSERT_FALSE(empty_box.empty());
    key("e");
    if (ImageTable[ALPHA].length > 0) {
        EXPECT_TRUE(eventually([&] { return load_box() != empty_box; }, 10s))
            << "the letter shows in the LOAD box";
    }
    run(x + "xdotool mousemove " + std::to_string(screen_x(250)) + " " +
        std::to_string(screen_y(180)) + " click 1");
    // The letter leaves the LOAD box when it is dropped.
    EXPECT_TRUE(eventually([&] { return load_box() == empty_box; }, 10s));
    std::this_thread::sleep_for(2s);  // the drop and its tune
    key("Escape");
    std::this_thread::sleep_for(1s);
    key("y");
    ASSERT_TRUE(eventually([&] { return program.ended(); }));
    EXPECT_EQ(program.exit_status(), 0);
}

}  // namespace
}  // namespace cs::test
