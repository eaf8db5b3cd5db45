"""kiv.scr's settings dialog under Wine: its window, controls, keys, and the preview."""

import unittest

from winetest import USER32_TRACE, WineTestCase

# Button rectangles in twips of the client area, 15 twips to a pixel.
OK = (960, 2880, 1335, 375)
CANCEL = (2820, 2880, 1335, 375)
PREVIEW = (4680, 2880, 1335, 375)


class WindowsDialogTest(WineTestCase):
    def open_dialog(self, *args, debug=None):
        program = self.start_kiv(*args, debug=debug)
        window = self.wait_for_window("設定", program)
        self.x.xdotool("windowfocus", "--sync", str(window))
        return program, window

    def click(self, button):
        origin_x, origin_y = map(int, self.window_facts("設定")["origin"].split(","))
        left, top, width, height = button
        x, y = origin_x + (left + width // 2) // 15, origin_y + (top + height // 2) // 15
        self.x.xdotool("mousemove", str(x), str(y), "click", "1")

    def test_configure_switch_opens_the_fixed_dialog_with_ok_focused(self):
        for args in (["/c:1234"], ["/C"], ["/c", "4711"]):
            with self.subTest(args=args):
                program, window = self.open_dialog(*args)
                facts = self.window_facts("設定")
                self.assertEqual(facts["client"], "436,246")
                self.assertEqual((facts["caption"], facts["sysmenu"]), ("1", "1"))
                self.assertEqual((facts["thickframe"], facts["minimizebox"],
                                  facts["maximizebox"]), ("0", "0", "0"))
                self.assertEqual(facts["focus"], "OK(&O)")
                self.shot("dialog", self.x.geometry(window))
                self.x.xdotool("key", "alt+o")
                self.assert_ends_with_zero(program)

    def test_no_argument_opens_the_dialog_and_cancel_ends_it(self):
        program, _ = self.open_dialog()
        self.click(CANCEL)
        self.assert_ends_with_zero(program)

    def test_ok_button_ends_it(self):
        program, _ = self.open_dialog("/c")
        self.click(OK)
        self.assert_ends_with_zero(program)

    def test_space_presses_the_focused_ok(self):
        program, _ = self.open_dialog("/c")
        self.x.xdotool("key", "space")
        self.assert_ends_with_zero(program)

    def test_close_box_ends_it(self):
        program, _ = self.open_dialog("/c")
        self.run_probe("close", "設定")
        self.assert_ends_with_zero(program)

    def test_no_default_or_cancel_button(self):
        program, _ = self.open_dialog("/c")
        self.x.xdotool("key", "Escape")
        self.x.xdotool("key", "Return")
        self.assert_keeps_running(program, 1)
        self.x.xdotool("key", "alt+o")
        self.assert_ends_with_zero(program)

    def test_alt_p_previews_until_a_key_and_restores_pointer_and_switch(self):
        self.set_screen_saver_timeout(0)  # off
        program, _ = self.open_dialog("/c", debug=USER32_TRACE)
        self.x.xdotool("key", "alt+p")
        self.wait_for_saver(program)
        self.shot("preview")
        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(program)
        self.assert_nothing_of_kiv_left()
        self.assert_user32_calls_restore(self._started, False)
        self.assertEqual(self.screen_saver_timeout(), 0)

    def test_preview_button_previews_until_the_mouse_moves(self):
        program, _ = self.open_dialog("/c")
        self.click(PREVIEW)
        self.wait_for_saver(program)
        # The pointer rests on the button: its place is the first one recorded.
        self.assert_keeps_running(program)
        self.move_mouse(100, 600)
        self.assert_ends_with_zero(program)

    def test_tab_order_leads_from_ok_over_cancel_to_preview(self):
        program, _ = self.open_dialog("/c")
        self.x.xdotool("key", "Tab", "Tab", "space")
        self.wait_for_saver(program)
        self.x.xdotool("click", "1")
        self.assert_ends_with_zero(program)


if __name__ == "__main__":
    unittest.main()
