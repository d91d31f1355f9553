#!/bin/sh
# The executable's exit status when it cannot do what it was asked: a game scene that does not
# load and a --record file that cannot be written end with status 1 and one line on stderr,
# never with 0 after frames played for nothing. (The game's log goes to stderr too; the line
# that says why is the last.)
#   exit_status_e2e.sh SKIDWAY_EXECUTABLE SOURCE_ASSETS
set -u
exe=$1
assets=$2
run="${SKIDWAY_RUN:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $1"
    exit 1
}
# One run: status 1, and a last line on stderr that holds $2 and is the only one that does.
expect_failure() {
    what=$1
    line=$2
    shift 2
    SKIDWAY_DATA_DIR="$work/data" $run "$exe" "$@" >"$work/out" 2>"$work/err"
    status=$?
    [ $status -eq 1 ] || fail "$what: exit $status, not 1 ($(cat "$work/err"))"
    tail -n 1 "$work/err" | grep -q "$line" ||
        fail "$what: the last line does not say \"$line\": $(cat "$work/err")"
    [ "$(grep -c "$line" "$work/err")" -eq 1 ] || fail "$what: said more than once: $(cat "$work/err")"
}

cp -r "$assets" "$work/assets"
printf '{"objects": [' >"$work/assets/scenes/Game.json"
SKIDWAY_ASSETS_DIR="$work/assets" expect_failure "a broken scene" \
    "the game's scene cannot be loaded" --headless --frames 60 --fixed-dt
expect_failure "an unwritable recording" "the recording cannot be written" \
    --headless --frames 60 --fixed-dt --record "$work/no/such/folder/run.replay"
echo "exit status test passed"
