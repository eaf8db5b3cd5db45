"""The Debian package that scripts/package made (in KIV_PACKAGES), as a user meets it: lintian
finds no errors, its desktop entries and AppStream metainfo are valid, and it brings a Japanese
font; apt installs it, its launcher is in the app grid, the MATE screen saver runs its theme,
and a purge leaves none of its files. Installing needs root, so those tests are skipped
otherwise, and also where a kiv package is installed already, which they would replace."""

import glob
import os
import re
import subprocess
import tempfile
import unittest

from harness.matescreensaver import MateScreenSaverDaemon
from harness.picture import RED, YELLOW
from harness.xscreensaver import wait_for_end
from harness.xsession import XSession, wait_until

SCENE_TIMEOUT = 30
END_TIMEOUT = 5

HACK = "/usr/libexec/xscreensaver/kiv"
LAUNCHER = "/usr/share/applications/kiv.desktop"
METAINFO = "/usr/share/metainfo/io.github.kiv_developers.kiv.metainfo.xml"
# Fonts with Japanese glyphs, any of which makes the dialog legible.
JAPANESE_FONTS = {"fonts-ipafont-gothic", "fonts-japanese-gothic", "fonts-noto-cjk",
                  "fonts-noto-cjk-extra"}
# apt waits this long for a package manager already at work, as scripts/install-deps does.
APT = ["apt-get", "-o", "DPkg::Lock::Timeout=300"]
# Path: what must be there once installed (a link names its target).
INSTALLED = {
    "/usr/bin/kiv": "program",
    HACK: "../../bin/kiv",
    "/usr/libexec/kiv/kiv-saver.so": "file",
    "/usr/share/xscreensaver/config/kiv.xml": "file",
    "/usr/share/applications/screensavers/kiv.desktop": "file",
    LAUNCHER: "file",
    "/usr/share/icons/hicolor/256x256/apps/kiv.png": "file",
    METAINFO: "file",
    "/usr/share/kiv/kiv-idle.desktop": "file",
    "/usr/share/man/man6/kiv.6.gz": "file",
    "/usr/share/doc/kiv/copyright": "file",
    "/usr/share/doc/kiv/changelog.gz": "file",
}


def run(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=600, **kwargs)


class DebianPackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.version = os.environ.get("KIV_VERSION", "")
        cls.deb = os.path.join(os.environ.get("KIV_PACKAGES", ""),
                               f"kiv_{cls.version}_amd64.deb")
        if not os.path.isfile(cls.deb):
            raise unittest.SkipTest("KIV_PACKAGES holds no Debian package of scripts/package")
        cls.shots_dir = os.path.abspath(os.environ.get("KIV_SHOTS", "x11-shots"))
        os.makedirs(cls.shots_dir, exist_ok=True)

    def install(self):
        if os.geteuid() != 0:
            self.skipTest("installing a package needs root")
        if run("dpkg-query", "-W", "kiv").returncode == 0:
            self.skipTest("a kiv package is installed already")
        self.addCleanup(run, *APT, "purge", "-y", "kiv")
        installed = run(*APT, "install", "-y", "--no-install-recommends", self.deb,
                        env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
        self.assertEqual(installed.returncode, 0, installed.stdout + installed.stderr)

    def test_lintian_finds_no_errors(self):
        result = run("lintian", "--fail-on", "error", self.deb)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotRegex(result.stdout, r"(?m)^E: ")

    def test_its_desktop_entries_are_valid(self):
        with tempfile.TemporaryDirectory() as root:
            unpacked = run("dpkg-deb", "-x", self.deb, root)
            self.assertEqual(unpacked.returncode, 0, unpacked.stderr)
            entries = glob.glob(os.path.join(root, "**", "*.desktop"), recursive=True)
            self.assertNotEqual(entries, [])
            for entry in entries:
                with self.subTest(entry=os.path.relpath(entry, root)):
                    # Hints, such as a theme's lack of a main category, are no faults.
                    result = run("desktop-file-validate", entry)
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                    self.assertNotIn("error:", result.stdout + result.stderr)

    def test_its_metainfo_is_valid_and_describes_its_launcher(self):
        with tempfile.TemporaryDirectory() as root:
            self.assertEqual(run("dpkg-deb", "-x", self.deb, root).returncode, 0)
            metainfo = root + METAINFO
            result = run("appstreamcli", "validate", "--no-net", metainfo)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            with open(metainfo) as file:
                text = file.read()
        for words in ("<name>Kiv</name>", "<summary>", "<description>",
                      "<project_license>MIT</project_license>", "<screenshot type=\"default\">",
                      '<launchable type="desktop-id">kiv.desktop</launchable>',
                      f'<release version="{self.version}"'):
            self.assertIn(words, text)

    def test_depends_on_a_japanese_font(self):
        depends = run("dpkg-deb", "-f", self.deb, "Depends").stdout
        fonts = [clause for clause in depends.split(",") if "fonts-" in clause]
        self.assertEqual(len(fonts), 1, depends)
        self.assertEqual({name.split()[0] for name in fonts[0].split("|")}, JAPANESE_FONTS)

    def test_installs_its_files_and_a_purge_removes_them(self):
        self.install()
        for path, kind in INSTALLED.items():
            with self.subTest(path=path):
                if kind == "file":
                    self.assertTrue(os.path.isfile(path))
                elif kind == "program":
                    self.assertTrue(os.access(path, os.X_OK))
                else:
                    self.assertEqual(os.readlink(path), kind)
        version = run(HACK, "--version")
        self.assertEqual((version.returncode, version.stdout), (0, f"kiv {self.version}\n"))
        with open("/usr/share/applications/screensavers/kiv.desktop") as desktop:
            entries = dict(line.rstrip("\n").split("=", 1) for line in desktop if "=" in line)
        self.assertEqual(entries["Exec"], f"{HACK} -root")
        self.assertEqual(entries["TryExec"], HACK)
        self.assertIn("Screensaver", entries["Categories"].split(";"))
        # A theme for MATE's screen saver, not an application for every desktop's menus.
        self.assertEqual(entries["OnlyShowIn"], "MATE;")
        autostart = run("desktop-file-validate", "/usr/share/kiv/kiv-idle.desktop")
        self.assertEqual((autostart.returncode, autostart.stdout), (0, ""))
        # Before GNOME's and KDE Plasma's own blank and lock, 5 minutes by their defaults.
        with open("/usr/share/kiv/kiv-idle.desktop") as desktop:
            self.assertIn("Exec=kiv --idle 240\n", desktop.read())
        with open(LAUNCHER) as desktop:
            launcher = dict(line.rstrip("\n").split("=", 1) for line in desktop if "=" in line)
        self.assertEqual((launcher["Name"], launcher["Exec"], launcher["Icon"]),
                         ("Kiv", "kiv /c", "kiv"))
        self.assertNotIn("NoDisplay", launcher)
        self.assertNotIn("OnlyShowIn", launcher)
        installed_metainfo = run("appstreamcli", "validate", "--no-net", METAINFO)
        self.assertEqual(installed_metainfo.returncode, 0, installed_metainfo.stdout)
        with open("/usr/share/doc/kiv/copyright") as copyright:
            self.assertIn("Copyright: 2026 The Kiv developers", copyright.read())
        manual = run("man", "-P", "cat", "6", "kiv", env=dict(os.environ, MANWIDTH="80"))
        # Words as they are, wherever the lines break or hyphenate them.
        text = re.sub("\u2010\n\\s*", "", manual.stdout)
        text = " ".join(text.replace("\u2010", "-").replace("\u2011", "-").split())
        for words in ("kiv -root", "kiv --idle 240", "mkdir -p ~/.config/autostart",
                      "Screen Blank", "Lock screen automatically", "swayidle timeout 240",
                      "XSECURELOCK_SAVER=/usr/bin/kiv xsecurelock", "kiv --background",
                      "EXIT STATUS", "/tmp/kiv-UID"):
            self.assertIn(words, text)

        packaged = [line.split()[5].lstrip(".") for line in run("dpkg-deb", "-c", self.deb)
                    .stdout.splitlines() if not line.startswith("d")]
        self.assertEqual(sorted(packaged), sorted(INSTALLED))
        purged = run(*APT, "purge", "-y", "kiv")
        self.assertEqual(purged.returncode, 0, purged.stdout + purged.stderr)
        self.assertEqual([path for path in packaged if os.path.lexists(path)], [])
        self.assertFalse(os.path.exists("/usr/share/doc/kiv"))

    def test_mate_screen_saver_shows_the_installed_theme(self):
        self.install()
        x = XSession(self.shots_dir)
        self.addCleanup(x.close)
        name = self._testMethodName
        saver = MateScreenSaverDaemon(x, "screensavers-kiv", self.shots_dir, f"{name}-daemon")
        self.addCleanup(saver.close)

        saver.activate()
        pid, _ = saver.wait_for_hack()
        self.assertEqual(os.path.realpath(f"/proc/{pid}/exe"), "/usr/bin/kiv")

        def scene():
            colours = x.screenshot().colours()
            return colours[YELLOW] > 20 and colours[RED] > 20
        wait_until(scene, SCENE_TIMEOUT, "yellow rings and red segments on screen")
        x.screenshot(f"{name}-scene")

        saver.deactivate()
        wait_for_end(pid, timeout=END_TIMEOUT)


if __name__ == "__main__":
    unittest.main()
