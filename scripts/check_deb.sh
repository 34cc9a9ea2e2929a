#!/usr/bin/env bash
# Checks the Debian package: check_deb.sh <package.deb> <build folder>
# Its files are exactly the suite's (the programs, the launcher and the
# tools, the course as built, read-only, the course's sources, the manual
# pages, the licence and the course booklets), it depends on run-time
# libraries only, and the tree it holds runs where it is unpacked.
set -euo pipefail
deb=$1
build=$2
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expected() {
  printf '%s\n' ./usr/bin/zel-math ./usr/bin/zel_course ./usr/bin/zel_check
  sed 's#^#./usr/libexec/zel-math/#' "$build/programs.txt"
  for page in zel-math zel_course zel_check; do
    echo "./usr/share/man/man1/$page.1"
  done
  echo ./usr/share/doc/zel-math/LICENSE
  echo ./usr/share/doc/zel-math/README.md
  (cd "$build/courses" && find . -mindepth 1 -maxdepth 1 -type d) |
    sed 's#^\./\(.*\)#./usr/share/doc/zel-math/booklet-\1.html#'
  (cd "$build/courses" && find . -type f) |
    sed 's#^\./#./usr/share/zel-math/courses/#'
  (cd "$top/course" && find . -type f ! -name CMakeLists.txt) |
    sed 's#^\./#./usr/share/zel-math/course-source/#'
}

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$work/held"
expected | sort >"$work/expected"
if ! diff -u "$work/expected" "$work/held"; then
  echo "check_deb: the package's files differ from the suite's (- missing, + extra)" >&2
  exit 1
fi
if dpkg-deb -c "$deb" | awk '$1 !~ /^d/ && $6 ~ /^\.\/usr\/share\/zel-math\/courses\/./ && $1 != "-r--r--r--"' | grep .; then
  echo "check_deb: course files that are not read-only for everyone" >&2
  exit 1
fi

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libtinfo libchafa libcups libpng; do
  if [[ $depends != *"$needed"* ]]; then
    echo "check_deb: Depends lacks $needed: $depends" >&2
    exit 1
  fi
done
for test_only in vterm gtest gmock benchmark; do
  if [[ $depends == *"$test_only"* ]]; then
    echo "check_deb: Depends names $test_only: $depends" >&2
    exit 1
  fi
done

dpkg-deb -x "$deb" "$work/tree"
[ "$("$work/tree/usr/bin/zel-math" --version)" = "zel-math $(dpkg-deb -f "$deb" Version)" ]
for course in "$work"/tree/usr/share/zel-math/courses/*/; do
  "$work/tree/usr/bin/zel_check" "$course"
done
echo "check_deb: $(wc -l <"$work/held") files, Depends: $depends"
