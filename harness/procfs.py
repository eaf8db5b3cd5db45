"""What /proc tells of a process that may end at any moment. A file looked for after the process
was reaped is not there (FileNotFoundError); one opened while it existed and read after it was
reaped fails with ESRCH (ProcessLookupError). Both mean that the process has gone."""

import os

GONE = (FileNotFoundError, ProcessLookupError)


def read(pid, name):
    """The text of /proc/PID/NAME, or None once the process has gone."""
    try:
        with open(f"/proc/{pid}/{name}", errors="replace") as file:
            return file.read()
    except GONE:
        return None


def stat(pid):
    """(state, ppid, session) of a process, or None once it has gone. The state is one letter:
    Z for a zombie, which has ended and waits only to be reaped."""
    text = read(pid, "stat")
    if not text:
        return None
    # The command name, in parentheses, may hold blanks and parentheses of its own.
    fields = text.rsplit(")", 1)[1].split()
    return fields[0], int(fields[1]), int(fields[3])


def is_running(pid):
    """Whether pid names a live process: a zombie has ended."""
    found = stat(pid)
    return found is not None and found[0] != "Z"


def on_display(display, word):
    """Live processes whose command line holds `word` and whose DISPLAY is `display`: this
    test's, not those of another test run on the same machine."""
    found = []
    for name in filter(str.isdigit, os.listdir("/proc")):
        try:  # a process that is not ours to read is not this test's
            cmdline, environ = read(name, "cmdline") or "", read(name, "environ") or ""
        except PermissionError:
            continue
        if word in cmdline and f"DISPLAY={display}" in environ.split("\0") and \
                is_running(int(name)):
            found.append(int(name))
    return found
