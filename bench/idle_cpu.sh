#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop program's CPU in idle play beside a DOS emulator's in the same run:
# each program given (a release build's cloudspell; give an older one too to compare)
# in a 960 x 720 and a 2880 x 2160 window, and Debian's dosbox, as shipped, running
# bench/dos_probe.py's probe (mode 13h, a 77-row band copied to video memory once a
# tick) in a 960 x 720 window. CPU is the process's user and system time, from
# /proc, as a share of one core, over SECONDS; all under one Xvfb of 3840 x 2160,
# sound to SDL's dummy driver. Prints each figure beside the probe's, and the ratio.
#   bench/idle_cpu.sh SECONDS PROGRAM...
set -euo pipefail
SECONDS_CPU=$1
shift
[ $# -gt 0 ] || { echo "usage: bench/idle_cpu.sh SECONDS PROGRAM..." >&2; exit 2; }
BENCH=$(cd "$(dirname "$0")" && pwd)
. "$BENCH/../tools/deps.sh"
ensure_packages "${BENCH_PACKAGES[@]}"
. "$BENCH/xvfb.sh" 3840x2160x24
export SDL_AUDIODRIVER=dummy
. "$BENCH/cpu_share.sh"
stop() {
    kill -TERM "$GAME"
    wait "$GAME" || true
    GAME=
}

# The probe: dosbox's own defaults but for the window, which the normal3x scaler
# with aspect correction makes 960 x 720; its settings file kept in the work folder.
"$BENCH/dos_probe.py" "$WORK/PROBE.COM"
cat >"$WORK/probe.conf" <<CONF
[render]
aspect=true
scaler=normal3x
[autoexec]
mount c $WORK
c:
probe.com
CONF
run_probe() {
    HOME=$WORK dosbox -conf "$WORK/probe.conf" >"$WORK/dosbox.log" 2>&1 &
    GAME=$!
    timeout 20 xdotool search --sync --onlyvisible --pid "$GAME" >/dev/null
    sleep 3
    cpu_share "$GAME" "$SECONDS_CPU"
    stop >/dev/null
}

echo "Load before: $(cut -d' ' -f1-3 /proc/loadavg); CPU over ${SECONDS_CPU} s"
# The probe before and after the programs; each program is set beside the mean.
probe_first=$(run_probe)
rows=()
for program in "$@"; do
    for size in 960x720 2880x2160; do
        "$program" >/dev/null 2>&1 &
        GAME=$!
        window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$GAME" | head -n 1)
        xdotool windowsize "$window" "${size%x*}" "${size#*x}"
        sleep 2
        xdotool key --window "$window" space
        sleep 3
        rows+=("$program at ${size/x/ x }=$(cpu_share "$GAME" "$SECONDS_CPU")")
        stop
    done
done
probe_last=$(run_probe)
probe=$(awk -v a="$probe_first" -v b="$probe_last" 'BEGIN { printf "%.2f", (a + b) / 2 }')
echo "dosbox probe: $probe_first % before the programs, $probe_last % after, mean $probe %"
echo
echo "| program, window | CPU idle play % | dosbox probe % | program / probe |"
echo "|---|---|---|---|"
for row in "${rows[@]}"; do
    awk -v n="${row%=*}" -v p="${row##*=}" -v r="$probe" \
        'BEGIN { printf "| %s | %s | %s | %.3f |\n", n, p, r, p / r }'
done
echo
echo "Load after: $(cut -d' ' -f1-3 /proc/loadavg)"
