"""Real X11 window managers on the test's X server, each in a session bus and a home of its own:
mutter as GNOME on X runs it, KWin (with the focus stealing prevention a test asks for), openbox
and i3 (with the key bindings a test gives it)."""

import os
import shutil
import subprocess
import tempfile

from harness.sessionbus import SessionBus
from harness.xlib import HostWindow
from harness.xsession import stop, wait_until

READY_TIMEOUT = 60


class WindowManager:
    name = None
    argv = None

    def __init__(self, session):
        self.session = session
        self.server = None
        self.home = tempfile.mkdtemp(prefix=f"{self.name}-home-", dir=session.shots_dir)
        self.bus = SessionBus(dict(session.env, HOME=self.home))
        env = dict(session.env, HOME=self.home, XDG_CONFIG_HOME=self.config_dir(),
                   DBUS_SESSION_BUS_ADDRESS=self.bus.address)
        try:
            self.configure()
            with open(f"{session.shots_dir}/{self.name}.log", "wb") as log:
                self.server = subprocess.Popen(self.command(), env=env, stdin=subprocess.DEVNULL,
                                               stdout=log, stderr=subprocess.STDOUT)
            wait_until(self._manages, READY_TIMEOUT, f"{self.name} to manage the screen")
            wait_until(self._maps_a_window, READY_TIMEOUT, f"{self.name} to map windows")
        except BaseException:
            self.close()
            raise

    def config_dir(self):
        return os.path.join(self.home, ".config")

    def write_config(self, name, text):
        path = os.path.join(self.config_dir(), name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as file:
            file.write(text)
        return path

    def configure(self):
        """Writes the manager's configuration before it starts."""

    def command(self):
        return self.argv

    def _manages(self):
        if self.server.poll() is not None:
            raise AssertionError(f"{self.name} ended with {self.server.returncode}")
        # Set once it has taken the screen over, as every EWMH window manager does.
        return "window id #" in self.session.run("xprop", "-root",
                                                 "_NET_SUPPORTING_WM_CHECK").stdout

    def _maps_a_window(self):
        """Whether a window asked to be mapped now is: some managers (openbox) say that they
        manage the screen a moment before they map what is asked, and lose what comes then."""
        probe = HostWindow(self.session.display, 0, 0, 10, 10)
        try:
            return wait_until(lambda: "IsViewable" in self.session.run(
                "xwininfo", "-id", str(probe.id)).stdout, 2, "the probe window mapped")
        except AssertionError:
            return False
        finally:
            probe.destroy()
            probe.close()

    def close(self):
        if self.server:
            stop(self.server)
        self.bus.close()
        shutil.rmtree(self.home, ignore_errors=True)


class MutterX11(WindowManager):
    name = "mutter"
    argv = ["mutter", "--x11", "--replace"]


class KWinX11(WindowManager):
    """KWin without compositing, at a focus stealing prevention level (0 none ... 4 extreme;
    3 is "High", where a new window is put on top but not given the focus)."""
    name = "kwin_x11"
    focus_stealing_prevention = 1  # KWin's default

    def configure(self):
        self.write_config("kwinrc", "[Compositing]\nEnabled=false\n\n[Windows]\n"
                                    f"FocusStealingPreventionLevel={self.focus_stealing_prevention}\n")

    def command(self):
        return ["kwin_x11", "--replace"]


class KWinX11High(KWinX11):
    name = "kwin_x11-high"
    focus_stealing_prevention = 3


class Openbox(WindowManager):
    name = "openbox"
    argv = ["openbox"]


class I3(WindowManager):
    """i3 with the lines of `bindings` added to a minimal configuration."""
    name = "i3"

    def __init__(self, session, bindings=()):
        self.bindings = bindings
        super().__init__(session)

    def configure(self):
        self.config = self.write_config(
            "i3/config", "font pango:monospace 8\nfocus_follows_mouse no\n" +
            "".join(f"{line}\n" for line in self.bindings))

    def command(self):
        return ["i3", "-c", self.config]
