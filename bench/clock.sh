#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the real machine's clock under Xvfb: wake-up accuracy and drift over
# 1,000 one-tick waits, and the CPU the program uses while it waits for a key.
#   bench/clock.sh BUILD_DIR [WAITS]
set -euo pipefail
BUILD=${1:-build}
WAITS=${2:-1000}
. "$(dirname "$0")/xvfb.sh" 1280x1024x24
export SDL_AUDIODRIVER=dummy

"$BUILD/bench/clock_bench" "$WAITS"

# CPU while the title waits for a key: user + system time over 20 seconds.
"$BUILD/cloudspell" >/dev/null &
GAME=$!
sleep 2
ticks_per_s=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$GAME/stat"; }
before=$(cpu)
sleep 20
after=$(cpu)
kill -TERM $GAME; wait $GAME || true
awk -v a="$after" -v b="$before" -v hz="$ticks_per_s" \
    'BEGIN { printf "CPU while waiting for a key: %.2f%% of one core\n", (a - b) / hz / 20 * 100 }'
