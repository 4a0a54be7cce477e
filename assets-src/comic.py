# The comic shown over the play field while the game starts: four panels that tell the story
# and the keys. Drawn at 1024 x 680, the size it is shown at.
import play
import shapes

DEFS = shapes.FLEA_DEFS + """
<linearGradient id="paper" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#fff3d8"/><stop offset="1" stop-color="#f6d7a4"/></linearGradient>
<linearGradient id="warmSky" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#fde3b8"/><stop offset="1" stop-color="#f0a860"/></linearGradient>
"""

PANELS = ((16, 16), (520, 16), (16, 356), (520, 356))
PANEL_W, PANEL_H = 488, 308


def _caption(x, y, lines, size=24):
    out = [f'<rect x="{x + 10}" y="{y + 10}" width="{PANEL_W - 20}" height="{14 + len(lines) * (size + 6)}" '
           'rx="8" fill="#fffbea" stroke="#5a2a12" stroke-width="3"/>']
    for i, line in enumerate(lines):
        out.append(f'<text x="{x + 24}" y="{y + 34 + i * (size + 6)}" font-family="DejaVu Sans" '
                   f'font-weight="bold" font-size="{size}" fill="#4a2410">{line}</text>')
    return "\n".join(out)


def _rug_strip(x, y, width, count_from=0, waves=()):
    out = []
    for i in range(width // 64 + 1):
        wave = (i + count_from) in waves
        surface = play.wave_surface(60, 130) if wave else play.plain_surface
        out.append(shapes.placed(play.carpet(surface, wave), x + i * 64, y, 64, 128))
    return "\n".join(out)


def _panel_dog(x, y):
    body = [f'<rect x="{x}" y="{y}" width="{PANEL_W}" height="{PANEL_H}" fill="url(#warmSky)"/>',
            f'<rect x="{x}" y="{y + 240}" width="{PANEL_W}" height="68" fill="#a8302a"/>',
            f'<rect x="{x}" y="{y + 252}" width="{PANEL_W}" height="8" fill="#e8b84a"/>',
            f'<path d="M{x + 90},{y + 250} Q{x + 90},{y + 150} {x + 220},{y + 130} Q{x + 340},{y + 120} '
            f'{x + 370},{y + 190} L{x + 380},{y + 250} Z" fill="#dc9e54" stroke="#7a4218" stroke-width="4"/>',
            f'<path d="M{x + 330},{y + 250} Q{x + 320},{y + 160} {x + 400},{y + 150} Q{x + 470},{y + 150} '
            f'{x + 470},{y + 250} Z" fill="#e2a85c" stroke="#7a4218" stroke-width="4"/>',
            f'<path d="M{x + 385},{y + 158} Q{x + 350},{y + 190} {x + 362},{y + 230} Q{x + 392},{y + 210} '
            f'{x + 400},{y + 165} Z" fill="#8c4a1e"/>',
            f'<path d="M{x + 420},{y + 200} q12,8 24,0" fill="none" stroke="#4a2410" stroke-width="4"/>',
            f'<circle cx="{x + 468}" cy="{y + 214}" r="9" fill="#3a1e12"/>',
            # the flea, a speck on the dog's back, with a pointer
            f'<circle cx="{x + 232}" cy="{y + 126}" r="5" fill="#5a2a16"/>',
            f'<path d="M{x + 170},{y + 100} L{x + 224},{y + 122}" stroke="#5a2a12" stroke-width="3"/>',
            f'<circle cx="{x + 232}" cy="{y + 126}" r="16" fill="none" stroke="#5a2a12" stroke-width="3"/>']
    body.append(_caption(x, y, ["On a rug, in the fur of a big", "sleepy dog, lives a little flea."]))
    return "\n".join(body)


def _panel_flea(x, y):
    body = [f'<rect x="{x}" y="{y}" width="{PANEL_W}" height="{PANEL_H}" fill="url(#warmSky)"/>',
            _rug_strip(x, y + 180, PANEL_W),
            f'<g transform="translate({x + 150},{y + 96}) scale(1.5)">{shapes.flea("stride")}</g>',
            f'<ellipse cx="{x + 400}" cy="{y + 150}" rx="46" ry="28" fill="#fffbea" stroke="#5a2a12" '
            'stroke-width="3"/>',
            f'<path d="M{x + 368},{y + 168} L{x + 340},{y + 190} L{x + 382},{y + 174} Z" fill="#fffbea" '
            'stroke="#5a2a12" stroke-width="3"/>',
            f'<text x="{x + 400}" y="{y + 160}" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" '
            'font-size="28" fill="#4a2410">hop!</text>']
    body.append(_caption(x, y, ["The flea runs and runs", "along the rug."]))
    return "\n".join(body)


def _panel_danger(x, y):
    body = [f'<rect x="{x}" y="{y}" width="{PANEL_W}" height="{PANEL_H}" fill="url(#warmSky)"/>',
            _rug_strip(x, y + 180, PANEL_W, waves=(4,)),
            f'<g transform="translate({x + 40},{y + 180}) scale(0.8)">{shapes.flea("reach")}</g>',
            shapes.placed(play.dust(), x + 330, y + 100, 90, 90),
            f'<path d="M{x + 440},{y + 130} l30,0 M{x + 440},{y + 150} l40,0 M{x + 440},{y + 170} l26,0" '
            'stroke="#fffbea" stroke-width="5" stroke-linecap="round"/>']
    body.append(_caption(x, y, ["But the rug rolls up in waves,", "and dust comes flying!"]))
    return "\n".join(body)


def _panel_keys(x, y):
    body = [f'<rect x="{x}" y="{y}" width="{PANEL_W}" height="{PANEL_H}" fill="url(#warmSky)"/>',
            _rug_strip(x, y + 180, PANEL_W, waves=(3,)),
            f'<path d="M{x + 120},{y + 250} Q{x + 220},{y + 60} {x + 330},{y + 230}" fill="none" '
            'stroke="#fffbea" stroke-width="5" stroke-dasharray="12 10" stroke-linecap="round"/>',
            f'<g transform="translate({x + 112},{y + 116}) rotate(-16) scale(0.7)">{shapes.flea("fly")}</g>']
    body.append(_caption(x, y, ["\u2191 jump   \u2190 \u2192 leap back, forward", "Clear the waves to score.",
                                "Don\u2019t get pushed off the left!"], size=21))
    return "\n".join(body)


def drawing():
    body = ['<rect width="1024" height="680" fill="#5a2a12"/>']
    for (x, y), panel in zip(PANELS, (_panel_dog, _panel_flea, _panel_danger, _panel_keys)):
        body.append(f'<svg x="{x}" y="{y}" width="{PANEL_W}" height="{PANEL_H}" '
                    f'viewBox="{x} {y} {PANEL_W} {PANEL_H}">{panel(x, y)}</svg>')
        body.append(f'<rect x="{x}" y="{y}" width="{PANEL_W}" height="{PANEL_H}" fill="none" stroke="#fff3d8" '
                    'stroke-width="4"/>')
    return shapes.svg(1024, 680, "\n".join(body), DEFS)
