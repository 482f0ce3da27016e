#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A measurement, by hand: the real program under Xvfb with random input through
# xdotool for some minutes (see the README's performance section):
#   bench/soak_real.sh GAME [MINUTES]   (default 10)
# Says whether it ever crashed and whether its resident memory grew after the first
# minute; prints the VmRSS samples. Answers the quit panel with N only. The game's
# play itself is soaked on the simulated machine by tests/game/soak_test.cpp.
set -uo pipefail

GAME=$1
MINUTES=${2:-10}
SCREENSHOT=/bin/false
. "$(dirname "$0")/../tests/e2e/lib.sh"

start_game || { echo "no window"; exit 1; }
keys 1 space
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$GAME_PID/status" 2>/dev/null; }
KEYS=(a b c d e f g h i j k l m n o p q r s t u v w x z Return Return Return BackSpace space
      F1 F2 Tab Left Right Up Down 1 2 comma period alt+a ctrl+a shift+e ctrl+h F11 n N)
end=$((SECONDS + MINUTES * 60))
next_sample=$SECONDS
baseline=
peak=0
echo "minute  VmRSS (kB)"
while [ $SECONDS -lt $end ]; do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
        wait "$GAME_PID"
        fail "the game ended with status $? after $SECONDS s"
        finish
        exit
    fi
    case $((RANDOM % 20)) in
        # The quit panel once the keys typed before have been taken: else a waiting
        # Enter would answer it.
        0) sleep 2; xdotool key --window "$WINDOW" Escape; sleep 0.3; xdotool key --window "$WINDOW" n ;;
        1) # anywhere but the ESC key (x 30 to 114, y 525 to 612 in the 960 x 720 window)
            x=$((RANDOM % 960)) y=$((RANDOM % 720))
            [ $x -lt 120 ] && [ $y -gt 520 ] && [ $y -lt 620 ] && y=$((y - 200))
            xdotool mousemove --window "$WINDOW" $x $y click 1 ;;
        2) for _ in 1 2 3 4 5 6 7 8; do xdotool key --window "$WINDOW" "${KEYS[RANDOM % ${#KEYS[@]}]}"; done ;;
        *) xdotool key --window "$WINDOW" "${KEYS[RANDOM % ${#KEYS[@]}]}" ;;
    esac
    sleep 0.$((RANDOM % 3))
    if [ $SECONDS -ge "$next_sample" ]; then
        now=$(rss)
        echo "$(( SECONDS / 60 ))       $now"
        [ $SECONDS -ge 60 ] && [ -z "$baseline" ] && baseline=$now
        [ -n "$baseline" ] && [ "${now:-0}" -gt "$peak" ] && peak=$now
        next_sample=$((next_sample + 30))
    fi
done
kill -TERM "$GAME_PID"
wait_exit 15
[ "$status" = 0 ] && pass "SIGTERM at the end: status 0" || fail "status $status at the end"
echo "VmRSS after the first minute: $baseline kB; highest since: $peak kB"
# Growth beyond a page-cache wobble (1 MB) counts as growth.
[ -n "$baseline" ] && [ $((peak - baseline)) -le 1024 ] && pass "no growth of resident memory" ||
    fail "resident memory grew from $baseline to $peak kB"
finish
