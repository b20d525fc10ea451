#!/usr/bin/env python3
"""The web page's assets, from the cooked asset folder of a native build.

    web-assets.py COOKED CACHE SITE   writes SITE/first.{json,bin}, SITE/later.{json,bin}, SITE/Docs/
    web-assets.py --size SITE         what the page loads before the title page draws, gzip -9

Two packs: what the title page needs (the first), and the room's pictures, which the page fetches
once the title page is drawn. Fonts are cut to the characters the game's texts use (pyftsubset,
from Debian's fonttools; both licences allow it, and the licence folder says so) and sounds are
Ogg Vorbis (oggenc, from Debian's vorbis-tools). Converted files are kept in CACHE and made again
only when their source or the character set changed.
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

# The room's pictures: nothing of the title page, and most of the download.
LATER_PREFIXES = ("Textures/Spot", "Textures/Zoom", "Textures/Puzzle", "Textures/SubImages/",
                  "Textures/Hints/", "Textures/Items/", "Textures/Animations/")
# Loaded before the title page draws.
FIRST_LOAD = ("index.html", "larkspur.js", "larkspur.wasm", "first.json", "first.bin")
OGG_QUALITY = "3"


def characters(cooked):
    """Every character of every string in the game's data files, plus printable ASCII and the
    kana and punctuation blocks (texts put together at run time stay within these)."""
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for block in ((0xA0, 0xFF), (0x2010, 0x2027), (0x3000, 0x30FF), (0xFF01, 0xFF5E)):
        chars.update(chr(c) for c in range(block[0], block[1] + 1))

    def walk(value):
        if isinstance(value, str):
            chars.update(value)
        elif isinstance(value, list):
            for v in value:
                walk(v)
        elif isinstance(value, dict):
            for k, v in value.items():
                walk(k)
                walk(v)

    for folder, _, files in os.walk(cooked):
        for name in files:
            if name.endswith(".json"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    walk(json.load(f))
    return "".join(sorted(c for c in chars if c.isprintable() or c == " "))


def up_to_date(out, sources, stamp_text=None):
    if not os.path.exists(out):
        return False
    if any(os.path.getmtime(s) > os.path.getmtime(out) for s in sources):
        return False
    if stamp_text is not None:
        stamp = out + ".key"
        return os.path.exists(stamp) and open(stamp, encoding="utf-8").read() == stamp_text
    return True


def convert(cooked, cache, rel, text_file, text_key):
    """The site's version of one cooked file: (its path in the site, the file holding it)."""
    src = os.path.join(cooked, rel)
    if rel.startswith("Audios/") and rel.endswith(".wav"):
        site_rel = rel[:-4] + ".ogg"
        out = os.path.join(cache, site_rel)
        if not up_to_date(out, [src]):
            os.makedirs(os.path.dirname(out), exist_ok=True)
            subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY, "-o", out + ".part", src], check=True)
            os.replace(out + ".part", out)
        return site_rel, out
    if rel.startswith("Fonts/") and rel.endswith((".ttf", ".otf")):
        out = os.path.join(cache, rel)
        if not up_to_date(out, [src, text_file], text_key):
            os.makedirs(os.path.dirname(out), exist_ok=True)
            subprocess.run(["pyftsubset", src, "--text-file=" + text_file, "--output-file=" + out + ".part",
                            "--layout-features=*", "--no-hinting", "--notdef-outline"], check=True)
            os.replace(out + ".part", out)
            with open(out + ".key", "w", encoding="utf-8") as f:
                f.write(text_key)
        return rel, out
    return rel, src


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.replace(path + ".part", path)


def write_pack(site, name, entries):
    index, blob = [], bytearray()
    for site_rel, path in sorted(entries):
        with open(path, "rb") as f:
            data = f.read()
        index.append({"path": site_rel, "offset": len(blob), "size": len(data)})
        blob += data
    write_if_changed(os.path.join(site, name + ".bin"), bytes(blob))
    write_if_changed(os.path.join(site, name + ".json"),
                     json.dumps({"files": index}, ensure_ascii=False, separators=(",", ":")).encode("utf-8"))
    return len(blob)


def build(cooked, cache, site):
    os.makedirs(cache, exist_ok=True)
    os.makedirs(site, exist_ok=True)
    text = characters(cooked)
    text_file = os.path.join(cache, "characters.txt")
    text_key = hashlib.sha256(text.encode("utf-8")).hexdigest()
    if not os.path.exists(text_file) or open(text_file, encoding="utf-8").read() != text:
        with open(text_file, "w", encoding="utf-8") as f:
            f.write(text)

    first, later = [], []
    for folder, _, files in os.walk(cooked):
        for name in files:
            rel = os.path.relpath(os.path.join(folder, name), cooked).replace(os.sep, "/")
            site_rel, path = convert(cooked, cache, rel, text_file, text_key)
            (later if rel.startswith(LATER_PREFIXES) else first).append((site_rel, path))
            # The privacy policy is a page of the site too, opened in a tab of its own.
            if rel.startswith("Docs/") and rel.endswith(".html"):
                os.makedirs(os.path.join(site, "Docs"), exist_ok=True)
                shutil.copy2(path, os.path.join(site, rel))
    note = ("The typefaces in this folder's pack are cut to the characters the game's texts use "
            "(pyftsubset, fonttools); nothing else of them is changed.\n")
    first.append(("Fonts/Licenses/web-subset.txt", write_note(cache, "web-subset.txt", note)))
    # What the game may name before the second pack is in (platform/web/ArrivingAssetLoader.h).
    arriving = "".join(rel + "\n" for rel, _ in sorted(later))
    first.append(("later-files.txt", write_note(cache, "later-files.txt", arriving)))
    sizes = (write_pack(site, "first", first), write_pack(site, "later", later))
    print("web-assets: first pack %d files, %.1f MB; later pack %d files, %.1f MB; %d characters"
          % (len(first), sizes[0] / 1e6, len(later), sizes[1] / 1e6, len(text)))


def write_note(cache, name, text):
    path = os.path.join(cache, name)
    write_if_changed(path, text.encode("utf-8"))
    return path


def size_report(site):
    total = 0
    for name in FIRST_LOAD:
        with open(os.path.join(site, name), "rb") as f:
            raw = f.read()
        packed = len(gzip.compress(raw, compresslevel=9))
        total += packed
        print("  %-14s %9d bytes, %9d gzip -9" % (name, len(raw), packed))
    print("web: before the title page draws, the page loads %d bytes gzip -9 (%.2f MB)" % (total, total / 1e6))
    return total


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--size":
        size_report(sys.argv[2])
    elif len(sys.argv) == 4:
        build(*sys.argv[1:])
    else:
        sys.exit(__doc__)
