# Sourced by the window sessions: a virtual X display of its own, the runner started in it, and
# what the sessions look at (screenshots, trace counts). Leaves everything it started ended on exit.
# Needs `work` set; skips (status 77) when Xvfb or xdotool is missing.
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
rm -rf "$work" && mkdir -p "$work/shots"

xvfb="" runner_pid=""
cleanup() {
  [ -n "$runner_pid" ] && kill "$runner_pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

# start_display WxH: an Xvfb screen that size; DISPLAY names it.
start_display() {
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
}

# start_runner ARGS...: the runner in the display, its trace in $work/trace.jsonl; `window` is its
# window, found by its title once it shows.
start_runner() {
  "$runner" --data-dir "$work/data" --trace "$work/trace.jsonl" "$@" >"$work/runner.log" 2>&1 &
  runner_pid=$!
  window=$(xdotool search --sync --onlyvisible --name '^bobbinfair$' | head -1)
}

window_size() { xdotool getwindowgeometry "$window" | awk '/Geometry/ { sub("x", " ", $2); print $2 }'; }

shoot() { command -v import >/dev/null && import -window root "$work/shots/$1.png" 2>/dev/null || true; }

count() { grep -c "$1" "$work/trace.jsonl" 2>/dev/null || true; }

# wait_for PATTERN [SECONDS]: until the trace has a line matching PATTERN; fails after SECONDS (10).
wait_for() {
  for _ in $(seq $((${2:-10} * 10))); do
    [ "$(count "$1")" -ge 1 ] && return 0
    kill -0 "$runner_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "the trace never had $1:"; cat "$work/runner.log"; exit 1
}

# stop_runner: closed as a desktop closes it (SIGTERM is SDL's quit); fails unless it ended well.
stop_runner() {
  kill -TERM "$runner_pid" 2>/dev/null || true
  local status=0
  wait "$runner_pid" || status=$?
  runner_pid=""
  [ "$status" = 0 ] || { echo "the run failed (status $status):"; cat "$work/runner.log"; exit 1; }
}
