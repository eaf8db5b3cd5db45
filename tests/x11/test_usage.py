"""`kiv --help`, `-h` and `--version`: answered on standard output with status 0, with no
display at all. KIV_BINARY names the program, KIV_VERSION the project's version."""

import os
import subprocess
import unittest

DISPLAY_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "XSCREENSAVER_WINDOW", "QT_QPA_PLATFORM")
HELP_WORDS = ("Usage: kiv ", "/s ", "/c", "/p ", "/a ", "-root", "-window-id ID", "--idle SECONDS",
              "--background", "WAYLAND_SOCKET",
              "--version",
              *DISPLAY_VARIABLES, "XDG_RUNTIME_DIR", "/tmp/kiv-UID", "Exit status")


class UsageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.kiv = os.environ.get("KIV_BINARY", "")
        cls.version = os.environ.get("KIV_VERSION", "")
        if not os.access(cls.kiv, os.X_OK) or not cls.version:
            raise unittest.SkipTest("KIV_BINARY and KIV_VERSION do not name the built kiv")

    def test_answers_without_a_display(self):
        env = {name: value for name, value in os.environ.items()
               if name not in DISPLAY_VARIABLES}
        for argument in ("--help", "-h", "--version"):
            with self.subTest(argument=argument):
                result = subprocess.run([self.kiv, argument], env=env, capture_output=True,
                                        text=True, timeout=30)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                if argument == "--version":
                    self.assertEqual(result.stdout, f"kiv {self.version}\n")
                else:
                    self.assertTrue(result.stdout.startswith("Usage: kiv "))
                    for words in HELP_WORDS:
                        self.assertIn(words, result.stdout)


if __name__ == "__main__":
    unittest.main()
