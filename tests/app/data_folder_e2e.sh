#!/bin/sh
# The player's data folder through the real executable: a second game on the same folder exits
# 1 with one line and writes nothing, and machine play (--replay, --demo, --runs) leaves the
# player's files as they were. Also: the no-display notice is a message (stderr).
#   data_folder_e2e.sh SKIDWAY_EXECUTABLE
# SKIDWAY_RUN, when set, is the emulator a cross build's executable runs under.
set -u
exe=$1
run="${SKIDWAY_RUN:-}"
work=$(mktemp -d)
first=
cleanup() {
    if [ -n "$first" ]; then
        kill -CONT "$first" 2>/dev/null
        kill "$first" 2>/dev/null
        wait "$first" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $1"
    exit 1
}
# Every file of the folder but the lock, with its bytes' checksum.
snapshot() {
    (cd "$1" && find . -type f ! -name '*.lock' | sort | xargs -r md5sum)
}

# 1. A game holds the folder; a second one on it says so and exits 1 before writing anything.
data="$work/player"
mkdir -p "$data"
SKIDWAY_DATA_DIR="$data" $run "$exe" --headless --frames 3600 --autoplay --seed 2 \
    >"$work/first.log" 2>&1 &
first=$!
tries=0
until grep -q "Saved Local File: quests" "$work/first.log" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -gt 300 ] && fail "the first game saved nothing: $(cat "$work/first.log")"
    sleep 0.1
done
kill -STOP "$first"  # its own saves must not count as the second's
before=$(snapshot "$data")
SKIDWAY_DATA_DIR="$data" $run "$exe" --headless --frames 600 --autoplay --fixed-dt --seed 3 \
    >"$work/second.out" 2>"$work/second.err"
status=$?
[ $status -eq 1 ] || fail "the second game exited $status, not 1"
[ "$(wc -l <"$work/second.err")" -eq 1 ] || fail "not one line: $(cat "$work/second.err")"
grep -q "already running with the data folder $data" "$work/second.err" ||
    fail "the line does not say so: $(cat "$work/second.err")"
[ "$(snapshot "$data")" = "$before" ] || fail "the second game changed the first's files"
kill -CONT "$first"
kill "$first"
wait "$first" 2>/dev/null
first=

# 2. Machine play starts from the player's files and writes none of them back.
recorded="$work/run.replay"
SKIDWAY_DATA_DIR="$work/recorder" $run "$exe" --headless --frames 900 --demo --seed 11 \
    --record "$recorded" >/dev/null 2>&1 || fail "recording failed"
before=$(snapshot "$data")
mkdir "$work/tmp"
for mode in "--replay $recorded" "--frames 600 --demo --seed 4" "--runs 2 --frames 600"; do
    # shellcheck disable=SC2086
    out=$(TMPDIR="$work/tmp" SKIDWAY_DATA_DIR="$data" $run "$exe" --headless $mode 2>&1) ||
        fail "$mode exited $?: $out"
    [ "$(snapshot "$data")" = "$before" ] || fail "$mode wrote the player's files: $out"
    [ -z "$(ls -A "$work/tmp")" ] || fail "$mode left its scratch copy behind: $(ls "$work/tmp")"
done
echo "$out" | grep -q "summary" || fail "--runs did not play: $out"

# 3. Messages go to stderr, results to stdout: without a display, the notice is a message.
env -u DISPLAY -u WAYLAND_DISPLAY SKIDWAY_DATA_DIR="$work/nodisplay" $run "$exe" --frames 5 \
    --fixed-dt >"$work/nodisplay.out" 2>"$work/nodisplay.err" || fail "no display: exit $?"
if grep -q "running headless" "$work/nodisplay.out"; then
    fail "the no-display notice went to stdout: $(cat "$work/nodisplay.out")"
fi
grep -q "running headless" "$work/nodisplay.err" || fail "no notice: $(cat "$work/nodisplay.err")"
echo "data folder test passed"
