"""A locker over the saver on Wayland: on sway, swaylock takes the seat over a running saver,
which ends at once, and once swaylock is gone (the user has unlocked) no saver is left on
screen to be ended once more; and a saver that the idle watcher starts while swaylock holds the
seat takes no key typed at the lock."""

import os
import signal
import time
import unittest

from harness import procfs
from harness.debianroot import DebianRoot
from harness.idlewatch import children
from harness.kivtest import EXIT_TIMEOUT, START_TIMEOUT, KivTestCase
from harness.picture import YELLOW
from harness.sway import Sway
from harness.xsession import finished_scene, wait_until

SCENE_PAUSE = 1.0  # longer than any stall between two drawing steps
# The README's promise: the saver is gone within a second of the lock.
ENDS_WITHIN = 1.0
LOCK_COLOUR = (0, 0, 128)
IDLE = 2
BUILT = "/opt/kiv/build/kiv"  # in the Debian 13 root, by scripts/build-in-debian-root


class WaylandLockerTest(KivTestCase):
    def test_swaylock_over_the_saver_ends_it_and_leaves_none_behind(self):
        sway = Sway(self.shots_dir)
        self.addCleanup(sway.close)
        sway.check_access(self.kiv)
        # The saver's overlay learns of the lock from the keyboard leaving it: the seat needs one.
        sway.add_keyboard()
        program = sway.start([self.kiv, "/s"], f"{self._testMethodName}-kiv")
        finished_scene(lambda: sway.screenshot(), SCENE_PAUSE, 60)
        locked = time.monotonic()
        locker = sway.start(["swaylock", "--color", "000080"], f"{self._testMethodName}-lock")
        self.assertEqual(program.wait(timeout=EXIT_TIMEOUT), 0)
        self.assertLess(time.monotonic() - locked, ENDS_WITHIN)
        lock = wait_until(lambda: self.lock_shows(sway), START_TIMEOUT, "the lock on screen")
        self.assertEqual(lock.colours()[YELLOW], 0)
        self.assertIsNone(locker.poll(), "swaylock did not hold")
        locker.send_signal(signal.SIGUSR1)  # the user's unlock
        self.assertEqual(locker.wait(timeout=EXIT_TIMEOUT), 0)
        self.assertEqual(sway.screenshot(f"{self._testMethodName}-unlocked").colours()[YELLOW], 0)

    def test_a_key_typed_at_swaylock_after_the_idle_time_reaches_it(self):
        """Debian 12's sway 1.7, where swaylock holds the seat through an input inhibitor, and
        Debian 13's sway 1.10, where it locks the session (ext-session-lock-v1), with the
        program built there (KIV_DEBIAN_ROOT, as root)."""
        for version in ("1.7", "1.10"):
            with self.subTest(sway=version):
                sway, kiv = self.start_sway(version)
                sway.add_keyboard()
                locker = sway.start(["swaylock", "--color", "000080"],
                                    f"{self._testMethodName}-{version}-lock")
                wait_until(lambda: self.lock_shows(sway), START_TIMEOUT, "the lock on screen")
                watcher = sway.start([kiv, "--idle", str(IDLE)],
                                     f"{self._testMethodName}-{version}-watcher")
                time.sleep(IDLE + 2)  # the idle time, and a saver's start
                savers = children(watcher.pid)
                sway.type("x")
                # swaylock rings its indicator round a key it gets.
                wait_until(lambda: self.indicator_shows(sway), START_TIMEOUT,
                           "swaylock's indicator")
                self.assertEqual([saver for saver in savers if not procfs.is_running(saver)],
                                 [], "a saver ended on the key typed at the lock")
                self.assertIsNone(locker.poll(), "swaylock did not hold")
                self.assertIsNone(watcher.poll(), "the watcher ended")
                sway.close()

    def start_sway(self, version):
        """The sway of that version, and the kiv to run there."""
        if version == "1.7":
            sway, kiv = Sway(self.shots_dir), self.kiv
        else:
            path = os.environ.get("KIV_DEBIAN_ROOT", "")
            if os.geteuid() != 0 or not os.path.isfile(os.path.join(path, BUILT.lstrip("/"))):
                self.skipTest("no Debian 13 root with Kiv built there (KIV_DEBIAN_ROOT, as root)")
            sway, kiv = Sway(self.shots_dir, root=DebianRoot(path)), BUILT
        self.addCleanup(sway.close)
        sway.check_access(kiv)
        return sway, kiv

    def indicator_shows(self, sway):
        picture = sway.screenshot(f"{self._testMethodName}-typed")
        colours = picture.colours()
        others = picture.width * picture.height - colours[LOCK_COLOUR] - colours[(0, 0, 0)]
        return others > 1000

    @staticmethod
    def lock_shows(sway):
        picture = sway.screenshot()
        colours = picture.colours()
        return picture if colours[LOCK_COLOUR] > picture.width * picture.height // 2 else None


if __name__ == "__main__":
    unittest.main()
