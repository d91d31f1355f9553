#!/bin/sh
# A minute of the demo as a player hears it, through SDL's disk audio driver: the cautious pilot
# on seed 4, whose first run ends past the first star (500 m), so the recording holds driving,
# coins, a crash, the end screen's count and its star chime. The mix must meet the levels file's
# goals (no clipped sample, peak, DC, nothing in 16-24 kHz, loudness in range), and the first
# star's chime must be in it, while the third star's, which the run did not earn, is not.
#   recorded_mix_e2e.sh SKIDWAY_EXECUTABLE MEASURE_EXECUTABLE SOURCE_DIR
# Exit 77 (skipped) where xvfb-run is missing or the disk driver does not open.
set -u
exe=$1
measure=$2
src=$3
. "$(dirname "$0")/require_tools.sh"
require_tools xvfb-run
data=${SKIDWAY_DATA_DIR:?}
rm -rf "$data"
mkdir -p "$data"
raw="$data/run.raw"
fail() {
    echo "FAILED: $1"
    exit 1
}
SKIDWAY_EXE=$exe timeout 150 "$src/scripts/record-demo" "$raw" --demo --pilot cautious --seed 4 \
    --fixed-dt --frames 3600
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
"$measure" --check --levels "$src/assets/sounds/Levels.json" "$raw" || fail "the mix misses its goals"
score() {
    "$measure" --find "$src/assets/sounds/$1.wav" "$raw" | tee /dev/stderr | sed 's/.*score //'
}
star1=$(score star_1)
star3=$(score star_3)
awk -v a="$star1" 'BEGIN { exit !(a >= 0.6) }' || fail "the first star's chime is not heard"
awk -v a="$star3" 'BEGIN { exit !(a < 0.3) }' || fail "a chime for a star not earned is heard"
echo "recorded mix test passed"
