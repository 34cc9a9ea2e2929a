#!/usr/bin/env bash
# Builds the suite and starts it through the launcher from the build tree:
# the student's folder lies under $XDG_DATA_HOME/zel-math (by default
# ~/.local/share/zel-math), so a second run resumes where the first ended.
# Arguments go to the launcher: scripts/run.sh --student NAME, --list, ...
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
"$top/scripts/build.sh" "$top/build" >/dev/null
exec "$top/build/bin/zel-math" "$@"
