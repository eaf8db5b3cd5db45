"""A weston compositor for one test: nested in the test's Xvfb, where it is one X window over the
whole screen, so that xdotool's input on the Xvfb reaches the Wayland client under the pointer
and an X screenshot shows what the compositor shows; or headless, for a compositor that only
has to be there."""

import os
import socket
import subprocess

from xsession import stop, wait_until

READY_TIMEOUT = 30


class Weston:
    def __init__(self, session, name, headless=False):
        """name is the compositor's socket in the session's XDG_RUNTIME_DIR."""
        self.runtime = session.env["XDG_RUNTIME_DIR"]
        self.socket = os.path.join(self.runtime, name)
        width, height = session.size_at_start
        backend = "headless-backend.so" if headless else "x11-backend.so"
        with open(os.path.join(session.shots_dir, f"weston-{name}.log"), "wb") as log:
            self.server = subprocess.Popen(
                ["weston", f"--backend={backend}", f"--socket={name}", "--use-pixman",
                 f"--width={width}", f"--height={height}", "--idle-time=0", "--no-config"],
                env=session.env, stdin=subprocess.DEVNULL, stdout=log,
                stderr=subprocess.STDOUT)
        try:
            wait_until(self._answers, READY_TIMEOUT, f"weston to answer at {self.socket}")
        except BaseException:
            self.close()
            raise
        # A pure Wayland session: nothing that would lead a client to X.
        self.env = dict(session.env, WAYLAND_DISPLAY=name, XDG_SESSION_TYPE="wayland")
        for variable in ("DISPLAY", "QT_QPA_PLATFORM"):
            self.env.pop(variable, None)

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
