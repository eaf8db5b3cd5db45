"""The real MATE screen saver daemon on a test's private X server, in a D-Bus session of its own,
showing one theme. Like the xscreensaver daemon it runs as the unprivileged test user when the
tests run as root, and the hacks it starts are found the same way."""

import os

from harness.xscreensaver import READY_TIMEOUT, XScreenSaverDaemon
from harness.xsession import wait_until

# The bus address is left in a file, so that mate-screensaver-command can reach the daemon.
_SESSION_SCRIPT = """\
echo "$DBUS_SESSION_BUS_ADDRESS" >bus.tmp && mv bus.tmp bus &&
gsettings set org.mate.screensaver themes "['$1']" &&
gsettings set org.mate.screensaver mode single &&
gsettings set org.mate.screensaver lock-enabled false &&
exec mate-screensaver --no-daemon --debug
"""


class MateScreenSaverDaemon(XScreenSaverDaemon):
    COMMAND = "mate-screensaver-command"
    QUERY, ACTIVATE, DEACTIVATE, EXIT = "--query", "--activate", "--deactivate", "--exit"

    def __init__(self, session, theme, workdir, log_name="mate-screensaver"):
        """theme is the theme's name: screensavers-NAME for NAME.desktop."""
        self.daemon = self.home = None
        try:
            self._make_home(session, workdir, "mate-screensaver-home-")
            session_script = ["sh", "-c", _SESSION_SCRIPT, "sh", theme]
            self._start(session, ["dbus-run-session", "--", *session_script], log_name)
            bus = os.path.join(self.home, "bus")
            wait_until(lambda: os.path.exists(bus) or self.daemon.poll() is not None,
                       READY_TIMEOUT, "the D-Bus session")
            if os.path.exists(bus):
                with open(bus) as address:
                    self.env["DBUS_SESSION_BUS_ADDRESS"] = address.read().strip()
            self._wait_until_answering("the MATE screen saver", log_name)
        except BaseException:
            self.close()
            raise
