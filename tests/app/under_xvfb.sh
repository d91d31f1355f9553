#!/bin/sh
# Runs a program (a test binary) under a virtual X display; its exit status is the test's.
#   under_xvfb.sh PROGRAM [ARGS...]
# Exit 77 (skipped) where xvfb-run is not installed.
set -u
. "$(dirname "$0")/require_tools.sh"
require_tools xvfb-run
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
