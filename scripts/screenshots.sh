#!/usr/bin/env bash
# Retakes the pictures of the README from a real xterm in a private X server:
#
#   scripts/screenshots.sh [--zel-math PATH] [--out DIR]
#
# It drives the launcher zel-math with synthetic keys on a fresh student
# (named "Sam Sample") and saves PNG pictures of the title screen, the main
# menu, a question of the timed test, a figure in sixel and as character art,
# the explanation mode with its solution window, the score report and a
# skill-builder drill with its hint, into docs/screenshots/ (or DIR).
#
# Without --zel-math it builds the programs and the course alone (no tests)
# in build-screenshots/. Each step waits until the text it expects is on the
# screen, read back from xterm itself; a screen that does not come ends the
# script with the text it waited for and the screen it found.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
zel_math=""
out="$root/docs/screenshots"
while (($#)); do
  case $1 in
    --zel-math) zel_math=$(realpath "$2"); shift 2 ;;
    --out) out=$(realpath -m "$2"); shift 2 ;;
    *) echo "usage: $0 [--zel-math PATH] [--out DIR]" >&2; exit 2 ;;
  esac
done

die() {
  echo "screenshots: $*" >&2
  exit 1
}

for tool in Xvfb:xvfb xterm:xterm xdotool:xdotool import:imagemagick \
  convert:imagemagick xlsfonts:x11-utils; do
  command -v "${tool%%:*}" >/dev/null ||
    die "${tool%%:*} is missing (Debian package ${tool##*:})"
done

# A bitmap font whose block characters fill their cells exactly, as the PC's
# did: 10 x 20 pixels, so that a picture is 800 x 500.
font=-misc-fixed-medium-r-normal--20-200-75-75-c-100-iso10646-1

if [[ -z $zel_math ]]; then
  build="$root/build-screenshots"
  cmake -S "$root" -B "$build" -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "$(nproc)" >/dev/null
  zel_math="$build/bin/zel-math"
fi
[[ -x $zel_math ]] || die "no launcher at $zel_math"

# ---- the X server ----------------------------------------------------------

# shellcheck source=private_x.sh
source "$root/scripts/private_x.sh"
start_private_x 1280x1024
xlsfonts -fn "$font" >/dev/null 2>&1 ||
  die "the font $font is missing (Debian package xfonts-base)"

# ---- one xterm at a time ---------------------------------------------------

# Starts an xterm showing the launcher for the student in $work: "sixel" for
# one that shows pixel graphics, "text" for one that shows only colours.
# F12 there writes the screen's text into $work/screen*.
start_xterm() {
  local kind=$1
  local args=(-geometry 80x25+0+0 -fn "$font" -bg black -fg grey -b 0
    -xrm "XTerm*printFileImmediate: $work/screen"
    -xrm 'XTerm*printAttributes: 0'
    -xrm 'XTerm*VT100.translations: #override <Key>F12: print-immediate()')
  if [[ $kind == sixel ]]; then
    args+=(-ti vt340 -xrm 'XTerm*decTerminalID: vt340'
      -xrm 'XTerm*numColorRegisters: 256')
  fi
  # The launcher's exit status is shown once it ends, for stop_xterm.
  # shellcheck disable=SC2016
  env -i PATH="$PATH" DISPLAY="$DISPLAY" LANG=C.UTF-8 HOME="$work/home" \
    XDG_DATA_HOME="$work/data" \
    xterm "${args[@]}" -e sh -c '"$0" --home "$1" --course test2; echo "[zel-math ended: $?]"
      exec sleep 60' "$zel_math" "$work/students" >"$work/xterm.log" 2>&1 &
  xterm_pid=$!
  window=""
  for _ in $(seq 50); do
    window=$(xdotool search --pid "$xterm_pid" 2>/dev/null | tail -1) || true
    [[ -n $window ]] && break
    sleep 0.1
  done
  [[ -n $window ]] || die "xterm did not open its window"
  # Keys go to the window under the pointer: there is no window manager.
  xdotool mousemove --sync 400 250
}

# The last ESC has ended the menu: the launcher must have ended in order.
stop_xterm() {
  wait_for_text "[zel-math ended: "
  grep -qF "[zel-math ended: 0]" <<<"$(screen_text)" ||
    die "zel-math did not end in order:"$'\n'"$(screen_text)"
  kill "$xterm_pid"
  wait "$xterm_pid" 2>/dev/null || true
  xterm_pid=""
}

# The text on the screen now.
screen_text() {
  rm -f "$work"/screen*
  xdotool key F12
  for _ in $(seq 20); do
    compgen -G "$work/screen*" >/dev/null && break
    sleep 0.05
  done
  sleep 0.05
  cat "$work"/screen* 2>/dev/null || true
}

# Waits until `text` shows, at most `seconds` (default 15).
wait_for_text() {
  local text=$1 seconds=${2:-15} found=""
  local deadline=$((SECONDS + seconds))
  while ((SECONDS <= deadline)); do
    found=$(screen_text)
    grep -qF -- "$text" <<<"$found" && return 0
    sleep 0.2
  done
  die "the screen never showed \"$text\"; it showed:"$'\n'"$found"
}

# How many pixels of the window show `colour` (a sixel picture's own).
pixels_of() {
  import -window "$window" "$work/look.png"
  convert "$work/look.png" -alpha off -fuzz 5% -fill black +opaque "$1" \
    -fill white -opaque "$1" -format '%[fx:int(mean*w*h+0.5)]' info:
}

# Waits until the window shows at least `count` pixels of `colour`.
wait_for_picture() {
  local colour=$1 count=$2 seconds=${3:-15}
  local deadline=$((SECONDS + seconds))
  while ((SECONDS <= deadline)); do
    (($(pixels_of "$colour") >= count)) && return 0
    sleep 0.2
  done
  die "the window never showed a picture in $colour"
}

# Keys as xdotool names them, each in turn.
keys() {
  xdotool key --delay 60 "$@"
}

type_text() {
  xdotool type --delay 60 "$1"
}

# Saves the window as docs/screenshots/NAME.png, once its output has
# settled.
shot() {
  sleep 0.4
  import -window "$window" "$work/shot.png"
  convert "$work/shot.png" -strip -define png:compression-level=9 \
    "$out/$1.png"
  echo "screenshots: $out/$1.png"
}

mkdir -p "$out"

# ---- in an xterm with sixel graphics ---------------------------------------

start_xterm sixel
# The logo in sixel, then the title screen.
wait_for_picture '#FF00FF' 2000 20
shot logo
wait_for_text "Math Test Preparation" 20
shot title
keys space
wait_for_text "No options in progress"
# A fresh student gives a name first.
keys e
wait_for_text "Clear score file"
keys y
wait_for_text "Enter Student Name"
type_text "Sam Sample"
keys Return
wait_for_text "Sam Sample"
shot menu

# The timed test: question 2 has a figure.
keys a
wait_for_text "SPACE BAR"
keys space
wait_for_text "QUESTION:"
keys c
wait_for_text "<F9> GRAPH"
shot test-question
keys F9
wait_for_picture '#00FFFF' 2000
shot figure-sixel
keys space
wait_for_text "<F9> GRAPH"
# Every other question answered: a letter of each set, so that one of the
# two answers each question whatever its letters.
for _ in $(seq 60); do keys a f; done
wait_for_text "TEST COMPLETED" 30
keys Escape
wait_for_text "Test Mode completed"

# The explanation mode: the review of every answer, question 2 with its
# solution.
keys b
wait_for_text "WELCOME TO EXPLANATION MODE"
keys space
wait_for_text "OPTION SELECTION"
keys F1
wait_for_text "Start from beginning"
keys F1
wait_for_text "QUESTION:  01"
keys space
wait_for_text "QUESTION:  02"
keys F5
wait_for_text "SOLUTION"
shot explanation
keys Escape
wait_for_text "OPTION SELECTION"
keys Escape
wait_for_text "Test Mode completed"

# The score report.
keys d
wait_for_text "SCORE AND ANALYSIS"
keys space
wait_for_text "Percent Correct"
shot score
keys Escape
wait_for_text "Test Mode completed"

# A skill-builder drill with its hint.
keys f
wait_for_text "SKILL BUILDER MENU"
keys e
wait_for_text "WELCOME TO THE SKILL BUILDER"
keys space
wait_for_text "TOPIC: Plane Geometry"
keys F2
wait_for_text "─ HINT ─"
shot drill-hint
keys Escape
wait_for_text "SKILL BUILDER MENU"
keys Escape
wait_for_text "Test Mode completed"
keys Escape
stop_xterm

# ---- in an xterm with colours alone: character art -------------------------

start_xterm text
wait_for_picture '#FF00FF' 2000 20
shot logo-art
wait_for_text "Math Test Preparation" 20
keys space
wait_for_text "Test Mode completed"
keys b
wait_for_text "WELCOME TO EXPLANATION MODE"
keys space
wait_for_text "OPTION SELECTION"
keys F1
wait_for_text "Start from beginning"
keys F1
wait_for_text "QUESTION:  01"
keys space
wait_for_text "QUESTION:  02"
keys F9
wait_for_text "<SPACE BAR> CONTINUE"
wait_for_picture '#00FFFF' 2000
shot figure-art
keys space
wait_for_text "QUESTION:  02"
keys Escape
wait_for_text "OPTION SELECTION"
keys Escape
wait_for_text "Test Mode completed"
keys Escape
stop_xterm
