"""kiv.scr's other switches under Wine: /p, /a, a second instance, and how the argument text
is taken off the command line."""

import unittest

from harness.copies import copy_for_test
from harness.winetest import WineTestCase


class WindowsModesTest(WineTestCase):
    def test_preview_switch_ends_at_once_without_a_window(self):
        for args in (["/p"], ["/P", "1234"], ["/p1234"]):
            with self.subTest(args=args):
                watch = self.watch_maps()
                self.assert_ends_with_zero(self.start_kiv(*args))
                self.assertEqual(watch.mapped_windows(), [])
                self.assertTrue(self.x.screenshot().is_black())

    def test_password_switch_shows_its_message_until_return(self):
        for args in (["/a"], ["/A", "5678"]):
            with self.subTest(args=args):
                program = self.start_kiv(*args)
                box = self.wait_for_window("Kiv", program)
                x, y, width, height = self.x.geometry(box)
                self.assertLess((width, height), self.x.size_at_start)
                self.shot("box", (x, y, width, height))
                self.x.xdotool("windowfocus", "--sync", str(box), "key", "Return")
                self.assert_ends_with_zero(program)

    def test_second_instance_ends_at_once_and_first_runs_on(self):
        # The saver as the host starts it, and as the dialog's preview with the dialog open
        # behind it, which a second /c must not bring forward.
        for first_switch in ("/s", "/c"):
            if first_switch == "/c":
                first, _ = self.open_dialog(first_switch)
                self.x.xdotool("key", "alt+p")
            else:
                first = self.start_kiv(first_switch)
            self.wait_for_saver(first)
            for argument in ("/c", "/a", "/s", "/p"):
                with self.subTest(first=first_switch, argument=argument):
                    watch = self.watch_maps()
                    self.assert_ends_with_zero(self.start_kiv(argument))
                    self.assertEqual(watch.mapped_windows(), [])
                    self.assertIsNone(first.poll())
                    self.assertEqual(self.window_facts("Kiv")["foreground"], "1")
            self.x.xdotool("key", "x")
            self.assert_ends_with_zero(first)

    def test_a_quoted_switch_keeps_its_quote_and_runs_the_saver(self):
        # Wine quotes an argument with a blank in it: the argument text is `" /c"`, whose key
        # is a quote and a blank.
        program = self.start_kiv(" /c")
        self.wait_for_saver(program)
        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(program)

    def test_a_program_path_with_blanks_still_finds_its_switch(self):
        scr = copy_for_test(self, self.scr, "kiv saver ", "my kiv.scr")
        program = self.wine.start(scr, ["/c"], self.next_log_name())
        dialog = self.wait_for_window("設定", program)
        self.x.xdotool("windowfocus", "--sync", str(dialog), "key", "alt+o")
        self.assert_ends_with_zero(program)


if __name__ == "__main__":
    unittest.main()
