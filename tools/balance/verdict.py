"""Per-level figures and the one-line verdict the report gives each level."""

from dataclasses import dataclass, field

WALL_RATE = 0.5  # a level won less often than this with what a player holds is hard
WALL_LENGTH = 3  # that many hard levels in a row are a wall


@dataclass
class StateFigures:
    model_id: int
    runs: int
    failed_runs: list  # problems of the runs that gave no summary
    win_rate: float
    mean_rank: float
    time_share: float  # mean race time over the level's time limit
    best_stars: int
    mean_coins: float
    mean_jewels: float
    achieved: set = field(default_factory=set)  # mission ids achieved in some run
    missed: dict = field(default_factory=dict)  # mission id: runs that did not achieve it


def figures(level, model_id, races):
    good = [race for race in races if race.summary]
    count = max(1, len(good))
    achieved = set().union(*(race.achieved_missions() for race in good)) if good else set()
    return StateFigures(
        model_id, len(races), [race.problem for race in races if not race.summary],
        sum(race.summary["win"] for race in good) / count,
        sum(race.summary["rank"] for race in good) / count,
        sum(race.summary["raceTime"] for race in good) / count / max(level.time_limit, 1.0),
        max((race.summary["stars"] for race in good), default=0),
        sum(race.coins for race in good) / count, sum(race.jewels for race in good) / count, achieved,
        {mission: sum(mission not in race.achieved_missions() for race in good) for mission, _ in level.missions})


def affordable_states(states, held):
    """The states a player holding `held` (a model id of the same type) could race with."""
    return [state for state in states if state.model_id <= held]


def verdict(level, states, held, mission_names, names):
    """One line: whether the level can be won with what a player holds by then, and its stars."""
    failed = [problem for state in states for problem in state.failed_runs]
    if failed:
        return f"runs failed ({len(failed)}): {failed[0]}"
    start = states[0]
    usable = affordable_states(states, held) or [start]
    best = max(usable, key=lambda state: state.win_rate)
    achieved = set().union(*(state.achieved for state in states))
    missing = [mission_names.get(mission, f"mission {mission}") for mission, _ in level.missions
               if mission not in achieved]
    stars = "every star reached" if not missing else "never reached: " + ", ".join(missing)
    if start.win_rate >= WALL_RATE:
        return f"winnable with the starting character ({start.win_rate:.0%}); {stars}"
    if best.win_rate >= WALL_RATE:
        return f"needs {names(best.model_id)} ({best.win_rate:.0%}), affordable by then; {stars}"
    winners = [state for state in states if state.win_rate >= WALL_RATE]
    if winners:
        return (f"HARD: needs {names(winners[0].model_id)}, beyond {names(held)} held by then "
                f"(best affordable {best.win_rate:.0%}); {stars}")
    return f"HARD: no upgrade state wins half its races (best {max(s.win_rate for s in states):.0%}); {stars}"


def walls(rates):
    """Runs of at least WALL_LENGTH consecutive levels, as (first, last), whose rate in
    `rates` ({level: win rate with what a player holds}) is below WALL_RATE."""
    found, start = [], None
    levels = sorted(rates)
    for level in levels + [None]:
        hard = level is not None and rates[level] < WALL_RATE
        if hard and start is None:
            start = level
        if not hard and start is not None:
            last = levels[levels.index(level) - 1] if level is not None else levels[-1]
            if last - start + 1 >= WALL_LENGTH:
                found.append((start, last))
            start = None
    return found
