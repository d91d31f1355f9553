#!/bin/sh
# End to end through real X events: under a virtual X display, on a first launch a click beside
# the terms card does nothing and Accept closes it; a key press on D starts a run,
# holding the mouse on the window's left half steers the car left, Escape pauses and Q quits; the
# game's own log and the screenshot written on quitting are checked.
#   window_input_e2e.sh SKIDWAY_EXECUTABLE SCREENSHOT_FILE
# Exit 77 (skipped) where xvfb-run or xdotool is not installed.
set -u
if [ "${1:-}" = "--inside" ]; then
    # Runs inside the virtual display.
    exe=$2
    shot=$3
    "$exe" --seed 2 --screenshot "$shot" &
    pid=$!
    wid=$(timeout 20 xdotool search --sync --name '^Skidway$' | head -1)
    [ -n "$wid" ] || { kill "$pid"; echo "FAILED: no window appeared"; exit 1; }
    sleep 0.5
    # A first launch: the terms panel covers the road until Accept is pressed.
    xdotool mousemove --window "$wid" 60 480 click 1
    sleep 0.2
    xdotool mousemove --window "$wid" 270 628 click 1
    sleep 0.3
    xdotool key --window "$wid" d
    sleep 0.8  # the panels between runs step aside first, slowly where frames are few
    # Escape pauses while the mouse is still held, so the car steers for as long as the hold
    # lasts in frames however few a busy machine draws, and never far enough to hit the wall.
    xdotool mousemove --window "$wid" 60 480 mousedown 1
    sleep 0.3
    xdotool key --window "$wid" Escape
    sleep 0.2
    xdotool mouseup 1
    sleep 0.1
    xdotool key --window "$wid" q
    wait "$pid"
    exit $?
fi

exe=$1
shot=$2
. "$(dirname "$0")/require_tools.sh"
require_tools xvfb-run xdotool
rm -f "$shot"
data=${SKIDWAY_DATA_DIR:?}
rm -rf "$data"  # a first launch every time
out=$(timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" --inside "$exe" "$shot" 2>&1)
rc=$?
echo "$out"
fail() {
    echo "FAILED: $1"
    exit 1
}
[ "$rc" -eq 0 ] || fail "exit status $rc"
echo "$out" | grep -q "running headless" && fail "the window did not open"
echo "$out" | grep -q "PlayGame" || fail "the key press did not start a run"
echo "$out" | grep -q "paused" || fail "Escape did not pause"
x=$(echo "$out" | sed -n 's/.*finished: .* car at x \([-0-9.]*\) z.*/\1/p')
[ -n "$x" ] || fail "no summary line"
awk -v x="$x" 'BEGIN { exit !(x < -0.2) }' || fail "the car did not steer left (x = $x)"
[ -s "$shot" ] || fail "no screenshot written on quitting"
grep -q '"tos_accepted"' "$data/settings.json" || fail "Accept did not accept the terms"
echo "window input test passed: car at x $x"
