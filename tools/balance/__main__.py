"""The balance report: races the real game headless over every level, upgrade state and seed,
simulates a career from a new profile, and writes docs/balance.md with its charts.

    tools/balance [--build build] [--out docs] [--levels 1-40] [--seeds 3] [--jobs 6]

Exit status: 0 written; 1 written, but some run gave no valid summary line (listed in the
report); 2 bad command line."""

import argparse
import sys
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import career as careers  # noqa: E402
import charts  # noqa: E402
import report  # noqa: E402
from game import Game  # noqa: E402
from sweep import sweep  # noqa: E402
from tables import read_characters, read_levels, read_missions, step_price  # noqa: E402
from verdict import figures, verdict  # noqa: E402

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "levels"))
from design_characters import COINS_PER_JEWEL  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent.parent


def _level_range(text):
    first, _, last = text.partition("-")
    try:
        first, last = int(first), int(last or first)
    except ValueError:
        raise argparse.ArgumentTypeError(f"{text!r} is not a level range like 1-40") from None
    if not 1 <= first <= last:
        raise argparse.ArgumentTypeError(f"{text!r} is not a level range like 1-40")
    return list(range(first, last + 1))


def _arguments():
    parser = argparse.ArgumentParser(prog="tools/balance", description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=Path, default=ROOT / "build", help="the build folder (orvik-kart, orvik-profile)")
    parser.add_argument("--out", type=Path, default=ROOT / "docs", help="where balance.md and balance/*.png go")
    parser.add_argument("--levels", type=_level_range, default=list(range(1, 41)), help="levels to race, A-B")
    parser.add_argument("--seeds", type=int, default=3, help="seeds per level and state")
    parser.add_argument("--jobs", type=int, default=6, help="races at once (the career takes one)")
    parser.add_argument("--max-races", type=int, default=400, help="the career's last race")
    return parser.parse_args()


def _names(characters):
    def name(model_id):
        row = characters.get(model_id if model_id % 100 else model_id + 1)
        return f"{row.name} {model_id % 100}" if row else str(model_id)
    return name


def _price_lines(characters, start):
    """Totals to buy every step of the starting character, and of every character, per currency."""
    lines = {"Coin": [], "Jewel": []}
    for currency in lines:
        own = sum(cost for cur, cost in filter(None, (step_price(characters, start // 100 * 100 + level)
                                                      for level in range(1, 5))) if cur == currency)
        every = sum(cost for cur, cost in filter(None, (step_price(characters, type_id * 100 + level)
                                                        for type_id in {m // 100 for m in characters}
                                                        for level in range(0 if type_id != start // 100 else 1, 5)))
                    if cur == currency)
        lines[currency] = [(f"every step of {characters[start].name}: {own}", own),
                           (f"every character, every step: {every}", every)]
    return lines


def _prices(characters, start):
    """(name, [(currency, cost) per step from unlocking to the top], whether no step costs less
    than the one before) per character; the starting character's unlock is None (it is owned
    from the start) and a jewel counts COINS_PER_JEWEL coins."""
    table = []
    for kind in sorted({model // 100 for model in characters}):
        steps = [step_price(characters, kind * 100 + level) if kind != start // 100 or level else None
                 for level in range(0, 5)]
        charged = [cost * (COINS_PER_JEWEL if currency == "Jewel" else 1) for currency, cost in filter(None, steps)]
        table.append((characters[kind * 100 + 1].name, steps, all(a <= b for a, b in zip(charged, charged[1:]))))
    return table


def main():
    options = _arguments()
    for program in ("orvik-kart", "orvik-profile"):
        if not (options.build / program).exists():
            print(f"tools/balance: no {program} in {options.build}; build the game first", file=sys.stderr)
            return 2
    data = ROOT / "resources" / "Data"
    levels_table, missions, characters = read_levels(data), read_missions(data), read_characters(data)
    unknown = [level for level in options.levels if level not in levels_table]
    if unknown:
        print(f"tools/balance: no level {unknown[0]} in the level table", file=sys.stderr)
        return 2
    game = Game(options.build)
    start = game_start_character(game)
    states = list(range(start, start // 100 * 100 + characters[start].max_level + 1))
    began = time.monotonic()
    holder = {}
    career_thread = threading.Thread(target=lambda: holder.update(
        career=careers.simulate(game, characters, options.levels[-1], options.max_races)))
    career_thread.start()
    results = sweep(game, options.levels, states, range(1, options.seeds + 1), max(1, options.jobs - 1))
    career_thread.join()
    career = holder["career"]
    names = _names(characters)

    states_by_level = {level: [figures(levels_table[level], state, results[(level, state)]) for state in states]
                       for level in options.levels}
    first_raced = {}
    for entry in career.races:
        first_raced.setdefault(entry.race.level, entry.model_id)
    last_held = career.races[-1].model_id if career.races else start
    held = {level: first_raced.get(level, last_held) for level in options.levels}
    held_rates = {level: max(state.win_rate for state in states_by_level[level] if state.model_id <= held[level])
                  for level in options.levels}
    verdicts = {level: verdict(levels_table[level], states_by_level[level], held[level], missions, names)
                for level in options.levels}
    failed = [race for races in results.values() for race in races if not race.summary]
    failed += [entry.race for entry in career.races if not entry.race.summary]

    pictures = options.out / "balance"
    pictures.mkdir(parents=True, exist_ok=True)
    charts.win_rates(pictures / "win-rate.png", options.levels, states_by_level, held_rates, names)
    modes = {level: levels_table[level].mode for level in options.levels}
    charts.difficulty_curve(pictures / "difficulty.png", options.levels, states_by_level, names, modes)
    charts.income_against_prices(pictures / "income.png", career, _price_lines(characters, start))
    command = "tools/balance" + ("" if options.levels == list(range(1, 41)) else
                                 f" --levels {options.levels[0]}-{options.levels[-1]}") + (
        "" if options.seeds == 3 else f" --seeds {options.seeds}")
    report.write(options.out / "balance.md", {
        "levels": options.levels, "states": states_by_level, "held": held, "held_rates": held_rates,
        "verdicts": verdicts, "names": names, "career": career, "failed": failed, "seeds": options.seeds,
        "runs": sum(len(races) for races in results.values()) + len(career.races),
        "seconds": time.monotonic() - began, "command": command, "missions": missions,
        "modes": modes,
        "prices": _prices(characters, start), "coins_per_jewel": COINS_PER_JEWEL})
    for run in failed:
        print(f"tools/balance: level {run.level} seed {run.seed}: {run.problem}", file=sys.stderr)
    print(f"tools/balance: wrote {options.out / 'balance.md'}")
    return 1 if failed else 0


def game_start_character(game):
    import tempfile
    with tempfile.TemporaryDirectory(prefix="orvik-balance-") as data_dir:
        return game.show(data_dir)["selected"]


if __name__ == "__main__":
    sys.exit(main())
