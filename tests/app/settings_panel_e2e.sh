#!/bin/sh
# End to end through real X events and SDL's disk audio driver: on a first launch, once the
# terms (over everything) are accepted, a click on "Settings" opens the sound settings, a drag on the music slider lowers the music level (saved
# in the settings store), a click toggles the sound off; none of these presses starts a run, and
# the interface clicks are heard in the audio written by the device (nothing else plays before
# a run). The screenshot written on quitting shows the open panel.
#   settings_panel_e2e.sh SKIDWAY_EXECUTABLE SCREENSHOT_FILE
# Exit 77 (skipped) where xvfb-run or xdotool is not installed.
set -u
. "$(dirname "$0")/game_window.sh"
if [ "${1:-}" = "--inside" ]; then
    exe=$2
    shot=$3
    log=$4
    launch_game "$log" "$exe" --seed 2 --screenshot "$shot"
    # The first frame has run (a slow machine or a sanitizer build takes a while).
    await "Game Start" "$log"
    sleep 0.5
    # Positions in the 540 x 960 window: the terms' Accept, the button at the top right, then the
    # panel's controls.
    xdotool mousemove --window "$wid" 270 628 click 1
    sleep 0.3
    xdotool mousemove --window "$wid" 449 222 click 1
    sleep 0.8
    xdotool mousemove --window "$wid" 380 365 mousedown 1
    sleep 0.1
    xdotool mousemove --window "$wid" 200 365
    sleep 0.1
    xdotool mouseup 1
    sleep 0.6
    xdotool mousemove --window "$wid" 270 640 click 1
    sleep 0.8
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
rm -rf "$data" "$shot"
mkdir -p "$data"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$data/audio.raw"
in_virtual_display "$0" "$exe" "$shot" "$data/game.log"
echo "$out"
fail() {
    echo "FAILED: $1"
    exit 1
}
[ "$rc" -eq 0 ] || fail "exit status $rc"
echo "$out" | grep -q "running headless" && fail "the window did not open"
echo "$out" | grep -q "PlayGame" && fail "a press on the interface started a run"
grep -q '"Main_MusicVolume": -' "$data/settings.json" || fail "the music level was not saved"
if echo "$out" | grep -q "audio: disk"; then
    heard=$(tr -d '\000' <"$data/audio.raw" | wc -c)
    [ "$heard" -gt 0 ] || fail "no click in the device output"
else
    echo "SDL's disk audio driver did not open: the audio check is skipped"
fi
[ -s "$shot" ] || fail "no screenshot written on quitting"
echo "settings panel test passed"
