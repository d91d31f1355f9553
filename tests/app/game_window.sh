# Sourced by the end-to-end window tests: the steps each of them takes to drive the game.
#   . "$(dirname "$0")/game_window.sh"
#   launch_game LOG EXE ARGS...   starts the game, its output in LOG; sets pid and wid
#   await TEXT LOG                waits up to 10 s for a line in the log
#   in_virtual_display SCRIPT ARGS...
#                                 runs "SCRIPT --inside ARGS..." under a virtual X display
#                                 (90 s at most) with its output in out and its status in rc
launch_game() {
    game_log=$1
    shift
    "$@" >"$game_log" 2>&1 &
    pid=$!
    wid=$(timeout 20 xdotool search --sync --name '^Skidway$' | head -1)
    [ -n "$wid" ] || { kill "$pid"; cat "$game_log"; echo "FAILED: no window appeared"; exit 1; }
}

await() {
    for _ in $(seq 200); do grep -q "$1" "$2" && return 0; sleep 0.05; done
    return 1
}

in_virtual_display() {
    script=$1
    shift
    out=$(timeout 90 xvfb-run -a -s "-screen 0 1280x1024x24" sh "$script" --inside "$@" 2>&1)
    rc=$?
}
