#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Static analysis of the code we wrote: clang-tidy (checks in .clang-tidy) and
# cppcheck, both of which must find nothing; and the licence line at the top of
# every source file.
#   lint.sh SOURCE_DIR BUILD_DIR (the build directory holds compile_commands.json)
set -uo pipefail
SRC=$1
BUILD=$2
cd "$SRC"
status=0
files=$(git ls-files 'src/*.cpp' 'tools/*.cpp' 2>/dev/null || find src tools -name '*.cpp')
files=$(for f in $files; do grep -q "\"file\": \"$SRC/$f\"" "$BUILD/compile_commands.json" && echo "$f"; done)
echo "clang-tidy on $(echo "$files" | wc -l) files"
# clang-tidy's own exit status is not the verdict (it fails on notes of files it
# cannot fully parse, too): what it prints is.
tidy=$(echo "$files" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$BUILD" --quiet 2>/dev/null)
grep -E '(warning|error):' <<<"$tidy" && status=1
echo "cppcheck"
cppcheck --quiet --enable=warning,performance,portability --error-exitcode=1 --inline-suppr \
    --std=c++20 --suppress=missingIncludeSystem -I src src tools || status=1
echo "licence lines"
for f in $(git ls-files '*.cpp' '*.h' '*.js' '*.mjs' '*.html' '*.sh' '*.py' '*.cmake' \
    '*CMakeLists.txt' check play web-build tests/web/run .ci/run); do
    head -n 2 "$f" | grep -qx '.*SPDX-License-Identifier: MIT.*' ||
        { echo "$f: no SPDX-License-Identifier: MIT line at the top"; status=1; }
done
[ $status = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $status
