"""The saver on a Wayland compositor (weston nested in the test's Xvfb): the scene stays on an
opaque black screen, input ends it, Preview works, and one saver runs per compositor."""

import signal
import unittest

from kivtest import EXIT_TIMEOUT, KivTestCase
from picture import BLACK, RED, WHITE, YELLOW, is_scene_tint
from weston import Weston

SCENE_PAUSE = 1.0  # longer than any stall between two drawing steps


class WaylandTest(KivTestCase):
    def setUp(self):
        super().setUp()
        self.weston = self.start_weston("kiv-wayland")

    def start_weston(self, name, headless=False):
        weston = Weston(self.x, name, headless)
        self.addCleanup(weston.close)
        return weston

    def start_on(self, weston, *args):
        return self.start_kiv(*args, env=weston.env)

    def assert_finished_scene_on_black(self, name):
        """A whole scene kept on screen, and every other pixel the window's own black: none of
        the compositor's background shows through."""
        picture = self.x.finished_scene(SCENE_PAUSE, 60)
        self.shot(name)
        colours = picture.colours()
        self.assertGreater(colours[YELLOW], 20)
        self.assertGreater(colours[RED], 20)
        self.assertGreater(colours[WHITE], 10)
        # The tree and the title take the scene's tint, the title's edges a blend of it; the
        # compositor's background would be hundreds of thousands.
        self.assertGreater(colours[BLACK], 0.8 * picture.width * picture.height)
        others = [(n, colour) for colour, n in colours.items()
                  if colour not in (BLACK, YELLOW, RED, WHITE) and not is_scene_tint(colour)]
        self.assertLess(sum(n for n, _ in others), 2000, f"not the scene's: {sorted(others)[-3:]}")

    def test_scene_stays_on_an_opaque_black_screen_in_a_pure_wayland_session(self):
        program = self.start_on(self.weston, "/s")
        self.assert_finished_scene_on_black("scene")
        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(program)
        self.assert_said_nothing(program)

    def test_a_movement_a_click_a_turn_of_the_wheel_or_a_key_ends_it(self):
        for action in (["mousemove", "300", "200"], ["click", "1"], ["click", "4"],
                       ["key", "x"]):
            with self.subTest(action=action):
                self.move_mouse(100, 100)
                program = self.start_on(self.weston, "/s")
                self.wait_for_scene()
                if action[0] == "mousemove":
                    self.move_mouse(101, 100)  # the first position seen is only recorded
                    self.assert_keeps_running(program)
                self.x.xdotool(*action)
                self.assert_ends_with_zero(program)

    def test_preview_from_the_dialog(self):
        program = self.start_on(self.weston, "/c")
        self.assert_keeps_running(program, 2)
        self.x.xdotool("key", "alt+p")
        self.wait_for_scene()
        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(program)

    def test_one_saver_per_compositor(self):
        other = self.start_weston("kiv-wayland-other", headless=True)
        first = self.start_on(self.weston, "/s")
        self.wait_for_scene()
        second = self.start_on(other, "/s")
        again = self.start_on(self.weston, "/s")
        self.assertEqual(again.wait(timeout=EXIT_TIMEOUT), 0)
        self.assert_keeps_running(second)
        self.assert_keeps_running(first)
        for program in (first, second):
            program.send_signal(signal.SIGTERM)
            self.assertEqual(program.wait(timeout=EXIT_TIMEOUT), 0)


if __name__ == "__main__":
    unittest.main()
