"""Kiv's wallpaper in Plasma 6: the package kiv-plasma installed with apt in a Debian 13 root
with Plasma (KIV_DEBIAN_ROOT, which scripts/test makes), and the real lock-screen greeter, in its
testing mode, and the real desktop shell run there as a user on the test's X server. Needs root,
for the chroot."""

import os
import signal
import subprocess
import time
import unittest

from harness.cpu import share_of_a_core
from harness.debianroot import package_file, root_from_environment
from harness.plasma import KIV_WALLPAPER, Greeter, PlasmaShell, choose_wallpaper
from harness.kivtest import KivTestCase
from harness.picture import RED, YELLOW
from harness.xsession import wait_until

UNMAPPED_AT_MOST = 0.02  # of a core: the greeter's own timers, with nothing drawn
STILL_AT_MOST = 0.02  # of a core: the desktop's own timers, its wallpaper drawn
SCENE_THREAD = "kiv scene"
ENDS_WITHIN = 10  # seconds after SIGTERM: a hang, not a speed (it takes 0.3 to 2 s here)


def scene_on_screen(picture):
    """Yellow rings and red graph lines, more than a few pixels of each."""
    colours = picture.colours()
    return colours[YELLOW] >= 20 and colours[RED] >= 20


def password_dots(picture):
    """The dots in the password field, the wide near-white box on screen: dark runs along its
    middle row. None while there is no such box."""
    rows = {}
    for y in range(picture.height // 3, picture.height * 5 // 6):
        runs, start = [], None
        for x in range(picture.width):
            white = min(picture.pixel(x, y)) >= 230
            if white and start is None:
                start = x
            elif not white and start is not None:
                runs.append((start, x))
                start = None
        wide = [run for run in runs if run[1] - run[0] >= picture.width // 5]
        if wide:
            rows[y] = wide[0]
    if not rows:
        return None
    # The dots break the white of the rows they are on: the middle is halfway down the box.
    top = min(rows)
    middle = (top + max(y for y in rows if y - top < 60)) // 2
    left, right = rows[top]
    # Dark runs wider than the text cursor's.
    runs, width = 0, 0
    for x in range(left, right + 1):
        if max(picture.pixel(x, middle)) < 120:
            width += 1
        else:
            runs += width >= 4
            width = 0
    return runs


class PlasmaTest(KivTestCase):
    @classmethod
    def setUpClass(cls):
        cls.root, deb = root_from_environment(), package_file("kiv-plasma")
        if not cls.root or not os.path.isfile(deb):
            raise unittest.SkipTest("no Debian 13 root (KIV_DEBIAN_ROOT, as root) or package")
        cls.shots_dir = os.path.abspath(os.environ.get("KIV_SHOTS", "x11-shots"))
        os.makedirs(cls.shots_dir, exist_ok=True)
        cls.root.install(deb)
        cls.addClassCleanup(cls.root.purge, "kiv-plasma")
        choose_wallpaper(cls.root, KIV_WALLPAPER)

    def start_greeter(self):
        greeter = Greeter(self.x, self.root, self.next_log_name())
        self.addCleanup(greeter.close)
        return greeter

    def test_plasma_lists_the_wallpaper(self):
        listed = subprocess.run(
            self.root.command(["kpackagetool6", "--global", "--list", "--type",
                               "Plasma/Wallpaper"]),
            env=self.root.env(self.x), capture_output=True, text=True, timeout=60)
        self.assertIn(KIV_WALLPAPER, listed.stdout.split())

    def test_the_greeter_plays_the_scene_and_takes_the_password(self):
        self.start_greeter()
        wait_until(lambda: scene_on_screen(self.shot("greeter-scene")), 60,
                   "the scene's rings and graph under the greeter")
        # The clock changes every second whatever the wallpaper does; the scene's rings move
        # when the next scene starts: screenshots 1 s apart until one shows other rings.
        rings = set(self.shot("greeter-first").pixels_of(YELLOW))

        def other_rings():
            time.sleep(1)
            later = set(self.shot("greeter-later").pixels_of(YELLOW))
            return later and later != rings
        wait_until(other_rings, 60, "the next scene's rings")
        # The prompt shows at the first movement; what is typed then shows as one dot a
        # character in the password field.
        self.move_mouse(500, 500)
        self.move_mouse(520, 520)
        wait_until(lambda: password_dots(self.shot("greeter-prompt")) == 0, 30,
                   "the empty password field")
        self.x.xdotool("type", "--delay", "100", "secret")
        wait_until(lambda: password_dots(self.shot("greeter-typed")) == len("secret"), 10,
                   "a dot for each character typed")

    def test_the_unmapped_greeter_rests_and_ends_on_sigterm(self):
        greeter = self.start_greeter()
        wait_until(lambda: scene_on_screen(self.shot("greeter-shown")), 60,
                   "the scene under the greeter")
        shown = share_of_a_core(greeter.pid, 2)
        for window in greeter.windows():
            self.x.xdotool("windowunmap", str(window))
        time.sleep(1)
        unmapped = share_of_a_core(greeter.pid, 3)
        print(f"greeter's share of a core: shown {shown:.1%}, unmapped {unmapped:.1%}")
        self.assertLess(unmapped, UNMAPPED_AT_MOST)
        start = time.monotonic()
        os.kill(greeter.pid, signal.SIGTERM)
        wait_until(lambda: not greeter.running(), ENDS_WITHIN, "the greeter to end")
        print(f"ended {time.monotonic() - start:.2f} s after SIGTERM")


    def test_the_desktop_draws_one_scene_and_stays_still(self):
        shell = PlasmaShell(self.x, self.root, self.next_log_name(), KIV_WALLPAPER)
        self.addCleanup(shell.close)
        wait_until(lambda: SCENE_THREAD in shell.threads(), 60, "the scene's thread")
        wait_until(lambda: SCENE_THREAD not in shell.threads(), 120,
                   "the scene's thread to end after one scene")
        drawn = self.shot("desktop-scene")
        self.assertTrue(scene_on_screen(drawn))
        still = share_of_a_core(shell.pid, 3)
        print(f"the desktop's share of a core once the scene is drawn: {still:.1%}")
        self.assertLess(still, STILL_AT_MOST)
        self.assertEqual(self.shot("desktop-still").pixels_of(YELLOW), drawn.pixels_of(YELLOW))


if __name__ == "__main__":
    unittest.main()
