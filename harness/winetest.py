"""The base of the Wine tests: each test gets its own X server and wineserver and runs the
Windows build's kiv.scr on them.

KIV_WINDOWS_DIR names the Windows build, WINEPREFIX the prefix the run made; screenshots and
logs go to KIV_SHOTS."""

import os
import re
import time
import unittest

from harness import procfs
from harness.kivtest import KivTestCase
from harness.winehost import Wine
from harness.xlib import screen_saver_timeout, set_screen_saver_timeout
from harness.xsession import wait_until


# Wine's trace of what kiv.scr asks of user32: the pointer's display count is per thread, so
# no other program can read it.
USER32_TRACE = "-all,+cursor,+system"


def set_up_prefix_and_shots(cls):
    """The Wine prefix that the run made (WINEPREFIX) and the folder of screenshots and logs,
    as attributes of the test class; without a prefix its tests are skipped."""
    cls.prefix = os.environ.get("WINEPREFIX", "")
    if not os.path.isdir(cls.prefix):
        raise unittest.SkipTest("WINEPREFIX does not name a Wine prefix")
    cls.shots_dir = os.path.abspath(os.environ.get("KIV_SHOTS", "wine-shots"))
    os.makedirs(cls.shots_dir, exist_ok=True)


class WineTestCase(KivTestCase):
    @classmethod
    def setUpClass(cls):
        windows_dir = os.environ.get("KIV_WINDOWS_DIR", "")
        cls.scr = os.path.join(windows_dir, "kiv.scr")
        cls.trace_exe = os.path.join(windows_dir, "kiv-trace.exe")
        cls.probe_exe = os.path.join(windows_dir, "kiv-probe.exe")
        cls.refusing_exe = os.path.join(windows_dir, "kiv-refusing.exe")
        cls.canvas_check_exe = os.path.join(windows_dir, "kiv-canvas-check.exe")
        cls.witness_exe = os.path.join(windows_dir, "kiv-witness.exe")
        if not all(map(os.path.isfile, (cls.scr, cls.trace_exe, cls.probe_exe))):
            raise unittest.SkipTest("KIV_WINDOWS_DIR does not name a Windows build")
        set_up_prefix_and_shots(cls)

    def setUp(self):
        super().setUp()
        self.wine = Wine(self.x, self.prefix)
        self.addCleanup(self.wine.close)
        self.expected_timeout = self.screen_saver_timeout()
        self.switch_at_start = {}  # run number: whether the switch was on when it started
        self.addCleanup(self.assert_every_run_restored_pointer_and_switch)

    def start_kiv(self, *args, env=None, more_trace="", exe=None):
        """Starts kiv.scr, or `exe`, and returns its process; env replaces the environment it
        would get. Wine traces its user32 calls, and whatever Wine debug channels `more_trace`
        adds (",+gdi")."""
        log_name = self.next_log_name()
        self.switch_at_start[self.started] = self.screen_saver_timeout() != 0
        return self.wine.start(exe or self.scr, args, log_name,
                               debug=USER32_TRACE + more_trace, env=env)

    def start_refusing(self, window_class, nth, *args):
        """Starts kiv.scr's program with `args`, the `nth` window of `window_class` refused."""
        return self.start_kiv(window_class, str(nth), *args, exe=self.refusing_exe)

    def assert_screen_shows_whole_picture(self):
        """In the end-of-scene pause, a repaint of the saver window from its picture changes
        no pixel: every drawing step was presented in full."""
        presented = self.x.finished_scene(pause=0.5, timeout=60)
        self.run_probe("repaint", "Kiv")
        time.sleep(0.5)
        self.assertEqual(self.x.screenshot().rgb, presented.rgb)

    def assert_failed_with_status_1(self, program, call):
        """The last run ended with status 1 and one line naming the failed call."""
        self.assertEqual(program.wait(timeout=30), 1)
        self.assertIn(f"kiv: {call} failed", self.log_of(self.started))
        self.assertEqual(self.x.windows(None, program.pid), [])

    def open_dialog(self, *args):
        """Starts kiv.scr and focuses its settings dialog; returns the program and the dialog's
        window."""
        program = self.start_kiv(*args)
        window = self.wait_for_window("設定", program)
        self.x.xdotool("windowfocus", "--sync", str(window))
        return program, window

    def assert_ended_cleanly(self, program, timeout_was=None):
        """The last run ended with status 0, leaving nothing behind, and put the pointer and
        the switch back: on, unless timeout_was, the X server's screen-saver timeout at its
        start, is 0. When given, the timeout must be that again."""
        self.assert_ends_with_zero(program)
        self.assert_nothing_of_kiv_left()
        self.assert_user32_calls_restore(self.started, timeout_was != 0)
        if timeout_was is not None:
            # The switch as the X server keeps it for Wine.
            self.assertEqual(self.screen_saver_timeout(), timeout_was)

    def assert_every_run_restored_pointer_and_switch(self):
        """Whichever way each run ended, whatever it switched or hid is back as it was."""
        self.assert_nothing_of_kiv_left()
        for number, switch_was in self.switch_at_start.items():
            if self.user32_calls(number):
                self.assert_user32_calls_restore(number, switch_was)
        self.assertEqual(self.screen_saver_timeout(), self.expected_timeout)

    def log_of(self, number):
        with open(os.path.join(self.shots_dir, f"{self._testMethodName}-{number}.log"),
                  errors="replace") as log:
            return log.read()

    def run_probe(self, *args):
        result = self.wine.run(self.probe_exe, *args)
        self.assertEqual(result.returncode, 0,
                         f"kiv-probe {' '.join(args)}: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode().replace("\r\n", "\n")

    # Wine's X11 driver keeps the screen-saver-active switch in the X server: the switch is
    # on while the server's screen-saver timeout is not 0.
    def screen_saver_timeout(self):
        return screen_saver_timeout(self.x.display)

    def set_screen_saver_timeout(self, seconds):
        set_screen_saver_timeout(self.x.display, seconds)
        self.expected_timeout = seconds

    def window_facts(self, title):
        """What kiv-probe tells of a top-level window: {name: value} as text."""
        text = self.run_probe("window", title)
        return dict(re.findall(r"(\w+)=(\S*)", text))

    def child_windows(self, title):
        """The window's children in Z order, each {name: value} as text."""
        return [dict(field.split("=", 1) for field in line.split("\t"))
                for line in self.run_probe("children", title).splitlines()]

    def user32_calls(self, number):
        """kiv.scr's calls of SystemParametersInfoA and ShowCursor in run `number`, in order, as
        Wine traced them: ("spi", action, parameter as a signed 32-bit number) and
        ("showcursor", argument, display count afterwards)."""
        calls = []
        for line in self.log_of(number).splitlines():
            if spi := re.search(r"\bSystemParametersInfoA \((\d+), (\d+),", line):
                parameter = int(spi[2])
                calls.append(("spi", int(spi[1]),
                              parameter - (1 << 32) if parameter >= 1 << 31 else parameter))
            elif cursor := re.search(r"NtUserShowCursor (-?\d+), count=(-?\d+)", line):
                calls.append(("showcursor", int(cursor[1]), int(cursor[2])))
        return calls

    def assert_user32_calls_restore(self, number, switch_was):
        """Read the switch, switch it on, hide the pointer; at the end put the switch back as it
        was found and show the pointer: its display count is back at 0."""
        self.assertEqual(self.user32_calls(number), [
            ("spi", 16, 0), ("spi", 17, -1), ("showcursor", 0, -1),
            ("spi", 17, -1 if switch_was else 0), ("showcursor", -1, 0)])

    def assert_nothing_of_kiv_left(self):
        # Only this test's: kiv.scr may run in another test run on the same machine.
        wait_until(lambda: not procfs.on_display(self.x.display, "kiv.scr"), 10,
                   "no kiv.scr process left")
