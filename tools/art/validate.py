"""Checks the committed art data without any art tool (Python standard library only).

  python3 tools/art/validate.py [ART_DIR]      (default: assets/Art of the repository)

- every atlas data file: "image", "pixelsPerUnit" and "sprites"; the PNG exists; each sprite
  rectangle lies inside it, has a size, and its pivot is a fraction;
- every Anim/<object>.anim.json: only "animations"; each animation has frames, fps > 0 and a
  loop flag, and every frame ("Art/<Atlas>#<sprite>") names a sprite that exists;
- every Anim/<object>.controller.json: a default state among its states, each state with frames
  that exist, fps > 0 and a loop flag, and transitions to states and parameters it has;
- every Tiled tileset (.tsj): its image exists with the stated size, the grid fits, each tile
  id is in range, collision shapes lie inside their tile, colliding tiles carry tag and layer;
- every world's tileset (Tiles/World<n>.tsj) has World1.tsj's layout: the same tiles, ids,
  sizes, collision shapes and properties.
Prints one line per problem and exits 1 when there is any.
"""

import json
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def png_size(path):
    with open(path, "rb") as fh:
        head = fh.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError("not a PNG")
    return struct.unpack(">II", head[16:24])


def check_atlas(path, problems):
    rel = os.path.relpath(path)
    try:
        data = json.load(open(path, encoding="utf-8"))
    except (OSError, ValueError) as e:
        problems.append(f"{rel}: unreadable: {e}")
        return {}
    if set(data) != {"image", "pixelsPerUnit", "sprites"}:
        problems.append(f"{rel}: keys must be image, pixelsPerUnit, sprites (has {sorted(data)})")
        return {}
    img = os.path.join(os.path.dirname(path), data["image"])
    try:
        W, H = png_size(img)
    except (OSError, ValueError) as e:
        problems.append(f"{rel}: image {data['image']}: {e}")
        return {}
    if not (isinstance(data["pixelsPerUnit"], (int, float)) and data["pixelsPerUnit"] > 0):
        problems.append(f"{rel}: pixelsPerUnit must be positive")
    for name, s in data["sprites"].items():
        where = f"{rel}#{name}"
        if set(s) != {"x", "y", "w", "h", "pivotX", "pivotY"}:
            problems.append(f"{where}: keys must be x, y, w, h, pivotX, pivotY")
            continue
        if s["w"] <= 0 or s["h"] <= 0 or s["x"] < 0 or s["y"] < 0 or s["x"] + s["w"] > W \
                or s["y"] + s["h"] > H:
            problems.append(f"{where}: rectangle outside the {W}x{H} image")
        if not (0 <= s["pivotX"] <= 1 and 0 <= s["pivotY"] <= 1):
            problems.append(f"{where}: pivot outside 0..1")
    return data["sprites"]


def check_frames(where, a, atlases, problems):
    """An animation or an animator state: frames that exist, fps > 0 and a loop flag."""
    if not a.get("frames"):
        problems.append(f"{where}: no frames")
    if not (isinstance(a.get("fps"), (int, float)) and a["fps"] > 0):
        problems.append(f"{where}: fps must be positive")
    if not isinstance(a.get("loop"), bool):
        problems.append(f"{where}: loop must be true or false")
    for fr in a.get("frames") or []:
        atlas, _, sprite = fr.partition("#")
        if not atlas.startswith("Art/") or sprite == "":
            problems.append(f"{where}: frame {fr!r} is not \"Art/<Atlas>#<sprite>\"")
        elif sprite not in atlases.get(atlas[4:], {}):
            problems.append(f"{where}: frame {fr!r} names no sprite")


def check_anim(path, atlases, problems):
    rel = os.path.relpath(path)
    try:
        data = json.load(open(path, encoding="utf-8"))
    except (OSError, ValueError) as e:
        problems.append(f"{rel}: unreadable: {e}")
        return
    if set(data) != {"animations"} or not isinstance(data["animations"], dict):
        problems.append(f"{rel}: must hold only an \"animations\" object")
        return
    for name, a in data["animations"].items():
        where = f"{rel}:{name}"
        if set(a) != {"frames", "fps", "loop"}:
            problems.append(f"{where}: keys must be frames, fps, loop")
            continue
        check_frames(where, a, atlases, problems)


def check_controller(path, atlases, problems):
    rel = os.path.relpath(path)
    try:
        data = json.load(open(path, encoding="utf-8"))
    except (OSError, ValueError) as e:
        problems.append(f"{rel}: unreadable: {e}")
        return
    states = data.get("states")
    if not isinstance(states, list) or not states:
        problems.append(f"{rel}: no list of states")
        return
    names = {s.get("name") for s in states if isinstance(s, dict)}
    params = {p.get("name") for p in data.get("parameters", []) if isinstance(p, dict)}
    if data.get("defaultState") not in names:
        problems.append(f"{rel}: the default state is none of its states")
    for s in states:
        where = f"{rel}:{s.get('name')}"
        check_frames(where, s, atlases, problems)
        for t in s.get("transitions", []):
            if t.get("to") not in names:
                problems.append(f"{where}: a transition to {t.get('to')!r}, no state of it")
            for c in t.get("conditions", []):
                if c.get("parameter") not in params:
                    problems.append(f"{where}: a condition on {c.get('parameter')!r}, no parameter")


def check_tileset(path, problems):
    rel = os.path.relpath(path)
    try:
        ts = json.load(open(path, encoding="utf-8"))
        W, H = png_size(os.path.join(os.path.dirname(path), ts["image"]))
    except (OSError, ValueError, KeyError) as e:
        problems.append(f"{rel}: unreadable: {e}")
        return
    if (W, H) != (ts["imagewidth"], ts["imageheight"]):
        problems.append(f"{rel}: image is {W}x{H}, the tileset says "
                        f"{ts['imagewidth']}x{ts['imageheight']}")
    tw, th, m, sp, cols = ts["tilewidth"], ts["tileheight"], ts["margin"], ts["spacing"], \
        ts["columns"]
    rows = -(-ts["tilecount"] // cols)
    if m * 2 + cols * tw + (cols - 1) * sp > W or m * 2 + rows * th + (rows - 1) * sp > H:
        problems.append(f"{rel}: the tile grid does not fit the image")
    for t in ts.get("tiles", []):
        where = f"{rel}: tile {t.get('id')}"
        if not 0 <= t["id"] < ts["tilecount"]:
            problems.append(f"{where}: id out of range")
        props = {p["name"]: p["value"] for p in t.get("properties", [])}
        group = t.get("objectgroup")
        if not group:
            continue
        if "tag" not in props or "layer" not in props:
            problems.append(f"{where}: a colliding tile needs tag and layer properties")
        for o in group["objects"]:
            pts = [(o["x"] + p["x"], o["y"] + p["y"]) for p in o["polygon"]] if "polygon" in o \
                else [(o["x"], o["y"]), (o["x"] + o["width"], o["y"] + o["height"])]
            if len(pts) < 2 or any(not (0 <= x <= tw and 0 <= y <= th) for x, y in pts):
                problems.append(f"{where}: collision shape {o['id']} leaves the tile")
            if "polygon" not in o and (o["width"] <= 0 or o["height"] <= 0):
                problems.append(f"{where}: collision box {o['id']} has no size")


def layout_of(ts):
    """What a level relies on in a tileset: everything but its name and picture file."""
    return {k: v for k, v in ts.items() if k not in ("name", "image")}


def check_world_layouts(paths, problems):
    """Every world's tileset shares world 1's layout (tile ids, sizes, collision shapes, tags,
    properties), so a level works with any world's look by swapping the tileset source."""
    worlds = {os.path.basename(p): p for p in paths
              if os.path.basename(os.path.dirname(p)) == "Tiles" and
              os.path.basename(p).startswith("World")}
    base = worlds.pop("World1.tsj", None)
    if base is None:
        return
    try:
        ref = layout_of(json.load(open(base, encoding="utf-8")))
    except (OSError, ValueError):
        return  # reported by check_tileset
    for name, p in sorted(worlds.items()):
        try:
            got = layout_of(json.load(open(p, encoding="utf-8")))
        except (OSError, ValueError):
            continue
        if got == ref:
            continue
        rel = os.path.relpath(p)
        differ = sorted(k for k in set(ref) | set(got) if ref.get(k) != got.get(k) and
                        k != "tiles")
        ref_tiles = {t["id"]: t for t in ref.get("tiles", [])}
        got_tiles = {t["id"]: t for t in got.get("tiles", [])}
        ids = sorted(i for i in set(ref_tiles) | set(got_tiles)
                     if ref_tiles.get(i) != got_tiles.get(i))
        what = ", ".join(differ + ([f"tiles {ids}"] if ids else []))
        problems.append(f"{rel}: its layout differs from World1.tsj ({what})")


def main(argv):
    art = argv[1] if len(argv) > 1 else os.path.join(ROOT, "assets", "Art")
    problems = []
    atlases = {}
    anims = []
    controllers = []
    tilesets = []
    for dirpath, _, names in sorted(os.walk(art)):
        for n in sorted(names):
            p = os.path.join(dirpath, n)
            key = os.path.relpath(p, art)[:-5].replace(os.sep, "/")
            if n.endswith(".anim.json"):
                anims.append(p)
            elif n.endswith(".controller.json"):
                controllers.append(p)
            elif n.endswith(".json"):
                atlases[key] = check_atlas(p, problems)
            elif n.endswith(".tsj"):
                tilesets.append(p)
    for p in anims:
        check_anim(p, atlases, problems)
    for p in controllers:
        check_controller(p, atlases, problems)
    for p in tilesets:
        check_tileset(p, problems)
    check_world_layouts(tilesets, problems)
    for line in problems:
        print(line)
    checked = len(atlases) + len(anims) + len(controllers) + len(tilesets)
    print(f"art data: {checked} files checked, {len(problems)} problems")
    return 1 if problems or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
