#!/bin/sh
# A headless run loads none of the window's libraries (SDL, GL, the display's and the sound
# server's): they come with the window module, which only a windowed run loads. Without the
# module a windowed run says so and plays headless.
#   headless_libraries_e2e.sh SKIDWAY_EXECUTABLE ASSETS_FOLDER
set -u
exe=$1
assets=$2
fail() {
    echo "FAILED: $1"
    exit 1
}
# The loader names every object it maps.
out=$(LD_DEBUG=files "$exe" --headless --frames 2 --fixed-dt --seed 1 2>&1) || fail "headless run exited $?"
window_libs='lib(SDL2|GLESv2|EGL|GLX|GL|X11|xcb|wayland-client|pulse|asound|skidway-window)[-.]'
loaded=$(echo "$out" | grep -E "file=[^ ]*$window_libs" | sed 's/.*file=\([^ ]*\).*/\1/' | sort -u)
[ -z "$loaded" ] || fail "a headless run loaded $(echo $loaded)"
echo "$out" | grep -q "file=libc.so" || fail "no loader trace (LD_DEBUG): nothing was checked"

alone=$(mktemp -d)
trap 'rm -rf "$alone"' EXIT
cp "$exe" "$alone/skidway"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY SKIDWAY_ASSETS_DIR="$assets" SKIDWAY_DATA_DIR="$alone/data" \
    "$alone/skidway" --frames 2 --fixed-dt --seed 1 2>&1) || fail "without the module: exited $?"
echo "$out" | grep -q "The window cannot be loaded (.*libskidway-window.so" ||
    fail "without the module, no word of it: $out"
echo "$out" | grep -q "finished: 2 frames" || fail "without the module, no headless run: $out"
echo "headless libraries test passed"
