// SPDX-License-Identifier: MIT
// The desktop's records file: one CSV row a finished round, appended on a thread
// of its own so that the game's ticks never wait for the disk. Each record is one
// write under an exclusive lock, synced before the next: a crash or a power cut
// loses at most the record being written, and two games at once never mix their
// rows. The file keeps the newest records only.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace cs {

// Records kept, and the count over which the oldest are dropped: trimming only
// now and then keeps an ordinary append to one write.
inline constexpr std::size_t kRecordsKept = 100'000;
inline constexpr std::size_t kRecordsTrimmedOver = 101'000;

// $XDG_DATA_HOME/cloudspell/rounds.csv, or ~/.local/share/cloudspell/rounds.csv
// when XDG_DATA_HOME is unset, empty or not an absolute path; empty when neither
// place can be named.
std::string records_path();

// Appends the row to the records file at the path, making its folder (for its
// owner alone) and its header row (the columns) when they are missing. A record torn by a
// crash stays a line of its own: the row starts on a new line after it. When the
// file holds more than `trimmed_over` records afterwards, only the newest `kept`
// stay. `rows` is the caller's count of the file's records (0: not counted yet),
// updated. Returns why the row could not be kept, or "".
std::string append_record(const std::string& path, std::string_view header, std::string_view row,
                          std::size_t& rows, std::size_t kept = kRecordsKept,
                          std::size_t trimmed_over = kRecordsTrimmedOver);

class RecordFile {
  public:
    // Keeps the records at the path, under the header row; an empty path keeps
    // none (--no-record).
    RecordFile(std::string path, std::string header);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Queues the row for the writer; returns at once.
    void keep(std::string_view row);
    // Writes every row still queued, then stops the writer. Called before the
    // process exits, which runs no destructors of the program's machine.
    void finish();

  private:
    void write_queued();

    const std::string path_;
    const std::string header_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::string> rows_;
    bool finishing_ = false;
    std::thread writer_;
};

}  // namespace cs
