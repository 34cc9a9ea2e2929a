#!/usr/bin/env bash
# The load of a class on one server, as root:
#
#   bench/class_load.sh [BUILD] [students] [questions] [think ms] [page ms]
#
# Builds the suite and the benchmark in BUILD (default build/), then runs a
# class of student accounts (30 by default) through SSH logins to a private
# sshd on a loopback port, each taking the test (60 questions, 200 ms to
# think over each), while their teacher writes the class's page (every 2000
# ms) and the page is read as fast as it can be. It prints how long a key
# takes to bring the next question, how long the page takes, how often it
# was read, and the largest error of a student's clock; the accounts are
# removed at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
[ "$(id -u)" -eq 0 ] || { echo "class_load.sh: run as root (accounts are made)" >&2; exit 77; }
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target class_load_bench >/dev/null
exec "$build/bin/class_load_bench" "$@"
