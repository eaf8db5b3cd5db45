"""Who runs the programs that refuse root (the xscreensaver daemon's hacks, sway): the current
user, or as root an unprivileged user made for the tests."""

import os
import pwd
import subprocess

NAME = "kivtest"


class TestUser:
    def __init__(self):
        self.entry = None if os.geteuid() != 0 else _made_user()

    def identity(self):
        """Popen arguments that run a program as this user."""
        if not self.entry:
            return {}
        return dict(user=self.entry.pw_uid, group=self.entry.pw_gid, extra_groups=[])

    def environment(self):
        """What the environment says of the user."""
        return dict(USER=NAME, LOGNAME=NAME) if self.entry else {}

    def own(self, *paths):
        if self.entry:
            for path in paths:
                os.chown(path, self.entry.pw_uid, self.entry.pw_gid)

    def check_access(self, program, home):
        """Raises unless the user may run the program and write to home."""
        for test, path, what in (("-x", program, "execute"), ("-w", home, "write to")):
            if subprocess.run(["test", test, path], cwd="/", **self.identity()).returncode:
                name = self.entry.pw_name if self.entry else "this user"
                raise RuntimeError(f"{name} cannot {what} {path}; "
                                   "every directory above it must be searchable by others")


def _made_user():
    try:
        return pwd.getpwnam(NAME)
    except KeyError:
        pass
    # Another test may be creating it at the same time, so only its absence is an error.
    subprocess.run(["useradd", "--system", "--user-group", "--no-create-home",
                    "--home-dir", "/nonexistent", "--shell", "/usr/sbin/nologin", NAME],
                   capture_output=True, timeout=30)
    return pwd.getpwnam(NAME)
