#!/bin/sh
# A minute of the demo as a player hears it, through SDL's disk audio driver (the run
# recorded_run.sh names). The mix must meet the levels file's
# goals (no clipped sample, peak, DC, nothing in 16-24 kHz, loudness in range), and the first
# star's chime must be in it, while the third star's, which the run did not earn, is not.
#   recorded_mix_e2e.sh SKIDWAY_EXECUTABLE MEASURE_EXECUTABLE SOURCE_DIR
# Exit 77 (skipped) where xvfb-run is missing or the disk driver does not open.
. "$(dirname "$0")/recorded_run.sh"
raw="$data/run.raw"
# shellcheck disable=SC2086 # the run's options, word by word
SKIDWAY_EXE=$exe timeout 300 "$src/scripts/record-demo" "$raw" $recorded_run
rc=$?
grep -v "coin collected\|drove onto" "$raw.log"
if ! grep -q "audio: disk" "$raw.log"; then
    echo "SDL's disk audio driver did not open: skipped"
    exit 77
fi
[ "$rc" -eq 0 ] || fail "recording exited $rc"
first=$(grep -o "run over at [0-9]* m" "$raw.log" | head -1 | grep -o "[0-9]*")
[ -n "$first" ] || fail "no run ended"
# The chime is what is looked for: a track or pilot change that ends the run elsewhere needs
# another seed, not a weaker check.
[ "$first" -ge 500 ] && [ "$first" -lt 2500 ] ||
    fail "the first run ended at $first m, not between the first and second stars"
# The levels hold the mix, the limiter is only its safety net; and the effect levels test reads
# each sound alone as its level in this mix, which holds only while the limiter leaves it be.
grep -q "audio: the limiter turned down 0 of" "$raw.log" || fail "the limiter had to turn the mix down"
"$measure" --check --levels "$src/assets/sounds/Levels.json" "$raw" || fail "the mix misses its goals"
score() {
    "$measure" --find "$src/assets/sounds/$1.wav" "$raw" | tee /dev/stderr | sed 's/.*score //'
}
star1=$(score star_1)
star3=$(score star_3)
awk -v a="$star1" 'BEGIN { exit !(a >= 0.6) }' || fail "the first star's chime is not heard"
awk -v a="$star3" 'BEGIN { exit !(a < 0.3) }' || fail "a chime for a star not earned is heard"
echo "recorded mix test passed"
