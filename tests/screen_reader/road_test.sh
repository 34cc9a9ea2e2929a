#!/bin/bash
# The student's road through the suite with a real screen reader: Orca over a
# VTE terminal on a private X display and D-Bus, keys from road.keys, what
# Orca speaks checked by check_road.py and against the golden transcript.
# Exits 77 (skipped) with the reason where the screen reader cannot run.
#
# usage: road_test.sh BIN_DIR COURSE_DIR BANK_SOURCE [--update]
# (BANK_SOURCE: the source of the first practice bank, for the questions)
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bin=$(realpath "$1") course=$(realpath "$2") bank=$(realpath "$3")
update=${4:-}
skip() { echo "SKIPPED: $*"; exit 77; }
for c in Xvfb xfce4-terminal xdotool speech-dispatcher dbus-daemon orca \
         unshare /usr/bin/python3; do
  command -v "$c" >/dev/null || skip "$c is not installed (scripts/deps.sh)"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  skip "python3-pyatspi is not installed (scripts/deps.sh)"
[ -x /usr/libexec/at-spi-bus-launcher ] ||
  skip "at-spi2-core is not installed (scripts/deps.sh)"
unshare --pid --fork --mount-proc true 2>/dev/null ||
  skip "no leave to make a PID namespace for a private Orca (run as root)"

work=$(mktemp -d "${TMPDIR:-/tmp}/zel_reader.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$course" "$work/course"
chmod -R u+w "$work/course"
# F1 is the suite's help key, not the terminal's.
mkdir -p "$work/logs/home/.config/xfce4/terminal"
printf '(gtk_accel_path "<Actions>/terminal-window/contents" "")\n' \
  > "$work/logs/home/.config/xfce4/terminal/accels.scm"
(cd "$work/course" &&
  "$here/run_reader.sh" -k "$here/road.keys" -o "$work/transcript.txt" \
    -w "$work/logs" -g 80x25 -m 20 -- "$here/road.sh" "$bin") ||
  { echo "the screen reader's run failed"; cat "$work/logs/inner.log"; exit 1; }
if [ "$update" = --update ]; then
  /usr/bin/python3 "$here/check_road.py" --spoken "$work/transcript.txt" > "$here/road.golden"
  echo "road.golden written"
fi
/usr/bin/python3 "$here/check_road.py" "$work/transcript.txt" "$here/road.golden" \
  "$bank"
