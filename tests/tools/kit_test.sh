#!/bin/sh
# The course kit as an author meets it: zel_course --new writes a course
# that builds, passes the checker and whose key checks hold as it is.
#   kit_test.sh <bin folder> <python3> <check_keys.py> <work folder>
set -eu
bin=$1 python=$2 check_keys=$3 work=$4
rm -rf "$work"
"$bin/zel_course" --new "$work/source"
"$bin/zel_course" "$work/source" "$work/built"
"$bin/zel_check" "$work/built"
"$python" "$check_keys" "$work/source"
# A second --new into the same folder is refused: nothing is overwritten.
if "$bin/zel_course" --new "$work/source" 2>/dev/null; then
  echo "kit_test: --new wrote over a course" >&2
  exit 1
fi
