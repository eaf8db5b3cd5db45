"""A real X11 window manager on the test's X server: mutter as GNOME on X runs it, with its
focus-stealing prevention, in a session bus and a home of its own."""

import shutil
import subprocess
import tempfile

from harness.sessionbus import SessionBus
from harness.xsession import stop, wait_until

READY_TIMEOUT = 60


class MutterX11:
    name = "mutter"

    def __init__(self, session):
        self.session = session
        self.server = None
        self.home = tempfile.mkdtemp(prefix="mutter-x11-home-", dir=session.shots_dir)
        self.bus = SessionBus(dict(session.env, HOME=self.home))
        env = dict(session.env, HOME=self.home, DBUS_SESSION_BUS_ADDRESS=self.bus.address)
        try:
            with open(f"{session.shots_dir}/mutter-x11.log", "wb") as log:
                self.server = subprocess.Popen(["mutter", "--x11", "--replace"], env=env,
                                               stdin=subprocess.DEVNULL, stdout=log,
                                               stderr=subprocess.STDOUT)
            wait_until(self._manages, READY_TIMEOUT, "mutter to manage the screen")
        except BaseException:
            self.close()
            raise

    def _manages(self):
        if self.server.poll() is not None:
            raise AssertionError(f"mutter ended with {self.server.returncode}")
        # Set once it has taken the screen over, as every EWMH window manager does.
        return "window id #" in self.session.run("xprop", "-root",
                                                 "_NET_SUPPORTING_WM_CHECK").stdout

    def close(self):
        if self.server:
            stop(self.server)
        self.bus.close()
        shutil.rmtree(self.home, ignore_errors=True)
