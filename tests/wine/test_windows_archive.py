"""What scripts/package left in KIV_PACKAGES: exactly the four release files, and the Windows
archive holding, sorted and all of one date, kiv.scr as the package build made it (in
KIV_PACKAGE_BUILD), a README.txt and the LICENSE, both with Windows line ends."""

import os
import re
import unittest
import zipfile

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


class WindowsArchiveTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.packages = os.environ.get("KIV_PACKAGES", "")
        cls.version = os.environ.get("KIV_VERSION", "")
        cls.built_scr = os.path.join(os.environ.get("KIV_PACKAGE_BUILD", ""), "windows",
                                     "kiv.scr")
        if not os.path.isfile(cls.built_scr) or not os.path.isdir(cls.packages):
            raise unittest.SkipTest("KIV_PACKAGES and KIV_PACKAGE_BUILD do not name what "
                                    "scripts/package made")

    def test_holds_the_program_readme_and_licence(self):
        v = self.version
        self.assertEqual(sorted(os.listdir(self.packages)), [
            f"kiv-{v}-setup.exe", f"kiv-{v}-windows-x64.zip", f"kiv-plasma_{v}_amd64.deb",
            f"kiv_{v}_amd64.deb"])
        with open(os.path.join(SOURCE, "LICENSE"), "rb") as licence:
            expected_licence = licence.read().replace(b"\n", b"\r\n")
        with open(self.built_scr, "rb") as scr:
            built_scr = scr.read()

        with zipfile.ZipFile(os.path.join(self.packages, f"kiv-{v}-windows-x64.zip")) as archive:
            members = archive.infolist()
            self.assertEqual([m.filename for m in members],
                             ["LICENSE.txt", "README.txt", "kiv.scr"])
            self.assertEqual(len({m.date_time for m in members}), 1)
            self.assertEqual(archive.read("kiv.scr"), built_scr)
            self.assertEqual(archive.read("LICENSE.txt"), expected_licence)
            readme = archive.read("README.txt")
        self.assertIsNone(re.search(rb"(?<!\r)\n", readme), "a line end without CR")
        self.assertTrue(readme.endswith(b"\r\n"))
        for words in (f"Kiv {v} for Windows", f"kiv-{v}-setup.exe", "choose Install",
                      "C:\\Windows\\System32", "LICENSE.txt"):
            self.assertIn(words.encode(), readme)


if __name__ == "__main__":
    unittest.main()
