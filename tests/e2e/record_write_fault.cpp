// SPDX-License-Identifier: MIT
// Faults in the writes to the records file, put in by LD_PRELOAD without a change
// to the program. RECORD_WRITE_FAULT chooses:
//   tear: writes the first half of the record, then the process is killed, as by
//         a crash or a power cut in the middle of the write;
//   slow: creates the file RECORD_WRITE_MARK, then waits two seconds before
//         writing, so that a test can end the program while a record waits.
// Every other write goes through untouched.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using WriteFunction = ssize_t (*)(int, const void*, size_t);

bool is_records_file(int fd) {
    char link[64];
    char target[4096];
    const int length = snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    if (length <= 0) {
        return false;
    }
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) {
        return false;
    }
    target[n] = '\0';
    const char* name = strrchr(target, '/');
    return name != nullptr && strcmp(name, "/rounds.csv") == 0;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
    static const auto real = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
    const char* fault = getenv("RECORD_WRITE_FAULT");
    if (fault != nullptr && is_records_file(fd)) {
        if (strcmp(fault, "tear") == 0) {
            real(fd, data, size / 2);
            kill(getpid(), SIGKILL);
        } else if (strcmp(fault, "slow") == 0) {
            if (const char* mark = getenv("RECORD_WRITE_MARK")) {
                close(open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
            }
            sleep(2);
        }
    }
    return real(fd, data, size);
}
