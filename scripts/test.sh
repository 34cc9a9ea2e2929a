#!/usr/bin/env bash
# Builds everything twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds. The
# sanitizer build is unoptimised: it builds in a third of the time, and the
# checks it exists for do not need the optimiser. Then the builds a user
# makes: a Release build, packaged as a .deb whose files are checked, and a
# MinSizeRel build with clang and without the tests, which must not need the
# test libraries. Last, the fuzz harnesses are built with clang and each runs
# for a short time (scripts/fuzz.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
"$top/scripts/build.sh" "$top/build" -DZEL_WERROR=ON
ctest --test-dir "$top/build" --output-on-failure -j "$(nproc)"
"$top/scripts/build.sh" "$top/build-sanitize" -DZEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
  -DZEL_WERROR=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$top/build-sanitize" --output-on-failure -j "$(nproc)"

"$top/scripts/build.sh" "$top/build-release" -DCMAKE_BUILD_TYPE=Release -DZEL_WERROR=ON
rm -f "$top"/build-release/*.deb
(cd "$top/build-release" && cpack -G DEB >/dev/null)
"$top/scripts/check_deb.sh" "$top"/build-release/zel-math_*.deb "$top/build-release"

# Configured afresh each time: a cache from another compiler would be wiped by
# CMake along with the options that hide the test libraries.
rm -rf "$top/build-notest"
"$top/scripts/build.sh" "$top/build-notest" -DCMAKE_BUILD_TYPE=MinSizeRel -DZEL_WERROR=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON --no-warn-unused-cli
if grep -E '^(VTERM_|GTest_DIR|benchmark_DIR)' "$top/build-notest/CMakeCache.txt"; then
  echo "test.sh: a build without tests looked for the test libraries" >&2
  exit 1
fi

"$top/scripts/fuzz.sh" "$top/build-fuzz"
