"""xev's window, clicked, given the keyboard focus and typed at, as the window a user worked in
before the saver came: its log tells every key and button that reached it."""

import re

from harness.kivtest import START_TIMEOUT
from harness.xsession import stop, wait_until


class EventTester:
    def __init__(self, session, log_name):
        self.session = session
        self.program = session.start(["xev", "-event", "keyboard", "-event", "button"],
                                     f"{log_name}-xev")
        try:
            windows = wait_until(lambda: session.run("xdotool", "search", "--onlyvisible",
                                                     "--name", "Event Tester").stdout.split(),
                                 START_TIMEOUT, "xev's window")
            if len(windows) != 1:
                raise AssertionError(f"xev's windows: {windows}")
            self.window = windows[0]
            x, y, width, height = session.geometry(self.window)
            session.xdotool("mousemove", str(x + width // 2), str(y + height // 2))
            session.xdotool("click", "1")
            # Without a window manager a click focuses nothing.
            session.xdotool("windowfocus", "--sync", self.window)
            session.xdotool("key", "a")
            # What reached xev before the saver: so that it shows input that does reach it.
            wait_until(lambda: self.presses() == (["a"], ["1"]), START_TIMEOUT,
                       "xev to see the click and the key")
        except BaseException:
            self.close()
            raise

    def presses(self):
        """The keys (keysym names) and the buttons pressed in xev's window, in order."""
        with open(self.program.log_path, encoding="utf-8", errors="replace") as log:
            text = log.read()
        return (re.findall(r"^KeyPress event.*\n.*\n.*\(keysym 0x[0-9a-f]+, (\w+)\)", text,
                           re.MULTILINE),
                re.findall(r"^ButtonPress event.*\n.*\n.* button (\d+),", text, re.MULTILINE))

    def is_running(self):
        return self.program.poll() is None

    def assert_gets_keys_again(self, test):
        """A key that xev sees after the saver, and none that reached it while the saver ran."""
        self.session.xdotool("windowfocus", "--sync", self.window)
        self.session.xdotool("key", "z")
        wait_until(lambda: "z" in self.presses()[0], START_TIMEOUT,
                   "xev to see the key typed after the saver")
        test.assertEqual(self.presses(), (["a", "z"], ["1"]))

    def close(self):
        stop(self.program)
