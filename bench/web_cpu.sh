#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser version's CPU on each waiting screen and idle play, beside an empty
# page, in the system's headless Chromium (bench/web_cpu.mjs says how).
#   bench/web_cpu.sh [SECONDS=20] [ROUNDS=3] [FOLDER[=NAME]...]
# Builds nothing: each FOLDER is a page built by ./web-build (build-web/ by default);
# copy an older build-web/ aside to compare it with this one in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund
exec node bench/web_cpu.mjs "$@"
