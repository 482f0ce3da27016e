#include "platform/error_trap.h"

#include <csignal>

namespace cs {

// A closed pipe on standard output would otherwise end the process with SIGPIPE;
// ignored, the failing write just returns an error that the console drops.
void install_error_trap() {
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace cs
