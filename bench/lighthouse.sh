#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Lighthouse's performance audit of a built page (default: build-web/, after
# ./web-build) as a first visit on its default emulated phone (slow 4G, a CPU four
# times slower), in the system's headless Chromium, served from this machine's
# loopback by Python's static server (which sends the wasm as application/wasm).
#   bench/lighthouse.sh [--tasks] [--keep DIR] [FOLDER] [RUNS]: total blocking time,
#   first and largest contentful paint and the longest task of each run, and their
#   medians. --tasks lists each run's tasks that count toward the blocking time, with
#   what they are made of (bench/lighthouse_tasks.mjs); --keep DIR keeps the reports
#   and the traces (N.json, N-0.trace.json) in DIR.
# Lighthouse reckons each task by the wall clock, which on a busy machine counts the
# time other programs had the CPU. The same figures from the CPU time the page's
# thread itself spent in each task (four times over, as Lighthouse slows the CPU)
# follow: what the page costs, whatever else runs.
set -euo pipefail
cd "$(dirname "$0")/.."
TASKS=0
KEEP=
while [ $# -gt 0 ]; do
    case $1 in
        --tasks) TASKS=1; shift ;;
        --keep) KEEP=$2; shift 2 ;;
        *) break ;;
    esac
done
FOLDER=$(realpath "${1:-build-web}")
RUNS=${2:-3}
[ -x node_modules/.bin/lighthouse ] || npm ci --no-audit --no-fund
export CHROME_PATH=${CHROME_PATH:-/usr/bin/chromium}
PORT=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$FOLDER" "$PORT" >/dev/null 2>&1 &
SERVER=$!
if [ -n "$KEEP" ]; then
    mkdir -p "$KEEP"
    OUT=$(realpath "$KEEP")
    rm -f "$OUT"/[0-9]*.json  # an earlier run's reports are not this one's
    trap 'kill $SERVER' EXIT
else
    OUT=$(mktemp -d)
    trap 'kill $SERVER; rm -rf "$OUT"' EXIT
fi
sleep 1
for run in $(seq "$RUNS"); do
    node_modules/.bin/lighthouse "http://127.0.0.1:$PORT/" --only-categories=performance \
        --chrome-flags="--headless=new --no-sandbox" --output=json --output-path="$OUT/$run.json" \
        --save-assets --quiet
done
node -e '
const fs = require("fs");
const files = fs.readdirSync(process.argv[1]).filter((f) => /^[0-9]+[.]json$/.test(f));
const runs = files.map((f) => JSON.parse(fs.readFileSync(`${process.argv[1]}/${f}`)));
const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const audits = { tbt: "total-blocking-time", fcp: "first-contentful-paint", lcp: "largest-contentful-paint" };
for (const [name, id] of Object.entries(audits)) {
  const values = runs.map((r) => r.audits[id].numericValue);
  console.log(`${name} ms: ${values.map((v) => v.toFixed(0)).join(" ")}  median ${median(values).toFixed(0)}`);
}
// The longest task on the main thread, as Lighthouse reckons it on the slowed CPU.
const longest = runs.map((r) => Math.max(0, ...(r.audits["long-tasks"].details?.items ?? []).map((t) => t.duration)));
console.log(`longest task ms: ${longest.map((v) => v.toFixed(0)).join(" ")}  median ${median(longest).toFixed(0)}`);
// From the CPU time: the tasks of the page thread (the renderer main thread busiest
// in the trace) from the first contentful paint to the end of the trace (the page
// quiet, the title waiting for a key).
const cpu = files.map((f, i) => {
  const trace = JSON.parse(fs.readFileSync(`${process.argv[1]}/${f.replace(".json", "-0.trace.json")}`));
  const events = trace.traceEvents ?? trace;
  const thread = (e) => `${e.pid}:${e.tid}`;
  const mains = new Set(events.filter((e) => e.name === "thread_name" && e.args.name === "CrRendererMain").map(thread));
  const busy = new Map();
  const tasks = events.filter((e) => e.name === "RunTask" && e.ph === "X" && mains.has(thread(e)));
  for (const e of tasks) busy.set(thread(e), (busy.get(thread(e)) ?? 0) + e.dur);
  const page = [...busy].sort((a, b) => b[1] - a[1])[0][0];
  const observed = runs[i].audits.metrics.details.items[0];
  const from = observed.observedFirstContentfulPaintTs;
  const to = observed.observedTraceEndTs;
  const slowed = tasks.filter((e) => thread(e) === page && e.ts >= from && e.ts < to).map((e) => 4 * (e.tdur ?? e.dur) / 1000);
  return { tbt: slowed.reduce((sum, ms) => sum + Math.max(0, ms - 50), 0), longest: Math.max(0, ...slowed) };
});
for (const name of ["tbt", "longest"]) {
  const values = cpu.map((c) => c[name]);
  console.log(`${name} from CPU time ms: ${values.map((v) => v.toFixed(0)).join(" ")}  median ${median(values).toFixed(0)}`);
}' "$OUT"
[ "$TASKS" = 0 ] || node bench/lighthouse_tasks.mjs "$OUT"
