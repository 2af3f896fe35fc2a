# Sourced by the window play tests: starts a virtual display, then the game
# ($game) in a window on it with its data in $work/data, and sets $display,
# $xvfb, $pid and $win. Under the sanitizers, leaks are not counted here: the
# display and desktop-bus libraries that SDL loads at run time keep
# process-wide state. No audio device is needed.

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
