#!/usr/bin/env bash
# Installs the Debian packages that are missing: scripts/deps.sh --run for
# what building and running the suite needs (scripts/run.sh), and without it
# everything the tests, the benchmarks, the fuzz harnesses and the package
# check need as well (scripts/test.sh).
set -euo pipefail
for_tests=1
if [ "${1:-}" = "--run" ]; then for_tests=0; fi

# Building the programs and the course, and running them.
packages=(cmake g++ make pkg-config libncurses-dev libchafa-dev libglib2.0-dev
          libpng-dev libcups2-dev)
bare_packages=()
if ((for_tests)); then
  packages+=(libvterm-dev libgtest-dev libgmock-dev libbenchmark-dev
             cups-daemon cups-client tmux python3 python3-sympy groff-base
             dpkg-dev file)
  # clang builds CI's build without tests, and with its libFuzzer the fuzz
  # harnesses; its runtime (the sanitizers, libFuzzer) is asked for below by
  # the version that clang itself has.
  packages+=(clang)
  # The teacher's page is checked as Chromium shows it and by html5lib's
  # parser.
  packages+=(chromium python3-html5lib)
  # The character art's glyphs are asked of the fonts it is shown in
  # (xterm's misc-fixed, DejaVu Sans Mono) through fontconfig.
  packages+=(fontconfig xfonts-base fonts-dejavu-core)
  # A class logs in at once through a private sshd, with accounts the test
  # makes (useradd from passwd) and the teacher's page written as the
  # teacher (setpriv from util-linux).
  packages+=(openssh-server openssh-client passwd util-linux)
  # The printing tests send jobs to a raw queue on socket://, whose backend
  # comes with the full print server package; its recommended extras are not
  # needed.
  bare_packages+=(cups)
  # The screen-reader test runs Orca over a VTE terminal on a private X
  # display: the reader, its speech, the accessibility bus and the
  # terminal, no more.
  bare_packages+=(orca speech-dispatcher speech-dispatcher-espeak-ng
                  espeak-ng xfce4-terminal xvfb xdotool dbus-x11 at-spi2-core
                  python3-pyatspi)
fi

missing_of() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
      echo "$p"
  done
}

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
install=($sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q)
updated=0
install_missing() {  # [--no-install-recommends] package...
  local options=()
  if [ "${1:-}" = "--no-install-recommends" ]; then options=("$1"); shift; fi
  local missing
  mapfile -t missing < <(missing_of "$@")
  ((${#missing[@]})) || return 0
  if ((!updated)); then
    $sudo apt-get update -q
    updated=1
  fi
  "${install[@]}" "${options[@]}" "${missing[@]}"
}

install_missing "${packages[@]}"
if ((${#bare_packages[@]})); then
  install_missing --no-install-recommends "${bare_packages[@]}"
fi
# The runtime package carries clang's major version in its name
# (libclang-rt-14-dev on one Debian release, another number on the next).
if ((for_tests)) && command -v clang >/dev/null; then
  install_missing "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
fi
