"""The saver's life on a desktop: a window taken away by another client, the instance lock
(one per display however it is spelt, one only the user can hold, gone when kiv ends, held in
a folder kiv cannot write), no display at all or one kiv cannot draw on, and no session bus
left behind."""

import glob
import os
import pwd
import signal
import subprocess
import tempfile
import unittest

from harness.kivtest import START_TIMEOUT, KivTestCase
from harness.xsession import XSession, wait_until


class DesktopLifeTest(KivTestCase):
    def run_kiv(self, *args, env):
        return subprocess.run([self.kiv, *args], env=env, capture_output=True, text=True,
                              timeout=START_TIMEOUT)

    def test_saver_window_destroyed_by_another_client_ends_it(self):
        program = self.start_kiv("/s")
        window = self.wait_for_saver(program)
        self.x.xdotool("windowclose", str(window))
        self.assert_ends_with_zero(program)
        self.assert_no_lock_left()
        again = self.start_kiv("/s")
        self.wait_for_saver(again)
        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(again)

    def test_dialog_destroyed_by_another_client_ends_it(self):
        program = self.start_kiv("/c")
        window = self.wait_for_window("設定", program)
        self.x.xdotool("windowclose", str(window))
        self.assert_ends_with_zero(program)

    def test_one_saver_per_display(self):
        other = XSession(self.shots_dir)
        self.addCleanup(other.close)
        other.env["XDG_RUNTIME_DIR"] = self.x.env["XDG_RUNTIME_DIR"]  # one user, two displays
        here = self.start_kiv("/s")
        there = other.start([self.kiv, "/s"], f"{self._testMethodName}-other")
        self.wait_for_saver(here)
        self.wait_for_scene(other)
        self.assertIsNone(there.poll())
        number = self.x.display.lstrip(":")
        for spelt in (self.x.display, f"unix:{number}", f":{number}.0"):
            with self.subTest(display=spelt):
                second = self.start_kiv("/s", env=dict(self.x.env, DISPLAY=spelt))
                self.assert_ends_with_zero(second)
        for program in (here, there):
            program.send_signal(signal.SIGTERM)
            self.assertEqual(program.wait(timeout=START_TIMEOUT), 0)

    def test_a_killed_saver_does_not_block_the_next(self):
        program = self.start_kiv("/s")
        self.wait_for_saver(program)
        program.kill()
        program.wait()
        again = self.start_kiv("/s")
        self.wait_for_saver(again)
        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(again)

    def test_another_user_cannot_take_the_lock(self):
        if os.geteuid() != 0:
            self.skipTest("needs root, to act as another user")
        nobody = pwd.getpwnam("nobody")
        planted = "/tmp/kiv-0"
        if os.path.lexists(planted):  # root's own, from an earlier run: out of the way
            aside = tempfile.mkdtemp(prefix="kiv-0-aside-")
            os.rename(planted, os.path.join(aside, "kiv-0"))
            self.addCleanup(os.rmdir, aside)
            self.addCleanup(os.rename, os.path.join(aside, "kiv-0"), planted)
        # What another user could do to a careless lock: bind an abstract socket name anyone
        # can bind, and plant a file where a fallback directory of root's would go.
        squatter = subprocess.Popen(
            ["python3", "-c",
             "import socket, sys, time\n"
             "s = socket.socket(socket.AF_UNIX)\n"
             "s.bind('\\0kiv-0')\n"
             "open('/tmp/kiv-0', 'w').close()\n"
             "print('ready', flush=True)\n"
             "time.sleep(120)\n"],
            user=nobody.pw_uid, group=nobody.pw_gid, stdout=subprocess.PIPE, text=True,
            cwd="/")
        self.addCleanup(lambda: os.path.lexists(planted) and os.unlink(planted))
        self.addCleanup(squatter.wait)
        self.addCleanup(squatter.kill)
        self.assertEqual(squatter.stdout.readline().strip(), "ready")

        for runtime in (self.x.env["XDG_RUNTIME_DIR"], None):
            with self.subTest(runtime=runtime):
                env = dict(self.x.env)
                if runtime is None:
                    env.pop("XDG_RUNTIME_DIR")
                program = self.start_kiv("/s", env=env)
                self.wait_for_saver(program)
                self.x.xdotool("key", "x")
                self.assertEqual(program.wait(timeout=START_TIMEOUT), 0)

    def test_a_lock_file_in_a_folder_kiv_cannot_write_still_locks(self):
        runtime = self.x.env["XDG_RUNTIME_DIR"]
        lock = os.path.join(runtime, f"kiv-{self.x.display}.lock")
        open(lock, "w").close()
        if os.geteuid() == 0:  # root writes anywhere but on a read-only mount
            prefix = ["unshare", "--mount", "sh", "-c",
                      'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && exec "$@"',
                      runtime]
        else:
            os.chmod(runtime, 0o500)
            self.addCleanup(os.chmod, runtime, 0o700)
            prefix = []
        first = self.x.start([*prefix, self.kiv, "/s"], f"{self._testMethodName}-first")
        self.wait_for_saver(first)
        second = self.x.start([*prefix, self.kiv, "/s"], f"{self._testMethodName}-second")
        self.assert_ends_with_zero(second)
        self.assertIsNone(first.poll())
        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(first)

    def test_starts_no_session_bus(self):
        # Another test run's processes may live on under a display number used again.
        before = processes_on_display(self.x.display)
        env = dict(self.x.env)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        program = self.start_kiv("/s", env=env)
        self.wait_for_saver(program)
        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(program)
        left = processes_on_display(self.x.display)
        self.assertEqual({pid: name for pid, name in left.items() if pid not in before}, {})

    def test_no_display_is_one_line_and_status_one(self):
        cases = (
            ({"DISPLAY": None}, ["DISPLAY is not set"]),
            ({"DISPLAY": ":999"}, ["DISPLAY=:999"]),
            ({"DISPLAY": None, "QT_QPA_PLATFORM": None, "WAYLAND_DISPLAY": "wl-none"},
             ["DISPLAY is not set", "WAYLAND_DISPLAY=wl-none"]),
            ({"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wl-none"},
             ["WAYLAND_DISPLAY=wl-none"]),
            ({"DISPLAY": None, "QT_QPA_PLATFORM": None, "WAYLAND_DISPLAY": None,
              "XDG_RUNTIME_DIR": None},
             ["DISPLAY is not set", "WAYLAND_DISPLAY is not set", "XDG_RUNTIME_DIR is not set"]),
        )
        for changes, says in cases:
            env = dict(self.x.env, **changes)
            unset = [name for name, value in changes.items() if value is None]
            for name in unset:
                env.pop(name, None)
            for args in (["/s"], ["/c"], ["/a"]):
                with self.subTest(args=args, changes=changes):
                    result = self.run_kiv(*args, env=env)
                    self.assertEqual(result.returncode, 1)
                    self.assertEqual(result.stderr.count("\n"), 1, result.stderr)
                    self.assertIn("no display to draw on", result.stderr)
                    for words in says:
                        self.assertIn(words, result.stderr)
                    for name in unset:  # no default named as if it were set
                        self.assertNotRegex(result.stderr, rf"\b{name}=")
            with self.subTest(args=["/p"], changes=changes):
                result = self.run_kiv("/p", env=env)
                self.assertEqual((result.returncode, result.stderr), (0, ""))

    def test_without_qts_wayland_plugin_wayland_is_no_display(self):
        if os.geteuid() != 0:
            self.skipTest("needs root, to hide Qt's plugins in a mount namespace")
        folders = glob.glob("/usr/lib/*/qt6/plugins/platforms")
        self.assertEqual(len(folders), 1, folders)
        hidden = ["unshare", "--mount", "sh", "-c", 'mount -t tmpfs none "$0" && exec "$@"',
                  folders[0], self.kiv, "/s"]
        env = dict(self.x.env, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="wayland-0")
        result = subprocess.run(hidden, env=env, capture_output=True, text=True,
                                timeout=START_TIMEOUT)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.count("\n"), 1, result.stderr)
        self.assertIn("Wayland plugin is not installed", result.stderr)

    def test_alone_on_an_x_server_that_resets_it_starts_every_time(self):
        # kiv is the server's first and only client (xinit kiv /s): a connection it closes
        # before Qt has its own lets the server reset under Qt's. The test asks the server
        # nothing before Qt is connected, as another client's end would reset it too.
        for start in range(60):
            with self.subTest(start=start):
                alone = XSession(self.shots_dir, resets=True)
                try:
                    program = alone.start([self.kiv, "/s"], self.next_log_name())
                    wait_until(lambda: qt_is_on_x(program.pid) or program.poll() is not None,
                               START_TIMEOUT, "Qt's X connection or kiv's end")
                    wait_until(lambda: alone.windows("Kiv", program.pid) or program.poll(),
                               START_TIMEOUT, "the saver window or kiv's end")
                    program.send_signal(signal.SIGTERM)
                    self.assertEqual(program.wait(timeout=START_TIMEOUT), 0)
                finally:
                    alone.close()

    def test_an_x_screen_of_eight_bits_per_pixel_is_one_line_and_status_one(self):
        shallow = XSession(self.shots_dir, depth=8)
        self.addCleanup(shallow.close)
        result = self.run_kiv("/s", env=shallow.env)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.count("\n"), 1, result.stderr)
        self.assertIn("8 bits per pixel deep, which is not supported", result.stderr)


def qt_is_on_x(pid):
    """Whether Qt has connected to the X server: its xcb plugin reads events in a thread."""
    try:
        threads = os.listdir(f"/proc/{pid}/task")
    except FileNotFoundError:
        return False
    for thread in threads:
        try:
            with open(f"/proc/{pid}/task/{thread}/comm") as comm:
                if comm.read().strip() == "QXcbEventQueue":
                    return True
        except FileNotFoundError:
            pass
    return False


def processes_on_display(display):
    """{pid: name} of the processes that run with DISPLAY set to this display, this test
    aside."""
    found = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                entries = environ.read().split(b"\0")
            with open(f"/proc/{pid}/comm") as comm:
                name = comm.read().strip()
        except OSError:
            continue
        if f"DISPLAY={display}".encode() in entries and int(pid) != os.getpid():
            found[int(pid)] = name
    return {pid: name for pid, name in found.items() if name not in ("xdotool", "xwd", "convert")}


if __name__ == "__main__":
    unittest.main()
