"""kiv.scr /s under Wine when its session changes: the saver window asks for the session's
news while it lasts; a lock or a disconnection ends the run the way another program taking
over does, so that it never stands between the user and the lock screen; any other change
leaves it running. Wine never tells a window of its session's changes, so kiv-probe posts the
notice Windows would."""

import re
import unittest

from harness.winetest import WineTestCase

DEFAULT_TIMEOUT = 600  # Xvfb's screen saver: on, after ten minutes
# WM_WTSSESSION_CHANGE's codes (WTS_...).
USER_LEFT = {"lock": 7, "console disconnect": 2, "remote disconnect": 4}
OTHER_CHANGES = {"console connect": 1, "remote connect": 3, "logon": 5, "logoff": 6,
                 "unlock": 8, "remote control": 9, "create": 10, "terminate": 11}
# Wine's stubs of the two calls name, on its wtsapi channel, the window and the flags.
REGISTRATION = re.compile(r"\bWTS(Register|UnRegister)SessionNotification Stub (\w+)(?: (\w+))?")
NOTIFY_FOR_THIS_SESSION = "0x00000000"


class WindowsSessionTest(WineTestCase):
    def start_kiv(self, *args, **kwargs):
        return super().start_kiv(*args, more_trace=",+wtsapi", **kwargs)

    def start_saver(self):
        program = self.start_kiv("/s")
        self.wait_for_saver(program)
        return program

    def change_session(self, code):
        self.run_probe("session-change", "Kiv", str(code))

    def registrations(self):
        """The last run's registrations for session notices, in order: (call, window, flags)."""
        return REGISTRATION.findall(self.log_of(self.started))

    def assert_watched_the_session_till_the_end(self):
        """One window registered for this session's notices, and unregistered as the run
        ended."""
        calls = self.registrations()
        self.assertTrue(calls, "no registration")
        window = calls[0][1]
        self.assertEqual(calls, [("Register", window, NOTIFY_FOR_THIS_SESSION),
                                 ("UnRegister", window, "")])

    def test_a_lock_or_a_disconnection_ends_it(self):
        for change, code in USER_LEFT.items():
            with self.subTest(change=change):
                program = self.start_saver()
                self.change_session(code)
                self.assert_ended_cleanly(program, DEFAULT_TIMEOUT)
                self.assert_watched_the_session_till_the_end()

    def test_any_other_change_leaves_it_running(self):
        program = self.start_saver()
        for code in OTHER_CHANGES.values():
            self.change_session(code)
        self.assert_keeps_running(program, 1)
        facts = self.window_facts("Kiv")
        self.assertEqual((facts["visible"], facts["foreground"]), ("1", "1"))
        self.x.xdotool("key", "x")
        self.assert_ended_cleanly(program, DEFAULT_TIMEOUT)
        self.assert_watched_the_session_till_the_end()

    def test_the_settings_dialog_asks_for_no_session_notices(self):
        program, _ = self.open_dialog("/c")
        self.x.xdotool("key", "alt+o")
        self.assert_ends_with_zero(program)
        self.assertEqual(self.registrations(), [])


if __name__ == "__main__":
    unittest.main()
