#!/usr/bin/env bash
# Installs the Debian packages that Quirlane's build, tests, bench, browser page and fuzz targets
# need, as root: sudo tools/install-debian-packages.sh. With --print, prints their names one a line
# instead and installs nothing.
set -euo pipefail

packages=(
    cmake               # the build
    make                # the build
    g++                 # the build
    gettext             # the game's French messages (msgfmt), and the checks of their template
    pkg-config          # the tests and the bench: finds libvterm and ncursesw
    libgtest-dev        # the tests: GoogleTest
    libvterm-dev        # the tests and the bench: the terminal emulator that reads the screen
    libncurses-dev      # the bench: the same screens drawn by ncurses
    locales             # the tests under a French locale: the sources localedef makes it from
    faketime            # the tests that need a known draw: libfaketime sets the game's clock
    groff-base          # the checks of the rendered man pages
    dpkg-dev            # the package preset and its test: dpkg-shlibdeps finds the dependencies
    file                # the package preset and its test: CPack finds the programs to strip
    lintian             # the package test
    desktop-file-utils  # the package test: desktop-file-validate checks the menu entry
    unicode-data        # the tests: Unicode's character widths, which the renderer's are checked against
    clang               # the fuzz preset
    libclang-rt-14-dev  # the fuzz preset: libFuzzer's runtime for clang 14
    clang-format        # the check of the sources' layout
    g++-mingw-w64-x86-64-posix  # the windows preset: the game and its tests cross-compiled for Windows
    emscripten          # the web preset
    librsvg2-bin        # the web preset: rsvg-convert makes the page's PNG icons from its SVG
    chromium            # the page's tests and figures, in headless Chromium
    fonts-dejavu-core   # the page's tests and figures: the font the page asks for first
)
# The Windows build's tests run under wine, installed with what it recommends: the wine that
# Debian's users get, whose console host the end-to-end tests play the game in.
wine_packages=(
    wine                # wine's programs
    wine64              # wine for 64-bit programs
)

if [ "$#" -gt 1 ] || { [ "$#" -eq 1 ] && [ "$1" != --print ]; }; then
    echo "Usage: $0 [--print]" >&2
    exit 2
fi
if [ "$#" -eq 1 ]; then
    printf '%s\n' "${packages[@]}" "${wine_packages[@]}"
    exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "$0: apt-get needs root: sudo $0" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${packages[@]}"
apt-get install -y "${wine_packages[@]}"
