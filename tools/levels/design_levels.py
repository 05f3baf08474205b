#!/usr/bin/env python3
"""Writes the level sequence and the endless race's tables into resources/Data/.

GameLevelData (rows 0-40) and LevelData (rows 1-40) come from the plan below: which track,
which mode, how many laps and who races. Times are worked out from the track's length, the
speed a player is expected to have reached by then (characters get upgraded as the game goes
on) and a slack that shrinks as the levels get harder, so every timed race stays fair.

WuJingScenepathData and WuJingConfigData are the endless race's. The endless draw never picks
the last scenery row, so that row repeats the first one and says so.

The item group lists ("Content", "IDList") come from tools/items/groups.txt, which
design_items.py turns into the item group table; missions are left to the results screen's
table. Run from anywhere after design_tracks.py.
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
        model_level = min(5, 1 + (level - 1) // 8)
        opponents = "|".join(str(t * 100 + model_level) for t in types)
        # The top speed a player has by now, and how much of it a real race averages.
        expected_speed = 46.0 + 10.0 * progress
        average = 0.82 * expected_speed
        slack = 1.35 - 0.22 * progress
        if mode == W:
            use_time = round(30 - 10 * progress)  # seconds between eliminations
            total = 4 * use_time
        else:
            race_seconds = laps * lengths[track] / average
            use_time = math.ceil(race_seconds * slack) if mode == T else 0
            total = math.ceil(race_seconds * 1.3)
        note = f"{mode} on {SCENERY[track]}" + (f" {laps} laps" if laps else "")
        groups = "|".join(map(str, level_groups[level]))
        game_rows.append([level, note, groups, use_time, max(laps, 1), opponents, mode,
                          SCENERY[track], roads[track], track])

        drops = DROPS[min(4, (level - 1) // 8)]
        counts = "|".join(str(1 + (level + i) % 3) for i in range(len(drops)))
        coins = 200 + 20 * level
        # Opponents stay within a tighter band early on, so a beginner is never left behind.
        ahead = round(120 + 120 * progress)
        level_rows.append([level, "|".join(map(str, drops)), counts, "", "",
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
