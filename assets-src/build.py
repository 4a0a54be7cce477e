# Renders every picture of the game from its drawing and writes it in its exact shipped form.
# Usage: build.py OUT_DIR [NAME...]  (tools/make-assets.sh runs it; names limit the run).
import os
import subprocess
import sys
import tempfile

import comic
import play
import pngio
import title

# How each kind of picture must store its transparency (the game's colour keys).
OPAQUE, BLACK_KEY, BLUE_KEY, ALPHA = "opaque", "black key", "blue key", "alpha"


def finish(rows, rule):
    """Applies a picture's transparency rule to its RGBA rows in place."""
    for line in rows:
        for i in range(0, len(line), 4):
            r, g, b, a = line[i], line[i + 1], line[i + 2], line[i + 3]
            if rule == OPAQUE:
                line[i + 3] = 255
            elif a == 0:
                line[i:i + 3] = b"\0\0\0"  # no stray colour hiding under full transparency
            elif rule == BLACK_KEY and r == g == b == 0:
                line[i:i + 3] = b"\1\1\1"  # pure black would be keyed out
            elif rule == BLUE_KEY and (r, g, b) == (0, 0, 255):
                line[i + 2] = 254  # pure blue would be keyed out


def render(svg_text, size, rule, out_path, work):
    svg_path = os.path.join(work, "picture.svg")
    png_path = os.path.join(work, "picture.png")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg_text)
    subprocess.run(["rsvg-convert", "-w", str(size[0]), "-h", str(size[1]), "-o", png_path, svg_path],
                   check=True)
    width, height, rows = pngio.read(png_path)
    if (width, height) != size:
        sys.exit(f"error: {out_path} came out {width} x {height}, not {size[0]} x {size[1]}")
    finish(rows, rule)
    os.makedirs(os.path.dirname(out_path) or ".", exist_ok=True)
    pngio.write(out_path, width, height, rows, alpha=rule != OPAQUE)


def pictures():
    for name, (size, draw) in title.PICTURES.items():
        yield name, size, draw, OPAQUE if name.endswith("background.png") else ALPHA
    yield from play.pictures()
    yield "fluffycomix.png", (1024, 680), comic.drawing, OPAQUE


def main():
    out_dir, wanted = sys.argv[1], set(sys.argv[2:])
    with tempfile.TemporaryDirectory() as work:
        for name, size, draw, rule in pictures():
            if wanted and name not in wanted:
                continue
            render(draw(), size, rule, os.path.join(out_dir, name), work)
            print(f"  {name}")


if __name__ == "__main__":
    main()
