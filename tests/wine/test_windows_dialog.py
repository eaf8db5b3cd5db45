"""kiv.scr's settings dialog under Wine: its window, controls, keys, and the preview."""

import unittest

from harness import dialog
from harness.dialog import CANCEL, CLIENT, CONTROLS, OK, PREVIEW, assert_dialog_laid_out_at, pixels
from harness.winetest import WineTestCase
from harness.xsession import wait_until


class WindowsDialogTest(WineTestCase):
    def click(self, button):
        origin = tuple(map(int, self.window_facts("設定")["origin"].split(",")))
        dialog.click(self.x, button, origin=origin)

    def test_configure_switch_opens_the_fixed_dialog_with_ok_focused(self):
        for args in (["/c:1234"], ["/C"], ["/c", "4711"]):
            with self.subTest(args=args):
                program, window = self.open_dialog(*args)
                facts = self.window_facts("設定")
                self.assertEqual(facts["client"], pixels(CLIENT, 96))
                self.assertEqual((facts["caption"], facts["sysmenu"]), ("1", "1"))
                self.assertEqual((facts["thickframe"], facts["minimizebox"],
                                  facts["maximizebox"]), ("0", "0", "0"))
                self.assertEqual(facts["focus"], "OK(&O)")
                self.shot("dialog", self.x.geometry(window))
                self.x.xdotool("key", "alt+o")
                self.assert_ends_with_zero(program)

    def test_controls_sit_at_their_twip_places_in_tab_order(self):
        program, _ = self.open_dialog("/c")
        children = self.child_windows("設定")
        self.assertEqual([(c["class"], c["caption"]) for c in children],
                         [(kind, caption) for kind, caption, _ in CONTROLS])
        for child, (kind, caption, twips) in zip(children, CONTROLS):
            with self.subTest(caption=caption):
                self.assertEqual(child["rect"], pixels(twips, 96))
                self.assertEqual(child["tabstop"], "1" if kind == "Button" else "0")
                self.assertEqual(child["default"], "0")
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
        program, _ = self.open_dialog("/c")
        self.x.xdotool("key", "alt+p")
        self.wait_for_saver(program)
        self.shot("preview")
        self.x.xdotool("key", "x")
        self.assert_ended_cleanly(program, timeout_was=0)

    def test_preview_button_previews_until_the_mouse_moves(self):
        program, _ = self.open_dialog("/c")
        self.click(PREVIEW)
        self.wait_for_saver(program)
        # The pointer rests on the button: its place is the first one recorded.
        self.assert_keeps_running(program)
        self.move_mouse(100, 600)
        self.assert_ends_with_zero(program)

    def test_tab_order_leads_from_ok_over_cancel_to_preview(self):
        dialog.assert_tab_order_leads_to_preview(self)

    def another_program_in_front(self, seconds):
        """Starts a program whose window takes the activation for that long, and waits until
        the dialog is no longer in front."""
        other = self.wine.start(self.probe_exe, ["take-focus", str(seconds)],
                                f"{self._testMethodName}-other")
        wait_until(lambda: self.window_facts("設定")["foreground"] == "0", 10,
                   "another program in front of the dialog")
        return other

    def test_focused_button_keeps_the_focus_while_another_program_is_in_front(self):
        program, window = self.open_dialog("/c")
        self.x.xdotool("key", "Tab", "Tab")
        other = self.another_program_in_front(2)
        other.wait(timeout=30)
        self.x.xdotool("windowfocus", "--sync", str(window))
        wait_until(lambda: self.window_facts("設定")["foreground"] == "1", 10, "dialog in front")
        self.assertEqual(self.window_facts("設定")["focus"], "プレビュー(&P)")
        self.x.xdotool("key", "space")
        self.wait_for_saver(program)
        self.x.xdotool("key", "x")
        self.assert_ended_cleanly(program)

    def test_asking_for_the_settings_again_brings_the_open_dialog_forward(self):
        program, _ = self.open_dialog("/c")
        self.another_program_in_front(30)
        second = self.start_kiv("/c")
        self.assert_ends_with_zero(second)  # showing nothing of its own
        facts = self.window_facts("設定")
        self.assertEqual((facts["foreground"], facts["focus"]), ("1", "OK(&O)"))
        self.x.xdotool("key", "space")
        self.assert_ends_with_zero(program)

    def test_dpi_change_lays_the_dialog_out_again(self):
        program, window = self.open_dialog("/c")
        # Windows never tells Wine's windows of a new DPI: the probe does, as Windows would.
        suggested = self.run_probe("dpi-changed", "設定", "192").strip().split("=")[1]
        facts = assert_dialog_laid_out_at(self, 192)
        self.assertEqual(facts["frame"].split(",")[:2], suggested.split(",")[:2])
        self.shot("dialog-at-192", self.x.geometry(window))
        self.x.xdotool("key", "alt+o")
        self.assert_ends_with_zero(program)


if __name__ == "__main__":
    unittest.main()
