"""A private D-Bus session bus for one test, which a nested desktop compositor and the programs
under test share, as they would in a real session."""

import subprocess

from harness.xsession import stop, wait_until

READY_TIMEOUT = 30


class SessionBus:
    def __init__(self, env):
        self.daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, text=True)
        self.address = self.daemon.stdout.readline().strip()
        if not self.address:
            self.close()
            raise AssertionError("dbus-daemon gave no address")

    def has_name(self, name):
        """Whether a program owns the bus name now."""
        result = subprocess.run(
            ["gdbus", "call", "--address", self.address, "--dest", "org.freedesktop.DBus",
             "--object-path", "/org/freedesktop/DBus",
             "--method", "org.freedesktop.DBus.NameHasOwner", name],
            capture_output=True, text=True, timeout=30)
        return result.stdout.strip() == "(true,)"

    def wait_for_name(self, name):
        wait_until(lambda: self.has_name(name), READY_TIMEOUT, f"{name} on the session bus")

    def close(self):
        stop(self.daemon)
        self.daemon.stdout.close()
