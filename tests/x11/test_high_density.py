"""At a device pixel ratio of 2 (QT_SCALE_FACTOR=2 on a 2560 x 1600 screen) the saver keeps its
picture at device resolution: lines one logical pixel wide but placed at device precision, and
text at the device's density, never a half-resolution picture doubled."""

import time
import unittest
from collections import Counter

from harness.kivtest import KivTestCase
from harness.picture import RED
from harness.xsession import XSession

DEVICE_SCREEN = (2560, 1600)


class HighDensityTest(KivTestCase):
    def make_session(self):
        return XSession(self.shots_dir, size=DEVICE_SCREEN)

    def test_scene_is_drawn_at_device_resolution(self):
        program = self.start_kiv("/s", env=dict(self.x.env, QT_SCALE_FACTOR="2"))
        self.wait_for_saver(program)
        time.sleep(1)  # more of the red graph
        picture = self.shot("scene")

        # A doubled picture fills every aligned 2 x 2 block with one colour; lines placed at
        # device precision start and step on odd device pixels too.
        red_per_block = Counter((x // 2, y // 2) for x, y in picture.pixels_of(RED))
        self.assertGreater(len(red_per_block), 200)
        partly_red = sum(1 for count in red_per_block.values() if count < 4)
        self.assertGreater(partly_red / len(red_per_block), 0.2)

        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(program)


if __name__ == "__main__":
    unittest.main()
