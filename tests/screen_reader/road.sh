#!/bin/sh
# The student's road through the suite in the screen-reader mode, as one
# terminal program for the screen reader to follow: the menu with its title
# screen and the name entry; then, with questions 6 to 60 already answered,
# the menu again for questions 1 to 5 of the test, the explanation of
# questions 1 and 2, the score report and one drill.
#
# usage: road.sh BIN_DIR (in a course folder holding a score file)
set -e
bin=$1
export ZEL_SCREEN_READER=1
"$bin/zel_menu" || true
# Keep the name the student gave; questions 6 to 60 hold answer code 1.
name=$(head -n 1 sm_zel.dat)
{
  printf '%s\n' "$name"
  printf '3600\r\n3600\r\n1\r\n99\r\n'
  printf '00000'
  i=6
  while [ $i -le 60 ]; do printf '1'; i=$((i + 1)); done
} > sm_zel.new
mv sm_zel.new sm_zel.dat
exec "$bin/zel_ret"
