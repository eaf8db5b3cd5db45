"""`kiv --idle SECONDS` on an X server: the saver after that long without input, again after
each return, postponed by a reset of the server's idle timer; one watcher per display; its
signals; and the arguments and sessions it refuses."""

import os
import signal
import subprocess
import time
import unittest

from harness.copies import copy_for_test
from harness.idlewatch import children, wait_for_saver, wait_until_gone, wakeups
from harness.kivtest import EXIT_TIMEOUT, START_TIMEOUT, KivTestCase
from harness.weston import Weston
from harness.xsession import wait_until

IDLE = 2


class IdleWatcherTest(KivTestCase):
    def start_watcher(self, seconds=IDLE):
        watcher = self.start_kiv("--idle", str(seconds))
        self.addCleanup(self._end, watcher)
        return watcher

    def _end(self, watcher):
        if watcher.poll() is None:
            watcher.send_signal(signal.SIGTERM)
            watcher.wait(timeout=EXIT_TIMEOUT)

    def test_a_bad_idle_time_gets_one_line_of_usage_and_status_2(self):
        for args in ([], ["ten"], ["0"], ["-5"], ["+5"], ["2.5"], ["86401"], ["99999999999999"],
                     ["5", "more"]):
            with self.subTest(args=args):
                result = subprocess.run([self.kiv, "--idle", *args], env=self.x.env,
                                        capture_output=True, text=True, timeout=EXIT_TIMEOUT)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")
                self.assertRegex(result.stderr, r"^usage: kiv --idle SECONDS \(.*86400\)\n$")

    def test_without_any_idle_time_it_says_what_it_looked_for(self):
        env = {name: value for name, value in self.x.env.items()
               if name not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                               "XDG_SESSION_TYPE")}
        result = subprocess.run([self.kiv, "--idle", "5"], env=env, capture_output=True,
                                text=True, timeout=EXIT_TIMEOUT)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.count("\n"), 1)
        for looked_for in ("D-Bus session bus", "Wayland compositor", "X display"):
            self.assertIn(looked_for, result.stderr)
        self.assert_no_lock_left()

    def test_the_saver_comes_after_the_idle_time_and_again_after_each_return(self):
        watcher = self.start_watcher()
        first = wait_for_saver(watcher, START_TIMEOUT)
        self.wait_for_scene()
        self.x.xdotool("key", "x")
        wait_until_gone(first, EXIT_TIMEOUT)
        self.assertIsNone(watcher.poll())
        returned = time.monotonic()
        second = wait_for_saver(watcher, START_TIMEOUT)
        self.assertGreaterEqual(time.monotonic() - returned, IDLE - 0.5)
        self.assertNotEqual(first, second)
        self.wait_for_scene()
        self.assert_said_nothing(watcher)

    def test_a_reset_of_the_servers_idle_timer_postpones_it(self):
        self.x.xdotool("mousemove", "10", "10")
        watcher = self.start_watcher()
        resets_end = time.monotonic() + 3 * IDLE
        while time.monotonic() < resets_end:
            self.x.run("xset", "s", "reset")  # what xdg-screensaver reset does
            self.assertEqual(children(watcher.pid), [])
            time.sleep(0.5)
        wait_for_saver(watcher, START_TIMEOUT)

    def test_a_signal_ends_the_watcher_and_its_saver_with_status_0(self):
        for sent in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=sent.name):
                watcher = self.start_watcher()
                saver = wait_for_saver(watcher, START_TIMEOUT)
                self.wait_for_scene()
                watcher.send_signal(sent)
                self.assertEqual(watcher.wait(timeout=EXIT_TIMEOUT), 0)
                wait_until_gone(saver, EXIT_TIMEOUT)
                self.assertTrue(self.shot(f"after-{sent.name}").is_black())
                self.assert_no_lock_left()

    def test_a_second_watcher_for_the_display_ends_at_once(self):
        first = self.start_watcher(600)
        time.sleep(1)
        second = subprocess.run([self.kiv, "--idle", "600"], env=self.x.env,
                                capture_output=True, text=True, timeout=EXIT_TIMEOUT)
        self.assertEqual(second.returncode, 0)
        self.assertIn("idle watcher runs for this display already", second.stderr)
        self.assertIsNone(first.poll())

    def test_in_an_x_session_it_watches_the_display_its_saver_draws_on(self):
        # A compositor nested in the X session and named in WAYLAND_DISPLAY, which offers no
        # idle time: the saver draws on X, and so X's idle time is the one watched.
        weston = Weston(self.x, "wl-nested", headless=True)
        self.addCleanup(weston.close)
        env = dict(self.x.env, WAYLAND_DISPLAY="wl-nested")
        env.pop("QT_QPA_PLATFORM")
        watcher = self.start_kiv("--idle", str(IDLE), env=env)
        self.addCleanup(self._end, watcher)
        wait_for_saver(watcher, START_TIMEOUT)
        self.wait_for_scene()
        self.assert_said_nothing(watcher)

    def test_a_saver_that_cannot_start_is_said_in_one_line(self):
        # The program removed while its watcher runs, as a purge of its package does.
        program = copy_for_test(self, self.kiv, "kiv-removed-", "kiv")
        self.x.xdotool("mousemove", "10", "10")  # the idle time counts from now
        watcher = self.x.start([program, "--idle", str(IDLE)], self.next_log_name())
        self.addCleanup(self._end, watcher)
        runtime = self.x.env["XDG_RUNTIME_DIR"]
        wait_until(lambda: any(name.startswith("kiv-idle") for name in os.listdir(runtime)),
                   START_TIMEOUT, "the watcher's lock")
        os.remove(program)

        def said():
            with open(watcher.log_path, encoding="utf-8") as log:
                return log.read()
        line = wait_until(said, START_TIMEOUT + IDLE, "a line from the watcher")
        self.assertRegex(line, rf"^kiv: cannot start the saver {program}: .+\n$")
        self.assertIsNone(watcher.poll())
        self.assertEqual(children(watcher.pid), [])

    def test_waiting_it_sleeps(self):
        """No busy waiting, and no wake-ups while the idle time is far off."""
        watcher = self.start_watcher(600)
        time.sleep(2)  # settled
        before = wakeups(watcher.pid)
        time.sleep(5)
        self.assertLessEqual(wakeups(watcher.pid) - before, 2)
        self.assertEqual(children(watcher.pid), [])


if __name__ == "__main__":
    unittest.main()
