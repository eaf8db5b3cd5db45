"""A saver nobody sees under Wayland compositors and desktops: under a weston that sleeps, as
when it turns its outputs off, it takes next to no processor time and goes on once weston wakes.
The desktop's own blank or lock ends it: GNOME Shell's shield (a stand-in, as nested mutter has
none), KDE's lock (kwin's own) and logind's lock hint (a stand-in); and the idle watcher starts
no saver under the shield, but does after the user's return."""

import signal
import subprocess
import time
import unittest

from harness.cpu import assert_rests_while_unseen
from harness.desktop import LockingKWin, Mutter
from harness.idlewatch import children, wait_for_saver, wait_until_gone
from harness.kivtest import EXIT_TIMEOUT, START_TIMEOUT, KivTestCase
from harness.standins import LogindSession, StandIn
from harness.weston import Weston
from harness.xsession import wait_until

WESTON_SLEEPS_AFTER = 8
# How long a saver with nothing new to show may take to learn that the compositor has gone
# quiet: a frame asked for once a second, and Qt's 100 ms wait for its callback.
LEARNS_OF_SILENCE = 2
IDLE = 2
# The README's promise: the saver is gone within a second of the lock.
ENDS_WITHIN = 1.0


class UnseenDesktopTest(KivTestCase):
    def test_a_sleeping_wayland_compositor_costs_nothing_until_it_wakes(self):
        weston = Weston(self.x, "wl-sleepy", sleep_after=WESTON_SLEEPS_AFTER)
        self.addCleanup(weston.close)
        program = self.start_kiv("/s", env=weston.env)
        self.addCleanup(program.kill)
        self.wait_for_scene()

        def asleep():
            wait_until(lambda: self.x.screenshot().is_black(), WESTON_SLEEPS_AFTER + 15,
                       "weston to sleep")

        def woken():
            self.x.xdotool("key", "shift")  # weston's, which it wakes on
            self.wait_for_scene()

        assert_rests_while_unseen(self, program.pid, asleep, woken, settle=LEARNS_OF_SILENCE)
        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(program)

    def test_the_desktops_blank_or_lock_ends_the_saver(self):
        def shield(desktop):
            gnome = StandIn(self, "shield", desktop.env, "false")
            return lambda: gnome.set("true")

        def kwin_lock(desktop):
            return lambda: subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.ScreenSaver",
                 "/ScreenSaver", "org.freedesktop.ScreenSaver.Lock"],
                env=desktop.env, check=True, capture_output=True, timeout=EXIT_TIMEOUT)

        def logind_lock(session):
            return lambda: session.logind.set("LockedHint true")

        for kind, lock in ((Mutter, shield), (LockingKWin, kwin_lock),
                           (lambda x: LogindSession(self, x), logind_lock)):
            desktop = kind(self.x)
            with self.subTest(desktop=desktop.name):
                self.addCleanup(desktop.close)
                locks = lock(desktop)
                program = self.start_kiv("/s", env=desktop.env)
                self.addCleanup(program.kill)
                self.wait_for_scene()
                locks()
                locked = time.monotonic()
                program.wait(timeout=EXIT_TIMEOUT)
                self.assertLess(time.monotonic() - locked, ENDS_WITHIN)
                self.assert_ends_with_zero(program)
                self.assert_said_nothing(program)
                desktop.close()

    def test_the_watcher_starts_no_saver_under_the_shield_but_after_the_return(self):
        desktop = Mutter(self.x)
        self.addCleanup(desktop.close)
        shield = StandIn(self, "shield", desktop.env, "true")
        watcher = self.start_kiv("--idle", str(IDLE), env=desktop.env)
        self.addCleanup(watcher.send_signal, signal.SIGTERM)
        time.sleep(3 * IDLE)
        self.assertEqual(children(watcher.pid), [])
        shield.set("false")
        self.x.xdotool("key", "shift")
        returned = time.monotonic()
        saver = wait_for_saver(watcher, START_TIMEOUT)
        self.assertGreaterEqual(time.monotonic() - returned, IDLE - 0.5)
        self.wait_for_scene()
        # Up again over the watcher's saver: the saver gives way.
        shield.set("true")
        wait_until_gone(saver, EXIT_TIMEOUT)
        self.assertIsNone(watcher.poll())
        self.assert_said_nothing(watcher)


if __name__ == "__main__":
    unittest.main()
