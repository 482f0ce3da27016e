# SPDX-License-Identifier: MIT
# Makes sure the Debian packages named as arguments are installed: installs the
# missing ones when we are root (or have sudo without a password), otherwise
# prints the exact command and fails.
ensure_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if sudo -n true 2>/dev/null; then
            sudo="sudo"
        else
            echo "Missing packages. Install them with:" >&2
            echo "  sudo apt-get install -y ${missing[*]}" >&2
            return 1
        fi
    fi
    echo "Installing ${missing[*]} ..." >&2
    $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# What building the game needs.
BUILD_PACKAGES=(cmake g++ make pkg-config libsdl2-dev zlib1g-dev libespeak-ng-dev)
# What the browser version needs besides: the compiler, and the bundler that makes the
# page's one script of its modules and the compressor of its files.
WEB_PACKAGES=(emscripten esbuild brotli)
# What the tests need besides.
TEST_PACKAGES=("${WEB_PACKAGES[@]}" googletest libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick
               wamerican clang libclang-rt-14-dev desktop-file-utils appstream dpkg-dev file
               clang-tidy cppcheck strace chromium nodejs lintian)
# What the benchmarks need besides (bench/idle_cpu.sh's reference, a DOS emulator).
BENCH_PACKAGES=(dosbox)
# Debian's npm; a Node.js that brings its own npm conflicts with that package.
command -v npm >/dev/null || TEST_PACKAGES+=(npm)
