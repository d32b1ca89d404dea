#!/usr/bin/env bash
# F11 in a real X11 window under Xvfb, on a bare X server and under a window manager (openbox,
# when installed): the window covers the whole screen, the picture with it (nothing of the screen
# left black), and a second F11 gives the window back its size and place. Skips (status 77) when
# Xvfb or xdotool is missing.
# Usage: xvfb_fullscreen.sh RUNNER WORK
set -euo pipefail
runner=$1 base=$2
geometry() { xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
  /Width/ {w=$NF} /Height/ {h=$NF} END {print x, y, w, h}'; }
# settles_at X Y W H: true once the window is there (a loaded machine takes its time).
settles_at() { for _ in $(seq 50); do [ "$(geometry)" = "$*" ] && return 0; sleep 0.1; done; return 1; }
corner() { convert "$work/shots/$1.png" -format '%[pixel:p{1020,764}]' info: 2>/dev/null || echo unknown; }

managers=(none)
command -v openbox >/dev/null && managers+=(openbox)
for manager in "${managers[@]}"; do
  work=$base/$manager
  (
    . "$(dirname "$0")/xvfb_display.sh"
    start_display 1024x768
    if [ "$manager" != none ]; then
      "$manager" >"$work/manager.log" 2>&1 &
      manager_pid=$!
      trap 'cleanup; kill "$manager_pid" 2>/dev/null || true' EXIT
      sleep 1
    fi
    printf 'wait 1\n' > "$work/script.txt"
    start_runner --scene MainMenu --script "$work/script.txt" --seed 7 --window 300x450
    sleep 1
    windowed=$(geometry)
    xdotool key --window "$window" F11
    settles_at 0 0 1024 768 || { echo "$manager: fullscreen is $(geometry), not the screen"; exit 1; }
    if command -v convert >/dev/null; then
      drawn=no
      for _ in $(seq 20); do
        sleep 0.2 && shoot fullscreen
        case "$(corner fullscreen)" in srgb\(0,0,0\)|black) ;; *) drawn=yes && break ;; esac
      done
      [ "$drawn" = yes ] || { echo "$manager: the picture does not reach the screen's corner"; exit 1; }
    fi
    xdotool key --window "$window" F11
    settles_at $windowed || { echo "$manager: back from fullscreen $(geometry), not $windowed"; exit 1; }
    stop_runner
  )
  echo "fullscreen and back with window manager: $manager"
done
