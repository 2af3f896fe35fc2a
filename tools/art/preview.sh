#!/usr/bin/env bash
# Renders contact sheets of the level art in every colour, to judge it as a player would see it:
#   tools/art/preview.sh [OUT_DIR [SHEET...]]        (default /tmp/kerbside-art, every sheet)
# cars-BODY.png (slices, then the stacked car at several headings, open and hidden), guests.png, cones.png,
# garages.png, belts.png, effects.png and lot.png (everything at play size on asphalt).
# Needs rsvg-convert, ImageMagick and python3, which only this preview uses; the game needs none of them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
art="$(cd "$here/../../assets/art" && pwd)"
out=${1:-/tmp/kerbside-art}
sheets="${*:2}"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
asphalt='#4a5568'
colours=$(python3 "$here/tones.py" "$art/palette.json" --names)
for c in $colours mystery; do
    python3 "$here/tones.py" "$art/palette.json" "$c" > "$work/$c.sed"
done

# render SVG COLOUR ZOOM PNG: the picture with its placeholders filled, at ZOOM x 100 pixels a unit
render() { sed -f "$work/$2.sed" "$1" | rsvg-convert -z "$3" -o "$4"; }

label() { convert -background none -fill white -font DejaVu-Sans-Bold -pointsize 20 label:"$1" "$2"; }

# sheet NAME ZOOM SVG...: a row per colour, a column per picture
sheet() {
    local name=$1 zoom=$2
    shift 2
    local tiles=() c f t
    for c in $colours; do
        label "$c" "$work/$name-$c-label.png"
        tiles+=("$work/$name-$c-label.png")
        for f in "$@"; do
            t="$work/$name-$c-$(basename "$(dirname "$f")")-$(basename "$f" .svg).png"
            render "$f" "$c" "$zoom" "$t"
            tiles+=("$t")
        done
    done
    montage -label "" "${tiles[@]}" -tile "$(($# + 1))x" -geometry +8+8 -background "$asphalt" "$out/$name.png"
}

cars() {
    local body=$1 dir="$art/cars/$1" c tiles=() s
    local slices=(wheels body_low body_high glass roof roof_open)
    for c in $colours; do
        "$here/stack.sh" "$body" "$c" closed 100 "$work/$body-$c-closed" 0 28 45 90 135 &
        "$here/stack.sh" "$body" "$c" open 100 "$work/$body-$c-open" 28 &
    done
    "$here/stack.sh" "$body" Grey mystery 100 "$work/$body-mystery" 0 28 90 &
    wait
    for c in $colours; do
        label "$c" "$work/$body-$c-label.png"
        tiles+=("$work/$body-$c-label.png")
        for s in "${slices[@]}"; do
            render "$dir/$s.svg" "$c" 1 "$work/$body-$c-$s.png"
            tiles+=("$work/$body-$c-$s.png")
        done
        render "$art/cars/arrow.svg" "$c" 1 "$work/$body-$c-arrow.png"
        tiles+=("$work/$body-$c-arrow.png")
        for a in 0 28 45 90 135; do tiles+=("$work/$body-$c-closed_$a.png"); done
        tiles+=("$work/$body-$c-open_28.png")
    done
    label mystery "$work/$body-m-label.png"
    render "$dir/mystery_cover.svg" mystery 1 "$work/$body-m-cover.png"
    render "$art/cars/question.svg" mystery 1 "$work/$body-m-q.png"
    tiles+=("$work/$body-m-label.png" "$work/$body-m-cover.png" "$work/$body-m-q.png")
    for a in 0 28 90; do tiles+=("$work/$body-mystery_$a.png"); done
    montage -label "" "${tiles[@]}" -tile 14x -geometry +6+6 -background "$asphalt" "$out/cars-$body.png"
}

guests() {
    local g="$art/guests"
    sheet guests 3 "$g"/guest_idle_0.svg "$g"/guest_idle_1.svg "$g"/guest_walk_{0,1,2,3}.svg "$g"/guest_sit.svg
    sheet guests-small 0.67 "$g"/guest_idle_0.svg "$g"/guest_walk_0.svg "$g"/guest_walk_2.svg "$g"/guest_sit.svg
}

cones() {
    sheet cones 2 "$art/cones/cone_horizontal.svg" "$art/cones/cone_cross.svg"
}

# lamp_at HEADING PX X Y: where the lamp picture goes on a garage picture drawn at X,Y
lamp_at() {
    python3 - "$art/garages/garages.json" "$@" <<'PY'
import json, sys
g = json.load(open(sys.argv[1]))
px, x0, y0 = float(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
w, h = g['size']
lx, ly = g['headings'][sys.argv[2]]['lamp']
ls = g['lampSize']
x = x0 + round((g['pivot'][0] * w + lx - ls[0] / 2) * px)
y = y0 + round((g['pivot'][1] * h - ly - ls[1] / 2) * px)
print('%+d%+d' % (x, y))
PY
}

# garages: a row per lamp colour, a column per heading, the lamp laid on its socket
garages() {
    local g="$art/garages" c h tiles=() at
    for h in Top TopLeft Left Right TopRight; do
        rsvg-convert "$g/garage_$h.svg" -o "$work/garage-$h.png"
    done
    for c in $colours; do
        render "$g/garage_lamp.svg" "$c" 1 "$work/lamp-$c.png"
        label "$c" "$work/garage-$c-label.png"
        tiles+=("$work/garage-$c-label.png")
        for h in Top TopLeft Left Right TopRight; do
            at=$(lamp_at "$h" 100 0 0)
            convert "$work/garage-$h.png" "$work/lamp-$c.png" -geometry "$at" -composite "$work/garage-$c-$h.png"
            tiles+=("$work/garage-$c-$h.png")
        done
    done
    montage -label "" "${tiles[@]}" -tile 6x -geometry +8+8 -background "$asphalt" "$out/garages.png"
}

belts() {
    local b="$art/belts" f
    for f in belt_segment belt_end belt_roller; do rsvg-convert -z 2 "$b/$f.svg" -o "$work/$f.png"; done
    convert "$work"/belt_segment.png "$work"/belt_segment.png "$work"/belt_segment.png "$work"/belt_end.png \
        -background "$asphalt" +append +repage "$work/belt-run.png"
    convert "$work/belt-run.png" \( "$work/belt_end.png" -flop \) +swap "$work/belt_roller.png" \
        -background "$asphalt" -gravity center +append +repage -bordercolor "$asphalt" -border 16 "$out/belts.png"
}

# effects: the fixed pictures once, the confetti in every colour
effects() {
    local e="$art/effects" f tiles=()
    for f in tap_ring hit_spark unlock_puff coin; do
        rsvg-convert -z 2 "$e/$f.svg" -o "$work/fx-$f.png"
        tiles+=("$work/fx-$f.png")
    done
    montage -label "" "${tiles[@]}" -tile 4x -geometry +12+12 -background "$asphalt" "$work/fx-fixed.png"
    sheet confetti 2 "$e"/confetti_{strip,dot,triangle,curl,star}.svg
    convert "$work/fx-fixed.png" "$out/confetti.png" -background "$asphalt" -gravity west -append +repage "$out/effects.png"
    rm "$out/confetti.png"
}

# lot: every colour of every body at play size (60 pixels across a car), turned every way, on asphalt
lot() {
    local px=67 c b i=0 args=()
    for b in Small4Slots Medium6Slots Big10Slots; do
        for c in $colours; do
            KEEP_CANVAS=1 "$here/stack.sh" "$b" "$c" closed "$px" "$work/lot-$b-$c" 0 28 45 90 135 180 225 270 315 &
        done
        KEEP_CANVAS=1 "$here/stack.sh" "$b" Grey mystery "$px" "$work/lot-$b-mystery" 0 28 &
        KEEP_CANVAS=1 "$here/stack.sh" "$b" Red open "$px" "$work/lot-$b-open" 28 &
        wait
    done
    while read -r file x y; do
        args+=("$work/$file" -geometry "+$x+$y" -composite)
    done < <(python3 - $colours <<'PY'
import random, sys
colours = sys.argv[1:]
rng = random.Random(7)
angles = [0, 28, 45, 90, 135, 180, 225, 270, 315]
cars = [(b, c) for b in ('Small4Slots', 'Medium6Slots', 'Big10Slots') for c in colours]
cars += [(b, 'mystery') for b in ('Small4Slots', 'Medium6Slots')] + [('Big10Slots', 'open'), ('Small4Slots', 'open')]
rng.shuffle(cars)
for k, (b, c) in enumerate(cars):
    col, row = k % 6, k // 6
    a = 28 if c in ('open', 'mystery') else rng.choice(angles)
    x, y = 30 + col * 150 + rng.randint(-8, 8), 20 + row * 190 + rng.randint(-8, 8)
    print(f'lot-{b}-{c}_{a}.png', x - 110 + 75, y - 110 + 95)
PY
)
    convert -size 960x1180 "xc:$asphalt" "${args[@]}" "$out/lot.png"
}

# street: the rest at play size: the guest queue on its pavement, parked cars with guests aboard,
# cones, garages and a belt
street() {
    local px=67 z=0.67 c k=0 args=() h
    local g="$art/guests"
    for c in $colours; do
        render "$g/guest_idle_0.svg" "$c" $z "$work/st-idle-$c.png"
        render "$g/guest_walk_0.svg" "$c" $z "$work/st-walk-$c.png"
        render "$art/cones/cone_horizontal.svg" "$c" $z "$work/st-coneh-$c.png"
        render "$art/cones/cone_cross.svg" "$c" $z "$work/st-conex-$c.png"
        render "$art/garages/garage_lamp.svg" "$c" $z "$work/st-lamp-$c.png"
    done
    local parked=(Red:Small4Slots:3 Blue:Big10Slots:7 Yellow:Medium6Slots:6 Violet:Small4Slots:4 Cyan:Medium6Slots:2 Black:Small4Slots:1 Grey:Medium6Slots:4)
    for p in "${parked[@]}"; do
        IFS=: read -r c b k <<< "$p"
        SEATED=$k KEEP_CANVAS=1 "$here/stack.sh" "$b" "$c" open $px "$work/st-park-$c" 28.264 &
    done
    wait
    # pavement and queue
    args+=(-fill '#efe4cf' -draw 'rectangle 0,0 960,150' -fill '#d8c9ae' -draw 'rectangle 0,150 960,160')
    k=0
    for c in $colours; do
        args+=("$work/st-idle-$c.png" -geometry "+$((40 + k * 88))+20" -composite)
        args+=(\( "$work/st-walk-$c.png" -flop \) -geometry "+$((84 + k * 88))+84" -composite)
        k=$((k + 1))
    done
    # parking spaces with parked cars
    k=0
    for p in "${parked[@]}"; do
        IFS=: read -r c b _ <<< "$p"
        args+=("$work/st-park-${c}_28.264.png" -geometry "+$((-60 + k * 128))+170" -composite)
        k=$((k + 1))
    done
    # cones
    k=0
    for c in $colours; do
        if [ $((k % 2)) = 0 ]; then
            args+=("$work/st-coneh-$c.png" -geometry "+$((20 + k * 92))+$((470 + (k % 4) * 10))" -composite)
        else
            args+=("$work/st-conex-$c.png" -geometry "+$((30 + k * 92))+$((440 + (k % 4) * 10))" -composite)
        fi
        k=$((k + 1))
    done
    # garages, each lamp in another colour
    k=0
    for h in Top TopLeft Left Right TopRight; do
        rsvg-convert -z $z "$art/garages/garage_$h.svg" -o "$work/st-garage-$h.png"
        c=$(echo $colours | cut -d' ' -f$((k * 2 + 1)))
        at=$(lamp_at "$h" $px $((30 + k * 185)) 560)
        args+=("$work/st-garage-$h.png" -geometry "+$((30 + k * 185))+560" -composite "$work/st-lamp-$c.png" -geometry "$at" -composite)
        k=$((k + 1))
    done
    # a belt carrying a car
    for f in belt_segment belt_end; do rsvg-convert -z $z "$art/belts/$f.svg" -o "$work/st-$f.png"; done
    KEEP_CANVAS=1 "$here/stack.sh" Medium6Slots Orange closed $px "$work/st-belt-car" 0
    convert "$work/st-belt_end.png" -flop "$work/st-belt_start.png"
    args+=("$work/st-belt_start.png" -geometry +40+770 -composite)
    for k in 0 1 2 3 4 5 6 7 8 9 10 11; do
        args+=("$work/st-belt_segment.png" -geometry "+$((67 + k * 67))+770" -composite)
    done
    args+=("$work/st-belt_end.png" -geometry "+$((67 + 12 * 67))+770" -composite)
    args+=("$work/st-belt-car_0.png" -geometry "+$((300 - 110))+$((810 - 110))" -composite)
    convert -size 960x900 "xc:$asphalt" "${args[@]}" "$out/street.png"
}

for sheet in ${sheets:-cars guests cones garages belts effects lot street}; do
    case $sheet in
    cars) for body in Small4Slots Medium6Slots Big10Slots; do cars "$body"; done ;;
    *) "$sheet" ;;
    esac
done
echo "sheets in $out"
