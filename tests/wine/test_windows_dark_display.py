"""kiv.scr /s under Wine while the console's display is off: it waits instead of drawing, goes
on where it stood once the display is seen again, and still ends at a key. Wine never tells a
window of the display's state, so kiv-probe sends the notice Windows would, with its data put
into kiv.scr's process."""

import os
import time
import unittest

from harness.winetest import WineTestCase

DEFAULT_TIMEOUT = 600  # Xvfb's screen saver: on, after ten minutes
OFF, ON, DIMMED = "0", "1", "2"


def cpu_seconds(pid):
    """The CPU time the process has used, user and system, from /proc."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def cpu_used_over(pid, seconds):
    before = cpu_seconds(pid)
    time.sleep(seconds)
    return cpu_seconds(pid) - before


class WindowsDarkDisplayTest(WineTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.dark_exe = os.path.join(os.path.dirname(cls.scr), "kiv-dark.exe")

    def set_display(self, state):
        self.run_probe("display-state", "Kiv", state)

    def start_in_the_dark(self):
        """kiv.scr /s with the display off before its first yield: nothing of the scene is on
        screen yet."""
        program = self.start_kiv("/s", exe=self.dark_exe)
        self.wait_for_window("Kiv", program)
        self.assert_keeps_running(program, 1)
        return program

    def test_costs_next_to_nothing_while_the_display_is_off(self):
        program = self.start_kiv("/s")
        self.wait_for_saver(program)
        shown = cpu_used_over(program.pid, 2)
        self.set_display(OFF)
        time.sleep(0.5)
        dark = self.x.screenshot()
        unseen = cpu_used_over(program.pid, 3)
        # Shown, the saver spins through its yields; off, it waits: a few ticks at most, however
        # busy the machine is.
        self.assertLess(unseen, max(0.2 * shown, 0.05), f"shown {shown} s, unseen {unseen} s")
        self.assertEqual(self.x.screenshot().rgb, dark.rgb)
        self.x.xdotool("key", "x")
        self.assert_ended_cleanly(program, DEFAULT_TIMEOUT)

    def test_goes_on_where_it_stood_when_the_display_is_seen_again(self):
        for state in (ON, DIMMED):
            with self.subTest(state=state):
                program = self.start_in_the_dark()
                self.assertTrue(self.shot(f"dark-{state}").is_black())
                self.set_display(state)
                # The points and the title drawn before the first yield, in the dark, come on
                # screen, and the scene runs on to its end with every step on screen.
                self.wait_for_scene()
                self.assert_screen_shows_whole_picture()
                self.x.xdotool("key", "x")
                self.assert_ended_cleanly(program, DEFAULT_TIMEOUT)

    def test_a_key_in_the_dark_ends_it(self):
        program = self.start_in_the_dark()
        self.x.xdotool("key", "x")
        self.assert_ended_cleanly(program, DEFAULT_TIMEOUT)


if __name__ == "__main__":
    unittest.main()
