#!/usr/bin/env python3
"""Writes the stage content: the edible catalogue (content/edibles/Edibles.json), the hole growth table
(content/settings/HoleConfig.json), the level lists (content/levels/Database.json), and per level its definition
(content/levels/definitions/) and layout (content/levels/layouts/). Deterministic: run it again after a change.
"""
import json
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)

# --- models from primitive shapes (positions are part centres; cones stand on their base) -------------------

def part(shape, pos, scale, color, rot=(0, 0, 0), collide=True):
    return {"shape": shape, "pos": dict(zip("xyz", pos)), "rot": dict(zip("xyz", rot)),
            "scale": dict(zip("xyz", scale)), "color": color, "collide": collide}

def cube(w, h, d, color, x=0.0, y0=0.0, z=0.0, rot=(0, 0, 0), collide=True):
    return part("Cube", (x, y0 + h / 2, z), (w, h, d), color, rot, collide)

def cyl(diameter, h, color, x=0.0, y0=0.0, z=0.0, collide=True):
    return part("Cylinder", (x, y0 + h / 2, z), (diameter, h / 2, diameter), color, collide=collide)

def ball(diameter, color, x=0.0, y=0.0, z=0.0, collide=True):
    return part("Sphere", (x, y, z), (diameter, diameter, diameter), color, collide=collide)

def cone(diameter, h, color, x=0.0, y0=0.0, z=0.0, collide=True):
    return part("Cone", (x, y0, z), (diameter, h, diameter), color, collide=collide)

RED, ORANGE, YELLOW, GREEN, DARKGREEN, BLUE, NAVY = "#E8483B", "#F28C28", "#F5C842", "#5DBB4A", "#2F7D32", "#3B7DD8", "#27408B"
WHITE, GREY, DARKGREY, BLACK, BROWN, DARKBROWN, PINK = "#F4F4F4", "#A0A4AA", "#5A5E66", "#222226", "#9A6B3F", "#5E3B1E", "#F08CB4"
PURPLE, CYAN, TAN, GLASS, GOLD = "#8E5BD6", "#49C9E0", "#D9B98C", "#9FD8F0", "#F2C230"

XP = {1: 3, 2: 6, 3: 14, 4: 28, 5: 60}
MASS = {1: 0.5, 2: 1.0, 3: 2.0, 4: 4.0, 5: 8.0}

EDIBLES = [
    # size 1: a hole of level 1 takes them
    ("Cone", "street", 1, [cone(0.42, 0.6, ORANGE), cube(0.46, 0.05, 0.46, WHITE, collide=False), cyl(0.26, 0.06, WHITE, y0=0.3, collide=False)]),
    ("Hydrant", "street", 1, [cyl(0.3, 0.5, RED), ball(0.28, RED, y=0.52, collide=False), cyl(0.12, 0.1, RED, x=0.17, y0=0.25, collide=False)]),
    ("Bottle", "food", 1, [cyl(0.2, 0.42, GREEN), cyl(0.08, 0.14, GREEN, y0=0.42, collide=False)]),
    ("Can", "food", 1, [cyl(0.22, 0.32, RED), cyl(0.2, 0.02, GREY, y0=0.32, collide=False)]),
    ("Mailbox", "street", 1, [cyl(0.08, 0.7, DARKGREY), cube(0.3, 0.22, 0.4, BLUE, y0=0.7)]),
    ("FlowerPot", "garden", 1, [cyl(0.34, 0.28, BROWN), ball(0.36, PINK, y=0.42)]),
    ("Bollard", "street", 1, [cyl(0.2, 0.6, YELLOW), ball(0.2, YELLOW, y=0.6, collide=False)]),
    ("Mushroom", "garden", 1, [cyl(0.14, 0.24, WHITE), ball(0.4, RED, y=0.3)]),
    ("Pumpkin", "garden", 1, [ball(0.46, ORANGE, y=0.2), cyl(0.06, 0.12, DARKGREEN, y0=0.4, collide=False)]),
    ("Gift", "toys", 1, [cube(0.4, 0.36, 0.4, PURPLE), cube(0.42, 0.06, 0.1, YELLOW, y0=0.36, collide=False)]),
    ("Lantern", "street", 1, [cyl(0.1, 1.1, DARKGREY), ball(0.26, YELLOW, y=1.2)]),
    ("Ball", "toys", 1, [ball(0.42, BLUE, y=0.21)]),
    # size 2
    ("Bush", "garden", 2, [ball(0.8, GREEN, y=0.36), ball(0.5, DARKGREEN, x=0.2, y=0.55, collide=False)]),
    ("Crate", "street", 2, [cube(0.7, 0.7, 0.7, TAN), cube(0.72, 0.08, 0.72, BROWN, y0=0.62, collide=False)]),
    ("Barrel", "street", 2, [cyl(0.62, 0.85, BLUE), cyl(0.64, 0.06, DARKGREY, y0=0.4, collide=False)]),
    ("Bench", "park", 2, [cube(1.2, 0.08, 0.4, BROWN, y0=0.36), cube(1.2, 0.35, 0.06, BROWN, y0=0.44, z=-0.18),
                          cube(0.08, 0.36, 0.36, DARKGREY, x=-0.5), cube(0.08, 0.36, 0.36, DARKGREY, x=0.5)]),
    ("Chair", "park", 2, [cube(0.5, 0.08, 0.5, RED, y0=0.4), cube(0.5, 0.5, 0.06, RED, y0=0.48, z=-0.22), cube(0.46, 0.4, 0.46, DARKGREY, collide=True)]),
    ("TrashBin", "street", 2, [cyl(0.55, 0.8, DARKGREEN), cyl(0.6, 0.06, DARKGREY, y0=0.8, collide=False)]),
    ("Stool", "park", 2, [cyl(0.5, 0.08, RED, y0=0.5), cyl(0.12, 0.5, GREY)]),
    ("Tires", "street", 2, [cyl(0.7, 0.25, BLACK), cyl(0.7, 0.25, BLACK, y0=0.26), cyl(0.7, 0.25, BLACK, y0=0.52)]),
    ("Table", "park", 2, [cube(0.9, 0.06, 0.9, WHITE, y0=0.6), cyl(0.12, 0.6, GREY)]),
    ("Parasol", "park", 2, [cyl(0.07, 1.3, WHITE), cone(1.0, 0.35, RED, y0=1.15, collide=False), cube(0.3, 0.1, 0.3, GREY)]),
    # size 3
    ("Tree", "park", 3, [cyl(0.3, 1.0, DARKBROWN), ball(1.3, GREEN, y=1.5), ball(0.8, DARKGREEN, x=0.35, y=1.9, collide=False)]),
    ("PineTree", "park", 3, [cyl(0.25, 0.5, DARKBROWN), cone(1.2, 1.0, DARKGREEN, y0=0.4), cone(0.85, 0.9, DARKGREEN, y0=1.1)]),
    ("Car", "street", 3, [cube(1.7, 0.45, 0.85, RED, y0=0.15), cube(0.95, 0.4, 0.8, GLASS, x=-0.1, y0=0.6),
                          cyl(0.34, 0.16, BLACK, x=0.55, y0=0.0, z=0.4, collide=False), cyl(0.34, 0.16, BLACK, x=-0.55, y0=0.0, z=0.4, collide=False)]),
    ("Taxi", "street", 3, [cube(1.7, 0.45, 0.85, YELLOW, y0=0.15), cube(0.95, 0.4, 0.8, GLASS, x=-0.1, y0=0.6), cube(0.3, 0.12, 0.2, WHITE, x=-0.1, y0=1.0, collide=False)]),
    ("Fence", "garden", 3, [cube(1.8, 0.1, 0.08, WHITE, y0=0.5), cube(1.8, 0.1, 0.08, WHITE, y0=0.2),
                            cube(0.1, 0.75, 0.1, WHITE, x=-0.85), cube(0.1, 0.75, 0.1, WHITE, x=0.85), cube(0.1, 0.75, 0.1, WHITE)]),
    ("Kiosk", "street", 3, [cube(1.2, 1.2, 1.0, BLUE), cube(1.4, 0.15, 1.2, WHITE, y0=1.2)]),
    ("Fountain", "park", 3, [cyl(1.4, 0.35, GREY), cyl(0.3, 0.9, GREY), ball(0.4, CYAN, y=1.0, collide=False)]),
    ("Sofa", "home", 3, [cube(1.5, 0.4, 0.7, PURPLE, y0=0.1), cube(1.5, 0.5, 0.2, PURPLE, y0=0.4, z=-0.25), cube(0.2, 0.3, 0.7, PURPLE, x=-0.65, y0=0.45, collide=False)]),
    ("Motorbike", "street", 3, [cube(1.2, 0.3, 0.3, BLACK, y0=0.35), cyl(0.5, 0.12, DARKGREY, x=0.45, collide=False), cyl(0.5, 0.12, DARKGREY, x=-0.45, collide=False), cube(0.4, 0.3, 0.3, RED, y0=0.6)]),
    ("VendingMachine", "street", 3, [cube(0.9, 1.7, 0.7, RED), cube(0.6, 0.8, 0.05, GLASS, y0=0.7, z=0.35, collide=False)]),
    # size 4
    ("Van", "street", 4, [cube(2.3, 1.2, 1.1, WHITE, y0=0.2), cube(0.5, 0.5, 1.0, GLASS, x=0.95, y0=0.8, collide=False)]),
    ("Truck", "street", 4, [cube(1.6, 1.4, 1.2, GREY, x=-0.4, y0=0.2), cube(0.8, 1.0, 1.2, RED, x=0.85, y0=0.2)]),
    ("SmallHouse", "town", 4, [cube(1.8, 1.4, 1.8, WHITE), cube(1.3, 1.3, 2.0, RED, y0=1.0, rot=(0, 0, 45))]),
    ("BusStop", "street", 4, [cube(2.2, 0.08, 0.9, NAVY, y0=1.9), cube(0.08, 1.9, 0.9, GLASS, x=-1.05), cube(2.2, 1.5, 0.06, GLASS, y0=0.3, z=-0.42), cube(1.6, 0.1, 0.4, BROWN, y0=0.45, collide=False)]),
    ("Boat", "harbour", 4, [cube(2.4, 0.6, 1.0, WHITE, y0=0.1), cube(0.8, 0.6, 0.7, BLUE, y0=0.7)]),
    ("BigTree", "park", 4, [cyl(0.45, 1.5, DARKBROWN), ball(2.1, DARKGREEN, y=2.3), ball(1.2, GREEN, x=0.5, y=2.9, collide=False)]),
    ("Shed", "garden", 4, [cube(2.0, 1.6, 1.6, BROWN), cube(2.2, 0.15, 1.8, DARKBROWN, y0=1.6)]),
    ("Container", "harbour", 4, [cube(2.4, 1.1, 1.0, ORANGE)]),
    # size 5
    ("House", "town", 5, [cube(3.0, 2.2, 3.0, TAN), cube(2.2, 2.2, 3.2, BROWN, y0=1.6, rot=(0, 0, 45)), cube(0.6, 1.0, 0.1, DARKBROWN, y0=0.0, z=1.5, collide=False)]),
    ("Tower", "town", 5, [cyl(2.4, 4.0, GREY), cone(2.8, 1.6, NAVY, y0=4.0)]),
    ("Bus", "street", 5, [cube(3.8, 1.5, 1.3, YELLOW, y0=0.25), cube(3.6, 0.5, 1.32, GLASS, y0=1.0, collide=False)]),
    ("Barn", "farm", 5, [cube(3.2, 2.4, 2.6, RED), cube(2.2, 2.2, 2.8, WHITE, y0=1.7, rot=(0, 0, 45))]),
    ("Windmill", "farm", 5, [cyl(2.0, 3.6, WHITE), cone(2.2, 1.0, RED, y0=3.6), cube(0.2, 3.0, 0.2, BROWN, y0=2.0, z=1.1, collide=False), cube(3.0, 0.2, 0.2, BROWN, y0=3.4, z=1.1, collide=False)]),
]

def definition(identifier, family, size, model, **extra):
    entry = {"prefabAssetReference": "edibles/" + identifier, "id": identifier, "familyId": family,
             "icon": "icon_" + identifier, "size": size, "xp": XP[size], "packType": 0, "setType": 3,
             "coinValue": 0, "kind": "Edible", "mass": MASS[size], "model": model}
    entry.update(extra)
    return entry

def catalogue():
    entries = [definition(*e) for e in EDIBLES]
    entries.append(definition("Coin", "special", 1, [cyl(0.5, 0.12, GOLD, y0=0.0), cyl(0.32, 0.13, YELLOW, collide=False)],
                              xp=1, packType=1, setType=100, coinValue=1))
    entries.append(definition("Bomb", "special", 1, [ball(0.55, BLACK, y=0.28), cyl(0.06, 0.18, DARKBROWN, y0=0.52, collide=False),
                                                     ball(0.1, ORANGE, y=0.72, collide=False)], xp=0, packType=98, setType=101, kind="Bomb"))
    entries.append(definition("Energy", "special", 1, [cube(0.35, 0.5, 0.35, YELLOW, rot=(0, 45, 0)), cone(0.3, 0.3, ORANGE, y0=0.5, collide=False)],
                              xp=0, packType=2, setType=99, kind="Lightning"))
    entries.append(definition("Freezee", "special", 1, [ball(0.45, CYAN, y=0.23), cone(0.2, 0.3, WHITE, y0=0.4, collide=False)],
                              xp=0, packType=2, setType=99, kind="Chrono"))
    return entries

SIZES = {e[0]: e[2] for e in EDIBLES}
SPACING = {1: 1.1, 2: 1.7, 3: 2.6, 4: 3.6, 5: 5.2}

# --- layouts ----------------------------------------------------------------------------------------------

def num(v):
    """A number as the game's writer puts it: whole values without a fraction."""
    v = round(float(v), 2)
    return int(v) if v.is_integer() else v

def vec(x, y, z):
    return {"x": num(x), "y": num(y), "z": num(z)}

# Where the hole starts. The stage drops its extra spawns (coins, bombs) on random ground points, and a point
# drawn within 3 units of a centre line is pushed 3 units toward the positive side: no drawn point has an x
# or a z between -3 and 0. From the middle of that square every extra spawn lands at least 1.5 units off in
# both x and z (2.1 in all), clear of a size-1 hole's opening even at the largest spawn size.
SPAWN = (-1.5, -1.5)
# The opening: rings of the smallest edibles around the hole, in view on every side from the first frame.
# It sits on a block of a size class of its own, centred on the hole, so the shuffle never trades it away,
# and its rings look the same after any quarter turn.
OPENING_CLASS = 3
OPENING_RINGS = ((2.0, 8), (3.4, 12))
# Nothing but the opening lies closer than this to the hole's start (the opening's outer edge, with room).
OPENING_CLEAR = 4.4

def opening(rng, pool):
    """The opening's items, (kind, x, z) relative to the hole's start, from the pool's size-1 kinds, and the
    order it took those kinds in."""
    small = sorted(k for k in pool if SIZES[k] == 1)
    rng.shuffle(small)
    out = []
    for ring, (radius, count) in enumerate(OPENING_RINGS):
        for k in range(count):
            angle = 2 * math.pi * k / count
            kind = small[(ring + k % 2 * ring) % len(small)]
            out.append((kind, math.cos(angle) * radius, math.sin(angle) * radius))
    return out, small

def reach_of(kind):
    """How far a kind's parts reach from its centre on the ground, at any turn."""
    model = next(e[3] for e in EDIBLES if e[0] == kind) if kind in SIZES else [cyl(0.5, 0.12, GOLD)]
    return max(math.hypot(abs(p["pos"]["x"]) + p["scale"]["x"] / 2, abs(p["pos"]["z"]) + p["scale"]["z"] / 2) for p in model)

# The ground between the opening and the blocks, on every side within the first screen: per quarter around
# the start two small groups of the smallest edibles, a pair between them with one slightly bigger edible
# behind it as a target, and a group in the corner. Positions are for the quarter nearest the camera
# (negative z) and are turned onto the other three, so the fill looks the same after the opening block's
# quarter turn. Every position keeps farther from the middle line than from its side of the quarter, so that
# the turned copies keep apart.
FILL_SMALL = ([(x, z) for x in (-3.7, -2.6) for z in (-5.0, -6.0, -7.0)],
              [(x, z) for x in (2.6, 3.7) for z in (-5.0, -6.0, -7.0)],
              [(-0.75, -5.0), (0.75, -5.0)],
              [(x, z) for x in (-5.4, -6.4) for z in (-5.4, -6.4)])
FILL_TARGET = (0.0, -6.6)
# Room kept between the fill and any block, wherever the shuffle puts it and however it turns it.
FILL_ROOM = 0.3

def fill(pool, small):
    """The fill's items, (kind, x, z) relative to the hole's start; small: the opening's order of size-1 kinds."""
    bigger = sorted(k for k in pool if SIZES[k] == 2)
    out = []
    for quarter in range(4):
        turn = lambda x, z: [(x, z), (-z, x), (-x, -z), (z, -x)][quarter]
        for group, places in enumerate(FILL_SMALL):
            kind = small[(quarter + group) % len(small)]
            out += [(kind,) + turn(x, z) for x, z in places]
        target = bigger[quarter % len(bigger)] if bigger else small[quarter % len(small)]
        out.append((target,) + turn(*FILL_TARGET))
    for i, (a, ax, az) in enumerate(out):
        assert math.hypot(ax, az) - reach_of(a) > OPENING_CLEAR, "fill item %d lies in the opening" % i
        for b, bx, bz in out[:i]:
            assert math.hypot(ax - bx, az - bz) > reach_of(a) + reach_of(b) + 0.2, "fill items %d overlap" % i
    return out

def layout_for(rng, blocks, pool, coin_stage):
    """blocks: list of (x, z, size class); pool: kinds for the clusters. Answers the LevelData dict and counts."""
    groups = {}
    block_data = []
    reach = [0.0] * len(blocks)  # per block: how far its items (with their own half width) lie from its centre
    box = [0.0] * len(blocks)  # per block: the half side of the square about its centre its items lie in
    for b, (bx, bz, size_class) in enumerate(blocks):
        block_data.append({"CanShuffle": True, "Hide": False, "Pos": vec(bx, 0, bz), "Rot": None, "Size": size_class})
        half = {0: 8.0, 1: 6.0, 2: 3.5}[size_class]
        cells = [(-half / 2, -half / 2), (half / 2, -half / 2), (-half / 2, half / 2), (half / 2, half / 2)]
        if size_class == 2:
            cells = [(0.0, 0.0)]
        for cx, cz in cells:
            kind = rng.choice(pool)
            step = SPACING[SIZES.get(kind, 1)]
            n = max(1, min(int((half if size_class != 2 else 2 * half) / step), {1: 4, 2: 3, 3: 2, 4: 2, 5: 1}[SIZES.get(kind, 1)]))
            turn = rng.choice([0, 90, 180, 270]) if SIZES.get(kind, 1) >= 3 else rng.choice([0, 45, 90])
            for i in range(n):
                for j in range(n):
                    x = bx + cx + (i - (n - 1) / 2) * step
                    z = bz + cz + (j - (n - 1) / 2) * step
                    item = {"pos": vec(x, 0, z), "rot": vec(0, turn, 0), "bId": b, "sk": True, "cont": None, "oLvl": 0, "spId": 0}
                    groups.setdefault(kind, []).append(item)
                    reach[b] = max(reach[b], math.hypot(x - bx, z - bz) + SPACING[SIZES.get(kind, 1)] / 2)
                    box[b] = max(box[b], max(abs(x - bx), abs(z - bz)) + reach_of(kind))
        if coin_stage:
            for k in range(10):
                angle = k * math.pi / 5
                item = {"pos": vec(bx + math.cos(angle) * 2.0, 0, bz + math.sin(angle) * 2.0), "rot": vec(0, 0, 0),
                        "bId": b, "sk": True, "cont": None, "oLvl": 0, "spId": 0}
                groups.setdefault("Coin", []).append(item)
    # The shuffle trades blocks of one class among their places and turns each about its centre: no block may
    # reach the opening from any place of its class.
    for b, (_, _, size_class) in enumerate(blocks):
        nearest = min(math.hypot(x - SPAWN[0], z - SPAWN[1]) for x, z, c in blocks if c == size_class)
        assert nearest - reach[b] > OPENING_CLEAR, "block %d can reach the opening" % b
    # A quarter turn keeps a block's items in the same square about its centre, so the squares of a block at
    # any place of its class and of the fill must not meet.
    rings, small = opening(rng, pool)
    around = fill(pool, small)
    fill_box = max(max(abs(x), abs(z)) + reach_of(k) for k, x, z in around)
    for b, (_, _, size_class) in enumerate(blocks):
        nearest = min(max(abs(x - SPAWN[0]), abs(z - SPAWN[1])) for x, z, c in blocks if c == size_class)
        assert nearest - box[b] - fill_box > FILL_ROOM, "block %d can reach the fill" % b
    # The opening's block comes last, so the stored blocks keep their indices.
    b = len(block_data)
    block_data.append({"CanShuffle": False, "Hide": False, "Pos": vec(SPAWN[0], 0, SPAWN[1]), "Rot": None, "Size": OPENING_CLASS})
    for kind, x, z in rings:
        item = {"pos": vec(SPAWN[0] + x, 0, SPAWN[1] + z), "rot": vec(0, rng.choice([0, 45, 90]), 0), "bId": b, "sk": True,
                "cont": None, "oLvl": 0, "spId": 0}
        groups.setdefault(kind, []).append(item)
    # The fill turns its items without the stage's random stream, so the missions drawn after it keep theirs.
    for i, (kind, x, z) in enumerate(around):
        item = {"pos": vec(SPAWN[0] + x, 0, SPAWN[1] + z), "rot": vec(0, 45 * (i % 3), 0), "bId": b, "sk": True,
                "cont": None, "oLvl": 0, "spId": 0}
        groups.setdefault(kind, []).append(item)
    data = {"InstantiateData": [{"itemId": k, "itemData": v} for k, v in groups.items()], "BlockData": block_data, "SpawnerData": []}
    return data, {k: len(v) for k, v in groups.items()}

# Block places around the hole's start, in the order a stage takes them: in front, behind, then the corners of
# the front and back rows (big blocks), and to the left and right (small ones). So the first screen shows
# block edibles ahead and behind, past the opening.
BIG_PLACES = [(0.0, 15.0), (0.0, -15.0), (-22.0, 15.0), (22.0, 15.0), (-22.0, -15.0)]
SMALL_PLACES = [(-15.0, 0.0), (15.0, 0.0)]

def block_places(places, count, size_class):
    return [(SPAWN[0] + x, SPAWN[1] + z, size_class) for x, z in places[:count]]

# The booster tutorials, by the HUD's button order (size, magnet, navigation, freeze): the booster ids of
# content/settings/DataConfigCollection.json.
TUTORIAL_BOOSTER_IDS = [1, 2, 4, 3]

def booster_tutorials(coin_stages):
    """Stage number -> the tutorial shown there: each booster's on the stage its required level unlocks it, or on
    the next stage with boosters when that one is a coin stage (a coin stage shows no booster buttons)."""
    with open(os.path.join(CONTENT, "settings", "DataConfigCollection.json")) as f:
        required = {item["id"]: item["requiredLevel"] for item in json.load(f)["boosterItems"]}
    tutorials = {}
    for tutorial, booster in enumerate(TUTORIAL_BOOSTER_IDS):
        stage = max(1, required[booster])
        while stage in coin_stages or stage in tutorials:
            stage += 1
        tutorials[stage] = tutorial
    return tutorials

def level_plan(index):
    """Stage index 0.. : kinds available, blocks, missions, time."""
    stage = index + 1
    max_size = 1 if stage <= 2 else 2 if stage <= 5 else 3 if stage <= 11 else 4 if stage <= 20 else 5
    kinds_by_size = {s: [e[0] for e in EDIBLES if e[2] == s] for s in range(1, 6)}
    rng = random.Random(1000 + index)
    pool = []
    for s in range(1, max_size + 1):
        picks = kinds_by_size[s][:]
        rng.shuffle(picks)
        pool += picks[: 3 if s < max_size else 2]
    big_blocks = 1 if stage <= 3 else 2 if stage <= 8 else 3 if stage <= 15 else 4 if stage <= 24 else 5
    blocks = block_places(BIG_PLACES, big_blocks, 0)
    if stage >= 6:
        blocks += block_places(SMALL_PLACES, 1 if stage < 12 else 2, 2)
    return stage, pool, blocks, rng

def write(path, obj):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(obj, separators=(",", ":")) if path.endswith(".json") and "/layouts/" in path
                else json.dumps(obj, indent=2) + "\n")

def main():
    # The catalogue also holds entries authored by hand (the collection items): they are kept, after ours.
    catalogue_path = os.path.join(CONTENT, "edibles", "Edibles.json")
    entries = catalogue()
    if os.path.exists(catalogue_path):
        with open(catalogue_path, encoding="utf-8") as f:
            ours = {e["id"] for e in entries}
            entries += [e for e in json.load(f).get("edibles", []) if e.get("id") not in ours]
    write(catalogue_path, {"edibles": entries})
    table = [round(10 + 5 * n + 0.5 * n * n) for n in range(40)]
    write(os.path.join(CONTENT, "settings", "HoleConfig.json"), {
        "RequiredXpPerLevel": table, "RequiredXpPerLevelCoins": table, "BaseSpeed": 5.0, "SpeedIncreasePerLevel": 0.25,
        "speedUpMultiplier": 1.0, "BaseSize": 1.1, "SizeIncreasePerLevel": 0.24, "EnlargeAdditionalLevel": 0,
        "EaseMechanicProgressiveCoef": [], "BaseCameraDistance": 24.0, "CameraDistanceIncreasePerLevel": 2.0})

    names, coin_names = [], []
    tutorials = booster_tutorials({stage for stage in range(1, 33) if stage % 10 == 0})
    for index in range(32):
        stage, pool, blocks, rng = level_plan(index)
        coin_stage = stage % 10 == 0
        name = ("Coin_%02d" % (stage // 10)) if coin_stage else ("Level_%03d" % stage)
        if coin_stage:
            pool = [k for k in pool if SIZES[k] <= 3]
        data, counts = layout_for(rng, blocks, pool, coin_stage)
        missions = []
        if not coin_stage:
            # Missions ask for what a hole grown on the smaller edibles can take: the largest kinds of the stage
            # are there for experience only.
            largest = max(SIZES[k] for k in counts)
            # A kind is asked only where there are several to find.
            kinds = sorted((k for k in counts if (SIZES[k] < largest or largest == 1) and counts[k] >= 4),
                           key=lambda k: (SIZES[k], k))
            # Four missions from stage 13; with the bombs (from stage 25) three again, each of them larger.
            wanted = 2 if stage <= 3 else 3 if stage <= 12 or stage > 24 else 4
            # The asked share and the cap per mission rise slowly, so that the late stages stay winnable; the
            # kinds a hole must first grow for (size 4 and up) are asked in fewer numbers, and where bombs lie
            # about (from stage 25 on) part of every kind is out of safe reach, so a smaller share is asked.
            share = 0.3 + min(0.25, stage * 0.01) - (0.1 if stage > 24 else 0.0)
            # The first mission is the most plentiful of the smallest kinds: its edibles stand in the opening and
            # in more than one place, so a hole that starts on them can finish it.
            first = max(kinds, key=lambda k: (-SIZES[k], counts[k]))
            rest = [k for k in kinds if k != first]
            chosen = [first] + rng.sample(rest, min(len(rest), wanted - 1))
            # At most one mission asks for a kind the hole must grow a long way for (size 4 and up).
            big = [k for k in chosen if SIZES[k] >= 4]
            spare = [k for k in kinds if SIZES[k] < 4 and k not in chosen]
            for k in big[1:]:
                chosen.remove(k)
                if spare:
                    chosen.append(spare.pop(0))
            for k in chosen:
                cap = {1: 5 + stage // 3, 2: 5 + stage // 3, 3: 2 + stage // 4}.get(SIZES[k], min(counts[k] // 3, 2 + stage // 10))
                missions.append({"Id": k, "Count": min(counts[k], max(2, min(int(counts[k] * share), cap)))})
        # From stage 25 on the stage spans five big blocks with bombs among them, which cost the hole detours:
        # those stages get two seconds more per stage.
        duration = 40 if coin_stage else min(165, 84 + stage * 2 + 2 * max(0, stage - 24))
        layout_path = "levels/layouts/%s.json" % name
        definition_record = {
            "Name": name, "jsonAssetReference": layout_path, "shuffleSeed": 0 if stage <= 3 else 7919 * stage,
            "isCoinLevel": coin_stage, "mapCenter": {"x": 0, "y": 0, "z": 0}, "playerSpawnLocation": vec(SPAWN[0], 0, SPAWN[1]),
            "ItemList": [{"Id": k, "Size": SIZES.get(k, 1), "Count": c} for k, c in counts.items()],
            "_recipeList": missions, "_durationInSeconds": duration, "_durationInSecondsIAA": duration,
            "_durationInSecondsIAP": duration, "_bombCountIAA": 3 if stage > 24 else 0, "_bombCountIAP": 3 if stage > 24 else 0,
            "boosterTutorialIndex": tutorials.get(stage, -1), "Type": 4 if coin_stage else (0 if stage < 8 else 1 if stage < 16 else 2 if stage < 26 else 3),
            "hardnessScore": stage * 10, "modified": False, "generationSeed": 1000 + index, "blockPresetIndex": 0}
        write(os.path.join(CONTENT, "levels", "definitions", name + ".json"), definition_record)
        write(os.path.join(CONTENT, "levels", "layouts", name + ".json"), data)
        names.append(name)
        if coin_stage:
            coin_names.append(name)
    custom = {"Name": "Custom", "jsonAssetReference": "", "_durationInSecondsIAA": 120, "_durationInSecondsIAP": 120,
              "boosterTutorialIndex": -1}
    write(os.path.join(CONTENT, "levels", "definitions", "Custom.json"), custom)
    write(os.path.join(CONTENT, "levels", "Database.json"),
          {"customLevelDefinition": "Custom", "allLevels": names, "allCoinLevels": coin_names, "validationWhiteList": []})

if __name__ == "__main__":
    main()
