#!/usr/bin/env bash
# The game in a real X11 window under Xvfb, played from the launch to the first customer with the
# default ad cards (they close themselves), and never a click on a card. xdotool finds the window
# by its title, pauses and resumes it with P as a player would, and screenshots are taken along
# the way. Real time, about 4.5 minutes: `make test-window` runs it. Skips (status 77) when Xvfb
# or xdotool is missing.
# Usage: xvfb_session.sh RUNNER WALKTHROUGH WORK
set -euo pipefail
runner=$1 walkthrough=$2 work=$3
. "$(dirname "$0")/xvfb_display.sh"

# The walkthrough up to the mother's scene, the first customer.
sed -n '1,/^expect-scene GamePlayScene3/p' "$walkthrough" > "$work/to_first_customer.txt"
grep -q '^expect-scene GamePlayScene3' "$work/to_first_customer.txt"

start_display 1024x1024
start_runner --script "$work/to_first_customer.txt" --seed 7
# The default size: the largest 2:3 window within 90% of the screen's 1024 rows.
size=$(window_size)
[ "$size" = "614 921" ] || { echo "window is $size, not 614 921"; exit 1; }

sleep 3 && shoot menu
# P pauses and resumes; the walkthrough's timing is the game's, so it plays on unharmed.
xdotool key --window "$window" p && sleep 0.5 && shoot paused && xdotool key --window "$window" p

# The cards come and close themselves while the run goes on; screenshots every few seconds. Once
# the script has reached the mother the window plays on by hand and is closed; a script that
# failed would have ended the run by itself.
shot=0
arrived='"ev":"scene","name":"GamePlayScene3"'
while kill -0 "$runner_pid" 2>/dev/null && [ "$(count "$arrived")" = 0 ]; do
  sleep 4
  shot=$((shot + 1))
  shoot "$(printf 'play-%02d' $shot)"
done
sleep 2 && shoot first-customer
# An ad card may have come up as the mother arrived: it closes itself after its countdown, so the
# window is closed once every card has gone (within 10 s), not in the middle of one.
for _ in $(seq 50); do [ "$(count '"ev":"background"')" = "$(count '"ev":"foreground"')" ] && break; sleep 0.2; done
stop_runner

cards=$(count '"ev":"background"') backs=$(count '"ev":"foreground"')
[ "$cards" -ge 1 ] && [ "$cards" = "$backs" ] || { echo "expected ad cards that closed: $cards away, $backs back"; exit 1; }
echo "reached the first customer through $cards ad cards, none clicked; screenshots in $work/shots"
