"""The real xscreensaver daemon on a test's private X server, running one hack: the command the
test gives, and nothing else.

As root the daemon starts no hacks, so then everything daemon-related runs as an unprivileged
user made for the tests. Close the daemon before the X session it runs on."""

import ctypes
import os
import shlex
import shutil
import signal
import subprocess
import tempfile
import time

from harness import procfs
from harness.procfs import is_running
from harness.testuser import NAME as USER, TestUser
from harness.xsession import wait_until

READY_TIMEOUT = 30
EXIT_TIMEOUT = 10
STRAGGLER_GRACE = 3  # what is left after the daemon exits has already ignored one SIGTERM
_PR_SET_CHILD_SUBREAPER = 36

# Activation only ever comes from activate(): the idle timeout is too long to matter and the hack
# is never cycled. Mode one with a single program means no hack of xscreensaver's own can run.
_CONFIG = """\
programs: {command} \\n
mode: one
selected: 0
timeout: {timeout}
cycle: 0:00:00
lock: False
lockTimeout: 0:00:00
fade: False
unfade: False
fadeSeconds: 0:00:00
splash: False
dpmsEnabled: False
dpmsQuickOff: False
nice: 0
verbose: True
"""


class XScreenSaverDaemon:
    # The daemon's command program and how it spells its requests.
    COMMAND = "xscreensaver-command"
    QUERY, ACTIVATE, DEACTIVATE, EXIT = "-version", "-activate", "-deactivate", "-exit"

    def __init__(self, session, hack_command, workdir, log_name="xscreensaver",
                 idle_timeout="2:00:00", env=None):
        """hack_command is the hack's argv; its program must be an absolute path, so the daemon's
        own hacks directory, which it puts first in PATH, is never searched."""
        if not os.path.isabs(hack_command[0]):
            raise ValueError(f"the hack must be named by an absolute path: {hack_command[0]}")
        command = shlex.join(hack_command)
        if "\\" in command or "\n" in command:
            raise ValueError(f"the hack command cannot go in a programs list: {command!r}")
        # The daemon's helper can exit before the hack it killed has gone. Such orphans then come
        # to this process to be reaped, not to pid 1, which here does not reap them.
        ctypes.CDLL(None).prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        self.daemon = self.home = None
        try:
            self._make_home(session, workdir, "xscreensaver-home-", env)
            config = os.path.join(self.home, ".xscreensaver")
            with open(config, "w") as file:
                file.write(_CONFIG.format(command=command, timeout=idle_timeout))
            self._user.own(config)
            self._user.check_access(hack_command[0], self.home)
            self._start(session, ["xscreensaver", "--no-splash", "--verbose"], log_name)
            self._wait_until_answering("the xscreensaver daemon", log_name)
        except BaseException:
            self.close()
            raise

    def _make_home(self, session, workdir, prefix, env=None):
        """A home and a runtime folder owned by the daemon's user, and the environment it runs
        in, allowed on the session's display."""
        self._user = TestUser()
        self.home = tempfile.mkdtemp(prefix=prefix, dir=workdir)
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        self._user.own(self.home, runtime)
        self.env = dict(session.env, HOME=self.home, XDG_RUNTIME_DIR=runtime, **(env or {}))
        for name in ("XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS"):
            self.env.pop(name, None)
        if self._user.entry:
            self.env.update(self._user.environment())
            allowed = session.run("xhost", f"+si:localuser:{USER}")
            if allowed.returncode != 0:
                raise RuntimeError(f"xhost failed: {allowed.stderr}")

    def _start(self, session, argv, log_name):
        """Starts the daemon as its user, logging to log_name.log. Its own session gathers
        everything it starts, even hacks it leaves behind."""
        with open(os.path.join(session.shots_dir, log_name + ".log"), "wb") as log:
            self.daemon = subprocess.Popen(
                argv, env=self.env, cwd=self.home, stdout=log, stderr=subprocess.STDOUT,
                start_new_session=True, **self._user.identity())

    def _wait_until_answering(self, what, log_name):
        wait_until(self._answers, READY_TIMEOUT, f"{what} to answer")
        if self.daemon.poll() is not None:
            raise RuntimeError(f"{what} ended with {self.daemon.returncode}; see {log_name}.log")

    def command(self, *args):
        """Runs the daemon's command program with args, as the daemon's user."""
        return subprocess.run([self.COMMAND, *args], env=self.env, cwd=self.home,
                              capture_output=True, text=True, timeout=30, **self._user.identity())

    def _answers(self):
        return self.daemon.poll() is not None or self.command(self.QUERY).returncode == 0

    def _tell(self, *args):
        result = self.command(*args)
        if result.returncode != 0:
            raise AssertionError(f"{self.COMMAND} {' '.join(args)} failed: "
                                 f"{result.stdout}{result.stderr}")

    def activate(self):
        """Blanks the screen; the daemon then starts the hack."""
        self._tell(self.ACTIVATE)

    def deactivate(self):
        """Unblanks the screen, as user activity would; the daemon ends the hack with SIGTERM."""
        self._tell(self.DEACTIVATE)

    def hacks(self):
        """{pid: window} of the running hacks: processes given an XSCREENSAVER_WINDOW that their
        parent did not have. A hack's own children inherit it, so they do not count."""
        processes = self._processes()
        found = {}
        for pid, (ppid, _) in processes.items():
            window = _environ(pid).get("XSCREENSAVER_WINDOW")
            if window and "XSCREENSAVER_WINDOW" not in _environ(ppid):
                found[pid] = int(window, 0)
        return found

    def wait_for_hack(self, timeout=READY_TIMEOUT):
        """(pid, window) of the one hack, once it runs."""
        hacks = wait_until(self.hacks, timeout, "the daemon to start the hack")
        if len(hacks) != 1:
            raise AssertionError(f"more than one hack runs: {hacks}")
        return next(iter(hacks.items()))

    def _processes(self):
        """{pid: (ppid, state)} of the processes in the daemon's session, zombies included."""
        if self.daemon is None:
            return {}
        found = {}
        for name in os.listdir("/proc"):
            if name.isdigit():
                stat = procfs.stat(int(name))
                if stat and stat[2] == self.daemon.pid:
                    found[int(name)] = (stat[1], stat[0])
        return found

    def close(self):
        """Ends the daemon and everything it started, and waits for them to go."""
        if self.daemon is not None:
            if self.daemon.poll() is None:
                try:
                    self.command(self.EXIT)
                    self.daemon.wait(timeout=EXIT_TIMEOUT)
                except subprocess.TimeoutExpired:
                    pass
            # A hack that ignores SIGTERM outlives the daemon's helper that started it.
            for sig in (signal.SIGTERM, signal.SIGKILL):
                left = [pid for pid, (_, state) in self._processes().items() if state != "Z"]
                for pid in left:
                    try:
                        os.kill(pid, sig)
                    except ProcessLookupError:
                        pass
                grace = STRAGGLER_GRACE if sig == signal.SIGTERM else EXIT_TIMEOUT
                try:
                    wait_until(lambda: not any(map(is_running, left)), grace,
                               "the daemon's processes to end")
                    break
                except AssertionError:
                    if sig == signal.SIGKILL:
                        raise
            self.daemon.wait()
            for pid, (ppid, _) in self._processes().items():
                if ppid == os.getpid():
                    os.waitpid(pid, 0)
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)


def wait_for_end(pid, timeout=EXIT_TIMEOUT):
    """Seconds until pid ended."""
    start = time.monotonic()
    wait_until(lambda: not is_running(pid), timeout, f"process {pid} to end")
    return time.monotonic() - start


def _environ(pid):
    """The environment a process started with; empty when it cannot be read."""
    try:
        with open(f"/proc/{pid}/environ", "rb") as environ:
            entries = environ.read().split(b"\0")
    except OSError:
        return {}
    return dict(entry.decode(errors="replace").split("=", 1)
                for entry in entries if b"=" in entry)
