#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whether keeping the round records delays the real game's frames: bench/timed_game
# under Xvfb plays rounds that end, one after the other (a one-word list, a miss and
# the word's two letters, then a key past the end panel), with the records written
# to a file on disk and with --no-record, RUNS times each, alternately; each run
# prints how many rounds were recorded and how late the scene frames (only the sky
# band changed) came after their tick boundaries.
#   bench/record_frames.sh BUILD_DIR [ROUNDS=6] [RUNS=2] [DATA_FOLDER=BUILD_DIR/bench-data]
# Builds nothing: BUILD_DIR must hold bench/timed_game (a release build). The data
# folder should be on the disk the records would be on: fsync on tmpfs costs nothing.
set -euo pipefail
BUILD=$1
ROUNDS=${2:-6}
RUNS=${3:-2}
DATA=$(realpath -m "${4:-$BUILD/bench-data}")  # XDG_DATA_HOME must be absolute
. "$(dirname "$0")/xvfb.sh" 1280x1024x24
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=/nonexistent XDG_DATA_HOME=$DATA
printf 'ox\n' >"$WORK/words.txt"

run() {
    rm -rf "$DATA"
    "$BUILD/bench/timed_game" --words "$WORK/words.txt" "$@" >/dev/null 2>"$WORK/stderr" &
    GAME=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$GAME" | head -n 1)
    sleep 2
    xdotool key --window "$window" space
    for _ in $(seq "$ROUNDS"); do
        sleep 2
        for key in a Return o Return x Return; do
            xdotool key --window "$window" "$key"
            sleep 0.8
        done
        sleep 9 # the fly-away and the end panel's tune
        xdotool key --window "$window" space
    done
    sleep 2
    kill -TERM "$GAME"
    wait "$GAME" || true
    GAME=
    local records=0
    [ -f "$DATA/cloudspell/rounds.csv" ] && records=$(($(wc -l <"$DATA/cloudspell/rounds.csv") - 1))
    awk -v r="$records" '/^all_frames/ { printf "%s | %s | %.3f | %.3f | %.3f", r, $2, $5, $7, $9 }' \
        "$WORK/stderr"
}

echo "Load before: $(cut -d' ' -f1-3 /proc/loadavg); $ROUNDS rounds a run; records in $DATA ($(df -T "$(dirname "$DATA")" | awk 'NR == 2 { print $2 }'))"
echo
echo "| run | records | rounds recorded | scene frames | late ms median | p99 | max |"
echo "|---|---|---|---|---|---|---|"
for r in $(seq "$RUNS"); do
    echo "| $r | kept | $(run) |"
    echo "| $r | --no-record | $(run --no-record) |"
done
echo
echo "Load after: $(cut -d' ' -f1-3 /proc/loadavg)"
rm -rf "$DATA"
