#!/usr/bin/env bash
# Wins level 1 in the real game's window by real mouse clicks on a virtual
# display: each car of the level's winning order is clicked where it stands,
# then the game is closed as a player would, and the headless driver reads the
# saved profile to see that level 2 is next.
set -euo pipefail
game=$1
playtest=$2
solution=$3
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

source "$(dirname "$0")/window_common.sh"

# The window is the 1080 x 1920 canvas at half size; the camera shows 13.5
# world units across, centred on the origin.
read -r width height < <(DISPLAY=$display xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
scale=$(python3 -c "print($width / 13.5)")
# Wait out the loading screen (the level's start is logged) and the entrance.
for _ in $(seq 300); do grep -q "LevelDisplay:1 " "$work/out.log" && break; sleep 0.1; done
sleep 3
python3 - "$solution" "$width" "$height" "$scale" >"$work/clicks" <<'PY'
import json, sys
taps = json.load(open(sys.argv[1]))["taps"]
w, h, s = float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
for t in taps:
    print(round(w / 2 + s * t["x"]), round(h / 2 - s * t["y"]))
PY
while read -r x y; do
  echo "click at $x $y"
  DISPLAY=$display xdotool mousemove --window "$win" "$x" "$y" click 1
  sleep 2
done <"$work/clicks"
# Boarding, payment and departure; the next level's start is logged.
for _ in $(seq 300); do grep -q "profile_level: 2" "$work/out.log" && break; sleep 0.1; done
sleep 1
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "game did not close"; kill "$pid"; exit 1; fi
wait "$pid" || { echo "game exited with $?"; cat "$work/out.log"; exit 1; }

state=$(printf 'wait 6\nstate\nquit\n' | "$playtest" --data-dir "$work/data" 2>/dev/null | grep '"scene"' || true)
level=$(python3 -c "import json,sys; print(json.loads(sys.argv[1])['level'])" "$state")
echo "after the window closed, the profile's level is $level"
[[ "$level" == 2 ]] || { echo "level 1 was not won by the clicks"; tail -30 "$work/out.log"; exit 1; }
echo "window win test passed"
