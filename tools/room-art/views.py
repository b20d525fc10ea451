# The views, one function each: a list of (layer name, state -> svg) and the overlays
# {name: (comment, state, clip rects)}.

def flat_book(x, y, w, opened=False):
    """The black book lying on a seat, seen from low; x, y, w are the closed book's box."""
    if opened:
        h = w * 72 / 200
        return use('blackbook-lying-open', x - w * 0.2, y, w * 1.4, h, 2.0)
    return use('blackbook-lying', x, y, w, w * 72 / 200, 2.0)


# ------------------------------------------------------------------ Spot01: the front of the room
@view('Spot01_1', 'Front room, facing north: the bookcase end, the arch with the bench and book, the ear box side')
def spot01_1():
    F = 338
    def bookcase_end(st):
        # the bookcase's end panel, books showing at its front edge
        return ('<rect x="-6" y="243" width="54" height="150" rx="4" fill="#7B5335" stroke="#5A3B25" stroke-width="2.4"/>'
                '<rect x="32" y="243" width="16" height="150" fill="#8A5A3A" stroke="#5A3B25" stroke-width="2.4"/>'
                '<g stroke="#5A3B25" stroke-width="1.6"><rect x="36" y="256" width="8" height="34" fill="#5F9E99"/>'
                '<rect x="36" y="300" width="8" height="30" fill="#EE8B74"/><rect x="36" y="340" width="8" height="40" fill="#F5D27F"/></g>'
                '<rect x="-6" y="243" width="12" height="150" fill="#9A6845" opacity="0.5"/>'
                '<rect x="-6" y="236" width="58" height="10" rx="3" fill="#8A5A3A" stroke="#5A3B25" stroke-width="2.4"/>'
                + shadow(24, 394, 34, 4))
    def earbox_side(st):
        # the ear box's side on its stand, an ear tip above
        return (shadow(488, 392, 34, 4)
                + '<g stroke="#5A3B25" stroke-width="2.4" stroke-linejoin="round">'
                '<path d="M474,352 L468,392 M506,352 L512,392" stroke-width="6"/>'
                '<rect x="462" y="340" width="60" height="14" rx="3" fill="#7B5335"/>'
                '<path d="M488,296 Q480,262 490,255 Q500,262 500,296 Z" fill="#FFFDF8"/>'
                '<path d="M490,292 Q486,270 491,264 Q496,270 496,292 Z" fill="#EE8B74" stroke="none"/>'
                + '<rect x="462" y="292" width="60" height="50" rx="6" fill="#5F9E99"/>'
                + '<path d="M462,304 H522" stroke="#427A76" stroke-width="3"/>'
                + '</g>')
    layers = [
        ('wall and floor', lambda st: wall(F) + cornice()),
        ('corners', lambda st: f'<use href="#room-corner" x="0" y="21" width="26" height="{F - 21}"/>'
                               f'<g transform="translate(512 0) scale(-1 1)"><use href="#room-corner" x="0" y="21" width="26" height="{F - 21}"/></g>'),
        ('rug', lambda st: use('room-rug', 150, 392, 220, 60, 2.2)),
        ('the arch, curtains half drawn, dark gap', lambda st: use('arch-dark', 138, 117, 240, F - 117 + 2, 2.2) + use('arch-frame', 138, 117, 240, F - 117 + 2, 2.2)),
        ('the bench, north end', lambda st: shadow(258, 346, 112, 5) + use('arch-bench', 163, 260, 190, 88, 2.2)),
        ('the black book on the bench', lambda st: flat_book(226, 252, 64, opened=st.get('book'))),
        ('the bookcase end', bookcase_end),
        ('the ear box side', earbox_side),
    ]
    overlays = {'Spot01_1A': ('The black book lies open on the bench', {'book': 1}, [(196, 232, 124, 40)])}
    return layers, overlays


def bench_long(x0, x1, top, bottom):
    """The bench's long west arm, drawn like the bench's end: walnut frame, tufted teal pad."""
    h = bottom - top
    pad = h * 0.28
    rail = h * 0.32
    legs = ''.join(f'<rect x="{lx:.1f}" y="{top + pad + rail * 0.6:.1f}" width="22" height="{h - pad - rail * 0.6 - 4:.1f}" rx="4" fill="#7B5335"/>'
                   for lx in (x0 + 14, (x0 + x1) / 2 - 11, x1 - 36))
    studs = ''.join(f'<circle cx="{cx:.1f}" cy="{top + pad * 0.55:.1f}" r="3" fill="#427A76"/>' for cx in range(int(x0 + 40), int(x1 - 20), 56))
    return (shadow((x0 + x1) / 2, bottom - 2, (x1 - x0) / 2, 6)
            + '<g stroke="#5A3B25" stroke-width="2.4" stroke-linejoin="round">' + legs
            + f'<rect x="{x0}" y="{top + pad:.1f}" width="{x1 - x0}" height="{rail:.1f}" rx="5" fill="#8A5A3A"/>'
            + f'<rect x="{x0 + 12}" y="{top + pad + 6:.1f}" width="{x1 - x0 - 24}" height="{rail - 14:.1f}" rx="4" fill="none" stroke="#7B5335" stroke-width="3"/>'
            + f'<path d="M{x0 + 3},{top + pad:.1f} C{x0 + 3},{top + 4} {x0 + 20},{top} {x0 + 60},{top} H{x1 - 60} C{x1 - 20},{top} {x1 - 3},{top + 4} {x1 - 3},{top + pad:.1f} Z" fill="#5F9E99"/>'
            + '</g>' + studs
            + f'<path d="M{x0 + 24},{top + 6} H{x1 - 24}" stroke="#FFF8EE" stroke-width="3" opacity="0.3" stroke-linecap="round"/>')


@view('Spot01_2', 'Front room, facing east: the bench end low at the left, the rabbit-ear box on its stand, a window with a plant')
def spot01_2():
    F = 292
    BOX = (160, 119, 200, 164)
    def earbox(st):
        if st.get('carrotgone'):
            ids = ('earbox-chest-open-empty',)
        elif st.get('open'):
            ids = ('earbox-chest-open',)
        else:
            ids = ('earbox-chest',)
        return shadow(260, 282, 90, 6) + use(ids, *BOX, sw=2.2)
    layers = [
        ('wall and floor', lambda st: wall(F) + cornice()),
        ('sunlight on the floor', lambda st: use('room-sunlight', 300, F, 212, 90, stretch=True)),
        ('window with the plant', lambda st: use('room-window', 372, 40, 136, 172, 2.2) + use('room-plant', 414, 104, 52, 80, 2.0)),
        ('the rabbit-ear box on its stand', earbox),
        ('the bench end', lambda st: use('arch-bench', 24, 234, 211, 71, 2.2, stretch=True)),
    ]
    clip = [(150, 112, 222, 176)]
    overlays = {'Spot01_2A': ('The ear box lid stands open', {'open': 1}, clip),
                'Spot01_2B': ('The carrot gone from the open box', {'open': 1, 'carrotgone': 1}, clip)}
    return layers, overlays


@view('Spot01_3', 'Front room, facing south: the front door, the coat stand, the cat basket, the rug')
def spot01_3():
    F = 394
    layers = [
        ('wall and floor', lambda st: wall(F) + cornice()),
        ('corners', lambda st: f'<use href="#room-corner" x="0" y="21" width="30" height="{F - 21}"/>'
                               f'<g transform="translate(512 0) scale(-1 1)"><use href="#room-corner" x="0" y="21" width="30" height="{F - 21}"/></g>'),
        ('the front door', lambda st: '<rect x="160" y="56" width="192" height="340" rx="6" fill="#5A3B25" opacity="0.12"/>'
                                      + use('room-door', 170, 62, 172, F - 62, 2.4)),
        ('doormat', lambda st: '<rect x="186" y="402" width="140" height="20" rx="6" fill="#C99A56" stroke="#5A3B25" stroke-width="2.2"/>'
                               '<path d="M196,412 H316" stroke="#B98A4A" stroke-width="3" stroke-dasharray="6 5"/>'),
        ('the coat stand', lambda st: use('room-coatstand', 56, 96, 100, 306, 2.2)),
        ('the rug', lambda st: use('room-rug', 96, 430, 320, 76, 2.2)),
        ('the cat basket', lambda st: use('room-basket', 360, 318, 140, 80, 2.2)),
        ('a plant by the door', lambda st: use('room-plant', 362, 230, 60, 90, 2.0, extra='') if False else ''),
    ]
    return layers, {}


@view('Spot01_4', 'Front room, facing west: the long bench, the small bookcase on it, a window above')
def spot01_4():
    F = 346
    CASE = (162, 138, 97, 101)
    def bookcase(st):
        out = use('bookcase-case', *CASE, sw=2.0)
        if st.get('door'):
            out += use_in('bookcase-case', 'bookcase-compartment-open', CASE, 2.0)
            out += use_in('bookcase-case', 'bookcase-door-open', CASE, 2.0)
        return out
    layers = [
        ('wall and floor', lambda st: wall(F) + cornice()),
        ('window', lambda st: use('room-window', 300, 34, 150, 188, 2.2)),
        ('the bench, west arm', lambda st: bench_long(12, 510, 236, 368)),
        ('the bookcase on the bench', bookcase),
        ('the black book on the bench', lambda st: flat_book(404, 226, 66, opened=st.get('book'))),
    ]
    overlays = {'Spot01_4A': ('The bookcase glass door stands open', {'door': 1}, [(160, 130, 104, 112)]),
                'Spot01_4B': ('The black book lies open on the bench', {'book': 1}, [(380, 205, 116, 45)])}
    return layers, overlays


# ------------------------------------------------------------------ Spot02: the tea room
def pendant(cx, y1):
    return (f'<path d="M{cx},0 V{y1 - 18}" stroke="#5A3B25" stroke-width="2.4"/>'
            f'<circle cx="{cx}" cy="{y1}" r="46" fill="#F5D27F" opacity="0.16"/>'
            f'<path d="M{cx - 24},{y1} Q{cx - 22},{y1 - 22} {cx},{y1 - 22} Q{cx + 22},{y1 - 22} {cx + 24},{y1} Z" fill="#F5D27F" stroke="#5A3B25" stroke-width="2.4" stroke-linejoin="round"/>'
            f'<path d="M{cx - 20},{y1 - 4} H{cx + 20}" stroke="#EE8B74" stroke-width="3"/>')


def fallen_cards(x0, x1, y, n=7, seed=3):
    out = []
    for k in range(n):
        t = (k * 37 + seed * 11) % 100 / 100
        x = x0 + (x1 - x0) * k / max(1, n - 1) - 6
        yy = y - (k * 13 + seed) % 9
        a = (k * 53 + seed * 29) % 140 - 70
        face = ('cards-back', 'cards-heart-1', 'cards-back', 'cards-club-5', 'cards-back', 'cards-spade-3', 'cards-back')[k % 7]
        out.append(card(x, yy, 12, a, back=(face == 'cards-back'), face=face))
    return ''.join(out)


def sag_bunting(x0, y0, x1, y1):
    """Bunting torn down at one end, hanging low."""
    flags = ''
    cols = ('#EE8B74', '#5F9E99', '#F5D27F', '#EE8B74', '#5F9E99', '#F5D27F')
    for k in range(6):
        t = (k + 0.5) / 6
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t + 18 * t * (1 - t) * 4
        flags += f'<path d="M{x - 7:.1f},{y:.1f} L{x + 7:.1f},{y + 2:.1f} L{x + 1:.1f},{y + 15:.1f} Z" fill="{cols[k]}"/>'
    return (f'<path d="M{x0},{y0} Q{(x0 + x1) / 2},{max(y0, y1) + 36} {x1},{y1}" fill="none" stroke="#7B5335" stroke-width="2"/>'
            f'<g stroke="#5A3B25" stroke-width="1.6" stroke-linejoin="round">{flags}</g>')


CATS = ('inteli', 'vanila', 'kotetsu', 'musashi')
BARS = (3, 2, 1, 4)
CUPS = {'inteli': 'double', 'vanila': 'square', 'kotetsu': 'round', 'musashi': 'double'}


def chair(x, y, w, h, bars, sw=2.2):
    return use((f'teatable-chair-{bars}', f'teatable-chair{bars}', f'teatable-chairback-{bars}'), x, y, w, h, sw)


@view('Spot02_1', 'Tea room, facing north: the card corner, the tea table with four cats, Alice and the mouse, doll A')
def spot02_1():
    F = 272
    TABLE = (62, 222, 391, 60)
    SEATS = (180, 245, 312, 378)
    def corner(st):
        out = use('room-cardtable', 16, 224, 68, 52, 2.0)
        r = st.get('rabbit')
        if st.get('wreck'):
            out = ('<g transform="rotate(-12 50 250)">' + use('room-cardtable', 16, 226, 68, 52, 2.0) + '</g>'
                   + use('rabbit-angry', 0, 176, 52, 96, 2.0) + fallen_cards(8, 150, 262, 8))
        elif r:
            out += tower(62, 232, r, 4.2) + use('rabbit-back', -2, 196, 54, 80, 2.0)
        return out
    def bunting(st):
        if st.get('wreck'):
            return sag_bunting(-4, 120, 140, 200)
        return use('room-bunting', -6, 112, 160, 34, 1.6)
    def chairs(st):
        return ''.join(chair(cx - 28, 104, 56, 152, b) for cx, b in zip(SEATS, BARS))
    def cats(st):
        return ''.join(use(f'cat-{c}-sit', cx - 39, 124, 78, 102, 2.0) for cx, c in zip(SEATS, CATS))
    def alice_standing(st):
        return use('cat-alice-stand', 86, 150, 62, 112, 2.0, flip=True) if st.get('wreck') else ''
    def table(st):
        return use(('teatable-table',), *TABLE, sw=2.2, stretch=True)
    def on_table(st):
        out = ''
        out += use(('teatable-tin',), 92, 216, 40, 38, 2.0)
        if st.get('wreck'):
            out += card(100, 206, 14, -28, back=False, face='cards-back')
        for cx, c in zip(SEATS, CATS):
            out += use((f'teatable-cup-{CUPS[c]}',), cx - 12, 226, 24, 20, 1.6)
        out += use(('teatable-teapot',), 244, 182, 58, 64, 2.0)
        if st.get('wreck'):
            out += use(('teatable-cakestand-toppled',), 294, 212, 64, 36, 2.0)
        else:
            out += use(('teatable-cakestand',), 300, 150, 52, 94, 2.0)
        out += use(('teatable-eatme-open',) if st.get('eatme') else ('teatable-eatme-box',), 400, 204, 46, 44, 2.0)
        return out
    def alice(st):
        out = chair(438, 150, 72, 128, 5)
        if not st.get('wreck'):
            out += use('cat-alice-sit', 440, 178, 68, 98, 2.0)
            if not st.get('mousegone'):
                out += use(('mouse-toy',), 468, 256, 40, 20, 1.8)
        return out
    layers = [
        ('wall and floor', lambda st: wall(F) + wainscot(F, 56) + cornice()),
        ('a lamp over the table', lambda st: pendant(260, 56)),
        ('bunting over the card corner', bunting),
        ('the card corner', corner),
        ('chairs', chairs),
        ('the four cats', cats),
        ('Alice, standing up to the rabbit', alice_standing),
        ('the tea table', table),
        ('on the table: tin, cups, teapot, cake stand, EAT-ME box', on_table),
        ('Alice and the mouse', alice),
        ('the rug', lambda st: use('room-rug', 110, 300, 300, 50, 2.0)),
        ('doll A on the floor', lambda st: use('dolls-a-sit', 278, 332, 119, 82, 2.0)),
    ]
    CORNER = [(0, 104, 160, 178)]
    overlays = {'Spot02_1A': ('The EAT-ME box stands open', {'eatme': 1}, [(392, 196, 60, 60)])}
    for n, lv in (('B', 1), ('C', 2), ('D', 3)):
        overlays['Spot02_1' + n] = (f'The rabbit at the card table, a tower of {lv} storeys', {'rabbit': lv}, [(0, 176, 86, 104)])
    overlays['Spot02_1E'] = ('After the crash: the wrecked card corner, the cake stand knocked over, Alice gone from her chair',
                             {'wreck': 1, 'mousegone': 1}, CORNER + [(290, 144, 70, 106), (434, 146, 78, 136)])
    return layers, overlays


@view('Spot02_2', 'Tea room, facing east: Alice on her chair with the mouse, the toy shelf with doll B and the sock chest')
def spot02_2():
    F = 282
    SET = (282, 252, 200, 116)
    layers = [
        ('wall and floor', lambda st: wall(F) + wainscot(F, 56) + cornice()),
        ('window', lambda st: use('room-window', 300, 40, 140, 176, 2.2)),
        ('sunlight', lambda st: use('room-sunlight', 250, F, 220, 60, stretch=True)),
        ('Alice on her chair', lambda st: chair(82, 130, 100, 150, 5) + use('cat-alice-sit', 90, 164, 84, 112, 2.2)),
        ('the mouse at her feet', lambda st: '' if st.get('mousegone') else use(('mouse-toy',), 150, 254, 44, 26, 1.8)),
        ('the toy shelf, doll B and the sock chest', lambda st: use('toyshelf-set', *SET, sw=2.0)
            + (use_in('toyshelf-set', 'toyshelf-set-open', SET, 2.0) if st.get('chest') else '')),
    ]
    overlays = {'Spot02_2A': ('The sock chest open', {'chest': 1}, [(364, 250, 124, 80)]),
                'Spot02_2B': ('The mouse gone from Alice\'s feet', {'mousegone': 1}, [(146, 248, 50, 34)])}
    return layers, overlays


@view('Spot02_3', 'Tea room, facing south: the arch back to the front room, small and low in the middle')
def spot02_3():
    F = 415
    ARCH = (197, 302, 122, 115)
    s, ox, oy = frame('arch-frame', *ARCH) if has('arch-frame') else (0.277, 197, 306)
    def arch(st):
        # what shows through: the front room, the front door far off
        inner = f'<use href="#room-frontbeyond" x="{ox + 40 * s:.1f}" y="{oy + 40 * s:.1f}" width="{360 * s:.1f}" height="{360 * s:.1f}"/>'
        return inner + use('arch-frame', *ARCH, sw=2.0)
    layers = [
        ('wall and floor', lambda st: wall(F) + wainscot(F, 80) + cornice()),
        ('bunting', lambda st: use('room-bunting', 20, 30, 230, 46, 1.8) + use('room-bunting', 262, 30, 230, 46, 1.8)),
        ('a lamp', lambda st: pendant(256, 130)),
        ('the arch', arch),
        ('plants beside the arch', lambda st: use('room-plant', 120, 330, 60, 90, 2.0) + use('room-plant', 336, 330, 60, 90, 2.0)),
        ('the rug', lambda st: use('room-rug', 146, 440, 224, 54, 2.0)),
    ]
    return layers, {}


@view('Spot02_4', 'Tea room, facing west: the cupboard, the low passage to the nook with the rabbit, the card corner')
def spot02_4():
    F = 362
    F2 = 276
    CUP = (22, 262, 150, 96)
    PAS = (203, 256, 104, 112)
    def walls(st):
        return (wall(F2, x0=318) + wainscot(F2, 46, x0=318) + wall(F, x1=326) + wainscot(F, 60, x1=326) + cornice()
                + f'<path d="M318,21 L336,21 L336,{F2} L318,{F} Z" fill="#E7D3B4"/>'
                + f'<path d="M318,21 L336,21 L336,{F2} L318,{F} Z" fill="#5A3B25" opacity="0.16"/>'
                + f'<path d="M318,21 V{F}" stroke="#5A3B25" stroke-width="2" opacity="0.5"/>')
    def cupboard(st):
        out = use(('cupboard-closed', 'cupboard-body', 'cupboard'), *CUP, sw=2.0)
        if st.get('left'):
            out += use(('cupboard-left-open',), *CUP, sw=2.0)
        if st.get('right'):
            out += use(('cupboard-right-open',), *CUP, sw=2.0)
        if st.get('top'):
            out += use(('cupboard-top-open',), *CUP, sw=2.0)
        return out
    def passage(st):
        x, y, w, h = PAS
        out = (f'<use href="#room-nookbeyond" x="{x + 10}" y="{y + 10}" width="{w - 20}" height="{h - 10}"/>'
               + use('room-opening', x, y, w, h, 2.2, stretch=True))
        if not st.get('cards'):
            out = (f'<use href="#room-nookbeyond" x="{x + 10}" y="{y + 10}" width="{w - 20}" height="{h - 10}"/>'
                   + shadow(255, 364, 30, 4) + use('rabbit-sit', 224, 274, 62, 92, 2.0)
                   + use('room-opening', x, y, w, h, 2.2, stretch=True))
        return out
    def corner(st):
        out = use('room-cardtable', 364, 222, 68, 52, 2.0)
        if st.get('wreck'):
            out = ('<g transform="rotate(10 400 250)">' + use('room-cardtable', 364, 224, 68, 52, 2.0) + '</g>'
                   + use('rabbit-angry', 330, 168, 52, 100, 2.0) + fallen_cards(336, 440, 270, 7, 5))
        elif st.get('cards'):
            out += tower(410, 230, 2, 4.2) + use('rabbit-back', 326, 192, 58, 82, 2.0)
        return out
    def bunting(st):
        if st.get('wreck'):
            return sag_bunting(340, 116, 500, 180)
        return use('room-bunting', 340, 110, 166, 34, 1.6)
    layers = [
        ('walls and floor, the card corner set back', walls),
        ('bunting over the card corner', bunting),
        ('a plant in the card corner', lambda st: use('room-plant', 452, 196, 52, 80, 2.0)),
        ('the card corner', corner),
        ('the cupboard', cupboard),
        ('the passage to the nook', passage),
    ]
    CORNERR = [(320, 104, 192, 176)]
    overlays = {'Spot02_4A': ('The cupboard\'s left lower door open', {'left': 1}, [(18, 296, 80, 66)]),
                'Spot02_4B': ('The cupboard\'s right lower door open', {'right': 1}, [(96, 296, 80, 66)]),
                'Spot02_4C': ('Both lower doors open', {'left': 1, 'right': 1}, [(18, 296, 158, 66)]),
                'Spot02_4D': ('The rabbit has left the passage for the card table', {'cards': 1}, [(196, 250, 118, 118)] + CORNERR),
                'Spot02_4E': ('The cupboard\'s top compartment open', {'top': 1}, [(18, 256, 158, 42)]),
                'Spot02_4F': ('After the crash: the card corner wrecked', {'cards': 1, 'wreck': 1}, CORNERR)}
    return layers, overlays


# ------------------------------------------------------------------ Spot03: the nook
def nookwall(F):
    return wall(F, 'room-stripes') + cornice()


def drawer(x, y, w, h, opened, sw=2.2):
    """The drawer under the balance, on the sideboard's end; open, it stands out with the key in it."""
    if not opened:
        return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="3" fill="#8A5A3A" stroke="#5A3B25" stroke-width="{sw}"/>'
                f'<circle cx="{x + w / 2}" cy="{y + h / 2}" r="4" fill="#E8B84A" stroke="#5A3B25" stroke-width="1.6"/>')
    return (f'<rect x="{x - 4}" y="{y - 2}" width="{w + 8}" height="{h * 0.55:.1f}" fill="#4A3426"/>'
            f'<path d="M{x + w / 2 - 12},{y + 6} h18 m-18,0 a5,5 0 1 1 -0.1,0" fill="#E8B84A" stroke="#5A3B25" stroke-width="1.6"/>'
            f'<rect x="{x - 4}" y="{y + h * 0.45:.1f}" width="{w + 8}" height="{h * 0.75:.1f}" rx="3" fill="#8A5A3A" stroke="#5A3B25" stroke-width="{sw}"/>'
            f'<circle cx="{x + w / 2}" cy="{y + h * 0.82:.1f}" r="4" fill="#E8B84A" stroke="#5A3B25" stroke-width="1.6"/>'
            + shadow(x + w / 2, y + h * 1.25, w / 2, 4))


def sideboard_end(x0, x1, top, bottom):
    return (shadow((x0 + x1) / 2, bottom, (x1 - x0) / 2 + 6, 5)
            + f'<rect x="{x0 + 6}" y="{top}" width="{x1 - x0 - 12}" height="{bottom - top}" rx="4" fill="#7B5335" stroke="#5A3B25" stroke-width="2.4"/>'
            + f'<rect x="{x0 + 16}" y="{top + 46}" width="{x1 - x0 - 32}" height="{bottom - top - 60}" rx="6" fill="none" stroke="#5A3B25" stroke-width="2" opacity="0.5"/>'
            + f'<rect x="{x0}" y="{top - 8}" width="{x1 - x0}" height="12" rx="4" fill="#8A5A3A" stroke="#5A3B25" stroke-width="2.4"/>')


def hatshelf(st):
    box = (160, -20, 194, 194)
    return use('sideboard-hutch', *box, sw=2.0, align='top') + use('sideboard-pile-shelf', *box, sw=2.0, align='top')


@view('Spot03_1', 'The nook, facing north: the Hatter\'s sideboard with the hat shelf, the hat boxes and the balance')
def spot03_1():
    F = 300
    layers = [
        ('wall and floor', lambda st: nookwall(F)),
        ('the lamp', lambda st: use('room-lamp', 428, 120, 90, 180, 2.2)),
        # The whole sideboard, hat shelf and all, as its close-up frames it, inside its tap area.
        ('the sideboard with its hat shelf and the balance', lambda st: use('sideboard-nook', 190, 162, 135, 135, 2.2)),
        ('the rug', lambda st: use('room-rug', 106, 330, 300, 60, 2.0)),
    ]
    return layers, {}


@view('Spot03_2', 'The nook, facing east: the balance on the sideboard end, the picture wall over the console')
def spot03_2():
    F = 300
    def pictures(st):
        return (use('pictures-cat', 214, 134, 46, 74, 1.8) + use('pictures-roses', 272, 146, 34, 56, 1.6)
                + use('pictures-croquet', 316, 134, 47, 74, 1.8))
    def console(st):
        return (shadow(282, 296, 80, 4)
                + '<g stroke="#5A3B25" stroke-width="2.2"><rect x="218" y="244" width="8" height="50" fill="#7B5335"/><rect x="338" y="244" width="8" height="50" fill="#7B5335"/></g>'
                + use('pictures-console', 206, 232, 152, 26, 2.0)
                + use('pictures-boxleft', 236, 204, 38, 40, 1.8) + use('pictures-boxright', 290, 204, 38, 40, 1.8))
    layers = [
        ('wall and floor', lambda st: nookwall(F)),
        ('the lamp', lambda st: use('room-lamp', 420, 120, 90, 180, 2.2)),
        ('the picture wall', pictures),
        ('the console with two boxes', console),
        ('the sideboard end', lambda st: sideboard_end(-10, 206, 252, 372)),
        ('the balance', lambda st: use('balance-empty', 96, 170, 106, 84, 2.0)),
        ('the drawer under the balance', lambda st: drawer(120, 262, 60, 24, st.get('drawer'))),
    ]
    overlays = {'Spot03_2A': ('The drawer under the balance open', {'drawer': 1}, [(108, 256, 86, 40)])}
    return layers, overlays


@view('Spot03_3', 'The nook, facing south: the passage back to the tea room')
def spot03_3():
    F = 410
    PAS = (196, 298, 122, 113)
    layers = [
        ('wall and floor', lambda st: nookwall(F)),
        ('the lamp', lambda st: use('room-lamp', 52, 214, 110, 200, 2.2)),
        ('the passage', lambda st: f'<use href="#room-teabeyond" x="{PAS[0] + 12}" y="{PAS[1] + 12}" width="{PAS[2] - 24}" height="{PAS[3] - 12}"/>'
                                   + use('room-opening', *PAS, sw=2.2, stretch=True)),
        ('a plant', lambda st: use('room-plant', 370, 320, 64, 96, 2.0)),
        ('the rug', lambda st: use('room-rug', 150, 436, 214, 50, 2.0)),
    ]
    return layers, {}


@view('Spot03_4', 'The nook, facing west: the looking-glass, the balance on the sideboard end')
def spot03_4():
    F = 300
    layers = [
        ('wall and floor', lambda st: nookwall(F)),
        ('the lamp', lambda st: use('room-lamp', 40, 120, 100, 184, 2.2)),
        ('the looking-glass', lambda st: use('mirror-glass', 241, 127, 119, 153, 2.2)),
        ('the sideboard end', lambda st: sideboard_end(316, 512, 254, 372)),
        ('the balance', lambda st: use('balance-empty', 314, 172, 106, 84, 2.0)),
        ('the drawer under the balance', lambda st: drawer(338, 264, 60, 24, st.get('drawer'))),
    ]
    overlays = {'Spot03_4A': ('The drawer under the balance open', {'drawer': 1}, [(326, 258, 86, 40)])}
    return layers, overlays
