"""A whole career from a new profile: race the next open level, spend by a greedy rule,
collect the daily sign-in on a clock that moves a day after every full stamina bar."""

import datetime
import json
import subprocess
import tempfile
from dataclasses import dataclass, field

from tables import step_price

RACES_PER_DAY = 10  # a full stamina bar; a point comes back every five minutes
MINUTES_PER_RACE = 6
STALL_RETRIES = 12  # losses in a row on one level that end the career there
FIRST_DAY = datetime.datetime(2027, 1, 4, 9, 0, 0)


@dataclass
class CareerRace:
    number: int
    day: int
    model_id: int
    race: object  # game.Race
    bought: list = field(default_factory=list)  # model ids stepped to after the race
    sign_in: dict = field(default_factory=dict)  # what the day's sign-in before it gave

    @property
    def coins_earned(self):
        return self.race.coins + self.sign_in.get("coins", 0)

    @property
    def jewels_earned(self):
        return self.race.jewels + self.sign_in.get("jewels", 0)


@dataclass
class Career:
    races: list = field(default_factory=list)
    days: int = 1
    stalled_at: int = None  # the level the career could not get past, None when it finished
    failed_run: str = None  # the problem of a run that gave no summary, which ends the career
    sign_in_days: int = 0
    last_level: int = 40

    def attempts(self, level):
        return sum(1 for entry in self.races if entry.race.level == level)

    def finished(self):
        return self.stalled_at is None and self.failed_run is None


def _spend(game, data_dir, characters, model_id):
    """Greedy: step the raced character up while the wallet pays for the next step."""
    bought = []
    while step_price(characters, model_id) and game.profile(data_dir, "step", model_id):
        model_id += 1
        bought.append(model_id)
    return model_id, bought


def _collect_sign_in(game, data_dir, career):
    """Collects the day's sign-in at the start of the day; what it gave."""
    before = game.show(data_dir)
    day_clock = FIRST_DAY + datetime.timedelta(days=career.days - 1)
    if not game.profile(data_dir, "sign-in", "--clock", day_clock.isoformat()):
        return {}
    career.sign_in_days += 1
    after = game.show(data_dir)
    return {key: after[key] - before[key] for key in ("coins", "jewels")}


def simulate(game, characters, last_level, max_races):
    career = Career(last_level=last_level)
    try:
        with tempfile.TemporaryDirectory(prefix="orvik-career-") as data_dir:
            _race_on(career, game, characters, data_dir, max_races)
    except (OSError, RuntimeError, subprocess.SubprocessError, json.JSONDecodeError) as error:
        career.failed_run = f"the profile could not be prepared or read: {error}"
    return career


def _race_on(career, game, characters, data_dir, max_races):
    """Races on the profile in `data_dir` until the last level is won, a level is lost
    STALL_RETRIES times in a row, a run gives no summary or `max_races` are raced."""
    profile = game.show(data_dir)
    model_id = profile["selected"]
    losses = 0
    races_today = 0
    while True:
        if len(career.races) == max_races:
            career.stalled_at = profile["frontier"]
            break
        sign_in = {}
        if races_today == 0:
            sign_in = _collect_sign_in(game, data_dir, career)
        clock = FIRST_DAY + datetime.timedelta(days=career.days - 1, minutes=races_today * MINUTES_PER_RACE)
        # The last level stays the frontier once it is won: the win of it ends the career.
        level = profile["frontier"]
        race = game.race(data_dir, level, len(career.races) + 1, clock.isoformat())
        entry = CareerRace(len(career.races) + 1, career.days, model_id, race, sign_in=sign_in)
        career.races.append(entry)
        if race.summary is None:
            career.failed_run = race.problem
            break
        losses = 0 if race.summary["win"] else losses + 1
        if losses >= STALL_RETRIES:
            career.stalled_at = level
            break
        model_id, entry.bought = _spend(game, data_dir, characters, model_id)
        profile = game.show(data_dir)
        if race.summary["win"] and level >= career.last_level:
            break
        races_today = (races_today + 1) % RACES_PER_DAY
        if races_today == 0:
            career.days += 1
