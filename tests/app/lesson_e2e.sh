#!/bin/sh
# End to end through real X events: a first launch teaches the steering. Once the terms are
# accepted, Space starts a run (without steering) and the lesson asks to hold a side; A is held
# until the game says the car has turned, then the side it names is tapped until it says the
# lesson is done. The lesson is stored, and a second launch on the same data starts its run
# without it. The screenshot written on quitting the first launch shows the lesson's last words.
#   lesson_e2e.sh SKIDWAY_EXECUTABLE SCREENSHOT_FILE
# Exit 77 (skipped) where xvfb-run or xdotool is not installed.
set -u
. "$(dirname "$0")/game_window.sh"
if [ "${1:-}" = "--inside" ]; then
    exe=$2
    shot=$3
    log=$4
    second=$5
    launch_game "$log" "$exe" --seed 3 --screenshot "$shot"
    await "Game Start" "$log"
    sleep 0.5
    xdotool mousemove --window "$wid" 270 628 click 1  # the terms' Accept
    sleep 0.3
    xdotool key --window "$wid" space
    await "lesson: hold to turn" "$log"
    xdotool keydown --window "$wid" a
    await "lesson: turned" "$log"
    xdotool keyup --window "$wid" a
    # Short taps on the side the lesson names, until it is done (or the car is in a wall).
    for _ in $(seq 12); do
        grep -q "lesson done\|run over" "$log" && break
        key=d
        grep "lesson: tap the" "$log" | tail -1 | grep -q "left" && key=a
        xdotool keydown --window "$wid" $key
        sleep 0.04
        xdotool keyup --window "$wid" $key
        sleep 0.15
    done
    sleep 0.5
    xdotool key --window "$wid" q
    wait "$pid" || exit $?
    # The second launch, on the same data.
    launch_game "$second" "$exe" --seed 3
    await "Game Start" "$second"
    sleep 0.5
    xdotool key --window "$wid" space
    await "PlayGame" "$second"
    sleep 0.5
    xdotool key --window "$wid" q
    wait "$pid"
    exit $?
fi

exe=$1
shot=$2
. "$(dirname "$0")/require_tools.sh"
require_tools xvfb-run xdotool
data=${SKIDWAY_DATA_DIR:?}
rm -rf "$data" "$shot"
mkdir -p "$data"
in_virtual_display "$0" "$exe" "$shot" "$data/first.log" "$data/second.log"
echo "$out"
cat "$data/first.log" "$data/second.log" 2>/dev/null
fail() {
    echo "FAILED: $1"
    exit 1
}
[ "$rc" -eq 0 ] || fail "exit status $rc"
grep -q "running headless" "$data/first.log" && fail "the window did not open"
grep -q "lesson: hold to turn" "$data/first.log" || fail "the first launch did not teach"
grep -q "lesson: turned" "$data/first.log" || fail "holding A did not count as a turn"
grep -q "lesson done" "$data/first.log" || fail "tapping the named side did not finish the lesson"
grep -q '"lessonDone": 1' "$data/settings.json" || fail "the lesson was not stored as done"
grep -q "PlayGame" "$data/second.log" || fail "the second launch did not start a run"
grep -q "lesson:" "$data/second.log" && fail "the second launch taught again"
[ -s "$shot" ] || fail "no screenshot written on quitting"
echo "lesson test passed"
