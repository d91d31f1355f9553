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
data=${SKIDWAY_DATA_DIR:?}
# One launch and its checks; prints why it failed, if it did.
attempt() {
    rm -f "$shot"
    rm -rf "$data"  # a first launch every time
    out=$(timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" --inside "$exe" "$shot" 2>&1)
    rc=$?
    echo "$out"
    [ "$rc" -eq 0 ] || { why="exit status $rc"; return 1; }
    echo "$out" | grep -q "running headless" && { why="the window did not open"; return 1; }
    echo "$out" | grep -q "PlayGame" || { why="the key press did not start a run"; return 1; }
    echo "$out" | grep -q "paused" || { why="Escape did not pause"; return 1; }
    x=$(echo "$out" | sed -n 's/.*finished: .* car at x \([-0-9.]*\) z.*/\1/p')
    [ -n "$x" ] || { why="no summary line"; return 1; }
    awk -v x="$x" 'BEGIN { exit !(x < -0.2) }' || { why="the car did not steer left (x = $x)"; return 1; }
    [ -s "$shot" ] || { why="no screenshot written on quitting"; return 1; }
    grep -q '"tos_accepted"' "$data/settings.json" || { why="Accept did not accept the terms"; return 1; }
    return 0
}
# The X events are timed by the clock while the game runs at the machine's pace, so a busy
# machine can now and then deliver them around frames the script did not expect; a second
# launch must then pass, and the first failure is printed.
if ! attempt; then
    echo "first launch failed: $why; launching once more"
    attempt || { echo "FAILED: $why"; exit 1; }
fi
echo "window input test passed: car at x $x"
