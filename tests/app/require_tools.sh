# Sourced by the windowed tests: exits 77 (CTest's "skipped") when a tool they drive is missing.
#   . "$(dirname "$0")/require_tools.sh"; require_tools xvfb-run xdotool
require_tools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "$tool is not installed: skipped"
            exit 77
        fi
    done
}
