"""On a real X server with RandR outputs (Xorg, dummy driver): the saver follows a change of
resolution, and the xscreensaver daemon gets a scene on every monitor."""

import time
import unittest

import xorg
from kivtest import START_TIMEOUT, KivTestCase
from picture import WHITE, YELLOW
from xorg import XorgSession
from xscreensaver import XScreenSaverDaemon, is_running, wait_for_end
from xsession import wait_until

END_TIMEOUT = 1


class RealScreensTest(KivTestCase):
    def setUp(self):
        if xorg.missing():
            self.skipTest(xorg.missing())
        self._started = 0  # no Xvfb: each test makes the server it needs

    def use(self, session):
        self.x = session
        self.addCleanup(session.close)

    def rings_in(self, picture, area):
        x, y, width, height = area
        return sum(1 for px, py in picture.pixels_of(YELLOW)
                   if x <= px < x + width and y <= py < y + height)

    def test_saver_follows_a_change_of_resolution(self):
        self.use(XorgSession(self.shots_dir, mode=(1280, 800)))
        program = self.start_kiv("/s")
        window = self.wait_for_window("Kiv", program)
        wait_until(lambda: self.x.geometry(window) == (0, 0, 1280, 800), START_TIMEOUT,
                   "the saver over 1280 x 800")
        self.wait_for_scene()

        self.x.set_mode(1024, 768)
        wait_until(lambda: self.x.geometry(window) == (0, 0, 1024, 768), START_TIMEOUT,
                   "the saver over 1024 x 768")
        # The run goes on: a scene of the new size, after the current one's pause and clear.
        wait_until(lambda: self.x.screenshot().colours()[WHITE] == 0, 120, "the next scene")
        picture = self.wait_for_scene()
        self.assertEqual((picture.width, picture.height), (1024, 768))
        self.shot("after-the-change")
        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(program)

    def test_xscreensaver_puts_a_scene_on_every_monitor(self):
        self.use(XorgSession(self.shots_dir, monitors=2))
        saver = XScreenSaverDaemon(self.x, [self.kiv, "-root"], self.shots_dir,
                                   log_name=f"{self._testMethodName}-xscreensaver")
        self.addCleanup(saver.close)
        saver.activate()
        hacks = wait_until(lambda: len(saver.hacks()) == 2 and saver.hacks(), START_TIMEOUT,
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
