#!/usr/bin/env bash
# Builds the suite and starts it on the bundled course in a fresh student folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
"$top/scripts/build.sh" "$top/build"
student="$top/student/$(date +%Y%m%d-%H%M%S)"
mkdir -p "$student"
cp "$top/build/course_files/"* "$student/"
cd "$student"
exec "$top/build/bin/zel_menu"
