"""Every key is the saver's while it is seen: a key typed to wake it reaches no window under it,
whatever the window manager does with keys and focus, and the saver never shows over another
program that holds the keyboard and the pointer."""

import signal
import unittest

from harness import cpu
from harness.idlewatch import children, wait_for_saver, wait_until_gone
from harness.kivtest import EXIT_TIMEOUT, START_TIMEOUT, KivTestCase
from harness.windowmanager import I3, KWinX11, KWinX11High, Openbox
from harness.xev import EventTester
from harness.xlib import InputGrab
from harness.xsession import stop

IDLE = 1
HELD_BACK = 3  # well past the idle time and the watcher's look at the grab
WAITING_AT_MOST = 0.02  # of a core, for a saver waiting for a grab to end


class KeysTest(KivTestCase):
    def use_window_manager(self, manager):
        self.addCleanup(manager(self.x).close)

    def event_tester(self):
        tester = EventTester(self.x, self.next_log_name())
        self.addCleanup(tester.close)
        return tester

    def test_no_saver_shows_over_another_programs_grab(self):
        grab = InputGrab(self.x.display)
        self.addCleanup(grab.release)
        watcher = self.start_kiv("--idle", str(IDLE))
        self.addCleanup(stop, watcher)
        saver = self.start_kiv("/s")
        self.assert_keeps_running(saver, HELD_BACK)
        self.assertEqual(children(watcher.pid), [], "the watcher started a saver")
        self.assertEqual(self.x.windows("Kiv", saver.pid), [])
        self.assertLessEqual(cpu.share_of_a_core(saver.pid, cpu.MEASURE), WAITING_AT_MOST)

        grab.release()
        self.wait_for_saver(saver)
        self.x.xdotool("key", "a")
        self.assert_ends_with_zero(saver)
        self.assert_said_nothing(saver)
        # The watcher's saver, once the first has gone, as the user is idle again.
        started = wait_for_saver(watcher, START_TIMEOUT)
        self.wait_for_scene()
        watcher.send_signal(signal.SIGTERM)
        self.assertEqual(watcher.wait(timeout=EXIT_TIMEOUT), 0)
        wait_until_gone(started, EXIT_TIMEOUT)

    def test_a_window_manager_that_withholds_the_focus_still_gets_no_key(self):
        self.use_window_manager(KWinX11High)
        tester = self.event_tester()
        saver = self.start_kiv("/s")
        self.wait_for_saver(saver)
        self.x.xdotool("key", "b")
        self.assert_ends_with_zero(saver)
        self.assert_said_nothing(saver)
        tester.assert_gets_keys_again(self)

    def test_a_key_the_window_manager_binds_ends_the_saver(self):
        self.addCleanup(I3(self.x, bindings=["bindsym F12 exec true"]).close)
        saver = self.start_kiv("/s")
        self.wait_for_saver(saver)
        self.x.xdotool("key", "F12")
        self.assert_ends_with_zero(saver)
        self.assert_said_nothing(saver)

    def test_nothing_of_a_chord_reaches_the_window_under_the_saver(self):
        for manager in (KWinX11, Openbox):
            with self.subTest(window_manager=manager.name):
                self.use_session(self.make_session())
                self.use_window_manager(manager)
                tester = self.event_tester()
                saver = self.start_kiv("/s")
                self.wait_for_saver(saver)
                self.x.xdotool("keydown", "alt", "sleep", "0.08", "key", "F4", "keyup", "alt")
                self.assert_ends_with_zero(saver)
                self.assert_said_nothing(saver)
                self.assertTrue(tester.is_running(), "the window under the saver was closed")
                tester.assert_gets_keys_again(self)


if __name__ == "__main__":
    unittest.main()
