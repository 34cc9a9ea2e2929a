#!/usr/bin/env bash
# Builds everything twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds. The
# sanitizer build is unoptimised: it builds in a third of the time, and the
# checks it exists for do not need the optimiser. Then the builds a user
# makes: a Release build, packaged as a .deb whose files are checked, and a
# MinSizeRel build with clang and without the tests, which must not need the
# test libraries. Last, the fuzz harnesses are built with clang and each runs
# for a short time (scripts/fuzz.sh). Each build is a preset of
# CMakePresets.json, in the folder the preset names.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
jobs=$(nproc)
"$top/scripts/deps.sh"

preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
}

preset plain
ctest --preset plain -j "$jobs"
preset sanitize
ctest --preset sanitize -j "$jobs"

preset release
rm -f "$top"/build-release/*.deb
(cd "$top/build-release" && cpack -G DEB >/dev/null)
"$top/scripts/check_deb.sh" "$top"/build-release/zel-math_*.deb "$top/build-release"

# Configured afresh each time: a cache from another compiler would be wiped by
# CMake along with the options that hide the test libraries.
rm -rf "$top/build-notest"
preset notest
if grep -E '^(VTERM_|GTest_DIR|benchmark_DIR)' "$top/build-notest/CMakeCache.txt"; then
  echo "test.sh: a build without tests looked for the test libraries" >&2
  exit 1
fi

"$top/scripts/fuzz.sh"
