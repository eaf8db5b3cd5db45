"""A finished scene on screen: the red neighbour graph and the tree in the scene colour over
it, where a scene of the same points must draw them."""

import os
import time
import unittest

from harness.kivtest import KivTestCase
from harness.picture import RED, is_scene_tint
from harness.scene_layout import coverage, expected_pairs, near_pairs, ring_centres

SCENE_TIMEOUT = 90
DRAWN = 0.9  # share of a segment's samples that must show its colour


class ScenePictureTest(KivTestCase):
    def readable_scene(self):
        """A finished scene whose rings are all apart, so that their centres can be read."""
        deadline = time.monotonic() + SCENE_TIMEOUT
        while time.monotonic() < deadline:
            picture = self.x.finished_scene(pause=0.3, timeout=SCENE_TIMEOUT)
            points = ring_centres(picture)
            if points and len(points) >= 4:
                return picture, points
            self.x.wait_for_next_scene(picture, SCENE_TIMEOUT)
        self.fail("no scene with rings apart")

    def test_red_graph_and_tree_lie_along_the_expected_segments(self):
        program = self.start_kiv("/s")
        self.wait_for_saver(program)
        picture, points = self.readable_scene()
        self.x.screenshot(f"{self._testMethodName}-finished-scene")
        red, tree = expected_pairs(os.environ["KIV_TRACE"], points, *self.x.size_at_start)
        self.x.xdotool("key", "Escape")
        self.assert_ends_with_zero(program)

        tints = {c: n for c, n in picture.colours().items() if is_scene_tint(c)}
        scene_colour = max(tints, key=tints.get)
        self.assertEqual(len(tree), len(points) - 1)
        self.assertEqual(len(set(tree)), len(tree))
        self.assertTrue(set(tree) <= red)

        def drawn(pair, colour):
            share = coverage(picture, points, pair, colour)
            return share is None or share >= DRAWN

        # Centres read back are a fraction of a pixel off; where neighbours are a near tie the
        # graph can then differ from the program's own, so one miss of each kind is allowed.
        red_only = red - set(tree)
        missing_red = [pair for pair in red_only if not drawn(pair, RED)]
        missing_tree = [pair for pair in tree if not drawn(pair, scene_colour)]
        self.assertLessEqual(len(missing_red), 1, f"red segments not drawn: {missing_red}")
        self.assertLessEqual(len(missing_tree), 1, f"tree segments not drawn: {missing_tree}")

        # Between points that are not neighbours there is no red line: away from the
        # neighbours' segments, which it may cross or run along, it shows no red.
        others = {frozenset((i, j)) for i in range(len(points)) for j in range(i)} - red
        neighbour_pixels = near_pairs(points, red)
        false_red = [pair for pair in others
                     if (coverage(picture, points, pair, RED, neighbour_pixels) or 0) >= DRAWN]
        self.assertLessEqual(len(false_red), 1, f"red where no neighbours: {false_red}")

if __name__ == "__main__":
    unittest.main()
