#!/usr/bin/env bash
# Installs the Debian packages the build needs, where any is missing.
set -euo pipefail
packages=(cmake g++ make pkg-config libncurses-dev libchafa-dev libglib2.0-dev
          libvterm-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev
          libcups2-dev cups-daemon cups-client tmux python3 python3-sympy
          groff-base dpkg-dev file)
# clang builds CI's build without tests, and with its libFuzzer the fuzz
# harnesses.
packages+=(clang libclang-rt-14-dev)
# The teacher's page is checked as Chromium shows it and by html5lib's parser.
packages+=(chromium python3-html5lib)
# A class logs in at once through a private sshd, with accounts the test
# makes (useradd from passwd) and the teacher's page written as the teacher
# (setpriv from util-linux).
packages+=(openssh-server openssh-client passwd util-linux)
# The printing tests send jobs to a raw queue on socket://, whose backend comes
# with the full print server package; its recommended extras are not needed.
bare_packages=(cups)
# The screen-reader test runs Orca over a VTE terminal on a private X display:
# the reader, its speech, the accessibility bus and the terminal, no more.
bare_packages+=(orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
                xfce4-terminal xvfb xdotool dbus-x11 at-spi2-core
                python3-pyatspi)

missing_of() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
      echo "$p"
  done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_bare < <(missing_of "${bare_packages[@]}")
((${#missing[@]} + ${#missing_bare[@]})) || exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
install=($sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q)
$sudo apt-get update -q
if ((${#missing[@]})); then "${install[@]}" "${missing[@]}"; fi
if ((${#missing_bare[@]})); then
  "${install[@]}" --no-install-recommends "${missing_bare[@]}"
fi
