"""SIGTERM, SIGINT and SIGHUP take the program's own way out, with status 0, in every mode."""

import signal
import time
import unittest

from kivtest import KivTestCase

SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)


class SignalsTest(KivTestCase):
    def test_each_signal_ends_the_saver_while_it_draws(self):
        for number in SIGNALS:
            with self.subTest(signal=number.name):
                program = self.start_kiv("/s")
                self.wait_for_saver(program)
                program.send_signal(number)
                self.assert_ends_with_zero(program)

    def test_each_signal_ends_the_dialog(self):
        for number in SIGNALS:
            with self.subTest(signal=number.name):
                program = self.start_kiv("/c")
                self.wait_for_window("設定", program)
                program.send_signal(number)
                self.assert_ends_with_zero(program)

    def test_each_signal_ends_the_preview_and_the_dialog_behind_it(self):
        for number in SIGNALS:
            with self.subTest(signal=number.name):
                program = self.start_kiv("/c")
                self.wait_for_window("設定", program)
                self.x.xdotool("key", "alt+p")
                self.wait_for_saver(program)
                program.send_signal(number)
                self.assert_ends_with_zero(program)

    def test_a_signal_ends_the_password_message(self):
        program = self.start_kiv("/a")
        self.wait_for_window("Kiv", program)
        program.send_signal(signal.SIGTERM)
        self.assert_ends_with_zero(program)

    def test_a_signal_in_the_end_of_scene_pause_ends_it(self):
        program = self.start_kiv("/s")
        self.wait_for_saver(program)
        time.sleep(3)  # past the drawing of a small scene, often into its pause
        program.send_signal(signal.SIGTERM)
        self.assert_ends_with_zero(program)


if __name__ == "__main__":
    unittest.main()
