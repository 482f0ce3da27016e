#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Lighthouse's performance audit of a built page (default: build-web/, after
# ./web-build) as a first visit on its default emulated phone (slow 4G, a CPU four
# times slower), in the system's headless Chromium, served from this machine's
# loopback by Python's static server (which sends the wasm as application/wasm).
#   bench/lighthouse.sh [FOLDER] [RUNS]: total blocking time, first and largest
#   contentful paint and the longest task of each run, and their medians.
set -euo pipefail
cd "$(dirname "$0")/.."
FOLDER=$(realpath "${1:-build-web}")
RUNS=${2:-3}
[ -x node_modules/.bin/lighthouse ] || npm ci --no-audit --no-fund
export CHROME_PATH=${CHROME_PATH:-/usr/bin/chromium}
PORT=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$FOLDER" "$PORT" >/dev/null 2>&1 &
SERVER=$!
OUT=$(mktemp -d)
trap 'kill $SERVER; rm -rf "$OUT"' EXIT
sleep 1
for run in $(seq "$RUNS"); do
    node_modules/.bin/lighthouse "http://127.0.0.1:$PORT/" --only-categories=performance \
        --chrome-flags="--headless=new --no-sandbox" --output=json --output-path="$OUT/$run.json" \
        --quiet
done
node -e '
const fs = require("fs");
const runs = fs.readdirSync(process.argv[1]).map((f) => JSON.parse(fs.readFileSync(`${process.argv[1]}/${f}`)));
const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const audits = { tbt: "total-blocking-time", fcp: "first-contentful-paint", lcp: "largest-contentful-paint" };
for (const [name, id] of Object.entries(audits)) {
  const values = runs.map((r) => r.audits[id].numericValue);
  console.log(`${name} ms: ${values.map((v) => v.toFixed(0)).join(" ")}  median ${median(values).toFixed(0)}`);
}
// The longest task on the main thread, as Lighthouse reckons it on the slowed CPU.
const longest = runs.map((r) => Math.max(0, ...(r.audits["long-tasks"].details?.items ?? []).map((t) => t.duration)));
console.log(`longest task ms: ${longest.map((v) => v.toFixed(0)).join(" ")}  median ${median(longest).toFixed(0)}`);' "$OUT"
