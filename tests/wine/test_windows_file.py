"""The Windows programs as files: what kiv.scr needs beside Windows, and the resources that
make Windows list it as "Kiv"."""

import os
import re
import subprocess
import unittest

TRIPLE = "x86_64-w64-mingw32"
WINDOWS_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll"}
# What the POSIX threads runtime of mingw-w64 would bring along: the programs have one thread.
THREAD_RUNTIME_IMPORTS = {"SetThreadContext", "SuspendThread", "OpenProcess", "SetSystemTime"}


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, check=True).stdout


class WindowsFileTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        folder = os.environ.get("KIV_WINDOWS_DIR", "")
        cls.scr = os.path.join(folder, "kiv.scr")
        cls.trace = os.path.join(folder, "kiv-trace.exe")
        if not (os.path.isfile(cls.scr) and os.path.isfile(cls.trace)):
            raise unittest.SkipTest("KIV_WINDOWS_DIR does not name a Windows build")

    def test_needs_nothing_beside_windows_own_dlls(self):
        for program, subsystem in ((self.scr, "Windows GUI"), (self.trace, "Windows CUI")):
            with self.subTest(program=os.path.basename(program)):
                dump = run(f"{TRIPLE}-objdump", "-p", program)
                self.assertIn("pei-x86-64", dump)
                self.assertIn(f"({subsystem})", dump)
                dlls = {name.lower() for name in re.findall(r"DLL Name: (\S+)", dump)}
                self.assertLessEqual(dlls, WINDOWS_DLLS)
                imports = set(re.findall(r"^\s+[0-9a-f]+\s+\d+\s+(\w+)$", dump, re.M))
                self.assertIn("GetLastError", imports)  # the list is read at all
                self.assertFalse(imports & THREAD_RUNTIME_IMPORTS)

    def test_is_listed_as_kiv_with_its_own_icon_and_version(self):
        resources = run(f"{TRIPLE}-windres", "-i", self.scr, "-O", "rc")
        self.assertRegex(resources, r'STRINGTABLE\s+BEGIN\s+1, "Kiv"\s+END')
        self.assertIn("RT_GROUP_ICON", resources)
        self.assertRegex(resources, r'VALUE "OriginalFilename", "kiv.scr"')
        self.assertRegex(resources, r'VALUE "ProductName", "Kiv"')
        self.assertIn("RT_MANIFEST", resources)

    def test_manifest_asks_for_the_dpi_of_each_monitor(self):
        # Per-monitor v2 where Windows has it, per-monitor (Windows 8.1, Wine) elsewhere.
        with open(self.scr, "rb") as scr:
            content = scr.read()
        self.assertIn(b'WindowsSettings">true/pm</dpiAware>', content)
        self.assertIn(b'WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>', content)


if __name__ == "__main__":
    unittest.main()
