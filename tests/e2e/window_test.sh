#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program in a real window under Xvfb, played with xdotool:
#   cloudspell, the screenshot tool and the close-request tool are the arguments.
set -uo pipefail

GAME=$1
SCREENSHOT=$2
WM_CLOSE=$3
. "$(dirname "$0")/lib.sh"

# 1. The title shows, a key ends it, the orderly shutdown exits with 0.
if start_game; then
    sleep 1
    title_ok=1
    matches_scene title || title_ok=0
    [ $title_ok = 1 ] && pass "the window shows the title picture" || fail "the window does not show the title"
    # The window's own icon for the window manager: every size of the icon set,
    # each pixel for pixel the desktop's icon file of that size, so the title bar,
    # the task list and the window switcher each get a picture drawn for them.
    # (-len: the whole property, past xprop's default of 250,000 bytes)
    xprop -id "$WINDOW" -len 1000000 -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON >"$WORK/icon.txt"
    for size in 16 24 32 48 64 128 256; do
        convert "$(dirname "$GAME")/icons/${size}x${size}/apps/cloudspell.png" -depth 8 \
            rgba:"$WORK/icon$size.rgba"
    done
    if /usr/bin/python3 - "$WORK/icon.txt" "$WORK" <<'PY'
import sys
text = open(sys.argv[1]).read()
values = [int(v) for v in text.split("=", 1)[1].split(",")] if "=" in text else []
pictures, i = {}, 0
while i + 2 <= len(values):
    w, h = values[i], values[i + 1]
    pictures[w] = (h, values[i + 2:i + 2 + w * h])
    i += 2 + w * h
for size in (16, 24, 32, 48, 64, 128, 256):
    raw = open(f"{sys.argv[2]}/icon{size}.rgba", "rb").read()
    expected = [raw[k + 3] << 24 | raw[k] << 16 | raw[k + 1] << 8 | raw[k + 2] for k in range(0, len(raw), 4)]
    if pictures.get(size) != (size, expected):
        print(f"no {size}-pixel picture, or not the icon file's", file=sys.stderr)
        sys.exit(1)
PY
    then
        pass "the window's icon carries every size of the icon set"
    else
        fail "window icon: $(head -c 120 "$WORK/icon.txt")"
    fi
    geometry=$(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ { print $2 }')
    [ "$geometry" = "960x720" ] && pass "the window is 960x720" || fail "window geometry $geometry"
    keys 0 space
    keys 0.5 e
    sleep 0.5
    matches_scene play "$BELOW_SLOTS" && pass "a key shows the play screen" || fail "no play screen after a key"
    xdotool key --window "$WINDOW" Escape
    sleep 0.5
    xdotool key --window "$WINDOW" y
    wait_exit 15
    [ "$status" = 0 ] && pass "Esc, Y: exit status 0" || fail "exit status $status after Esc, Y"
else
    fail "no window appeared"; kill "$GAME_PID" 2>/dev/null
fi

# 2, 3. The window manager's close request and SIGTERM run the orderly shutdown.
close_request() { "$WM_CLOSE" "$WINDOW"; }
terminate() { kill -TERM "$GAME_PID"; }
for way in close_request terminate; do
    if start_game; then
        sleep 0.5
        $way
        wait_exit 15
        [ "$status" = 0 ] && pass "$way: exit status 0" || fail "$way gave $status"
    else
        fail "no window appeared"; kill "$GAME_PID" 2>/dev/null
    fi
done

# 4. A storm of resizes and fullscreen toggles changes nothing but the window.
if start_game; then
    for size in 400x300 1200x500 321x241 800x900 960x720; do
        xdotool windowsize "$WINDOW" "${size%x*}" "${size#*x}"
        xdotool key --window "$WINDOW" F11
    done
    sleep 0.5
    kill -0 "$GAME_PID" 2>/dev/null && pass "resize storm survived" || fail "resize storm ended the game"
    # The title never changes by itself: only a whole new drawing after the last
    # resize shows it complete, with no rows left from an earlier size.
    xdotool key --window "$WINDOW" F11
    sleep 0.5
    xdotool windowsize "$WINDOW" 960 720
    sleep 1
    matches_scene title && pass "after the storm the window shows the whole title" ||
        fail "stale or missing rows after the storm"
    kill -TERM "$GAME_PID"
    wait_exit 15
    [ "$status" = 0 ] && pass "SIGTERM after the storm, exit status 0" || fail "exit status $status after the storm"
else
    fail "no window appeared"; kill "$GAME_PID" 2>/dev/null
fi

# 4a. No window manager runs here, so F11 and Alt+Enter leave the window at 960 x
# 720: the whole picture stays inside it, both ways, with the software
# framebuffer and with a renderer named by SDL_RENDER_DRIVER.
for renderer in "" "SDL_RENDER_DRIVER=software"; do
    what="full-screen keys without a window manager${renderer:+, $renderer}"
    if start_game env $renderer; then
        sleep 1
        for key in F11 F11 alt+Return alt+Return; do
            xdotool key --window "$WINDOW" $key
            sleep 1
            size=$(xwininfo -id "$WINDOW" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
            [ "$size" = 960x720 ] && matches_scene title &&
                pass "$what: the whole title in the window after $key" ||
                fail "$what: after $key the $size window does not show the whole title"
        done
        kill -TERM "$GAME_PID"
        wait_exit 15
    else
        fail "$what: no window appeared"; kill "$GAME_PID" 2>/dev/null
    fi
done

# 4b. A renderer named by SDL_RENDER_DRIVER (here SDL's software one, which needs no
# GPU) shows the same picture, also after a resize.
if start_game env SDL_RENDER_DRIVER=software; then
    sleep 1
    matches_scene title && pass "SDL_RENDER_DRIVER=software shows the title" ||
        fail "the named renderer does not show the title"
    xdotool windowsize "$WINDOW" 700 700
    sleep 0.5
    xdotool windowsize "$WINDOW" 960 720
    sleep 1
    matches_scene title && pass "the named renderer after resizes" ||
        fail "the named renderer after resizes"
    kill -TERM "$GAME_PID"
    wait_exit 15
else
    fail "no window appeared with SDL_RENDER_DRIVER=software"; kill "$GAME_PID" 2>/dev/null
fi

# 5. The program writes no file and opens no network socket: every file opened
# for writing is /dev/null or the graphics library's shader cache, every socket a
# local one (the display server, the session bus, the sound server).
strace -f -qq -e trace=openat,open,creat,socket -o "$WORK/strace" "$GAME" >/dev/null 2>&1 &
GAME_PID=$!
WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n 1)
if [ -z "$WINDOW" ]; then  # strace runs the game as its child
    sleep 2
    WINDOW=$(xdotool search --onlyvisible --name 'Cloud Spell 2' 2>/dev/null | head -n 1)
fi
sleep 1
# Each key once its screen waits: the quit panel answers only what comes after it
# stands, so Esc waits for the drop's parachute and tune, and Y for the panel.
for key_pause in space:0.7 e:0.7 Return:4 Escape:1.5 y:0; do
    xdotool key --window "$WINDOW" "${key_pause%:*}"
    sleep "${key_pause#*:}"
done
wait_exit 20
writes=$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|creat\(' "$WORK/strace" | grep -v -E '= -1 |"/dev/null"|/mesa_shader_cache/' || true)
sockets=$(grep -E 'socket\(' "$WORK/strace" | grep -v -E 'AF_UNIX|= -1 ' || true)
[ "$status" = 0 ] && [ -z "$writes" ] && [ -z "$sockets" ] &&
    pass "no file written, no network socket" ||
    fail "status $status; writes: $writes; sockets: $sockets"

# 6. Without a display the program refuses with status 1 and one whole line on
# each output, as a player's machine would run it (no drivers named, no session
# folder, no sound card): nothing from a probe for a display server or the sound
# system, no carriage return, no blank left over from the text screen.
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER \
    "$GAME" >"$WORK/vga.out" 2>"$WORK/vga.err"
status=$?
printf 'This program requires a VGA graphics card.\n' >"$WORK/vga.out.expected"
printf 'cloudspell: no display found\n' >"$WORK/vga.err.expected"
[ "$status" = 1 ] && cmp -s "$WORK/vga.out" "$WORK/vga.out.expected" &&
    cmp -s "$WORK/vga.err" "$WORK/vga.err.expected" &&
    pass "no display: one clean line on each output and status 1" ||
    fail "no display gave status $status, output $(od -c "$WORK/vga.out" | head -5), errors $(head -c 800 "$WORK/vga.err")"

finish
