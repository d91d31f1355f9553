#!/bin/sh
# Plays 120 frames in the real window under a virtual X display, driven by the autopilot's key
# events, and checks that the window opened, with its font, and the final frame was written as
# a PNG.
#   window_smoke.sh SKIDWAY_EXECUTABLE SCREENSHOT_FILE
# Exit 77 (skipped) where xvfb-run is not installed.
set -u
exe=$1
shot=$2
. "$(dirname "$0")/require_tools.sh"
require_tools xvfb-run
rm -f "$shot"
out=$(xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$exe" --frames 120 --autoplay --fixed-dt --seed 1 --screenshot "$shot" 2>&1)
rc=$?
echo "$out"
fail() {
    echo "FAILED: $1"
    exit 1
}
[ "$rc" -eq 0 ] || fail "skidway exited $rc"
echo "$out" | grep -q "running headless" && fail "the window did not open"
echo "$out" | grep -q "PlayGame" || fail "the autopilot's key press did not start a run"
echo "$out" | grep -q "no text on screen" && fail "the interface font was not read from the assets"
[ -s "$shot" ] || fail "no screenshot at $shot"
echo "$out" | grep -Eq "screenshot .* [1-9][0-9]* objects drawn" || fail "nothing was drawn"
echo "window smoke test passed: $shot"
