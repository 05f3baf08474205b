#!/usr/bin/env python3
"""Writes the level sequence and the endless race's tables into resources/Data/.

GameLevelData (rows 0-40) and LevelData (rows 1-40) come from the plan below: which track,
which mode, how many laps and who races. Times are worked out from the track's length, the
speed a player is expected to have reached by then (characters get upgraded as the game goes
on) and a slack that shrinks as the levels get harder, so every timed race stays fair.

WuJingScenepathData and WuJingConfigData are the endless race's. The endless draw never picks
the last scenery row, so that row repeats the first one and says so.

The item group lists ("Content", "IDList") come from tools/items/groups.txt, which
design_items.py turns into the item group table; the missions name rows of MissionData. Run
from anywhere after design_tracks.py.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "resources", "Data")
sys.path.insert(0, os.path.join(HERE, "..", "items"))
import design_items  # noqa: E402

# RoadData id -> scenery; the road model is the track's "Type" in RoadData.
SCENERY = {1: "Meadow", 2: "Harbour", 3: "Canyon", 4: "Hills", 5: "Glacier", 6: "Volcano",
           7: "Downtown", 8: "Coast", 9: "Dunes", 10: "NightCity", 11: "Autumn"}

# One entry per level: track, mode, laps, opponent character types (the player's own type is
# skipped by the race, so five types always leave four opponents).
R, D, W, T = "Rank", "DualMeet", "Weedout", "LimitTime"
ALL = [1, 2, 3, 4, 5]
PLAN = [
    # 1-8: the oval and the harbour, two or three rivals, opponents at level 1.
    (1, R, 2, [2, 3]), (1, T, 2, [2, 3]), (2, R, 2, [2, 3, 4]), (1, D, 3, [2, 3]),
    (2, R, 2, ALL), (2, T, 3, [3, 4]), (1, W, 0, ALL), (2, R, 3, ALL),
    # 9-16: downtown and the clover arrive.
    (7, R, 2, ALL), (7, D, 3, [3, 2]), (4, R, 2, ALL), (7, T, 3, [4, 5]),
    (4, W, 0, ALL), (4, R, 3, ALL), (1, D, 4, [4, 3]), (7, R, 3, ALL),
    # 17-24: the canyon and the glacier.
    (3, R, 2, ALL), (3, T, 2, [5, 4]), (5, R, 2, ALL), (2, W, 0, ALL),
    (5, D, 2, [5, 4]), (3, R, 3, ALL), (4, T, 3, [2, 5]), (5, R, 3, ALL),
    # 25-32: the volcano, longer races.
    (6, R, 2, ALL), (3, W, 0, ALL), (6, D, 2, [5, 1]), (5, T, 3, [1, 5]),
    (7, R, 4, ALL), (6, R, 2, ALL), (5, W, 0, ALL), (4, R, 4, ALL),
    # 33-40: everything at full strength.
    (3, D, 3, [1, 5]), (6, T, 2, [1, 2]), (2, R, 4, ALL), (6, W, 0, ALL),
    (5, R, 4, ALL), (3, T, 3, [4, 1]), (7, D, 4, [1, 5]), (6, R, 3, ALL),
]
assert len(PLAN) == 40

# The tracks with bridges and big climbs take over some levels from the plan's track, spread
# from the middle of the game to its end; every other level races the plan's track. The
# choice of track is kept here, apart from the plan, so either can change without the other.
TRACK_OF_LEVEL = {
    11: 8, 19: 8, 20: 8, 27: 8, 35: 8,  # Cliff Coast Eight
    18: 9, 25: 9, 33: 9, 38: 9,     # Dune Rollers
    16: 10, 23: 10, 29: 10, 39: 10,  # Neon Overpass
    24: 11, 31: 11, 37: 11,          # Maple Ridge
}

# Each level's missions as (MissionData id, target). Coin targets grow with what a race's item
# groups hand out; bumps and prop hits allowed shrink as the levels get harder. A rank race is
# won at its ranking mission's place (2 first, 3 top two, 4 top three).
MISSIONS = [
    ((3, 2), (5, 45), (6, 6)), ((1, 0), (5, 50), (6, 6)), ((4, 3), (5, 55), (6, 6)), ((2, 1), (9, 1), (8, 4)),
    ((4, 3), (5, 65), (6, 6)), ((1, 0), (10, 2), (8, 4)), ((2, 1), (5, 75), (6, 6)), ((4, 3), (7, 1), (8, 4)),
    ((3, 2), (5, 85), (6, 5)), ((2, 1), (9, 1), (8, 4)), ((3, 2), (5, 95), (6, 5)), ((1, 0), (10, 3), (8, 4)),
    ((2, 1), (5, 105), (6, 5)), ((3, 2), (7, 2), (8, 4)), ((2, 1), (5, 115), (6, 5)), ((3, 2), (9, 2), (8, 3)),
    ((3, 2), (5, 125), (6, 4)), ((1, 0), (10, 4), (8, 3)), ((3, 2), (5, 135), (6, 4)), ((2, 1), (7, 2), (8, 3)),
    ((2, 1), (5, 145), (6, 4)), ((3, 2), (9, 2), (8, 3)), ((1, 0), (5, 155), (6, 4)), ((3, 2), (10, 5), (8, 3)),
    ((2, 1), (5, 165), (6, 3)), ((2, 1), (7, 3), (8, 3)), ((2, 1), (5, 175), (6, 3)), ((1, 0), (9, 2), (8, 3)),
    ((2, 1), (5, 185), (6, 3)), ((2, 1), (10, 5), (8, 2)), ((2, 1), (5, 195), (6, 3)), ((2, 1), (7, 3), (8, 2)),
    ((2, 1), (5, 205), (6, 2)), ((1, 0), (9, 3), (8, 2)), ((2, 1), (5, 215), (6, 2)), ((2, 1), (10, 6), (8, 2)),
    ((2, 1), (5, 225), (6, 2)), ((1, 0), (7, 4), (8, 2)), ((2, 1), (5, 235), (6, 2)), ((2, 1), (9, 3), (8, 2)),
]
assert len(MISSIONS) == 40

# The starting kart's top speed and the top speed of the best kart of the starting character;
# a player who upgrades as the coins come holds the best one this far into the levels.
KART_SPEEDS = (46.0, 58.0)
HELD_TOP_AT = 0.75
# What a good race averages over the kart's top speed (a bot's races of every level measured it).
RACE_PACE = 1.15
# The time allowed over the race time at that pace, at the first level and the last.
SLACK = (1.6, 1.3)


def field(types, strength, duel):
    """Opponent model ids of the character types `types` for a field of `strength`, from 1.0
    (everyone at level 1) to 5.0 (everyone at level 5): every opponent at the whole part, and
    the fraction of them at the end of the list one level up, so the field grows stronger a
    little with every level. A duel races one of them (the second stands in when the player
    drives the first), so both take the strength rounded."""
    if duel:
        return [kind * 100 + round(strength) for kind in types]
    base = min(5, int(strength))
    raised = round((strength - base) * len(types)) if base < 5 else 0
    return [kind * 100 + base + (1 if i >= len(types) - raised else 0) for i, kind in enumerate(types)]


# Fruits early, herbs later (RewardData ids).
DROPS = [(10, 11), (11, 12), (12, 13), (13, 14), (14, 15)]


def read_table(name):
    with open(os.path.join(DATA, name + ".csv"), newline="") as f:
        rows = [r.lstrip("\n") for r in f.read().split("\r") if r.strip()]
    header = rows[0].split(",")
    return {r.split(",")[0]: dict(zip(header, r.split(","))) for r in rows[1:]}


def track_lengths():
    lengths, roads = {}, {}
    for track_id, row in read_table("RoadData").items():
        points = [tuple(map(float, p.split("*"))) for p in row["Content"].split("^")]
        points.append(points[0])
        lengths[int(track_id)] = sum(math.dist(a, b) for a, b in zip(points, points[1:]))
        roads[int(track_id)] = row["Type"]
    return lengths, roads


def write(name, header, rows):
    lines = [",".join(header)] + [",".join(str(c) for c in row) for row in rows]
    for line in lines:
        assert line.count(",") == len(header) - 1, line
    with open(os.path.join(DATA, name + ".csv"), "w", newline="") as out:
        out.write("\r\n".join(lines) + "\r\n")


def main():
    lengths, roads = track_lengths()
    level_groups, endless_groups = design_items.level_lists()
    game_rows = [[0, "Endless race: only its laps are read", "", 0, 1, "", "WuJing",
                  SCENERY[1], roads[1], 1]]
    level_rows = []
    for level, (planned_track, mode, laps, types) in enumerate(PLAN, start=1):
        track = TRACK_OF_LEVEL.get(level, planned_track)
        progress = (level - 1) / 39.0
        opponents = "|".join(map(str, field(types, 1.0 + 4.0 * progress, mode == D)))
        # The top speed of the kart a player who upgrades as the coins come has by now, and what
        # a good race averages with it: the pads, boxes and speed-ups on the road take it past
        # the kart's own top speed.
        held_speed = KART_SPEEDS[0] + (KART_SPEEDS[1] - KART_SPEEDS[0]) * min(1.0, progress / HELD_TOP_AT)
        average = RACE_PACE * held_speed
        # The time allowed over that race's time: generous at first, tight at the end.
        slack = SLACK[0] + (SLACK[1] - SLACK[0]) * progress
        if mode == W:
            use_time = round(30 - 10 * progress)  # seconds between eliminations
            total = 4 * use_time
        else:
            race_seconds = laps * lengths[track] / average
            use_time = math.ceil(race_seconds * slack) if mode == T else 0
            # A par time: the limit of a timed race, and what a rank race would allow.
            total = math.ceil(race_seconds * slack)
        note = f"{mode} on {SCENERY[track]}" + (f" {laps} laps" if laps else "")
        groups = "|".join(map(str, level_groups[level]))
        game_rows.append([level, note, groups, use_time, max(laps, 1), opponents, mode,
                          SCENERY[track], roads[track], track])

        drops = DROPS[min(4, (level - 1) // 8)]
        counts = "|".join(str(1 + (level + i) % 3) for i in range(len(drops)))
        coins = 200 + 20 * level
        # Opponents stay within a tighter band early on, so a beginner is never left behind.
        ahead = round(120 + 120 * progress)
        missions = MISSIONS[level - 1]
        level_rows.append([level, "|".join(map(str, drops)), counts,
                           "|".join(str(mission) for mission, _ in missions),
                           "|".join(str(target) for _, target in missions),
                           f"1={coins}", f"1={coins * 2}|2={1 + level // 10}",
                           f"1={coins * 3}|2={2 + level // 8}|3={1 + level // 20}",
                           f"LevelIcon_{SCENERY[track]}", ahead, ahead, total, 0, "", ""])
    write("GameLevelData", ["Id", "Note", "Content", "UseTime", "CircleCount", "OpponentList",
                            "GameLevelModel", "SceneType", "RoadModelName", "RoadPointID"],
          game_rows)
    write("LevelData", ["Id", "DropItemRewardIdList", "DropItemRewardIdListCount",
                        "MissionIdList", "MissionNumList", "LevelAward1Star", "LevelAward2Star",
                        "LevelAward3Star", "LevelIcon", "AheadDis", "LastDis", "LevelTotalTime",
                        "MechaCoolTimeReduceValue", "LittleMonsterPropPercent",
                        "BigMonsterPropPercent"], level_rows)

    # Endless sceneries: the first lap gets half again the time of a brisk lap, each lap after
    # that a little less, down to a floor that a first-level kart makes only at full speed.
    endless = [1, 4, 5, 7, 8, 9, 10, 11]
    path_rows = []
    for row, track in enumerate(endless + endless[:1], start=1):
        lap = lengths[track] / 50.0
        note = ("Never drawn: the draw stops before the last row" if row > len(endless)
                else f"{SCENERY[track]}")
        path_rows.append([row, note, SCENERY[track], roads[track], track, math.ceil(lap * 1.5),
                          round(lap * 0.08, 1), math.ceil(lengths[track] / 44.0)])
    write("WuJingScenepathData", ["Id", "Note", "SceneName", "PathModelName", "PathId",
                                  "InitTime", "ReduceTime", "MinTime"], path_rows)
    write("WuJingConfigData", ["Id", "IDList", "RewardDis", "RewardJewelCount", "InitTime",
                               "ReduceTime", "MinTime", "OpponentList"],
          [[1, "|".join(map(str, endless_groups)), "0|1000|3000|6000|10000|15000", "1|2|4|6|10|15", 60, 4, 40,
            "101|201|301|401|501"]])
    for level, row in enumerate(game_rows):
        print(level, row[1], "time", row[3], "opponents", row[5])


if __name__ == "__main__":
    main()
