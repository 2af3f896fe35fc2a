#!/usr/bin/env python3
"""Prints a sed script that fills the colour placeholders of the level art from palette.json.

    tones.py PALETTE NAME     NAME is an ObjectColor member, or "mystery" for a hidden car's tones
    tones.py PALETTE --names  the colour names, one a line
"""
import json
import sys

palette = json.load(open(sys.argv[1]))
if sys.argv[2] == '--names':
    print('\n'.join(palette['colors']))
    sys.exit(0)
tones = palette['mystery'] if sys.argv[2] == 'mystery' else palette['colors'][sys.argv[2]]
for key in ('base', 'light', 'shade', 'dark'):
    print(f's/{{{{{key}}}}}/{tones[key]}/g')
