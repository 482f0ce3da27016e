# SPDX-License-Identifier: MIT
# Sourced by the benchmarks: the share of one core a process uses, from /proc.

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# cpu_share PID SECONDS: the percentage of one core PID uses over the next SECONDS.
cpu_share() {
    local before after
    before=$(cpu_ticks "$1")
    sleep "$2"
    after=$(cpu_ticks "$1")
    awk -v a="$after" -v b="$before" -v hz="$(getconf CLK_TCK)" -v s="$2" \
        'BEGIN { printf "%.2f", (a - b) / hz / s * 100 }'
}
