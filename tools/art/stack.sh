#!/usr/bin/env bash
# Draws a car as the game composes it: each slice of assets/art/cars/stack.json, with the arrow, question
# mark and cover that assets/tables/cars.json names, turned by the heading
# (degrees, anticlockwise from straight up) and moved up the screen by its height. For looking at the art only.
#   tools/art/stack.sh BODY COLOUR STATE PX_PER_UNIT OUT_PREFIX ANGLE...
# STATE is closed, open or mystery; each angle gives OUT_PREFIX_ANGLE.png, trimmed unless KEEP_CANVAS=1
# (then the car's centre is the picture's centre). With SEATED=N an open car shows N seated guests of its colour.
set -euo pipefail
art="$(cd "$(dirname "$0")/../../assets/art" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
body=$1 colour=$2 state=$3 px=$4 prefix=$5
shift 5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tones=$colour
[ "$state" = mystery ] && tones=mystery
python3 "$here/tones.py" "$art/palette.json" "$tones" > "$work/fill.sed"
# one line a slice: file, width and height in pixels, upward shift in pixels, upright or not
python3 - "$art/cars/stack.json" "$art/../tables/cars.json" "$body" "$state" "$px" > "$work/slices" <<'PY'
import json, sys
bodies = json.load(open(sys.argv[1]))['bodies']
name, state, px = sys.argv[3], sys.argv[4], float(sys.argv[5])
body, size = bodies[name], list(bodies).index(name)
# The arrow, the question mark and the cover are the car table's, as the first heading gives them.
heading = json.load(open(sys.argv[2]))['CarDirections'][0]
collider = next(c for c in heading['colliderConfigs'] if c['carSize'] == size)
def picture(p, height, upright=False):
    return {'file': p['art'].removeprefix('art/cars/'), 'height': height, 'upright': upright,
            'size': [p['size']['x'] / p.get('pixelsPerUnit', 100), p['size']['y'] / p.get('pixelsPerUnit', 100)]}
slices = list(body[state])
if state == 'mystery':
    slices.append(picture(collider['mysteryCarDisplay'], body['coverHeight']))
if state != 'open':
    mark = heading['question'] if state == 'mystery' else heading['arrow']
    slices.append(picture(mark, collider['arrowPosition']['y'], state == 'mystery'))
for s in slices:
    print(s['file'], round(s['size'][0] * px), round(s['size'][1] * px), '%+d' % round(-s['height'] * px),
          int(s.get('upright', False)))
PY

# Each slice is drawn once; the angles only turn the pictures.
i=0
while read -r file w h dy upright; do
    sed -f "$work/fill.sed" "$art/cars/$file" | rsvg-convert -w "$w" -h "$h" -o "$work/$i.png"
    echo "$dy" > "$work/$i.dy"
    echo "$upright" > "$work/$i.up"
    i=$((i + 1))
done < "$work/slices"

seated=${SEATED:-0}
if [ "$state" = open ] && [ "$seated" -gt 0 ]; then
    sed -f "$work/fill.sed" "$art/guests/guest_sit.svg" | rsvg-convert -z "$(awk "BEGIN { print $px / 100 }")" -o "$work/sit.png"
fi

side=$(awk "BEGIN { printf \"%d\", 3.3 * $px }")
for angle in "$@"; do
    canvas="$work/canvas.png"
    convert -size "${side}x${side}" xc:none "$canvas"
    for ((k = 0; k < i; k++)); do
        offset="+0$(cat "$work/$k.dy")"
        turn=$(awk "BEGIN { print -($angle) }")
        [ "$(cat "$work/$k.up")" = 1 ] && turn=0
        convert "$work/$k.png" -background none -rotate "$turn" "$work/turned.png"
        convert "$canvas" "$work/turned.png" -gravity center -geometry "$offset" -composite "$canvas"
    done
    if [ "$state" = open ] && [ "$seated" -gt 0 ]; then
        python3 - "$art/cars/stack.json" "$body" "$angle" "$px" "$seated" > "$work/seats" <<'PY'
import json, math, sys
body = json.load(open(sys.argv[1]))['bodies'][sys.argv[2]]
a, px, count = math.radians(float(sys.argv[3])), float(sys.argv[4]), int(sys.argv[5])
lift = body['open'][-1]['height'] + 0.01
spots = []
for x, y in body['seats'][:count]:
    wx, wy = x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)
    spots.append((round(wx * px), round(-(wy + lift) * px)))
# the guests higher on the screen first, so nearer ones overlap them
for x, y in sorted(spots, key=lambda p: p[1]):
    print('%+d%+d' % (x, y))
PY
        while read -r at; do
            convert "$canvas" "$work/sit.png" -gravity center -geometry "$at" -composite "$canvas"
        done < "$work/seats"
    fi
    if [ "${KEEP_CANVAS:-0}" = 1 ]; then
        cp "$canvas" "${prefix}_${angle}.png"
    else
        convert "$canvas" -trim +repage "${prefix}_${angle}.png"
    fi
done
