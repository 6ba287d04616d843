#!/usr/bin/env python3
"""Prints the code points (one hex value per line) that a font subset keeps.

Usage: codepoints.py SET [TEXT_FILE...]
  SET is latin, arabic, thai, jp or ko. Every character of the given text files (the game's localization
  tables) is added too, so whatever the game writes stays covered.
"""
import sys

COMMON = [(0x20, 0x7E), (0xA0, 0xFF), (0x2000, 0x206F), (0x20A0, 0x20BF), (0x2122, 0x2122),
          (0x2190, 0x2193), (0x25CB, 0x25CF), (0xFFFD, 0xFFFD)]

RANGES = {
    # Latin with every extension the European languages and Vietnamese use, combining marks, Cyrillic.
    "latin": COMMON + [(0x100, 0x24F), (0x259, 0x259), (0x2B0, 0x2FF), (0x300, 0x36F), (0x400, 0x45F),
                       (0x490, 0x491), (0x1E00, 0x1EFF)],
    "arabic": [(0x20, 0x40), (0x600, 0x6FF), (0x200C, 0x200F), (0xFD3E, 0xFD3F)],
    "thai": [(0x20, 0x40), (0xE01, 0xE5B), (0x200B, 0x200D)],
    # Kana, CJK punctuation and full-width forms; kanji are added below.
    "jp": [(0x3000, 0x303F), (0x3040, 0x309F), (0x30A0, 0x30FF), (0xFF01, 0xFF5E), (0xFF61, 0xFF9F)],
    # Hangul compatibility jamo and CJK punctuation; syllables are added below.
    "ko": [(0x3000, 0x303F), (0x3131, 0x318E), (0xFF01, 0xFF5E)],
}


def jis_level1_kanji():
    """The 2,965 first-level kanji of JIS X 0208 (rows 16 to 47): the common ones."""
    out = set()
    for lead in range(0xB0, 0xD0):
        for trail in range(0xA1, 0xFF):
            try:
                out.update(ord(c) for c in bytes([lead, trail]).decode("euc_jp"))
            except UnicodeDecodeError:
                pass
    return out


def ks_x_1001_hangul():
    """The 2,350 precomposed Hangul syllables of KS X 1001: the ones in everyday use."""
    out = set()
    for lead in range(0xB0, 0xC9):
        for trail in range(0xA1, 0xFF):
            try:
                out.update(ord(c) for c in bytes([lead, trail]).decode("euc_kr"))
            except UnicodeDecodeError:
                pass
    return {cp for cp in out if 0xAC00 <= cp <= 0xD7A3}


def in_script(name, cp):
    """Whether a character of the game's texts belongs in the subset `name`."""
    if name == "latin":
        return cp < 0x590 or 0x1E00 <= cp <= 0x20CF
    if name == "arabic":
        return 0x600 <= cp <= 0x6FF or 0xFB50 <= cp <= 0xFEFF
    if name == "thai":
        return 0xE00 <= cp <= 0xE7F
    if name == "jp":
        return 0x3000 <= cp <= 0x30FF or 0x4E00 <= cp <= 0x9FFF or 0xFF00 <= cp <= 0xFFEF
    if name == "ko":
        return 0x1100 <= cp <= 0x11FF or 0x3130 <= cp <= 0x318F or 0xAC00 <= cp <= 0xD7A3
    return False


def main():
    name = sys.argv[1]
    cps = set()
    for lo, hi in RANGES[name]:
        cps.update(range(lo, hi + 1))
    if name == "jp":
        cps |= jis_level1_kanji()
    if name == "ko":
        cps |= ks_x_1001_hangul()
    for path in sys.argv[2:]:
        with open(path, encoding="utf-8", errors="replace") as f:
            cps.update(ord(c) for c in f.read() if in_script(name, ord(c)))
    for cp in sorted(cps):
        print(f"{cp:X}")


if __name__ == "__main__":
    main()
