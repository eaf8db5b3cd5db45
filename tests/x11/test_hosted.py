"""kiv inside a window of another client, as a screen-saver daemon hands it one:
`-window-id ID`, or `-root` with XSCREENSAVER_WINDOW."""

import signal
import unittest

from harness.kivtest import START_TIMEOUT, KivTestCase
from harness.picture import YELLOW
from harness.xlib import HostWindow
from harness.xsession import wait_until

HOST = (100, 50, 640, 400)  # x, y, width, height


class HostedTest(KivTestCase):
    def setUp(self):
        super().setUp()
        self.host = HostWindow(self.x.display, *HOST)
        self.addCleanup(self.host.close)
        self.maps = self.watch_maps()

    def wait_for_scene_in_host(self):
        """Rings inside the host window and nowhere else; no window of kiv's own on top."""
        x, y, width, height = HOST

        def rings_inside():
            picture = self.x.screenshot()
            rings = picture.pixels_of(YELLOW)
            return picture if len(rings) > 20 else None
        picture = wait_until(rings_inside, START_TIMEOUT, "rings in the host window")
        for px, py in picture.pixels_of(YELLOW):
            self.assertTrue(x - 4 <= px < x + width + 4 and y - 4 <= py < y + height + 4,
                            f"a ring pixel at ({px}, {py}) outside the host window")
        self.assertEqual(self.maps.mapped_windows(), [])
        return picture

    def test_window_id_draws_inside_the_given_window(self):
        program = self.start_kiv("-window-id", hex(self.host.id))
        self.wait_for_scene_in_host()
        self.shot("hosted")
        program.send_signal(signal.SIGTERM)
        self.assert_ends_with_zero(program)
        self.assert_no_lock_left()

    def test_root_with_the_daemons_window_variable_draws_inside_it(self):
        program = self.start_kiv("-root",
                                 env=dict(self.x.env, XSCREENSAVER_WINDOW=str(self.host.id)))
        self.wait_for_scene_in_host()
        program.send_signal(signal.SIGTERM)
        self.assert_ends_with_zero(program)
        self.assert_no_lock_left()

    def test_input_is_left_to_the_host(self):
        program = self.start_kiv("-window-id", str(self.host.id))
        self.wait_for_scene_in_host()
        self.assertFalse(self.probe().pointer_is_blank())
        self.move_mouse(300, 200)
        self.move_mouse(400, 300)
        self.x.xdotool("click", "1")
        self.x.xdotool("key", "x")
        self.assert_keeps_running(program)
        program.send_signal(signal.SIGTERM)
        self.assert_ends_with_zero(program)
        self.assert_no_lock_left()

    def test_host_window_gone_ends_it(self):
        program = self.start_kiv("-window-id", str(self.host.id))
        self.wait_for_scene_in_host()
        self.host.destroy()
        self.assert_ends_with_zero(program)

    def test_a_window_that_cannot_be_had_is_an_error(self):
        for args, status in ((["-window-id", "0x3fffffff"], 1), (["-window-id", "main"], 2),
                             (["-window-id"], 2)):
            with self.subTest(args=args):
                program = self.start_kiv(*args)
                self.assertEqual(program.wait(timeout=START_TIMEOUT), status)


if __name__ == "__main__":
    unittest.main()
