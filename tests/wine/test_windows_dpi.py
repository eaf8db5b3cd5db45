"""kiv.scr at 200 % (192 dots per inch) under Wine: the settings dialog twice as large with its
font for that DPI, and the scene drawn in logical pixels at the device's resolution."""

import re
import statistics
import unittest
from collections import Counter

from harness.dialog import assert_dialog_laid_out_at
from harness.highdpi import LARGE_SCREEN, set_dpi
from harness.picture import RED, YELLOW
from harness.scene_layout import clusters, span
from harness.winetest import WineTestCase
from harness.xsession import XSession, wait_until

HIGH_DPI = 192
SCENE_TIMEOUT = 90


def line_thickness(picture, colour):
    """The median over the colour's pixels of the shortest of their runs across, down and along
    both diagonals: the width of the pen that drew lines of that colour. Across and down alone
    are not enough: Wine draws a 2-pixel line near 45 degrees 4 pixels wide in both."""
    pixels = set(picture.pixels_of(colour))

    def run(x, y, dx, dy):
        length = 1
        for sign in (1, -1):
            step = 1
            while (x + sign * step * dx, y + sign * step * dy) in pixels:
                length += 1
                step += 1
        return length
    directions = ((1, 0), (0, 1), (1, 1), (1, -1))
    return statistics.median(min(run(x, y, *direction) for direction in directions)
                             for x, y in pixels)


def ellipses(log):
    """(left, top, right, bottom) of every Ellipse call in a log of Wine's gdi channel."""
    return [tuple(map(int, found)) for found in
            re.findall(r"gdi:Ellipse \S+ \((-?\d+), (-?\d+)\)-\((-?\d+), (-?\d+)\)", log)]


class HighDensityTest(WineTestCase):
    def make_session(self):
        return XSession(self.shots_dir, size=LARGE_SCREEN)

    def setUp(self):
        super().setUp()
        set_dpi(self.wine, HIGH_DPI)
        self.addCleanup(set_dpi, self.wine, 96)  # the prefix is shared with the other tests

    def test_dialog_is_twice_as_large_with_its_controls_at_twice_their_places(self):
        program, window = self.open_dialog("/c")
        assert_dialog_laid_out_at(self, HIGH_DPI)
        self.shot("dialog", self.x.geometry(window))
        self.x.xdotool("key", "alt+o")
        self.assert_ends_with_zero(program)

    def test_screen_shows_every_drawing_step_in_full(self):
        program = self.start_kiv("/s")
        self.wait_for_window("Kiv", program)
        self.assert_screen_shows_whole_picture()
        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(program)

    def test_scene_has_rings_and_lines_of_the_device_resolution(self):
        program = self.start_kiv("/s", more_trace=",+gdi")
        window = self.wait_for_window("Kiv", program)
        self.assertEqual(self.x.geometry(window), (0, 0, *LARGE_SCREEN))
        # A ring of radius 3 logical pixels is 6 device pixels, drawn with a 2-pixel pen: 14
        # across. The red lines drawn later cut rings into smaller arcs; two points closer than
        # a ring's width make one larger group, but such pairs are few.
        spans = Counter(span(group) + 1 for group in clusters(self.wait_for_scene(), YELLOW, 1))
        self.assertGreater(spans[14], sum(n for across, n in spans.items() if across > 14), spans)
        picture = wait_until(lambda: (p := self.x.screenshot()).colours()[RED] > 500 and p,
                             SCENE_TIMEOUT, "red lines")
        self.shot("scene")
        self.assertEqual(line_thickness(picture, RED), 2)  # a one-pixel pen gives 1
        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(program)
        # Every ring the engine asked for, seen or not: a screen of 1024 x 768 logical pixels
        # puts every centre on the 2048 x 1536 device pixels, rings of radius 3 and 6 logical
        # pixels measure 13 and 25 (the right and bottom edges are outside). A point in the
        # last quarter of the last logical pixel rounds onto the edge itself, as it rounds onto
        # 768 at 96 DPI, so the edge counts as on the screen.
        rings = ellipses(self.log_of(self.started))
        self.assertTrue(rings)
        for left, top, right, bottom in rings:
            size, centre = right - left, ((left + right) // 2, (top + bottom) // 2)
            self.assertIn(size, (13, 25))
            self.assertEqual(bottom - top, size)
            self.assertTrue(0 <= centre[0] <= LARGE_SCREEN[0] and 0 <= centre[1] <= LARGE_SCREEN[1],
                            f"a ring centred off the screen at {centre}")


if __name__ == "__main__":
    unittest.main()
