"""Screen lockers and the saver on X: a locker started over the saver takes the screen and ends
it at once; the saver started with nobody at the keyboard still gets the keys, never the window
that had them; and kiv as the picture of xsecurelock's lock, which keeps every key."""

import os
import re
import signal
import time
import unittest

from harness import procfs
from harness.idlewatch import wait_for_saver, wait_until_gone
from harness.kivtest import EXIT_TIMEOUT, START_TIMEOUT, KivTestCase
from harness.windowmanager import MutterX11
from harness.xsession import stop, wait_until

LOCKERS = (("i3lock", ["i3lock", "-n"]), ("xsecurelock", ["xsecurelock"]))
TAKEN_END = 1.0  # how soon the saver ends once a window not its own has the keyboard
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

    def start_event_tester(self):
        """xev's window, clicked and given the keyboard focus, and its log."""
        xev = self.x.start(["xev", "-event", "keyboard", "-event", "button"],
                           f"{self.next_log_name()}-xev")
        self.addCleanup(stop, xev)
        windows = wait_until(lambda: self.x.run("xdotool", "search", "--onlyvisible", "--name",
                                                "Event Tester").stdout.split(),
                             START_TIMEOUT, "xev's window")
        self.assertEqual(len(windows), 1, f"xev's windows: {windows}")
        x, y, width, height = self.x.geometry(windows[0])
        self.move_mouse(x + width // 2, y + height // 2)
        self.x.xdotool("click", "1")
        # Without a window manager a click focuses nothing.
        self.x.xdotool("windowfocus", "--sync", windows[0])
        return windows[0], xev.log_path

    @staticmethod
    def presses(log_path):
        """The keys (keysym names) and the buttons pressed in xev's window, in order."""
        with open(log_path, encoding="utf-8", errors="replace") as log:
            text = log.read()
        return (re.findall(r"^KeyPress event.*\n.*\n.*\(keysym 0x[0-9a-f]+, (\w+)\)", text,
                           re.MULTILINE),
                re.findall(r"^ButtonPress event.*\n.*\n.* button (\d+),", text, re.MULTILINE))

    def test_no_key_reaches_the_window_focused_before_the_saver(self):
        for manager in (None, MutterX11):
            with self.subTest(window_manager=manager.name if manager else None):
                if manager:
                    self.use_session(self.make_session())
                    self.addCleanup(manager(self.x).close)
                window, log = self.start_event_tester()
                self.x.xdotool("key", "a")
                # What reached xev before the saver: so that it shows input that does reach it.
                wait_until(lambda: self.presses(log) == (["a"], ["1"]), START_TIMEOUT,
                           "xev to see the click and the key")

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

                # A key that xev sees after any that reached it while the saver ran.
                self.x.xdotool("windowfocus", "--sync", window)
                self.x.xdotool("key", "z")
                wait_until(lambda: "z" in self.presses(log)[0], START_TIMEOUT,
                           "xev to see the key typed after the saver")
                self.assertEqual(self.presses(log), (["a", "z"], ["1"]))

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
