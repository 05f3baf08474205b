#!/usr/bin/env python3
"""Writes the character table resources/Data/ModelData.csv: five characters, five levels each.

Each character has a personality: the fastest top speed, the quickest start, the longest robot
form and so on. Every value rises with the level, and so does the price of each step.

The cost in a row is what the next step from that level costs: a character at level L pays the
cost in its row L, and one not yet owned pays row 1's, so row 1's cost both unlocks it and takes
it from level 1 to 2. The last row's cost is never charged (there is no next step).

Prices are compared at COINS_PER_JEWEL coins a jewel. A career that wins levels 1-40 earns
about 150,000 coins and 250 jewels from its races and their stars, and some 40,000 coins and
500 jewels more from the sign-in, the lucky wheel and the achievements (the balance report's
simulated career measures it). The whole roster, every character unlocked and raised to level
5, costs 173,500 coins and 405 jewels: the starting character's steps come within the first
levels, the others one after another through the career, and the last of them near its end,
with jewels left for skills and revives.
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
     [("Coin", 1500), ("Coin", 3000), ("Coin", 6000), ("Jewel", 20), ("Jewel", 30)]),
    ("Brix", "A heavy bear with deep pockets", 45, 3.0, 0.26, 0.02, 6.0, 0.5, 3,
     "Lucky Paws", "Coins from the track count a tenth more",
     [("Coin", 3000), ("Coin", 7000), ("Coin", 11000), ("Jewel", 60), ("Jewel", 70)]),
    ("Otto", "A nimble otter off the line before anyone", 43, 3.0, 0.38, 0.03, 5.5, 0.5, 3,
     "Sturdy Shell", "Shields hold one second longer",
     [("Coin", 5000), ("Coin", 10000), ("Coin", 15000), ("Jewel", 70), ("Jewel", 80)]),
    ("Rook", "A tin robot happiest in robot form", 42, 3.0, 0.32, 0.02, 8.0, 1.0, 3,
     "Overdrive Core", "Robot form lasts a fifth longer",
     [("Jewel", 15), ("Coin", 20000), ("Coin", 26000), ("Jewel", 85), ("Jewel", 95)]),
    ("Mira", "A sharp-eyed cat with the best all-round kart", 45, 3.0, 0.34, 0.03, 5.0, 0.6, 4,
     "Heavy Payload", "Missiles stun for one second more",
     [("Jewel", 20), ("Coin", 26000), ("Coin", 32000), ("Jewel", 100), ("Jewel", 110)]),
]
HEADER = ["Id", "Name", "Desc", "PrefabName", "MechaPrefabName", "TalivenSound",
          "TalivenShowSound", "SkillSound", "ChangeSound", "UpgradeCostType", "UpgradeCost",
          "PlayerIcon", "RoleIcon", "RunSpeed", "Acceleration", "OppRunSpeed", "OppAccleration",
          "ShapeTime", "MaxLevel", "SkillLevel", "LevelSkill", "LevelSkillIcon",
          "LevelSkillDesc", "IsUse"]
MAX_LEVEL = 5
# What an opponent gains on a player's kart of its level with every level.
OPPONENT_GAIN = 1.0
COINS_PER_JEWEL = 500


def check_prices(name, costs):
    """Each step costs more than the one before (the unlock and the first upgrade are one row)."""
    charged = [cost * (COINS_PER_JEWEL if currency == "Jewel" else 1)
               for currency, cost in costs[:MAX_LEVEL - 1]]
    assert all(a < b for a, b in zip(charged, charged[1:])), f"{name}: prices fall: {costs}"


def main():
    rows = [",".join(HEADER)]
    for kind, (name, desc, speed, speed_step, accel, accel_step, shape, shape_step, skill_level,
               skill, skill_desc, costs) in enumerate(CHARACTERS, start=1):
        check_prices(name, costs)
        for level in range(1, MAX_LEVEL + 1):
            step = level - 1
            run = speed + speed_step * step
            acc = accel + accel_step * step
            currency, cost = costs[step]
            # Opponents drive a little below a player's kart of the same level at first and a
            # little above it at the top, where a player has every step; the race's pacing does
            # the rest.
            cells = [kind * 100 + level, name, desc, f"{name}Kart", f"{name}Mecha", name,
                     f"{name}Show", f"Skill{name}", f"Change{name}", currency, cost,
                     f"icon_{name.lower()}", f"role_{name.lower()}", f"{run:g}", f"{acc:.2f}",
                     f"{run - 2 + OPPONENT_GAIN * step:g}", f"{acc - 0.04:.2f}", f"{shape + shape_step * step:g}",
                     MAX_LEVEL, skill_level, skill, f"skill_{name.lower()}", skill_desc, "True"]
            assert not any("," in str(c) for c in cells)
            rows.append(",".join(str(c) for c in cells))
    with open(TARGET, "w", newline="") as out:
        out.write("\r\n".join(rows) + "\r\n")


if __name__ == "__main__":
    main()
