"""The desktop services of harness/desktop_standin.py, run for a test: GNOME Shell's shield, the
freedesktop screen saver, mutter's power saving and logind, each a stand-in for what a nested
compositor or a test machine lacks."""

import os
import subprocess

from harness.sessionbus import SessionBus

SCRIPT = os.path.join(os.path.dirname(__file__), "desktop_standin.py")


class LogindSession:
    """The test's X session as logind's session c1, whose logind is a stand-in on a bus of its
    own in place of the system bus. With service_started, kiv runs as a program of the user's
    service manager does: no XDG_SESSION_ID, and a process of no session."""
    name = "logind"

    def __init__(self, test, session, service_started=False):
        self.bus = SessionBus(session.env)
        self.logind = StandIn(test, "logind", dict(session.env,
                                                   DBUS_SESSION_BUS_ADDRESS=self.bus.address),
                              "no-session-for-pid" if service_started else None)
        self.env = dict(session.env, DBUS_SYSTEM_BUS_ADDRESS=self.bus.address)
        if not service_started:
            self.env["XDG_SESSION_ID"] = "c1"
        else:
            self.env.pop("XDG_SESSION_ID", None)

    def close(self):
        self.logind.close()
        self.bus.close()


class StandIn:
    """A desktop service of harness/desktop_standin.py on the bus of `env`."""

    def __init__(self, test, kind, env, initial=None):
        argv = ["/usr/bin/python3", SCRIPT, kind]
        self.process = subprocess.Popen(argv + ([initial] if initial else []), env=env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        test.addCleanup(self.close)
        test.assertEqual(self.process.stdout.readline().strip(), "ready")

    def set(self, state):
        self.process.stdin.write(f"{state}\n")
        self.process.stdin.flush()
        assert self.process.stdout.readline().strip() == "done"

    def asked(self):
        """How often a client has asked for the service's state: one that asks listens."""
        self.process.stdin.write("asked\n")
        self.process.stdin.flush()
        return int(self.process.stdout.readline().split()[1])

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()
        self.process.stdin.close()
        self.process.stdout.close()
