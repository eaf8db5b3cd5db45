"""kiv.scr /s under Wine: the window, the scene on screen, every way out, and what the run
leaves behind: the pointer's display count and the screen-saver switch."""

import time
import unittest

from harness.picture import RED, WHITE, YELLOW, is_scene_tint
from harness.windowmanager import MutterX11
from harness.winetest import WineTestCase

DEFAULT_TIMEOUT = 600  # Xvfb's screen saver: on, after ten minutes


class WindowsSaverTest(WineTestCase):
    def start_saver(self):
        program = self.start_kiv("/s")
        self.wait_for_saver(program)
        return program

    def test_covers_the_screen_topmost_without_border(self):
        program = self.start_saver()
        facts = self.window_facts("Kiv")
        self.assertEqual(facts["frame"], "0,0,%d,%d" % self.x.size_at_start)
        self.assertEqual((facts["popup"], facts["caption"], facts["topmost"]), ("1", "0", "1"))
        self.x.xdotool("key", "space")
        self.assert_ended_cleanly(program, DEFAULT_TIMEOUT)

    def test_scene_grows_on_screen_and_mouse_movement_ends_it(self):
        program = self.start_saver()
        # The end-of-scene pause lasts about a minute under Wine.
        colours = self.x.finished_scene(pause=0.5, timeout=60).colours()
        tint = sum(n for colour, n in colours.items() if is_scene_tint(colour))
        self.assertTrue(colours[YELLOW] and colours[RED] and colours[WHITE] and tint)
        self.shot("scene")
        self.assertTrue(self.probe().pointer_is_blank())
        # Windows reports the pointer's resting place when the window appears, and that is
        # the position recorded first: the first real movement ends the saver.
        self.assert_keeps_running(program)
        self.move_mouse(520, 400)
        self.assert_ended_cleanly(program, DEFAULT_TIMEOUT)

    def test_screen_shows_every_drawing_step_in_full(self):
        program = self.start_saver()
        self.assert_screen_shows_whole_picture()
        self.x.xdotool("key", "x")
        self.assert_ended_cleanly(program, DEFAULT_TIMEOUT)

    def test_any_button_wheel_or_key_ends_it(self):
        # X buttons 4 and 5 turn the wheel, 6 and 7 tilt it: Windows' two wheel messages.
        ways = [("click", "1"), ("click", "3"), ("click", "4"), ("click", "5"), ("click", "6"),
                ("click", "7"), ("key", "x"), ("key", "Alt_L"), ("key", "F10"),
                ("key", "shift")]
        for way in ways:
            with self.subTest(way=" ".join(way)):
                program = self.start_saver()
                self.x.xdotool(*way)
                self.assert_ended_cleanly(program, DEFAULT_TIMEOUT)

    def test_a_chord_that_ends_it_reaches_no_window_under_it(self):
        # The window manager gives the focus back to the witness once the saver goes.
        window_manager = MutterX11(self.x)
        self.addCleanup(window_manager.close)
        witness = self.wine.start(self.witness_exe, [], self.next_log_name())
        self.wait_for_window("kiv-witness", witness)
        program = self.start_saver()
        # Alt+F4 at a person's pace: the F4 comes after the Alt has ended the saver.
        self.x.xdotool("keydown", "alt", "sleep", "0.08", "key", "F4", "keyup", "alt")
        self.assert_ended_cleanly(program, DEFAULT_TIMEOUT)
        time.sleep(0.5)  # for whatever Wine would still hand the witness
        self.assertIsNone(witness.poll(), "the window under the saver closed")
        self.run_probe("close", "kiv-witness")
        self.assertEqual(witness.wait(timeout=30), 0)
        with open(witness.log_path, errors="replace") as log:
            self.assertEqual(log.read().replace("\r\n", "\n"), "close\n")

    def test_puts_the_switch_back_as_it_found_it(self):
        for timeout in (DEFAULT_TIMEOUT, 0, 120):
            with self.subTest(timeout_at_start=timeout):
                self.set_screen_saver_timeout(timeout)
                program = self.start_saver()
                self.assertNotEqual(self.screen_saver_timeout(), 0)  # switched on for the run
                self.x.xdotool("key", "Escape")
                self.assert_ended_cleanly(program, timeout)

    def test_close_request_takes_the_unload_path(self):
        program = self.start_saver()
        self.run_probe("close", "Kiv")
        self.assert_ended_cleanly(program, DEFAULT_TIMEOUT)

    def test_end_of_the_session_takes_the_unload_path(self):
        program = self.start_saver()
        self.run_probe("end-session", "Kiv")
        self.assert_ended_cleanly(program, DEFAULT_TIMEOUT)

    def test_a_saver_window_it_cannot_make_ends_it_with_status_1_having_changed_nothing(self):
        program = self.start_refusing("KivSaverWindow", 1, "/s")
        self.assert_failed_with_status_1(program, "CreateWindowExW")
        self.assertEqual(self.user32_calls(self.started), [])

    def test_another_program_taking_activation_ends_it(self):
        program = self.start_saver()
        self.run_probe("take-focus")
        self.assert_ended_cleanly(program, DEFAULT_TIMEOUT)


if __name__ == "__main__":
    unittest.main()
