#!/usr/bin/env bash
# Fills fuzz/corpus/ with seeds taken from a built course:
#   fuzz/make_seeds.sh <built course folder> (build/courses/test2)
# The seeds are kept in the tree; run this again when the file formats or
# the course change much. The first byte of some harnesses' inputs picks
# what the rest is (see each harness).
set -euo pipefail
built=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
sources=$here/../course
corpus=$here/corpus
rm -rf "$corpus"
mkdir -p "$corpus"/{bank,scores,help,picture,dos_text,keys,course_source,checker,marks}

# seed <harness> <name> <first byte> <file>
seed() {
  { printf "\\x$(printf %02x "$3")"; cat "$4"; } >"$corpus/$1/$2"
}

for bank in zelm01 zelm04 zelms01 zelms03; do
  cp "$built/$bank.dat" "$corpus/bank/$bank"
done

cp "$built/sm_zel.dat" "$corpus/scores/fresh"
printf 'Pat Lee\r\n1187\r\n1187\r\n1\r\n99\r\n%s' \
  "1239512395123950000000000000000000000000000000000000000000" >"$corpus/scores/test_in_progress"

for help in "$built"/*.hlp; do cp "$help" "$corpus/help/$(basename "$help" .hlp)"; done

for figure in 1 4 7 15 19; do
  seed picture "zelm$(printf %02d $figure)" $((2 * figure)) "$built/zelm$(printf %02d $figure).g1"
done
seed picture logo 1 "$built/zellogo.pic"

# A plan of eight reads (line, number, character in turn), then the text.
for text in menu1.hlp am_zel.dat sm_zel.dat; do
  { printf '\x08\x00\x01\x02\x03\x31\x05\x06\x07'; cat "$built/$text"; } >"$corpus/dos_text/$text"
done

# Keys as terminals send them: function keys, cursor keys, letters, UTF-8.
printf '\x00\033OP\033OQ\033[A\033[B\033[C\033[Dabc \r\033' >"$corpus/keys/xterm_keys"
printf '\x01\033[[A\033[[E\033[20~\033[1;5A' >"$corpus/keys/linux_keys"
printf '\x02\033[11~\033Oa\303\251\342\202\254x' >"$corpus/keys/rxvt_and_utf8"
printf '\x03\033[1~\033[4~\033\033[A\177\010\t' >"$corpus/keys/screen_keys"

seed course_source zelm01_bank 0 "$sources/banks/zelm01.bank"
seed course_source zelms02_bank 5 "$sources/banks/zelms02.bank"
seed course_source menu1_help 10 "$sources/help/menu1.help"
seed course_source zel_scr_help 14 "$sources/help/zel_scr.help"
for figure in 1 7 16; do
  seed course_source "zelm$(printf %02d $figure)_fig" $((15 + figure)) \
    "$sources/figures/zelm$(printf %02d $figure).fig"
done
seed course_source skill_zelm04_fig $((37 + 4)) "$sources/figures/skill/zelm04.fig"
seed course_source logo_fig 61 "$sources/figures/logo.fig"
seed course_source title 62 "$sources/title.txt"

# Marks files: the first byte picks the terminal's size (six) and its
# symbols (quarters, halves, cells: first byte / 6).
seed marks zelm17_80x25 0 "$built/zelm17.g1.art"
seed marks zelm16_120x40 1 "$built/zelm16.g1.art"
seed marks zelm02_halves 6 "$built/zelm02.g1.art"
seed marks zelm03_cells 12 "$built/zelm03.g1.art"
seed marks zelm04s_wide 3 "$built/zelm04.gs.art"
printf '\x04dot 2147483648 5 open 2\ndot -1 0 closed 3\ncurve 3 0 0 319 199 320\nline 0 0 5 5 1\r\narrow 5 5 left 9\n' >"$corpus/marks/hostile_numbers"
printf '\x05curve 1 0 0 319 199 0 199 319 0\ncorner 319 199 right down 3\ndot 319 199 open 0\narrow 0 0 up 1\ntick 0 199 horizontal cross 2\n' >"$corpus/marks/picture_edges"

# The checker's first byte is the place of the file among the course's
# names in byte order.
mapfile -t names < <(cd "$built" && LC_ALL=C ls)
for i in "${!names[@]}"; do
  case ${names[$i]} in
    am_zel.dat | sm_zel.dat | menu1.hlp | zelm01.dat | zelms02.dat | zelm05.g1 | zellogo.pic)
      seed checker "${names[$i]}" "$i" "$built/${names[$i]}" ;;
  esac
done
du -sh "$corpus"
