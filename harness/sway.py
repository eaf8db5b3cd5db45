"""A headless sway compositor for one test, run as an unprivileged user (sway refuses root),
with grim for screenshots and swaymsg for its window tree: Debian 12's, or the one in a Debian
root of its own. It has no input devices, so its idle timers fire: the way to test an idle
command."""

import glob
import json
import os
import shutil
import socket
import subprocess
import tempfile

from harness.picture import Picture
from harness.testuser import TestUser
from harness.xsession import stop, wait_until

READY_TIMEOUT = 30

_CONFIG = "output * resolution {width}x{height}\n"


class Sway:
    def __init__(self, shots_dir, size=(1024, 768), outputs=1, config="", root=None):
        """config: lines to add to sway's configuration. With a DebianRoot, the root's sway,
        run there as its user, as every program started here is."""
        self.shots_dir = shots_dir
        self.root = root
        self._programs = []
        if root:
            self.user = None
            self.home, self.runtime = root.user_folder(), root.user_folder()
            host_home = root.host_path(self.home)
            self.env = dict(root.user_env(), HOME=self.home, XDG_RUNTIME_DIR=self.runtime)
        else:
            self.user = TestUser()
            self.home = host_home = tempfile.mkdtemp(prefix="sway-home-", dir=shots_dir)
            self.runtime = os.path.join(self.home, "runtime")
            os.mkdir(self.runtime, 0o700)
            base = {name: os.environ[name] for name in ("PATH", "LANG") if name in os.environ}
            self.env = dict(base, HOME=self.home, XDG_RUNTIME_DIR=self.runtime,
                            **self.user.environment())
        config_path = os.path.join(self.home, "config")
        with open(os.path.join(host_home, "config"), "w") as file:
            file.write(_CONFIG.format(width=size[0], height=size[1]) + config)
        if self.user:
            self.user.own(self.home, self.runtime, config_path)
        self.server = self.start(["sway", "-c", config_path], "sway",
                                 env=dict(self.env, WLR_BACKENDS="headless",
                                          WLR_HEADLESS_OUTPUTS=str(outputs),
                                          WLR_RENDERER="pixman", WLR_LIBINPUT_NO_DEVICES="1"))
        try:
            socket = wait_until(self._socket, READY_TIMEOUT, "sway's Wayland socket")
            self.env["WAYLAND_DISPLAY"] = os.path.basename(socket)
            ipc = wait_until(lambda: glob.glob(self._host(self.runtime, "sway-ipc.*.sock")),
                             READY_TIMEOUT, "sway's IPC socket")[0]
            self.env["SWAYSOCK"] = os.path.join(self.runtime, os.path.basename(ipc))
        except BaseException:
            self.close()
            raise

    def _socket(self):
        if self.server.poll() is not None:
            raise AssertionError(f"sway ended with {self.server.returncode}; see sway.log")
        found = [path for path in glob.glob(self._host(self.runtime, "wayland-*"))
                 if not path.endswith(".lock")]
        return found[0] if found else None

    def _host(self, *path):
        """Where a path of the compositor's is on the host."""
        joined = os.path.join(*path)
        return self.root.host_path(joined) if self.root else joined

    def _argv(self, argv):
        return self.root.command(argv, devices=True) if self.root else argv

    def _identity(self):
        return self.user.identity() if self.user else {}

    def start(self, argv, log_name, env=None, pass_fds=()):
        """Starts a program as the compositor's user, its output in a log in the shots dir;
        pass_fds are descriptors it inherits, as a lock screen hands over its connection."""
        log_path = os.path.join(self.shots_dir, log_name + ".log")
        with open(log_path, "wb") as log:
            program = subprocess.Popen(self._argv(argv), env=env or self.env,
                                       cwd=self._host(self.home),
                                       stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT, pass_fds=pass_fds,
                                       **self._identity())
        program.log_path = log_path
        self._programs.append(program)
        return program

    def add_keyboard(self):
        """A keyboard for the seat, which a headless sway has none of: a virtual one, which
        lives as long as the program holding it."""
        return self.start(["wtype", "-s", "600000"], "virtual-keyboard")

    def type(self, *keys):
        """wtype's arguments typed on a keyboard of their own, beside the one held: swaylock
        takes a second keyboard well once the first has been there a while."""
        subprocess.run(self._argv(["wtype", *keys]), env=self.env, cwd=self._host(self.home),
                       check=True, timeout=30, **self._identity())

    def connection(self):
        """A new client connection to the compositor, as a lock screen hands one to its
        background program."""
        client = socket.socket(socket.AF_UNIX)
        client.connect(self._host(self.runtime, self.env["WAYLAND_DISPLAY"]))
        return client

    def check_access(self, program):
        if self.user:
            self.user.check_access(program, self.home)

    def screenshot(self, name=None, output=None):
        """The whole layout, or the one output named."""
        where = ["-o", output] if output else []
        png = subprocess.run(self._argv(["grim", *where, "-"]), env=self.env,
                             cwd=self._host(self.home), capture_output=True, check=True, timeout=30,
                             **self._identity()).stdout
        if name:
            with open(os.path.join(self.shots_dir, name + ".png"), "wb") as file:
                file.write(png)
        size = subprocess.run(["identify", "-format", "%w %h", "png:-"], input=png,
                              capture_output=True, check=True, timeout=30).stdout.split()
        rgb = subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=png,
                             capture_output=True, check=True, timeout=30).stdout
        return Picture(rgb, int(size[0]), int(size[1]))

    def message(self, *args):
        """A command to sway through swaymsg; its answer."""
        result = subprocess.run(self._argv(["swaymsg", *args]), env=self.env,
                                cwd=self._host(self.home), capture_output=True, text=True, timeout=30,
                                **self._identity())
        if result.returncode != 0:
            raise AssertionError(f"swaymsg {' '.join(args)} failed: {result.stdout}")
        return result.stdout

    def tree(self):
        result = subprocess.run(self._argv(["swaymsg", "-t", "get_tree"]), env=self.env,
                                cwd=self._host(self.home), capture_output=True, text=True, timeout=30,
                                **self._identity())
        return json.loads(result.stdout) if result.returncode == 0 else {}

    def close(self):
        for program in reversed(self._programs):
            stop(program)
        shutil.rmtree(self._host(self.home), ignore_errors=True)
        shutil.rmtree(self._host(self.runtime), ignore_errors=True)
