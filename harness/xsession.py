"""A private X server (Xvfb) for one test, with the tools that drive and watch it."""

import os
import re
import select
import struct
import subprocess
import tempfile
import time

from harness.picture import WHITE, Picture

WIDTH, HEIGHT = 1024, 768


def wait_until(condition, timeout, what):
    """Polls condition until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.05)


def stop(process, timeout=10):
    """Asks a program of the test's to end, and ends it if it has not within timeout seconds."""
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def finished_scene(screenshot, pause, timeout):
    """A screenshot taken in the end-of-scene pause: the white ring drawn and nothing changing
    for `pause` seconds, which must be far longer than any stall between two drawing steps."""
    def settled():
        first = screenshot()
        if first.colours()[WHITE] < 10:
            return None
        time.sleep(pause)
        second = screenshot()
        return second if second.rgb == first.rgb else None
    return wait_until(settled, timeout, "a finished scene")


class XSession:
    def __init__(self, shots_dir, size=(WIDTH, HEIGHT), depth=24, resets=False):
        """resets: the server resets whenever its last client leaves, as a bare X server
        (xinit, a kiosk) does; a desktop's never does while its session runs."""
        self.shots_dir = shots_dir
        self.size_at_start = size
        self.depth = depth
        self.resets = resets
        self._runtime = tempfile.TemporaryDirectory(prefix="kiv-x11-")
        self.server = self._start_server()
        try:
            self.display = ":" + self._read_display_number()
        except BaseException:
            self._stop_server()
            self._runtime.cleanup()
            raise
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb",
                        XDG_RUNTIME_DIR=self._runtime.name)
        self.env.pop("WAYLAND_DISPLAY", None)
        self._programs = []

    def _start_server(self):
        self._ready_read, ready_write = os.pipe()
        try:
            return subprocess.Popen(self._server_command(ready_write), pass_fds=[ready_write],
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        finally:
            os.close(ready_write)

    def _server_command(self, ready_fd):
        """The server's argv; the server writes its display number to ready_fd."""
        return ["Xvfb", "-displayfd", str(ready_fd),
                "-screen", "0", "%dx%dx%d" % (*self.size_at_start, self.depth),
                "-nolisten", "tcp", *([] if self.resets else ["-noreset"])]

    def _read_display_number(self):
        # Xvfb writes its display number and a newline once it accepts connections. The pipe
        # stays open until the server has gone: Xvfb treats a closed one as fatal.
        text = b""
        while not text.endswith(b"\n"):
            ready, _, _ = select.select([self._ready_read], [], [], 30)
            chunk = os.read(self._ready_read, 64) if ready else b""
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            text += chunk
        return text.decode().strip()

    def close(self):
        for program in self._programs:
            if program.poll() is None:
                program.kill()
                program.wait()
        self._stop_server()
        self._runtime.cleanup()

    def _stop_server(self):
        stop(self.server)
        os.close(self._ready_read)

    def start(self, argv, log_name, env=None):
        """Starts a program on this display; its output goes to a log in the shots dir. env
        replaces the session's environment."""
        log_path = os.path.join(self.shots_dir, log_name + ".log")
        with open(log_path, "wb") as log:
            program = subprocess.Popen(argv, env=env or self.env, stdout=log,
                                       stderr=subprocess.STDOUT)
        program.log_path = log_path
        self._programs.append(program)
        return program

    def run(self, *args):
        return subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=30)

    def xdotool(self, *args):
        result = self.run("xdotool", *args)
        if result.returncode != 0:
            raise AssertionError(f"xdotool {' '.join(args)} failed: {result.stderr}")
        return result.stdout

    def windows(self, name, pid):
        """Visible windows of the process pid named exactly name, or all of them for None."""
        found = self.run("xdotool", "search", "--onlyvisible", "--pid", str(pid)).stdout.split()
        return [int(window) for window in found
                if name is None or self.window_name(window) == name]

    def shown_top_level_windows(self, window_class):
        """Viewable children of the root window of this WM_CLASS class: a program's own
        windows, as against those it draws in for another client."""
        tree = self.run("xwininfo", "-root", "-children").stdout
        pattern = rf'^\s+(0x[0-9a-f]+) .*\("[^"]*" "{re.escape(window_class)}"\)'
        return [window for window in re.findall(pattern, tree, re.MULTILINE)
                if "Map State: IsViewable" in self.run("xwininfo", "-id", window).stdout]

    def window_name(self, window):
        return self.run("xdotool", "getwindowname", str(window)).stdout.rstrip("\n")

    def geometry(self, window):
        """(x, y, width, height) of a window."""
        values = dict(line.split("=", 1) for line in
                      self.xdotool("getwindowgeometry", "--shell", str(window)).split())
        return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def window_property(self, window, name):
        return self.run("xprop", "-id", str(window), name).stdout

    def screenshot(self, name=None, region=None):
        """The whole screen. Saved as name.png in the shots dir when a name is given, cut to
        region (x, y, width, height) if one is given too."""
        xwd = subprocess.run(["xwd", "-root", "-silent", "-display", self.display],
                             capture_output=True, check=True, timeout=30).stdout
        # The root window's size now: the xwd header is big-endian 32-bit fields, the fifth
        # and sixth being width and height.
        width, height = struct.unpack(">II", xwd[16:24])
        if name:
            x, y, crop_width, crop_height = region or (0, 0, width, height)
            crop = ["-crop", f"{crop_width}x{crop_height}+{x}+{y}", "+repage"]
            png = os.path.join(self.shots_dir, name + ".png")
            subprocess.run(["convert", "xwd:-", *crop, png], input=xwd, check=True, timeout=30)
        rgb = subprocess.run(["convert", "xwd:-", "-depth", "8", "rgb:-"], input=xwd,
                             capture_output=True, check=True, timeout=30).stdout
        return Picture(rgb, width, height)

    def finished_scene(self, pause, timeout):
        return finished_scene(self.screenshot, pause, timeout)

    def wait_for_next_scene(self, finished, timeout):
        """Waits for the clear that ends the pause of the finished scene given: any change to
        it. The screen without a white ring is no sign to wait for, since a scene of few points
        may draw its own before the next screenshot."""
        wait_until(lambda: self.screenshot().rgb != finished.rgb, timeout, "the next scene")
