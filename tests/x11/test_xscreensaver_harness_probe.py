"""Checks the xscreensaver harness itself with a stand-in hack that only records how it was run."""

import json
import os
import stat
import tempfile
import time
import unittest

from xscreensaver import XScreenSaverDaemon, _stat, is_running, wait_for_end
from xsession import XSession, wait_until

KIV = os.environ.get("KIV_BINARY", "/work/main/build-test/kiv")

# Writes one JSON line when it starts and one per signal, next to itself; with --ignore-term it
# survives SIGTERM.
HACK = """\
#!/usr/bin/python3
import json, os, signal, sys, time
record = os.path.join(os.path.dirname(os.path.abspath(__file__)), "record.%d" % os.getpid())
def note(**entry):
    with open(record, "a") as out:
        out.write(json.dumps(entry) + "\\n")
note(start=time.time(), argv=sys.argv, env=dict(os.environ))
def on_signal(number, frame):
    note(signal=signal.Signals(number).name, time=time.time())
    if "--ignore-term" not in sys.argv:
        sys.exit(0)
for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
    signal.signal(number, on_signal)
while True:
    time.sleep(1)
"""


def report(text):
    print(f"\n  {text}", end="", flush=True)


class HarnessProbe(unittest.TestCase):
    def setUp(self):
        self.shots_dir = os.path.abspath(os.environ.get("KIV_SHOTS", "x11-shots"))
        os.makedirs(self.shots_dir, exist_ok=True)
        scratch = tempfile.TemporaryDirectory(prefix="xscreensaver-probe-")
        self.addCleanup(scratch.cleanup)
        self.dir = scratch.name
        os.chmod(self.dir, 0o1777)  # the hack runs as another user and writes its record here
        self.hack = os.path.join(self.dir, "hack.py")
        with open(self.hack, "w") as out:
            out.write(HACK)
        os.chmod(self.hack, 0o755)
        self.x = XSession(self.shots_dir)
        self.addCleanup(self.x.close)

    def daemon(self, *args, command=None):
        saver = XScreenSaverDaemon(self.x, command or [self.hack, *args], self.dir,
                                   log_name=f"{self._testMethodName}-xscreensaver")
        self.addCleanup(saver.close)
        return saver

    def first_record(self, pid):
        path = os.path.join(self.dir, f"record.{pid}")
        wait_until(lambda: os.path.exists(path) and self.record(pid), 10, "the hack's record")
        return self.record(pid)[0]

    def record(self, pid):
        with open(os.path.join(self.dir, f"record.{pid}")) as lines:
            return [json.loads(line) for line in lines]

    def test_activate_starts_hack_on_a_window_over_the_screen(self):
        saver = self.daemon("-root")
        self.assertEqual(saver.hacks(), {})
        asked = time.time()
        saver.activate()
        pid, window = saver.wait_for_hack()
        seen = time.time()
        started = self.first_record(pid)
        report(f"activate to hack start {started['start'] - asked:.3f} s, "
               f"to hack found {seen - asked:.3f} s")
        report(f"hack argv {started['argv']}, XSCREENSAVER_WINDOW "
               f"{started['env']['XSCREENSAVER_WINDOW']}")
        self.assertTrue({"-root", "--root"} & set(started["argv"][1:]))
        self.assertEqual(int(started["env"]["XSCREENSAVER_WINDOW"], 0), window)
        self.assertEqual(self.x.geometry(window), (0, 0, 1024, 768))
        self.assertIn("Map State: IsViewable", self.x.run("xwininfo", "-id", str(window)).stdout)
        self.assertEqual(started["env"]["HOME"], saver.home)

    def test_deactivate_ends_hack_with_sigterm(self):
        saver = self.daemon("-root")
        saver.activate()
        pid, _ = saver.wait_for_hack()
        self.first_record(pid)
        asked = time.time()
        saver.deactivate()
        took = wait_for_end(pid)
        signalled = self.record(pid)[1]
        report(f"deactivate to {signalled['signal']} {signalled['time'] - asked:.3f} s, "
               f"to hack gone {took:.3f} s")
        self.assertEqual(signalled["signal"], "SIGTERM")
        self.assertEqual(saver.hacks(), {})

    def test_close_leaves_no_process_even_when_the_hack_ignores_sigterm(self):
        saver = self.daemon("-root", "--ignore-term")
        session = saver.daemon.pid
        saver.activate()
        pid, _ = saver.wait_for_hack()
        saver.deactivate()
        self.first_record(pid)
        wait_until(lambda: len(self.record(pid)) > 1, 10, "the hack to be sent a signal")
        time.sleep(1)
        report(f"a hack ignoring SIGTERM still runs after deactivate: {is_running(pid)}, "
               f"parent {_stat(pid)[0]}")
        asked = time.monotonic()
        saver.close()
        report(f"close took {time.monotonic() - asked:.3f} s")
        self.assertFalse(is_running(pid))
        left = [int(name) for name in os.listdir("/proc") if name.isdigit()
                if (_stat(int(name)) or (0, "Z", 0))[2] == session and is_running(int(name))]
        self.assertEqual(left, [])

    def test_close_after_activate_leaves_no_process(self):
        saver = self.daemon("-root")
        saver.activate()
        pid, _ = saver.wait_for_hack()
        asked = time.monotonic()
        saver.close()
        report(f"close while active took {time.monotonic() - asked:.3f} s")
        self.assertFalse(is_running(pid))
        self.assertFalse(is_running(saver.daemon.pid))

    @unittest.skipUnless(os.geteuid() == 0, "only root runs the daemon as another user")
    def test_workdir_the_user_cannot_reach_is_reported(self):
        hidden = os.path.join(self.dir, "hidden")
        os.mkdir(hidden, 0o700)
        with self.assertRaisesRegex(RuntimeError, "cannot write to its home"):
            XScreenSaverDaemon(self.x, [self.hack, "-root"], hidden)

    @unittest.skipUnless(os.access(KIV, os.X_OK), "no built kiv")
    def test_daemon_accepts_built_kiv_as_its_hack(self):
        report(f"{KIV} mode {stat.filemode(os.stat(KIV).st_mode)}")
        saver = self.daemon(command=[KIV, "-root"])
        self.assertEqual(saver.command("-version").stdout.split(), ["XScreenSaver", "6.06"])


if __name__ == "__main__":
    unittest.main()
