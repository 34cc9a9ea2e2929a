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
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi
