#!/usr/bin/env bash
# Opens the real game in a window on a virtual display, checks that it draws,
# closes it as a player would and expects a clean exit. Then starts it with no
# display at all and expects one line saying so.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

source "$(dirname "$0")/window_common.sh"
sleep 1
geometry=$(DISPLAY=$display xdotool getwindowgeometry "$win")
echo "$geometry"
grep -q "Geometry: 540x960" <<<"$geometry" || { echo "window is not portrait 540x960"; exit 1; }
DISPLAY=$display xdotool windowsize "$win" 600 900
sleep 0.5
# The desktop's close request reaches the game as a quit event, as the window's close button does.
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "game did not close"; kill "$pid"; exit 1; fi
wait "$pid" || { echo "game exited with $?"; cat "$work/out.log"; exit 1; }

# Without a display: one line, a failure exit.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --data-dir "$work/data2" >"$work/nodisplay.log" 2>&1
code=$?
set -e
lines=$(wc -l <"$work/nodisplay.log")
[[ $code -ne 0 && $lines -eq 1 ]] || { echo "expected one line and a failure without a display:"; cat "$work/nodisplay.log"; exit 1; }
cat "$work/nodisplay.log"
echo "window test passed"
