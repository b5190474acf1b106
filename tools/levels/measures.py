#!/usr/bin/env python3
"""Measures a level file against the standard of a normal level, and rates its difficulty.

  tools/levels/measures.py LEVEL.tmj ...     a table of the measures, one level a line

The measures: length (to the flag); heights (distinct heights he can stand at: ground, steps,
planks); the spacing of its challenges (a pit, hazard or monster group every 15-25 units); golds
along the main path (one per 2-4 units, arcs over the pits); a block group with a secret; an
upper route (planks or ledges well above the ground, with golds); check points (one before each
hard stretch); the timer; and the difficulty, from the same table the toolkit builds with.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import level_file  # noqa: E402
import toolkit  # noqa: E402

CLUSTER = 5.0      # things this close together are one stretch (a monster group, flames in a row)
WINDOW = 25.0      # the peak difficulty is that of the hardest stretch this long
RESPITE = 8.0      # hard parts closer than this are one hard stretch


def challenges(L, end):
    """(x, what, difficulty) of every pit, monster, hazard, tall step and spring, left to right."""
    found = []
    # Columns with a plank to land on: a pit crossed by planks is only as wide as its widest
    # stretch without one.
    planked = set()
    for x0, y0, x1, y1, tag in L.terrain:
        if tag == "Through":
            planked.update(range(int(x0), int(round(x1))))
    c = 1
    while c < min(end, L.width - 1):
        if L.top[c] == 0:
            start = c
            while c < L.width and L.top[c] == 0:
                c += 1
            # A pit crossed on platforms that sink or crumble under him: rated hop by hop.
            riders = sorted((o["x"] - o["w"] / 2, o["x"] + o["w"] / 2, o)
                            for o in L.of(*toolkit.RIDE) if start <= o["x"] < c)
            if riders:
                d, rim = 0.0, start
                for x0, x1, o in riders:
                    d += toolkit.PIT.get(round(x0 - rim), 4.0) + toolkit.ride_weight(o["cls"],
                                                                                      o["props"])
                    rim = x1
                d += toolkit.PIT.get(round(c - rim), 4.0)
                found.append((start, f"pit of {c - start} on {len(riders)} platforms", d))
                continue
            widest = run = 0
            for col in range(start, c):
                run = 0 if col in planked else run + 1
                widest = max(widest, run)
            if widest < c - start:
                found.append((start, f"pit of {c - start} with planks",
                              toolkit.PIT.get(widest, 0.0 if widest == 0 else 4.0) + 0.3))
            else:
                found.append((start, f"pit of {c - start}", toolkit.PIT.get(c - start, 4.0)))
            continue
        rise = L.top[c + 1] - L.top[c] if L.top[c + 1] else 0
        if rise in toolkit.STEP_UP and c + 1 < end:
            found.append((c + 1, f"step of {rise:g}", toolkit.STEP_UP[rise]))
        c += 1
    for o in L.objects:
        if o["x"] > end:
            continue
        if o["cls"] in toolkit.MONSTER:
            found.append((o["x"], o["cls"], toolkit.MONSTER[o["cls"]]))
        elif o["cls"] == "FlameFire":
            found.append((o["x"], "flame", toolkit.HAZARD["FlameFire"]))
        elif o["cls"] == "KillPlayerOnTouch":
            width = round(o["w"] + 0.2)
            found.append((o["x"] - o["w"] / 2, f"thorns of {width}",
                          toolkit.HAZARD["KillPlayerOnTouch"] * width))
        elif o["cls"] == "Spring":
            found.append((o["x"], "spring", toolkit.SPRING))
    found.sort()
    return found


def stretches(found):
    """Challenges close together, as (x0, x1, [what], difficulty): monsters of a group count
    more together, as the toolkit rates them."""
    out = []
    for x, what, d in found:
        if out and x - out[-1][1] <= CLUSTER:
            out[-1][1] = x
            out[-1][2].append((what, d))
        else:
            out.append([x, x, [(what, d)]])
    result = []
    for x0, x1, items in out:
        d = 0.0
        by_class = {}
        for what, w in items:
            if what in toolkit.MONSTER:
                by_class.setdefault(what, []).append(w)
            else:
                d += w
        for ws in by_class.values():
            d += toolkit.group(ws[0], len(ws))
        result.append((x0, x1, [w for w, _ in items], d))
    return result


def measure(path):
    L = level_file.LevelFile(path)
    flag = L.first("GameFinishFlag")
    end = flag["x"] if flag else L.width
    start_cp = min((o["x"] for o in L.of("CheckPoint")), default=1.0)
    length = end - start_cp

    # Heights he can stand at: tops of the ground (not the closing walls) and of planks.
    heights = {L.top[c] for c in range(1, min(int(end) + 1, L.width - 1)) if 0 < L.top[c] < 13}
    heights |= {round(y1, 2) for x0, y0, x1, y1, tag in L.terrain
                if tag == "Through" and x0 < end}
    # Challenges and their spacing.
    found = challenges(L, end)
    parts = stretches(found)
    starts = [p[0] for p in parts]
    # From the first check point to the last challenge (the run out to the flag is the
    # conclusion's calm).
    gaps = [b - a for a, b in zip([start_cp] + starts, starts)]
    # Golds along the main path, and over the pits.
    golds = sorted(o["x"] for o in L.of("Gold") if start_cp <= o["x"] <= end)
    gold_gaps = [b - a for a, b in zip(golds, golds[1:])]
    pits = [(x, int(w.split()[2])) for x, w, _ in found if w.startswith("pit")]
    arcs = sum(1 for x, w in pits if any(x - 0.5 <= g <= x + w + 0.5 for g in golds))
    # A block group (two or more side by side) with a secret in it.
    blocks = sorted((o["x"], o["y"], o["props"]) for o in L.of("Block"))
    secret_groups = 0
    i = 0
    while i < len(blocks):
        j = i
        while j + 1 < len(blocks) and blocks[j + 1][0] - blocks[j][0] <= 1.01 and \
                abs(blocks[j + 1][1] - blocks[i][1]) < 0.01:
            j += 1
        group = blocks[i:j + 1]
        if len(group) >= 2 and any(p.get("treasure") or p.get("isInvisibleBlock")
                                   for _, _, p in group):
            secret_groups += 1
        i = j + 1
    # An upper route: planks at least three above the ground below, five units or more, golds on.
    upper = 0
    planks = sorted((x0, x1, y1) for x0, y0, x1, y1, tag in L.terrain if tag == "Through")
    runs = []
    for x0, x1, y in planks:
        if runs and abs(runs[-1][2] - y) < 0.01 and x0 - runs[-1][1] < 0.01:
            runs[-1][1] = x1
        else:
            runs.append([x0, x1, y])
    for x0, x1, y in runs:
        below = max(L.top[int(c)] for c in range(int(x0), int(x1)))
        on = [o for o in L.of("Gold") if x0 <= o["x"] <= x1 and y < o["y"] < y + 2]
        if x1 - x0 >= 5 and y - below >= 3 and on:
            upper += 1
    # Check points before the hard stretches.
    cps = sorted(o["x"] for o in L.of("CheckPoint"))
    # A hard stretch: hard parts with no rest between them (less than RESPITE units).
    hard = []
    for p in parts:
        if p[3] < toolkit.HARD:
            continue
        if hard and p[0] - hard[-1][1] < RESPITE:
            hard[-1] = (hard[-1][0], p[1], hard[-1][2] + p[2], hard[-1][3] + p[3])
        else:
            hard.append(p)
    guarded = 0
    previous_end = -1e9
    for x0, x1, _, _ in hard:
        if any(previous_end <= cp < x0 for cp in cps):
            guarded += 1
        previous_end = x1
    # Difficulty: how much there is per 100 units, and the hardest stretch of 25 units.
    total = sum(p[3] for p in parts)
    peak = max((sum(p[3] for p in parts if a <= p[0] < a + WINDOW) for a in starts),
               default=0.0)
    difficulty = round(0.5 * total * 100 / max(length, 1) + 0.5 * peak, 2)
    timer = L.properties.get("totalTimer")
    return {
        "level": os.path.splitext(os.path.basename(path))[0], "length": round(length, 1),
        "heights": len(heights), "challenges": len(parts),
        "spacing": (round(min(gaps), 1), round(max(gaps), 1)) if gaps else (0, 0),
        "golds": len(golds), "units_per_gold": round(length / max(1, len(golds)), 2),
        "largest_gold_gap": round(max(gold_gaps), 1) if gold_gaps else None,
        "pits": len(pits), "arcs_over_pits": arcs, "secret_groups": secret_groups,
        "upper_routes": upper, "check_points": len(cps), "hard_stretches": len(hard),
        "hard_guarded": guarded, "timer": timer, "difficulty": difficulty,
    }


def standard(m):
    """What the level misses of the standard of a normal level (empty: it meets it)."""
    misses = []
    if m["heights"] < 4:
        misses.append(f"ground at {m['heights']} heights (4 or more)")
    if m["spacing"][1] > 25:
        misses.append(f"{m['spacing'][1]} units without a pit, hazard or monster group (25)")
    if not 2 <= m["units_per_gold"] <= 4:
        misses.append(f"a gold every {m['units_per_gold']} units (2 to 4)")
    if m["arcs_over_pits"] < m["pits"]:
        misses.append(f"golds over {m['arcs_over_pits']} of {m['pits']} pits")
    if m["secret_groups"] < 1:
        misses.append("no block group with a secret")
    if m["upper_routes"] < 1:
        misses.append("no upper route")
    if m["hard_guarded"] < m["hard_stretches"]:
        misses.append(f"check points before {m['hard_guarded']} of {m['hard_stretches']} hard "
                      "stretches")
    if m["timer"] is None or not 150 <= m["timer"] <= 250:
        misses.append(f"timer {m['timer']} (150 to 250 s)")
    return misses


COLUMNS = [("level", 6), ("length", 6), ("heights", 7), ("spacing", 11), ("golds", 5),
           ("units_per_gold", 8), ("arcs_over_pits", 6), ("secret_groups", 7),
           ("upper_routes", 6), ("check_points", 4), ("hard_guarded", 7), ("timer", 5),
           ("difficulty", 5)]
HEADERS = {"units_per_gold": "u/gold", "arcs_over_pits": "arcs", "secret_groups": "secrets",
           "upper_routes": "upper", "check_points": "cps", "hard_guarded": "guarded",
           "difficulty": "diff"}


def table(measures):
    lines = [" ".join(f"{HEADERS.get(c, c):>{w}}" for c, w in COLUMNS) + "  misses"]
    for m in measures:
        row = dict(m)
        row["spacing"] = f"{m['spacing'][0]}-{m['spacing'][1]}"
        row["arcs_over_pits"] = f"{m['arcs_over_pits']}/{m['pits']}"
        row["hard_guarded"] = f"{m['hard_guarded']}/{m['hard_stretches']}"
        misses = standard(m)
        lines.append(" ".join(f"{str(row[c]):>{w}}" for c, w in COLUMNS) + "  " +
                     ("; ".join(misses) if misses else "meets the standard"))
    return "\n".join(lines)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    print(table([measure(p) for p in sys.argv[1:]]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
