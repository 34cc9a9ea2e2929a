#!/usr/bin/env bash
# Builds everything twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds. The
# sanitizer build is unoptimised: it builds in a third of the time, and the
# checks it exists for do not need the optimiser.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
"$top/scripts/build.sh" "$top/build" -DZEL_WERROR=ON
ctest --test-dir "$top/build" --output-on-failure -j "$(nproc)"
"$top/scripts/build.sh" "$top/build-sanitize" -DZEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
  -DZEL_WERROR=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$top/build-sanitize" --output-on-failure -j "$(nproc)"
