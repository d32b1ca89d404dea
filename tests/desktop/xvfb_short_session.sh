#!/usr/bin/env bash
# A short session in a real X11 window under Xvfb, about 15 s: the launch into the intro at the
# default size, the intro's ad card closing itself, pause and resume with P, and Back, all through
# xdotool as a player would. While paused the picture stands still and Back does nothing; once
# resumed, Back opens the exit dialog. Skips (status 77) when Xvfb or xdotool is missing.
# Usage: xvfb_short_session.sh RUNNER WORK
set -euo pipefail
runner=$1 work=$2
. "$(dirname "$0")/xvfb_display.sh"

# The intro asks for an interstitial 4 s in; the script's wait holds behind the card until it has
# closed, then the window plays on by hand.
printf 'expect-scene GamePlaySceneIntro\nwait 5\n' > "$work/script.txt"
start_display 1024x1024
start_runner --scene GamePlaySceneIntro --script "$work/script.txt" --seed 7
size=$(window_size)
[ "$size" = "614 921" ] || { echo "window is $size, not 614 921"; exit 1; }

wait_for '"ev":"background"' 10 && shoot card
wait_for '"ev":"foreground"' 10
sleep 0.5

exit_dialog='"timeline":"exitMenu.csb","node":"exitMenu","name":"exitIn"'
xdotool key --window "$window" p
sleep 0.5 && shoot paused-1
xdotool key --window "$window" Escape
sleep 0.5 && shoot paused-2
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
echo "launched, an ad card closed itself, paused and resumed, Back opened the exit dialog; screenshots in $work/shots"
