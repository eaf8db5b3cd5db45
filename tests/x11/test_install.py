"""`cmake --install` of the Linux program: the program, which finds its saver module where it is
installed, the xscreensaver hack (a link to it) and the settings file that xscreensaver's
settings program reads."""

import os
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree


class InstallTest(unittest.TestCase):
    def test_installs_program_hack_and_settings_file(self):
        build = os.environ.get("KIV_BUILD_DIR")
        if not build:
            raise unittest.SkipTest("KIV_BUILD_DIR does not name the build")
        with tempfile.TemporaryDirectory(prefix="kiv-install-") as prefix:
            subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                           capture_output=True, timeout=120)
            program = os.path.join(prefix, "bin/kiv")
            hack = os.path.join(prefix, "libexec/xscreensaver/kiv")
            self.assertTrue(os.access(program, os.X_OK))
            self.assertEqual(os.readlink(hack), "../../bin/kiv")
            self.assertTrue(os.path.samefile(hack, program))
            # /p loads the saver module, and ends at once without a display.
            env = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
            for command in (program, hack):
                ended = subprocess.run([command, "/p"], env=env, capture_output=True, text=True,
                                       timeout=30)
                self.assertEqual((ended.returncode, ended.stderr), (0, ""))

            settings = ElementTree.parse(
                os.path.join(prefix, "share/xscreensaver/config/kiv.xml")).getroot()
            self.assertEqual(settings.tag, "screensaver")
            self.assertEqual(settings.attrib, {"name": "kiv", "_label": "Kiv"})
            self.assertEqual([c.attrib for c in settings.iter("command")], [{"arg": "-root"}])
            self.assertIn("Voronoi", settings.findtext("_description"))
            options = [c.tag for c in settings if c.tag not in ("command", "_description")]
            self.assertEqual(options, [])


if __name__ == "__main__":
    unittest.main()
