// SPDX-License-Identifier: MIT
#include "platform/sdl/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/sdl/user_files.h"

namespace cs {

std::string records_path() {
    return user_file("XDG_DATA_HOME", ".local/share", "cloudspell/rounds.csv");
}

namespace {

// Makes the folder and any missing above it, for their owner alone: a child's
// rounds are nobody else's business. Returns 0 or the error.
int make_folder(const std::string& folder) {
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return errno;
        }
        if (end == std::string::npos) {
            return 0;
        }
    }
}

// The whole file, read through the descriptor; false when it cannot be read.
bool read_all(int fd, off_t size, std::string& text) {
    text.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = pread(fd, text.data() + got, text.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// The records in the text: its lines after the header.
std::size_t records_in(const std::string& text) {
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return lines > 0 ? lines - 1 : 0;
}

// Replaces the file by its header and its newest `kept` records: written whole to
// a file beside it, synced, then renamed over it, so that a crash leaves either
// the old file or the new one. Returns 0 or the error.
int trim(const std::string& path, const std::string& text, std::size_t kept) {
    const std::size_t header_end = text.find('\n') + 1;
    std::size_t start = text.size();
    for (std::size_t lines = 0; lines < kept && start > header_end; ++lines) {
        start = text.rfind('\n', start - 2) + 1;  // the start of the line before
    }
    std::string trimmed = text.substr(0, header_end) + text.substr(start);
    std::string temp = path.substr(0, path.rfind('/')) + "/.rounds.csv.XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        return errno;
    }
    const bool written =
        write(fd, trimmed.data(), trimmed.size()) == static_cast<ssize_t>(trimmed.size()) &&
        fsync(fd) == 0;
    const int error = errno;
    close(fd);
    if (!written || rename(temp.c_str(), path.c_str()) != 0) {
        const int failure = written ? errno : error;
        unlink(temp.c_str());
        return failure;
    }
    return 0;
}

}  // namespace

std::string append_record(const std::string& path, std::string_view header, std::string_view row,
                          std::size_t& rows, std::size_t kept, std::size_t trimmed_over) {
    if (const int error = make_folder(path.substr(0, path.rfind('/'))); error != 0) {
        return std::strerror(error);
    }
    int fd = -1;
    struct stat opened {};
    for (;;) {
        fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            return std::strerror(errno);
        }
        if (flock(fd, LOCK_EX) != 0) {
            const int error = errno;
            close(fd);
            return std::strerror(error);
        }
        // Another game that trimmed the file meanwhile renamed a new one over the
        // one opened here: a record appended to the old one would be lost.
        struct stat named {};
        if (fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
            opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
            break;
        }
        close(fd);
    }
    const off_t size = opened.st_size;
    std::string text;
    if (size == 0) {
        text.append(header).append("\n");
    } else {
        char last = '\n';
        if (pread(fd, &last, 1, size - 1) == 1 && last != '\n') {
            text += '\n';  // a record torn by a crash stays a line of its own
        }
        if (rows == 0) {
            std::string whole;
            rows = read_all(fd, size, whole) ? records_in(whole) : 0;
        }
    }
    text.append(row).append("\n");
    // One write, so that nothing else can come between the record's parts; a
    // short one (a full disk) is taken back, so that the next record does not
    // continue a torn one.
    const ssize_t written = write(fd, text.data(), text.size());
    if (written != static_cast<ssize_t>(text.size())) {
        const int error = written < 0 ? errno : ENOSPC;
        if (ftruncate(fd, size) != 0) {
            // The torn record stays; the next one starts on a line of its own.
        }
        close(fd);
        return std::strerror(error);
    }
    const int synced = fsync(fd) == 0 ? 0 : errno;
    rows = size == 0 ? 1 : rows + 1;
    int trimmed = 0;
    if (rows > trimmed_over) {
        std::string whole;
        struct stat now {};
        if (fstat(fd, &now) == 0 && read_all(fd, now.st_size, whole)) {
            rows = records_in(whole);
            if (rows > trimmed_over) {
                trimmed = trim(path, whole, kept);
                rows = trimmed == 0 ? kept : rows;
            }
        }
    }
    close(fd);
    const int error = synced != 0 ? synced : trimmed;
    return error != 0 ? std::strerror(error) : std::string();
}

RecordFile::RecordFile(std::string path, std::string header)
    : path_(std::move(path)), header_(std::move(header)) {
    if (!path_.empty()) {
        writer_ = std::thread([this] { write_queued(); });
    }
}

RecordFile::~RecordFile() {
    finish();
}

void RecordFile::keep(std::string_view row) {
    if (path_.empty()) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        rows_.emplace_back(row);
    }
    queued_.notify_one();
}

void RecordFile::finish() {
    {
        const std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    queued_.notify_one();
    if (writer_.joinable()) {
        writer_.join();
    }
}

void RecordFile::write_queued() {
    std::size_t rows = 0;
    bool told = false;
    for (;;) {
        std::string row;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return !rows_.empty() || finishing_; });
            if (rows_.empty()) {
                return;
            }
            row = std::move(rows_.front());
            rows_.pop_front();
        }
        const std::string problem = append_record(path_, header_, row, rows);
        // Said once: a full disk or a read-only folder stays so for a while, and the
        // game plays on regardless. Later records are still tried.
        if (!problem.empty() && !told) {
            told = true;
            std::fprintf(stderr,
                         "cloudspell: cannot keep the round records in %s: %s; the game "
                         "plays on\n",
                         path_.c_str(), problem.c_str());
        }
    }
}

}  // namespace cs
