#!/usr/bin/env bash
# Builds the suite and starts it through the launcher from the build tree:
# the student's folder lies under $XDG_DATA_HOME/zel-math (by default
# ~/.local/share/zel-math), so a second run resumes where the first ended.
# Arguments go to the launcher: scripts/run.sh --student NAME, --list, ...
#
# Only what runs is built (no tests, benchmarks or fuzz harnesses), in a
# build folder of its own, with one line that tells how far the build is.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-run"
"$top/scripts/deps.sh" --run

log="$build/build.log"
mkdir -p "$build"
progress() { [ -t 2 ] && printf '\r\033[K%s' "$1" >&2 || true; }
# Configured once; the build itself configures again where a CMakeLists.txt
# changed.
: >"$log"
if [ ! -f "$build/CMakeCache.txt" ]; then
  progress "ZEL Math: configuring the build in $build ..."
  if ! cmake -S "$top" -B "$build" -DBUILD_TESTING=OFF \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$log" 2>&1; then
    progress ""
    cat "$log" >&2
    rm -f "$build/CMakeCache.txt"
    exit 1
  fi
fi
# cmake prints "[ 42%] ..." as it goes: the last per cent and what it does
# are the progress line; the whole output goes to the log.
if ! cmake --build "$build" -j "$(nproc)" 2>&1 | tee -a "$log" |
    while IFS= read -r line; do
      if [[ $line =~ ^\[\ *([0-9]+)%\]\ (.*)$ ]]; then
        step=${BASH_REMATCH[2]}
        progress "ZEL Math: building ${BASH_REMATCH[1]}% - ${step:0:50}"
      fi
    done; then
  progress ""
  echo "ZEL Math: the build failed; its output is in $log" >&2
  tail -n 30 "$log" >&2
  exit 1
fi
progress ""
exec "$build/bin/zel-math" "$@"
