"""The Windows canvas under Wine: at every DPI, what a yield presents of the changes is all of
them, so the screen ends up exactly the picture drawn (kiv-canvas-check.exe)."""

import unittest

from harness.winetest import WineTestCase

STEPS = 300


class CanvasTest(WineTestCase):
    def test_presenting_the_changes_puts_the_whole_picture_on_screen(self):
        for dpi in (96, 120, 144, 192):
            with self.subTest(dpi=dpi):
                result = self.wine.run(self.canvas_check_exe, str(dpi), str(STEPS), timeout=300)
                self.assertEqual((result.returncode, result.stdout.decode().strip()),
                                 (0, "identical"))


if __name__ == "__main__":
    unittest.main()
