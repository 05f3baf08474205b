"""Writes the Markdown report."""

from verdict import WALL_RATE, walls


def _percent(rate):
    return f"{rate:.0%}"


def _missed(state, names):
    return ", ".join(f"{names.get(mission, mission)} {count}/{state.runs}"
                     for mission, count in state.missed.items() if count) or "–"


def _career_lines(career, names):
    races = career.races
    retries = sum(1 for entry in races if not (entry.race.summary and entry.race.summary["win"]))
    if career.failed_run:
        outcome = f"**ended by a run without a summary** at level {races[-1].race.level}: {career.failed_run}"
    elif career.stalled_at:
        outcome = f"**stalls at level {career.stalled_at}**"
    else:
        outcome = f"**finishes level {career.last_level}**"
    held = races[-1].model_id if races else 0
    bought = [(entry.number, model) for entry in races for model in entry.bought]
    sources = ("race", "sign-in", "wheel", "achievements")
    income = {source: {currency: (sum(getattr(entry.race, currency) for entry in races) if source == "race"
                                  else career.income(source, currency)) for currency in ("coins", "jewels")}
              for source in sources}
    lines = [
        f"- The career {outcome}: {len(races)} races over {career.days} days "
        f"({len(races) - retries} won, {retries} lost and raced again), {career.sign_in_days} sign-ins collected, "
        f"{career.collected.get('wheel', 0)} wheel spins, {career.collected.get('achievements', 0)} collections of "
        "achievement tiers.",
        "- Income: " + "; ".join(f"{source} {income[source]['coins']:,} coins and {income[source]['jewels']:,} jewels"
                                 for source in sources) + ".",
        f"- Bought by the greedy rule (after race): {', '.join(f'{names(model)} ({number})' for number, model in bought) or 'none'}; "
        f"it races on {names(held)} to the end.",
    ]
    most = sorted((level for level in {entry.race.level for entry in races} if career.attempts(level) > 1),
                  key=lambda level: (-career.attempts(level), level))[:3]
    if most:
        lines.append("- Most raced levels: " + ", ".join(f"{level} ({career.attempts(level)} races)" for level in most))
    else:
        lines.append("- Every level it reached was won at its first race.")
    return lines


def write(path, context):
    levels, states_by_level, held, verdicts = (context[key] for key in ("levels", "states", "held", "verdicts"))
    names, career, held_rates = context["names"], context["career"], context["held_rates"]
    start_wins = sum(1 for level in levels if states_by_level[level][0].win_rate >= WALL_RATE)
    held_wins = sum(1 for level in levels if held_rates[level] >= WALL_RATE)
    found_walls = walls(held_rates)
    state_names = [names(state.model_id) for state in states_by_level[levels[0]]]
    out = [
        "# Balance report",
        "",
        f"Written by `{context['command']}` in {context['seconds']:.0f} s: {context['runs']} headless races of the "
        f"real game ({len(levels)} levels × {len(state_names)} upgrade states × {context['seeds']} seeds, each on a "
        f"fresh profile with the level open and the character owned) and a simulated career. The bot drives.",
        "",
        "## Findings",
        "",
        f"- Won at least {_percent(WALL_RATE)} of the time with the starting character: {start_wins} of "
        f"{len(levels)} levels; with what the career holds by then: {held_wins} of {len(levels)}.",
        "- Walls (three or more levels in a row below that rate with what the career holds): "
        + (", ".join(f"levels {first}–{last}" for first, last in found_walls) or "none") + ".",
        "- Levels with a star no upgrade state reached: "
        + (", ".join(str(level) for level in levels if "never reached" in verdicts[level]) or "none") + ".",
        *_career_lines(career, names),
        f"- Runs without a valid summary line: {len(context['failed'])}"
        + ("." if not context["failed"] else " (listed at the end)."),
        "",
        "The greedy rule: after every race, step the raced character up as long as the wallet pays for the next "
        "step; once it is at its top, unlock and step the other characters in the table's order the same way. A "
        "day is one full stamina bar (10 races, six minutes apart on the game's `--clock`); the sign-in is "
        "collected at the day's first race, the lucky wheel's free spin whenever one is ready before a race, and "
        "every achievement tier as soon as it is reached. The bot fires skills only from its stock: it never "
        "spends jewels in a race. A level lost 12 times in a row ends the career there.",
        "",
        "## Charts",
        "",
        "![Win rate per level](balance/win-rate.png)",
        "",
        "![Difficulty curve](balance/difficulty.png)",
        "",
        "![Income against prices](balance/income.png)",
        "",
        "## Levels",
        "",
        "Win rate per upgrade state; *held* is the character the career raced the level with first. Time is the "
        "starting character's race time over the level's time limit (a rank race's par time, an elimination's "
        "four intervals); coins and jewels are what a first race of the level with it earned on average (race, "
        "stars and their gifts; nothing when it lost). *Missed* counts the starting character's runs that did not "
        "achieve each mission.",
        "",
        "| Level | Mode | " + " | ".join(state_names) + " | Held | Stars | Time | Coins | Jewels | Missed | Verdict |",
        "|---" * (len(state_names) + 9) + "|",
    ]
    for level in levels:
        states, start = states_by_level[level], states_by_level[level][0]
        out.append(
            f"| {level} | {context['modes'][level]} | " + " | ".join(_percent(s.win_rate) for s in states)
            + f" | {names(held[level])} | {max(s.best_stars for s in states)} | {start.time_share:.2f} | "
            f"{start.mean_coins:.0f} | {start.mean_jewels:.1f} | {_missed(start, context['missions'])} | "
            f"{verdicts[level]} |")
    out += ["", "## Prices", "", "What each step of each character costs, from unlocking it to its top level "
            f"(a jewel counted as {context['coins_per_jewel']} coins to compare the steps).", "",
            "| Character | unlock | to 2 | to 3 | to 4 | to 5 | Rises |", "|---" * 7 + "|"]
    for name, steps, rises in context["prices"]:
        out.append(f"| {name} | " + " | ".join(f"{step[1]:,} {step[0].lower()}s" if step else "owned at the start"
                                               for step in steps) + f" | {'yes' if rises else '**no**'} |")
    out += ["", "## Career, level by level", "", "| Level | Races | First raced on day | With | Bought after it |",
            "|---|---|---|---|---|"]
    for level in sorted({entry.race.level for entry in career.races}):
        entries = [entry for entry in career.races if entry.race.level == level]
        bought = [names(model) for entry in entries for model in entry.bought]
        out.append(f"| {level} | {len(entries)} | {entries[0].day} | {names(entries[0].model_id)} | "
                   f"{', '.join(bought)} |")
    if context["failed"]:
        out += ["", "## Runs without a valid summary line", ""]
        out += [f"- level {race.level}, seed {race.seed}: {race.problem}" for race in context["failed"]]
    with open(path, "w", encoding="utf-8") as file:
        file.write("\n".join(out) + "\n")
