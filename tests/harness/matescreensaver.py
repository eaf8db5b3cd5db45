"""The real MATE screen saver daemon on a test's private X server, in a D-Bus session of its own,
showing one theme. Like the xscreensaver daemon it runs as the unprivileged test user when the
tests run as root, and the hacks it starts are found the same way."""

import os
import subprocess
import tempfile

from testuser import NAME as USER, TestUser
from xscreensaver import XScreenSaverDaemon
from xsession import wait_until

READY_TIMEOUT = 30

# The bus address is left in a file, so that mate-screensaver-command can reach the daemon.
_SESSION_SCRIPT = """\
echo "$DBUS_SESSION_BUS_ADDRESS" >bus.tmp && mv bus.tmp bus &&
gsettings set org.mate.screensaver themes "['$1']" &&
gsettings set org.mate.screensaver mode single &&
gsettings set org.mate.screensaver lock-enabled false &&
exec mate-screensaver --no-daemon --debug
"""


class MateScreenSaverDaemon(XScreenSaverDaemon):
    def __init__(self, session, theme, workdir, log_name="mate-screensaver"):
        """theme is the theme's name: screensavers-NAME for NAME.desktop."""
        self._user = TestUser()
        self.home = tempfile.mkdtemp(prefix="mate-screensaver-home-", dir=workdir)
        self.daemon = None
        try:
            runtime = os.path.join(self.home, "runtime")
            os.mkdir(runtime, 0o700)
            self._user.own(self.home, runtime)
            self.env = dict(session.env, HOME=self.home, XDG_RUNTIME_DIR=runtime)
            for name in ("XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS"):
                self.env.pop(name, None)
            if self._user.entry:
                self.env.update(self._user.environment())
                session.run("xhost", f"+si:localuser:{USER}")
            with open(os.path.join(session.shots_dir, log_name + ".log"), "wb") as log:
                self.daemon = subprocess.Popen(
                    ["dbus-run-session", "--", "sh", "-c", _SESSION_SCRIPT, "sh", theme],
                    env=self.env, cwd=self.home, stdout=log, stderr=subprocess.STDOUT,
                    start_new_session=True, **self._user.identity())
            bus = os.path.join(self.home, "bus")
            wait_until(lambda: os.path.exists(bus) or self.daemon.poll() is not None,
                       READY_TIMEOUT, "the D-Bus session")
            if os.path.exists(bus):
                with open(bus) as address:
                    self.env["DBUS_SESSION_BUS_ADDRESS"] = address.read().strip()
            wait_until(self._answers, READY_TIMEOUT, "the MATE screen saver to answer")
            if self.daemon.poll() is not None:
                raise RuntimeError(f"mate-screensaver ended with {self.daemon.returncode}; "
                                   f"see {log_name}.log")
        except BaseException:
            self.close()
            raise

    def command(self, *args):
        """Runs mate-screensaver-command with args, as the daemon's user."""
        return subprocess.run(["mate-screensaver-command", *args], env=self.env, cwd=self.home,
                              capture_output=True, text=True, timeout=30, **self._user.identity())

    def _answers(self):
        return self.daemon.poll() is not None or self.command("--query").returncode == 0

    def activate(self):
        self._tell("--activate")

    def deactivate(self):
        self._tell("--deactivate")

    def close(self):
        if self.daemon is not None and self.daemon.poll() is None:
            self.command("--exit")
            try:
                self.daemon.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass
        super().close()
