"""On a real X server with RandR outputs (Xorg, dummy driver): the saver follows a change of
resolution, covers every monitor but the scene's in black, and lives through a monitor
unplugged and plugged in again; the xscreensaver daemon gets a scene on every monitor."""

import time
import unittest

from harness import xorg
from harness.kivtest import START_TIMEOUT, KivTestCase
from harness.picture import YELLOW
from harness.xorg import XorgSession
from harness.xscreensaver import XScreenSaverDaemon, is_running, wait_for_end
from harness.xsession import wait_until

END_TIMEOUT = 3  # longer and a user would call the end broken; its time: scripts/measure-hack-end
SCENE_MONITOR = (0, 0, 1280, 800)
SECOND_MONITOR = (1280, 0, 1024, 768)
ONE_MONITOR_TESTS = {"test_saver_follows_a_change_of_resolution"}


class RealScreensTest(KivTestCase):
    def make_session(self):
        """Two monitors, but one for the tests that name no second; a test that needs a server
        of its own for each step makes it with this and use_session()."""
        if xorg.missing():
            self.skipTest(xorg.missing())
        monitors = 1 if self._testMethodName in ONE_MONITOR_TESTS else 2
        return XorgSession(self.shots_dir, monitors=monitors)

    def rings_in(self, picture, area):
        x, y, width, height = area
        return sum(1 for px, py in picture.pixels_of(YELLOW)
                   if x <= px < x + width and y <= py < y + height)

    def wait_for_windows_over(self, program, areas):
        """kiv's viewable saver windows, once they lie exactly over the given areas."""
        def over_areas():
            windows = self.x.windows("Kiv", program.pid)
            geometries = sorted(self.x.geometry(window) for window in windows)
            return windows if geometries == sorted(areas) else None
        return wait_until(over_areas, START_TIMEOUT, f"kiv's windows over {areas}")

    def wait_for_scene_on_the_primary(self):
        def scene():
            picture = self.x.screenshot()
            return picture if self.rings_in(picture, SCENE_MONITOR) > 20 else None
        return wait_until(scene, START_TIMEOUT, "rings on the primary monitor")

    def assert_second_monitor_black(self, picture):
        self.assertTrue(picture.is_black_in(SECOND_MONITOR))

    def test_scene_on_the_primary_the_second_covered_pointer_hidden_and_a_movement_ends_it(self):
        program = self.start_kiv("/s")
        self.wait_for_windows_over(program, [SCENE_MONITOR, SECOND_MONITOR])
        self.wait_for_scene_on_the_primary()
        time.sleep(1)  # the scene goes on; the second monitor stays black
        picture = self.shot("two-monitors")
        self.assertGreater(self.rings_in(picture, SCENE_MONITOR), 20)
        self.assert_second_monitor_black(picture)

        probe = self.probe()
        self.move_mouse(1700, 300)
        self.assert_keeps_running(program)
        self.assertTrue(probe.pointer_is_blank(), "the pointer shows over the second monitor")
        self.move_mouse(1800, 500)
        self.assert_ends_with_zero(program)
        self.assert_said_nothing(program)

    def test_a_key_a_click_and_the_wheel_over_the_second_monitor_end_it(self):
        for number, action in enumerate((["key", "x"], ["click", "1"], ["click", "5"])):
            with self.subTest(action=action[0]):
                if number:  # a fresh server for each way
                    self.use_session(self.make_session())
                program = self.start_kiv("/s")
                self.wait_for_windows_over(program, [SCENE_MONITOR, SECOND_MONITOR])
                self.move_mouse(1700, 300)
                self.assert_keeps_running(program)
                self.x.xdotool(*action)
                self.assert_ends_with_zero(program)

    def test_preview_covers_the_second_monitor_too(self):
        program = self.start_kiv("/c")
        self.wait_for_window("設定", program)
        self.x.xdotool("key", "alt+p")
        self.wait_for_windows_over(program, [SCENE_MONITOR, SECOND_MONITOR])
        self.assert_second_monitor_black(self.wait_for_scene_on_the_primary())
        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(program)

    def test_a_monitor_unplugged_and_plugged_in_again_does_not_stop_the_run(self):
        program = self.start_kiv("/s")
        self.wait_for_windows_over(program, [SCENE_MONITOR, SECOND_MONITOR])
        self.wait_for_scene_on_the_primary()

        self.x.turn_off_second()
        self.wait_for_windows_over(program, [SCENE_MONITOR])
        self.assert_keeps_running(program)
        self.x.turn_on_second()
        self.wait_for_windows_over(program, [SCENE_MONITOR, SECOND_MONITOR])
        self.assert_keeps_running(program)
        picture = self.shot("plugged-in-again")
        self.assertGreater(self.rings_in(picture, SCENE_MONITOR), 20)
        self.assert_second_monitor_black(picture)

        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(program)

    def test_saver_follows_a_change_of_resolution(self):
        program = self.start_kiv("/s")
        window = self.wait_for_window("Kiv", program)
        wait_until(lambda: self.x.geometry(window) == (0, 0, 1280, 800), START_TIMEOUT,
                   "the saver over 1280 x 800")
        self.wait_for_scene()

        self.x.set_mode(1024, 768)
        wait_until(lambda: self.x.geometry(window) == (0, 0, 1024, 768), START_TIMEOUT,
                   "the saver over 1024 x 768")
        # The run goes on: a scene of the new size, after the current one's pause and clear.
        self.x.wait_for_next_scene(self.x.finished_scene(pause=0.3, timeout=120), 120)
        picture = self.wait_for_scene()
        self.assertEqual((picture.width, picture.height), (1024, 768))
        self.shot("after-the-change")
        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(program)

    def test_xscreensaver_puts_a_scene_on_every_monitor(self):
        saver = XScreenSaverDaemon(self.x, [self.kiv, "-root"], self.shots_dir,
                                   log_name=f"{self._testMethodName}-xscreensaver")
        self.addCleanup(saver.close)
        saver.activate()
        hacks = wait_until(lambda: len(found := saver.hacks()) == 2 and found, START_TIMEOUT,
                           "a hack on each monitor")
        monitors = self.x.monitors()
        self.assertEqual(len(monitors), 2)

        def both_drawn():
            picture = self.x.screenshot()
            return picture if all(self.rings_in(picture, m) > 20 for m in monitors) else None
        wait_until(both_drawn, START_TIMEOUT, "rings on both monitors")
        time.sleep(0.5)  # both still run: neither ended at once as a second instance
        self.assertTrue(all(map(is_running, hacks)))
        self.shot("both-monitors")

        saver.deactivate()
        for pid in hacks:
            wait_for_end(pid, timeout=END_TIMEOUT)


if __name__ == "__main__":
    unittest.main()
