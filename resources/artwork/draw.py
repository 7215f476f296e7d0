#!/usr/bin/env python3
# Draws the application's pictures as SVG files in this folder, named by resource number:
# 128 program icon, 196 screen background, 178 title picture, and the button strips 156, 157,
# 159, 160, 163, 161, 162, 166, 167 (four frames side by side: normal, pressed, disabled, hover; no words, the
# buttons paint their captions), the listen screen's background 153 and state pictures
# 170-174, and the manual screen's background 152, strips 164, 165 and arrow faces 197-199 and
# folder icon 188, the log view's background 175 and the system settings screen's background 150.
# Run it again after changing a drawing: python3 draw.py
import math
import os

HEAD = '<?xml version="1.0" encoding="UTF-8"?>\n'


def svg(w, h, body, defs=""):
    return (HEAD + f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'version="1.2" baseProfile="tiny" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<defs>\n{defs}</defs>\n{body}</svg>\n')


def lin(id_, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>\n'


# Button faces: normal, pressed, disabled, hover.
STATES = [
    dict(fill=[(0, "#ffffff"), (1, "#dbe6f1")], stroke="#6b8fb5", sw=1, glyph="#2e6da4", shine=True),
    dict(fill=[(0, "#c3d4e6"), (1, "#e6eef6")], stroke="#2f5f8f", sw=1, glyph="#24507c", shine=False),
    dict(fill=[(0, "#f1f2f4"), (1, "#e4e7ea")], stroke="#bcc3cb", sw=1, glyph="#b3bac2", shine=False),
    dict(fill=[(0, "#f5faff"), (1, "#c2dbf4")], stroke="#2e6da4", sw=1.6, glyph="#1f5f9e", shine=True),
]
DISABLED_GLYPH = STATES[2]["glyph"]


def gear(cx, cy, r, color):
    teeth = 8
    pts = []
    for i in range(teeth * 2):
        a0 = math.pi * 2 * i / (teeth * 2)
        rr = r if i % 2 == 0 else r * 0.78
        for da in (-0.17, 0.17):
            a = a0 + da
            pts.append(f"{cx + rr * math.cos(a):.2f},{cy + rr * math.sin(a):.2f}")
    return (f'<polygon points="{" ".join(pts)}" fill="{color}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.36:.2f}" fill="#ffffff"/>')


def terminal(x, y, s, color, screen="#ffffff"):
    # A handheld terminal seen from the front: body, screen, keys.
    k = "".join(f'<rect x="{x + s * (0.22 + 0.2 * c):.2f}" y="{y + s * (0.62 + 0.12 * r):.2f}" '
                f'width="{s * 0.14:.2f}" height="{s * 0.07:.2f}" rx="{s * 0.02:.2f}" fill="{screen}"/>'
                for r in range(3) for c in range(3))
    return (f'<rect x="{x + s * 0.12:.2f}" y="{y}" width="{s * 0.76:.2f}" height="{s * 1.0:.2f}" '
            f'rx="{s * 0.14:.2f}" fill="{color}"/>'
            f'<rect x="{x + s * 0.22:.2f}" y="{y + s * 0.12:.2f}" width="{s * 0.56:.2f}" '
            f'height="{s * 0.38:.2f}" rx="{s * 0.04:.2f}" fill="{screen}"/>' + k)


def arrows(x, y, w, h, color):
    # Two opposed arrows: data going both ways.
    t = h * 0.16
    a = (f'<path d="M{x},{y + h * 0.3} h{w * 0.68} v{-t * 1.4} l{w * 0.32},{t * 2.4} '
         f'l{-w * 0.32},{t * 2.4} v{-t * 1.4} h{-w * 0.68} z" fill="{color}"/>')
    b = (f'<path d="M{x + w},{y + h * 0.78} h{-w * 0.68} v{-t * 1.4} l{-w * 0.32},{t * 2.4} '
         f'l{w * 0.32},{t * 2.4} v{-t * 1.4} h{w * 0.68} z" fill="{color}" opacity="0.75"/>')
    return a + b


def waves(cx, cy, r, color):
    out = f'<circle cx="{cx}" cy="{cy}" r="{r * 0.22:.2f}" fill="{color}"/>'
    for rr in (0.55, 0.9):
        out += (f'<path d="M{cx - r * rr:.2f},{cy - r * rr * 0.2:.2f} '
                f'A{r * rr:.2f},{r * rr:.2f} 0 0 1 {cx + r * rr:.2f},{cy - r * rr * 0.2:.2f}" '
                f'fill="none" stroke="{color}" stroke-width="{r * 0.16:.2f}" stroke-linecap="round"/>')
    return out


def power(cx, cy, r, color):
    return (f'<path d="M{cx - r * 0.62:.2f},{cy - r * 0.58:.2f} A{r},{r} 0 1 0 {cx + r * 0.62:.2f},{cy - r * 0.58:.2f}" '
            f'fill="none" stroke="{color}" stroke-width="{r * 0.26:.2f}" stroke-linecap="round"/>'
            f'<path d="M{cx},{cy - r * 1.05:.2f} V{cy - r * 0.1:.2f}" stroke="{color}" '
            f'stroke-width="{r * 0.26:.2f}" stroke-linecap="round"/>')


def home(cx, cy, r, color):
    return (f'<path d="M{cx - r},{cy} L{cx},{cy - r * 0.95} L{cx + r},{cy} Z" fill="{color}"/>'
            f'<rect x="{cx - r * 0.68:.2f}" y="{cy - 0.5:.2f}" width="{r * 1.36:.2f}" height="{r * 0.85:.2f}" fill="{color}"/>'
            f'<rect x="{cx - r * 0.18:.2f}" y="{cy + r * 0.25:.2f}" width="{r * 0.36:.2f}" height="{r * 0.6:.2f}" fill="#ffffff"/>')


def strip(name, w, h, glyph=None, accent=None):
    defs = ""
    body = ""
    for i, st in enumerate(STATES):
        gid = f"f{i}"
        defs += lin(gid, st["fill"])
        inset = st["sw"] / 2 + 0.5
        body += f'<g transform="translate({i * w},0)">\n'
        body += (f'<rect x="{inset}" y="{inset}" width="{w - 2 * inset}" height="{h - 2 * inset}" rx="5" '
                 f'fill="url(#{gid})" stroke="{st["stroke"]}" stroke-width="{st["sw"]}"/>\n')
        if st["shine"]:
            body += (f'<path d="M6,2.6 H{w - 6}" stroke="#ffffff" stroke-width="1.2" '
                     f'stroke-linecap="round" opacity="0.9"/>\n')
        if i == 1:  # pressed: a shadow along the top edge
            body += (f'<path d="M6,2.8 H{w - 6}" stroke="#8fa9c4" stroke-width="1" '
                     f'stroke-linecap="round" opacity="0.8"/>\n')
        if accent:
            col = accent if i != 2 else "#cfd4da"
            body += (f'<rect x="{inset + 3}" y="{h * 0.25:.1f}" width="3" height="{h * 0.5:.1f}" rx="1.5" '
                     f'fill="{col}"/>\n')
        if glyph:
            d = 1 if i == 1 else 0  # pressed: the picture sinks by a pixel
            body += f'<g transform="translate({d},{d})">{glyph(w, h, st["glyph"])}</g>\n'
        body += '</g>\n'
    write(name, svg(4 * w, h, body, defs))


def write(name, text):
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), f"{name}.svg"), "w") as f:
        f.write(text)


# 156: listen (70x33), small face with a teal accent.
strip("156", 70, 33, accent="#2a9d8f")
# 157: system settings (109x66), gear above the caption.
strip("157", 109, 66, glyph=lambda w, h, c: gear(w / 2, 19, 12.5, c))
# 159: manual transfer (109x66), terminal and arrows above the caption.
strip("159", 109, 66, glyph=lambda w, h, c: terminal(w / 2 - 24, 6, 26, c) + arrows(w / 2 + 4, 8, 20, 22, c))
# 160: exit (109x30), power sign at the left.
strip("160", 109, 30, glyph=lambda w, h, c: power(17, 16, 7.5, "#c0504d" if c != DISABLED_GLYPH else c))
# 163: back to the top screen (85x27; also shown at 85x32), house at the left.
strip("163", 85, 27, glyph=lambda w, h, c: home(15, 14.5, 7, c))

# The listen screen's pictures.
def play(cx, cy, r, color):
    return f'<path d="M{cx - r * 0.6:.2f},{cy - r:.2f} L{cx + r:.2f},{cy} L{cx - r * 0.6:.2f},{cy + r:.2f} Z" fill="{color}"/>'


def stop_sign(cx, cy, r, color):
    return f'<rect x="{cx - r:.2f}" y="{cy - r:.2f}" width="{2 * r:.2f}" height="{2 * r:.2f}" rx="1.5" fill="{color}"/>'


def disk(cx, cy, r, color):
    return (f'<rect x="{cx - r:.2f}" y="{cy - r:.2f}" width="{2 * r:.2f}" height="{2 * r:.2f}" rx="1.2" fill="{color}"/>'
            f'<rect x="{cx - r * 0.55:.2f}" y="{cy - r:.2f}" width="{r * 1.1:.2f}" height="{r * 0.7:.2f}" fill="#ffffff"/>'
            f'<rect x="{cx - r * 0.6:.2f}" y="{cy + r * 0.15:.2f}" width="{r * 1.2:.2f}" height="{r * 0.7:.2f}" fill="#ffffff"/>')


def cross(cx, cy, r, color):
    return (f'<path d="M{cx - r:.2f},{cy - r:.2f} L{cx + r:.2f},{cy + r:.2f} M{cx + r:.2f},{cy - r:.2f} '
            f'L{cx - r:.2f},{cy + r:.2f}" stroke="{color}" stroke-width="{r * 0.5:.2f}" stroke-linecap="round"/>')


# 161: save (59x27), 162: delete (59x27), a sign at the left.
strip("161", 59, 27, glyph=lambda w, h, c: disk(10, 13.5, 4.5, c))
strip("162", 59, 27, glyph=lambda w, h, c: cross(10, 13.5, 3.8, "#c0504d" if c != DISABLED_GLYPH else c))
# 166: start listening (109x30), 167: stop listening (109x30).
strip("166", 109, 30, glyph=lambda w, h, c: play(17, 15, 7, "#2a9d8f" if c != DISABLED_GLYPH else c))
strip("167", 109, 30, glyph=lambda w, h, c: stop_sign(17, 15, 6, "#c0504d" if c != DISABLED_GLYPH else c))


def state_picture(name, pc_color, link, term_color, badge):
    # PC on the left, terminal on the right, the link between them; 112x94.
    defs = lin("pane", [(0, "#ffffff"), (1, "#e8eef4")])
    body = '<rect x="1" y="1" width="110" height="92" rx="8" fill="url(#pane)" stroke="#9fb3c8"/>\n'
    body += (f'<rect x="10" y="24" width="36" height="26" rx="2" fill="{pc_color}"/>'
             '<rect x="13" y="27" width="30" height="20" fill="#ffffff" opacity="0.85"/>'
             f'<rect x="24" y="50" width="8" height="5" fill="{pc_color}"/>'
             f'<rect x="17" y="55" width="22" height="3" rx="1" fill="{pc_color}"/>\n')
    body += terminal(72, 20, 34, term_color)
    body += link
    body += badge
    write(name, svg(112, 94, body, defs))


GREY = "#a9b4bf"
BLUE = "#2e6da4"
TEAL = "#2a9d8f"
dots = lambda color, n, op=1.0: "".join(
    f'<circle cx="{52 + i * 6}" cy="37" r="1.8" fill="{color}" opacity="{op}"/>' for i in range(n))
# 170: idle: nothing between the two.
state_picture("170", GREY, dots(GREY, 4, 0.6), GREY,
              '<rect x="40" y="70" width="32" height="10" rx="5" fill="#cfd6dd"/>')
# 171: communicating: data both ways.
state_picture("171", BLUE, arrows(50, 28, 22, 20, TEAL), BLUE,
              '<circle cx="56" cy="75" r="5" fill="#f4a261"/>')
# 172: connecting: the link being made.
state_picture("172", BLUE, dots(BLUE, 2) + dots(GREY, 4, 0.5)[0:0], GREY,
              '<path d="M46,75 h20" stroke="#2e6da4" stroke-width="4" stroke-linecap="round" stroke-dasharray="4 4"/>')
# 173: disconnecting: the link fading.
state_picture("173", BLUE, dots(GREY, 4, 0.4), GREY,
              '<path d="M46,75 h20" stroke="#c0504d" stroke-width="4" stroke-linecap="round"/>')
# 174: listening: the PC waits, waves going out.
state_picture("174", BLUE, '<g>' + waves(56, 40, 14, TEAL) + '</g>', GREY,
              '<circle cx="56" cy="75" r="5" fill="#2a9d8f"/>')

# 153: the listen screen's background (800x560): the common background with a listening sign.
defs = lin("sky", [(0, "#f8fafc"), (0.6, "#eef3f7"), (1, "#dfe8f0")])
defs += lin("top", [(0, "#2e6da4"), (1, "#2a9d8f")], 0, 0, 1, 0)
body = '<rect x="0" y="0" width="800" height="560" fill="url(#sky)"/>\n'
body += '<rect x="0" y="0" width="800" height="4" fill="url(#top)"/>\n'
body += '<circle cx="760" cy="600" r="260" fill="#2a9d8f" opacity="0.035"/>\n'
body += '<g opacity="0.07">' + waves(740, 110, 60, "#1f4e79") + '</g>\n'
write("153", svg(800, 560, body, defs))

# 178: title picture (273x32): terminal, moving data, PC; no words so every language fits.
defs = lin("band", [(0, "#2e6da4"), (1, "#1f4e79")], 0, 0, 1, 0)
body = '<rect x="0" y="0" width="273" height="32" rx="7" fill="url(#band)"/>\n'
body += '<rect x="3" y="2" width="267" height="12" rx="6" fill="#ffffff" opacity="0.12"/>\n'
body += terminal(14, 5, 22, "#ffffff", "#2e6da4")
for i in range(7):
    x = 58 + i * 22
    op = 0.35 + 0.09 * i
    body += (f'<path d="M{x},9 l8,7 l-8,7" fill="none" stroke="#9fe0d5" stroke-width="3" '
             f'stroke-linecap="round" stroke-linejoin="round" opacity="{op:.2f}"/>\n')
body += ('<rect x="218" y="6" width="38" height="16" rx="2" fill="#ffffff"/>'
         '<rect x="221" y="9" width="32" height="10" fill="#2e6da4"/>'
         '<rect x="233" y="22" width="8" height="3" fill="#ffffff"/>'
         '<rect x="226" y="25" width="22" height="2.5" rx="1" fill="#ffffff"/>\n')
write("178", svg(273, 32, body, defs))

# 196: the screens' background (800x560): calm, light, a faint terminal in the lower left.
defs = lin("sky", [(0, "#f8fafc"), (0.6, "#eef3f7"), (1, "#dfe8f0")])
defs += lin("top", [(0, "#2e6da4"), (1, "#2a9d8f")], 0, 0, 1, 0)
body = '<rect x="0" y="0" width="800" height="560" fill="url(#sky)"/>\n'
body += '<rect x="0" y="0" width="800" height="4" fill="url(#top)"/>\n'
body += '<circle cx="760" cy="600" r="260" fill="#2e6da4" opacity="0.035"/>\n'
body += '<circle cx="40" cy="-60" r="200" fill="#2a9d8f" opacity="0.03"/>\n'
for y, op in ((500, 0.07), (515, 0.05), (530, 0.04)):
    body += (f'<path d="M0,{y} C200,{y - 30} 400,{y + 30} 600,{y} S800,{y - 20} 800,{y - 20}" '
             f'fill="none" stroke="#2e6da4" stroke-width="2" opacity="{op}"/>\n')
body += '<g transform="translate(48,300) rotate(-12)" opacity="0.06">\n'
body += terminal(0, 0, 150, "#1f4e79", "#f8fafc")
body += '</g>\n'
body += '<g opacity="0.06">' + waves(150, 250, 70, "#1f4e79") + '</g>\n'
write("196", svg(800, 560, body, defs))

# 128: program icon (square; drawn for 16 to 256 px).
defs = lin("bg", [(0, "#3b82c4"), (1, "#1f4e79")])
body = '<rect x="8" y="8" width="240" height="240" rx="52" fill="url(#bg)"/>\n'
body += '<rect x="16" y="14" width="224" height="96" rx="44" fill="#ffffff" opacity="0.10"/>\n'
body += terminal(30, 40, 176, "#ffffff", "#2a9d8f")
body += ('<path d="M150,118 h46 v-18 l34,30 l-34,30 v-18 h-46 z" fill="#f4a261" '
         'stroke="#1f4e79" stroke-width="6" stroke-linejoin="round"/>\n')
write("128", svg(256, 256, body, defs))


# The manual screen's pictures.
def folder(x, y, s, color, tab="#f4d58d"):
    # A closed folder, s wide and 0.8 s high, its tab at the top left.
    return (f'<path d="M{x},{y + s * 0.16:.2f} h{s * 0.36:.2f} l{s * 0.08:.2f},{s * 0.1:.2f} '
            f'h{s * 0.56:.2f} v{s * 0.62:.2f} h{-s:.2f} z" fill="{tab}" stroke="{color}" '
            f'stroke-width="{max(s * 0.06, 1):.2f}" stroke-linejoin="round"/>'
            f'<path d="M{x},{y + s * 0.34:.2f} h{s:.2f}" stroke="{color}" '
            f'stroke-width="{max(s * 0.05, 0.8):.2f}" opacity="0.6"/>')


def link_sign(cx, cy, r, color):
    # Two chain links: make the connection.
    return (f'<rect x="{cx - r * 1.1:.2f}" y="{cy - r * 0.45:.2f}" width="{r * 1.3:.2f}" '
            f'height="{r * 0.9:.2f}" rx="{r * 0.45:.2f}" fill="none" stroke="{color}" '
            f'stroke-width="{r * 0.3:.2f}"/>'
            f'<rect x="{cx - r * 0.2:.2f}" y="{cy - r * 0.45:.2f}" width="{r * 1.3:.2f}" '
            f'height="{r * 0.9:.2f}" rx="{r * 0.45:.2f}" fill="none" stroke="{color}" '
            f'stroke-width="{r * 0.3:.2f}"/>')


def broken_link(cx, cy, r, color):
    # The two links apart: cut the connection.
    return (f'<rect x="{cx - r * 1.3:.2f}" y="{cy - r * 0.45:.2f}" width="{r * 1.1:.2f}" '
            f'height="{r * 0.9:.2f}" rx="{r * 0.45:.2f}" fill="none" stroke="{color}" '
            f'stroke-width="{r * 0.3:.2f}"/>'
            f'<rect x="{cx + r * 0.2:.2f}" y="{cy - r * 0.45:.2f}" width="{r * 1.1:.2f}" '
            f'height="{r * 0.9:.2f}" rx="{r * 0.45:.2f}" fill="none" stroke="{color}" '
            f'stroke-width="{r * 0.3:.2f}"/>'
            f'<path d="M{cx:.2f},{cy - r:.2f} v{r * 0.35:.2f} M{cx:.2f},{cy + r * 0.65:.2f} v{r * 0.35:.2f}" '
            f'stroke="{color}" stroke-width="{r * 0.2:.2f}" stroke-linecap="round"/>')


def arrow(cx, cy, r, color, right=True):
    k = 1 if right else -1
    return (f'<path d="M{cx - k * r:.2f},{cy - r * 0.32:.2f} h{k * r * 0.9:.2f} v{-r * 0.5:.2f} '
            f'l{k * r * 1.1:.2f},{r * 0.82:.2f} l{-k * r * 1.1:.2f},{r * 0.82:.2f} v{-r * 0.5:.2f} '
            f'h{-k * r * 0.9:.2f} z" fill="{color}"/>')


# 164: connect (109x30), 165: disconnect (109x30), a sign at the left.
strip("164", 109, 30, glyph=lambda w, h, c: link_sign(18, 15, 7, "#2a9d8f" if c != DISABLED_GLYPH else c))
strip("165", 109, 30, glyph=lambda w, h, c: broken_link(18, 15, 7, "#c0504d" if c != DISABLED_GLYPH else c))
# 197: send (33x32), 198: receive (33x32), 199: send into a named folder (33x32, folder 188).
strip("197", 33, 32, glyph=lambda w, h, c: arrow(w / 2, h / 2, 9, c))
strip("198", 33, 32, glyph=lambda w, h, c: arrow(w / 2, h / 2, 9, c, right=False))
strip("199", 33, 32, glyph=lambda w, h, c: arrow(w / 2 - 3, h / 2 - 5, 7, c) +
      folder(w / 2 - 1, h / 2 + 1, 12, c, "#f4d58d" if c != DISABLED_GLYPH else "#e4e7ea"))
# 188: the folder icon (drawn for 16 and 32 px).
write("188", svg(32, 32, folder(2, 3, 28, "#b7892b"), ""))

# 152: the manual screen's background (800x560): the common background with a faint folder.
defs = lin("sky", [(0, "#f8fafc"), (0.6, "#eef3f7"), (1, "#dfe8f0")])
defs += lin("top", [(0, "#2e6da4"), (1, "#2a9d8f")], 0, 0, 1, 0)
body = '<rect x="0" y="0" width="800" height="560" fill="url(#sky)"/>\n'
body += '<rect x="0" y="0" width="800" height="4" fill="url(#top)"/>\n'
body += '<circle cx="40" cy="600" r="240" fill="#2e6da4" opacity="0.035"/>\n'
body += '<g opacity="0.06">' + folder(692, 44, 70, "#1f4e79", "#1f4e79") + '</g>\n'
write("152", svg(800, 560, body, defs))


# The log view's pictures.
def log_view_pictures():
    # 175: the log view's background (800x560): the common background with a faint log sheet
    # (a page of lines, the newest at the bottom) beside the table.
    defs = lin("sky", [(0, "#f8fafc"), (0.6, "#eef3f7"), (1, "#dfe8f0")])
    defs += lin("top", [(0, "#2e6da4"), (1, "#2a9d8f")], 0, 0, 1, 0)
    body = '<rect x="0" y="0" width="800" height="560" fill="url(#sky)"/>\n'
    body += '<rect x="0" y="0" width="800" height="4" fill="url(#top)"/>\n'
    body += '<circle cx="780" cy="-40" r="220" fill="#2a9d8f" opacity="0.03"/>\n'
    sheet = '<rect x="0" y="0" width="70" height="92" rx="5" fill="none" stroke="#1f4e79" stroke-width="4"/>'
    for i in range(7):
        y = 14 + i * 11
        w = (44, 36, 48, 30, 42, 38, 26)[i]
        sheet += f'<rect x="12" y="{y}" width="{w}" height="4" rx="2" fill="#1f4e79"/>'
    sheet += '<rect x="8" y="79" width="54" height="8" rx="2" fill="#2a9d8f"/>'
    body += f'<g transform="translate(697,250)" opacity="0.09">{sheet}</g>\n'
    write("175", svg(800, 560, body, defs))


log_view_pictures()


def system_settings_pictures():
    # 150: the system settings screen's background (800x560): the common background with a
    # faint gear and a unit beside it.
    defs = lin("sky", [(0, "#f8fafc"), (0.6, "#eef3f7"), (1, "#dfe8f0")])
    defs += lin("top", [(0, "#2e6da4"), (1, "#2a9d8f")], 0, 0, 1, 0)
    body = '<rect x="0" y="0" width="800" height="560" fill="url(#sky)"/>\n'
    body += '<rect x="0" y="0" width="800" height="4" fill="url(#top)"/>\n'
    body += '<circle cx="780" cy="580" r="250" fill="#2e6da4" opacity="0.035"/>\n'
    body += '<g opacity="0.06">' + gear(720, 250, 52, "#1f4e79") + '</g>\n'
    body += '<g opacity="0.05">' + gear(648, 300, 26, "#1f4e79") + '</g>\n'
    write("150", svg(800, 560, body, defs))


system_settings_pictures()


# The automatic screens' pictures.
def clock(cx, cy, r, color):
    # A clock face with its hands at ten past ten.
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{color}" stroke-width="{r * 0.22:.2f}"/>'
            f'<path d="M{cx},{cy} L{cx},{cy - r * 0.62:.2f} M{cx},{cy} L{cx + r * 0.5:.2f},{cy - r * 0.22:.2f}" '
            f'stroke="{color}" stroke-width="{r * 0.18:.2f}" stroke-linecap="round"/>')


def automatic_pictures():
    # 169: connect test (109x30), a link with a check mark at the left.
    strip("169", 109, 30, glyph=lambda w, h, c: link_sign(16, 15, 6.5, c) +
          (f'<path d="M22,19 l3,3 l6,-7" fill="none" stroke="{"#2a9d8f" if c != DISABLED_GLYPH else c}" '
           'stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>'))
    # 154, 155: the backgrounds of settings 1 and 2 (800x560): the common background with a
    # faint clock and the setting's number in dots.
    for name, count in (("154", 1), ("155", 2)):
        defs = lin("sky", [(0, "#f8fafc"), (0.6, "#eef3f7"), (1, "#dfe8f0")])
        defs += lin("top", [(0, "#2e6da4"), (1, "#2a9d8f")], 0, 0, 1, 0)
        body = '<rect x="0" y="0" width="800" height="560" fill="url(#sky)"/>\n'
        body += '<rect x="0" y="0" width="800" height="4" fill="url(#top)"/>\n'
        body += '<circle cx="760" cy="600" r="260" fill="#2e6da4" opacity="0.035"/>\n'
        body += '<g opacity="0.07">' + clock(620, 20, 14, "#1f4e79") + '</g>\n'
        for i in range(count):
            body += f'<circle cx="{645 + i * 9}" cy="30" r="3" fill="#1f4e79" opacity="0.18"/>\n'
        write(name, svg(800, 560, body, defs))


automatic_pictures()
