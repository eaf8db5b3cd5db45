"""kiv.scr on two monitors under Wine (a real Xorg with the dummy driver): the scene plays on
the primary one, the other is black and its input counts; a monitor that comes, goes or takes
another mode during the run does not end it."""

import unittest

from harness import xorg
from harness.kivtest import START_TIMEOUT
from harness.winetest import WineTestCase
from harness.xorg import PRIMARY, XorgSession
from harness.xsession import wait_until

PRIMARY_AREA = (0, 0, 1280, 800)
SECOND_AREA = (1280, 0, 1024, 768)  # right of the primary
# The same as kiv-probe prints Windows' list of monitors.
PRIMARY_LISTED = "monitor=0,0,1280,800 primary=1"
SECOND_LISTED = "monitor=1280,0,2304,768 primary=0"
NEXT_SCENE_TIMEOUT = 240  # a scene's pause took 60 s under Wine on two idle cores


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
        self.assertEqual(self.run_probe("monitors").splitlines(), [PRIMARY_LISTED, SECOND_LISTED])

    def windows_of(self, program):
        """Geometries of the program's visible top-level windows."""
        return [self.x.geometry(window) for window in self.x.windows(None, program.pid)]

    def wait_for_saver_windows(self, program, shown=(PRIMARY_AREA, SECOND_AREA), gone=()):
        """One window of the program over each area `shown`, none over an area `gone`."""
        def placed():
            windows = self.windows_of(program)
            return (all(windows.count(area) == 1 for area in shown)
                    and not any(area in windows for area in gone))
        wait_until(placed, START_TIMEOUT, f"kiv's windows over {shown}, none over {gone}")

    def start_saver(self):
        program = self.start_kiv("/s")
        self.wait_for_saver_windows(program)
        self.wait_for_scene()
        return program

    def wait_for_listing(self, listing):
        """Waits until Windows lists the monitors so."""
        wait_until(lambda: self.run_probe("monitors").splitlines() == listing, START_TIMEOUT,
                   f"Windows listing the monitors {listing}")

    def tell_of_new_monitors(self, program, listing):
        """Waits until Windows lists the monitors so, then tells the saver that they changed.
        Wine 8 tells no program of monitors that come or go or change their mode: the probe
        does, as Windows would. Until then the run goes on with the windows it has."""
        self.wait_for_listing(listing)
        self.assert_keeps_running(program, 1)
        self.run_probe("display-changed", "Kiv")

    def test_scene_on_the_primary_and_the_second_monitor_black(self):
        program = self.start_saver()
        picture = self.shot("two-monitors")
        self.assertFalse(picture.is_black_in(PRIMARY_AREA))
        self.assertTrue(picture.is_black_in(SECOND_AREA))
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

    def test_click_or_wheel_on_the_second_monitor_ends_it(self):
        for button in ("1", "5", "7"):  # a click, the wheel turned, the wheel tilted
            with self.subTest(button=button):
                self.move_mouse(1700, 300)
                program = self.start_saver()
                self.x.xdotool("click", button)
                self.assert_ended_cleanly(program)

    def test_preview_covers_the_second_monitor_too(self):
        self.move_mouse(600, 400)
        program, _ = self.open_dialog("/c")
        self.x.xdotool("key", "alt+p")
        self.wait_for_saver_windows(program)
        self.wait_for_scene()
        self.assertTrue(self.shot("preview").is_black_in(SECOND_AREA))
        self.x.xdotool("key", "x")
        self.assert_ended_cleanly(program)

    def test_a_monitor_going_and_coming_back_does_not_end_it(self):
        self.move_mouse(600, 400)
        program = self.start_saver()
        self.x.turn_off_second()
        self.tell_of_new_monitors(program, [PRIMARY_LISTED])
        self.wait_for_saver_windows(program, shown=[PRIMARY_AREA], gone=[SECOND_AREA])
        self.assert_keeps_running(program, 1)
        self.x.turn_on_second()
        self.tell_of_new_monitors(program, [PRIMARY_LISTED, SECOND_LISTED])
        self.wait_for_saver_windows(program)
        self.assert_keeps_running(program, 1)
        self.assertTrue(self.shot("monitor-back").is_black_in(SECOND_AREA))
        self.x.xdotool("key", "x")
        self.assert_ended_cleanly(program)

    def test_a_cover_it_cannot_make_ends_it_with_status_1_putting_back_pointer_and_switch(self):
        self.move_mouse(600, 400)
        program = self.start_refusing("KivCoverWindow", 2, "/s")
        self.wait_for_saver_windows(program)
        self.wait_for_scene()
        self.x.turn_off_second()
        self.tell_of_new_monitors(program, [PRIMARY_LISTED])
        self.wait_for_saver_windows(program, shown=[PRIMARY_AREA], gone=[SECOND_AREA])
        self.x.turn_on_second()
        self.wait_for_listing([PRIMARY_LISTED, SECOND_LISTED])
        # The saver ends while the probe tells it, which the probe may count a failure.
        self.wine.run(self.probe_exe, "display-changed", "Kiv")
        self.assert_failed_with_status_1(program, "CreateWindowExW")
        self.assert_user32_calls_restore(self.started, True)

    def test_the_scene_follows_a_new_mode_of_the_primary_monitor(self):
        self.move_mouse(600, 400)
        program = self.start_saver()
        # One monitor first: changing both at once moves the pointer, which ends the run.
        self.x.turn_off_second()
        self.tell_of_new_monitors(program, [PRIMARY_LISTED])
        self.x.run("xrandr", "--addmode", PRIMARY, "1024x768")
        self.x.run("xrandr", "--output", PRIMARY, "--mode", "1024x768", "--fb", "1024x768")
        self.tell_of_new_monitors(program, ["monitor=0,0,1024,768 primary=1"])
        self.wait_for_saver_windows(program, shown=[(0, 0, 1024, 768)], gone=[PRIMARY_AREA])
        # The run goes on, with what fits of its picture; its next scene takes the new size.
        # What fits may hold fewer than two yellow rings (lines crossing a ring leave about a
        # dozen of its pixels yellow), and then only the next scene shows rings: it comes
        # after the pause, whose 1,276,600 yields take a minute and more under Wine.
        self.assert_keeps_running(program, 1)
        picture = self.wait_for_scene(timeout=NEXT_SCENE_TIMEOUT)
        self.assertEqual((picture.width, picture.height), (1024, 768))
        self.shot("after-the-change")
        self.x.xdotool("key", "x")
        self.assert_ended_cleanly(program)

if __name__ == "__main__":
    unittest.main()
