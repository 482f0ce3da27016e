#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whether speech delays the real game's frames: bench/timed_game under Xvfb, its
# sound written through SDL's disk driver (which takes samples at the real rate),
# while a letter is loaded and erased every 0.4 s, so that the voice says a letter
# most of the time. The same keys are played with speech on and with --no-speech,
# RUNS times each, alternately; each run prints how late the scene frames (only the
# sky band changed) came after their tick boundaries.
#   bench/speech_frames.sh BUILD_DIR [SECONDS=30] [RUNS=2]
# Builds nothing: BUILD_DIR must hold bench/timed_game (a release build).
set -euo pipefail
BUILD=$1
SECONDS_KEYED=${2:-30}
RUNS=${3:-2}
. "$(dirname "$0")/xvfb.sh" 1280x1024x24
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null

run() {
    "$BUILD/bench/timed_game" "$@" >/dev/null 2>"$WORK/stderr" &
    GAME=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$GAME" | head -n 1)
    sleep 2
    xdotool key --window "$window" space
    sleep 2
    local end=$((SECONDS + SECONDS_KEYED)) letters=(e t a o i n s r h l)
    for ((i = 0; SECONDS < end; ++i)); do
        xdotool key --window "$window" "${letters[i % ${#letters[@]}]}"
        sleep 0.2
        xdotool key --window "$window" BackSpace
        sleep 0.2
    done
    kill -TERM "$GAME"
    wait "$GAME" || true
    GAME=
    awk '/^all_frames/ { printf "%s | %.3f | %.3f | %.3f", $2, $5, $7, $9 }' "$WORK/stderr"
}

echo "Load before: $(cut -d' ' -f1-3 /proc/loadavg); ${SECONDS_KEYED} s of letters loaded and erased a run"
echo
echo "| run | speech | scene frames | late ms median | p99 | max |"
echo "|---|---|---|---|---|---|"
for r in $(seq "$RUNS"); do
    echo "| $r | on | $(run) |"
    echo "| $r | off | $(run --no-speech) |"
done
echo
echo "Load after: $(cut -d' ' -f1-3 /proc/loadavg)"
