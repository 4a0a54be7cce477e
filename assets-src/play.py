# The play screen's pictures: the background, the carpets and waves, the flea's running frames,
# the dust and the opening comic. Field geometry: carpets are drawn with their top at y 374,
# the flea's frame spans y 540 to 667, so the rug's pile tips sit near row 168 of a carpet.
import math

import shapes

PILE_TOP = 168  # carpet row of the plain rug's pile tips: field y 542, level with the flea's head
RUG_THICKNESS = 88  # from the pile tips to the carpet's bottom row
RUG_RED, RUG_DARK, RUG_GOLD = "#c2402f", "#7e1d19", "#e8b84a"
BAND_COLOUR = "#7e1d19"  # the carpets' bottom rows; the background's bottom band carries it on


def plain_surface(x):
    return PILE_TOP + 2.5 * math.sin(2 * math.pi * x / 32)


def wave_surface(crest, height):
    """The pile line of a wave: the rug thrown up in a ruck with its crest at x = crest."""

    def surface(x):
        u = 0.5 * x / crest if x < crest else 0.5 + 0.5 * (x - crest) / (128 - crest)
        bump = math.sin(math.pi * min(max(u, 0), 1)) ** 1.3
        return plain_surface(x) - height * bump

    return surface


def _blades():
    rng = shapes.seeded("rug pile")
    return [(x + rng.uniform(-1, 1), rng.uniform(7, 15), rng.uniform(-5, 5),
             rng.choice(["#d9574a", "#ee7b5e", "#b33428", "#e2684f"])) for x in range(0, 128, 3)]


def _band(surface, top, bottom, fill, step=2):
    """A band that follows the pile line, from `top` to `bottom` rows under it."""
    xs = list(range(0, 129, step))
    upper = [(x, surface(x) + top) for x in xs]
    lower = [(x, surface(x) + bottom) for x in reversed(xs)]
    return f'<path d="{shapes.path_of(upper + lower)} Z" fill="{fill}"/>'


def carpet(surface, lifted, curl=1.0):
    """One 128 x 256 carpet. `lifted` marks a wave, a swell of rug;
    `curl` sets how far its pile is swept forward."""
    defs = ('<linearGradient id="rugShade" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{RUG_RED}"/><stop offset="1" stop-color="{RUG_DARK}"/>'
            "</linearGradient>")
    body = []
    xs = list(range(0, 129, 2))
    rug = [(x, surface(x) + 4) for x in xs] + [(128, 256), (0, 256)]
    body.append(f'<path d="{shapes.path_of(rug)} Z" fill="url(#rugShade)"/>')
    if lifted:
        # a swell of rug: its folds echo the crest down to the floor, darker with depth
        for depth, colour in ((0.35, "#a02a22"), (0.6, "#8a221c"), (0.82, "#741a16")):
            fold = [(x, surface(x) + (256 - surface(x)) * depth + 20) for x in xs] + [(128, 256), (0, 256)]
            body.append(f'<path d="{shapes.path_of(fold)} Z" fill="{colour}"/>')
    body.append(_band(surface, 28, 34, RUG_GOLD))
    body.append(_band(surface, 40, 70, "#9a2620"))
    # the pattern of gold diamonds rides on the rug, so it bends over a wave
    for cx in range(16, 128, 32):
        mid = surface(cx) + 55
        body.append(f'<path d="M{cx - 14},{mid:.1f} L{cx},{mid - 12:.1f} L{cx + 14},{mid:.1f} L{cx},{mid + 12:.1f} Z" '
                    f'fill="{RUG_GOLD}"/><circle cx="{cx}" cy="{mid:.1f}" r="4" fill="#9a2620"/>')
    body.append(_band(surface, 76, 80, RUG_GOLD))
    # the pile: blades standing on the rug, repeated a tile away so neighbours join seamlessly
    for x, h, lean, colour in _blades():
        for shift in (-128, 0, 128):
            bx = x + shift
            base = surface(bx) if 0 <= bx <= 128 else plain_surface(bx)
            if base < PILE_TOP - 40:
                # high on a wave the pile is swept forward, the way the wave rolls
                h, lean, colour = h * 1.6, -abs(lean) - 5 * curl, "#f08a68"
            body.append(f'<path d="M{bx - 2:.1f},{base + 8:.1f} L{bx + lean:.1f},{base - h:.1f} '
                        f'L{bx + 2:.1f},{base + 8:.1f} Z" fill="{colour}"/>')
    if lifted:
        # light catching the crest makes the wave stand out against the row
        crest = [(x, surface(x) + 6) for x in xs if surface(x) < PILE_TOP - 30]
        body.append(f'<path d="{shapes.path_of(crest)}" fill="none" stroke="#ffb890" stroke-width="3" '
                    f'stroke-linecap="round" opacity="0.8"/>')
    return shapes.svg(128, 256, "\n".join(body), defs)


def flea_frame(pose):
    # lifted a little so the round feet end on the bottom row instead of being cut by it
    return shapes.svg(128, 128, f'<g transform="translate(0,-3)">{shapes.flea(pose)}</g>', shapes.FLEA_DEFS)


DUST_DEFS = """
<radialGradient id="dustCore" cx="0.45" cy="0.4" r="0.6">
  <stop offset="0" stop-color="#d8d2e2"/><stop offset="0.7" stop-color="#8d86a0"/>
  <stop offset="1" stop-color="#5e5870"/></radialGradient>
"""


def dust():
    """A grumpy dust bunny: a ball of grey fluff with hairs sticking out every way."""
    rng = shapes.seeded("dust")
    body = []
    for _ in range(150):
        a = rng.uniform(0, 2 * math.pi)
        r0, r1 = rng.uniform(10, 30), rng.uniform(42, 60)
        bend = rng.uniform(-0.5, 0.5)
        x0, y0 = 64 + r0 * math.cos(a), 64 + r0 * math.sin(a)
        x1, y1 = 64 + r1 * math.cos(a + bend * 0.3), 64 + r1 * math.sin(a + bend * 0.3)
        c = rng.choice(["#6c6680", "#9a94ac", "#b8b2c6", "#7e6e66"])
        body.append(f'<path d="M{x0:.1f},{y0:.1f} Q{64 + r1 * 0.7 * math.cos(a + bend):.1f},'
                    f'{64 + r1 * 0.7 * math.sin(a + bend):.1f} {x1:.1f},{y1:.1f}" fill="none" stroke="{c}" '
                    f'stroke-width="{rng.uniform(1.5, 3):.1f}" stroke-linecap="round"/>')
    body.append('<circle cx="64" cy="64" r="36" fill="url(#dustCore)" stroke="#4e4860" stroke-width="3"/>')
    for _ in range(40):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(28, 40)
        body.append(f'<path d="M{64 + r * math.cos(a):.1f},{64 + r * math.sin(a):.1f} l{rng.uniform(-6, 6):.1f},'
                    f'{rng.uniform(-6, 6):.1f}" stroke="#c4bed2" stroke-width="2" stroke-linecap="round"/>')
    # angry eyes looking left, at the flea it flies towards
    for ex in (50, 72):
        body.append(f'<ellipse cx="{ex}" cy="60" rx="8" ry="10" fill="#fbf8ff" stroke="#2e2838" stroke-width="2"/>')
        body.append(f'<circle cx="{ex - 3}" cy="62" r="4" fill="#221c2c"/>')
    body.append('<path d="M40,46 L58,53 M82,46 L66,53" stroke="#2e2838" stroke-width="4" stroke-linecap="round"/>')
    body.append('<path d="M54,80 Q61,75 70,80" fill="none" stroke="#2e2838" stroke-width="3" stroke-linecap="round"/>')
    return shapes.svg(128, 128, "\n".join(body), DUST_DEFS)


BACKGROUND_DEFS = """
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#fde8c4"/><stop offset="0.6" stop-color="#f7c07c"/>
  <stop offset="1" stop-color="#e4954e"/></linearGradient>
<radialGradient id="light" cx="0.5" cy="0.5" r="0.5">
  <stop offset="0" stop-color="#fffbe6" stop-opacity="0.9"/>
  <stop offset="1" stop-color="#fff0c8" stop-opacity="0"/></radialGradient>
<linearGradient id="band" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#7e1d19"/><stop offset="1" stop-color="#5a1210"/></linearGradient>
<filter id="haze"><feGaussianBlur stdDeviation="2.5"/></filter>
"""


def background():
    """A forest of the dog's hairs seen from the rug, warm light falling through them."""
    rng = shapes.seeded("play background")
    body = ['<rect width="1280" height="668" fill="url(#sky)"/>',
            '<circle cx="820" cy="120" r="300" fill="url(#light)"/>']
    # three layers of hair, paler and thinner with distance
    layers = (("#f6d3a0", 0.6, (4, 8), (220, 420), 70),
              ("#e9b26c", 0.75, (7, 13), (260, 480), 45),
              ("#c98444", 0.9, (12, 20), (300, 560), 26))
    for colour, opacity, width, height, count in layers:
        body.append(f'<g filter="url(#haze)" opacity="{opacity}">')
        body.append(shapes.strands(rng, count, -40, 1320, 560, height, [colour], width=width, lean=(-0.35, 0.35)))
        body.append("</g>")
    # the dog's skin far below the hairs shows as a soft ridge behind the rug
    body.append('<path d="M0,540 Q320,470 640,510 Q960,550 1280,480 L1280,668 L0,668 Z" fill="#d88c4a"/>')
    body.append(shapes.strands(rng, 220, 0, 1280, 560, (30, 80), ["#c27a3c", "#e6a460", "#b06a30"],
                               width=(2, 4), lean=(-0.4, 0.4)))
    body.append('<rect x="0" y="630" width="1280" height="38" fill="url(#band)"/>')
    return shapes.svg(1280, 668, "\n".join(body), BACKGROUND_DEFS)


def pictures():
    yield "background_entity.png", (1280, 668), background, "opaque"
    yield "carpet2.png", (128, 256), lambda: carpet(plain_surface, False), "black key"
    yield "carpet1.png", (128, 256), lambda: carpet(wave_surface(52, 124), True, 1.0), "black key"
    yield "carpet3.png", (128, 256), lambda: carpet(wave_surface(70, 118), True, 0.6), "black key"
    for number, pose in ((1, "push"), (2, "stride"), (3, "reach")):
        yield f"Бегущая_блоха_{number}.png", (128, 128), (lambda p=pose: flea_frame(p)), "blue key"
    yield "Шерсть.png", (128, 128), dust, "black key"
