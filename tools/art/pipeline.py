"""Bramblix art pipeline: sprite sources -> SVG sheets -> rsvg-convert -> trimmed, packed atlases.

The art modules under art/ register their pictures here (sprites, frame animations, tilesets,
background layers). `build(out_root)` renders every sheet with rsvg-convert, trims each sprite
to its visible pixels (keeping its pivot), packs each atlas with a MaxRects packer and writes:
  <atlas>.png + <atlas>.json   {"image", "pixelsPerUnit", "sprites": {name: {x,y,w,h,pivotX,pivotY}}}
  Anim/<object>.anim.json      {"animations": {name: {"frames": [...], "fps", "loop"}}}
  Anim/<object>.controller.json  the animator the game drives the object with: parameters,
                               default state, states (with their frames, fps and loop from the
                               object's animations), transitions and events
  Tiles/<set>.png + .tsj       a Tiled 1.8 tileset with collision shapes and properties
Everything is ordered and rounded the same way on every run, so output is reproducible.
"""

import concurrent.futures
import json
import math
import os
import subprocess
import tempfile

from PIL import Image, ImageChops, ImageStat

import svgkit

PPU = 128


class SpriteDef:
    def __init__(self, name, body, box, trim=True):
        self.name = name
        self.body = body
        self.box = box  # (x0, y0, x1, y1) in px around the pivot at (0, 0), y down
        self.trim = trim


class AtlasDef:
    def __init__(self, name, max_size=2048, padding=2):
        self.name = name
        self.max_size = max_size
        self.padding = padding
        self.sprites = []
        self.names = set()


class AnimDef:
    def __init__(self, obj, name, frames, fps, loop):
        self.obj = obj
        self.name = name
        self.frames = frames
        self.fps = fps
        self.loop = loop


class TileDef:
    def __init__(self, name, body, collision=None, props=None):
        self.name = name
        self.body = body  # drawn in a 128 x 128 cell, origin top-left
        self.collision = collision  # list of ("rect", x, y, w, h) or ("poly", [(x, y), ...]) px
        self.props = props or {}


class TilesetDef:
    def __init__(self, name, columns):
        self.name = name
        self.columns = columns
        self.tiles = []


class LayerDef:
    def __init__(self, name, body, width, height, note=""):
        self.name = name
        self.body = body
        self.width = width
        self.height = height
        self.note = note


class Registry:
    def __init__(self):
        self.atlases = {}
        self.anims = {}  # object -> {anim name -> AnimDef}
        self.anim_atlas = {}  # object -> atlas name
        self.tilesets = []
        self.layers = []
        self.notes = {}  # sprite reference -> note for the catalogue
        self.controllers = {}  # object -> wiring of its animator

    def atlas(self, name, **kw):
        if name not in self.atlases:
            self.atlases[name] = AtlasDef(name, **kw)
        return self.atlases[name]

    def sprite(self, atlas, name, drawing, box, trim=True, note=None):
        a = self.atlas(atlas)
        if name in a.names:
            raise ValueError(f"sprite {name} defined twice in {atlas}")
        a.names.add(name)
        body = drawing.svg_body() if isinstance(drawing, svgkit.Drawing) else drawing
        a.sprites.append(SpriteDef(name, body, box, trim))
        if note:
            self.notes[f"{atlas}#{name}"] = note
        return name

    def anim(self, atlas, obj, name, drawings, box, fps=12, loop=True, note=None):
        """A frame animation: sprites "<obj>/<name>_<nn>" and its entry in Anim/<obj>.anim.json."""
        frames = []
        for i, d in enumerate(drawings):
            frames.append(self.sprite(atlas, f"{obj}/{name}_{i:02d}", d, box))
        prev = self.anim_atlas.setdefault(obj, atlas)
        if prev != atlas:
            raise ValueError(f"animations of {obj} split over atlases {prev} and {atlas}")
        self.anims.setdefault(obj, {})[name] = AnimDef(obj, name, frames, fps, loop)
        if note:
            self.notes[f"anim:{obj}/{name}"] = note

    def controller(self, obj, wiring):
        """How the game drives the animations of `obj`: its animator's "parameters",
        "defaultState", and "states" with their "transitions" and "events". A state names one of
        the object's animations and takes its frames, fps and loop, unless it gives its own
        "frames". Written as Anim/<obj>.controller.json, the animator data the game loads."""
        if obj in self.controllers:
            raise ValueError(f"animator of {obj} defined twice")
        self.controllers[obj] = wiring

    def tileset(self, name, columns):
        t = TilesetDef(name, columns)
        self.tilesets.append(t)
        return t

    def layer(self, name, drawing, width, height, note=""):
        body = drawing.svg_body() if isinstance(drawing, svgkit.Drawing) else drawing
        self.layers.append(LayerDef(name, body, width, height, note))


# ---- rendering ---------------------------------------------------------------------------------

def _svg_doc(width, height, cells):
    """cells: list of (x, y, w, h, vx, vy, body) -> one SVG document."""
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}">']
    for i, (x, y, w, h, vx, vy, body) in enumerate(cells):
        # ids (clip paths) are document-wide: give each cell its own
        body = body.replace('id="', f'id="s{i}_').replace("url(#", f"url(#s{i}_")
        out.append(f'<svg x="{x}" y="{y}" width="{w}" height="{h}" '
                   f'viewBox="{svgkit.f(vx)} {svgkit.f(vy)} {w} {h}" overflow="hidden">'
                   f"{body}</svg>")
    out.append("</svg>")
    return "\n".join(out)


def _rasterise(jobs, workdir, threads):
    """jobs: list of (key, svg text). Returns {key: PIL image}."""
    def run(job):
        key, text = job
        safe = key.replace("/", "_")
        svg = os.path.join(workdir, f"{safe}.svg")
        png = os.path.join(workdir, f"{safe}.png")
        with open(svg, "w", encoding="utf-8") as fh:
            fh.write(text)
        subprocess.run(["rsvg-convert", "--format=png", "-o", png, svg], check=True)
        img = Image.open(png)
        img.load()
        return key, img.convert("RGBA")

    with concurrent.futures.ThreadPoolExecutor(max_workers=threads) as pool:
        return dict(pool.map(run, jobs))


def _sheet_layout(items, max_w=4096, gap=6):
    """items: list of (w, h). Shelf layout; returns positions and sheet size."""
    x = y = gap
    shelf = 0
    pos = []
    width = 0
    for w, h in items:
        if x + w + gap > max_w and x > gap:
            x = gap
            y += shelf + gap
            shelf = 0
        pos.append((x, y))
        x += w + gap
        width = max(width, x)
        shelf = max(shelf, h)
    return pos, width, y + shelf + gap


def _cell_size(box):
    x0, y0, x1, y1 = box
    return int(math.ceil(x1 - x0)), int(math.ceil(y1 - y0))


class _Packer:
    """MaxRects, best short side fit."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.free = [(0, 0, w, h)]

    def insert(self, w, h):
        best = None
        for fx, fy, fw, fh in self.free:
            if w <= fw and h <= fh:
                short = min(fw - w, fh - h)
                long_ = max(fw - w, fh - h)
                key = (short, long_, fy, fx)
                if best is None or key < best[0]:
                    best = (key, fx, fy)
        if best is None:
            return None
        _, x, y = best
        self._split(x, y, w, h)
        return x, y

    def _split(self, x, y, w, h):
        new = []
        for fx, fy, fw, fh in self.free:
            if x >= fx + fw or x + w <= fx or y >= fy + fh or y + h <= fy:
                new.append((fx, fy, fw, fh))
                continue
            if x > fx:
                new.append((fx, fy, x - fx, fh))
            if x + w < fx + fw:
                new.append((x + w, fy, fx + fw - x - w, fh))
            if y > fy:
                new.append((fx, fy, fw, y - fy))
            if y + h < fy + fh:
                new.append((fx, y + h, fw, fy + fh - y - h))
        # drop rectangles contained in others
        new = sorted(set(new))
        keep = []
        for i, a in enumerate(new):
            contained = False
            for j, b in enumerate(new):
                if i != j and b[0] <= a[0] and b[1] <= a[1] and a[0] + a[2] <= b[0] + b[2] \
                        and a[1] + a[3] <= b[1] + b[3] and (a != b or j < i):
                    contained = True
                    break
            if not contained:
                keep.append(a)
        self.free = keep


def _try_pack(order, padding, cw, ch):
    p = _Packer(cw, ch)
    placed = {}
    for name, w, h in order:
        at = p.insert(w + padding * 2, h + padding * 2)
        if at is None:
            return None
        placed[name] = (at[0] + padding, at[1] + padding)
    return placed


def _pack(sizes, padding, max_size):
    """sizes: list of (name, w, h). Returns (W, H, {name: (x, y)}) of the smallest atlas found.

    Atlas sides are multiples of 128 (no power-of-two rule), so little memory is wasted."""
    order = sorted(sizes, key=lambda s: (-max(s[1], s[2]), -s[1] * s[2], s[0]))
    area = sum((w + padding * 2) * (h + padding * 2) for _, w, h in sizes)
    widest = max(w for _, w, _ in sizes) + padding * 2
    tallest = max(h for _, _, h in sizes) + padding * 2
    step = 128
    best = None
    for cw in range(step, max_size + 1, step):
        if cw < widest:
            continue
        ch = max(step, -(-max(tallest, area // cw) // step) * step)
        while ch <= max_size:
            if best is not None and cw * ch >= best[0] * best[1]:
                break
            placed = _try_pack(order, padding, cw, ch)
            if placed is not None:
                best = (cw, ch, placed)
                break
            ch += step
    if best is None:
        raise ValueError(f"sprites do not fit in {max_size} x {max_size}")
    return best


def _trim(img, trim, pivot):
    """The visible part of a cell plus a 1 px margin, never cutting off the pivot, so every
    pivot stays a fraction within 0..1 of its sprite."""
    if not trim:
        return (0, 0, img.width, img.height)
    bbox = img.getchannel("A").getbbox()
    if bbox is None:
        raise ValueError("empty sprite")
    l, t, r, b = bbox
    px, py = pivot
    l, t = min(l - 1, int(math.floor(px))), min(t - 1, int(math.floor(py)))
    r, b = max(r + 1, int(math.ceil(px))), max(b + 1, int(math.ceil(py)))
    return (max(0, l), max(0, t), min(img.width, r), min(img.height, b))


# The octree averages alpha with the colours, so that solid pixels come out at 250-254: ground
# and mountains a shade see-through (the layer behind shows in them) and every such pixel blended
# rather than copied when drawn. A palette alpha this close to solid is solid.
NEARLY_SOLID = 248


def _opaque_kept(q):
    palette = q.palette.tobytes()
    if q.palette.mode != "RGBA" or not any(NEARLY_SOLID <= a < 255 for a in palette[3::4]):
        return q
    fixed = bytearray(palette)
    for i in range(3, len(fixed), 4):
        if fixed[i] >= NEARLY_SOLID:
            fixed[i] = 255
    q.putpalette(bytes(fixed), rawmode="RGBA")
    return q


def _save_png(img, path):
    """Writes an indexed (256-colour, with alpha) PNG when that keeps the picture: our art is
    flat colour, so the palette loses nothing visible and the file is about 4 times smaller.
    Pictures that would change too much (mean channel error above 1, or any channel off by more
    than 96) stay full RGBA."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    q = _opaque_kept(img.quantize(256, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE))
    back = q.convert("RGBA")
    diff = ImageChops.difference(img, back)
    stat = ImageStat.Stat(diff)
    mean = sum(stat.mean) / 4.0
    worst = max(hi for _, hi in diff.getextrema())
    if mean <= 1.0 and worst <= 96:
        q.save(path, format="PNG", optimize=True)
    else:
        img.save(path, format="PNG", optimize=True)


def _write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        json.dump(data, fh, indent=1, sort_keys=True)
        fh.write("\n")


def _wired(obj, wiring, animations):
    """The animator data of `obj`: its wiring with each state's frames, fps and loop filled in
    from the animation of the state's name (a state with frames of its own keeps them)."""
    out = json.loads(json.dumps(wiring))
    for state in out["states"]:
        if "frames" in state:
            continue
        anim = animations.get(state["name"])
        if anim is None:
            raise ValueError(f"animator of {obj}: no animation {state['name']!r}")
        for key in ("frames", "fps", "loop"):
            state.setdefault(key, anim[key])
    return out


def _round(v):
    return round(v, 4)


def build(reg, out_root, threads=4, log=print):
    """Renders everything in the registry under out_root (assets/Art). Returns a summary."""
    summary = {"atlases": {}, "tilesets": {}, "layers": {}}
    with tempfile.TemporaryDirectory(prefix="bramblix-art-") as work:
        # sheets: one per (atlas, object prefix), so rsvg-convert runs a few dozen times
        jobs = []
        sheet_cells = {}
        for aname, atlas in sorted(reg.atlases.items()):
            groups = {}
            for sp in atlas.sprites:
                groups.setdefault(sp.name.split("/")[0], []).append(sp)
            for gname, sprites in sorted(groups.items()):
                # split big groups so a sheet stays a sensible size
                chunk, chunks, acc = [], [], 0
                for sp in sprites:
                    w, h = _cell_size(sp.box)
                    if chunk and acc + w * h > 6_000_000:
                        chunks.append(chunk)
                        chunk, acc = [], 0
                    chunk.append(sp)
                    acc += w * h
                if chunk:
                    chunks.append(chunk)
                for ci, ch in enumerate(chunks):
                    key = f"{aname}-{gname}-{ci}"
                    sizes = [_cell_size(sp.box) for sp in ch]
                    pos, sw, sh = _sheet_layout(sizes)
                    cells = [(x, y, w, h, sp.box[0], sp.box[1], sp.body)
                             for sp, (x, y), (w, h) in zip(ch, pos, sizes)]
                    jobs.append((key, _svg_doc(sw, sh, cells)))
                    sheet_cells[key] = (aname, ch, pos, sizes)
        for ts in reg.tilesets:
            cells = [(i * 140, 0, 128, 128, 0, 0, t.body) for i, t in enumerate(ts.tiles)]
            jobs.append((f"tiles-{ts.name}", _svg_doc(140 * len(ts.tiles), 128, cells)))
        for ly in reg.layers:
            jobs.append((f"layer-{ly.name}", _svg_doc(ly.width, ly.height,
                                                       [(0, 0, ly.width, ly.height, 0, 0,
                                                         ly.body)])))
        log(f"rendering {len(jobs)} sheets with rsvg-convert ...")
        images = _rasterise(jobs, work, threads)

        # cut, trim, pack
        per_atlas = {}
        for key, (aname, sprites, pos, sizes) in sorted(sheet_cells.items()):
            sheet = images[key]
            for sp, (x, y), (w, h) in zip(sprites, pos, sizes):
                cell = sheet.crop((x, y, x + w, y + h))
                px, py = -sp.box[0], -sp.box[1]  # pivot inside the cell
                l, t, r, b = _trim(cell, sp.trim, (px, py))
                piece = cell.crop((l, t, r, b))
                pivot = (_round((px - l) / (r - l)), _round((b - py) / (b - t)))
                per_atlas.setdefault(aname, []).append((sp.name, piece, pivot))
        for aname, items in sorted(per_atlas.items()):
            atlas = reg.atlases[aname]
            sizes = [(n, p.width, p.height) for n, p, _ in items]
            W, H, placed = _pack(sizes, atlas.padding, atlas.max_size)
            img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
            sprites = {}
            for name, piece, pivot in items:
                x, y = placed[name]
                img.paste(piece, (x, y))
                sprites[name] = {"x": x, "y": y, "w": piece.width, "h": piece.height,
                                 "pivotX": pivot[0], "pivotY": pivot[1]}
            base = aname.split("/")[-1]
            _save_png(img, os.path.join(out_root, f"{aname}.png"))
            _write_json(os.path.join(out_root, f"{aname}.json"),
                        {"image": f"{base}.png", "pixelsPerUnit": PPU, "sprites": sprites})
            summary["atlases"][aname] = {"size": (W, H), "sprites": sprites}
            log(f"  atlas {aname}: {W}x{H}, {len(sprites)} sprites")

        for obj, anims in sorted(reg.anims.items()):
            aname = reg.anim_atlas[obj]
            data = {"animations": {
                n: {"frames": [f"Art/{aname}#{fr}" for fr in a.frames], "fps": a.fps,
                    "loop": a.loop} for n, a in sorted(anims.items())}}
            _write_json(os.path.join(out_root, "Anim", f"{obj}.anim.json"), data)
            if obj in reg.controllers:
                _write_json(os.path.join(out_root, "Anim", f"{obj}.controller.json"),
                            _wired(obj, reg.controllers[obj], data["animations"]))
        for obj in sorted(set(reg.controllers) - set(reg.anims)):
            raise ValueError(f"animator of {obj}, which has no animations")

        for ts in reg.tilesets:
            _write_tileset(ts, images[f"tiles-{ts.name}"], out_root, summary)
        for ly in reg.layers:
            img = images[f"layer-{ly.name}"]
            _save_png(img, os.path.join(out_root, f"{ly.name}.png"))
            base = ly.name.split("/")[-1]
            _write_json(os.path.join(out_root, f"{ly.name}.json"),
                        {"image": f"{base}.png", "pixelsPerUnit": PPU,
                         "sprites": {base: {"x": 0, "y": 0, "w": ly.width, "h": ly.height,
                                            "pivotX": 0.5, "pivotY": 0}}})
            summary["layers"][ly.name] = (ly.width, ly.height, ly.note)
    return summary


TILE = 128
MARGIN = 2
SPACING = 4


def _extrude(cell, e):
    w, h = cell.size
    out = Image.new("RGBA", (w + 2 * e, h + 2 * e))
    near = Image.Resampling.NEAREST
    out.paste(cell.crop((0, 0, 1, h)).resize((e, h), near), (0, e))
    out.paste(cell.crop((w - 1, 0, w, h)).resize((e, h), near), (w + e, e))
    out.paste(cell.crop((0, 0, w, 1)).resize((w, e), near), (e, 0))
    out.paste(cell.crop((0, h - 1, w, h)).resize((w, e), near), (e, h + e))
    for sx, sy, dx, dy in ((0, 0, 0, 0), (w - 1, 0, w + e, 0), (0, h - 1, 0, h + e),
                           (w - 1, h - 1, w + e, h + e)):
        out.paste(cell.crop((sx, sy, sx + 1, sy + 1)).resize((e, e), near), (dx, dy))
    out.paste(cell, (e, e))
    return out


def _write_tileset(ts, strip, out_root, summary):
    n = len(ts.tiles)
    cols = ts.columns
    rows = (n + cols - 1) // cols
    W = MARGIN * 2 + cols * TILE + (cols - 1) * SPACING
    H = MARGIN * 2 + rows * TILE + (rows - 1) * SPACING
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    sprites = {}
    tiles_json = []
    for i, t in enumerate(ts.tiles):
        cell = strip.crop((i * 140, 0, i * 140 + TILE, TILE))
        cx = MARGIN + (i % cols) * (TILE + SPACING)
        cy = MARGIN + (i // cols) * (TILE + SPACING)
        # extrude the edge pixels into the gaps so filtered sampling never reaches a neighbour
        img.paste(_extrude(cell, MARGIN), (cx - MARGIN, cy - MARGIN))
        sprites[f"tiles/{t.name}"] = {"x": cx, "y": cy, "w": TILE, "h": TILE, "pivotX": 0.5,
                                      "pivotY": 0.5}
        entry = {"id": i}
        props = [{"name": "name", "type": "string", "value": t.name}]
        for k, v in sorted(t.props.items()):
            typ = "bool" if isinstance(v, bool) else "float" if isinstance(v, float) else \
                "int" if isinstance(v, int) else "string"
            props.append({"name": k, "type": typ, "value": v})
        entry["properties"] = sorted(props, key=lambda p: p["name"])
        if t.collision:
            objs = []
            for oid, c in enumerate(t.collision, start=1):
                if c[0] == "rect":
                    _, x, y, w, h = c
                    objs.append({"height": h, "id": oid, "name": "", "rotation": 0, "type": "",
                                 "visible": True, "width": w, "x": x, "y": y})
                else:
                    pts = c[1]
                    ox, oy = pts[0]
                    objs.append({"height": 0, "id": oid, "name": "",
                                 "polygon": [{"x": px - ox, "y": py - oy} for px, py in pts],
                                 "rotation": 0, "type": "", "visible": True, "width": 0,
                                 "x": ox, "y": oy})
            entry["objectgroup"] = {"draworder": "index", "id": 2, "name": "", "objects": objs,
                                    "opacity": 1, "type": "objectgroup", "visible": True,
                                    "x": 0, "y": 0}
        tiles_json.append(entry)
    base = ts.name.split("/")[-1]
    _save_png(img, os.path.join(out_root, f"{ts.name}.png"))
    _write_json(os.path.join(out_root, f"{ts.name}.tsj"), {
        "columns": cols, "image": f"{base}.png", "imageheight": H, "imagewidth": W,
        "margin": MARGIN, "name": base, "spacing": SPACING, "tilecount": n,
        "tiledversion": "1.8.2", "tileheight": TILE, "tiles": tiles_json, "tilewidth": TILE,
        "type": "tileset", "version": "1.8"})
    _write_json(os.path.join(out_root, f"{ts.name}.json"),
                {"image": f"{base}.png", "pixelsPerUnit": PPU, "sprites": sprites})
    summary["tilesets"][ts.name] = {"size": (W, H), "tiles": ts.tiles}
