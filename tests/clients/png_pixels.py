#!/usr/bin/env python3
"""Prints a PNG picture's size, then the colour of each pixel asked for as
#rrggbb, one a line: png_pixels.py FILE X Y [X Y ...]"""
import sys

from PIL import Image

picture = Image.open(sys.argv[1]).convert("RGB")
print(picture.width, picture.height)
points = [int(v) for v in sys.argv[2:]]
for x, y in zip(points[0::2], points[1::2]):
    print("#%02x%02x%02x" % picture.getpixel((x, y)))
