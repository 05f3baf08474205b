#!/usr/bin/env python3
"""Writes the track items: resources/Data/ItemGroupData.csv and ItemData.csv from groups.txt,
and the levels' and the endless race's group lists into GameLevelData.csv ("Content") and
WuJingConfigData.csv ("IDList").

groups.txt is the designer's file. A "group ID: NOTE" line starts a group; each line under it
lays items, distances along the road (z) from the group's start, lateral offsets (x) across it,
positive to the left, within -17 .. 17:

    PREFAB x=X z=Z [info=TEXT]         one item (info: a prop box's "id&prop", a tutorial
                                       mark's "id&lesson": 0 steer left, 1 steer right,
                                       2 fire the held prop, 3 fly bomb, 4 speed-up)
    line PREFAB x=X z=A..B step=S      a line along the road
    shift PREFAB x=A..B z=A..B step=S  a line that changes lanes from x=A to x=B
    arc PREFAB x=A..B z=A..B step=S    out from x=A to x=B at the middle, and back to A
    slalom PREFAB x=X z=A..B step=S    alternately at +X and -X
    row PREFAB x=X1,X2,... z=Z         across the road

A group's length is the distance of its last item: the next group starts there. Then
"level N: ID ID ..." gives a level's list (its first group opens the race once, the others
repeat in order) and "endless: ID ID ..." the endless race's. Run from anywhere; run
design_levels.py first when the levels themselves change.
"""
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "resources", "Data")
SOURCE = os.path.join(HERE, "groups.txt")

# The pooled objects a group may name, with the authoring catalogue's name and category.
CATALOGUE = [
    ("CoinBig", "Big coin", "PickupProp"),
    ("CoinSmall", "Small coin", "PickupProp"),
    ("ColorEgg", "Colour egg", "PickupProp"),
    ("PropBox", "Prop box", "PickupProp"),
    ("SpeedPad", "Speed pad", "RoadProp"),
    ("GiftBag", "Gift bag", "Other"),
] + [(f"FixedProp{i}", name, "PickupProp") for i, name in
     zip(range(14, 26), ["Robot form", "Missile", "Banana peel", "Mushroom", "Fire balls", "Mine",
                         "Boxing gloves", "Ink", "Green shell", "Red shells", "Lightning",
                         "Extra speed"])] + [(f"NormalCar{i}", name, "Traffic") for i, name in
     enumerate(["Saloon", "Van", "Lorry", "Taxi", "Bus"], start=1)] + [
    (f"NormalNPCCar{i}", f"Town kart {i}", "Traffic") for i in range(1, 5)] + [
    ("GuideItem", "Tutorial mark", "Other")]
PREFABS = {name for name, _, _ in CATALOGUE}
MAX_OFFSET = 17.0
SPECIAL_GROUP = 5000


class DesignError(Exception):
    pass


def span(text):
    parts = text.split("..")
    if len(parts) != 2:
        raise DesignError(f"'{text}' is no range A..B")
    return float(parts[0]), float(parts[1])


def steps(z, step):
    a, b = span(z)
    if step <= 0 or b < a:
        raise DesignError(f"z={z} step={step} lays nothing")
    count = int(math.floor((b - a) / step + 1e-6))
    return [a + i * step for i in range(count + 1)]


def lay(command, fields):
    """The (prefab, x, z, info) items of one line."""
    words = dict(f.split("=", 1) for f in fields if "=" in f)
    step = float(words.get("step", 0))
    if command == "line":
        return [(float(words["x"]), z) for z in steps(words["z"], step)]
    if command == "shift":
        xa, xb = span(words["x"])
        zs = steps(words["z"], step)
        return [(xa + (xb - xa) * i / max(1, len(zs) - 1), z) for i, z in enumerate(zs)]
    if command == "arc":
        xa, xb = span(words["x"])
        zs = steps(words["z"], step)
        return [(xa + (xb - xa) * math.sin(math.pi * i / max(1, len(zs) - 1)), z)
                for i, z in enumerate(zs)]
    if command == "slalom":
        x = float(words["x"])
        return [(x if i % 2 == 0 else -x, z) for i, z in enumerate(steps(words["z"], step))]
    if command == "row":
        return [(float(x), float(words["z"])) for x in words["x"].split(",")]
    raise DesignError(f"unknown command '{command}'")


def read_design(path):
    groups, notes, levels, endless = {}, {}, {}, []
    current = None
    with open(path) as f:
        for number, raw in enumerate(f, start=1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            try:
                head = re.match(r"^(group|level)\s+(\d+)\s*:\s*(.*)$", line)
                if head and head.group(1) == "group":
                    current = int(head.group(2))
                    if current in groups:
                        raise DesignError(f"group {current} is defined twice")
                    groups[current], notes[current] = [], head.group(3).strip()
                    continue
                if head:
                    levels[int(head.group(2))] = [int(i) for i in head.group(3).split()]
                    current = None
                    continue
                if line.startswith("endless:"):
                    endless = [int(i) for i in line.split(":", 1)[1].split()]
                    current = None
                    continue
                if current is None:
                    raise DesignError("an item line outside a group")
                words = line.split()
                if words[0] in PREFABS:
                    command, prefab, fields = None, words[0], words[1:]
                else:
                    command, prefab, fields = words[0], words[1], words[2:]
                if prefab not in PREFABS:
                    raise DesignError(f"no pooled object is named '{prefab}'")
                info = dict(f.split("=", 1) for f in fields if "=" in f).get("info", "")
                if command is None:
                    values = dict(f.split("=", 1) for f in fields)
                    placed = [(float(values["x"]), float(values["z"]))]
                else:
                    placed = lay(command, fields)
                for x, z in placed:
                    if abs(x) > MAX_OFFSET:
                        raise DesignError(f"x={x:.1f} is off the road")
                    groups[current].append((prefab, round(x, 1), round(z, 1), info))
            except (DesignError, KeyError, ValueError, IndexError) as error:
                raise SystemExit(f"{path}:{number}: {error}")
    for gid, items in groups.items():
        items.sort(key=lambda item: item[2])
        if not items:
            raise SystemExit(f"{path}: group {gid} has no items")
    return groups, notes, levels, endless


def content(items):
    def item(prefab, x, z, info):
        text = f"{prefab}^{x:.1f}* 0.0* {z:.1f}^0.0* 0.0* 0.0* 1.0^1.0* 1.0* 1.0"
        return text + (f"^{info}" if info else "")
    return "|".join(item(*i) for i in items)


def write(name, header, rows):
    lines = [",".join(header)] + [",".join(str(c) for c in row) for row in rows]
    for line in lines:
        if line.count(",") != len(header) - 1:
            raise SystemExit(f"{name}: a cell holds a comma: {line[:60]}")
    with open(os.path.join(DATA, name + ".csv"), "w", newline="") as out:
        out.write("\r\n".join(lines) + "\r\n")


def patch_column(name, column, values):
    """Rewrites one column of a table, row by row id, keeping everything else as it is."""
    path = os.path.join(DATA, name + ".csv")
    with open(path, newline="") as f:
        rows = [r.lstrip("\n") for r in f.read().split("\r") if r.strip()]
    header = rows[0].split(",")
    index = header.index(column)
    out = [rows[0]]
    for row in rows[1:]:
        cells = row.split(",")
        if cells[0] in values:
            cells[index] = values[cells[0]]
        out.append(",".join(cells))
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(out) + "\r\n")


def main():
    groups, notes, levels, endless = read_design(SOURCE)
    if SPECIAL_GROUP not in groups:
        raise SystemExit(f"{SOURCE}: group {SPECIAL_GROUP}, laid on demand, is missing")
    if sorted(levels) != list(range(1, 41)):
        raise SystemExit(f"{SOURCE}: every level 1-40 needs exactly one list")
    for owner, ids in [(f"level {n}", ids) for n, ids in levels.items()] + [("endless", endless)]:
        if len(ids) < 2:
            raise SystemExit(f"{SOURCE}: {owner} needs an opening group and at least one more")
        for gid in ids:
            if gid not in groups:
                raise SystemExit(f"{SOURCE}: {owner} names group {gid}, which is not defined")
    write("ItemGroupData", ["Id", "Note", "Content"],
          [[gid, notes[gid].replace(",", ";"), content(groups[gid])] for gid in sorted(groups)])
    write("ItemData", ["Id", "EditName", "PrefableName", "ItemType"],
          [[i, edit, prefab, kind] for i, (prefab, edit, kind) in enumerate(CATALOGUE, start=1)])
    patch_column("GameLevelData", "Content", {str(n): "|".join(map(str, ids)) for n, ids in levels.items()})
    patch_column("WuJingConfigData", "IDList", {"1": "|".join(map(str, endless))})
    for gid in sorted(groups):
        items = groups[gid]
        print(f"group {gid}: {len(items)} items over {items[-1][2]:.0f}: {notes[gid]}")


def level_lists():
    """The levels' group lists as the level tool writes them."""
    _, _, levels, endless = read_design(SOURCE)
    return levels, endless


if __name__ == "__main__":
    main()
