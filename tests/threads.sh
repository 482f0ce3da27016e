#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The threads under ThreadSanitizer: the voice's and the records file's own tests (the
# speech thread, the audio thread and the records writer), and the real program's tune
# and speech recorded as sound_e2e and speech_e2e record them (the game's thread, SDL's
# audio thread and the voice's).
# Every program comes from the ThreadSanitizer build; any report fails the test.
#   threads.sh SOURCE_DIR THREADS_BUILD_DIR
set -euo pipefail
SOURCE=$1
BUILD=$2
REPORTS=$(mktemp -d)
trap 'rm -rf "$REPORTS"' EXIT
export TSAN_OPTIONS="log_path=$REPORTS/race second_deadlock_stack=1"
# Without address-space randomisation where the system allows it: on kernels that
# randomise more bits than it expects, ThreadSanitizer cannot place its shadow memory.
if setarch "$(uname -m)" -R true 2>/dev/null; then
    run() { setarch "$(uname -m)" -R "$@"; }
else
    run() { "$@"; }
fi
# A machine where no ThreadSanitizer program can start skips the test (77).
if ! run "$BUILD/tests/cloudspell_tests" --gtest_list_tests >/dev/null 2>"$REPORTS/start"; then
    cat "$REPORTS/start" >&2
    echo "ThreadSanitizer cannot run here: skipped" >&2
    exit 77
fi
run "$BUILD/tests/cloudspell_tests" --gtest_filter='EspeakVoice.*:RecordFile.*' --gtest_brief=1
run /usr/bin/python3 "$SOURCE/tests/e2e/sound_test.py" "$BUILD/cloudspell"
run /usr/bin/python3 "$SOURCE/tests/e2e/speech_test.py" "$BUILD/cloudspell"
if compgen -G "$REPORTS/race*" >/dev/null; then
    cat "$REPORTS"/race*
    echo "ThreadSanitizer reported the races above" >&2
    exit 1
fi
echo "ThreadSanitizer: no races"
