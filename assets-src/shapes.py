# Drawing pieces shared by several pictures: the flea, fur strands, SVG wrappers. Everything is
# SVG text; the flea is drawn in a 128 x 128 box facing right with its feet on row 124.
import math
import random
import re


def svg(view_w, view_h, body, defs=""):
    """A whole SVG document. The drawing is made in view units and stretched to whatever pixel
    size rsvg-convert is asked for, aspect not kept, just as the game stretches it back."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{view_w}" height="{view_h}" '
            f'viewBox="0 0 {view_w} {view_h}" preserveAspectRatio="none">\n'
            f"<defs>{defs}</defs>\n{body}\n</svg>\n")


def path_of(points):
    return "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in points)


def smooth_path(points):
    """A path through the points with quadratic curves between their midpoints."""
    d = f"M{points[0][0]:.1f},{points[0][1]:.1f}"
    for (x0, y0), (x1, y1) in zip(points[1:-1], points[2:]):
        d += f" Q{x0:.1f},{y0:.1f} {(x0 + x1) / 2:.1f},{(y0 + y1) / 2:.1f}"
    d += f" L{points[-1][0]:.1f},{points[-1][1]:.1f}"
    return d


FLEA_DEFS = """
<radialGradient id="fleaBody" cx="0.42" cy="0.3" r="0.75">
  <stop offset="0" stop-color="#b8623a"/><stop offset="0.45" stop-color="#7a3a1e"/>
  <stop offset="1" stop-color="#3e1a0c"/></radialGradient>
<radialGradient id="fleaHead" cx="0.45" cy="0.3" r="0.8">
  <stop offset="0" stop-color="#c06a40"/><stop offset="1" stop-color="#4a200e"/></radialGradient>
"""

# Leg joints per pose: hip, knee, foot, toe; "near" legs are drawn over the body.
FLEA_POSES = {
    # pushing off: legs stretched back, the front leg reaching
    "push": dict(lift=0, hind=[(40, 84), (20, 104), (6, 122), (0, 124)],
                 mid=[(64, 90), (54, 108), (46, 123), (40, 124)],
                 front=[(88, 80), (106, 92), (118, 110), (122, 116)]),
    # mid stride: feet under the body
    "stride": dict(lift=-3, hind=[(40, 82), (14, 98), (30, 122), (24, 124)],
                   mid=[(64, 88), (68, 106), (62, 123), (56, 124)],
                   front=[(88, 78), (100, 100), (100, 123), (106, 124)]),
    # reaching: legs swung forward to land
    "reach": dict(lift=-1, hind=[(40, 84), (24, 94), (46, 114), (52, 124)],
                  mid=[(64, 90), (80, 104), (80, 123), (86, 124)],
                  front=[(88, 80), (108, 98), (114, 122), (120, 124)]),
    # crouched before a jump
    "crouch": dict(lift=8, hind=[(40, 88), (12, 104), (28, 122), (20, 124)],
                   mid=[(64, 94), (56, 110), (66, 123), (60, 124)],
                   front=[(88, 84), (102, 104), (98, 123), (104, 124)]),
    # in the air: everything tucked, hind legs trailing
    "fly": dict(lift=-6, hind=[(40, 80), (18, 88), (4, 104), (-2, 110)],
                mid=[(64, 86), (58, 102), (50, 112), (44, 114)],
                front=[(88, 76), (104, 86), (116, 96), (120, 100)]),
}


def _leg(points, width, colour, outline):
    d = path_of(points)
    return (f'<path d="{d}" fill="none" stroke="{outline}" stroke-width="{width + 4}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def _far(points, dx=7, dy=-3):
    return [(x + dx, y + dy) for x, y in points]


def flea(pose, outline="#24100a"):
    """The flea as an SVG group in its 128 x 128 box. Needs FLEA_DEFS in the document."""
    p = FLEA_POSES[pose]
    lift = p["lift"]
    body_y = 62 + lift
    parts = ['<g stroke-linejoin="round">']
    # the legs of the far side, darker, behind the body
    for name, width in (("hind", 9), ("mid", 6), ("front", 6)):
        parts.append(_leg(_far(p[name]), width - 1, "#4a2212", outline))
    # antennae and the biting mouth behind the head
    parts.append(f'<path d="M98,{body_y - 14} Q104,{body_y - 34} 116,{body_y - 36}" fill="none" '
                 f'stroke="{outline}" stroke-width="4" stroke-linecap="round"/>')
    parts.append(f'<path d="M110,{body_y + 6} Q116,{body_y + 14} 114,{body_y + 24}" fill="none" '
                 f'stroke="{outline}" stroke-width="4" stroke-linecap="round"/>')
    # body: a plump, slightly tilted oval with armour plates
    parts.append(f'<ellipse cx="56" cy="{body_y}" rx="42" ry="31" transform="rotate(-8 56 {body_y})" '
                 f'fill="url(#fleaBody)" stroke="{outline}" stroke-width="4"/>')
    for i, x in enumerate((38, 54, 70)):
        parts.append(f'<path d="M{x - 4},{body_y - 28 + i * 2} Q{x + 8},{body_y} {x - 2},{body_y + 28}" '
                     f'fill="none" stroke="#3a180a" stroke-width="2.5" opacity="0.8"/>')
    # bristles along the back
    for i in range(7):
        a = math.radians(200 + i * 22)
        x0, y0 = 56 + 40 * math.cos(a), body_y + 29 * math.sin(a)
        x1, y1 = 56 + 50 * math.cos(a - 0.15), body_y + 38 * math.sin(a - 0.15)
        parts.append(f'<path d="M{x0:.1f},{y0:.1f} L{x1:.1f},{y1:.1f}" stroke="{outline}" '
                     f'stroke-width="2.5" stroke-linecap="round"/>')
    parts.append(f'<ellipse cx="46" cy="{body_y - 16}" rx="18" ry="7" transform="rotate(-14 46 {body_y - 16})" '
                 f'fill="#f3c79a" opacity="0.55"/>')
    # head with a big eye
    parts.append(f'<circle cx="96" cy="{body_y - 4}" r="17" fill="url(#fleaHead)" stroke="{outline}" '
                 f'stroke-width="4"/>')
    parts.append(f'<ellipse cx="101" cy="{body_y - 9}" rx="8" ry="9" fill="#fffaf0" stroke="{outline}" '
                 f'stroke-width="2"/>')
    parts.append(f'<circle cx="104" cy="{body_y - 8}" r="4.2" fill="#1c0c06"/>')
    parts.append(f'<circle cx="105.5" cy="{body_y - 10}" r="1.6" fill="#ffffff"/>')
    # the near legs over the body, the big jumping leg last
    parts.append(_leg(p["front"], 6, "#8a4524", outline))
    parts.append(_leg(p["mid"], 6, "#8a4524", outline))
    parts.append(_leg(p["hind"], 10, "#9a5028", outline))
    hx, hy = p["hind"][0]
    parts.append(f'<ellipse cx="{hx + 4}" cy="{hy - 2}" rx="12" ry="8" fill="#9a5028" stroke="{outline}" '
                 f'stroke-width="3"/>')
    parts.append("</g>")
    return "\n".join(parts)


def strands(rng, count, x0, x1, base_y, height, colours, width=(2, 5), lean=(-0.3, 0.3), opacity=1.0):
    """A bed of curved hairs rising from base_y; used for fur hills and the rug's pile."""
    out = []
    for _ in range(count):
        x = rng.uniform(x0, x1)
        h = rng.uniform(*height)
        bend = rng.uniform(*lean) * h
        c = rng.choice(colours)
        w = rng.uniform(*width)
        out.append(f'<path d="M{x:.1f},{base_y:.1f} Q{x + bend * 0.2:.1f},{base_y - h * 0.6:.1f} '
                   f'{x + bend:.1f},{base_y - h:.1f}" fill="none" stroke="{c}" stroke-width="{w:.1f}" '
                   f'stroke-linecap="round" opacity="{opacity}"/>')
    return "\n".join(out)


def seeded(name):
    """A random generator of its own for every picture, so a rebuild gives the same pixels."""
    return random.Random(sum(ord(ch) * (i + 1) for i, ch in enumerate(name)))


def placed(document, x, y, width, height):
    """Another picture's SVG document nested as a box of this one (for the comic's panels)."""
    head, rest = document.split(">", 1)
    head = re.sub(r' width="[^"]*" height="[^"]*"', f' x="{x}" y="{y}" width="{width}" height="{height}"', head, 1)
    return f"{head}>{rest}"
