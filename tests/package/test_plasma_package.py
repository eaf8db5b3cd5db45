"""The Plasma wallpaper's Debian package, kiv-plasma, that scripts/package makes beside kiv (in
KIV_PACKAGES): lintian finds no errors, it holds the QML module and the wallpaper package where
Qt and Plasma look for them, with AppStream metainfo that validates, and it and kiv need nothing
of each other: kiv needs no Qt Quick, kiv-plasma no font."""

import os
import subprocess
import tempfile
import unittest

QML_MODULE = "/usr/lib/x86_64-linux-gnu/qt6/qml/Kiv/Scene"
WALLPAPER = "/usr/share/plasma/wallpapers/io.github.kiv_developers.kiv"
METAINFO = "/usr/share/metainfo/io.github.kiv_developers.kiv.plasma.metainfo.xml"


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, timeout=600)


def field(deb, name):
    return run("dpkg-deb", "-f", deb, name).stdout


class PlasmaPackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        folder, version = os.environ.get("KIV_PACKAGES", ""), os.environ.get("KIV_VERSION", "")
        cls.deb = os.path.join(folder, f"kiv-plasma_{version}_amd64.deb")
        cls.saver_deb = os.path.join(folder, f"kiv_{version}_amd64.deb")
        if not os.path.isfile(cls.deb) or not os.path.isfile(cls.saver_deb):
            raise unittest.SkipTest("KIV_PACKAGES holds no Debian packages of scripts/package")

    def test_lintian_finds_no_errors(self):
        result = run("lintian", "--fail-on", "error", self.deb)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotRegex(result.stdout, r"(?m)^E: ")

    def test_holds_the_module_and_the_wallpaper(self):
        files = {line.split()[5].lstrip(".") for line in
                 run("dpkg-deb", "-c", self.deb).stdout.splitlines()
                 if not line.startswith("d")}
        self.assertEqual(files, {
            f"{QML_MODULE}/libkiv_scene_plugin.so", f"{QML_MODULE}/qmldir",
            f"{QML_MODULE}/kiv_scene_plugin.qmltypes",
            f"{WALLPAPER}/metadata.json", f"{WALLPAPER}/contents/ui/main.qml", METAINFO,
            "/usr/share/doc/kiv-plasma/copyright", "/usr/share/doc/kiv-plasma/changelog.gz"})

    def test_its_metainfo_is_valid_and_names_plasma_as_its_host(self):
        with tempfile.TemporaryDirectory() as root:
            self.assertEqual(run("dpkg-deb", "-x", self.deb, root).returncode, 0)
            result = run("appstreamcli", "validate", "--no-net", root + METAINFO)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            with open(root + METAINFO) as file:
                text = file.read()
        self.assertIn('<component type="addon">', text)
        self.assertIn("<extends>org.kde.plasmashell</extends>", text)

    def test_neither_package_needs_the_other(self):
        plasma_depends = field(self.deb, "Depends")
        saver_depends = field(self.saver_deb, "Depends") + field(self.saver_deb, "Recommends")
        self.assertIn("libqt6quick6", plasma_depends)
        self.assertNotIn("font", plasma_depends)
        for name in ("kiv-plasma", "quick", "qml", "plasma"):
            self.assertNotIn(name, saver_depends)
        self.assertNotRegex(plasma_depends, r"\bkiv\b")


if __name__ == "__main__":
    unittest.main()
