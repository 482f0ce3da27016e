// SPDX-License-Identifier: MIT
#include "platform/error_trap.h"

namespace cs {

// Nothing is left to install here: the one failing device these machines have, a
// closed or broken standard output, already just returns an error that the console
// drops (the desktop machine ignores SIGPIPE from its construction on, so that even
// the message of a failed VGA check, written before this point, cannot end the
// process), and no device asks a question.
void install_error_trap() {}

}  // namespace cs
