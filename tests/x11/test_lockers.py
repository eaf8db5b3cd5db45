"""Screen lockers and the saver on X: a locker started over the saver takes the screen and ends
it at once; the saver started with nobody at the keyboard still gets the keys, never the window
that had them; and kiv as the picture of xsecurelock's lock, which keeps every key."""

import os
import signal
import time
import unittest

from harness import procfs
from harness.idlewatch import wait_for_saver, wait_until_gone
from harness.kivtest import EXIT_TIMEOUT, START_TIMEOUT, KivTestCase
from harness.windowmanager import MutterX11
from harness.xev import EventTester
from harness.xsession import stop, wait_until

LOCKERS = (("i3lock", ["i3lock", "-n"]), ("xsecurelock", ["xsecurelock"]))
TAKEN_END = 3  # the saver ends once a window not its own has the keyboard; longer is broken
HOLD = 3  # a locker that cannot grab the keyboard gives up well within this
IDLE = 1


class LockerTest(KivTestCase):
    def start_locker(self, argv, **env):
        locker = self.x.start(argv, f"{self.next_log_name()}-{argv[0]}",
                              env=dict(self.x.env, XSECURELOCK_NO_COMPOSITE="1", **env))
        self.addCleanup(stop, locker)
        return locker

    def test_a_locker_started_over_the_saver_holds_and_ends_it_at_once(self):
        for name, argv in LOCKERS:
            with self.subTest(locker=name):
                program = self.start_kiv("/s")
                self.wait_for_saver(program)
                started = time.monotonic()
                locker = self.start_locker(argv)
                wait_until(lambda: program.poll() is not None, EXIT_TIMEOUT, "kiv to end")
                self.assertLess(time.monotonic() - started, TAKEN_END)
                self.assert_ends_with_zero(program)
                self.assert_no_lock_left()
                self.assert_said_nothing(program)
                time.sleep(max(0, started + HOLD - time.monotonic()))
                self.assertIsNone(locker.poll(), f"{name} gave up its lock")
                stop(locker)

    def test_no_key_reaches_the_window_focused_before_the_saver(self):
        for manager in (None, MutterX11):
            with self.subTest(window_manager=manager.name if manager else None):
                if manager:
                    self.use_session(self.make_session())
                    self.addCleanup(manager(self.x).close)
                tester = EventTester(self.x, self.next_log_name())
                self.addCleanup(tester.close)

                # Started by the watcher with nobody at the keyboard, as every saver is.
                watcher = self.start_kiv("--idle", str(IDLE))
                self.addCleanup(stop, watcher)
                saver = wait_for_saver(watcher, START_TIMEOUT)
                self.wait_for_scene()
                self.x.xdotool("key", "b")
                wait_until_gone(saver, EXIT_TIMEOUT)
                # Before the watcher starts the next one.
                watcher.send_signal(signal.SIGTERM)
                self.assertEqual(watcher.wait(timeout=EXIT_TIMEOUT), 0)
                self.assert_said_nothing(watcher)

                tester.assert_gets_keys_again(self)

    def test_kiv_as_the_picture_of_xsecurelocks_lock_leaves_it_every_key(self):
        kiv = os.path.abspath(self.kiv)
        lock = self.start_locker(["xsecurelock"], XSECURELOCK_SAVER=kiv)
        self.wait_for_scene()
        savers = sorted(procfs.on_display(self.x.display, kiv))
        self.assertTrue(savers)
        self.assertEqual(self.x.shown_top_level_windows("Kiv"), [], "kiv's own window shows")

        self.x.xdotool("key", "x")
        # The lock asks for the password: the key went to it.
        wait_until(lambda: procfs.on_display(self.x.display, "auth_x11"), START_TIMEOUT,
                   "the lock's password prompt")
        time.sleep(TAKEN_END)  # a key or a lost focus would have ended kiv by now
        self.assertEqual(sorted(procfs.on_display(self.x.display, kiv)), savers)
        self.assertIsNone(lock.poll(), "the lock ended")

        lock.terminate()
        lock.wait(timeout=EXIT_TIMEOUT)
        wait_until(lambda: not procfs.on_display(self.x.display, kiv), EXIT_TIMEOUT,
                   "kiv to end with the lock")


if __name__ == "__main__":
    unittest.main()
