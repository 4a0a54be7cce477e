#!/usr/bin/env python3
"""Reads screenshots (PPM/PNG via ImageMagick's convert) and answers the e2e tests' questions."""
import subprocess
import sys


def load(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    # P6\n<w> <h>\n255\n<bytes>
    parts = data.split(b"\n", 3)
    w, h = map(int, parts[1].split())
    return w, h, parts[3]


def region(img, x, y, w, h):
    width, height, px = img
    for yy in range(max(0, y), min(height, y + h)):
        row = yy * width * 3
        for xx in range(max(0, x), min(width, x + w)):
            i = row + xx * 3
            yield px[i], px[i + 1], px[i + 2]


def distinct(img, x, y, w, h):
    return len(set(region(img, x, y, w, h)))


def changed(a, b, x, y, w, h):
    return sum(1 for p, q in zip(region(a, x, y, w, h), region(b, x, y, w, h)) if p != q)


def reddish(img, x, y, w, h):
    # The banner's text colour (213, 0, 0) with its anti-aliased edges.
    return sum(1 for r, g, b in region(img, x, y, w, h) if r > 120 and g < 40 and b < 40)


def near(img, x, y, w, h, r, g, b, tol=8):
    return sum(1 for p in region(img, x, y, w, h) if max(abs(p[0] - r), abs(p[1] - g), abs(p[2] - b)) <= tol)


def main():
    cmd, args = sys.argv[1], sys.argv[2:]
    if cmd == "distinct":  # file x y w h -> number of distinct colours
        print(distinct(load(args[0]), *map(int, args[1:5])))
    elif cmd == "changed":  # a b x y w h -> number of differing pixels
        print(changed(load(args[0]), load(args[1]), *map(int, args[2:6])))
    elif cmd == "reddish":  # file x y w h -> number of banner-red pixels
        print(reddish(load(args[0]), *map(int, args[1:5])))
    elif cmd == "near":  # file x y w h r g b -> number of pixels close to that colour
        print(near(load(args[0]), *map(int, args[1:8])))
    else:
        sys.exit("unknown check " + cmd)


if __name__ == "__main__":
    main()
