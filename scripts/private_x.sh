# The private X server of a script that takes pictures of xterm, sourced by
# it once `die` is defined: a temporary folder `work`, removed at the end
# with the X server and the xterm (`xterm_pid`, set by the script), and
# start_private_x WIDTHxHEIGHT, which starts Xvfb at that screen size on a
# display of its own and exports DISPLAY.

work=$(mktemp -d)
xvfb_pid=""
xterm_pid=""
cleanup() {
  for pid in $xterm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

start_private_x() {
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [[ -s $work/display ]] && break
    sleep 0.1
  done
  [[ -s $work/display ]] || die "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(cat "$work/display")"
}
