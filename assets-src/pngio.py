# Reads pictures into RGBA rows and writes them as plain 8-bit PNGs (RGB or RGBA, not
# interlaced, no extra chunks), so the shipped files have one exact, known format.
import struct
import subprocess
import zlib


def read(path):
    """Returns (width, height, rows) with rows a list of bytearrays of RGBA pixels.

    ImageMagick does the decoding: it is one of the asset tools anyway and far faster than
    unfiltering in Python."""
    size = subprocess.run(["convert", path, "-format", "%w %h", "info:"], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True,
                         capture_output=True).stdout
    stride = width * 4
    return width, height, [bytearray(raw[y * stride:(y + 1) * stride]) for y in range(height)]


def write(path, width, height, rows, alpha=True):
    """Writes RGBA rows as an RGBA PNG, or as RGB when alpha is False (the alpha is dropped)."""
    out = bytearray()
    for line in rows:
        out.append(0)
        if alpha:
            out += line
        else:
            rgb = bytearray(width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[0::4], line[1::4], line[2::4]
            out += rgb

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(out), 9))
                + chunk(b"IEND", b""))
