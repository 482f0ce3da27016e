#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Faults the real program survives, under Xvfb:
#   faults_test.sh GAME SCREENSHOT WM_CLOSE
# no sound device; standard output closed or a broken pipe; SIGTERM and the close
# button during a drop, the about screen and the quit panel; resizes and full-screen
# toggles during play; focus lost and regained.
set -uo pipefail

GAME=$1
SCREENSHOT=$2
WM_CLOSE=$3
. "$(dirname "$0")/lib.sh"

# Ends the game with Esc, Y; $1 names the case. The quit panel must show first.
quit_by_keys() {
    keys 0.3 Escape
    wait_for_scene quit 10 "$QUIT_PANEL" || fail "$1: no quit panel after Esc"
    keys 0 y
    wait_exit 15
    [ "$status" = 0 ] && pass "$1: Esc, Y, exit status 0" || fail "$1: exit status $status"
}

# 1. No sound device: SDL cannot start a driver, or its driver opens no device, or
# none of the drivers SDL tries by itself finds one (this machine has no sound
# card). The game plays in silence, and the sound system's complaints stay off
# standard error: a person at the terminal sees nothing but the game's own lines.
for audio in "SDL_AUDIODRIVER=no_such_driver" "SDL_AUDIODRIVER=alsa AUDIODEV=hw:99,0" \
    "-u SDL_AUDIODRIVER"; do
    if start_game env $audio; then
        keys 1 space
        keys 0.5 e
        wait_for_scene play 10 "$BELOW_SLOTS" &&
            pass "$audio: the game plays" || fail "$audio: no play screen"
        keys 0 Return  # a drop and its sounds
        sleep 2
        quit_by_keys "$audio"
        [ ! -s "$WORK/stderr" ] && pass "$audio: nothing on standard error" ||
            fail "$audio: standard error has: $(head -c 600 "$WORK/stderr")"
    else
        fail "$audio: no window"
    fi
done

# 2. Standard output closed, or a pipe whose reader has gone: the shutdown still
# completes, and so does the start-up failure's message without a display.
exec {dead}> >(:)
sleep 0.5  # the reader has exited by now
for out in closed broken; do
    redirect=(">&-")
    [ $out = broken ] && redirect=(">&$dead")
    GAME_PID=
    eval "\"\$GAME\" ${redirect[0]} 2>\"\$WORK/stderr\" &"
    GAME_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n 1)
    if [ -n "$WINDOW" ]; then
        keys 1 space
        quit_by_keys "stdout $out"
    else
        fail "stdout $out: no window"
    fi
    eval "env -u DISPLAY -u SDL_VIDEODRIVER \"\$GAME\" ${redirect[0]} 2>/dev/null"
    status=$?
    [ "$status" = 1 ] && pass "stdout $out, no display: status 1" ||
        fail "stdout $out, no display: status $status"
done
exec {dead}>&-

# 3. SIGTERM and the close button in the middle of things: an orderly shutdown.
close_game() {
    if [ "$1" = sigterm ]; then kill -TERM "$GAME_PID"; else "$WM_CLOSE" "$WINDOW"; fi
}
for how in sigterm close-button; do
    # A letter dropped: 0.45 s after Enter the parachute is falling (the letter is
    # in the word) or the miss tune sounds (it is not).
    if start_game; then
        keys 1 space
        keys 0.5 e Return
        sleep 0.45
        close_game $how
        wait_exit 15
        [ "$status" = 0 ] && pass "$how during a drop: status 0" ||
            fail "$how during a drop: status $status"
    else
        fail "no window"
    fi
    # The about screen.
    if start_game; then
        keys 1 space
        keys 0.5 F1
        sleep 1
        close_game $how
        wait_exit 15
        [ "$status" = 0 ] && pass "$how on the about screen: status 0" ||
            fail "$how on the about screen: status $status"
    else
        fail "no window"
    fi
    # The quit panel.
    if start_game; then
        keys 1 space
        keys 0.5 Escape
        wait_for_scene quit 10 "$QUIT_PANEL" || fail "no quit panel after Esc"
        close_game $how
        wait_exit 15
        [ "$status" = 0 ] && pass "$how on the quit panel: status 0" ||
            fail "$how on the quit panel: status $status"
    else
        fail "no window"
    fi
done

# 4. A storm of resizes and full-screen toggles during play; the keys still work.
if start_game; then
    keys 1 space
    keys 0.3 e
    for size in 400x300 1200x500 321x241 800x900 1280x1024 200x100 960x720; do
        xdotool windowsize "$WINDOW" "${size%x*}" "${size#*x}"
        xdotool key --window "$WINDOW" F11
        xdotool key --window "$WINDOW" alt+Return
    done
    sleep 1
    kill -0 "$GAME_PID" 2>/dev/null && pass "resize storm in play survived" ||
        fail "the resize storm ended the game"
    xdotool windowsize "$WINDOW" 960 720
    # Only the keys are checked here: the picture's scale after such a storm is
    # another matter (reported separately).
    keys 0.5 Escape y
    wait_exit 15
    [ "$status" = 0 ] && pass "after the storm: Esc, Y, exit status 0" ||
        fail "after the storm: exit status $status"
else
    fail "no window"
fi

# 5. Focus lost to another window and the window unmapped and mapped again; the
# keys typed once it has the focus back still reach the game.
if start_game; then
    first=$GAME_PID first_window=$WINDOW
    keys 1 space
    if start_game; then  # a second window takes the focus
        xdotool windowfocus --sync "$WINDOW"
        sleep 0.5
        kill -TERM "$GAME_PID"
        wait_exit 15
    fi
    GAME_PID=$first WINDOW=$first_window
    xdotool windowunmap --sync "$WINDOW"
    sleep 0.5
    xdotool windowmap --sync "$WINDOW"
    xdotool windowfocus --sync "$WINDOW"
    sleep 0.5
    xdotool key Escape  # to the focused window, as a player types
    wait_for_scene quit 10 "$QUIT_PANEL" && pass "keys reach the game after the focus came back" ||
        fail "no quit panel after the focus came back"
    xdotool key y
    wait_exit 15
    [ "$status" = 0 ] && pass "focus regained: Y, exit status 0" || fail "exit status $status"
else
    fail "no window"
fi

finish
