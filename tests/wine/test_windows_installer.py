"""The installer that scripts/package made (in KIV_PACKAGES), run silently under Wine as a user
or a deployment tool would: it puts kiv.scr into the system folder, makes Kiv the user's screen
saver and registers its uninstaller; uninstalling removes all of it and, while Kiv is still the
user's saver, puts back the one set before."""

import os
import re
import unittest
import zipfile

from harness.winehost import Wine
from harness.winetest import set_up_prefix_and_shots
from harness.xsession import XSession, wait_until

UNINSTALL_TIMEOUT = 60  # the uninstaller runs on as a copy of itself after it returns

DESKTOP = r"HKCU\Control Panel\Desktop"
KIV_SETTINGS = r"HKCU\Software\Kiv"
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kiv"
SYSTEM = "C:\\windows\\system32\\"
INSTALLED_SCR = SYSTEM + "kiv.scr"
INSTALL_DIR = "C:\\Program Files\\Kiv"
UNINSTALLER = INSTALL_DIR + "\\uninstall.exe"


class WindowsInstallerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        packages = os.environ.get("KIV_PACKAGES", "")
        cls.version = os.environ.get("KIV_VERSION", "")
        cls.setup_exe = os.path.join(packages, f"kiv-{cls.version}-setup.exe")
        cls.archive = os.path.join(packages, f"kiv-{cls.version}-windows-x64.zip")
        if not (os.path.isfile(cls.setup_exe) and os.path.isfile(cls.archive)):
            raise unittest.SkipTest("KIV_PACKAGES holds no installer of scripts/package")
        set_up_prefix_and_shots(cls)

    def setUp(self):
        self.x = XSession(self.shots_dir)
        self.addCleanup(self.x.close)
        self.wine = Wine(self.x, self.prefix)
        self.addCleanup(self.wine.close)
        # The prefix is shared with the other Wine tests: leave the user's saver as found.
        found = self.values(DESKTOP)
        self.addCleanup(self.set_desktop, found.get("SCRNSAVE.EXE"),
                        found.get("ScreenSaveActive"))

    def unix_path(self, windows_path):
        drive, rest = windows_path.split(":\\", 1)
        return os.path.join(self.prefix, f"drive_{drive.lower()}", *rest.split("\\"))

    def reg(self, *args):
        return self.wine.run("reg", *args)

    def values(self, key):
        """{name: data} of a key's values as `reg query` shows them; None when there is no key."""
        result = self.reg("query", key)
        if result.returncode != 0:
            return None
        text = result.stdout.decode(errors="replace")
        return {name: data for name, _, data in
                re.findall(r"(?m)^    (\S+)    (REG_\w+)    ?(.*?)\r?$", text)}

    def set_desktop(self, saver, active):
        for name, data in (("SCRNSAVE.EXE", saver), ("ScreenSaveActive", active)):
            if data is None:
                self.reg("delete", DESKTOP, "/v", name, "/f")
            else:
                self.assertEqual(self.reg("add", DESKTOP, "/v", name, "/d", data, "/f")
                                 .returncode, 0)

    def test_silent_install_and_uninstall(self):
        other, third = SYSTEM + "other.scr", SYSTEM + "third.scr"
        with zipfile.ZipFile(self.archive) as archive:
            built_scr = archive.read("kiv.scr")
        # The saver and switch before, the saver chosen while Kiv was installed (None: Kiv
        # stays), and what the uninstaller must leave.
        for before, chosen_later, after in (
                ((other, "0"), None, (other, "0")),
                ((None, None), None, (None, None)),
                ((other, "0"), third, (third, "1"))):
            with self.subTest(before=before, chosen_later=chosen_later):
                self.set_desktop(*before)
                self.assertEqual(self.wine.run(self.setup_exe, "/S", timeout=120).returncode, 0)

                with open(self.unix_path(INSTALLED_SCR), "rb") as installed:
                    self.assertEqual(installed.read(), built_scr)
                desktop = self.values(DESKTOP)
                self.assertEqual((desktop.get("SCRNSAVE.EXE"), desktop.get("ScreenSaveActive")),
                                 (INSTALLED_SCR, "1"))
                entry = self.values(UNINSTALL)
                self.assertEqual({name: entry.get(name) for name in (
                    "DisplayName", "DisplayVersion", "Publisher", "DisplayIcon",
                    "UninstallString", "QuietUninstallString", "NoModify", "NoRepair")}, {
                    "DisplayName": "Kiv", "DisplayVersion": self.version,
                    "Publisher": "The Kiv developers", "DisplayIcon": INSTALLED_SCR + ",0",
                    "UninstallString": f'"{UNINSTALLER}"',
                    "QuietUninstallString": f'"{UNINSTALLER}" /S',
                    "NoModify": "0x1", "NoRepair": "0x1"})
                self.assertEqual(int(entry["EstimatedSize"], 16), len(built_scr) // 1024 + 1)

                if chosen_later:
                    self.set_desktop(chosen_later, "1")
                self.assertEqual(self.wine.run(UNINSTALLER, "/S").returncode, 0)
                wait_until(lambda: not os.path.exists(self.unix_path(INSTALL_DIR)),
                           UNINSTALL_TIMEOUT, "the uninstaller to remove its folder")
                self.assertFalse(os.path.exists(self.unix_path(INSTALLED_SCR)))
                self.assertIsNone(self.values(UNINSTALL))
                self.assertIsNone(self.values(KIV_SETTINGS))
                desktop = self.values(DESKTOP)
                self.assertEqual((desktop.get("SCRNSAVE.EXE"), desktop.get("ScreenSaveActive")),
                                 after)


if __name__ == "__main__":
    unittest.main()
