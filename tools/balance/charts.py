"""The report's PNG charts."""

import itertools
import math

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (the backend is chosen first)

from verdict import WALL_RATE  # noqa: E402


def _save(figure, path):
    figure.tight_layout()
    figure.savefig(path, dpi=100)
    plt.close(figure)


def difficulty_curve(path, levels, states_by_level, names, modes):
    """Time used of the limit (an elimination always runs its clock out, so it is left out of
    that curve) and the mean place, per upgrade state."""
    figure, (time_axis, rank_axis) = plt.subplots(2, 1, figsize=(11, 7), sharex=True)
    for index, first in enumerate(states_by_level[levels[0]]):
        shares = [math.nan if modes[level] == "Weedout" else states_by_level[level][index].time_share
                  for level in levels]
        ranks = [states_by_level[level][index].mean_rank for level in levels]
        label = names(first.model_id)
        time_axis.plot(levels, shares, marker="o", markersize=3, label=label)
        rank_axis.plot(levels, ranks, marker="o", markersize=3, label=label)
    time_axis.axhline(1.0, color="grey", linestyle="--", linewidth=1)
    time_axis.set_ylabel("race time / level's time limit")
    time_axis.set_title("Difficulty: time used of the limit (eliminations left out) and place, per upgrade state")
    time_axis.legend(fontsize=8, ncol=5)
    rank_axis.set_ylabel("mean place (1 = first)")
    rank_axis.invert_yaxis()
    rank_axis.set_xlabel("level")
    rank_axis.set_xticks(levels)
    rank_axis.tick_params(axis="x", labelsize=7)
    _save(figure, path)


def win_rates(path, levels, states_by_level, held_rates, names):
    figure, axis = plt.subplots(figsize=(11, 4.5))
    for index in range(len(states_by_level[levels[0]])):
        axis.plot(levels, [states_by_level[level][index].win_rate for level in levels], marker="o",
                  markersize=3, linewidth=1, alpha=0.6, label=names(states_by_level[levels[0]][index].model_id))
    axis.plot(levels, [held_rates[level] for level in levels], color="black", linewidth=2.5,
              label="what the career holds by then")
    axis.axhline(WALL_RATE, color="red", linestyle="--", linewidth=1, label=f"hard below {WALL_RATE:.0%}")
    axis.set_ylim(-0.05, 1.05)
    axis.set_xlabel("level")
    axis.set_ylabel("bot's win rate")
    axis.set_xticks(levels)
    axis.tick_params(axis="x", labelsize=7)
    axis.set_title("Win rate per level")
    axis.legend(fontsize=8, ncol=4, loc="lower left")
    _save(figure, path)


def income_against_prices(path, career, price_lines):
    """Cumulative coins and jewels a career earned, race by race, against the prices in
    `price_lines` ({"Coin": [(label, total)], "Jewel": [...]})."""
    figure, axes = plt.subplots(2, 1, figsize=(11, 7), sharex=True)
    numbers = [entry.number for entry in career.races]
    earned = {"Coin": list(itertools.accumulate(entry.coins_earned for entry in career.races)),
              "Jewel": list(itertools.accumulate(entry.jewels_earned for entry in career.races))}
    for axis, currency in zip(axes, ("Coin", "Jewel")):
        axis.plot(numbers, earned[currency], color="tab:blue",
                  label=f"{currency.lower()}s earned (races and stars, sign-in, wheel, achievements)")
        for label, total in price_lines[currency]:
            axis.axhline(total, linestyle=":", linewidth=1, color="tab:red")
            axis.text(numbers[0] if numbers else 0, total, " " + label, fontsize=7, va="bottom", color="tab:red")
        bought = [entry.number for entry in career.races if entry.bought]
        for number in bought:
            axis.axvline(number, color="tab:green", linewidth=0.8, alpha=0.5)
        axis.set_ylabel(f"{currency.lower()}s")
        axis.legend(fontsize=8, loc="center right")
    axes[0].set_title("Income of the simulated career against prices (green: an upgrade bought)")
    axes[1].set_xlabel("career race")
    _save(figure, path)
