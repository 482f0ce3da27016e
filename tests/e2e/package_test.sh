#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The release build as a distribution would ship it: hardened binary, installed
# files that validate, and a Debian package that lintian passes without an error
# or a warning, that unpacks and runs.
#   package_test.sh RELEASE_BUILD_DIR
set -uo pipefail
BUILD=$(cd "$1" && pwd)
GAME="$BUILD/cloudspell"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

failures=0
passes=0
check() {  # check "what" command...
    local what=$1
    shift
    if "$@" >"$WORK/out" 2>&1; then
        echo "ok: $what"
        passes=$((passes + 1))
    else
        echo "FAIL: $what"
        sed 's/^/    /' "$WORK/out"
        failures=$((failures + 1))
    fi
}

[ -x "$GAME" ] || { echo "no release build at $BUILD"; exit 1; }

# Hardening, read off the binary.
check "position-independent executable" sh -c "readelf -h '$GAME' | grep -q 'Type:.*DYN'"
check "full RELRO" sh -c "readelf -l '$GAME' | grep -q GNU_RELRO && readelf -d '$GAME' | grep -q 'BIND_NOW'"
check "non-executable stack" sh -c "readelf -lW '$GAME' | grep GNU_STACK | grep -qv RWE"
check "stack protector" sh -c "nm -D '$GAME' | grep -q __stack_chk_fail"
# No call in the program has a fortified variant to show, so the compile lines say it.
check "fortified sources" sh -c "grep '\"command\"' '$BUILD/compile_commands.json' | grep -v -- -D_FORTIFY_SOURCE=2 | grep -c . | grep -qx 0"

# Installed into a staging root.
ROOT="$WORK/root"
DESTDIR="$ROOT" cmake --install "$BUILD" --prefix /usr >/dev/null
check "program installed with the games" test -x "$ROOT/usr/games/cloudspell"
check "desktop entry validates" desktop-file-validate "$ROOT/usr/share/applications/cloudspell.desktop"
check "the menu's game-words action names an option --help lists" sh -c \
    "opt=\$(sed -n 's/^Exec=cloudspell \\(--.*\\)/\\1/p' '$ROOT/usr/share/applications/cloudspell.desktop'); [ -n \"\$opt\" ] && '$ROOT/usr/games/cloudspell' --help | grep -q -- \"\$opt\""
check "AppStream metainfo validates" appstreamcli validate --no-net \
    "$ROOT/usr/share/metainfo/org.example.CloudSpell2.metainfo.xml"
# What a parent looks for in a software centre: that the game speaks, and that it
# plays a family's own word list.
says_it() {  # says_it FILE: the text speaks of speech and of one's own word list
    grep -qiE 'aloud|speaks|speech' "$1" && grep -qiE "own word list|own words" "$1"
}
sed '/<releases>/,$d' "$ROOT/usr/share/metainfo/org.example.CloudSpell2.metainfo.xml" \
    >"$WORK/appstream.txt"
check "AppStream description: speech and one's own word list" says_it "$WORK/appstream.txt"
check "manual page in section 6, compressed" sh -c \
    "gzip -t '$ROOT/usr/share/man/man6/cloudspell.6.gz' && zcat '$ROOT/usr/share/man/man6/cloudspell.6.gz' | grep -q '^.TH CLOUDSPELL 6'"
check "machine-readable copyright, MIT" sh -c \
    "head -n 1 '$ROOT/usr/share/doc/cloudspell/copyright' | grep -q copyright-format/1.0 && grep -qx 'License: MIT' '$ROOT/usr/share/doc/cloudspell/copyright'"
check "package change log" sh -c "zcat '$ROOT/usr/share/doc/cloudspell/changelog.Debian.gz' | head -n 1 | grep -q '^cloudspell (1.0-1)'"
check "one main category in the desktop entry" sh -c \
    "grep '^Categories=' '$ROOT/usr/share/applications/cloudspell.desktop' | tr ';=' '\n\n' | grep -cxE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' | grep -qx 1"
for size in 16 24 32 48 64 128 192 256 512; do
    icon="$ROOT/usr/share/icons/hicolor/${size}x${size}/apps/cloudspell.png"
    check "icon ${size}x${size}" sh -c "file '$icon' | grep -q 'PNG image data, $size x $size'"
done

# The Debian package: built, checked by lintian, unpacked into a clean folder and
# run there.
rm -f "$BUILD"/cloudspell_*.deb
(cd "$BUILD" && cpack -G DEB >"$WORK/cpack.log" 2>&1)
DEB=$(ls "$BUILD"/cloudspell_*.deb 2>/dev/null | head -n 1)
check "cpack made a package" test -f "$DEB"
if [ -f "$DEB" ]; then
    # Every tag at warning level or above fails; the output shows them all.
    check "lintian: no errors, no warnings" lintian --fail-on error,warning --tag-display-limit 0 "$DEB"
    check "package depends on SDL" sh -c "dpkg-deb -f '$DEB' Depends | grep -q libsdl2"
    check "package depends on eSpeak NG" sh -c "dpkg-deb -f '$DEB' Depends | grep -q libespeak-ng1"
    check "package has an extended description" sh -c "dpkg-deb -f '$DEB' Description | sed 1d | grep -q 'pilot'"
    dpkg-deb -f "$DEB" Description | sed 1d >"$WORK/description.txt"
    check "package description: speech and one's own word list" says_it "$WORK/description.txt"
    # The description reaches the control file as written: an apostrophe, not an entity.
    check "description as written" sh -c \
        "dpkg-deb -f '$DEB' Description | grep -qF \"pilot's wings.\" && ! dpkg-deb -f '$DEB' Description | grep -q '&[a-z]*;'"
    dpkg-deb -x "$DEB" "$WORK/unpacked"
    check "package holds the desktop entry" test -f "$WORK/unpacked/usr/share/applications/cloudspell.desktop"
    check "packaged program is stripped" sh -c "file '$WORK/unpacked/usr/games/cloudspell' | grep -q ', stripped'"
    check "packaged program has no .comment section" sh -c \
        "! readelf -S '$WORK/unpacked/usr/games/cloudspell' | grep -qF '.comment'"
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$WORK/unpacked/usr/games/cloudspell" \
        >"$WORK/run.out" 2>/dev/null
    status=$?
    check "packaged program runs (and, without a display, says so)" \
        sh -c "[ $status = 1 ] && head -n 1 '$WORK/run.out' | grep -q 'requires a VGA'"
fi

echo "$passes passed, $failures failed"
[ "$failures" = 0 ]
