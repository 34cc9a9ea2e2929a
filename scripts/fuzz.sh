#!/usr/bin/env bash
# Builds the fuzz harnesses with clang and libFuzzer (the fuzz preset, in
# build-fuzz) and runs each for a fixed number of seconds, all at once:
#   scripts/fuzz.sh [seconds]     (15)
# A finding fails its test; the input that shows it is written to
# build-fuzz/fuzz/findings/. New inputs the runs find are kept in
# build-fuzz/fuzz/work/ for the next run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
seconds=${1:-15}
if ! command -v clang++ >/dev/null; then
  echo "fuzz: SKIPPED: clang++ is not installed (scripts/deps.sh installs it)" >&2
  exit 0
fi
cmake --preset fuzz -DZEL_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
ctest --preset fuzz -j "$(nproc)"
