"""The base of the X tests: each test gets its own X server and runs the built kiv on it.

KIV_BINARY names the program under test; screenshots and logs go to KIV_SHOTS."""

import os
import subprocess
import time
import unittest

from harness.picture import BLACK, RED, WHITE, YELLOW, is_scene_tint
from harness.xlib import MapWatch, Probe
from harness.xsession import XSession, wait_until

START_TIMEOUT = 30  # generous: sanitizer builds start slowly
EXIT_TIMEOUT = 15


class KivTestCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.kiv = os.environ.get("KIV_BINARY")
        if not cls.kiv or not os.access(cls.kiv, os.X_OK):
            raise unittest.SkipTest("KIV_BINARY does not name the built kiv")
        cls.shots_dir = os.path.abspath(os.environ.get("KIV_SHOTS", "x11-shots"))
        os.makedirs(cls.shots_dir, exist_ok=True)

    def setUp(self):
        self._started = 0
        self.use_session(self.make_session())

    def make_session(self):
        """The X server of one test; a test class that needs another kind overrides this."""
        return XSession(self.shots_dir)

    def use_session(self, session):
        """Makes session the test's X server from now on; it closes when the test ends."""
        self.x = session
        self.addCleanup(session.close)

    @property
    def started(self):
        """How many programs the test has started under a log name of next_log_name()."""
        return self._started

    def next_log_name(self):
        """The log name of the next program the test starts: the test's name and its number."""
        self._started += 1
        return f"{self._testMethodName}-{self._started}"

    def start_kiv(self, *args, env=None):
        """Starts kiv on the session's display and returns its process; env replaces the
        environment it would get."""
        return self.x.start([self.kiv, *args], self.next_log_name(), env=env)

    def probe(self):
        probe = Probe(self.x.display)
        self.addCleanup(probe.close)
        return probe

    def watch_maps(self):
        """Records the top-level windows mapped from now on."""
        watch = MapWatch(self.x.display)
        self.addCleanup(watch.close)
        return watch

    def shot(self, name, region=None):
        return self.x.screenshot(f"{self._testMethodName}-{name}", region)

    def wait_for_window(self, name, program):
        def shown_or_ended():
            return self.x.windows(name, program.pid) or program.poll() is not None
        windows = wait_until(shown_or_ended, START_TIMEOUT, f"a window named {name}")
        self.assertIsNone(program.poll(), f"kiv ended before showing {name}")
        self.assertEqual(len(windows), 1, f"windows named {name}: {windows}")
        return windows[0]

    def wait_for_scene(self, session=None, timeout=START_TIMEOUT):
        """Polls the screen, of this test's session or the one given, until the saver shows
        yellow rings and a light-tinted title."""
        session = session or self.x
        seen = {}

        def scene():
            picture = session.screenshot()
            colours = picture.colours()
            seen.update(rings=colours[YELLOW],
                        tint=sum(n for colour, n in colours.items() if is_scene_tint(colour)),
                        size=(picture.width, picture.height))
            return picture if seen["rings"] > 20 and seen["tint"] > 5 else None
        try:
            return wait_until(scene, timeout, "a scene with rings and a title on screen")
        except AssertionError as failure:
            # What the screen held instead, to tell a slow scene from a lost picture.
            session.screenshot(f"{self._testMethodName}-no-scene")
            raise AssertionError(f"{failure}; the last look saw {seen}") from None

    def wait_for_saver(self, program):
        """The saver window over the whole screen, with its first scene drawn."""
        window = self.wait_for_window("Kiv", program)
        self.assertEqual(self.x.geometry(window), (0, 0, *self.x.size_at_start))
        self.wait_for_scene()
        return window

    def assert_finished_scene_on_black(self, picture):
        """A whole scene kept on screen, and every other pixel the window's own black: nothing
        from behind the window (a compositor's background) shows through."""
        colours = picture.colours()
        self.assertGreater(colours[YELLOW], 20)
        self.assertGreater(colours[RED], 20)
        self.assertGreater(colours[WHITE], 10)
        # The tree and the title take the scene's tint, the title's edges a blend of it; a
        # compositor's background would be hundreds of thousands.
        self.assertGreater(colours[BLACK], 0.8 * picture.width * picture.height)
        others = [(n, colour) for colour, n in colours.items()
                  if colour not in (BLACK, YELLOW, RED, WHITE) and not is_scene_tint(colour)]
        self.assertLess(sum(n for n, _ in others), 2000, f"not the scene's: {sorted(others)[-3:]}")

    def assert_ends_with_zero(self, program):
        try:
            status = program.wait(timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.fail("kiv did not end")
        self.assertEqual(status, 0)
        self.assertEqual(self.x.windows(None, program.pid), [])

    def assert_said_nothing(self, program):
        """Nothing on standard output or error: a normal run is silent."""
        with open(program.log_path, encoding="utf-8", errors="replace") as log:
            self.assertEqual(log.read(), "")

    def assert_no_lock_left(self, within=0):
        """A kiv that has ended leaves no lock file behind; one that was ended without letting
        it go, within `within` seconds."""
        runtime = self.x.env["XDG_RUNTIME_DIR"]

        def locks():
            return [name for name in os.listdir(runtime) if name.startswith("kiv-")]
        deadline = time.monotonic() + within
        while locks() and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertEqual(locks(), [])

    def assert_keeps_running(self, program, seconds=0.5):
        """Only for checking that something does NOT end the program."""
        time.sleep(seconds)
        self.assertIsNone(program.poll(), "kiv ended")

    def move_mouse(self, x, y):
        self.x.xdotool("mousemove", str(x), str(y))
