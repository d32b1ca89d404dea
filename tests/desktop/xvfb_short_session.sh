#!/usr/bin/env bash
# A short session in a real X11 window under Xvfb, about 15 s: the launch into the intro at the
# default size, the intro's ad card closing itself while a finger is held down, pause and resume
# with P, and Back, all through xdotool as a player would. While paused the picture stands still
# and Back does nothing; once resumed, Back opens the exit dialog. The session is recorded, and
# the recording played headless gives the window's trace again. Skips (status 77) when Xvfb or
# xdotool is missing.
# Usage: xvfb_short_session.sh RUNNER WORK
set -euo pipefail
runner=$1 work=$2
. "$(dirname "$0")/xvfb_display.sh"

# The intro asks for an interstitial 4 s in; the script's wait holds behind the card until it has
# closed, then the window plays on by hand.
printf 'expect-scene GamePlaySceneIntro\nwait 5\n' > "$work/script.txt"
start_display 1024x1024
start_runner --scene GamePlaySceneIntro --script "$work/script.txt" --seed 7 --record "$work/recorded.txt"
size=$(window_size)
[ "$size" = "614 921" ] || { echo "window is $size, not 614 921"; exit 1; }

# A finger held on the game as the card comes is cancelled as the app goes away.
wait_for '"ev":"scene","name":"GamePlaySceneIntro"' 10
read -r x y < <(xdotool getwindowgeometry "$window" | awk '/Position/ { sub(",", " ", $2); print $2 }')
xdotool mousemove $((x + 300)) $((y + 600)) mousedown 1
wait_for '"ev":"background"' 10 && shoot card
xdotool mouseup 1
wait_for '"ev":"foreground"' 10
sleep 0.5

exit_dialog='"timeline":"exitMenu.csb","node":"exitMenu","name":"exitIn"'
xdotool key --window "$window" p
sleep 1 && shoot paused-1
xdotool key --window "$window" Escape
sleep 1 && shoot paused-2
[ "$(count "$exit_dialog")" = 0 ] || { echo "Back reached the game while it was paused"; exit 1; }
if command -v compare >/dev/null; then
  differing=$(compare -metric AE "$work/shots/paused-1.png" "$work/shots/paused-2.png" null: 2>&1 || true)
  [ "$differing" = 0 ] || { echo "the paused picture moved: $differing pixels differ"; exit 1; }
fi
xdotool key --window "$window" p
sleep 0.3
xdotool key --window "$window" Escape
wait_for "$exit_dialog" 5
sleep 0.5 && shoot exit-dialog
stop_runner

# What the game saw, ad card and cancelled finger included, replays headless to the same trace.
grep -q '^background$' "$work/recorded.txt" || { echo "the recording has no ad card"; exit 1; }
"$runner" --headless --script "$work/recorded.txt" --seed 7 --window 614x921 --scene GamePlaySceneIntro \
  --data-dir "$work/replay-data" --trace "$work/replay.jsonl" >"$work/replay.log" 2>&1 ||
  { echo "the replay failed:"; cat "$work/replay.log"; exit 1; }
steady() { sed -E -e 's/,"saved":(true|false)//' -e '/"ev":"store-saved"/d' "$1"; }
if ! diff <(steady "$work/trace.jsonl") <(steady "$work/replay.jsonl") > "$work/replay.diff"; then
  echo "the recording replays to another trace:"; head -20 "$work/replay.diff"; exit 1
fi
echo "launched, an ad card closed itself over a held finger, paused and resumed, Back opened the exit dialog, the recording replayed to the same trace; screenshots in $work/shots"
