"""The profile tool the report prepares its races with, through the report's own wrapper:
a step is paid as the character screen pays it, a short wallet changes nothing, the sign-in
is given once a day, the wheel spins only when a free spin is ready, an achievement tier pays
once, and a bad request stops the report instead of racing a wrong profile.
    test_profile_tool.py BUILD_DIR"""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from game import Game  # noqa: E402

BUILD = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "build"


class ProfileToolTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="orvik-profile-test-")
        self.data = self.folder.name
        self.game = Game(BUILD)

    def tearDown(self):
        self.folder.cleanup()

    def test_steps_are_paid_and_a_short_wallet_changes_nothing(self):
        start = self.game.show(self.data)
        self.assertEqual((start["coins"], start["jewels"], start["owned"], start["selected"]), (2000, 20, [101], 101))
        self.assertTrue(self.game.profile(self.data, "step", 101))
        after = self.game.show(self.data)
        self.assertEqual((after["coins"], after["owned"], after["selected"]), (500, [102], 102))
        self.assertFalse(self.game.profile(self.data, "step", 102))
        self.assertEqual(self.game.show(self.data), after)

    def test_own_and_open_set_the_state_a_race_starts_from(self):
        self.game.profile(self.data, "own", 104)
        self.game.profile(self.data, "open", 12)
        profile = self.game.show(self.data)
        self.assertEqual((profile["owned"], profile["selected"], profile["frontier"]), ([104], 104, 12))

    def test_the_sign_in_is_given_once_a_day(self):
        cases = [("2027-01-04T09:00:00", True), ("2027-01-04T18:00:00", False), ("2027-01-05T10:00:00", True)]
        for clock, given in cases:
            with self.subTest(clock=clock):
                self.assertEqual(self.game.profile(self.data, "sign-in", "--clock", clock), given)
        self.assertEqual(self.game.show(self.data)["signInTimes"], 2)

    def test_the_wheel_spins_when_a_free_spin_is_ready_and_pays_its_prize(self):
        # The day's first spin is ready at once, the next after five minutes.
        cases = [("2027-01-04T09:00:00", True), ("2027-01-04T09:02:00", False), ("2027-01-04T09:06:00", True)]
        for clock, spun in cases:
            with self.subTest(clock=clock):
                before = self.game.show(self.data)
                self.assertEqual(self.game.profile(self.data, "wheel", "--clock", clock, "--seed", 3), spun)
                if not spun:
                    self.assertEqual(self.game.show(self.data), before)

    def test_achievement_tiers_are_collected_once_when_reached(self):
        self.assertFalse(self.game.profile(self.data, "achievements"), "nothing reached on a new profile")
        self.game.profile(self.data, "step", 101)  # Tuner I: a character raised to level 2
        before = self.game.show(self.data)
        self.assertTrue(self.game.profile(self.data, "achievements"))
        after = self.game.show(self.data)
        self.assertEqual((after["coins"] - before["coins"], after["jewels"] - before["jewels"]), (300, 5))
        self.assertFalse(self.game.profile(self.data, "achievements"), "a tier pays once")

    def test_a_bad_request_is_refused_loudly(self):
        for command in (("own", 999), ("step", "abc"), ("open", 0), ("sign-in", "--clock", "tomorrow"), ("fly",),
                        ("wheel", "--seed", "x"), ("wheel", "--clock"), ("sign-in", "--seed", 2),
                        ("achievements", "now")):
            with self.subTest(command=command):
                with self.assertRaises(RuntimeError):
                    self.game.profile(self.data, *command)


if __name__ == "__main__":
    unittest.main()
