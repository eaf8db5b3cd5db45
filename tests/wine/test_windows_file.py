"""The Windows programs as files: what kiv.scr needs beside Windows, and the resources that
make Windows list it as "Kiv"."""

import os
import re
import struct
import subprocess
import unittest

TRIPLE = "x86_64-w64-mingw32"
WINDOWS_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "wtsapi32.dll"}
# What the POSIX threads runtime of mingw-w64 would bring along: the programs have one thread.
THREAD_RUNTIME_IMPORTS = {"SetThreadContext", "SuspendThread", "OpenProcess", "SetSystemTime"}
# What keeps a display or a machine awake, which a screen saver must never do.
POWER_REQUESTS = {"SetThreadExecutionState", "PowerCreateRequest", "PowerSetRequest"}

SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ICON = os.path.join(SOURCE_DIR, "programs", "kiv-scr", "kiv.ico")
# What the icon is drawn in: black, the rings' yellow and white, red, the tree's tint.
ICON_COLOURS = {(0, 0, 0), (255, 255, 0), (255, 255, 255), (255, 0, 0), (230, 244, 244)}


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, check=True).stdout


def imported_functions(dump):
    """The names of the functions a PE file imports, from objdump -p."""
    return set(re.findall(r"^\s+[0-9a-f]+\s+\d+\s+(\w+)$", dump, re.M))


def icon_images(path):
    """{size: (bits a pixel in the directory, image data)} of an .ico file."""
    with open(path, "rb") as f:
        content = f.read()
    reserved, kind, count = struct.unpack_from("<HHH", content)
    assert (reserved, kind) == (0, 1), "not an icon"
    images = {}
    for i in range(count):
        width, _, _, _, _, bits, size, offset = struct.unpack_from("<BBBBHHII", content,
                                                                    6 + 16 * i)
        images[width or 256] = (bits, content[offset:offset + size])
    return images


def version_string(content, key):
    """The value of `key` in the version resource of a PE file's bytes: UTF-16 text, after the
    key and the padding that aligns it."""
    start = content.index((key + "\0").encode("utf-16-le")) + 2 * len(key) + 2
    while content[start:start + 2] == b"\0\0":
        start += 2
    end = start
    while content[end:end + 2] != b"\0\0":
        end += 2
    return content[start:end].decode("utf-16-le")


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
                imports = imported_functions(dump)
                self.assertIn("GetLastError", imports)  # the list is read at all
                self.assertFalse(imports & THREAD_RUNTIME_IMPORTS)

    def test_asks_nothing_that_keeps_the_display_or_the_machine_awake(self):
        imports = imported_functions(run(f"{TRIPLE}-objdump", "-p", self.scr))
        self.assertIn("RegisterPowerSettingNotification", imports)  # the list is read at all
        self.assertFalse(imports & POWER_REQUESTS)

    def test_is_listed_as_kiv_with_its_own_icon_and_version(self):
        resources = run(f"{TRIPLE}-windres", "-i", self.scr, "-O", "rc")
        self.assertRegex(resources, r'STRINGTABLE\s+BEGIN\s+1, "Kiv"\s+END')
        self.assertIn("RT_GROUP_ICON", resources)
        self.assertRegex(resources, r'VALUE "OriginalFilename", "kiv.scr"')
        self.assertRegex(resources, r'VALUE "ProductName", "Kiv"')
        self.assertIn("RT_MANIFEST", resources)

    def test_version_resource_names_kiv_and_the_project_version(self):
        version = os.environ.get("KIV_VERSION")
        if not version:
            self.skipTest("KIV_VERSION does not name the project's version")
        with open(self.scr, "rb") as scr:
            content = scr.read()
        for key, value in [("CompanyName", "Kiv"), ("ProductName", "Kiv"),
                           ("FileDescription", "Kiv screen saver"),
                           ("LegalCopyright", "\u00a9 2026 The Kiv developers"),
                           ("FileVersion", version), ("ProductVersion", version),
                           ("OriginalFilename", "kiv.scr")]:
            with self.subTest(key=key):
                self.assertEqual(version_string(content, key), value)

    def test_icon_has_an_8_bit_png_at_256_and_its_own_16_pixel_drawing(self):
        images = icon_images(ICON)
        self.assertEqual(sorted(images), [16, 32, 48, 256])
        self.assertTrue(all(bits == 32 for bits, _ in images.values()))
        big = images[256][1]
        self.assertEqual(big[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(big[12:16], b"IHDR")
        self.assertEqual(struct.unpack_from(">IIBB", big, 16), (256, 256, 8, 6))  # 8-bit RGBA
        with open(self.scr, "rb") as scr:
            self.assertTrue(big in scr.read(), "kiv.scr holds another icon")
        # A 32-bit bitmap, bottom-up BGRA after its 40-byte header; drawn on the pixel grid,
        # it has none of the blends that a scaled-down picture would.
        small = images[16][1]
        self.assertEqual(struct.unpack_from("<IiiHH", small), (40, 16, 32, 1, 32))
        pixels = small[40:40 + 16 * 16 * 4]
        colours = {(pixels[i + 2], pixels[i + 1], pixels[i]) for i in range(0, len(pixels), 4)}
        self.assertEqual(colours, ICON_COLOURS)
        self.assertEqual({pixels[i + 3] for i in range(0, len(pixels), 4)}, {255})

    def test_manifest_asks_for_the_dpi_of_each_monitor(self):
        # Per-monitor v2 where Windows has it, per-monitor (Windows 8.1, Wine) elsewhere.
        with open(self.scr, "rb") as scr:
            content = scr.read()
        self.assertIn(b'WindowsSettings">true/pm</dpiAware>', content)
        self.assertIn(b'WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>', content)


if __name__ == "__main__":
    unittest.main()
