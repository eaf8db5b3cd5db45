"""`cmake --install` of the Linux program: the program, which finds its saver module where it is
installed, the xscreensaver hack (a link to it) and the settings file that xscreensaver's
settings program reads; also with the install folders given in full, as some distributions'
build macros give them."""

import os
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

# A build of its own, of the program alone: a few minutes.
BUILD_TIMEOUT = 900


class InstallTest(unittest.TestCase):
    def assert_runs_as_preview(self, *commands):
        """/p loads the saver module, and ends at once without a display."""
        env = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
        for command in commands:
            with self.subTest(command=command):
                ended = subprocess.run([command, "/p"], env=env, capture_output=True, text=True,
                                       timeout=30)
                self.assertEqual((ended.returncode, ended.stderr), (0, ""))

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
            self.assert_runs_as_preview(program, hack)

            settings = ElementTree.parse(
                os.path.join(prefix, "share/xscreensaver/config/kiv.xml")).getroot()
            self.assertEqual(settings.tag, "screensaver")
            self.assertEqual(settings.attrib, {"name": "kiv", "_label": "Kiv"})
            self.assertEqual([c.attrib for c in settings.iter("command")], [{"arg": "-root"}])
            self.assertIn("Voronoi", settings.findtext("_description"))
            options = [c.tag for c in settings if c.tag not in ("command", "_description")]
            self.assertEqual(options, [])

    def test_install_folders_given_in_full(self):
        source = os.environ.get("KIV_SOURCE_DIR")
        if not source:
            raise unittest.SkipTest("KIV_SOURCE_DIR does not name the sources")
        with tempfile.TemporaryDirectory(prefix="kiv-full-folders-") as folder:
            build = os.path.join(folder, "build")
            prefix = os.path.join(folder, "usr")
            libexec = os.path.join(folder, "libexec")
            steps = (
                ["cmake", "-S", source, "-B", build, "-DCMAKE_BUILD_TYPE=Debug",
                 "-DKIV_BUILD_TESTS=OFF", "-DKIV_BUILD_BENCH=OFF",
                 f"-DCMAKE_INSTALL_PREFIX={prefix}", f"-DCMAKE_INSTALL_LIBEXECDIR={libexec}"],
                ["cmake", "--build", build, "-j2"],
                ["cmake", "--install", build])
            for step in steps:
                done = subprocess.run(step, capture_output=True, text=True,
                                      timeout=BUILD_TIMEOUT)
                self.assertEqual(done.returncode, 0, done.stdout[-2000:] + done.stderr)
            program = os.path.join(prefix, "bin/kiv")
            hack = os.path.join(libexec, "xscreensaver/kiv")
            self.assertTrue(os.path.exists(os.path.join(libexec, "kiv/kiv-saver.so")))
            self.assertEqual(os.readlink(hack), program)
            self.assert_runs_as_preview(program, hack)


if __name__ == "__main__":
    unittest.main()
