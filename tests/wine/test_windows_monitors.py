"""kiv.scr on two monitors under Wine (a real Xorg with the dummy driver): the scene plays on
the primary one, the other is black and its input counts, a monitor that comes or goes during
the run does not end it."""

import unittest

import xorg
from kivtest import START_TIMEOUT
from winetest import WineTestCase
from xorg import SECOND, XorgSession
from xsession import wait_until

PRIMARY_AREA = (0, 0, 1280, 800)
SECOND_AREA = (1280, 0, 1024, 768)  # right of the primary


def is_black_in(picture, area):
    """Whether every pixel of the area is black."""
    x, y, width, height = area
    rows = (picture.rgb[3 * (row * picture.width + x):3 * (row * picture.width + x + width)]
            for row in range(y, y + height))
    return all(row.count(0) == len(row) for row in rows)


class WindowsMonitorsTest(WineTestCase):
    def make_session(self):
        if xorg.missing():
            self.skipTest(xorg.missing())
        session = XorgSession(self.shots_dir, monitors=2)
        # Reading the outputs through xrandr before Wine starts is what lets Wine find the
        # second monitor: without it, Wine's first program may list only the primary one.
        try:
            wait_until(lambda: len(session.monitors()) == 2, START_TIMEOUT, "two monitors")
        except BaseException:
            session.close()
            raise
        return session

    def setUp(self):
        super().setUp()
        self.assertEqual(self.run_probe("monitors").splitlines(),
                         ["monitor=0,0,1280,800 primary=1", "monitor=1280,0,2304,768 primary=0"])

    def windows_of(self, program):
        """Geometries of the program's visible top-level windows."""
        return [self.x.geometry(window) for window in self.x.windows(None, program.pid)]

    def wait_for_saver_windows(self, program, covered):
        """The scene window over the primary monitor and, if `covered`, one window over the
        second monitor; no window of the program elsewhere on the second monitor."""
        def shown():
            windows = self.windows_of(program)
            return PRIMARY_AREA in windows and windows.count(SECOND_AREA) == (1 if covered else 0)
        wait_until(shown, START_TIMEOUT,
                   "the scene window" + (" and a cover" if covered else " and no cover"))

    def start_saver(self):
        program = self.start_kiv("/s")
        self.wait_for_saver_windows(program, covered=True)
        self.wait_for_scene()
        return program

    def change_second_monitor(self, *xrandr_args, monitors):
        self.x.run("xrandr", "--output", SECOND, *xrandr_args)
        wait_until(lambda: len(self.run_probe("monitors").splitlines()) == monitors,
                   START_TIMEOUT, f"Windows listing {monitors} monitors")
        # Wine 8 tells no program of monitors that come or go: the probe does, as Windows
        # would. The run goes on until then with the covers it has.
        self.assert_keeps_running(self.program, 1)
        self.run_probe("display-changed", "Kiv")

    def assert_ended_cleanly(self, program):
        self.assert_ends_with_zero(program)
        self.assert_nothing_of_kiv_left()
        self.assert_user32_calls_restore(self._started, True)

    def test_scene_on_the_primary_and_the_second_monitor_black(self):
        program = self.start_saver()
        picture = self.shot("two-monitors")
        self.assertFalse(is_black_in(picture, PRIMARY_AREA))
        self.assertTrue(is_black_in(picture, SECOND_AREA))
        facts = self.window_facts("Kiv")
        self.assertEqual(facts["frame"], "0,0,1280,800")
        self.assertEqual(facts["topmost"], "1")
        self.x.xdotool("key", "x")
        self.assert_ended_cleanly(program)

    def test_movement_on_the_second_monitor_ends_it_and_the_pointer_is_hidden_there(self):
        self.move_mouse(1700, 300)  # where the pointer rests when the run starts
        program = self.start_saver()
        self.assertTrue(self.probe().pointer_is_blank())
        # The resting place, reported as the cover appears, is the first position recorded.
        self.assert_keeps_running(program, 1)
        self.move_mouse(1800, 400)
        self.assert_ended_cleanly(program)

    def test_click_on_the_second_monitor_ends_it(self):
        self.move_mouse(1700, 300)
        program = self.start_saver()
        self.x.xdotool("click", "1")
        self.assert_ended_cleanly(program)

    def test_preview_covers_the_second_monitor_too(self):
        self.move_mouse(600, 400)
        program = self.start_kiv("/c")
        window = self.wait_for_window("設定", program)
        self.x.xdotool("windowfocus", "--sync", str(window))
        self.x.xdotool("key", "alt+p")
        self.wait_for_saver_windows(program, covered=True)
        self.wait_for_scene()
        self.assertTrue(is_black_in(self.shot("preview"), SECOND_AREA))
        self.x.xdotool("key", "x")
        self.assert_ended_cleanly(program)

    def test_a_monitor_going_and_coming_back_does_not_end_it(self):
        self.move_mouse(600, 400)
        program = self.program = self.start_saver()
        self.change_second_monitor("--off", monitors=1)
        self.wait_for_saver_windows(program, covered=False)
        self.assert_keeps_running(program, 1)
        self.change_second_monitor("--mode", "1024x768", "--pos", "1280x0", monitors=2)
        self.wait_for_saver_windows(program, covered=True)
        self.assert_keeps_running(program, 1)
        self.assertTrue(is_black_in(self.shot("monitor-back"), SECOND_AREA))
        self.x.xdotool("key", "x")
        self.assert_ended_cleanly(program)


if __name__ == "__main__":
    unittest.main()
