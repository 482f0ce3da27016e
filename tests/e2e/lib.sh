# SPDX-License-Identifier: MIT
# Shared by the windowed tests: a display of our own, the game started and ended,
# and its window compared with the simulated machine's picture of a scene.
# Source it after setting GAME and SCREENSHOT (the screenshot tool).

WORK=$(mktemp -d)
trap 'kill "${GAME_PID:-}" 2>/dev/null; kill "${XVFB_PID:-}" 2>/dev/null; rm -rf "$WORK"' EXIT

failures=0
passes=0
pass() { echo "ok: $*"; passes=$((passes + 1)); }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish() {
    echo "$passes passed, $failures failed"
    [ "$failures" = 0 ]
}

# A display of our own: -displayfd picks a free number.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$WORK/display" \
    2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || { echo "Xvfb did not start"; cat "$WORK/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$WORK/display")"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# The rounds' records go to the test's own folder, not the user's.
export XDG_DATA_HOME="$WORK/data"
# The X, GL and D-Bus libraries keep allocations until exit; leaks of our own code
# are checked by the simulated-machine tests.
export ASAN_OPTIONS=detect_leaks=0

GAME_PID=
WINDOW=
# Starts the game (extra arguments: a command to run it under, e.g. env VAR=x) and
# waits for its window.
start_game() {
    "$@" "$GAME" >"$WORK/stdout" 2>"$WORK/stderr" &
    GAME_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n 1)
    [ -n "$WINDOW" ]
}

# Keys to the game's window, each after a pause of $1 seconds.
keys() {
    local pause=$1 key
    shift
    for key in "$@"; do
        sleep "$pause"
        xdotool key --window "$WINDOW" "$key"
    done
}

# Waits up to $1 seconds for the game to end; sets status to its exit status.
wait_exit() {
    for _ in $(seq $(($1 * 10))); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            wait "$GAME_PID"
            status=$?
            return
        fi
        sleep 0.1
    done
    kill -KILL "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
    status=timeout
}

# Compares the window with the simulated machine's picture of a scene, in a crop
# of the 320 x 200 picture (all of it by default). The window (the picture at 4:3)
# is sampled at the centre of every game pixel, which the scaling leaves in its
# exact colour; only the pointer's pixels may differ, 115 of its 16 x 16 (the unit
# tests check each of them).
matches_scene() {
    local scene=$1 crop=${2:-320x200+0+0}
    "$SCREENSHOT" "$scene" "$WORK/$scene.ppm" || return 1
    import -window "$WINDOW" "$WORK/$scene-window.png" 2>/dev/null || return 1
    convert "$WORK/$scene-window.png" -sample '320x200!' -crop "$crop" +repage "$WORK/a.png"
    convert "$WORK/$scene.ppm" -crop "$crop" +repage "$WORK/b.png"
    local differing total
    differing=$(compare -metric AE -fuzz 3% "$WORK/a.png" "$WORK/b.png" null: 2>&1 | sed -E 's/[^0-9].*//')
    total=$(identify -format '%[fx:w*h]' "$WORK/b.png")
    echo "  $scene: $differing of $total pixels differ"
    awk -v d="$differing" 'BEGIN { exit !(d != "" && d <= 115) }'
}
# Below the word's slots, whose number depends on the word the clock chose,
BELOW_SLOTS=260x80+0+120  # and left of the LOAD box, which may hold a letter
QUIT_PANEL=100x66+109+80  # the panel alone, whatever the play screen under it shows

# Waits up to $2 seconds for the window to show scene $1 (in crop $3).
wait_for_scene() {
    local deadline=$((SECONDS + $2))
    while [ $SECONDS -lt $deadline ]; do
        matches_scene "$1" "${3:-}" >/dev/null && return 0
        sleep 0.2
    done
    return 1
}
