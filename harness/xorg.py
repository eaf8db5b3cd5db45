"""A private Xorg server with the dummy video driver: an XSession whose screen has real RandR
outputs, for tests of several monitors and of a change of resolution. Needs root."""

import os
import re
import shutil

from harness.xsession import XSession, wait_until

PRIMARY, SECOND = "DUMMY0", "DUMMY1"
SECOND_MODE = (1024, 768)

# Everything a stock Xorg would find by itself is shut out: input devices (hot-plugged ones are
# ignored, so the server never opens the user's keyboard or mouse; xdotool still works through
# XTEST), GPUs, power management and VT switches. The wide sync ranges let the dummy outputs take
# any common mode; Virtual is the largest screen that xrandr may grow to.
CONFIG = """\
Section "ServerFlags"
    Option "AutoAddGPU" "false"
    Option "AutoBindGPU" "false"
    Option "DontVTSwitch" "true"
    Option "NoPM" "true"
EndSection

Section "InputClass"
    Identifier "ignore every device"
    Option "Ignore" "true"
EndSection

Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection

Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
EndSection

Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 4096 2160
    EndSubSection
EndSection
"""


def _xorg_binary():
    # The server itself rather than /usr/bin/Xorg, which may be a set-uid wrapper with its own
    # policy file.
    return shutil.which("Xorg", path="/usr/lib/xorg") or shutil.which("Xorg")


def missing():
    """Why an XorgSession cannot run here, or None if it can: for skipping tests."""
    if os.geteuid() != 0:
        return "Xorg with the dummy driver needs root"
    if not _xorg_binary():
        return "Xorg is not installed (xserver-xorg-core)"
    if not os.path.exists("/usr/lib/xorg/modules/drivers/dummy_drv.so"):
        return "the dummy driver is not installed (xserver-xorg-video-dummy)"
    if not shutil.which("xrandr"):
        return "xrandr is not installed (x11-xserver-utils)"
    return None


class XorgSession(XSession):
    """One monitor at mode (width, height), or with monitors=2 a second 1024x768 one right of it.
    The primary output stays at 0,0."""

    def __init__(self, shots_dir, monitors=1, mode=(1280, 800)):
        if monitors not in (1, 2):
            raise ValueError("monitors must be 1 or 2")
        self.two_monitors = monitors == 2
        super().__init__(shots_dir)
        try:
            if self.two_monitors:
                self._xrandr("--addmode", SECOND, "%dx%d" % SECOND_MODE)
            self.set_mode(*mode)
            self.size_at_start = self.size()
        except BaseException:
            self.close()
            raise

    def _server_command(self, ready_fd):
        directory = self._runtime.name
        config = os.path.join(directory, "xorg.conf")
        with open(config, "w") as out:
            out.write(CONFIG)
        # Without a config directory of its own the server would read /etc/X11/xorg.conf.d; an
        # empty one counts as missing, hence the placeholder.
        config_dir = os.path.join(directory, "xorg.conf.d")
        os.mkdir(config_dir)
        with open(os.path.join(config_dir, "none.conf"), "w") as out:
            out.write("# Only here so that the directory counts.\n")
        # An unreachable system bus keeps the server away from logind and other system services.
        bus = "unix:path=" + os.path.join(directory, "no-system-bus")
        return ["env", "DBUS_SYSTEM_BUS_ADDRESS=" + bus, _xorg_binary(),
                "-displayfd", str(ready_fd), "-config", config, "-configdir", config_dir,
                "-logfile", self._log_path(), "-nolisten", "tcp", "-noreset"]

    def _log_path(self):
        return os.path.join(self._runtime.name, "Xorg.log")

    def _read_display_number(self):
        try:
            return super()._read_display_number()
        except RuntimeError:
            raise RuntimeError("Xorg did not start; the end of its log:\n" + self._log_tail()) \
                from None

    def _log_tail(self):
        try:
            with open(self._log_path(), errors="replace") as log:
                return "".join(log.readlines()[-30:])
        except OSError:
            return "(no log)"

    def _stop_server(self):
        super()._stop_server()
        # The log goes with the runtime directory; keep it beside the programs' logs.
        if os.path.exists(self._log_path()) and os.path.isdir(self.shots_dir):
            shutil.copyfile(self._log_path(), os.path.join(self.shots_dir, "Xorg.log"))

    def _xrandr(self, *args):
        result = self.run("xrandr", *args)
        if result.returncode != 0:
            raise AssertionError(f"xrandr {' '.join(args)} failed: {result.stderr}")
        return result.stdout

    def _add_mode(self, output, width, height):
        name = f"{width}x{height}"
        if self.run("xrandr", "--addmode", output, name).returncode != 0:
            # No output has such a mode: make one up. The dummy driver takes any 60 Hz timing.
            total_width, total_height = width + 160, height + 40
            clock = "%.2f" % (total_width * total_height * 60 / 1e6)
            self._xrandr("--newmode", name, clock,
                         *map(str, (width, width + 48, width + 80, total_width,
                                    height, height + 3, height + 8, total_height)))
            self._xrandr("--addmode", output, name)
        return name

    def set_mode(self, width, height):
        """Gives the primary output this mode and the screen the size that just holds the
        monitors, then waits until the root window has it. A second monitor keeps its mode and
        moves to stay right of the primary."""
        args = ["--output", PRIMARY, "--mode", self._add_mode(PRIMARY, width, height),
                "--pos", "0x0", "--primary"]
        size = (width, height)
        if self.two_monitors:
            args += ["--output", SECOND, "--mode", "%dx%d" % SECOND_MODE, "--pos", f"{width}x0"]
            size = (width + SECOND_MODE[0], max(height, SECOND_MODE[1]))
        self._xrandr(*args, "--fb", "%dx%d" % size)
        wait_until(lambda: self.size() == size, 10, f"a root window of {size}")

    def turn_off_second(self):
        """Takes the second monitor away, as unplugging it would, and shrinks the screen to the
        primary's."""
        width, height = self.monitors()[0][2:]
        self._xrandr("--output", SECOND, "--off", "--fb", f"{width}x{height}")
        wait_until(lambda: len(self.monitors()) == 1, 10, "one monitor")

    def turn_on_second(self):
        """Plugs the second monitor back in, right of the primary."""
        width, height = self.monitors()[0][2:]
        self._xrandr("--fb", "%dx%d" % (width + SECOND_MODE[0], max(height, SECOND_MODE[1])),
                     "--output", SECOND, "--mode", "%dx%d" % SECOND_MODE, "--pos", f"{width}x0")
        wait_until(lambda: len(self.monitors()) == 2, 10, "two monitors")

    def size(self):
        """(width, height) of the root window, as the server has it now."""
        geometry = self.run("xwininfo", "-root").stdout
        return tuple(int(re.search(rf"^\s*{key}:\s*(\d+)", geometry, re.M).group(1))
                     for key in ("Width", "Height"))

    def monitors(self):
        """(x, y, width, height) of each monitor, in xrandr's order (the primary first)."""
        listed = self._xrandr("--listmonitors")
        return [tuple(int(found[key]) for key in ("x", "y", "width", "height"))
                for found in re.finditer(r"(?P<width>\d+)/\d+x(?P<height>\d+)/\d+"
                                         r"\+(?P<x>-?\d+)\+(?P<y>-?\d+)", listed)]
