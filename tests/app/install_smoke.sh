#!/bin/sh
# Installs the build into a scratch prefix and runs the installed game headless from another
# folder: it must find its installed assets (not the source tree's) and play.
#   install_smoke.sh BUILD_FOLDER PREFIX
# SKIDWAY_RUN, when set, is the emulator a cross build's executable runs under.
set -u
build=$1
prefix=$2
fail() {
    echo "FAILED: $1"
    exit 1
}
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
exe="$prefix/bin/skidway"
[ -x "$exe" ] || fail "no executable at $exe"
[ -n "$(ls "$prefix/share/skidway/assets/resources/"*.json 2>/dev/null)" ] || fail "no assets installed"
# The headless run below draws no text, so the windowed game's font is checked here.
[ -s "$prefix/share/skidway/assets/fonts/DejaVuSans.ttf" ] || fail "the interface font is not installed"
cd /
help=$(env -u SKIDWAY_ASSETS_DIR ${SKIDWAY_RUN:-} "$exe" --help) || fail "--help failed"
echo "$help" | grep -q "read from $prefix/share/skidway/assets" || fail "the installed game does not read its installed assets: $help"
out=$(env -u SKIDWAY_ASSETS_DIR ${SKIDWAY_RUN:-} "$exe" --headless --frames 120 --autoplay --fixed-dt --seed 1 2>&1) ||
    fail "the installed game exited $?: $out"
echo "$out" | grep -q "PlayGame" || fail "the installed game did not play: $out"
# Where the build has a window module, the installed game finds the installed one: without a
# display it gets as far as looking for one.
if [ -f "$build/libskidway-window.so" ]; then
    out=$(env -u SKIDWAY_ASSETS_DIR -u DISPLAY -u WAYLAND_DISPLAY ${SKIDWAY_RUN:-} "$exe" --frames 2 \
        --fixed-dt --seed 1 2>&1) || fail "the installed game exited $? without a display: $out"
    echo "$out" | grep -q "No display available" ||
        fail "the installed game did not load its window module: $out"
fi
echo "install test passed: $prefix"
