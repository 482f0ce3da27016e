# SPDX-License-Identifier: MIT
# Sourced by the benchmark scripts: a work folder and a private X server of the
# given screen size (WxHxD) for the real program, both gone at exit, along with the
# program in $GAME if one still runs.
#   . bench/xvfb.sh 1280x1024x24
WORK=$(mktemp -d)
Xvfb -displayfd 3 -noreset -screen 0 "$1" 3>"$WORK/display" 2>/dev/null &
XVFB=$!
GAME=
cleanup() {
    # A program that already ended must not stop the clean-up (set -e) before the server.
    [ -z "$GAME" ] || kill -KILL "$GAME" 2>/dev/null || true
    kill "$XVFB" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$WORK/display")" SDL_VIDEODRIVER=x11
