"""SIGTERM, SIGINT and SIGHUP take the program's own way out, with status 0, in every mode."""

import signal
import time
import unittest

from harness.kivtest import KivTestCase

SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)


class SignalsTest(KivTestCase):
    def start_saver(self):
        program = self.start_kiv("/s")
        self.wait_for_saver(program)
        return program

    def start_dialog(self):
        program = self.start_kiv("/c")
        self.wait_for_window("設定", program)
        return program

    def start_preview(self):
        program = self.start_dialog()
        self.x.xdotool("key", "alt+p")
        self.wait_for_saver(program)
        return program

    def test_each_signal_ends_every_window(self):
        for mode, start in (("saver while it draws", self.start_saver),
                            ("dialog", self.start_dialog),
                            ("preview and the dialog behind it", self.start_preview)):
            for number in SIGNALS:
                with self.subTest(mode=mode, signal=number.name):
                    program = start()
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
