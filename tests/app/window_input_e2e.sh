#!/bin/sh
# End to end through real X events: under a virtual X display, on a first launch a click beside
# the terms card does nothing and Accept closes it; a tap on D starts a run, Escape pauses and
# resumes it, holding the mouse on the window's left half steers the car left (into the left
# wall, which ends the run) and Q quits; the game's own log and the screenshot written on
# quitting are checked.
#   window_input_e2e.sh SKIDWAY_EXECUTABLE SCREENSHOT_FILE
# Exit 77 (skipped) where xvfb-run or xdotool is not installed.
#
# The game reads input once a frame and every physics step of that frame steers by it, so a key
# seen as held in one frame steers for that whole frame, up to a third of a second on a busy
# machine. The checks hold however few frames the machine draws: the tap of D reaches the game
# as one tap (it is stopped while the press and release are sent, so both arrive in one frame
# and steer for none), and the hold lasts long enough in frames of any length to reach the wall.
set -u
. "$(dirname "$0")/game_window.sh"
if [ "${1:-}" = "--inside" ]; then
    # Runs inside the virtual display.
    exe=$2
    shot=$3
    log=$4
    launch_game "$log" "$exe" --seed 2 --screenshot "$shot"
    sleep 0.5
    # A first launch: the terms panel covers the road until Accept is pressed.
    xdotool mousemove --window "$wid" 60 480 click 1
    sleep 0.2
    xdotool mousemove --window "$wid" 270 628 click 1
    sleep 0.3
    # D as one tap: the game is stopped while its press and release are sent.
    kill -STOP "$pid"
    i=0
    until ps -o stat= -p "$pid" | grep -q T || [ $i -ge 200 ]; do sleep 0.01; i=$((i + 1)); done
    xdotool key --window "$wid" d
    sleep 0.2  # for the X server to have passed both events on
    kill -CONT "$pid"
    sleep 0.8
    xdotool key --window "$wid" Escape
    sleep 0.3
    xdotool key --window "$wid" Escape
    sleep 0.3  # by now the panels between runs have stepped aside, slowly where frames are few
    # Full lock takes 0.3 s of game time and the wall about 0.7 s: 3 s reach it even where the
    # game draws a frame a second (a frame counts for at most a third of a second).
    xdotool mousemove --window "$wid" 60 480 mousedown 1
    sleep 3
    xdotool mouseup 1
    sleep 0.1
    xdotool key --window "$wid" q
    wait "$pid"
    rc=$?
    cat "$log"
    exit $rc
fi

exe=$1
shot=$2
. "$(dirname "$0")/require_tools.sh"
require_tools xvfb-run xdotool
data=${SKIDWAY_DATA_DIR:?}
# The launch and its checks; sets why it failed, if it did.
attempt() {
    rm -f "$shot"
    rm -rf "$data"  # a first launch every time
    mkdir -p "$data"
    in_virtual_display "$0" "$exe" "$shot" "$data/game.log"
    echo "$out"
    [ "$rc" -eq 0 ] || { why="exit status $rc"; return 1; }
    echo "$out" | grep -q "running headless" && { why="the window did not open"; return 1; }
    echo "$out" | grep -q "PlayGame" || { why="the key press did not start a run"; return 1; }
    echo "$out" | grep -q "paused" || { why="Escape did not pause"; return 1; }
    echo "$out" | grep -q "resumed" || { why="Escape did not resume"; return 1; }
    x=$(echo "$out" | sed -n 's/.*finished: .* car at x \([-0-9.]*\) z.*/\1/p')
    [ -n "$x" ] || { why="no summary line"; return 1; }
    awk -v x="$x" 'BEGIN { exit !(x < -0.2) }' || { why="the car did not steer left (x = $x)"; return 1; }
    [ -s "$shot" ] || { why="no screenshot written on quitting"; return 1; }
    grep -q '"tos_accepted"' "$data/settings.json" || { why="Accept did not accept the terms"; return 1; }
    return 0
}
attempt || { echo "FAILED: $why"; exit 1; }
echo "window input test passed: car at x $x"
