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

# Where the world shows in the window: the camera fits the puzzle between the
# display's bands, so the headless game at the window's size, on a new data
# folder of its own, shows it alike. Its parking spaces, whose world places are
# fixed (x from -5.1 in steps of 1.45, y 5.9), give the scale and the origin.
read -r width height < <(DISPLAY=$display xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
printf 'wait 8\nstate\nquit\n' | "$playtest" --data-dir "$work/probe" --size "${width}x${height}" 2>/dev/null |
  grep '"scene"' >"$work/probe.json"
# Wait out the loading screen (the level's start is logged) and the entrance.
for _ in $(seq 300); do grep -q "LevelDisplay:1 " "$work/out.log" && break; sleep 0.1; done
sleep 3
python3 - "$solution" "$work/probe.json" >"$work/clicks" <<'PY'
import json, sys
taps = json.load(open(sys.argv[1]))["taps"]
spaces = {s["name"]: s for s in json.load(open(sys.argv[2]))["spaces"]}
a, b = spaces["ParkingSpace2"], spaces["ParkingSpace8"]
s = (b["x"] - a["x"]) / (6 * 1.45)
ox, oy = a["x"] + 3.65 * s, a["y"] + 5.9 * s
for t in taps:
    print(round(ox + s * t["x"]), round(oy - s * t["y"]))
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
