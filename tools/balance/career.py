"""A whole career from a new profile: race the next open level, spend by a greedy rule, and
take what the days hand out on a clock that moves a day after every full stamina bar: the
sign-in at the day's first race, the lucky wheel's free spins as they come ready, and every
achievement tier reached."""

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
    # What the days handed out before the race, by source ("sign-in", "wheel", "achievements"):
    # {"coins": n, "jewels": n}.
    daily: dict = field(default_factory=dict)

    def _daily(self, currency):
        return sum(gain.get(currency, 0) for gain in self.daily.values())

    @property
    def coins_earned(self):
        return self.race.coins + self._daily("coins")

    @property
    def jewels_earned(self):
        return self.race.jewels + self._daily("jewels")


@dataclass
class Career:
    races: list = field(default_factory=list)
    days: int = 1
    stalled_at: int = None  # the level the career could not get past, None when it finished
    failed_run: str = None  # the problem of a run that gave no summary, which ends the career
    last_level: int = 40
    collected: dict = field(default_factory=dict)  # source: times it paid

    @property
    def sign_in_days(self):
        return self.collected.get("sign-in", 0)

    def income(self, source, currency):
        return sum(entry.daily.get(source, {}).get(currency, 0) for entry in self.races)

    def attempts(self, level):
        return sum(1 for entry in self.races if entry.race.level == level)

    def finished(self):
        return self.stalled_at is None and self.failed_run is None


def _step_while_paid(game, data_dir, characters, model_id, bought):
    while step_price(characters, model_id) and game.profile(data_dir, "step", model_id):
        model_id = model_id + 1
        bought.append(model_id)
    return model_id


def _spend(game, data_dir, characters, model_id):
    """Greedy: step the raced character up while the wallet pays for the next step; once it is
    at its top, unlock and step the others, in the table's order, the same way. The raced
    character stays the one raced."""
    bought = []
    model_id = _step_while_paid(game, data_dir, characters, model_id, bought)
    if step_price(characters, model_id):
        return model_id, bought
    owned = {owned // 100: owned for owned in game.show(data_dir)["owned"]}
    for kind in sorted({other // 100 for other in characters} - {model_id // 100}):
        reached = _step_while_paid(game, data_dir, characters, owned.get(kind, kind * 100), bought)
        if step_price(characters, reached):
            break  # the wallet ran out on this one; the next ones wait for it
    if bought and bought[-1] // 100 != model_id // 100:
        game.profile(data_dir, "own", model_id)  # buying selected the bought one; race on as before
    return model_id, bought


def _gain(game, data_dir, career, source, *command):
    """Runs a profile command that may pay something; what it paid, {} when it had nothing."""
    before = game.show(data_dir)
    if not game.profile(data_dir, *command):
        return {}
    career.collected[source] = career.collected.get(source, 0) + 1
    after = game.show(data_dir)
    return {key: after[key] - before[key] for key in ("coins", "jewels")}


def _collect_daily(game, data_dir, career, clock, first_of_day):
    """What the day hands out before a race: the sign-in at its first race, the wheel's free
    spin when one is ready, the achievement tiers reached."""
    gains = {}
    if first_of_day:
        gains["sign-in"] = _gain(game, data_dir, career, "sign-in", "sign-in", "--clock", clock.isoformat())
    gains["wheel"] = _gain(game, data_dir, career, "wheel", "wheel", "--clock", clock.isoformat(),
                           "--seed", len(career.races) + 1)
    gains["achievements"] = _gain(game, data_dir, career, "achievements", "achievements")
    return {source: gain for source, gain in gains.items() if gain}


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
        clock = FIRST_DAY + datetime.timedelta(days=career.days - 1, minutes=races_today * MINUTES_PER_RACE)
        daily = _collect_daily(game, data_dir, career, clock, races_today == 0)
        # The last level stays the frontier once it is won: the win of it ends the career.
        level = profile["frontier"]
        race = game.race(data_dir, level, len(career.races) + 1, clock.isoformat())
        entry = CareerRace(len(career.races) + 1, career.days, model_id, race, daily=daily)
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
