"""kiv as a hack of the real xscreensaver daemon: the daemon starts it in its own window and
ends it when the user comes back."""

import unittest

from harness.kivtest import KivTestCase
from harness.xscreensaver import XScreenSaverDaemon, is_running, wait_for_end

END_TIMEOUT = 3  # longer and a user would call the end broken; its time: scripts/measure-hack-end


class XScreenSaverTest(KivTestCase):
    def setUp(self):
        super().setUp()
        self.saver = XScreenSaverDaemon(self.x, [self.kiv, "-root"], self.shots_dir,
                                        log_name=f"{self._testMethodName}-xscreensaver")
        self.addCleanup(self.saver.close)

    def test_activate_shows_the_scene_in_the_daemons_window_and_deactivate_ends_it(self):
        self.saver.activate()
        pid, window = self.saver.wait_for_hack()
        self.assertEqual(self.x.geometry(window), (0, 0, *self.x.size_at_start))
        self.wait_for_scene()
        self.shot("scene")
        # By class: the daemon marks its own window with the hack's pid.
        self.assertEqual(self.x.shown_top_level_windows("Kiv"), [])
        self.assertTrue(self.probe().pointer_is_blank())  # as the daemon keeps it

        self.saver.deactivate()
        wait_for_end(pid, timeout=END_TIMEOUT)
        self.assertFalse(is_running(pid))

    def test_a_second_activation_starts_a_new_scene(self):
        for _ in range(2):
            self.saver.activate()
            pid, _ = self.saver.wait_for_hack()
            self.wait_for_scene()
            self.saver.deactivate()
            wait_for_end(pid, timeout=END_TIMEOUT)


if __name__ == "__main__":
    unittest.main()
