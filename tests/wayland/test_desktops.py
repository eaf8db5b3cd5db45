"""The saver and its idle watcher under GNOME's and KDE's compositors, mutter and kwin_wayland,
nested in the test's Xvfb: a finished scene with the pointer hidden, over a second output too,
which any input ends, also under a pointer that rests over a window under KWin; at KWin's 150 %, buffers of the output's own device pixels and lines
drawn at them; the watcher's saver after the idle time and again after each return; and on
GNOME no saver while the session says idleness is inhibited."""

import os
import re
import signal
import subprocess
import time
import unittest

from harness import desktop as desktop_module
from harness.desktop import KWin, Mutter, ScaledKWin
from harness.idlewatch import children, wait_for_saver, wait_until_gone
from harness.kivtest import EXIT_TIMEOUT, START_TIMEOUT, KivTestCase
from harness.picture import RED, WHITE, YELLOW
from harness.xsession import XSession, wait_until

SCENE_PAUSE = 1.0
IDLE = 2
DESKTOPS = (Mutter, KWin)
HARNESS = os.path.dirname(desktop_module.__file__)
STAND_IN = "inhibiting_session_manager.py"
SCALED_SCREEN = (1536, 1152)  # 1024 x 768 logical pixels at 150 %
BUFFER = re.compile(r"create_buffer\(new id wl_buffer@\d+, \d+, (\d+), (\d+),")


class DesktopTest(KivTestCase):
    def start_desktop(self, kind, outputs=1):
        desktop = kind(self.x, outputs)
        self.addCleanup(desktop.close)
        return desktop

    def assert_pointer_hidden(self, desktop, x, y):
        """Hidden within a moment of the saver's start, and still hidden a while later."""
        wait_until(lambda: not desktop.pointer_shows(x, y), EXIT_TIMEOUT, f"no pointer at {x, y}")
        time.sleep(SCENE_PAUSE)
        self.assertFalse(desktop.pointer_shows(x, y), f"the pointer shows at {x, y}")

    def test_a_finished_scene_without_the_pointer_which_any_input_ends(self):
        probe = self.probe()

        def glide(x, y):
            """A movement as a hand makes it: through XTEST, as a device's (nested mutter takes
            xdotool's warps of the pointer for no movement until a device has sent an event:
            WAYLAND_DEBUG shows no wl_pointer.motion), in steps (onto another window a jump
            gives only wl_pointer.enter under kwin, with a wl_pointer.motion under mutter)."""
            for step in (2, 1, 0):
                probe.move_pointer(x - step, y)

        half = self.x.size_at_start[0] // 2
        scene, cover = (100, 100), (half + 100, 100)
        # Where the pointer rests while the saver starts, and what ends it.
        actions = {"move": (scene, lambda: glide(300, 200)),
                   "click": (scene, lambda: self.x.xdotool("click", "1")),
                   "wheel": (cover, lambda: self.x.xdotool("click", "4")),
                   "key": (cover, lambda: self.x.xdotool("key", "x"))}
        for kind in DESKTOPS:
            desktop = self.start_desktop(kind, outputs=2)
            for name, (rest, action) in actions.items():
                with self.subTest(desktop=kind.name, action=name):
                    glide(*rest)
                    wait_until(lambda: desktop.pointer_shows(*rest), START_TIMEOUT,
                               "a pointer to start with")
                    program = self.start_kiv("/s", env=desktop.env)
                    self.addCleanup(program.kill)
                    # First the saver: the desktop with mutter's white arrow would pass for a
                    # finished scene.
                    self.wait_for_scene()
                    picture = self.x.finished_scene(SCENE_PAUSE, 60)
                    colours = picture.colours()
                    self.assertGreater(colours[YELLOW], 20)
                    self.assertGreater(colours[RED] + colours[WHITE], 20)
                    self.assertTrue(picture.is_black_in((half, 0, half, picture.height)),
                                    "the second output is not covered in black")
                    self.assert_pointer_hidden(desktop, *rest)
                    action()
                    self.assert_ends_with_zero(program)
                    self.assert_said_nothing(program)
                    now = (300, 200) if name == "move" else rest
                    wait_until(lambda: desktop.pointer_shows(*now), EXIT_TIMEOUT,
                               "the pointer to come back")
            desktop.close()

    def test_under_kwin_a_pointer_resting_over_a_window_is_hidden_over_the_saver(self):
        """KWin 5.27 keeps showing the image of the window the pointer comes from when the new
        surface under it asks for no pointer image at all; the saver's blank one hides it."""
        desktop = self.start_desktop(KWin)
        grey = os.path.join(self.shots_dir, "grey.png")
        self.x.run("convert", "-size", "400x300", "xc:gray50", grey)
        self.x.start(["weston-image", grey], self.next_log_name(), env=desktop.env)
        # The window shows where kwin places it, about the middle; then the pointer comes to
        # rest over it, with the window's own image.
        rest = (512, 384)
        wait_until(lambda: self.shot("window").pixel(*rest) == (127, 127, 127), START_TIMEOUT,
                   "the window")
        probe = self.probe()
        for step in (2, 1, 0):
            probe.move_pointer(rest[0] - step, rest[1])
        wait_until(lambda: desktop.pointer_shows(*rest), START_TIMEOUT, "the window's pointer")
        program = self.start_kiv("/s", env=desktop.env)
        self.addCleanup(program.kill)
        self.wait_for_scene()
        self.assert_pointer_hidden(desktop, *rest)
        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(program)

    def test_the_idle_watcher_starts_the_saver_again_after_each_return(self):
        for kind in DESKTOPS:
            with self.subTest(desktop=kind.name):
                desktop = self.start_desktop(kind)
                watcher = self.start_kiv("--idle", str(IDLE), env=desktop.env)
                first = wait_for_saver(watcher, START_TIMEOUT)
                self.wait_for_scene()
                self.x.xdotool("key", "x")
                wait_until_gone(first, EXIT_TIMEOUT)
                returned = time.monotonic()
                second = wait_for_saver(watcher, START_TIMEOUT)
                self.assertGreaterEqual(time.monotonic() - returned, IDLE - 0.5)
                self.assertNotEqual(first, second)
                self.wait_for_scene()
                watcher.send_signal(signal.SIGTERM)
                self.assertEqual(watcher.wait(timeout=EXIT_TIMEOUT), 0)
                wait_until_gone(second, EXIT_TIMEOUT)
                self.assert_said_nothing(watcher)
                desktop.close()

    def test_at_150_percent_under_kwin_lines_are_drawn_at_device_pixels(self):
        self.use_session(XSession(self.shots_dir, size=SCALED_SCREEN))
        desktop = self.start_desktop(ScaledKWin)
        # libwayland logs every request, the buffers' sizes among them.
        program = self.start_kiv("/s", env=dict(desktop.env, WAYLAND_DEBUG="1"))
        self.addCleanup(program.kill)
        self.wait_for_scene()
        time.sleep(SCENE_PAUSE)  # more of the red graph
        picture = self.shot("scene")
        self.x.xdotool("key", "x")
        self.assertEqual(program.wait(timeout=EXIT_TIMEOUT), 0)

        with open(program.log_path, errors="replace") as log:
            sizes = {(int(w), int(h)) for w, h in BUFFER.findall(log.read())}
        # Besides one black pixel stretched over the surface until its scale is known.
        self.assertEqual(sizes - {(1, 1)}, {SCALED_SCREEN})
        # Hard-edged lines one logical pixel wide, at device precision: one or two device
        # pixels across; a picture drawn at 2 and shrunk would blend them into the black.
        red = set(picture.pixels_of(RED))
        self.assertGreater(len(red), 2000)
        thin = sum(1 for x, y in red if min(run(red, x, y, 1, 0), run(red, x, y, 0, 1)) <= 2)
        self.assertGreater(thin / len(red), 0.85)  # crossings are wider
        blended = picture.count(lambda c: 0 < c[0] < 255 and c[1] == c[2] == 0)
        self.assertLess(blended, len(red) / 20)

    def test_an_inhibited_gnome_session_gets_no_saver(self):
        desktop = self.start_desktop(Mutter)
        # Nested, mutter has no session manager beside it: a stand-in says "inhibited".
        stand_in = subprocess.Popen(["/usr/bin/python3", os.path.join(HARNESS, STAND_IN)],
                                    env=desktop.env, stdout=subprocess.PIPE, text=True)
        self.addCleanup(stand_in.wait)
        self.addCleanup(stand_in.terminate)
        self.assertEqual(stand_in.stdout.readline().strip(), "ready")
        watcher = self.start_kiv("--idle", "1", env=desktop.env)
        self.addCleanup(watcher.send_signal, signal.SIGTERM)
        time.sleep(4)
        self.assertEqual(children(watcher.pid), [])
        # Not for want of idleness: the next stretch of it, uninhibited, brings the saver.
        stand_in.terminate()
        stand_in.wait()
        self.x.xdotool("key", "shift")
        wait_for_saver(watcher, START_TIMEOUT)


def run(pixels, x, y, dx, dy):
    """How many of the pixels lie in an unbroken line through (x, y) along (dx, dy)."""
    length = 1
    for step in (1, -1):
        at = (x + step * dx, y + step * dy)
        while at in pixels:
            length += 1
            at = (at[0] + step * dx, at[1] + step * dy)
    return length


if __name__ == "__main__":
    unittest.main()
