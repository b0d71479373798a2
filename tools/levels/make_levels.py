#!/usr/bin/env python3
"""Turns the readable level sources of tools/levels/src/ into the level assets
the game loads (assets/Resources/Saves/<name>.json, kind MapSave) and the level
list (assets/Resources/Configs/Levels/LevelsConfig.json).

    python3 tools/levels/make_levels.py          # write the assets
    python3 tools/levels/make_levels.py --check  # fail if they are out of date

Every source is checked first: unique ids, positions inside the playing field
and clear of the battle's top bar,
sites far enough apart to read on a phone, no road through another site and no
two roads crossing, water under every bridge and none under towns or roads. A source that breaks a rule stops the run with a message
naming the level and the fault. The format of a source is in docs/levels.md.
A source may also be a level saved by the game's level editor (a MapSave
asset, see docs/editor.md); it is taken as it is.

Every level also gets its scenery (trees, bushes, rocks, flowers; reeds, lily
pads and fish by its rivers), placed by rule from its towns, roads and rivers
with a random stream seeded by the level's name, so a source needs nothing for
it and the same source always gives the same pieces.
"""
import json
import math
import random
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SRC = Path(__file__).resolve().parent / "src"
SAVES = ROOT / "assets" / "Resources" / "Saves"
LEVELS_CONFIG = ROOT / "assets" / "Resources" / "Configs" / "Levels" / "LevelsConfig.json"
SCENERY_CONFIGS = ROOT / "assets" / "Resources" / "Configs" / "Scenery"

RACES = {"Neutral": 0, "Nyan": 1, "Zombies": 2, "Toasters": 3, "Frog": 4, "Beast": 5}
UI = {"Top": 0, "Left": 1, "Right": 2, "Bottom": 3}
# Readability on a phone: sites at least this far apart (map units), this far
# from the edge of the field, and roads this far from sites they do not join.
MIN_SITE_DISTANCE = 2.2
EDGE_MARGIN = (0.9, 0.7)
ROAD_CLEARANCE = 0.9
# The battle's start view on a 16:9 screen shows the field up to
# min(X * 9 / 16, Y) - 0.15 from the centre; its top 13.5 % lies under the army
# panels and the round buttons. A town's count label reaches about 1.8 above the
# town, the growth bar and bottom labels about 0.9 below it.
HUD_BAND = 0.27
LABEL_ABOVE = 1.8
LABEL_BELOW = 0.9
# What lies over the top of the field, as a share of the start view's half
# height (0.27 is 13.5 % of the screen): the battle's top bar, the start
# screen's panel (the level's name and the Start button in one row, 90 of 720
# reference pixels; app/StartScreenBuilder.cpp) and the Paused banner beside
# the round buttons (96 of 720). No site or label may reach under any of them.
TOP_OVERLAYS = (("the battle's top bar", HUD_BAND), ("the start panel", 90 / 360),
                ("the Paused banner", 96 / 360))
# Terrain: the ground mesh covers the field and 1.5 units beyond it, with
# RESOLUTION vertices per unit; each vertex has two weights, x the river bank's
# mud and y the water (presentation/terrain/GroundMesh). A river is a path with
# a width; the water fades out over WATER_FADE beyond its edge and the bank over
# BANK_WIDTH. A bridge stands on water (weight at least WET), a town on dry
# ground (at most DRY), and an ordinary road never runs through water.
RESOLUTION = 2
WATER_FADE = 0.5
BANK_WIDTH = 0.9
WET = 0.5
DRY = 0.05
EDIT_TIME = "2025-01-01T00:00:00Z"


# Scenery. What each kind's picture covers around its foot, in map units
# (half width, depth below the foot, height above it; tools/artgen/SceneryArt.cpp
# at 160 pixels per unit), so that no picture reaches over a road or a site.
SCENERY_EXTENT = {
    "Tree": (0.4, 0.1, 0.97), "LightTree": (0.4, 0.1, 0.97), "Pine": (0.35, 0.1, 0.98),
    "Bush": (0.33, 0.08, 0.42), "Rock": (0.28, 0.07, 0.33), "Rocks": (0.33, 0.07, 0.33),
    "FlowersYellow": (0.35, 0.13, 0.32), "FlowersPink": (0.35, 0.13, 0.32), "Reeds": (0.28, 0.06, 0.5),
    "Lilies": (0.3, 0.22, 0.22), "Fish": (0.3, 0.2, 0.2),
}
# A picture keeps this far from a road's middle line (roads are drawn 0.42 wide).
SCENERY_ROAD_GAP = 0.45
# The box round a site that its picture and labels take (growth bar and bottom
# labels below, count and stars above, side labels left and right), plus a
# margin; bridges and passages show a count too.
SITE_BOX = (1.35, 1.15, 1.95)
# Pieces in the water keep this far from a bridge.
BRIDGE_WATER_GAP = 1.3
LAND_KINDS = ("Tree", "LightTree", "Pine", "Bush", "Rock", "Rocks")
MEADOW_KINDS = ("FlowersYellow", "FlowersPink", "Rock", "Bush")


class LevelError(Exception):
    pass


def vec(p):
    return {"x": float(p[0]), "y": float(p[1])}


def town_object(site, attached):
    return {
        "id": site["id"],
        "attachedTownsIds": attached,
        "townUiPosition": UI[site.get("ui", "Top")],
        "owner": RACES[site.get("owner", "Neutral")],
        "level": site.get("level", 0),
        "basePopulation": site.get("pop", 0),
        "position": vec(site["at"]),
    }


def segments_cross(a, b, c, d):
    def orient(p, q, r):
        v = (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
        return 0 if abs(v) < 1e-9 else (1 if v > 0 else -1)

    o1, o2, o3, o4 = orient(a, b, c), orient(a, b, d), orient(c, d, a), orient(c, d, b)
    if o1 != o2 and o3 != o4:
        return True
    return False  # collinear overlaps are caught by the clearance rule


def point_segment_distance(p, a, b):
    ax, ay = b[0] - a[0], b[1] - a[1]
    length2 = ax * ax + ay * ay
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * ax + (p[1] - a[1]) * ay) / length2))
    return math.hypot(p[0] - (a[0] + t * ax), p[1] - (a[1] + t * ay))


def terrain_grid(size):
    """The ground mesh's vertex grid: (columns, rows, position of a vertex)."""
    # Rounded half up, as the game rounds it (std::lround).
    cells = (math.floor(size[0] * 2 + 3.5), math.floor(size[1] * 2 + 3.5))
    columns, rows = cells[0] * RESOLUTION, cells[1] * RESOLUTION

    def position(j, i):
        return (j * cells[0] / columns - cells[0] / 2, i * cells[1] / rows - cells[1] / 2)

    return columns, rows, position


def distance_to_path(p, path):
    return min(point_segment_distance(p, a, b) for a, b in zip(path, path[1:]))


def terrain_weights(source, name):
    """The (bank, water) weights of the source's rivers at every vertex, row by row."""
    columns, rows, position = terrain_grid(source["mapSize"])
    rivers = source.get("terrain", {}).get("rivers", [])
    for r in rivers:
        if len(r.get("path", [])) < 2 or not r.get("width", 0) > 0:
            raise LevelError(f"{name}: a river needs a path of two points or more and a width")
    weights = []
    for i in range(rows):
        for j in range(columns):
            p = position(j, i)
            water = bank = 0.0
            for r in rivers:
                edge = distance_to_path(p, r["path"]) - r["width"] / 2
                water = max(water, min(1.0, max(0.0, 1 - edge / WATER_FADE)))
                bank = max(bank, min(1.0, max(0.0, 1 - edge / BANK_WIDTH)) * 0.8)
            weights.append((bank, water))
    return weights


def water_at(weights, size, p):
    """The water weight at a point, from the nearest vertex of the grid."""
    columns, rows, position = terrain_grid(size)
    x0, y0 = position(0, 0)
    x1, y1 = position(1, 1)
    j = min(columns - 1, max(0, round((p[0] - x0) / (x1 - x0))))
    i = min(rows - 1, max(0, round((p[1] - y0) / (y1 - y0))))
    return weights[i * columns + j][1]


def terrain_values(weights):
    """The level file's terrain: thousandths, floored; none for a level without rivers."""
    if not any(bank or water for bank, water in weights):
        return []
    return [{"x": math.floor(bank * 1000), "y": math.floor(water * 1000)} for bank, water in weights]


def scenery_configs():
    """The scenery kinds by asset name: (collider size, least scale, largest scale)."""
    kinds = {}
    for path in sorted(SCENERY_CONFIGS.glob("*.json")):
        c = json.loads(path.read_text())
        kinds[path.stem] = (c["colliderSize"], c["minScale"]["x"], c["maxScale"]["x"])
    return kinds


def to_thousandths(v):
    # Python rounds halves to the even neighbour, as the game stores scenery.
    return int(round(v * 1000))


def scenery_depth(y, half_height):
    """The depth the game's depth placer gives a piece at height y."""
    t = (y + half_height + 1) / ((half_height + 1) * 2)
    return 1 + 2 * min(1.0, max(0.0, t))


def make_scenery(name, size, sites, segments, bridges, rivers, weights):
    """The level's scenery pieces, placed by rule (see the module's comment)."""
    kinds = scenery_configs()
    rng = random.Random(zlib.crc32(name.encode()))
    X, Y = size
    placed = []  # (kind, x, y, scale)

    def picture_points(kind, x, y, scale):
        hw, below, above = (v * scale for v in SCENERY_EXTENT[kind])
        return [(x + fx * hw, y - below + fy * (above + below)) for fx in (-1, 0, 1) for fy in (0, 0.5, 1)]

    def free(kind, x, y, scale, wet):
        if kind not in kinds or kind not in SCENERY_EXTENT:
            return False
        # On the ground mesh, inside the field's frame or just beyond it.
        if abs(x) > X + 0.9 or abs(y) > Y + 0.6:
            return False
        water = water_at(weights, size, (x, y))
        if wet:
            if water < 0.9 or any(math.dist((x, y), b) < BRIDGE_WATER_GAP for b in bridges):
                return False
        elif water > (0.6 if kind == "Reeds" else DRY):
            return False
        points = picture_points(kind, x, y, scale)
        for sx, sy in sites:
            bx, below, above = SITE_BOX
            if any(abs(px - sx) < bx and sy - below < py < sy + above for px, py in points):
                return False
        for a, b in segments:
            if any(point_segment_distance(p, a, b) < SCENERY_ROAD_GAP for p in points):
                return False
        collider = kinds[kind][0]
        for other, ox, oy, _ in placed:
            if math.dist((x, y), (ox, oy)) < max(collider, kinds[other][0]) * 1.6:
                return False
        return True

    def place(kind, x, y, wet=False):
        if kind not in kinds:
            return False
        lo, hi = kinds[kind][1], kinds[kind][2]
        scale = lo + (hi - lo) * rng.random()
        if free(kind, x, y, scale, wet):
            placed.append((kind, x, y, scale))
            return True
        return False

    def pick(options):
        return options[int(rng.random() * len(options)) % len(options)]

    # Woods along the edges of the field: clumps of trees with bushes and
    # rocks round them, thinning towards the middle.
    perimeter = 4 * (X + Y)
    for _ in range(max(4, int(perimeter / 5))):
        along = rng.random() * perimeter
        inset = 0.2 + rng.random() * 1.0
        if along < 2 * X:
            cx, cy = -X + along, Y - inset
        elif along < 2 * X + 2 * Y:
            cx, cy = X - inset, Y - (along - 2 * X)
        elif along < 4 * X + 2 * Y:
            cx, cy = X - (along - 2 * X - 2 * Y), -Y + inset
        else:
            cx, cy = -X + inset, -Y + (along - 4 * X - 2 * Y)
        for k in range(7):
            r = 0.2 + 0.9 * rng.random()
            a = rng.random() * 2 * math.pi
            kind = pick(("Tree", "Pine", "LightTree", "Tree")) if k < 4 else pick(LAND_KINDS)
            place(kind, cx + r * math.cos(a), cy + r * 0.7 * math.sin(a))
    # By the rivers: reeds on the banks, trees and bushes a little further
    # out, lily pads and fish on the water.
    for river in rivers:
        path, width = river["path"], river["width"]
        for a, b in zip(path, path[1:]):
            length = math.dist(a, b)
            if length == 0:
                continue
            ux, uy = (b[0] - a[0]) / length, (b[1] - a[1]) / length
            steps = int(length / 0.6)
            for k in range(steps + 1):
                t = (k + rng.random() * 0.6) / max(1, steps)
                mx, my = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t

                def bank(off):
                    side = 1 if rng.random() < 0.5 else -1
                    return mx - uy * off * side, my + ux * off * side

                if rng.random() < 0.45:
                    place("Reeds", *bank(width / 2 + 0.15 + 0.2 * rng.random()))
                if rng.random() < 0.5:
                    place(pick(("Tree", "Bush", "LightTree", "Bush")), *bank(width / 2 + 1.0 + 0.8 * rng.random()))
                if rng.random() < 0.35:
                    place(pick(("Lilies", "Lilies", "Fish")), mx + (rng.random() - 0.5) * width * 0.3, my, wet=True)
    # A few flowers and stones on the open meadows.
    for _ in range(int(X * Y / 3)):
        place(pick(MEADOW_KINDS), (rng.random() * 2 - 1) * (X - 0.5), (rng.random() * 2 - 1) * (Y - 0.5))

    return [{"sceneryName": kind,
             "position": {"x": to_thousandths(x), "y": to_thousandths(y), "z": to_thousandths(scenery_depth(y, Y))},
             "scale": {"x": to_thousandths(scale), "y": to_thousandths(scale)}}
            for kind, x, y, scale in placed]


def build(source, name):
    def fail(message):
        raise LevelError(f"{name}: {message}")

    size = source["mapSize"]
    towns = source.get("towns", [])
    bridges = source.get("bridges", [])
    passages = source.get("narrowPassages", [])
    dungeons = source.get("dungeons", [])
    sites = {}
    for group in (towns, bridges, passages, dungeons):
        for site in group:
            if site["id"] in sites:
                fail(f"id {site['id']} is used twice")
            sites[site["id"]] = site
    for t in towns:
        if t.get("owner", "Neutral") not in RACES or t.get("owner") == "Beast":
            fail(f"town {t['id']}: owner {t.get('owner')!r} is not a town owner")
        if t.get("owner", "Neutral") != "Neutral" and t.get("level", 0) not in (1, 2, 3):
            fail(f"town {t['id']}: an owned town needs level 1, 2 or 3")
    if not any(t.get("owner") == "Nyan" for t in towns):
        fail("the player owns no town")

    # Sites placed between the two towns they serve, unless given.
    for site in bridges + passages:
        a, b = (sites[i] for i in site["between"])
        site.setdefault("at", [(a["at"][0] + b["at"][0]) / 2, (a["at"][1] + b["at"][1]) / 2])

    attached = {t["id"]: [] for t in towns}
    roads = []  # drawn segments (id, id)
    for a, b in source.get("roads", []):
        if a not in attached or b not in attached:
            fail(f"road {a}-{b} joins something that is not an ordinary town")
        attached[a].append(b)
        attached[b].append(a)
        roads.append((a, b))
    for br in bridges:
        t0, t1 = br["between"]
        attached[t0].append(br["id"])
        attached[t1].append(br["id"])
        roads += [(t0, br["id"]), (br["id"], t1)]
    for np_ in passages:
        t0, t1 = np_["between"]
        attached[t0].append(t1)
        attached[t1].append(t0)
        roads.append((t0, t1))

    # Rules of readability.
    for site in sites.values():
        x, y = site["at"]
        if abs(x) > size[0] - EDGE_MARGIN[0] or abs(y) > size[1] - EDGE_MARGIN[1]:
            fail(f"site {site['id']} at {site['at']} is outside the playing field of {size}")
    view = min(size[0] * 9 / 16, size[1]) - 0.15
    for site in sites.values():
        y = site["at"][1]
        for what, band in TOP_OVERLAYS:
            if y + LABEL_ABOVE > view * (1 - band) + 1e-9:
                fail(f"site {site['id']} at {site['at']} is under {what} (keep y at most "
                     f"{view * (1 - band) - LABEL_ABOVE:.2f})")
        if y - LABEL_BELOW < -view - 1e-9:
            fail(f"site {site['id']} at {site['at']} has its label below the screen (keep y at least "
                 f"{LABEL_BELOW - view:.2f})")
    ids = sorted(sites)
    for i, a in enumerate(ids):
        for b in ids[i + 1:]:
            d = math.dist(sites[a]["at"], sites[b]["at"])
            if d < MIN_SITE_DISTANCE:
                fail(f"sites {a} and {b} are {d:.2f} apart, less than {MIN_SITE_DISTANCE}")
    seen = set()
    for a, b in roads:
        key = (min(a, b), max(a, b))
        if key in seen:
            fail(f"road {a}-{b} is listed twice")
        seen.add(key)
        for s in ids:
            if s in (a, b):
                continue
            on_road = any(s == p["id"] and set(p["between"]) == {a, b} for p in passages)
            if not on_road and point_segment_distance(sites[s]["at"], sites[a]["at"], sites[b]["at"]) < ROAD_CLEARANCE:
                fail(f"road {a}-{b} runs through site {s}")
    for i, (a, b) in enumerate(roads):
        for c, d in roads[i + 1:]:
            if {a, b} & {c, d}:
                continue
            if segments_cross(sites[a]["at"], sites[b]["at"], sites[c]["at"], sites[d]["at"]):
                fail(f"roads {a}-{b} and {c}-{d} cross")
    weights = terrain_weights(source, name)
    for br in bridges:
        if water_at(weights, size, br["at"]) < WET:
            fail(f"bridge {br['id']} at {br['at']} has no water under it (give the level a river there)")
    for t in towns + dungeons:
        if water_at(weights, size, t["at"]) > DRY:
            fail(f"site {t['id']} at {t['at']} stands in water")
    bridge_roads = {(min(a, b), max(a, b)) for br in bridges for a, b in ((br["between"][0], br["id"]),
                                                                           (br["id"], br["between"][1]))}
    for a, b in roads:
        if (min(a, b), max(a, b)) in bridge_roads:
            continue
        pa, pb = sites[a]["at"], sites[b]["at"]
        for k in range(1, 40):
            t = k / 40
            p = (pa[0] + t * (pb[0] - pa[0]), pa[1] + t * (pb[1] - pa[1]))
            if water_at(weights, size, p) >= WET:
                fail(f"road {a}-{b} runs through water at ({p[0]:.2f}, {p[1]:.2f}) without a bridge")
    pages = source.get("tutorialPages", [])
    if not isinstance(pages, list) or not all(isinstance(p, str) and p for p in pages):
        fail("tutorialPages must be a list of page template names")
    if len(source.get("startHint", "")) > 40:
        fail("startHint is longer than the start screen's banner holds (40 characters)")
    stars = source["starTimes"]
    if len(stars) != 3 or sorted(stars, reverse=True) != stars or len(set(stars)) != 3:
        fail("starTimes must be three times, strictly descending (one star first)")

    level = {
        "towns": [town_object(t, attached[t["id"]]) for t in towns],
        "dungeons": [dict(town_object({**d, "owner": "Beast"}, []), type=0) for d in dungeons],
        "bridges": [town_object(b, list(b["between"])) for b in bridges],
        "narrowPassages": [],
        "scenery": make_scenery(name, size,
                                [tuple(site["at"]) for site in sites.values()],
                                [(sites[a]["at"], sites[b]["at"]) for a, b in roads],
                                [tuple(b["at"]) for b in bridges],
                                source.get("terrain", {}).get("rivers", []), weights),
        "terrainData": {"intValues": terrain_values(weights), "mapSize": {"x": int(size[0]), "y": int(size[1])},
                        "resolutionMultiplier": RESOLUTION},
        "baseCameraPosition": {"x": 0.0, "y": 0.0},
    }
    for p in passages:
        a, b = (sites[i]["at"] for i in p["between"])
        dx, dy = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dy)
        entry = town_object(p, list(p["between"]))
        entry["perpendicularVector"] = {"x": -dy / n / 2, "y": dx / n / 2}
        entry["orientation"] = 0
        entry["angleOffset"] = 0.0
        level["narrowPassages"].append(entry)

    return {
        "kind": "MapSave",
        "ID": name,
        "mapSize": vec(size),
        "jsonString": json.dumps(level, separators=(",", ":")),
        "lastEditDateTime": EDIT_TIME,
        "starTimes": [float(s) for s in stars],
        "mapSprite": f"Sprites/Maps/{name}",
        "title": source["title"].split(":")[0].strip(),
        "vsScreen": source.get("vsScreen", ""),
        "startHint": source.get("startHint", ""),
        "tutorialPages": list(source.get("tutorialPages", [])),
    }


def editor_asset(source, name):
    """A level saved by the game's level editor into the sources (kind MapSave):
    taken as it is, named after its file. The editor showed the layout rules as
    warnings before it saved; the star times are held to the same rule here."""
    stars = source.get("starTimes", [])
    if len(stars) != 3 or sorted(stars, reverse=True) != stars or len(set(stars)) != 3:
        raise LevelError(f"{name}: starTimes must be three times, strictly descending (one star first)")
    if not isinstance(source.get("jsonString"), str) or not source["jsonString"]:
        raise LevelError(f"{name}: the editor's level has no level text")
    level = json.loads(source["jsonString"])
    if not any(t.get("owner") == RACES["Nyan"] for t in level.get("towns", [])):
        raise LevelError(f"{name}: the player owns no town")
    return {**source, "ID": name}


def main(argv):
    check = "--check" in argv
    outputs = {}
    names = []
    for path in sorted(SRC.glob("*.json")):
        name = path.stem
        try:
            source = json.loads(path.read_text())
            asset = editor_asset(source, name) if source.get("kind") == "MapSave" else build(source, name)
            outputs[SAVES / f"{name}.json"] = json.dumps(asset, indent=2) + "\n"
        except (LevelError, KeyError, ValueError, TypeError) as e:
            print(f"make_levels: {path.name}: {e}", file=sys.stderr)
            return 2
        names.append(name)
    outputs[LEVELS_CONFIG] = json.dumps({"kind": "LevelsConfig", "mapSaves": [f"Saves/{n}" for n in names]},
                                        indent=2) + "\n"
    stale = [p for p, text in outputs.items() if not p.exists() or p.read_text() != text]
    if check:
        for p in stale:
            print(f"make_levels: {p.relative_to(ROOT)} is out of date; run tools/levels/make_levels.py",
                  file=sys.stderr)
        return 1 if stale else 0
    for p in stale:
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_text(outputs[p])
    print(f"make_levels: {len(names)} levels, {len(stale)} file(s) written")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
