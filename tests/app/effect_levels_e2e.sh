#!/bin/sh
# Each effect's loudness as it sits in the mix of a real run. The recorded mix test's minute of
# the demo (recorded_run.sh) is recorded through SDL's disk driver once per sound, with only that
# sound heard (SKIDWAY_AUDIO_SOLO). Each time the sound is heard, its loudest 400 ms must be
# within the levels file's tolerance of its designed level as the content file mixes it
# (skidway_measure_sounds --stem). Every run must be the same run (where it ended), and every
# listed sound must be heard: a run that lost one would otherwise pass on nothing.
#   effect_levels_e2e.sh SKIDWAY_EXECUTABLE MEASURE_EXECUTABLE SOURCE_DIR
# SKIDWAY_SOLO_SOUNDS names the sounds (default: those the run holds), SKIDWAY_SOLO_JOBS how many
# record at once (default one a core, at most 4). Exit 77 (skipped) where xvfb-run is missing or
# the disk driver does not open.
. "$(dirname "$0")/recorded_run.sh"
sounds=${SKIDWAY_SOLO_SOUNDS:-"music engine coin hit_small hit_large oil water confetti tick star_1"}
cores=$(nproc 2>/dev/null || echo 1)
jobs=${SKIDWAY_SOLO_JOBS:-$((cores < 4 ? cores : 4))}
record() {
    mkdir -p "$data/$1"
    # shellcheck disable=SC2086 # the run's options, word by word
    SKIDWAY_DATA_DIR="$data/$1" SKIDWAY_AUDIO_SOLO=$1 SKIDWAY_EXE=$exe timeout 450 \
        "$src/scripts/record-demo" "$data/$1.raw" $recorded_run >"$data/$1.out" 2>&1
    echo $? >"$data/$1.rc"
}
n=0
for sound in $sounds; do
    record "$sound" &
    n=$((n + 1))
    [ $((n % jobs)) -ne 0 ] || wait
done
wait
ends=""
for sound in $sounds; do
    log="$data/$sound.raw.log"
    if ! grep -q "audio: disk" "$log" 2>/dev/null; then
        cat "$data/$sound.out" "$log" 2>/dev/null
        echo "SDL's disk audio driver did not open: skipped"
        exit 77
    fi
    [ "$(cat "$data/$sound.rc")" -eq 0 ] || fail "the recording for $sound exited $(cat "$data/$sound.rc")"
    grep -q "audio: only $sound can be heard" "$log" || fail "the run for $sound was not soloed"
    end=$(grep -o "run over at [0-9]* m" "$log" | head -1)
    [ -n "$end" ] || fail "the run for $sound did not end"
    [ -z "$ends" ] || [ "$end" = "$ends" ] || fail "the run for $sound is another run: $end, not $ends"
    ends=$end
done
echo "every run: $ends"
status=0
first=1
for sound in $sounds; do
    out=$("$measure" --check --levels "$src/assets/sounds/Levels.json" \
        --mix "$src/assets/content/Audio.json" --stem "$src/assets/sounds/$sound.wav" \
        "$data/$sound.raw") || status=1
    if [ $first -eq 1 ]; then echo "$out"; else echo "$out" | tail -n +2; fi
    first=0
done
[ $status -eq 0 ] || fail "an effect is off its designed level in the mix"
echo "effect levels test passed"
