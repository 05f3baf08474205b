"""Runs the real game and its profile tool as separate processes."""

import json
import subprocess
from dataclasses import dataclass, field

from summary import SummaryError, parse_summary

RACE_TIMEOUT = 120  # seconds of wall clock; a headless race takes about one


@dataclass
class Race:
    level: int
    seed: int
    summary: dict = None  # the parsed summary line, None when the run gave none
    problem: str = None  # why the run gave no valid summary
    before: dict = field(default_factory=dict)  # the profile before and after the race
    after: dict = field(default_factory=dict)

    @property
    def coins(self):
        return self.after.get("coins", 0) - self.before.get("coins", 0)

    @property
    def jewels(self):
        return self.after.get("jewels", 0) - self.before.get("jewels", 0)

    def achieved_missions(self):
        lists = self.after.get("missions", [])
        return set(lists[self.level - 1]) if len(lists) >= self.level else set()


class Game:
    def __init__(self, build):
        self.game = str(build / "orvik-kart")
        self.profile_tool = str(build / "orvik-profile")

    def profile(self, data_dir, *command):
        """Runs the profile tool; True when it did what was asked (exit status 0)."""
        done = subprocess.run([self.profile_tool, str(data_dir), *map(str, command)],
                              capture_output=True, text=True, timeout=RACE_TIMEOUT)
        if done.returncode == 2 or done.returncode == 3:
            raise RuntimeError(f"orvik-profile {' '.join(map(str, command))}: {done.stderr.strip()}")
        return done.returncode == 0

    def show(self, data_dir):
        done = subprocess.run([self.profile_tool, str(data_dir), "show"], capture_output=True, text=True,
                              timeout=RACE_TIMEOUT, check=True)
        return json.loads(done.stdout)

    def race(self, data_dir, level, seed, clock=None):
        """Races `level` on the profile in `data_dir`; a run without a valid summary line keeps
        its reason in `problem`."""
        race = Race(level, seed, before=self.show(data_dir))
        command = [self.game, "--headless", "--autoplay", "--level", str(level), "--seed", str(seed),
                   "--data-dir", str(data_dir)]
        if clock:
            command += ["--clock", clock]
        try:
            done = subprocess.run(command, capture_output=True, text=True, timeout=RACE_TIMEOUT)
        except subprocess.TimeoutExpired:
            race.problem = f"no summary within {RACE_TIMEOUT} s"
            return race
        try:
            race.summary = parse_summary(done.stdout, level)
            if done.returncode != 0:
                raise SummaryError(f"exit status {done.returncode}")
        except SummaryError as error:
            last_log = done.stderr.strip().splitlines()[-1:] or [""]
            race.summary = None
            race.problem = f"{error} (exit status {done.returncode}; {last_log[0][:120]})"
            return race
        race.after = self.show(data_dir)
        return race
