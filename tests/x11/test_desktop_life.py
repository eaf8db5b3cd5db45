"""The saver's life on a desktop: a window taken away by another client, the instance lock
(one per display, one only the user can hold), and no display at all."""

import os
import pwd
import signal
import subprocess
import tempfile
import unittest

from kivtest import START_TIMEOUT, KivTestCase
from xsession import XSession


class DesktopLifeTest(KivTestCase):
    def run_kiv(self, *args, env):
        return subprocess.run([self.kiv, *args], env=env, capture_output=True, text=True,
                              timeout=START_TIMEOUT)

    def test_saver_window_destroyed_by_another_client_ends_it(self):
        program = self.start_kiv("/s")
        window = self.wait_for_saver(program)
        self.x.xdotool("windowclose", str(window))
        self.assert_ends_with_zero(program)
        # The lock went with it.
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
        second = self.start_kiv("/s")
        self.assert_ends_with_zero(second)
        self.assertEqual(self.x.windows("Kiv", second.pid), [])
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
        # What the lock used to be: an abstract socket name anyone can bind, and a planted
        # file where a fallback directory of root's would go.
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

    def test_no_display_is_one_line_and_status_one(self):
        without = {key: value for key, value in self.x.env.items() if key != "DISPLAY"}
        for env, says in ((without, "DISPLAY is not set"),
                          (dict(self.x.env, DISPLAY=":999"), "DISPLAY=:999")):
            for args in (["/s"], ["/c"], ["/a"]):
                with self.subTest(args=args, display=env.get("DISPLAY")):
                    result = self.run_kiv(*args, env=env)
                    self.assertEqual(result.returncode, 1)
                    self.assertEqual(result.stderr.count("\n"), 1, result.stderr)
                    self.assertIn(says, result.stderr)
            with self.subTest(args=["/p"], display=env.get("DISPLAY")):
                result = self.run_kiv("/p", env=env)
                self.assertEqual((result.returncode, result.stderr), (0, ""))


if __name__ == "__main__":
    unittest.main()
