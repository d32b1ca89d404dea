#!/usr/bin/env bash
# The game in a real X11 window under Xvfb, played from the launch to the first customer with the
# default ad cards (they close themselves), and never a click on a card. xdotool finds the window
# by its title, pauses and resumes it with P as a player would, and screenshots are taken along
# the way. Skips (status 77) when Xvfb or xdotool is missing.
# Usage: xvfb_session.sh RUNNER WALKTHROUGH WORK
set -euo pipefail
runner=$1 walkthrough=$2 work=$3
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
rm -rf "$work" && mkdir -p "$work/shots"

# The walkthrough up to the mother's scene, the first customer.
sed -n '1,/^expect-scene GamePlayScene3/p' "$walkthrough" > "$work/to_first_customer.txt"
grep -q '^expect-scene GamePlayScene3' "$work/to_first_customer.txt"

Xvfb -displayfd 3 -screen 0 1024x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
runner_pid=""
cleanup() {
  [ -n "$runner_pid" ] && kill "$runner_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
shoot() { command -v import >/dev/null && import -window root "$work/shots/$1.png" 2>/dev/null || true; }

"$runner" --script "$work/to_first_customer.txt" --seed 7 --data-dir "$work/data" --trace "$work/trace.jsonl" \
  >"$work/runner.log" 2>&1 &
runner_pid=$!

window=$(xdotool search --sync --onlyvisible --name '^bobbinfair$' | head -1)
read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
# The default size: the largest 2:3 window within 90% of the screen's 1024 rows.
[ "$width" = 614 ] && [ "$height" = 921 ] || { echo "window is ${width}x${height}, not 614x921"; exit 1; }

sleep 3 && shoot menu
# P pauses and resumes; the walkthrough's timing is the game's, so it plays on unharmed.
xdotool key --window "$window" p && sleep 0.5 && shoot paused && xdotool key --window "$window" p

# The cards come and close themselves while the run goes on; screenshots every few seconds. Once
# the script has reached the mother the window plays on by hand: it is closed as a desktop does
# (SIGTERM is SDL's quit), and a script that failed would have ended the run by itself.
shot=0
arrived='"ev":"scene","name":"GamePlayScene3"'
while kill -0 "$runner_pid" 2>/dev/null && ! grep -q "$arrived" "$work/trace.jsonl" 2>/dev/null; do
  sleep 4
  shot=$((shot + 1))
  shoot "$(printf 'play-%02d' $shot)"
done
sleep 2 && shoot first-customer
# An ad card may have come up as the mother arrived: it closes itself after its countdown, so the
# window is closed once every card has gone (within 10 s), not in the middle of one.
count() { grep -c "\"ev\":\"$1\"" "$work/trace.jsonl" || true; }
for _ in $(seq 50); do [ "$(count background)" = "$(count foreground)" ] && break; sleep 0.2; done
kill -TERM "$runner_pid" 2>/dev/null || true
wait "$runner_pid" && status=0 || status=$?
runner_pid=""
[ "$status" = 0 ] || { echo "the run failed (status $status):"; cat "$work/runner.log"; exit 1; }

cards=$(grep -c '"ev":"background"' "$work/trace.jsonl" || true)
backs=$(grep -c '"ev":"foreground"' "$work/trace.jsonl" || true)
[ "$cards" -ge 1 ] && [ "$cards" = "$backs" ] || { echo "expected ad cards that closed: $cards away, $backs back"; exit 1; }
echo "reached the first customer through $cards ad cards, none clicked; screenshots in $work/shots"
