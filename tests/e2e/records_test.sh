#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The round records of the real program, under Xvfb:
#   records_test.sh GAME WRITE_FAULT_LIBRARY
# a won and a lost round played with the keyboard and their records; the program
# killed in the middle of a round and in the middle of a record's write; the
# records still waiting when the program is told to end; --results on a damaged
# file and on none; a folder that cannot hold the file; --no-record.
set -uo pipefail

GAME=$1
FAULT=$2
SCREENSHOT=
. "$(dirname "$0")/lib.sh"

export XDG_CONFIG_HOME=/nonexistent/cloudspell-test-config
export XDG_DATA_HOME="$WORK/data"
RECORDS="$XDG_DATA_HOME/cloudspell/rounds.csv"
HEADER='time,player,list,word,letters,misses,result,seconds'
# One word, so that the test knows it: OX.
mkdir -p "$WORK/lists"
printf 'ox\n' >"$WORK/lists/animals.txt"
WORDS=(--words "$WORK/lists/animals.txt")
# The preloaded library comes before the sanitizer's runtime.
FAULT_ENV=(env LD_PRELOAD="$FAULT" ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0)

lines() { [ -f "$1" ] && wc -l <"$1" || echo 0; }

# Waits up to $2 seconds for the file $1 to hold $3 lines.
wait_for_lines() {
    local deadline=$((SECONDS + $2))
    while [ $SECONDS -lt $deadline ]; do
        [ "$(lines "$1")" -ge "$3" ] && return 0
        sleep 0.2
    done
    return 1
}

# Past the title, then a miss (A) and the word's two letters: a round won.
play_won_round() {
    keys 1 space
    keys 1.5 a Return o Return x Return
}
# Ten misses: a round lost.
play_lost_round() {
    local letter
    for letter in b c d e f g h i j k; do
        keys 0.8 "$letter" Return
    done
}
# A key leaves the end panel for the next round.
leave_end_panel() {
    sleep 6  # the panel's tune
    keys 0 space
    sleep 2
}
# Esc, then Y once the quit panel stands. On a busy machine the end panel may
# still have stood when its key came, and this Esc leaves it instead: then again.
quit_by_keys() {
    for _ in 1 2 3; do
        keys 0.5 Escape
        sleep 2
        keys 0 y
        for _ in $(seq 50); do
            kill -0 "$GAME_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$GAME_PID" 2>/dev/null || break
    done
    wait_exit 15
}

# Starts the game with the arguments after "--" (before it: a command to run it
# under, e.g. env VAR=x) and waits for its window.
start_with() {
    local runner=()
    while [ "$1" != -- ]; do runner+=("$1"); shift; done
    shift
    "${runner[@]}" "$GAME" "$@" >"$WORK/stdout" 2>"$WORK/stderr" &
    GAME_PID=$!
    WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n 1)
    [ -n "$WINDOW" ]
}

# Field $2 (from 1) of the record on line $1 of the file, which holds no quoted commas.
field() { sed -n "$1p" "$RECORDS" | cut -d, -f"$2"; }

# 1. A won round, then a lost one, by a named player from the list animals.txt:
# a header row, then one record each, as the player played them.
if start_with -- "${WORDS[@]}" --player "Ann Lee"; then
    play_won_round
    wait_for_lines "$RECORDS" 30 2 || fail "no record after the won round"
    leave_end_panel
    play_lost_round
    wait_for_lines "$RECORDS" 40 3 || fail "no record after the lost round"
    leave_end_panel
    quit_by_keys
    [ "$status" = 0 ] && pass "Esc, Y after two rounds" || fail "exit status $status"
    [ "$(sed -n 1p "$RECORDS")" = "$HEADER" ] && pass "the header row" ||
        fail "header: $(sed -n 1p "$RECORDS")"
    [ "$(lines "$RECORDS")" = 3 ] && pass "two records" || fail "$(lines "$RECORDS") lines"
    # date, time and the offset from UTC, ISO 8601's extended form
    time_form='^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}$'
    while read -r line name letters misses result; do
        got="$(field "$line" 2),$(field "$line" 3),$(field "$line" 4),$(field "$line" 5),$(field "$line" 6),$(field "$line" 7)"
        want="Ann Lee,animals.txt,ox,${letters//_/ },$misses,$result"
        [ "$got" = "$want" ] && pass "$name: $got" || fail "$name: $got, not $want"
        field "$line" 1 | grep -Eq "$time_form" && pass "$name: time $(field "$line" 1)" ||
            fail "$name: time '$(field "$line" 1)'"
        field "$line" 8 | grep -Eq '^[0-9]+\.[0-9]$' && pass "$name: $(field "$line" 8) s" ||
            fail "$name: seconds '$(field "$line" 8)'"
    done <<'ROUNDS'
2 won A-_O+_X+ 1 won
3 lost B-_C-_D-_E-_F-_G-_H-_I-_J-_K- 10 lost
ROUNDS
    [ ! -s "$WORK/stderr" ] && pass "nothing on standard error" ||
        fail "standard error: $(head -c 300 "$WORK/stderr")"
else
    fail "no window"
fi
cp "$RECORDS" "$WORK/two-rounds.csv"

# 2. Killed in the middle of a round: no record of it, and the earlier ones as they were.
if start_with -- "${WORDS[@]}"; then
    keys 1 space
    keys 1.5 a Return
    sleep 1
    kill -KILL "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null
    cmp -s "$RECORDS" "$WORK/two-rounds.csv" && pass "killed mid-round: the file unchanged" ||
        fail "killed mid-round: the file changed"
else
    fail "kill mid-round: no window"
fi

# 3. Killed in the middle of a record's write: the earlier records whole; the
# next program's record starts on a line of its own, and --results skips the
# torn line alone.
if start_with "${FAULT_ENV[@]}" RECORD_WRITE_FAULT=tear -- "${WORDS[@]}"; then
    play_won_round
    wait_exit 40
    [ "$status" = 137 ] && pass "torn write: killed" || fail "torn write: status $status"
    size=$(stat -c %s "$WORK/two-rounds.csv")
    cmp -s -n "$size" "$RECORDS" "$WORK/two-rounds.csv" && pass "torn write: earlier records whole" ||
        fail "torn write: earlier records changed"
    [ "$(stat -c %s "$RECORDS")" -gt "$size" ] && [ -n "$(tail -c 1 "$RECORDS")" ] &&
        pass "torn write: half a record, no line end" || fail "torn write: no torn record"
else
    fail "torn write: no window"
fi
if start_with -- "${WORDS[@]}" --player Bo; then
    play_won_round
    wait_for_lines "$RECORDS" 30 5 || fail "after the torn write: no record"
    leave_end_panel
    quit_by_keys
    head -n 3 "$RECORDS" | cmp -s - "$WORK/two-rounds.csv" && pass "after the torn write: the first records" ||
        fail "after the torn write: the first records changed"
    sed -n 4p "$RECORDS" | grep -Eq '^[0-9]{4}-' && [ "$(sed -n 4p "$RECORDS" | cut -d, -f8)" = "" ] &&
        pass "the torn record is a line of its own" || fail "line 4: $(sed -n 4p "$RECORDS")"
    [ "$(field 5 2),$(field 5 5),$(field 5 7)" = "Bo,A- O+ X+,won" ] &&
        pass "the next record starts on a new line" || fail "line 5: $(sed -n 5p "$RECORDS")"
    results=$(env -u DISPLAY "$GAME" --results 2>"$WORK/results-err")
    rstatus=$?
    [ "$rstatus" = 0 ] && pass "--results: status 0" || fail "--results: status $rstatus"
    grep -q "^1 damaged line" <<<"$results" && pass "--results counts one damaged line" ||
        fail "--results: $results"
    for name in "Ann Lee" Bo; do
        grep -q "$name" <<<"$results" && pass "--results shows $name" || fail "--results: no $name"
    done
    [ "$(grep -c 'animals.txt' <<<"$results")" = 3 ] && pass "--results: the three whole rounds" ||
        fail "--results: $results"
    [ ! -s "$WORK/results-err" ] && pass "--results: nothing on standard error" ||
        fail "--results: $(cat "$WORK/results-err")"
    cp "$RECORDS" "$WORK/after-tear.csv"
else
    fail "after the torn write: no window"
fi

# 4. Told to end (SIGTERM) while a record waits for the disk: it is written first.
if start_with "${FAULT_ENV[@]}" RECORD_WRITE_FAULT=slow RECORD_WRITE_MARK="$WORK/writing" -- \
    "${WORDS[@]}" --player Cy; then
    play_won_round
    for _ in $(seq 300); do [ -e "$WORK/writing" ] && break; sleep 0.1; done
    kill -TERM "$GAME_PID"
    wait_exit 20
    [ "$status" = 0 ] && pass "SIGTERM while writing: status 0" || fail "SIGTERM: status $status"
    [ "$(lines "$RECORDS")" = 6 ] && [ "$(field 6 2),$(field 6 7)" = "Cy,won" ] &&
        pass "SIGTERM while writing: the record is kept" || fail "SIGTERM: $(tail -n 1 "$RECORDS")"
else
    fail "SIGTERM while writing: no window"
fi

# 5. --results with a damaged line in the middle, on no file, and on a file it
# cannot read; never a window (there is no display to open one on).
mkdir -p "$WORK/fixture/cloudspell"
cat >"$WORK/fixture/cloudspell/rounds.csv" <<ROUNDS
$HEADER
2026-03-02T10:15:00+01:00,Dee,words.txt,cat,C+ X- A+ T+,1,won,12.5
2026-03-02T10:16:0
2026-03-02T10:17:00+01:00,Dee,words.txt,dog,Q- D+ O+ Z- G+,2,won,20.1
ROUNDS
mkdir -p "$WORK/empty" "$WORK/unreadable/cloudspell/rounds.csv"
while IFS='|' read -r name data want_status want_out want_err; do
    out=$(env -u DISPLAY XDG_DATA_HOME="$WORK/$data" "$GAME" --results 2>"$WORK/err")
    got=$?
    err=$(cat "$WORK/err")
    if [ "$got" = "$want_status" ] && grep -Eq "$want_out" <<<"$out" && grep -Eq "$want_err" <<<"$err"; then
        pass "--results, $name"
    else
        fail "--results, $name: status $got, out: $out, err: $err"
    fi
done <<CASES
a damaged line|fixture|0|1 damaged line|^$
the round before the damaged line|fixture|0|cat|^$
the round after the damaged line|fixture|0|dog|^$
no file|empty|0|^No rounds recorded yet|^$
a folder where the file goes|unreadable|1|^$|^cloudspell: cannot read the round records in $WORK/unreadable/cloudspell/rounds.csv: Is a directory$
CASES

# 6. A folder that cannot hold the file: said once on standard error, and the
# game plays on through two rounds and ends as ever.
printf 'a file\n' >"$WORK/not-a-folder"
unwritable=("$WORK/not-a-folder|Not a directory" "/proc|No such file or directory")
if [ "$(id -u)" != 0 ]; then
    mkdir -p "$WORK/read-only" && chmod 500 "$WORK/read-only"
    unwritable+=("$WORK/read-only|Permission denied")
fi
for case in "${unwritable[@]}"; do
    data=${case%%|*} reason=${case#*|}
    if start_with env XDG_DATA_HOME="$data" -- "${WORDS[@]}"; then
        play_won_round
        sleep 8
        leave_end_panel
        keys 1.5 o Return x Return
        sleep 8
        leave_end_panel
        quit_by_keys
        [ "$status" = 0 ] && pass "$data: the game played on and ended" || fail "$data: status $status"
        want="cloudspell: cannot keep the round records in $data/cloudspell/rounds.csv: $reason; the game plays on"
        [ "$(cat "$WORK/stderr")" = "$want" ] && pass "$data: said once" ||
            fail "$data: standard error: $(cat "$WORK/stderr")"
    else
        fail "$data: no window"
    fi
done

# 7. --no-record writes nothing, makes nothing.
if start_with env XDG_DATA_HOME="$WORK/no-record" -- "${WORDS[@]}" --no-record; then
    play_won_round
    sleep 8
    leave_end_panel
    quit_by_keys
    [ ! -e "$WORK/no-record" ] && pass "--no-record: nothing made" ||
        fail "--no-record: $(find "$WORK/no-record")"
else
    fail "--no-record: no window"
fi

finish
