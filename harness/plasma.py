"""KDE Plasma 6, the real one, in a Debian 13 root that holds it (scripts/make-debian-root makes
one), run as that root's user on a test's X server with a wallpaper plugin chosen: the lock
screen's greeter, whose testing mode locks nothing, and the desktop's shell."""

import os
import signal

from harness import procfs
from harness.xsession import wait_until

GREETER = "/usr/lib/x86_64-linux-gnu/libexec/kscreenlocker_greet"
PLASMASHELL = "/usr/bin/plasmashell"
# Plasma's own scripting, once the shell answers on its bus: every desktop's wallpaper.
# plasmashell answers on the bus before it has made its desktops: a script run then would set
# nothing and still succeed, so it fails, and is run again, until there is a desktop to set.
SET_DESKTOP_WALLPAPER = ('if (desktops().length == 0) throw new Error("no desktop yet"); '
                         'desktops().forEach(function (desktop) {{ '
                         'desktop.wallpaperPlugin = "{plugin}"; }})')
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


class PlasmaProgram:
    """A program of Plasma on the session's display, in a session bus of its own; it may outlive
    the dbus-run-session it is started in, so it is found, and ended, by its own pid."""

    def __init__(self, session, root, log_name, argv, program, env=None):
        self.session = session
        self.program = program
        self.uid = root.uid
        self.wrapper = session.start(root.command(["dbus-run-session", "--", *argv]), log_name,
                                     env=env or root.env(session))
        self.pid = None
        wait_until(self._found, 60, f"{program} to start")

    def _found(self):
        for pid in procfs.on_display(self.session.display, self.program):
            if (procfs.read(pid, "comm") or "").strip() == os.path.basename(self.program)[:15]:
                self.pid = pid
        return self.pid is not None

    def threads(self):
        """The names of its threads."""
        names = (procfs.read(self.pid, f"task/{task}/comm")
                 for task in os.listdir(f"/proc/{self.pid}/task"))
        return [name.strip() for name in names if name]

    def windows(self):
        return self.session.windows(None, self.pid)

    def running(self):
        return procfs.is_running(self.pid)

    def close(self):
        """Ends the program, and then dbus-run-session ends the bus it started; then what the
        program left running on the display as the root's user (plasmashell leaves a helper
        waiting for its splash screen)."""
        if self.pid and self.running():
            os.kill(self.pid, signal.SIGKILL)
            wait_until(lambda: not self.running(), 10, f"{self.program} to end")
        self.wrapper.wait(timeout=10)
        for pid in procfs.on_display(self.session.display, ""):
            try:
                if os.stat(f"/proc/{pid}").st_uid == self.uid:
                    os.kill(pid, signal.SIGKILL)
            except procfs.GONE:
                pass


class Greeter(PlasmaProgram):
    def __init__(self, session, root, log_name, env=None):
        super().__init__(session, root, log_name, [GREETER, "--testing"], GREETER, env)


class PlasmaShell(PlasmaProgram):
    """plasmashell, its desktops' wallpaper set, once it answers, with Plasma's own scripting."""

    def __init__(self, session, root, log_name, plugin):
        script = SET_DESKTOP_WALLPAPER.format(plugin=plugin)
        set_wallpaper = ('until dbus-send --session --print-reply --dest=org.kde.plasmashell '
                         '/PlasmaShell org.kde.PlasmaShell.evaluateScript "string:$0"; '
                         'do sleep 1; done')
        shell = ["/bin/sh", "-c", f"{PLASMASHELL} --no-respawn & {set_wallpaper}; wait", script]
        super().__init__(session, root, log_name, shell, PLASMASHELL)
