"""The report's reading of the game's summary lines and its verdicts on made-up figures."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import career  # noqa: E402
from game import Race  # noqa: E402
from summary import SummaryError, parse_summary  # noqa: E402
from tables import Character, Level, step_price  # noqa: E402
from verdict import StateFigures, verdict, walls  # noqa: E402

GOOD = ('{"level":3,"mode":"Rank","rank":1,"cars":4,"laps":2,"raceTime":59.76,"coins":431,"eggs":0,'
        '"boxes":5,"smashed":0,"propsUsed":10,"hitsTaken":2,"stars":3,"coinsCredited":431,"frontier":1,'
        '"finished":true,"win":true,"fingerprint":"99b3d1d235fa4384"}')


class SummaryLineTest(unittest.TestCase):
    def test_a_real_line_reads_whole(self):
        summary = parse_summary(GOOD + "\n", 3)
        self.assertEqual((summary["rank"], summary["stars"], summary["raceTime"], summary["win"]), (1, 3, 59.76, True))

    def test_every_wrong_or_missing_line_is_refused_with_its_reason(self):
        cases = [
            ("", "no summary line"),
            ("\n  \n", "no summary line"),
            (GOOD + "\n" + GOOD, "2 lines"),
            (GOOD[:-10], "not JSON"),
            ("[1, 2]", "not an object"),
            (GOOD.replace('"win":true,', ""), 'no "win"'),
            (GOOD.replace('"stars":3', '"stars":"3"'), '"stars" is \'3\''),
            (GOOD.replace('"raceTime":59.76', '"raceTime":true'), '"raceTime" is True'),
            (GOOD.replace('"level":3', '"level":4'), "of level 4"),
            (GOOD.replace('"stars":3', '"stars":4'), "4 stars"),
            (GOOD.replace('"rank":1', '"rank":5'), "5 of 4"),
            (GOOD.replace('"finished":true', '"finished":false'), "did not finish"),
        ]
        for text, reason in cases:
            with self.subTest(text=text[:40], reason=reason):
                with self.assertRaises(SummaryError) as raised:
                    parse_summary(text, 3)
                self.assertIn(reason, str(raised.exception))

    def test_a_whole_number_race_time_is_a_time(self):
        self.assertEqual(parse_summary(GOOD.replace("59.76", "60"), 3)["raceTime"], 60)


def _state(model_id, win_rate, achieved=(), failed=()):
    return StateFigures(model_id, 3, list(failed), win_rate, 1.0, 0.5, 3, 100.0, 1.0, set(achieved))


def _name(model_id):
    return f"Tobi {model_id % 100}"


class VerdictTest(unittest.TestCase):
    level = Level(7, "Rank", 120.0, [(2, 0), (5, 40)])
    missions = {2: "Finish 1st", 5: "Collect coins"}

    def test_verdicts(self):
        cases = [
            ([_state(101, 1.0, {2, 5}), _state(102, 1.0)], 101,
             "winnable with the starting character (100%); every star reached"),
            ([_state(101, 0.0, {2}), _state(102, 0.67)], 102, "needs Tobi 2 (67%), affordable by then; never reached: Collect coins"),
            ([_state(101, 0.0), _state(102, 1.0)], 101, "HARD: needs Tobi 2, beyond Tobi 1 held by then"),
            ([_state(101, 0.0), _state(102, 0.33)], 102, "HARD: no upgrade state wins half its races (best 33%)"),
            ([_state(101, 1.0, failed=["no summary line"]), _state(102, 1.0)], 101, "runs failed (1): no summary line"),
        ]
        for states, held, expected in cases:
            with self.subTest(expected=expected):
                self.assertIn(expected, verdict(self.level, states, held, self.missions, _name))

    def test_walls_are_three_hard_levels_in_a_row(self):
        rates = {1: 1.0, 2: 0.0, 3: 0.4, 4: 1.0, 5: 0.0, 6: 0.2, 7: 0.49, 8: 1.0, 9: 0.0, 10: 0.0, 11: 0.0}
        self.assertEqual(walls(rates), [(5, 7), (9, 11)])


class ProfileDifferenceTest(unittest.TestCase):
    def test_income_and_missions_come_from_the_profile_before_and_after(self):
        race = Race(2, 1, before={"coins": 1000, "jewels": 20},
                    after={"coins": 2668, "jewels": 23, "missions": [[], [5, 1, 6]]})
        self.assertEqual((race.coins, race.jewels, race.achieved_missions()), (1668, 3, {1, 5, 6}))

    def test_a_level_past_the_mission_lists_achieved_nothing(self):
        self.assertEqual(Race(9, 1, after={"missions": [[1]]}).achieved_missions(), set())


class StepPriceTest(unittest.TestCase):
    characters = {201: Character(201, "Brix", "Coin", 3000, 45, 5), 205: Character(205, "Brix", "Jewel", 35, 57, 5)}

    def test_unlocking_reads_the_first_level_and_the_top_has_no_step(self):
        self.assertEqual(step_price(self.characters, 200), ("Coin", 3000))
        self.assertEqual(step_price(self.characters, 201), ("Coin", 3000))
        self.assertIsNone(step_price(self.characters, 205))
        self.assertIsNone(step_price(self.characters, 301))


class FakeProfile:
    """The profile tool's answers for the greedy rule: a wallet of coins and the owned ids."""

    def __init__(self, coins, owned, characters):
        self.coins, self.owned, self.characters, self.selected = coins, dict(owned), characters, None

    def show(self, _):
        return {"owned": sorted(self.owned.values())}

    def profile(self, _, command, model_id):
        if command == "own":
            self.selected = model_id
            return True
        _, cost = step_price(self.characters, model_id)
        if cost > self.coins:
            return False
        self.coins -= cost
        self.owned[model_id // 100] = model_id + 1
        self.selected = model_id + 1
        return True


class GreedyRuleTest(unittest.TestCase):
    characters = {kind * 100 + level: Character(kind * 100 + level, name, "Coin", 100 * kind * level, 40, 3)
                  for kind, name in ((1, "Tobi"), (2, "Brix"), (3, "Otto")) for level in (1, 2, 3)}

    def test_the_raced_character_first_then_the_others_in_order_until_the_wallet_runs_out(self):
        cases = [
            # coins, owned, raced: what it buys, what is raced next, what stays selected
            (250, {1: 101}, 101, [102], 102, None),
            (300, {1: 101}, 101, [102, 103], 103, None),
            (300 + 800 + 100, {1: 101}, 101, [102, 103, 201, 202, 203], 103, 103),
            (300 + 800 + 300, {1: 101}, 101, [102, 103, 201, 202, 203, 301], 103, 103),
            (300, {1: 103, 2: 203}, 103, [301], 103, 103),
        ]
        for coins, owned, raced, bought, racing, selected in cases:
            with self.subTest(coins=coins, owned=owned):
                game = FakeProfile(coins, owned, self.characters)
                self.assertEqual(career._spend(game, None, self.characters, raced), (racing, bought))
                self.assertEqual(game.selected if selected else None, selected)


if __name__ == "__main__":
    unittest.main()
