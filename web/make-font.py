#!/usr/bin/env python3
"""Makes one of the page's faces: the desktop's face file reduced to the characters the game
can draw (every printable ASCII character, and every character of the game's texts, found in
its sources as code page 932 byte escapes and their UTF-8 comments). The outlines, hinting
and metrics tables stay as they are, so FreeType draws each glyph as it does from the whole
file. The font's licence asks a reduced font to carry a name of its own: the family and the
file are renamed.

  make-font.py <face file> <output> <family name> <source file>...
"""
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ESCAPES = re.compile(rb'"((?:[^"\\\n]|\\.)*)"')


def literal_bytes(body):
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c == 0x5C and i + 1 < len(body):  # backslash
            n = body[i + 1]
            if n == ord('x'):
                m = re.match(rb'[0-9A-Fa-f]{1,2}', body[i + 2:])
                out.append(int(m.group(0), 16))
                i += 2 + len(m.group(0))
                continue
            out.append({ord('n'): 10, ord('t'): 9, ord('r'): 13, ord('0'): 0}.get(n, n))
            i += 2
            continue
        out.append(c)
        i += 1
    return bytes(out)


def game_characters(paths):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in paths:
        raw = open(path, 'rb').read()
        # The texts themselves: byte escapes in code page 932.
        for m in ESCAPES.finditer(raw):
            data = literal_bytes(m.group(1))
            if any(b >= 0x80 for b in data):
                try:
                    chars.update(data.decode('cp932'))
                except UnicodeDecodeError:
                    pass
        # And what the comments beside them say, in UTF-8.
        chars.update(ch for ch in raw.decode('utf-8', 'replace') if ord(ch) >= 0x80 and ch != '\ufffd')
    return chars


def main():
    face, output, family, *sources = sys.argv[1:]
    text = ''.join(sorted(game_characters(sources)))
    options = subset.Options()
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.notdef_outline = True
    options.recalc_bounds = False
    options.recalc_average_width = False
    options.drop_tables += ['EBDT', 'EBLC', 'EBSC']  # embedded bitmaps: the game draws outlines
    font = TTFont(face, recalcBBoxes=False, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    postscript = family.replace(' ', '')
    for record in font['name'].names:
        if record.nameID in (1, 4, 16):
            record.string = family
        elif record.nameID == 3:
            record.string = family + ' (reduced for Ringleaper)'
        elif record.nameID == 6:
            record.string = postscript
    font.save(output)


if __name__ == '__main__':
    main()
