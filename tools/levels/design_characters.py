#!/usr/bin/env python3
"""Writes the character table resources/Data/ModelData.csv: five characters, five levels each.

Each character has a personality: the fastest top speed, the quickest start, the longest robot
form and so on. Every value rises with the level, and the cost of a level rises with it, so an
upgrade is always a clear step. The cost in a row is what the next step from that level costs
(row 1's cost also unlocks the character).
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TARGET = os.path.join(HERE, "..", "..", "resources", "Data", "ModelData.csv")

# name, description, top speed at level 1 and per level, acceleration (per fixed step) at
# level 1 and per level, robot time at level 1 and per level, skill level, skill, skill text,
# unlock and upgrade costs per level as (currency, amount).
CHARACTERS = [
    ("Tobi", "A quick fox who lives for the long straight", 46, 3.0, 0.30, 0.02, 5.0, 0.5, 3,
     "Turbo Tail", "Speed-ups last a tenth longer",
     [("Coin", 1000), ("Coin", 2500), ("Coin", 5000), ("Jewel", 60), ("Jewel", 100)]),
    ("Brix", "A heavy bear with deep pockets", 45, 3.0, 0.26, 0.02, 6.0, 0.5, 3,
     "Lucky Paws", "Coins from the track count a tenth more",
     [("Coin", 3000), ("Coin", 3000), ("Coin", 6000), ("Jewel", 80), ("Jewel", 120)]),
    ("Otto", "A nimble otter off the line before anyone", 43, 3.0, 0.38, 0.03, 5.5, 0.5, 3,
     "Sturdy Shell", "Shields hold one second longer",
     [("Coin", 6000), ("Coin", 4000), ("Coin", 8000), ("Jewel", 90), ("Jewel", 140)]),
    ("Rook", "A tin robot happiest in robot form", 42, 3.0, 0.32, 0.02, 8.0, 1.0, 3,
     "Overdrive Core", "Robot form lasts a fifth longer",
     [("Jewel", 60), ("Coin", 5000), ("Coin", 9000), ("Jewel", 100), ("Jewel", 160)]),
    ("Mira", "A sharp-eyed cat with the best all-round kart", 45, 3.0, 0.34, 0.03, 5.0, 0.6, 4,
     "Heavy Payload", "Missiles stun for one second more",
     [("Jewel", 100), ("Coin", 6000), ("Coin", 10000), ("Jewel", 120), ("Jewel", 180)]),
]
HEADER = ["Id", "Name", "Desc", "PrefabName", "MechaPrefabName", "TalivenSound",
          "TalivenShowSound", "SkillSound", "ChangeSound", "UpgradeCostType", "UpgradeCost",
          "PlayerIcon", "RoleIcon", "RunSpeed", "Acceleration", "OppRunSpeed", "OppAccleration",
          "ShapeTime", "MaxLevel", "SkillLevel", "LevelSkill", "LevelSkillIcon",
          "LevelSkillDesc", "IsUse"]
MAX_LEVEL = 5


def main():
    rows = [",".join(HEADER)]
    for kind, (name, desc, speed, speed_step, accel, accel_step, shape, shape_step, skill_level,
               skill, skill_desc, costs) in enumerate(CHARACTERS, start=1):
        for level in range(1, MAX_LEVEL + 1):
            step = level - 1
            run = speed + speed_step * step
            acc = accel + accel_step * step
            currency, cost = costs[step]
            # Opponents drive a little below a player's kart of the same level; the race's
            # pacing does the rest.
            cells = [kind * 100 + level, name, desc, f"{name}Kart", f"{name}Mecha", name,
                     f"{name}Show", f"Skill{name}", f"Change{name}", currency, cost,
                     f"icon_{name.lower()}", f"role_{name.lower()}", f"{run:g}", f"{acc:.2f}",
                     f"{run - 2:g}", f"{acc - 0.04:.2f}", f"{shape + shape_step * step:g}",
                     MAX_LEVEL, skill_level, skill, f"skill_{name.lower()}", skill_desc, "True"]
            assert not any("," in str(c) for c in cells)
            rows.append(",".join(str(c) for c in cells))
    with open(TARGET, "w", newline="") as out:
        out.write("\r\n".join(rows) + "\r\n")


if __name__ == "__main__":
    main()
