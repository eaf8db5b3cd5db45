"""A saver nobody sees: on a screen that the X server's own saver or GNOME's power saving has
darkened, and under a weston that sleeps as when it turns its outputs off, it takes next to no
processor time, and goes on once the screen shows again; input still ends it at once. The
desktop's own blank or lock ends it, GNOME Shell's shield (a stand-in, as nested mutter has none),
KDE's lock (kwin's own) and logind's lock hint (a stand-in); and the idle watcher starts no saver
under the shield or for a session in the background, but does after the user's return."""

import signal
import subprocess
import time
import unittest

from harness.cpu import share_of_a_core
from harness.desktop import LockingKWin, Mutter
from harness.idlewatch import children, wait_for_saver, wait_until_gone
from harness.kivtest import EXIT_TIMEOUT, START_TIMEOUT, KivTestCase
from harness.sessionbus import SessionBus
from harness.standins import LogindSession, StandIn
from harness.weston import Weston
from harness.xsession import wait_until

MEASURE = 3  # seconds of processor time read
UNSEEN_AT_MOST = 0.01  # of a core
RUNNING_AT_LEAST = 0.1  # of a core: a saver that is seen never waits
SETTLE = 0.5  # for the saver to learn of a change
WESTON_SLEEPS_AFTER = 8
IDLE = 2


class UnseenSaverTest(KivTestCase):
    def assert_rests_while_unseen(self, program, darken, lighten):
        """The saver's share of a core shown, unseen and shown again."""
        shown = share_of_a_core(program.pid, MEASURE)
        darken()
        time.sleep(SETTLE)
        unseen = share_of_a_core(program.pid, MEASURE)
        lighten()
        time.sleep(SETTLE)
        again = share_of_a_core(program.pid, MEASURE)
        print(f"share of a core: shown {shown:.1%}, unseen {unseen:.1%}, again {again:.1%}")
        self.assertGreater(shown, RUNNING_AT_LEAST)
        self.assertLessEqual(unseen, UNSEEN_AT_MOST)
        self.assertGreater(again, RUNNING_AT_LEAST)

    def test_a_screen_darkened_costs_nothing_until_it_shows_again(self):
        bus = SessionBus(self.x.env)
        self.addCleanup(bus.close)
        env = dict(self.x.env, DBUS_SESSION_BUS_ADDRESS=bus.address)

        def power_saving():
            gnome = StandIn(self, "power", env, "0")
            return lambda: gnome.set(3), lambda: gnome.set(0)

        def x_server_saver():
            return (lambda: self.x.run("xset", "s", "activate"),
                    lambda: self.x.run("xset", "s", "reset"))

        for name, darkness in (("the X server's own screen saver", x_server_saver),
                               ("GNOME's power saving", power_saving)):
            with self.subTest(darkened_by=name):
                darken, lighten = darkness()
                program = self.start_kiv("/s", env=env)
                self.addCleanup(program.kill)
                self.wait_for_saver(program)
                self.assert_rests_while_unseen(program, darken, lighten)
                darken()
                time.sleep(SETTLE)
                self.x.xdotool("key", "x")
                self.assert_ends_with_zero(program)
                self.assert_said_nothing(program)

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

        self.assert_rests_while_unseen(program, asleep, woken)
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
                locked = time.monotonic()
                locks()
                self.assert_ends_with_zero(program)
                print(f"{desktop.name}: ended {time.monotonic() - locked:.2f} s after the lock")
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

    def test_the_watcher_starts_no_saver_for_a_session_in_the_background(self):
        session = LogindSession(self, self.x)
        self.addCleanup(session.close)
        session.logind.set("Active false")
        watcher = self.start_kiv("--idle", str(IDLE), env=session.env)
        self.addCleanup(watcher.send_signal, signal.SIGTERM)
        time.sleep(3 * IDLE)
        self.assertEqual(children(watcher.pid), [])
        session.logind.set("Active true")
        self.x.xdotool("key", "shift")
        wait_for_saver(watcher, START_TIMEOUT)
        self.assert_said_nothing(watcher)


if __name__ == "__main__":
    unittest.main()
