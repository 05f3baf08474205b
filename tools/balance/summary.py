"""Reads the one JSON line a headless race prints, and says plainly what is wrong with it."""

import json

# The keys the report reads, with the type each must have.
FIELDS = {
    "level": int, "mode": str, "rank": int, "cars": int, "raceTime": float,
    "coinsCredited": int, "stars": int, "frontier": int, "finished": bool, "win": bool,
}


class SummaryError(ValueError):
    """A run whose output is not one valid summary line for the level it raced."""


def _typed(value, kind):
    if kind is bool:
        return isinstance(value, bool)
    if kind is float:
        return isinstance(value, (int, float)) and not isinstance(value, bool)
    return isinstance(value, kind) and not isinstance(value, bool)


def parse_summary(stdout, level):
    """The summary of a race of `level` from the game's standard output, or SummaryError."""
    lines = [line for line in stdout.splitlines() if line.strip()]
    if not lines:
        raise SummaryError("no summary line")
    if len(lines) > 1:
        raise SummaryError(f"{len(lines)} lines where one summary line was expected")
    try:
        summary = json.loads(lines[0])
    except json.JSONDecodeError as error:
        raise SummaryError(f"summary line is not JSON ({error.msg}): {lines[0][:80]}") from None
    if not isinstance(summary, dict):
        raise SummaryError(f"summary line is not an object: {lines[0][:80]}")
    for key, kind in FIELDS.items():
        if key not in summary:
            raise SummaryError(f"summary line has no \"{key}\"")
        if not _typed(summary[key], kind):
            raise SummaryError(f"summary \"{key}\" is {summary[key]!r}, not {kind.__name__}")
    if summary["level"] != level:
        raise SummaryError(f"summary is of level {summary['level']}, the race was level {level}")
    if not 0 <= summary["stars"] <= 3:
        raise SummaryError(f"summary gives {summary['stars']} stars")
    if not 1 <= summary["rank"] <= max(1, summary["cars"]):
        raise SummaryError(f"summary places the player {summary['rank']} of {summary['cars']}")
    if summary["win"] and not summary["finished"]:
        raise SummaryError("summary counts a win in a race that did not finish")
    return summary
