"""Plasma 6's lock-screen greeter, the real one, in a Debian 13 root that holds it
(scripts/make-greeter-root makes one), run as that root's user on a test's X server with a
wallpaper plugin chosen. Its testing mode locks nothing and unlocks with no password."""

import os
import signal

from harness import procfs
from harness.xsession import wait_until

GREETER = "/usr/lib/x86_64-linux-gnu/libexec/kscreenlocker_greet"
KIV_WALLPAPER = "io.github.kiv_developers.kiv"


def choose_wallpaper(root, plugin):
    """The greeter's wallpaper for the root's user, as System Settings would save it."""
    config = root.host_path(f"/home/{root.user}/.config")
    os.makedirs(config, exist_ok=True)
    path = os.path.join(config, "kscreenlockerrc")
    with open(path, "w") as file:
        file.write(f"[Greeter]\nWallpaperPlugin={plugin}\n")
    for folder in (config, path):
        os.chown(folder, root.uid, root.uid)


class Greeter:
    """The greeter on the session's display; it outlives the dbus-run-session it is started in,
    so it is found, and ended, by its own pid."""

    def __init__(self, session, root, log_name, env=None):
        self.session = session
        argv = root.command(["dbus-run-session", "--", GREETER, "--testing"])
        self.wrapper = session.start(argv, log_name, env=env or root.env(session))
        self.pid = None
        wait_until(self._found, 60, "the greeter to start")

    def _found(self):
        for pid in procfs.on_display(self.session.display, GREETER):
            if (procfs.read(pid, "comm") or "").startswith("kscreenlocker"):
                self.pid = pid
        return self.pid is not None

    def windows(self):
        return self.session.windows(None, self.pid)

    def running(self):
        return procfs.is_running(self.pid)

    def close(self):
        """Ends the greeter, and then dbus-run-session ends the bus it started."""
        if self.pid and self.running():
            os.kill(self.pid, signal.SIGKILL)
            wait_until(lambda: not self.running(), 10, "the greeter to end")
        self.wrapper.wait(timeout=10)
