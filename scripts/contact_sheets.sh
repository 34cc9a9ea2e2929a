#!/usr/bin/env bash
# Shows every figure of every built course in a real xterm in a private X
# server and writes one contact sheet per way of showing them, so that a
# person can look at all of them at once:
#
#   scripts/contact_sheets.sh [--build DIR] [--out DIR] [--only MODE]
#
# The modes: character art in xterm's default bitmap font and in DejaVu
# Sans Mono, each at 80 x 25 and at 120 x 40, and sixel at 120 x 40 (where
# xterm draws no picture larger than its graphics size). Each figure is
# shown by the figure-screen driver of the tests, run in the course's
# folder as the programs run, so DIR (default build/) must be a build with
# tests. The sheets go to DIR/contact-sheets/ (or --out).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
out=""
only=""
while (($#)); do
  case $1 in
    --build) build=$(realpath "$2"); shift 2 ;;
    --out) out=$(realpath -m "$2"); shift 2 ;;
    --only) only=$2; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--out DIR] [--only MODE]" >&2; exit 2 ;;
  esac
done
out=${out:-$build/contact-sheets}

die() {
  echo "contact_sheets: $*" >&2
  exit 1
}

for tool in Xvfb:xvfb xterm:xterm xdotool:xdotool import:imagemagick \
  montage:imagemagick xlsfonts:x11-utils fc-list:fontconfig; do
  command -v "${tool%%:*}" >/dev/null ||
    die "${tool%%:*} is missing (Debian package ${tool##*:})"
done
driver="$build/tests/figures/figure_screen_driver"
[[ -x $driver ]] || die "no $driver: build with tests first"
fc-list : family | grep "DejaVu Sans Mono" >/dev/null ||
  die "DejaVu Sans Mono is missing (Debian package fonts-dejavu-core)"

# shellcheck source=private_x.sh
source "$root/scripts/private_x.sh"
start_private_x 1600x1200
# xterm's default bitmap font, "fixed", in the form a UTF-8 xterm uses.
fixed=-misc-fixed-medium-r-semicondensed--13-120-75-75-c-60-iso10646-1
# Sixel in its 10 x 20 form: at 120 x 40 the window is 1200 x 800 pixels,
# larger than the 1000 x 1000 xterm draws at most.
large=-misc-fixed-medium-r-normal--20-200-75-75-c-100-iso10646-1
for font in "$fixed" "$large"; do
  xlsfonts -fn "$font" >/dev/null 2>&1 ||
    die "the font $font is missing (Debian package xfonts-base)"
done

# show <mode> <course folder> <table> <figure> <png>
show() {
  local mode=$1 folder=$2 table=$3 figure=$4 png=$5
  local args=(-geometry "${mode##*-}+0+0" -bg black -fg grey -b 0)
  case $mode in
    art-fixed-*) args+=(-fn "$fixed") ;;
    art-dejavu-*) args+=(-fa "DejaVu Sans Mono" -fs 12) ;;
    sixel-*) args+=(-fn "$large" -ti vt340 -xrm 'XTerm*decTerminalID: vt340'
      -xrm 'XTerm*numColorRegisters: 256') ;;
  esac
  (cd "$folder" && env -i PATH="$PATH" DISPLAY="$DISPLAY" LANG=C.UTF-8 \
    TERM=xterm-256color HOME="$work" \
    xterm "${args[@]}" -e "$driver" course "$table" "$figure") \
    >"$work/xterm.log" 2>&1 &
  xterm_pid=$!
  local window=""
  for _ in $(seq 150); do
    window=$(xdotool search --pid "$xterm_pid" 2>/dev/null | tail -1) || true
    [[ -n $window ]] && break
    sleep 0.1
  done
  [[ -n $window ]] || die "xterm did not open its window"
  # The probe's wait and the frame; sixel takes longer to draw.
  case $mode in sixel-*) sleep 2 ;; *) sleep 1 ;; esac
  import -window "$window" "$png"
  kill "$xterm_pid" 2>/dev/null || true
  wait "$xterm_pid" 2>/dev/null || true
  xterm_pid=""
}

# The figures a table lists (its format: coursedata/figure_table.h): each
# figure's header line gives its number, its count of texts and its
# picture; a figure is shown where the course holds its picture.
figures_of() {
  local folder=$1 table=$2
  tr -d '\r' <"$folder/$table" | awk 'NR > 2 && skip > 0 { skip--; next }
    NR > 2 { print substr($0, 1, 3) + 0, substr($0, 10); skip = substr($0, 7, 3) + 0 }' |
    while read -r n pic; do
      [[ -f $folder/$pic ]] && echo "$n"
    done
}

mkdir -p "$out"
modes=(art-fixed-80x25 art-dejavu-80x25 art-fixed-120x40 art-dejavu-120x40
  sixel-120x40)
for mode in "${modes[@]}"; do
  [[ -n $only && $mode != "$only" ]] && continue
  tiles=()
  for folder in "$build"/courses/*/; do
    course=$(basename "$folder")
    for table in zel_fg1.dat zel_fgs.dat; do
      [[ -f $folder/$table ]] || continue
      kind=practice
      [[ $table == zel_fgs.dat ]] && kind=skill
      for n in $(figures_of "$folder" "$table"); do
        png="$work/$mode-$course-$kind-$n.png"
        show "$mode" "$folder" "$table" "$n" "$png"
        tiles+=(-label "$course $kind $n" "$png")
      done
    done
  done
  ((${#tiles[@]})) || die "no figures in $build/courses"
  montage "${tiles[@]}" -tile 6x -geometry '480x+6+6' -background '#303030' \
    -fill white -pointsize 14 "$out/$mode.png"
  echo "contact_sheets: $out/$mode.png"
done
