"""Every level raced with every upgrade state of the starting character, on fresh profiles."""

import json
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

from game import Race


def _race_on_fresh_profile(game, level, model_id, seed):
    try:
        with tempfile.TemporaryDirectory(prefix="orvik-balance-") as data_dir:
            # The profile stands where a player racing this level for the first time stands:
            # the level is open (skills come with the levels reached) and the character owned.
            game.profile(data_dir, "open", level)
            game.profile(data_dir, "own", model_id)
            return game.race(data_dir, level, seed)
    except (OSError, RuntimeError, subprocess.SubprocessError, json.JSONDecodeError) as error:
        # One broken run is a finding of the report, not the end of it.
        return Race(level, seed, problem=f"the profile could not be prepared or read: {error}")


def sweep(game, levels, states, seeds, jobs):
    """{(level, model id): [Race per seed]} for every level, state and seed."""
    cases = [(level, state, seed) for level in levels for state in states for seed in seeds]
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        races = list(pool.map(lambda case: _race_on_fresh_profile(game, *case), cases))
    results = {}
    for (level, state, _), race in zip(cases, races):
        results.setdefault((level, state), []).append(race)
    return results
