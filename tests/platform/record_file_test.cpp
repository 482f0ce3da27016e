// SPDX-License-Identifier: MIT
// The desktop's records file as a parent finds it: where it is, its header row,
// one whole line per record, a line torn by a crash left a line of its own, a
// full disk that leaves no torn record behind, the newest records kept, and two
// games writing at once.
#include "platform/sdl/record_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace cs {
using test::contents;
using test::ScratchFolder;

namespace {

constexpr const char* kHeader = "time,player,list,word,letters,misses,result,seconds";

void put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A record as the game writes it, told apart by its number.
std::string row(int n) {
    return "2026-03-02T10:15:00+01:00,Ann,words.txt,cat,C+ A+ T+,0,won," + std::to_string(n) + ".0";
}

// Sets an environment variable for the scope, or unsets it (nullopt).
class EnvironmentValue {
  public:
    EnvironmentValue(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvironmentValue() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(RecordFile, WhereTheFileIs) {
    const struct {
        const char* name;
        std::optional<std::string> data_home, home;
        std::string path;
    } kCases[] = {
        {"the data folder named", "/srv/data", "/home/ann", "/srv/data/cloudspell/rounds.csv"},
        {"no data folder", std::nullopt, "/home/ann",
         "/home/ann/.local/share/cloudspell/rounds.csv"},
        {"an empty data folder", "", "/home/ann", "/home/ann/.local/share/cloudspell/rounds.csv"},
        {"a relative data folder", "data", "/home/ann",
         "/home/ann/.local/share/cloudspell/rounds.csv"},
        {"neither", std::nullopt, std::nullopt, ""},
        {"an empty home", std::nullopt, "", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const EnvironmentValue data("XDG_DATA_HOME", c.data_home);
        const EnvironmentValue home("HOME", c.home);
        EXPECT_EQ(records_path(), c.path);
    }
}

// What a file holds after a record is appended to it, by what it held before.
TEST(RecordFile, EachRecordIsOneWholeLineAfterTheHeader) {
    const std::string header = std::string(kHeader) + "\n";
    const struct {
        const char* name;
        std::optional<std::string> before;  // nullopt: no file, nor its folder
        std::string after;
    } kCases[] = {
        {"no folder yet", std::nullopt, header + row(1) + "\n"},
        {"an empty file", "", header + row(1) + "\n"},
        {"a header alone", header, header + row(1) + "\n"},
        {"records before", header + row(7) + "\n", header + row(7) + "\n" + row(1) + "\n"},
        {"a record torn by a crash", header + row(7) + "\n2026-03-02T10:1",
         header + row(7) + "\n2026-03-02T10:1\n" + row(1) + "\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder folder;
        const std::string path = folder.path() + "/data/cloudspell/rounds.csv";
        if (c.before) {
            std::filesystem::create_directories(folder.path() + "/data/cloudspell");
            put(path, *c.before);
        }
        std::size_t rows = 0;
        EXPECT_EQ(append_record(path, kHeader, row(1), rows), "");
        EXPECT_EQ(contents(path), c.after);
        struct stat info {};
        ASSERT_EQ(stat((folder.path() + "/data/cloudspell").c_str(), &info), 0);
        if (!c.before) {
            EXPECT_EQ(info.st_mode & 0777, 0700u) << "a child's records are the owner's alone";
        }
    }
}

// A folder that cannot be made or written to: the reason, and no file.
TEST(RecordFile, AFolderThatCannotHoldTheFileGivesTheReason) {
    const ScratchFolder folder;
    put(folder.path() + "/a-file", "not a folder\n");
    const struct {
        const char* name;
        std::string path;
        std::string reason;
    } kCases[] = {
        {"a file where the folder goes", folder.path() + "/a-file/cloudspell/rounds.csv",
         "Not a directory"},
        {"a folder no one can make", "/proc/cloudspell/rounds.csv", "No such file or directory"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::size_t rows = 0;
        EXPECT_EQ(append_record(c.path, kHeader, row(1), rows), c.reason);
        EXPECT_FALSE(std::filesystem::exists(c.path));
    }
}

// A disk that fills in the middle of a record: the part written is taken back,
// so the next record, once there is room, follows the earlier ones whole.
TEST(RecordFile, AFullDiskLeavesNoTornRecord) {
    const ScratchFolder folder;
    const std::string path = folder.path() + "/rounds.csv";
    const std::string before = std::string(kHeader) + "\n" + row(1) + "\n";
    put(path, before);
    // A file size limit stands in for the full disk: the write stops part way.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = before.size() + 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::size_t rows = 0;
    const std::string reason = append_record(path, kHeader, row(2), rows);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);
    // A write cut short is told as the full disk it nearly always is.
    EXPECT_EQ(reason, "No space left on device");
    EXPECT_EQ(contents(path), before);
    EXPECT_EQ(append_record(path, kHeader, row(3), rows), "");
    EXPECT_EQ(contents(path), before + row(3) + "\n");
}

// Past the limit only the newest records stay, under the header; a damaged line
// counts as a record.
TEST(RecordFile, TheNewestRecordsAreKept) {
    const ScratchFolder folder;
    const std::string path = folder.path() + "/rounds.csv";
    put(path, std::string(kHeader) + "\n" + row(1) + "\n" + "torn\n");
    std::size_t rows = 0;
    const auto newest = [](int from, int to) {
        std::string text = std::string(kHeader) + "\n";
        for (int n = from; n <= to; ++n) {
            text += row(n) + "\n";
        }
        return text;
    };
    // Keep 3 once over 5: 1, torn, 2, 3, 4 are five records, and the sixth trims.
    for (int n = 2; n <= 4; ++n) {
        ASSERT_EQ(append_record(path, kHeader, row(n), rows, 3, 5), "");
    }
    EXPECT_EQ(contents(path), std::string(kHeader) + "\n" + row(1) + "\ntorn\n" + row(2) + "\n" +
                                  row(3) + "\n" + row(4) + "\n");
    ASSERT_EQ(append_record(path, kHeader, row(5), rows, 3, 5), "");
    EXPECT_EQ(contents(path), newest(3, 5));
    for (int n = 6; n <= 8; ++n) {
        ASSERT_EQ(append_record(path, kHeader, row(n), rows, 3, 5), "");
    }
    EXPECT_EQ(contents(path), newest(6, 8));
    ASSERT_EQ(append_record(path, kHeader, row(9), rows, 3, 5), "");
    EXPECT_EQ(contents(path), newest(6, 9));
    // No file left beside it by the trims.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// Games started together, each appending its records to a file none has made
// yet: one header, every record whole, each game's in the order it played them.
TEST(RecordFile, GamesWritingAtOnceNeverMixTheirRecords) {
    constexpr int kGames = 4, kRecords = 50, kTries = 10;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const ScratchFolder folder;
        const std::string path = folder.path() + "/rounds.csv";
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> games;
        for (int game = 0; game < kGames; ++game) {
            const pid_t pid = fork();
            if (pid == 0) {
                close(start[1]);
                char go = 0;
                (void)!read(start[0], &go, 1);  // all begin when the pipe closes
                std::size_t rows = 0;
                for (int n = 0; n < kRecords; ++n) {
                    if (!append_record(path, kHeader, row(game * 1000 + n), rows).empty()) {
                        _exit(1);
                    }
                }
                _exit(0);
            }
            games.push_back(pid);
        }
        close(start[0]);
        close(start[1]);
        for (const pid_t pid : games) {
            int status = 0;
            waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        std::istringstream lines(contents(path));
        std::string line;
        std::getline(lines, line);
        ASSERT_EQ(line, kHeader);
        std::vector<int> next(kGames, 0);
        int records = 0;
        while (std::getline(lines, line)) {
            const std::string number = line.substr(line.rfind(',') + 1);
            const int n = std::atoi(number.c_str());
            const int game = n / 1000;
            ASSERT_TRUE(game >= 0 && game < kGames) << "a mixed line: " << line;
            ASSERT_EQ(line, row(n)) << "a mixed line";
            EXPECT_EQ(n % 1000, next[game]) << "game " << game << "'s records out of order";
            next[game] = n % 1000 + 1;
            ++records;
        }
        ASSERT_EQ(records, kGames * kRecords);
    }
}

// What the game thread queues is all written, in order, by the time finish()
// returns; a file with no path keeps nothing.
TEST(RecordFile, QueuedRecordsAreWrittenBeforeTheProgramEnds) {
    const ScratchFolder folder;
    const std::string path = folder.path() + "/cloudspell/rounds.csv";
    {
        RecordFile records(path, kHeader);
        for (int n = 1; n <= 20; ++n) {
            records.keep(row(n));
        }
        records.finish();
        std::string expected = std::string(kHeader) + "\n";
        for (int n = 1; n <= 20; ++n) {
            expected += row(n) + "\n";
        }
        EXPECT_EQ(contents(path), expected);
    }
    RecordFile none("", kHeader);
    none.keep(row(1));
    none.finish();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

}  // namespace
}  // namespace cs
