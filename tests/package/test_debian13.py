"""Kiv on Debian 13 (trixie), which users run now, in a Debian 13 root of its own
(KIV_DEBIAN_ROOT, which scripts/test makes), with Qt 6.8: the released Debian package that apt
installs there, and the program built there from source (scripts/build-in-debian-root). Each
saver shows a whole scene with the pointer hidden, on the test's X server and on Debian 13's
weston, and a movement ends it with status 0. Needs root, for the chroot."""

import os
import unittest

from harness.debianroot import package_file, root_from_environment
from harness.kivtest import KivTestCase
from harness.picture import WHITE
from harness.weston import Weston
from harness.xsession import wait_until

SCENE_PAUSE = 1.0  # longer than any stall between two drawing steps
POINTER = (600, 400)
BUILT = "/opt/kiv/build/kiv"


class Debian13Test(KivTestCase):
    @classmethod
    def setUpClass(cls):
        cls.root, cls.deb = root_from_environment(), package_file("kiv")
        if not cls.root:
            raise unittest.SkipTest("no Debian 13 root (KIV_DEBIAN_ROOT, as root)")
        cls.shots_dir = os.path.abspath(os.environ.get("KIV_SHOTS", "x11-shots"))
        os.makedirs(cls.shots_dir, exist_ok=True)

    def start_weston(self):
        """Debian 13's weston, nested in the test's X server. It learns where the pointer is only
        from a movement over its window, so it starts before the pointer is put in place."""
        weston = Weston(self.x, "debian13", root=self.root)
        self.addCleanup(weston.close)
        return weston

    def test_the_installed_saver_runs_on_x11_and_on_weston(self):
        if not os.path.isfile(self.deb):
            self.skipTest(f"no package to test: {self.deb}")
        self.root.install(self.deb)
        self.addCleanup(self.root.purge, "kiv")
        self.assert_saver_runs("/usr/bin/kiv")

    def test_the_saver_built_here_runs_on_x11_and_on_weston(self):
        if not os.path.isfile(self.root.host_path(BUILT)):
            self.fail(f"no {BUILT} in the root: scripts/build-in-debian-root builds it")
        self.assert_saver_runs(BUILT)

    def assert_saver_runs(self, kiv):
        probe = self.probe()
        x, y = POINTER
        # What shows that the pointer is hidden: X11 has the pointer's image; weston draws the
        # pointer into its picture, white edges over the desktop.
        pointer_hidden = {
            "X11": lambda picture: probe.pointer_is_blank(),
            "Wayland": lambda picture: [picture.pixel(x + dx, y + dy) for dx in range(12)
                                        for dy in range(18)].count(WHITE) < 10,
        }
        for kind, hidden in pointer_hidden.items():
            with self.subTest(kind=kind):
                env = self.start_weston().env if kind == "Wayland" else self.root.env(self.x)
                self.move_mouse(x, y)
                program = self.x.start(self.root.command([kiv, "/s"]),
                                       self.next_log_name(), env=env)
                self.x.finished_scene(SCENE_PAUSE, 60)
                picture = self.shot(f"{kind}-scene")
                self.assert_finished_scene_on_black(picture)
                wait_until(lambda: hidden(self.shot(f"{kind}-pointer")), 10,
                           "the pointer to be hidden")
                self.move_mouse(x + 1, y)  # only recorded
                self.assert_keeps_running(program)
                self.move_mouse(300, 200)
                self.assert_ends_with_zero(program)
                self.assert_said_nothing(program)


if __name__ == "__main__":
    unittest.main()
