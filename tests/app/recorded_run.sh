# Sourced by the tests that record the demo's minute through SDL's disk audio driver, with the
# arguments SKIDWAY_EXECUTABLE MEASURE_EXECUTABLE SOURCE_DIR: sets exe, measure and src, empties
# the data folder ($data), defines fail, and names the run they record ($recorded_run): the
# cautious pilot on seed 4, whose first run ends past the first star (500 m), so it holds
# driving, coins, water, oil, a small hit, a crash, the end screen's count and its star chime.
#   . "$(dirname "$0")/recorded_run.sh"
set -u
exe=$1
measure=$2
src=$3
. "$(dirname "$0")/require_tools.sh"
require_tools xvfb-run
data=${SKIDWAY_DATA_DIR:?}
rm -rf "$data"
mkdir -p "$data"
recorded_run="--demo --pilot cautious --seed 4 --fixed-dt --frames 3600"
fail() {
    echo "FAILED: $1"
    exit 1
}
