"""The saver on a Wayland compositor (weston nested in the test's Xvfb): the scene stays on an
opaque black screen, input ends it, Preview works, and one saver runs per compositor; and under
sway with two outputs, an idle command starts it as overlays that are no windows, the second
output covered in black, with no later idle step held back; an output plugged in is covered and
one unplugged let go; kiv's own idle watcher starts it there; a key or chord that sway binds,
typed at the saver, only ends it; and a lock's background drawn on the connection the lock
hands over."""

import os
import shlex
import shutil
import signal
import tempfile
import unittest

from harness.idlewatch import wait_for_saver, wait_until_gone
from harness.kivtest import EXIT_TIMEOUT, START_TIMEOUT, KivTestCase
from harness.picture import WHITE, YELLOW
from harness.sway import Sway
from harness.weston import Weston
from harness.xsession import finished_scene, wait_until

SCENE_PAUSE = 1.0  # longer than any stall between two drawing steps
# A common rule that inhibits idleness for full-screen windows: the saver's overlay is no
# window, and needs no exemption from it.
SWAY_RULES = """\
for_window [shell=".*"] inhibit_idle fullscreen
"""
POINTER = (600, 400)


class WaylandTest(KivTestCase):
    def start_weston(self, name="kiv-wayland", headless=False):
        """A compositor for the test. weston learns where the pointer is only from a movement
        over its window, so a test that puts the pointer in place starts weston first."""
        weston = Weston(self.x, name, headless)
        self.addCleanup(weston.close)
        return weston

    def start_on(self, weston, *args):
        return self.start_kiv(*args, env=weston.env)

    def test_whole_scene_on_opaque_black_and_no_pointer_in_a_pure_wayland_session(self):
        weston = self.start_weston()
        x, y = POINTER
        self.move_mouse(x, y)
        program = self.start_on(weston, "/s")
        self.x.finished_scene(SCENE_PAUSE, 60)
        picture = self.shot("scene")
        self.assert_finished_scene_on_black(picture)
        # The compositor draws the pointer into its picture: white edges over the desktop.
        arrow = [picture.pixel(x + dx, y + dy) for dx in range(12) for dy in range(18)]
        self.assertLess(arrow.count(WHITE), 10, "the pointer shows over the saver")
        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(program)
        self.assert_said_nothing(program)

    def test_a_movement_a_click_a_turn_of_the_wheel_or_a_key_ends_it(self):
        weston = self.start_weston()
        for action in (["mousemove", "300", "200"], ["click", "1"], ["click", "4"],
                       ["key", "x"]):
            with self.subTest(action=action):
                self.move_mouse(100, 100)
                program = self.start_on(weston, "/s")
                self.wait_for_scene()
                # The first position seen is only recorded. It also gives the window the
                # pointer: weston may leave it with the desktop under a window that appeared
                # beneath a pointer at rest, and send a click there.
                self.move_mouse(101, 100)
                self.assert_keeps_running(program)
                self.x.xdotool(*action)
                self.assert_ends_with_zero(program)

    def test_a_compositor_that_dies_under_it_leaves_no_lock(self):
        # A name apart from kiv's files, since weston leaves its own behind.
        weston = self.start_weston("compositor")
        program = self.start_on(weston, "/s")
        self.wait_for_scene()
        weston.server.kill()
        # Qt's Wayland plugin ends the program at once, without its own way out.
        self.assertEqual(program.wait(timeout=EXIT_TIMEOUT), 1)
        self.assert_no_lock_left(within=EXIT_TIMEOUT)

    def test_preview_from_the_dialog(self):
        program = self.start_on(self.start_weston(), "/c")
        self.assert_keeps_running(program, 2)
        self.x.xdotool("key", "alt+p")
        self.wait_for_scene()
        self.x.xdotool("key", "x")
        self.assert_ends_with_zero(program)

    def test_one_saver_per_compositor(self):
        weston = self.start_weston()
        other = self.start_weston("kiv-wayland-other", headless=True)
        first = self.start_on(weston, "/s")
        self.wait_for_scene()
        second = self.start_on(other, "/s")
        again = self.start_on(weston, "/s")
        self.assertEqual(again.wait(timeout=EXIT_TIMEOUT), 0)
        self.assert_keeps_running(second)
        self.assert_keeps_running(first)
        for program in (first, second):
            program.send_signal(signal.SIGTERM)
            self.assertEqual(program.wait(timeout=EXIT_TIMEOUT), 0)

    def test_an_idle_command_under_sway_covers_every_output_and_holds_back_no_later_step(self):
        # The README's recipe: a common rule that inhibits idleness for full-screen windows, and
        # swayidle without -w, which would wait for kiv to end.
        sway = Sway(self.shots_dir, outputs=2, config=SWAY_RULES)
        self.addCleanup(sway.close)
        sway.check_access(self.kiv)
        pid_file, status_file, lock_file = (os.path.join(sway.home, name)
                                            for name in ("pid", "status", "locked"))
        kiv = f"{shlex.quote(self.kiv)} /s"
        sway.start(["swayidle", "timeout", "1",
                    f"{kiv} & echo $! > {pid_file}; wait $!; echo $? > {status_file}",
                    "timeout", "4", f"touch {lock_file}"],
                   f"{self._testMethodName}-swayidle")
        pid = int(wait_until(lambda: read(pid_file), START_TIMEOUT, "swayidle to start kiv"))
        first, second = "HEADLESS-1", "HEADLESS-2"
        finished_scene(lambda: sway.screenshot(output=first), SCENE_PAUSE, 60)
        self.assert_finished_scene_on_black(
            sway.screenshot(f"{self._testMethodName}-scene", output=first))
        self.assertTrue(sway.screenshot(output=second).is_black())
        # Layer-shell overlays, no windows: nothing in sway's tree.
        self.assertEqual(views(sway.tree()), [])
        wait_until(lambda: os.path.exists(lock_file), START_TIMEOUT, "the later step, the lock")
        self.assertIsNone(read(status_file), "kiv ended before the lock came")
        os.kill(pid, signal.SIGTERM)
        self.assertEqual(wait_until(lambda: read(status_file), EXIT_TIMEOUT, "kiv to end"), "0")

    def test_an_output_plugged_in_is_covered_and_one_unplugged_let_go(self):
        sway = Sway(self.shots_dir)
        self.addCleanup(sway.close)
        sway.check_access(self.kiv)
        program = sway.start([self.kiv, "/s"], f"{self._testMethodName}-kiv")
        first, second = "HEADLESS-1", "HEADLESS-2"
        self.wait_for_scene(sway)
        sway.message("create_output")  # sway's own background there is grey
        wait_until(lambda: sway.screenshot(output=second).is_black(), START_TIMEOUT,
                   "the new output covered")
        sway.message("output", second, "disable")
        self.assert_keeps_running(program)
        self.assert_finished_scene_on_black(
            finished_scene(lambda: sway.screenshot(output=first), SCENE_PAUSE, 60))
        program.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait(timeout=EXIT_TIMEOUT), 0)

    def test_a_locks_background_on_a_handed_over_connection(self):
        sway = Sway(self.shots_dir, outputs=2)
        self.addCleanup(sway.close)
        sway.check_access(self.kiv)
        # The lock's connection, handed over: kiv finds no compositor by name.
        handed = {name: value for name, value in sway.env.items() if name != "WAYLAND_DISPLAY"}
        with sway.connection() as connection:
            program = sway.start([self.kiv, "--background"], f"{self._testMethodName}-kiv",
                                 env=dict(handed, WAYLAND_SOCKET=str(connection.fileno())),
                                 pass_fds=[connection.fileno()])
        first, second = "HEADLESS-1", "HEADLESS-2"
        finished_scene(lambda: sway.screenshot(output=first), SCENE_PAUSE, 60)
        self.assert_finished_scene_on_black(
            sway.screenshot(f"{self._testMethodName}-scene", output=first))
        self.assertTrue(sway.screenshot(output=second).is_black())
        self.assertEqual(views(sway.tree()), [])
        program.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait(timeout=EXIT_TIMEOUT), 0)
        self.assert_said_nothing(program)
        # The lock's end closes the connection: the background ends, with 0 all the same.
        with sway.connection() as connection:
            program = sway.start([self.kiv, "--background"], f"{self._testMethodName}-ended",
                                 env=dict(handed, WAYLAND_SOCKET=str(connection.fileno())),
                                 pass_fds=[connection.fileno()])
        self.wait_for_scene(sway)
        sway.server.terminate()
        self.assertEqual(program.wait(timeout=EXIT_TIMEOUT), 0)
        # With no connection at all: one line, and status 1.
        alone = sway.start([self.kiv, "--background"], f"{self._testMethodName}-alone", env=handed)
        self.assertEqual(alone.wait(timeout=EXIT_TIMEOUT), 1)
        with open(alone.log_path) as log:
            said = log.read().splitlines()
        self.assertEqual(len(said), 1, said)
        self.assertTrue(said[0].startswith("kiv: "), said)

    def test_a_key_or_chord_that_sway_binds_only_ends_the_saver(self):
        """sway's shortcuts are inhibited while the saver's overlay has the keyboard, and the
        keys of a chord keep it until they are up: F4 comes 80 ms after Alt, as a hand types."""
        typed = {"F12": ["-k", "F12"], "Alt+F4": ["-P", "Alt_L", "-M", "alt", "-s", "80", "-k", "F4",
                                              "-m", "alt", "-p", "Alt_L"]}
        markers = tempfile.mkdtemp(prefix="bound-")
        self.addCleanup(shutil.rmtree, markers, ignore_errors=True)
        os.chmod(markers, 0o777)
        bindings = "".join(f"bindsym {keys} exec touch {markers}/{index}\n"
                           for index, keys in enumerate(typed))
        sway = Sway(self.shots_dir, config=bindings)
        self.addCleanup(sway.close)
        sway.check_access(self.kiv)
        sway.add_keyboard()
        for index, (keys, wtype) in enumerate(typed.items()):
            with self.subTest(keys=keys):
                program = sway.start([self.kiv, "/s"], f"{self._testMethodName}-{index}")
                wait_until(lambda: sway.screenshot().colours()[YELLOW] > 20, START_TIMEOUT,
                           "the scene")
                sway.type(*wtype)
                self.assertEqual(program.wait(timeout=EXIT_TIMEOUT), 0)
                self.assertEqual(os.listdir(markers), [], f"sway ran its binding of {keys}")

    def test_the_idle_watcher_under_sway_starts_it(self):
        sway = Sway(self.shots_dir, config=SWAY_RULES)
        self.addCleanup(sway.close)
        sway.check_access(self.kiv)
        watcher = sway.start([self.kiv, "--idle", "1"], f"{self._testMethodName}-watcher")
        saver = wait_for_saver(watcher, START_TIMEOUT)
        self.assert_finished_scene_on_black(
            finished_scene(lambda: sway.screenshot(), SCENE_PAUSE, 60))
        watcher.send_signal(signal.SIGTERM)
        self.assertEqual(watcher.wait(timeout=EXIT_TIMEOUT), 0)
        wait_until_gone(saver, EXIT_TIMEOUT)


def read(path):
    """A file's text without its line end, or None while it is not there or empty."""
    try:
        with open(path) as file:
            return file.read().strip() or None
    except FileNotFoundError:
        return None


def views(node):
    """The windows of clients in a sway tree."""
    found = [node] if node.get("pid") else []
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found += views(child)
    return found


if __name__ == "__main__":
    unittest.main()
