# The title screen's five pictures. Each is drawn in the units of the box it fills on a
# 1920 x 1080 screen (background 1920 x 1080, static 384 x 360, sprite 480 x 360) and rendered
# stretched to its stored pixel size, so it looks right when the screen stretches it back.
import math

import shapes

BACKGROUND_DEFS = """
<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#fff4dc"/><stop offset="0.55" stop-color="#fbd9a4"/>
  <stop offset="1" stop-color="#eda765"/></linearGradient>
<radialGradient id="sun" cx="0.5" cy="0.5" r="0.5">
  <stop offset="0" stop-color="#fffbe8" stop-opacity="0.95"/>
  <stop offset="1" stop-color="#fff1c8" stop-opacity="0"/></radialGradient>
<linearGradient id="dogFur" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#e7ac5c"/><stop offset="1" stop-color="#a9652c"/></linearGradient>
<linearGradient id="rug" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#b5352c"/><stop offset="1" stop-color="#7a1a18"/></linearGradient>
<filter id="soft" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="3"/></filter>
<filter id="shadow" x="-10%" y="-10%" width="120%" height="130%"><feGaussianBlur stdDeviation="14"/></filter>
"""


def _dog(rng):
    """A big sleeping dog lying across the right half, head on its paws."""
    out = ['<ellipse cx="1420" cy="905" rx="560" ry="60" fill="#6a1814" opacity="0.45" filter="url(#shadow)"/>']
    # tail curling round in front of the body
    out.append('<path d="M960,860 Q880,760 960,690 Q1000,660 1010,700 Q960,760 1030,850 Z" '
               'fill="url(#dogFur)" stroke="#7a4218" stroke-width="6"/>')
    # body, a long loaf of fur
    out.append('<path d="M1000,880 Q990,620 1200,540 Q1420,470 1620,560 Q1760,620 1780,760 L1790,890 Z" '
               'fill="url(#dogFur)" stroke="#7a4218" stroke-width="6"/>')
    # locks of fur laid along the back
    for _ in range(70):
        x, y = rng.uniform(1080, 1700), rng.uniform(580, 820)
        if (x - 1390) ** 2 / 340 ** 2 + (y - 760) ** 2 / 230 ** 2 < 1:
            out.append(f'<path d="M{x:.0f},{y:.0f} q30,-14 60,4" fill="none" stroke="#b8773a" stroke-width="4" '
                       'stroke-linecap="round" opacity="0.6"/>')
    out.append(shapes.strands(rng, 140, 1040, 1760, 880, (40, 120), ["#c98a44", "#f0bd72", "#b8773a"],
                              width=(3, 7), lean=(-0.5, 0.1), opacity=0.7))
    # head resting on the front paws
    out.append('<path d="M1600,880 Q1560,700 1700,640 Q1850,600 1910,700 Q1960,800 1900,880 Z" '
               'fill="#dca25a" stroke="#7a4218" stroke-width="6"/>')
    out.append('<ellipse cx="1780" cy="880" rx="150" ry="34" fill="#e9b46a" stroke="#7a4218" stroke-width="6"/>')
    out.append('<path d="M1690,650 Q1620,700 1640,820 Q1690,800 1720,690 Z" fill="#8c4a1e" '
               'stroke="#5e2c10" stroke-width="5"/>')
    out.append('<path d="M1770,740 Q1800,760 1830,740" fill="none" stroke="#4a2410" stroke-width="7" '
               'stroke-linecap="round"/>')
    out.append('<ellipse cx="1912" cy="770" rx="26" ry="20" fill="#3a1e12"/>')
    out.append('<path d="M1860,820 Q1890,840 1915,815" fill="none" stroke="#4a2410" stroke-width="5" '
               'stroke-linecap="round"/>')
    # a sleepy "z"
    for i, (x, y, s) in enumerate(((1800, 600, 40), (1850, 540, 52), (1760, 480, 64))):
        out.append(f'<text x="{x}" y="{y}" font-family="DejaVu Sans" font-weight="bold" font-size="{s}" '
                   f'fill="#a8662e" opacity="{0.8 - i * 0.15:.2f}">z</text>')
    return "\n".join(out)


def _rug():
    out = ['<rect x="0" y="870" width="1920" height="210" fill="url(#rug)"/>',
           '<rect x="0" y="900" width="1920" height="16" fill="#e6b648"/>',
           '<rect x="0" y="1040" width="1920" height="12" fill="#e6b648"/>']
    for x in range(0, 1920, 64):
        out.append(f'<path d="M{x},978 L{x + 32},946 L{x + 64},978 L{x + 32},1010 Z" fill="#e6b648" opacity="0.9"/>')
        out.append(f'<circle cx="{x + 32}" cy="978" r="8" fill="#7a1a18"/>')
    # the fringe of pile along the rug's top edge
    for x in range(0, 1920, 9):
        out.append(f'<path d="M{x},874 l4,-14 l4,14 Z" fill="#c8463a"/>')
    return "\n".join(out)


def background():
    rng = shapes.seeded("title background")
    body = ['<rect width="1920" height="1080" fill="url(#wall)"/>',
            '<circle cx="1480" cy="170" r="360" fill="url(#sun)"/>']
    # far hairs hanging into the room from the edges give the fur-world frame
    body.append(shapes.strands(rng, 60, -40, 560, 880, (180, 420), ["#f0c78a", "#e6b274"],
                               width=(6, 14), lean=(-0.2, 0.4), opacity=0.55))
    body.append(_rug())
    body.append(_dog(rng))
    body.append(shapes.strands(rng, 40, -20, 300, 1090, (140, 300), ["#c7823f", "#a9652c", "#d9974f"],
                               width=(8, 16), lean=(0, 0.5), opacity=0.9))
    # the game's name, top right, clear of the buttons and of the credits lines
    for dx, dy, colour in ((6, 6, "#a35a24"), (0, 0, "#fff6e0")):
        body.append(f'<text x="{1500 + dx}" y="{230 + dy}" text-anchor="middle" font-family="DejaVu Serif" '
                    f'font-weight="bold" font-size="150" fill="{colour}" stroke="#5a2a12" stroke-width="6" '
                    f'paint-order="stroke">Pellorin</text>')
    body.append('<text x="1500" y="300" text-anchor="middle" font-family="DejaVu Serif" font-style="italic" '
                'font-size="44" fill="#7a3a16">a flea\u2019s leap across the rug</text>')
    return shapes.svg(1920, 1080, "\n".join(body), BACKGROUND_DEFS)


STATIC_DEFS = """
<radialGradient id="mound" cx="0.5" cy="0.25" r="0.8">
  <stop offset="0" stop-color="#f6cd86"/><stop offset="0.6" stop-color="#d9984c"/>
  <stop offset="1" stop-color="#9a5a26"/></radialGradient>
<filter id="edge" x="-5%" y="-5%" width="110%" height="110%"><feGaussianBlur stdDeviation="5"/></filter>
"""


def static():
    """A round tuft of the dog's fur: the flea's springboard on the title screen."""
    rng = shapes.seeded("title static")
    outline = "M0,360 L0,240 Q6,130 100,80 Q192,30 284,80 Q378,130 384,240 L384,360 Z"
    body = [f'<path d="{outline}" fill="url(#mound)" filter="url(#edge)"/>']
    # short locks all over the tuft, combed up and outwards from its root, paler near the top
    locks = []
    while len(locks) < 420:
        x, y = rng.uniform(0, 384), rng.uniform(40, 360)
        dx, dy = (x - 192) / 192, (y - 360) / 320
        if dx * dx + dy * dy < 0.95:
            locks.append((y, x))
    for y, x in sorted(locks, reverse=True):
        a = math.atan2(y - 420, x - 192) + rng.uniform(-0.25, 0.25)
        length = rng.uniform(18, 38)
        x1, y1 = x + length * math.cos(a), y + length * math.sin(a)
        bend = rng.uniform(-8, 8)
        shade = ["#a8652c", "#c88440", "#e2a55c", "#f4c47c", "#fbe0a8"][min(4, int((360 - y) / 72))]
        body.append(f'<path d="M{x:.1f},{y:.1f} Q{(x + x1) / 2 + bend:.1f},{(y + y1) / 2:.1f} {x1:.1f},{y1:.1f}" '
                    f'fill="none" stroke="{shade}" stroke-width="{rng.uniform(3, 6):.1f}" stroke-linecap="round" '
                    f'opacity="0.9"/>')
    return shapes.svg(384, 360, "\n".join(body), STATIC_DEFS)


SPRITE_DEFS = shapes.FLEA_DEFS + """
<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">
  <stop offset="0" stop-color="#fff6c8" stop-opacity="0.75"/>
  <stop offset="0.7" stop-color="#ffe49a" stop-opacity="0.45"/>
  <stop offset="1" stop-color="#ffd878" stop-opacity="0"/></radialGradient>
"""

# Per frame: the flea's pose, how high its feet are in the box, and the motion lines under it.
SPRITE_FRAMES = {
    1: dict(pose="crouch", feet=300, tilt=0, trail=0),
    2: dict(pose="fly", feet=258, tilt=-10, trail=3),
    3: dict(pose="fly", feet=226, tilt=-4, trail=1),
}


def sprite(number):
    f = SPRITE_FRAMES[number]
    scale = 1.65
    x = 240 - 64 * scale
    y = f["feet"] - 124 * scale
    body = ['<ellipse cx="240" cy="190" rx="212" ry="158" fill="url(#glow)"/>']
    if number == 1:
        body.append('<ellipse cx="240" cy="304" rx="100" ry="12" fill="#7a3a16" opacity="0.35"/>')
    for i in range(f["trail"]):
        x0 = 200 + i * 40
        body.append(f'<path d="M{x0},{f["feet"] + 20} q-6,30 0,60" fill="none" stroke="#ffffff" '
                    f'stroke-width="6" stroke-linecap="round" opacity="0.8"/>')
    body.append(f'<g transform="translate({x:.1f},{y:.1f}) rotate({f["tilt"]} {64 * scale:.1f} {64 * scale:.1f}) scale({scale})">'
                f"{shapes.flea(f['pose'])}</g>")
    return shapes.svg(480, 360, "\n".join(body), SPRITE_DEFS)


# File name, pixel size and drawing of each title picture.
PICTURES = {
    "title/background.png": ((1680, 1024), background),
    "title/static.png": ((415, 466), static),
    "title/sprite1.png": ((534, 544), lambda: sprite(1)),
    "title/sprite2.png": ((568, 517), lambda: sprite(2)),
    "title/sprite3.png": ((546, 540), lambda: sprite(3)),
}
