"""A saver nobody sees on X: on a screen that the X server's own saver or GNOME's power saving
(a stand-in for mutter's) has darkened it takes next to no processor time, and goes on once the
screen shows again; input still ends it at once. The idle watcher starts no saver for a session
that logind (a stand-in) says is in the background, but does once it is the active one again."""

import signal
import time
import unittest

from harness.cpu import SETTLE, assert_rests_while_unseen
from harness.idlewatch import children, wait_for_saver
from harness.kivtest import START_TIMEOUT, KivTestCase
from harness.sessionbus import SessionBus
from harness.standins import LogindSession, StandIn

IDLE = 2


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
