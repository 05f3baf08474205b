"""The content tables the report reads beside the races: levels, missions and characters."""

import csv
from dataclasses import dataclass
from pathlib import Path


@dataclass
class Level:
    id: int
    mode: str
    time_limit: float
    missions: list  # (mission id, target number) in the level's order


@dataclass
class Character:
    id: int  # type x 100 + level
    name: str
    currency: str  # of the step from this level to the next
    cost: int
    run_speed: float
    max_level: int


def _rows(path):
    with open(path, newline="", encoding="utf-8") as file:
        return list(csv.DictReader(file))


def _ints(text):
    return [int(piece) for piece in text.split("|") if piece.strip()]


def read_levels(data):
    modes = {int(row["Id"]): row["GameLevelModel"] for row in _rows(Path(data) / "GameLevelData.csv")}
    levels = {}
    for row in _rows(Path(data) / "LevelData.csv"):
        level = int(row["Id"])
        levels[level] = Level(level, modes.get(level, "?"), float(row["LevelTotalTime"]),
                              list(zip(_ints(row["MissionIdList"]), _ints(row["MissionNumList"]))))
    return levels


def read_missions(data):
    return {int(row["Id"]): row["GameDes"] for row in _rows(Path(data) / "MissionData.csv")}


def read_characters(data):
    return {int(row["Id"]): Character(int(row["Id"]), row["Name"], row["UpgradeCostType"],
                                      int(row["UpgradeCost"]), float(row["RunSpeed"]), int(row["MaxLevel"]))
            for row in _rows(Path(data) / "ModelData.csv") if row["IsUse"] == "True"}


def step_price(characters, model_id):
    """What the next step of `model_id` costs, as (currency, cost); None at the top level.
    Unlocking type T (id T00) reads the row of its first level, as the character screen does."""
    row = characters.get(model_id if model_id % 100 else model_id + 1)
    if row is None or model_id % 100 >= row.max_level:
        return None
    return row.currency, row.cost
