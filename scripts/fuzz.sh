#!/usr/bin/env bash
# Builds the fuzz harnesses with clang and libFuzzer and runs each for a fixed
# number of seconds, all at once:
#   scripts/fuzz.sh [folder] [seconds]     (build-fuzz, 15)
# A finding fails its test; the input that shows it is written to
# <folder>/fuzz/findings/. New inputs the runs find are kept in
# <folder>/fuzz/work/ for the next run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$top/build-fuzz}
seconds=${2:-15}
if ! command -v clang++ >/dev/null; then
  echo "fuzz: SKIPPED: clang++ is not installed (scripts/deps.sh installs it)" >&2
  exit 0
fi
cmake -S "$top" -B "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_FUZZ=ON -DZEL_FUZZ_SECONDS="$seconds" -DZEL_WERROR=ON >/dev/null
cmake --build "$dir" -j "$(nproc)" --target fuzz_harnesses
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$dir" -L '^fuzz' --output-on-failure -j "$(nproc)"
