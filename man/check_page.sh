#!/bin/sh
# check_page.sh GROFF PAGE: a manual page is clean when groff, warning about
# everything, has nothing to say. Without groff the check is skipped (77).
if [ ! -x "$1" ]; then
  echo "groff is not installed: the page is not checked"
  exit 77
fi
said=$("$1" -man -ww -z "$2" 2>&1) && [ -z "$said" ] && exit 0
echo "groff on $2:"
echo "$said"
exit 1
