"""A weston compositor for one test: nested in the test's Xvfb, where it is one X window over the
whole screen, so that xdotool's input on the Xvfb reaches the Wayland client under the pointer
and an X screenshot shows what the compositor shows; or headless, for a compositor that only
has to be there."""

import os
import socket
import subprocess

from harness.xsession import stop, wait_until

READY_TIMEOUT = 30


class Weston:
    def __init__(self, session, name, headless=False, root=None, scale=1, sleep_after=0):
        """name is the compositor's socket in the session's XDG_RUNTIME_DIR; or, with a
        DebianRoot, Debian 13's weston run there, with its user's runtime directory. At a scale
        above 1, its output has that many device pixels to a logical one. With sleep_after, it
        sleeps that many seconds after the last input, as when it turns its outputs off: black,
        and no frame callbacks to its clients; the input that wakes it stays with it."""
        env = root.env(session) if root else session.env
        self.runtime = env["XDG_RUNTIME_DIR"]
        self.socket = root.host_path(self.runtime) if root else self.runtime
        self.socket = os.path.join(self.socket, name)
        width, height = session.size_at_start
        kind = "headless" if headless else "x11"
        # weston 14 names its options apart from Debian 12's weston 10.
        renderer = ["--renderer=pixman"] if root else ["--use-pixman"]
        backend = kind if root else f"{kind}-backend.so"
        scaled = [f"--scale={scale}"] if scale != 1 else []
        argv = ["weston", f"--backend={backend}", f"--socket={name}", *renderer, *scaled,
                f"--width={width // scale}", f"--height={height // scale}",
                f"--idle-time={sleep_after}", *self._config(session, name, sleep_after)]
        with open(os.path.join(session.shots_dir, f"weston-{name}.log"), "wb") as log:
            self.server = subprocess.Popen(
                root.command(argv) if root else argv, env=env, stdin=subprocess.DEVNULL,
                stdout=log, stderr=subprocess.STDOUT)
        try:
            wait_until(self._answers, READY_TIMEOUT, f"weston to answer at {self.socket}")
        except BaseException:
            self.close()
            raise
        # A pure Wayland session: nothing that would lead a client to X.
        self.env = dict(env, WAYLAND_DISPLAY=name, XDG_SESSION_TYPE="wayland")
        for variable in ("DISPLAY", "QT_QPA_PLATFORM"):
            self.env.pop(variable, None)

    @staticmethod
    def _config(session, name, sleep_after):
        """Sleeping, not locking: a locked weston would keep the window hidden after waking."""
        if not sleep_after:
            return ["--no-config"]
        path = os.path.join(session.shots_dir, f"weston-{name}.ini")
        with open(path, "w") as config:
            config.write("[shell]\nlocking=false\n")
        return [f"--config={path}"]

    def _answers(self):
        if self.server.poll() is not None:
            raise AssertionError(f"weston ended with {self.server.returncode}")
        with socket.socket(socket.AF_UNIX) as client:
            try:
                client.connect(self.socket)
                return True
            except OSError:
                return False

    def close(self):
        stop(self.server)
