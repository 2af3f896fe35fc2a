#!/usr/bin/env bash
# Looks at the scenery and the interface kit as a player would see them.
#
# Composes the play scene's layers at their world positions (from
# assets/art/scenery/scenery.json) into a 1080 x 1920 picture at 80 px a world
# unit, x_px = 540 + 80 x and y_px = 960 - 80 y, with stand-in cars and guests
# and a mock of the head-up display: one picture per theme, plus the tallest
# (9:21) and widest (3:4) screen shapes. Then lays the interface kit out on a
# contact sheet, with a sample pop-up and buttons stretched by the nine-slice
# borders of assets/art/ui/kit.json, and the loading screen.
#
# A looking aid only, never part of the build. Needs rsvg-convert (Debian's
# librsvg2-bin), jq and the M PLUS 2 font.
#
#   tools/art/preview_scene.sh [OUTPUT_FOLDER]      (default /tmp/kerbside-preview)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
art=$root/assets/art
scenery=$art/scenery/scenery.json
kit=$art/ui/kit.json
out=${1:-/tmp/kerbside-preview}
mkdir -p "$out"

for tool in rsvg-convert jq awk; do
    command -v "$tool" >/dev/null || { echo "preview_scene: $tool is missing" >&2; exit 1; }
done

font="'M PLUS 2', sans-serif"  # librsvg finds the family only with a generic one after it
outline="#1f2430"

calc() { awk "BEGIN { print $1 }"; }

# An SVG file as a data address, so one composed document can hold them all.
data_uri() { printf 'data:image/svg+xml;base64,%s' "$(base64 -w0 "$1")"; }

# <defs> entries for every scenery sprite, each image offset so that its pivot
# sits at the origin (y down, 100 px a unit).
scenery_defs() {
    local name file w h px py
    while read -r name file w h px py; do
        printf '<image id="%s" x="%s" y="%s" width="%s" height="%s" href="%s"/>\n' "$name" \
            "$(calc "-($w) * $px")" "$(calc "-($h) * (1 - $py)")" "$w" "$h" "$(data_uri "$root/assets/$file")"
    done < <(jq -r '.sprites | to_entries[] | "\(.key) \(.value.art) \(.value.size[0]) \(.value.size[1]) \(.value.pivot[0]) \(.value.pivot[1])"' "$scenery")
}

# The interface art as <defs> images at native size, top left at the origin.
kit_defs() {
    local name w h
    while read -r name w h; do
        printf '<image id="ui_%s" width="%s" height="%s" href="%s"/>\n' "$name" "$w" "$h" \
            "$(data_uri "$art/ui/$name.svg")"
    done < <(jq -r '.sprites | to_entries[] | "\(.key) \(.value.size[0]) \(.value.size[1])"' "$kit")
}

# One interface sprite drawn into a rectangle, nine-sliced when kit.json gives
# it borders: nine nested viewports, each showing one part of the art.
#   ui NAME X Y WIDTH HEIGHT
ui() {
    jq -r --arg n "$1" --argjson x "$2" --argjson y "$3" --argjson w "$4" --argjson h "$5" '
        .sprites[$n] as $s | $s.size[0] as $sw | $s.size[1] as $sh
        | ($s.border // [0, 0, 0, 0]) as $b
        | [0, $b[0], $sw - $b[2], $sw] as $cx | [0, $b[3], $sh - $b[1], $sh] as $cy
        | [$x, $x + $b[0], $x + $w - $b[2], $x + $w] as $dx | [$y, $y + $b[3], $y + $h - $b[1], $y + $h] as $dy
        | [range(3) as $i | range(3) as $j
           | select(($cx[$i + 1] - $cx[$i]) > 0 and ($cy[$j + 1] - $cy[$j]) > 0)
           | "<svg x=\"\($dx[$i])\" y=\"\($dy[$j])\" width=\"\($dx[$i + 1] - $dx[$i])\" height=\"\($dy[$j + 1] - $dy[$j])\" viewBox=\"\($cx[$i]) \($cy[$j]) \($cx[$i + 1] - $cx[$i]) \($cy[$j + 1] - $cy[$j])\" preserveAspectRatio=\"none\"><use href=\"#ui_\($n)\"/></svg>"]
        | join("")' "$kit"
}

# A sprite shown in part, wiped from the left as a horizontal fill amount does.
#   ui_fill NAME X Y WIDTH HEIGHT AMOUNT
ui_fill() {
    local w
    w=$(calc "$4 * $6")
    printf '<svg x="%s" y="%s" width="%s" height="%s" viewBox="0 0 %s %s">%s</svg>\n' "$2" "$3" "$w" "$5" "$w" "$5" \
        "$(ui "$1" 0 0 "$4" "$5")"
}

# Heavy outlined type, as the game draws its labels.
#   label TEXT X Y SIZE [FILL] [ANCHOR]
label() {
    printf '<text x="%s" y="%s" font-family="%s" font-weight="900" font-size="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke" text-anchor="%s">%s</text>\n' \
        "$2" "$3" "$font" "$4" "${5:-#ffffff}" "$outline" "$(calc "$4 * 0.16")" "${6:-middle}" "$1"
}

# Stand-in cars and guests, so that the ground can be judged under the pieces
# it carries: the palette's colours on simple toy shapes.
tone() { jq -r --arg c "$1" --arg k "$2" '.colors[$c][$k]' "$art/palette.json"; }

car() { # colour x y heading length; 0.9 wide, heading n turned n x 45 degrees anticlockwise
    local base light dark half
    base=$(tone "$1" base) light=$(tone "$1" light) dark=$(tone "$1" dark)
    half=$(calc "$5 * 50")
    printf '<g transform="translate(%s %s) rotate(%s)">' "$(calc "$2 * 100")" "$(calc "-($3) * 100")" "$(calc "-($4) * 45")"
    printf '<rect x="-45" y="-%s" width="90" height="%s" rx="16" fill="#000" opacity="0.3" transform="translate(5 9)"/>' \
        "$half" "$(calc "2 * $half")"
    printf '<rect x="-45" y="-%s" width="90" height="%s" rx="16" fill="%s" stroke="%s" stroke-width="5"/>' \
        "$half" "$(calc "2 * $half")" "$base" "$outline"
    printf '<rect x="-32" y="%s" width="64" height="%s" rx="12" fill="%s"/>' \
        "$(calc "22 - $half")" "$(calc "2 * $half - 44")" "$light"
    printf '<path d="M0 -22 L20 2 H8 V20 H-8 V2 H-20 Z" fill="#fff" stroke="%s" stroke-width="4" stroke-linejoin="round"/></g>\n' "$dark"
}

guest() { # colour x y
    local base dark
    base=$(tone "$1" base) dark=$(tone "$1" dark)
    printf '<g transform="translate(%s %s)"><ellipse cy="4" rx="20" ry="8" fill="#000" opacity="0.2"/>' \
        "$(calc "$2 * 100")" "$(calc "-($3) * 100")"
    printf '<rect x="-15" y="-34" width="30" height="36" rx="13" fill="%s" stroke="%s" stroke-width="4"/>' "$base" "$dark"
    printf '<circle cy="-46" r="14" fill="%s" stroke="%s" stroke-width="4"/></g>\n' "$base" "$dark"
}

pieces() {
    local colours=(Red Blue Yellow Green Pink Violet Orange Cyan Grey Black)
    local i=0 x y
    for y in 9.35 8.45; do
        for x in -3.4 -2.75 -2.1 -1.45 -0.8 -0.15 0.5 1.15 1.8 2.45 3.1 3.75 4.4 5.05 5.7 6.35; do
            guest "${colours[$((i / 3 % 8))]}" "$x" "$y"
            i=$((i + 1))
        done
    done
    car Red -3.65 5.9 0.628 2.7 # parked, turned with its space
    car Yellow -2.2 5.9 0.628 1.4
    car Green 3.4 3.6 2 1.9 # on the front road
    car Cyan -3.4 1.6 3 1.4
    car Red 0.2 1.4 5 1.9
    car Blue 3.0 1.0 5 1.4
    car Pink -1.6 0.2 7 1.9
    car Violet 1.3 -0.9 3 1.4
    car Orange 3.8 -1.4 1 1.9
    car Grey -3.9 -1.8 1 1.4
    car Black -1.0 -2.6 0 1.4
    car Cyan 0.9 -3.4 1 2.7
    car Yellow 3.6 -4.1 0 1.4
    car Violet -3.2 -4.6 5 1.4
    car Pink -1.0 -5.7 7 1.9
    car Blue 2.3 -6.1 2 1.4
    car Green 4.2 -6.5 4 1.4
    car Orange -4.3 -6.6 6 1.4
}

# The play scene of a theme in a view WIDTH x HEIGHT world units, 80 px a unit.
scene() {
    local theme=$1 vw=$2 vh=$3 file=$4
    local y0
    y0=$(calc "-($vh) * 50")
    {
        printf '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s %s %s %s">\n' \
            "$(calc "$vw * 80")" "$(calc "$vh * 80")" "$(calc "-($vw) * 50")" "$y0" "$(calc "$vw * 100")" "$(calc "$vh * 100")"
        echo '<rect x="-2000" y="-2000" width="4000" height="4000" fill="#202020"/>'
        echo '<defs>'
        scenery_defs
        kit_defs
        echo '</defs>'
        # ground, layers, the spaces (the VIP one, four open, three locked), the
        # sign, then the decorations from the back
        jq -r --arg t "$theme" '
            def at($p; $r): "translate(\($p[0] * 100) \(-$p[1] * 100))" + (if $r != 0 then " rotate(\($r))" else "" end);
            def put($s; $p; $r): "<use href=\"#\($s)\" transform=\"\(at($p; $r))\"/>";
            .themes[$t] as $th
            | put($th.ground; [0, 0]; 0),
              (.layers[] | put(.sprite; .position; 0)),
              ([range(8)] | .[] as $i
                | put(if $i == 0 then "space_vip" elif $i < 5 then "space_open" else "space_locked" end;
                      [-5.1 + 1.45 * $i, 5.9]; -28.264)),
              put(.countSign.sprite; .countSign.position; 0),
              (.decorations | sort_by(-.position[1])[] | put($th[.kind]; .position; 0))
        ' "$scenery"
        pieces
        # the guest count on its plate
        jq -r '.countSign | "\((.position[0] + .plate.center[0]) * 100) \(-(.position[1] + .plate.center[1]) * 100)"' "$scenery" |
            { read -r cx cy; label 186 "$cx" "$(calc "$cy + 20")" 58; }
        hud "$vh" "$y0"
        echo '</svg>'
    } >"$out/$file.svg"
    rsvg-convert "$out/$file.svg" -o "$out/$file.png"
    echo "$out/$file.png"
}

# A mock of the head-up display: the top bar on the top edge and the boosters
# on the bottom edge, in layout pixels (1.25 world pixels each).
hud() {
    local vh=$1 y0=$2
    {
        printf '<g transform="translate(0 %s) scale(1.25)">\n' "$y0"
        ui icon_settings -510 14 112 118
        ui icon_replay -388 14 112 118
        label "Level 24" 0 96 64
        ui coin_counter 250 26 270 84
        ui coin 222 14 104 104
        label "1,240" 400 88 48
        echo '</g>'
        printf '<g transform="translate(0 %s) scale(1.25)">\n' "$(calc "$vh * 50")"
        local b=0 name
        for name in sort:blue:Sort shuffle:purple:Shuffle vip:orange:VIP; do
            IFS=: read -r icon colour text <<<"$name"
            local bx=$((-330 + b * 230))
            ui "button_$colour" "$bx" -240 200 190
            ui "booster_$icon" $((bx + 20)) -232 160 128
            label "$text" $((bx + 100)) -78 44
            b=$((b + 1))
        done
        echo '</g>'
    }
}

# Every interface sprite at its native size, named, on a neutral ground, in
# rows that wrap at 2000 px.
contact_sheet() {
    local body
    body=$(jq -r '
        [.sprites | to_entries[] | select(.key != "loading_background")
         | {name: .key, w: .value.size[0], h: .value.size[1]}]
        | reduce .[] as $s ({x: 40, y: 40, row: 0, out: []};
            (if .x + $s.w > 2000 then {x: 40, y: (.y + .row + 90), row: 0, out: .out} else . end)
            | .out += ["<use href=\"#ui_\($s.name)\" transform=\"translate(\(.x) \(.y))\"/>",
                       "<text x=\"\(.x + $s.w / 2)\" y=\"\(.y + $s.h + 40)\" text-anchor=\"middle\" font-size=\"26\">\($s.name)</text>"]
            | .x += $s.w + 60 | .row = ([.row, $s.h] | max))
        | "\(.y + .row + 100) " + (.out | join("\n"))' "$kit")
    {
        printf '<svg xmlns="http://www.w3.org/2000/svg" width="2040" height="%s">\n' "${body%% *}"
        printf '<rect width="100%%" height="100%%" fill="#7fa7d6"/>\n<defs>\n'
        kit_defs
        printf '</defs>\n<g font-family="%s" font-weight="700" fill="%s">\n%s\n</g>\n</svg>\n' "$font" "$outline" "${body#* }"
    } >"$out/kit_sheet.svg"
    rsvg-convert "$out/kit_sheet.svg" -o "$out/kit_sheet.png"
    echo "$out/kit_sheet.png"
}

# A pop-up and buttons stretched well away from their native sizes, so that the
# nine-slice borders are put to the test, and the loading screen.
sample_screens() {
    {
        echo '<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 1080 1920">'
        echo '<defs>'
        kit_defs
        echo '</defs>'
        echo '<rect width="1080" height="1920" fill="#5fae4a"/>'
        echo '<rect width="1080" height="1920" fill="#0b1020" opacity="0.55"/>'
        ui card 90 330 900 1040
        ui ribbon 150 280 780 150
        label "Shuffle" 540 382 72
        ui booster_shuffle 340 520 400 320
        ui icon_close 868 296 124 130
        ui button_green 180 980 720 160
        ui coin 250 1006 100 100
        label "Buy 120" 590 1088 62
        ui button_purple 180 1170 720 160
        ui ad 250 1196 110 100
        label "Watch" 590 1278 62
        ui pill 240 1476 600 104
        label "Not enough coin" 540 1544 44
        ui button_red 90 1640 280 130
        ui button_red_pressed 400 1640 280 130
        ui button_grey 710 1640 280 130
        label "Off" 230 1722 50
        label "Press" 540 1738 50
        label "Grey" 850 1722 50
        echo '</svg>'
    } >"$out/popup.svg"
    rsvg-convert "$out/popup.svg" -o "$out/popup.png"
    echo "$out/popup.png"
    {
        echo '<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 1080 1920">'
        echo '<defs>'
        kit_defs
        echo '</defs>'
        ui loading_background 0 0 1080 1920
        ui logo 90 230 900 420
        label "Kerbside" 540 528 140
        ui bar_back 140 1640 800 84
        ui_fill bar_fill 160 1654 760 56 0.72
        label "Loading..." 540 1610 48
        echo '</svg>'
    } >"$out/loading.svg"
    rsvg-convert "$out/loading.svg" -o "$out/loading.png"
    echo "$out/loading.png"
}

scene Default 13.5 24 scene_default
scene Beach 13.5 24 scene_beach
scene Halloween 13.5 24 scene_halloween
scene Default 13.5 31.5 scene_default_9x21
scene Default 18 24 scene_default_3x4
contact_sheet
sample_screens
