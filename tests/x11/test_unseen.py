"""A saver nobody sees on X: on a screen that the X server's own saver or GNOME's power saving
(a stand-in for mutter's) has darkened it takes next to no processor time, and goes on once the
screen shows again; input still ends it at once. logind's word (a stand-in), for a Kiv that the
user's service manager started and so belongs to no session: a request to lock the session, or
the session going to the background, ends a running saver; and the idle watcher starts none in
either case until the user is back."""

import signal
import time
import unittest

from harness.cpu import SETTLE, assert_rests_while_unseen
from harness.idlewatch import children, wait_for_saver
from harness.kivtest import EXIT_TIMEOUT, START_TIMEOUT, KivTestCase
from harness.sessionbus import SessionBus
from harness.standins import LogindSession, StandIn
from harness.xsession import wait_until

IDLE = 2
# The README's promise: the saver is gone within a second of the lock.
ENDS_WITHIN = 1.0
# logind's two words that take the screen from the user: a request and a state.
LOGIND_TAKES = (("Lock", "Lock", None), ("Active false", "Active false", "Active true"))


class UnseenSaverTest(KivTestCase):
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
                assert_rests_while_unseen(self, program.pid, darken, lighten)
                darken()
                time.sleep(SETTLE)
                self.x.xdotool("key", "x")
                self.assert_ends_with_zero(program)
                self.assert_said_nothing(program)

    def test_logind_ends_a_running_saver_of_a_session_found_by_auto(self):
        for name, takes, _ in LOGIND_TAKES:
            with self.subTest(logind=name):
                session = LogindSession(self, self.x, service_started=True)
                self.addCleanup(session.close)
                program = self.start_kiv("/s", env=session.env)
                self.addCleanup(program.kill)
                self.wait_for_saver(program)
                taken = time.monotonic()
                session.logind.set(takes)
                program.wait(timeout=EXIT_TIMEOUT)
                self.assertLess(time.monotonic() - taken, ENDS_WITHIN)
                self.assert_ends_with_zero(program)
                self.assert_said_nothing(program)
                session.close()

    def test_the_watcher_starts_no_saver_while_logind_takes_the_session(self):
        for name, takes, gives_back in LOGIND_TAKES:
            with self.subTest(logind=name):
                session = LogindSession(self, self.x, service_started=True)
                self.addCleanup(session.close)
                watcher = self.start_kiv("--idle", str(IDLE), env=session.env)
                self.addCleanup(watcher.send_signal, signal.SIGTERM)
                # Its lock (LockedHint) and Active asked for: it hears the session from now on.
                wait_until(lambda: session.logind.asked() >= 2, START_TIMEOUT,
                           "the watcher to ask logind")
                self.x.xdotool("key", "shift")
                session.logind.set(takes)
                time.sleep(3 * IDLE)
                self.assertEqual(children(watcher.pid), [])
                if gives_back:
                    session.logind.set(gives_back)
                self.x.xdotool("key", "shift")
                wait_for_saver(watcher, START_TIMEOUT)
                self.assert_said_nothing(watcher)
                watcher.send_signal(signal.SIGTERM)  # one watcher per display
                self.assertEqual(watcher.wait(timeout=EXIT_TIMEOUT), 0)
                session.close()


if __name__ == "__main__":
    unittest.main()
