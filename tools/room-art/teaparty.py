#!/usr/bin/env python3
# Writes the tea party's pictures. Each scene is a list of (name, svg) parts, back to front, so an
# overlay can repaint a region from the same parts (clipped) and line up exactly with its base.
import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'room', 'Textures')
HEAD = ('<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">\n'
        '<!-- Written by tools/room-art/teaparty.py: change the script and run it again, not this file -->\n')
OUTLINE = 'stroke="#5A3B25" stroke-width="2.5" stroke-linejoin="round"'


def write(path, comment, body):
    full = os.path.join(ROOT, path + '.svg')
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        f.write(HEAD + f'  <!-- {comment} -->\n' + body + '</svg>\n')


def join(parts, skip=()):
    return ''.join(s for n, s in parts if n not in skip)


def clipped(cid, rect, parts, skip=()):
    x, y, w, h = rect
    return (f'  <clipPath id="{cid}"><rect x="{x}" y="{y}" width="{w}" height="{h}"/></clipPath>\n'
            f'  <g clip-path="url(#{cid})">\n' + join(parts, skip) + '  </g>\n')


def use(sym, x, y, w, h, extra=''):
    return f'  <use href="#{sym}" x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}"{(" " + extra) if extra else ""}/>\n'


def card(sym, cx, cy, w, rot):
    h = w * 146 / 106
    return f'  <g transform="rotate({rot} {cx} {cy})">\n  ' + use(sym, cx - w / 2, cy - h / 2, w, h) + '  </g>\n'


def wall(y1=512):
    return f'  <rect width="512" height="{y1}" fill="url(#room-dots)"/>\n'


def table(top, front, bottom=512, inset=30):
    """The tea table's cream cloth seen from the front: top from y top to front, the cloth's fall below."""
    s = f'  <path d="M {-inset},{top} H {512 + inset} L {512 + inset + 40},{front} H {-inset - 40} Z" fill="#FFF8EE" {OUTLINE}/>\n'
    s += f'  <path d="M 0,{top + 6} H 512" stroke="#FFFFFF" stroke-width="4" opacity="0.8"/>\n'
    s += f'  <rect x="0" y="{front}" width="512" height="{bottom - front}" fill="#F7E8D0"/>\n'
    s += f'  <rect x="0" y="{front}" width="512" height="10" fill="#5A3B25" opacity="0.12"/>\n'
    s += f'  <path d="M -10,{front} H 522" {OUTLINE}/>\n'
    if bottom - front > 30:
        s += f'  <path d="M 0,{front + 22} H 512" stroke="#EE8B74" stroke-width="3" stroke-dasharray="10 10"/>\n'
        s += f'  <path d="M 0,{front + 36} H 512" stroke="#5F9E99" stroke-width="8"/>\n'
    return s


def stool(cx, top, w, bottom):
    """The little walnut stand the giant teapot stands on, behind the table."""
    return (f'  <path d="M {cx - w / 2 + 10},{top + 10} H {cx + w / 2 - 10} V {bottom} H {cx - w / 2 + 10} Z" fill="#7B5335" {OUTLINE}/>\n'
            f'  <rect x="{cx - w / 2}" y="{top}" width="{w}" height="16" rx="6" fill="#8A5A3A" {OUTLINE}/>\n')


# ---------------------------------------------------------------- Zoom11: the tea table
z11 = [
    ('wall', wall(360)),
    ('wainscot', use('room-wainscot', 0, 300, 512, 60)),
    ('stool', '  <!-- the giant teapot on its stand, behind the party -->\n' + stool(257, 256, 96, 360)),
    ('teapot', use('teatable-teapot', 186, 96, 142, 161, 'stroke-width="5.5"')),
    ('chairs', '  <!-- chair backs: Inteli 3 bars, Vanila 2, Kotetsu 1, Musashi 4 -->\n'
     + use('teatable-chairback-3', 38, 224, 104, 99, 'stroke-width="4.5"')
     + use('teatable-chairback-2', 147, 222, 100, 95, 'stroke-width="4.5"')
     + use('teatable-chairback-1', 264, 224, 98, 93, 'stroke-width="4.5"')
     + use('teatable-chairback-4', 376, 220, 110, 104.5, 'stroke-width="4.5"')),
    ('cats', '  <!-- the four cats, left to right: Inteli, Vanila, Kotetsu, Musashi -->\n'
     + use('cat-inteli-sit', 46, 276, 88, 115.5, 'stroke-width="4.2"')
     + use('cat-vanila-sit', 152, 273, 90, 118, 'stroke-width="4.2"')
     + use('cat-kotetsu-sit', 269, 274, 88, 115.5, 'stroke-width="4.2"')
     + use('cat-musashi-sit', 383, 270, 96, 126, 'stroke-width="4.2"')),
    ('table', '  <!-- the long table\'s cloth -->\n' + table(356, 470)),
    ('tin', '  <!-- the treat tin at the left end -->\n' + use('teatable-tin', 0, 340, 84, 84, 'stroke-width="8"')),
    ('box', '  <!-- the EAT-ME box at the right end -->\n' + use('teatable-eatme-box', 420, 334, 93, 100, 'stroke-width="7"')),
    ('stand', '  <!-- the four-tier cake stand -->\n' + use('teatable-cakestand', 206, 222, 103, 180, 'stroke-width="6"')),
    ('cups', '  <!-- each cat\'s cup: double loop, square, round loop, double loop -->\n'
     + use('teatable-cup-double', 88, 338, 62, 57)
     + use('teatable-cup-square', 146, 338, 62, 57)
     + use('teatable-cup-round', 305, 338, 62, 57)
     + use('teatable-cup-double', 360, 338, 62, 57)),
    ('cards', '  <!-- the two and the five of clubs lying on the cloth -->\n'
     + card('cards-club-2', 181, 428, 58, -9) + card('cards-club-5', 333, 430, 58, 8)),
]
write('Zoom11', 'The tea table: four cats in their chairs, the teapot, the cake stand, the tin, the EAT-ME box', join(z11))
write('SubImages/Zoom11A', 'The EAT-ME box opened: the little cake out on its lid',
      clipped('z11a-clip', (414, 300, 98, 140), z11, ('box',))
      + use('teatable-eatme-open', 420, 334, 93, 100, 'stroke-width="7"'))
flying = ('  <!-- cards flying in from the card corner -->\n'
          + card('cards-back', 26, 262, 36, -30) + card('cards-back', 70, 292, 34, 22)
          + card('cards-heart-1', 30, 318, 34, -12) + card('cards-back', 88, 250, 30, 48)
          + '  <path d="M 4,236 q 10,-6 22,-2 M 2,296 q 10,-6 20,-2 M 44,240 q 8,-6 18,-2" fill="none" stroke="#7B5335" stroke-width="3" stroke-linecap="round"/>\n')
write('SubImages/Zoom11B', 'After the mouse ran: the cake stand knocked over, a card on the tin, cards flying in',
      clipped('z11b-clip', (200, 214, 116, 192), z11, ('stand',))
      + '  <!-- the cake stand lying on the cloth -->\n'
      + use('teatable-cakestand-toppled', 205, 384, 104, 58, 'stroke-width="6"')
      + '  <!-- a card come down on the tin -->\n' + card('cards-back', 50, 356, 34, 62)
      + flying)

# ---------------------------------------------------------------- Zoom18-21: one cat each
def closeup(name, cat, bars, cup, cat_box, chair_box, cup_box, table_top, comment, extra_back='', extra_front=''):
    cx, cy, cw = cat_box
    parts = [
        ('wall', wall(table_top + 4)),
        ('wainscot', use('room-wainscot', 0, table_top - 100, 512, 104)),
        ('back', extra_back),
        ('chair', f'  <!-- the chair back: {bars} bar{"s" if bars > 1 else ""} -->\n'
         + use(f'teatable-chairback-{bars}', chair_box[0], chair_box[1], chair_box[2], chair_box[2] * 0.95, 'stroke-width="3.5"')),
        ('cat', use(f'cat-{cat}-sit', cx, cy, cw, cw * 210 / 160, f'stroke-width="{3.5 * 160 / cw:.2f}"')),
        ('table', table(table_top, table_top + 56)),
        ('front', extra_front),
        ('cup', f'  <!-- the cup, its handle on the right -->\n' + use(f'teatable-cup-{cup}', cup_box[0], cup_box[1], cup_box[2], cup_box[2] * 110 / 120)),
    ]
    write(name, comment, join(parts))


closeup('Zoom18', 'inteli', 3, 'double', (164, 262, 184), (136, 120, 240), (352, 330, 142), 428,
        'Inteli in the chair with three bars, and the cup with the double loop handle',
        extra_front='  <!-- a teaspoon on the cloth -->\n  <path d="M 40,462 L 130,446" stroke="#C99A2E" stroke-width="6" stroke-linecap="round"/>\n  <ellipse cx="140" cy="444" rx="14" ry="8" fill="#E8B84A" stroke="#5A3B25" stroke-width="2.5"/>\n')
closeup('Zoom21', 'musashi', 4, 'double', (148, 243, 208), (136, 148, 240), (356, 322, 146), 430,
        'Musashi in his chair (four bars) with his cup (double loop handle)')

# Zoom19: Vanila, the teapot top right, her platter of cookies in front
z19_back = ('  <!-- the giant teapot behind, on its stand -->\n' + stool(420, 258, 120, 400)
            + use('teatable-teapot', 300, 0, 240, 272, 'stroke-width="4"'))
write('Zoom19', 'Vanila in her chair (two bars), her cup (square handle), her platter of cookies; the teapot behind',
      wall(380) + use('room-wainscot', 0, 282, 512, 100) + z19_back
      + '  <!-- the chair back: 2 bars -->\n' + use('teatable-chairback-2', 173, 211, 170, 161.5, 'stroke-width="3.5"')
      + use('cat-vanila-sit', 182, 262, 152, 199.5, 'stroke-width="3.7"')
      + table(392, 480)
      + '  <!-- her cup, its handle on the right -->\n' + use('teatable-cup-square', 364, 300, 136, 125)
      + '  <!-- the platter: 4 heart, 2 star, 6 ring, 1 flower -->\n' + use('teatable-cookieplate', 20, 386, 472, 136, 'stroke-width="4"'))

# Zoom20: Kotetsu, the teapot top left
z20_back = ('  <!-- the giant teapot behind, on its stand -->\n' + stool(110, 246, 140, 400)
            + use('teatable-teapot', -30, 0, 270, 257, 'stroke-width="3.6"'))
closeup('Zoom20', 'kotetsu', 1, 'round', (226, 286, 168), (230, 148, 160), (382, 346, 130), 441,
        'Kotetsu, half asleep in his chair (one bar), with his cup (round loop handle); the teapot behind', extra_back=z20_back)

# ---------------------------------------------------------------- Zoom14: the treat tin
z14 = [
    ('wall', wall(300) + use('room-wainscot', 0, 200, 512, 100)),
    ('table', table(300, 470)),
    ('tin', use('teatable-tin', 20, 40, 472, 472, 'stroke-width="2.2"')),
]
write('Zoom14', 'The treat tin: the cat on its lid, the five-letter lock and the key of the suits round it', join(z14))
write('SubImages/Zoom14A', 'A playing card fallen against the tin',
      card('cards-back', 452, 420, 70, 24) + card('cards-back', 70, 440, 64, -70))

# ---------------------------------------------------------------- Zoom15: the teapot
write('Zoom15', 'The giant teapot with the dormouse asleep in it',
      wall() + use('room-wainscot', 0, 330, 512, 110)
      + stool(256, 470, 300, 512)
      + use('teatable-teapot', 36, 40, 440, 498, 'stroke-width="2.6"'))

# ---------------------------------------------------------------- Zoom16: the cake stand
write('Zoom16', 'The four-tier cake stand, 1, 8, 6 and 5 slices from the top; Vanila and Kotetsu at its sides',
      wall(380) + use('room-wainscot', 0, 284, 512, 100)
      + '  <!-- Vanila at the left, Kotetsu at the right, reaching for cake -->\n'
      + use('cat-vanila-sit', -130, 160, 260, 341, 'stroke-width="2.2"')
      + '  <path d="M 70,338 L 124,330" stroke="#5A3B25" stroke-width="27" stroke-linecap="round"/>\n  <path d="M 70,338 L 124,330" stroke="#FFFDF8" stroke-width="20" stroke-linecap="round"/>\n'
      + '  <ellipse cx="128" cy="330" rx="22" ry="15" fill="#FFFDF8" stroke="#5A3B25" stroke-width="3.5"/>\n'
      + use('cat-kotetsu-sit', 380, 80, 300, 394, 'stroke-width="1.9"')
      + '  <path d="M 440,310 L 390,300" stroke="#5A3B25" stroke-width="27" stroke-linecap="round"/>\n  <path d="M 440,310 L 390,300" stroke="#3E3834" stroke-width="20" stroke-linecap="round"/>\n'
      + '  <ellipse cx="384" cy="300" rx="22" ry="15" fill="#FFFDF8" stroke="#5A3B25" stroke-width="3.5"/>\n'
      + table(372, 478)
      + use('teatable-cakestand', 139, 56, 234, 410, 'stroke-width="4"'))

# ---------------------------------------------------------------- Zoom17: the EAT-ME box
z17 = [
    ('wall', wall(300) + use('room-wainscot', 0, 200, 512, 100)),
    ('table', table(300, 470)),
    ('box', use('teatable-eatme-box', 135, 78, 253.5, 273, 'stroke-width="3.6"')),
]
write('Zoom17', 'The EAT-ME box: a glass dome over a little box with a five-letter lock', join(z17))
write('SubImages/Zoom17A', 'The EAT-ME box open: the little cake with EAT ME in currants',
      clipped('z17a-clip', (130, 70, 264, 150), z17, ('box',))
      + use('teatable-eatme-open', 135, 78, 253.5, 273, 'stroke-width="3.6"'))

# ---------------------------------------------------------------- Zoom22, Zoom23: Alice and the mouse
floor = ('  <rect x="0" y="330" width="512" height="182" fill="url(#room-planks)"/>\n'
         + use('room-skirting', 0, 318, 512, 18) + use('room-floorshade', 0, 336, 512, 26))
def mouse_and_key(mx, my, mw, kw):
    k = mw / 300
    hx, hy = mx + 184 * k, my + 62 * k
    kk = kw / 200
    return (use('mouse-toy', mx, my, mw, mw * 190 / 300, f'stroke-width="{2.5 / k:.2f}"'),
            use('mouse-key', hx - 100 * kk, hy - 197 * kk, kw, kw, f'stroke-width="{2.5 / kk:.2f}"'))


m22, k22 = mouse_and_key(10, 364, 190, 42)
write('Zoom22', 'Alice in her chair (five bars), looking down at the wind-up mouse on the floor',
      wall(330) + use('room-wainscot', 0, 222, 512, 100) + floor
      + '  <!-- her chair: 5 bars -->\n' + use('teatable-chair-5', 157, 121, 226, 497, 'stroke-width="3.2"')
      + use('cat-alice-sit', 175, 197, 190, 273, 'stroke-width="3"')
      + '  <!-- the wind-up mouse -->\n' + m22)
write('SubImages/Zoom22A', 'The winding key in the mouse\'s back', k22)
m23, k23 = mouse_and_key(189, 322, 165, 72)
write('Zoom23', 'The wind-up mouse close: the keyhole in its back',
      wall(300) + use('room-skirting', 0, 290, 512, 18)
      + '  <rect x="0" y="306" width="512" height="206" fill="url(#room-planks)"/>\n' + use('room-floorshade', 0, 306, 512, 30)
      + m23)
write('SubImages/Zoom23A', 'The winding key in the keyhole', k23)


# ---------------------------------------------------------------- marks shared by puzzles and hints
def mini_chair(cx, top, w, n):
    """A chair back reduced to what counts: the crest, n big bars, the lower rail."""
    h = w * 0.9
    s = f'  <g stroke="#5A3B25" stroke-width="3" stroke-linejoin="round">\n'
    bw = w * 0.08
    gap = (w * 0.88 - n * bw) / (n + 1)
    x0 = cx - w * 0.44
    for i in range(n):
        bx = x0 + gap + i * (bw + gap)
        s += f'    <rect x="{bx:.1f}" y="{top + h * 0.2:.1f}" width="{bw:.1f}" height="{h * 0.64:.1f}" fill="#C0895A"/>\n'
    s += f'    <rect x="{cx - w / 2:.1f}" y="{top:.1f}" width="{w:.1f}" height="{h * 0.22:.1f}" rx="{h * 0.1:.1f}" fill="#8A5A3A"/>\n'
    s += f'    <rect x="{cx - w * 0.46:.1f}" y="{top + h * 0.82:.1f}" width="{w * 0.92:.1f}" height="{h * 0.14:.1f}" rx="3" fill="#7B5335"/>\n'
    s += '  </g>\n'
    return s


def glyph(ch, cx, top, h, color='#35302C', sw=11):
    w = h * 0.6
    return use(f'glyph-{ch}', cx - w / 2, top, w, h, f'color="{color}" stroke-width="{sw}"')


def paper():
    return ('  <rect width="512" height="512" fill="#FFF8EE"/>\n'
            '  <rect x="14" y="14" width="484" height="484" rx="14" fill="none" stroke="#7B5335" stroke-width="5"/>\n')


def arrow_right(y, x1=120, x2=392):
    return (f'  <path d="M{x1},{y} H{x2}" stroke="#7B5335" stroke-width="6" stroke-linecap="round"/>\n'
            f'  <path d="M{x2 - 12},{y - 14} L{x2 + 8},{y} L{x2 - 12},{y + 14}" fill="none" stroke="#7B5335" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>\n')


wood = ('  <pattern id="p06-grain" width="512" height="64" patternUnits="userSpaceOnUse">\n'
        '    <rect width="512" height="64" fill="#8A5A3A"/>\n'
        '    <path d="M 0,20 C 120,10 240,30 512,18 M 0,50 C 160,40 300,60 512,46" fill="none" stroke="#7B5335" stroke-width="4"/>\n'
        '  </pattern>\n')

# ---------------------------------------------------------------- Puzzle06: the EAT-ME box's lock
cols5 = [80, 168, 256, 344, 432]
write('Puzzle06', 'Behind the EAT-ME lock: the box\'s walnut front; over each letter a chair back with 1 to 5 bars',
      wood + '  <rect width="512" height="512" fill="url(#p06-grain)"/>\n'
      + '  <rect x="0" y="0" width="512" height="94" fill="#F7EDDC"/>\n  <rect x="0" y="0" width="512" height="94" fill="url(#room-dots)"/>\n'
      + '  <path d="M 0,94 H 512" stroke="#5A3B25" stroke-width="4"/>\n'
      + '  <rect x="28" y="96" width="456" height="324" rx="20" fill="#E8B84A" stroke="#5A3B25" stroke-width="4"/>\n'
      + '  <rect x="44" y="112" width="424" height="292" rx="12" fill="#7B5335" stroke="#5A3B25" stroke-width="3"/>\n'
      + '  <path d="M 0,470 H 512" stroke="#5A3B25" stroke-width="3" opacity="0.5"/>\n'
      + '  <!-- one chair back over each letter: 1, 2, 3, 4, 5 bars -->\n'
      + ''.join(mini_chair(x, 12, 84, i + 1) for i, x in enumerate(cols5)))

# ---------------------------------------------------------------- Puzzle12: the cup lock
cols4 = [90, 200, 312, 422]
cats4 = ['inteli', 'vanila', 'kotetsu', 'musashi']
cloth = ('  <pattern id="p12-cloth" width="48" height="48" patternUnits="userSpaceOnUse">\n'
         '    <rect width="48" height="48" fill="#FFF8EE"/>\n'
         '    <path d="M 24,14 L 30,24 L 24,34 L 18,24 Z" fill="#EADBC2"/>\n'
         '  </pattern>\n')
write('Puzzle12', 'Behind the cup lock: the tea table\'s cloth; over each cup the face of the cat who drinks from it',
      cloth + '  <rect width="512" height="512" fill="url(#p12-cloth)"/>\n'
      + '  <path d="M 0,470 H 512" stroke="#5F9E99" stroke-width="10"/>\n  <path d="M 0,452 H 512" stroke="#EE8B74" stroke-width="3" stroke-dasharray="10 10"/>\n'
      + '  <!-- left to right, the cats in their seat order -->\n'
      + ''.join(use(f'cat-{c}-face', x - 52, 26, 104, 104, 'stroke-width="5"') for c, x in zip(cats4, cols4)))

# ---------------------------------------------------------------- Puzzle15: the treat tin's lock
key = [('heart', 'C', '#D9534A'), ('club', 'E', '#35302C'), ('spade', 'S', '#35302C'), ('diamond', 'R', '#D9534A')]
def key_entry(cx, top, h, suit, letter, color):
    return (use(f'glyph-{suit}', cx - h - 4, top + 2, h - 4, h - 4, f'color="{color}"')
            + glyph(letter, cx + h * 0.32, top - 4, h + 4, '#35302C', 11))
write('Puzzle15', 'Behind the tin\'s lock: the teal lid; above the board the key of the suits',
      '  <rect width="512" height="512" fill="#5F9E99"/>\n'
      + '  <circle cx="256" cy="256" r="236" fill="none" stroke="#427A76" stroke-width="10"/>\n'
      + '  <circle cx="256" cy="256" r="250" fill="none" stroke="#E8B84A" stroke-width="6"/>\n'
      + '  <rect x="20" y="8" width="472" height="84" rx="16" fill="#FFF8EE" stroke="#C99A2E" stroke-width="5"/>\n'
      + '  <!-- heart C, club E, spade S, diamond R -->\n'
      + ''.join(key_entry(x, 22, 54, *k) for x, k in zip([86, 202, 318, 434], key))
      + '  <path d="M 144,26 V 76 M 260,26 V 76 M 376,26 V 76" stroke="#C99A2E" stroke-width="4"/>\n')

# ---------------------------------------------------------------- hints
write('Hints/HintPuzzle05', 'Hint: the cake stand; count the slices on each plate, from the top down',
      paper() + use('teatable-cakestand', 150, 38, 251, 440, 'stroke-width="4"')
      + '  <path d="M 70,70 V 430" stroke="#7B5335" stroke-width="6" stroke-linecap="round"/>\n'
      + '  <path d="M 56,412 L 70,434 L 84,412" fill="none" stroke="#7B5335" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>\n')

order = [(1, 'kotetsu', 'E'), (2, 'vanila', 'A'), (3, 'inteli', 'T'), (4, 'musashi', 'M'), (5, 'alice', 'E')]
cols_h = [68, 162, 256, 350, 444]
body = paper() + '  <!-- the chairs in the order of their bars, each with its cat and the letter on its photo -->\n'
for (n, c, l), x in zip(order, cols_h):
    body += mini_chair(x, 60, 84, n)
    body += use(f'cat-{c}-face', x - 42, 160, 84, 84, 'stroke-width="5"')
    body += f'  <rect x="{x - 38}" y="262" width="76" height="96" rx="10" fill="#FFFDF8" stroke="#7B5335" stroke-width="4"/>\n'
    body += glyph(l, x, 276, 68, '#35302C', 11)
write('Hints/HintPuzzle06', 'Hint: the five chairs by their bars, 1 to 5, each with its cat and the letter on its photo', body + arrow_right(420))

write('Hints/HintPuzzle07', 'Hint: Vanila\'s platter of cookies',
      paper() + use('cat-vanila-face', 196, 60, 120, 120, 'stroke-width="5"')
      + use('teatable-cookieplate', 24, 220, 464, 134, 'stroke-width="4"'))

body = paper() + '  <!-- the four cats left to right, each over its cup -->\n'
for c, x, cup in zip(cats4, [86, 198, 314, 426], ['double', 'square', 'round', 'double']):
    body += use(f'cat-{c}-face', x - 50, 90, 100, 100, 'stroke-width="5"')
    body += use(f'teatable-cup-{cup}', x - 52, 220, 112, 103)
write('Hints/HintPuzzle12', 'Hint: the four cats at the table, left to right, with their cups', body + arrow_right(400))

body = paper() + '  <!-- the cards put in order of their numbers; below, the key of the suits from the treat tin -->\n'
cards5 = ['cards-heart-1', 'cards-club-2', 'cards-spade-3', 'cards-diamond-4', 'cards-club-5']
for cs, x in zip(cards5, cols_h):
    body += use(cs, x - 42, 70, 84, 116)
body += arrow_right(214)
body += '  <rect x="56" y="262" width="400" height="150" rx="16" fill="#5F9E99" stroke="#5A3B25" stroke-width="5"/>\n'
body += '  <rect x="72" y="276" width="368" height="122" rx="10" fill="#FFFDF8" stroke="#5A3B25" stroke-width="3"/>\n'
for (suit, colour, letter), x in zip([('heart', '#D9534A', 'C'), ('club', '#35302C', 'E'), ('spade', '#35302C', 'S'),
                                      ('diamond', '#D9534A', 'R')], [92, 180, 268, 356]):
    body += use(f'glyph-{suit}', x, 306, 40, 40, f'color="{colour}"')
    body += glyph(letter, x + 62, 302, 50, '#35302C', 11)
write('Hints/HintPuzzle15', 'Hint: the five cards in order of their numbers, and the tin\'s key of the suits', body)

# ---------------------------------------------------------------- the winding key as an item
with open(os.path.join(ROOT, 'Items/Screw.svg'), 'w') as f:
    f.write('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            '  <!-- The wind-up mouse\'s brass winding key -->\n'
            '  <ellipse cx="128" cy="236" rx="60" ry="8" fill="#5A3B25" opacity="0.2"/>\n'
            '  <use href="#mouse-key" x="24" y="24" width="208" height="208" stroke-width="7"/>\n</svg>\n')
