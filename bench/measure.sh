#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the real program under Xvfb and prints the README's performance table:
# CPU (share of one core) at the title, in idle play, in the quit panel and on an
# end screen, peak memory, exec to title, key to picture, and the scene frames'
# lateness after their tick boundaries and drift over a stretch of idle play.
#   bench/measure.sh BUILD_DIR [PLAY_SECONDS=60] [CPU_SECONDS=30] [CASE...]
# Builds nothing: BUILD_DIR must hold cloudspell and bench/timed_game (a release
# build). The cases (all by default): the game's own scaler in a 960 x 720 window
# (the default size) and in a 2880 x 2160 one (a 4K monitor's 4:3 picture), then
# SDL's "opengl" renderer at 960 x 720, named through SDL_RENDER_DRIVER (which SDL
# reads; the game reads nothing).
set -euo pipefail
BUILD=$1
PLAY_SECONDS=${2:-60}
CPU_SECONDS=${3:-30}
shift $(($# < 3 ? $# : 3))
CASES=("$@")
[ $# = 0 ] && CASES=(own-960x720 own-2880x2160 opengl-960x720)
. "$(dirname "$0")/xvfb.sh" 3840x2160x24
export SDL_AUDIODRIVER=dummy
. "$(dirname "$0")/cpu_share.sh"
# Starts the program and sizes its window to SIZE (WxH).
start_game() {
    "$1" >/dev/null 2>"$WORK/stderr" &
    GAME=$!
    WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --pid "$GAME" | head -n 1)
    xdotool windowsize "$WINDOW" "${SIZE%x*}" "${SIZE#*x}"
}
stop_game() {
    kill -TERM "$GAME"
    wait "$GAME" || true
    GAME=
}
key() { xdotool key --window "$WINDOW" "$@"; }
# True when the window shows the same picture twice, half a second apart: the
# play screen's sky never stands still, an end panel does.
standing_still() {
    local a b
    a=$(import -window "$WINDOW" rgb:- 2>/dev/null | md5sum)
    sleep 0.5
    b=$(import -window "$WINDOW" rgb:- 2>/dev/null | md5sum)
    [ "$a" = "$b" ]
}

measure() {
    local name="$1 at ${SIZE/x/ x }" title play quit end hwm
    # CPU and memory of the program itself.
    start_game "$BUILD/cloudspell"
    sleep 2
    title=$(cpu_share "$GAME" "$CPU_SECONDS")
    key space
    sleep 3
    play=$(cpu_share "$GAME" "$CPU_SECONDS")
    key Escape
    sleep 2
    quit=$(cpu_share "$GAME" "$CPU_SECONDS")
    key n
    sleep 2
    # Letters, each dropped, until the round ends on the win or loss panel.
    end="n/a"
    for letter in e t a o i n s r h l d c u m f p g w y b v k x j q z; do
        key "$letter"
        sleep 0.3
        key Return
        sleep 3
        if standing_still; then
            sleep 3  # the panel's tune
            end=$(cpu_share "$GAME" "$CPU_SECONDS")
            break
        fi
    done
    hwm=$(awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$GAME/status")
    stop_game

    # Timings from the same game with a clock on every picture shown.
    local exec_ns
    exec_ns=$(date +%s%N)
    start_game "$BUILD/bench/timed_game"
    sleep 2
    key space
    sleep 2
    for _ in $(seq 10); do
        key x
        sleep 0.4
        key BackSpace
        sleep 0.4
    done
    sleep 1
    sleep "$PLAY_SECONDS"
    stop_game
    local first title_ms keys frames late drift
    first=$(awk '/^first_picture_unix_ns/ { print $2 }' "$WORK/stderr")
    title_ms=$(awk -v a="$first" -v b="$exec_ns" 'BEGIN { printf "%.0f", (a - b) / 1e6 }')
    keys=$(awk '/^key_latency_ms/ { print $2 }' "$WORK/stderr" | sort -n |
        awk '{ v[NR] = $1 } END { printf "%.1f / %.1f", v[int((NR + 1) / 2)], v[NR] }')
    frames=$(awk '/^scene_frames/ { print $2 }' "$WORK/stderr")
    late=$(awk '/^frame_late_ms/ { printf "%.2f / %.2f", $3, $5 }' "$WORK/stderr")
    drift=$(awk '/^span_ticks/ { printf "%s missed, %.1f ms", $4, $10 }' "$WORK/stderr")
    printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s (%s frames) | %s |\n' \
        "$name" "$title" "$play" "$quit" "$end" "$hwm" "$title_ms" "$keys" "$late" "$frames" "$drift"
}

echo "Load before: $(cut -d' ' -f1-3 /proc/loadavg); CPU over ${CPU_SECONDS} s, idle play timed over ${PLAY_SECONDS} s"
echo
echo "| renderer, window | CPU title % | CPU idle play % | CPU quit panel % | CPU end screen % | peak memory MB | exec to title ms | key to picture ms (median / max) | frame after tick ms (median / p99) | drift (ticks missed, wall vs ticks) |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for case in "${CASES[@]}"; do
    SIZE=${case#*-}
    case $case in
        own-*) unset SDL_RENDER_DRIVER; measure "game's own scaler" ;;
        opengl-*) export SDL_RENDER_DRIVER=opengl; measure "SDL's opengl renderer" ;;
        *) echo "unknown case $case (own-WxH or opengl-WxH)" >&2; exit 2 ;;
    esac
done
echo
echo "Load after: $(cut -d' ' -f1-3 /proc/loadavg)"
