#!/usr/bin/env python3
"""Writes the twelve spot views and their overlays from one description per view."""
import glob, os, re, sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')
OUT = ROOT + '/room/Textures'
KIT = {}
for f in glob.glob(ROOT + '/kit/*.svg'):
    for m in re.finditer(r'<symbol\s+id="([^"]+)"[^>]*?viewBox="([^"]+)"', open(f).read()):
        KIT[m.group(1)] = [float(v) for v in m.group(2).replace(',', ' ').split()]
MISSING = set()


def has(i):
    return i in KIT


def pick(*ids):
    for i in ids:
        if i in KIT:
            return i
    MISSING.add(ids[0])
    return None


def use(ids, x, y, w, h, sw=2.2, align='bottom', extra='', flip=False, stretch=False):
    """Places a kit symbol fitted into the box, keeping its aspect; sw is the outline in scene units."""
    if isinstance(ids, str):
        ids = (ids,)
    i = pick(*ids)
    if not i:
        return ''
    vx, vy, vw, vh = KIT[i]
    if stretch:
        pw, ph = w, h
    else:
        s = min(w / vw, h / vh)
        pw, ph = vw * s, vh * s
    px = x + (w - pw) / 2
    py = {'bottom': y + h - ph, 'top': y, 'mid': y + (h - ph) / 2}[align]
    stroke = sw * vw / pw
    t = ''
    if flip:
        t = f' transform="translate({2 * px + pw:.1f} 0) scale(-1 1)"'
    if stretch:
        sx, sy = w / vw, h / vh
        return (f'<g transform="translate({x:.1f} {y:.1f}) scale({sx:.4f} {sy:.4f})">'
                f'<use href="#{i}" x="{vx:.1f}" y="{vy:.1f}" width="{vw:.1f}" height="{vh:.1f}" stroke-width="{sw / min(sx, sy):.2f}"{extra}/></g>')
    par = ''
    return (f'<use href="#{i}" x="{px:.1f}" y="{py:.1f}" width="{pw:.1f}" height="{ph:.1f}"'
            f' stroke-width="{stroke:.2f}"{par}{t}{extra}/>')


def frame(fid, x, y, w, h, align='bottom'):
    """Where a symbol would be placed in the box: (scale, x of its viewBox origin, y of it)."""
    vx, vy, vw, vh = KIT[fid]
    s = min(w / vw, h / vh)
    pw, ph = vw * s, vh * s
    px = x + (w - pw) / 2
    py = {'bottom': y + h - ph, 'top': y, 'mid': y + (h - ph) / 2}[align]
    return s, px - vx * s, py - vy * s


def use_in(fid, sid, box, sw=2.2, align='bottom'):
    """Places a part symbol whose viewBox lies in the coordinate space of frame symbol fid."""
    if not has(fid) or not has(sid):
        MISSING.add(sid if has(fid) else fid)
        return ''
    s, ox, oy = frame(fid, *box, align=align)
    vx, vy, vw, vh = KIT[sid]
    return (f'<use href="#{sid}" x="{ox + vx * s:.1f}" y="{oy + vy * s:.1f}" width="{vw * s:.1f}" height="{vh * s:.1f}"'
            f' stroke-width="{sw / s:.2f}"/>')


def shadow(cx, cy, rx, ry=None):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry or max(3, rx * 0.12):.1f}" fill="#5A3B25" opacity="0.2"/>'


def wall(floor, paper='room-dots', top=0, x0=0, x1=512):
    w = x1 - x0
    return (f'<rect x="{x0}" y="{top}" width="{w}" height="{floor - top}" fill="url(#{paper})"/>'
            f'<rect x="{x0}" y="{floor}" width="{w}" height="{512 - floor}" fill="url(#room-planks)"/>'
            f'<use href="#room-floorshade" x="{x0}" y="{floor}" width="{w}" height="16"/>'
            f'<use href="#room-skirting" x="{x0}" y="{floor - 14}" width="{w}" height="14"/>')


def cornice(paper_top=0):
    return ('<rect x="0" y="0" width="512" height="12" fill="#E7D3B4"/>'
            '<rect x="0" y="12" width="512" height="5" fill="#7B5335"/>'
            '<rect x="0" y="17" width="512" height="4" fill="#5A3B25" opacity="0.15"/>')


def wainscot(floor, height=70, x0=0, x1=512):
    return f'<use href="#room-wainscot" x="{x0}" y="{floor - 14 - height}" width="{x1 - x0}" height="{height}"/>'


def card(x, y, w, angle=0, back=True, face='cards-back'):
    h = w * 146 / 106
    return (f'<g transform="rotate({angle} {x + w / 2:.1f} {y + h / 2:.1f})">'
            + use(face if not back else 'cards-back', x, y, w, h, sw=1.2) + '</g>')


def tower(cx, base, levels, w=9):
    """A card tower: rows of leaning card pairs, coral backs, narrowing to the top."""
    out = ['<g stroke="#5A3B25" stroke-width="1.2" stroke-linejoin="round">']
    h = w * 1.45
    for lv in range(levels):
        n = levels - lv
        y1 = base - lv * (h + 1.5)
        x0 = cx - n * w + (w / 2 if False else 0)
        for k in range(n):
            xl = cx - n * w + k * 2 * w
            out.append(f'<path d="M{xl:.1f},{y1:.1f} L{xl + w:.1f},{y1 - h:.1f} L{xl + w + 1.2:.1f},{y1 - h:.1f} L{xl + 2:.1f},{y1:.1f} Z" fill="#EE8B74"/>')
            out.append(f'<path d="M{xl + 2 * w:.1f},{y1:.1f} L{xl + w:.1f},{y1 - h:.1f} L{xl + w - 1.2:.1f},{y1 - h:.1f} L{xl + 2 * w - 2:.1f},{y1:.1f} Z" fill="#CF6A55"/>')
        if lv < levels - 1:
            out.append(f'<rect x="{cx - (n - 0.5) * w:.1f}" y="{y1 - h - 1.5:.1f}" width="{(2 * n - 1) * w:.1f}" height="1.8" fill="#FFFDF8"/>')
    out.append('</g>')
    return ''.join(out)


# ---------------------------------------------------------------- writing
HEAD = ('<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">\n'
        '<!-- Written by tools/room-art/spots.py: change the script and run it again, not this file -->\n')


def write(name, comment, layers, state, clip=None, overlay=False):
    parts = [HEAD, f'<!-- {comment} -->\n']
    body = []
    for lname, fn in layers:
        s = fn(state)
        if s:
            body.append(f'<!-- {lname} -->\n<g>{s}</g>\n')
    if overlay:
        rects = ''.join(f'<rect x="{x}" y="{y}" width="{w}" height="{h}"/>' for x, y, w, h in clip)
        cid = 'clip-' + name.lower()
        parts.append(f'<defs><clipPath id="{cid}">{rects}</clipPath></defs>\n<g clip-path="url(#{cid})">\n')
        parts += body
        parts.append('</g>\n')
    else:
        parts += body
    parts.append('</svg>\n')
    path = f'{OUT}/SubImages/{name}.svg' if overlay else f'{OUT}/{name}.svg'
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, 'w').write(''.join(parts))


VIEWS = {}


def view(name, comment):
    def deco(f):
        VIEWS[name] = (comment, f)
        return f
    return deco


exec(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'views.py')).read())

if __name__ == '__main__':
    only = sys.argv[1:]
    for name, (comment, f) in VIEWS.items():
        if only and name.split('_')[0] not in only and name not in only:
            continue
        layers, overlays = f()
        write(name, comment, layers, {})
        for oname, (ocomment, state, clip) in overlays.items():
            write(oname, ocomment, layers, state, clip, overlay=True)
    if MISSING:
        print('missing:', ' '.join(sorted(MISSING)))
