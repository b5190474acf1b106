"""Compares committed art with a fresh build: PNGs pixel for pixel, other files byte for byte.

Usage: compare.py COMMITTED_DIR FRESH_DIR [COMMITTED_FILE FRESH_FILE]...
"""

import os
import sys

from PIL import Image


def files(root):
    out = set()
    for dirpath, _, names in os.walk(root):
        for n in names:
            out.add(os.path.relpath(os.path.join(dirpath, n), root))
    return out


def same_png(a, b):
    with Image.open(a) as ia, Image.open(b) as ib:
        ra, rb = ia.convert("RGBA"), ib.convert("RGBA")
        if ra.size != rb.size:
            return f"size {ra.size} != {rb.size}"
        if ra.tobytes() != rb.tobytes():
            diff = sum(1 for x, y in zip(ra.getdata(), rb.getdata()) if x != y)
            return f"{diff} pixels differ"
    return None


def same_bytes(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return None if fa.read() == fb.read() else "contents differ"


def compare(a, b, label):
    why = same_png(a, b) if a.endswith(".png") else same_bytes(a, b)
    if why:
        print(f"differs: {label}: {why}")
        return False
    return True


def main(argv):
    committed, fresh = argv[1], argv[2]
    ok = True
    have, want = files(committed), files(fresh)
    for rel in sorted(have - want):
        print(f"extra (not made by the sources): {rel}")
        ok = False
    for rel in sorted(want - have):
        print(f"missing (the sources make it): {rel}")
        ok = False
    count = 0
    for rel in sorted(have & want):
        ok &= compare(os.path.join(committed, rel), os.path.join(fresh, rel), rel)
        count += 1
    pairs = argv[3:]
    for i in range(0, len(pairs) - 1, 2):
        if not os.path.exists(pairs[i]):
            print(f"missing: {pairs[i]}")
            ok = False
            continue
        ok &= compare(pairs[i], pairs[i + 1], pairs[i])
        count += 1
    print(f"art check: {count} files compared, {'all match' if ok else 'DIFFERENCES FOUND'}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
