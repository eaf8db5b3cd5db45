"""GNOME's and KDE's compositors, mutter and kwin_wayland, nested in the test's Xvfb, each in a
session bus of its own: one X window per output, so that xdotool's input on the Xvfb reaches the
Wayland client under the pointer and an X screenshot shows what the compositor shows. mutter
draws the pointer into its picture; kwin sets it as the X cursor of its windows, where XFixes
reads it."""

import os
import shutil
import socket
import subprocess
import tempfile

from harness.picture import WHITE
from harness.sessionbus import SessionBus
from harness.xlib import Probe
from harness.xsession import stop, wait_until

READY_TIMEOUT = 60


class NestedDesktop:
    """The parts both compositors share; a subclass gives the command and what it serves."""
    name = None

    def __init__(self, session, outputs=1):
        self.session = session
        self.outputs = outputs
        self.home = tempfile.mkdtemp(prefix=f"{self.name}-home-", dir=session.shots_dir)
        self.runtime = session.env["XDG_RUNTIME_DIR"]
        self.bus = SessionBus(dict(session.env, HOME=self.home))
        self.socket_name = f"wl-{self.name}"
        env = dict(session.env, HOME=self.home, DBUS_SESSION_BUS_ADDRESS=self.bus.address)
        env.pop("WAYLAND_DISPLAY", None)
        log = os.path.join(session.shots_dir, f"{self.name}.log")
        try:
            with open(log, "wb") as output:
                self.server = subprocess.Popen(self.command(), env=self.environment(env),
                                               stdin=subprocess.DEVNULL, stdout=output,
                                               stderr=subprocess.STDOUT)
            wait_until(self._answers, READY_TIMEOUT, f"{self.name} at {self.socket_name}")
            self.ready()
        except BaseException:
            self.close()
            raise
        # A pure Wayland session of this desktop: nothing that would lead a client to X.
        self.env = dict(env, WAYLAND_DISPLAY=self.socket_name, XDG_SESSION_TYPE="wayland")
        for variable in ("DISPLAY", "QT_QPA_PLATFORM"):
            self.env.pop(variable, None)

    def command(self):
        raise NotImplementedError

    def environment(self, env):
        return env

    def ready(self):
        """Waits for whatever the compositor serves beyond its socket."""

    def pointer_shows(self, x, y):
        """Whether the pointer, now at (x, y), shows on screen."""
        raise NotImplementedError

    def _answers(self):
        if self.server.poll() is not None:
            raise AssertionError(f"{self.name} ended with {self.server.returncode}")
        with socket.socket(socket.AF_UNIX) as client:
            try:
                client.connect(os.path.join(self.runtime, self.socket_name))
                return True
            except OSError:
                return False

    def close(self):
        if hasattr(self, "server"):
            stop(self.server)
        self.bus.close()
        shutil.rmtree(self.home, ignore_errors=True)


class Mutter(NestedDesktop):
    """GNOME's compositor, with its idle monitor on the bus. It offers no Wayland idle
    protocol, and nested there is no GNOME session manager."""
    name = "mutter"

    def command(self):
        return ["mutter", "--nested", "--wayland", "--no-x11",
                f"--wayland-display={self.socket_name}"]

    def environment(self, env):
        width, height = self.session.size_at_start
        return dict(env, MUTTER_DEBUG_NUM_DUMMY_MONITORS=str(self.outputs),
                    MUTTER_DEBUG_DUMMY_MODE_SPECS=f"{width // self.outputs}x{height}")

    def ready(self):
        self.bus.wait_for_name("org.gnome.Mutter.IdleMonitor")

    def pointer_shows(self, x, y):
        """The arrow's white body, about and below its tip: 20 pixels."""
        picture = self.session.screenshot()
        arrow = [picture.pixel(x + dx, y + dy) for dx in range(-2, 14) for dy in range(-2, 20)]
        return arrow.count(WHITE) >= 10


class KWin(NestedDesktop):
    """KDE's compositor, which serves ext-idle-notify-v1. The packaged binary carries a file
    capability that a container cannot grant; a copy of it has none and runs."""
    name = "kwin"
    scale = 1  # device pixels to a logical one: the session's screen is in device pixels

    def command(self):
        binary = os.path.join(self.home, "kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), binary)
        width, height = (round(side / self.scale) for side in self.session.size_at_start)
        scaled = ["--scale", str(self.scale)] if self.scale != 1 else []
        return [binary, "--x11-display", self.session.display,
                "--width", str(width // self.outputs), "--height", str(height), *scaled,
                "--output-count", str(self.outputs), "--socket", self.socket_name,
                "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities"]

    def ready(self):
        # Its outputs' windows all open at (0, 0): side by side, as the outputs are laid out.
        width = self.session.size_at_start[0] // self.outputs
        windows = wait_until(lambda: self._output_windows(), READY_TIMEOUT, "kwin's windows")
        for index, window in enumerate(windows):
            self.session.xdotool("windowmove", window, str(index * width), "0")

    def pointer_shows(self, x, y):
        probe = Probe(self.session.display)
        try:
            return not probe.pointer_is_blank()
        finally:
            probe.close()

    def _output_windows(self):
        found = self.session.run("xdotool", "search", "--onlyvisible", "--pid",
                                 str(self.server.pid)).stdout.split()
        return sorted(found) if len(found) >= self.outputs else None


class ScaledKWin(KWin):
    """kwin_wayland at 150 %, which it serves through wp_fractional_scale_v1 and wp_viewporter
    (wl_output.scale says 2); the session's screen is its device pixels."""
    scale = 1.5


class LockingKWin(KWin):
    """kwin_wayland with its own screen locker, which org.freedesktop.ScreenSaver.Lock starts;
    its unlock screen cannot unlock without logind, so the test ends the compositor instead."""

    def command(self):
        return [part for part in super().command() if part != "--no-lockscreen"]
