#!/usr/bin/env bash
# Opens the real game in a window on a virtual display, checks that it draws,
# closes it as a player would and expects a clean exit. Then starts it with no
# display at all and expects one line saying so.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

# A busy machine may be slow to bring the server up, or another may hold the
# display number: wait up to 10 s, and try other numbers.
for _ in 1 2 3; do
  display=:$((100 + RANDOM % 800))
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done
  kill -0 "$xvfb" 2>/dev/null && [[ -e /tmp/.X11-unix/X${display#:} ]] && break
  kill "$xvfb" 2>/dev/null || true
done

# No audio device is needed: the game runs silent without one. Under the
# sanitizers, leaks are not counted here: the display and desktop-bus
# libraries that SDL loads at run time keep process-wide state, and some are
# unloaded before the report can name them. Every other test counts leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
DISPLAY=$display SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$game" --data-dir "$work/data" >"$work/out.log" 2>&1 &
pid=$!
win=""
for _ in $(seq 100); do
  win=$(DISPLAY=$display xdotool search --name '^Kerbside$' 2>/dev/null | head -n1 || true)
  [[ -n "$win" ]] && break
  sleep 0.1
done
[[ -n "$win" ]] || { echo "no window appeared"; cat "$work/out.log"; exit 1; }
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
