"""What /proc tells of a process that may end at any moment. A file looked for after the process
was reaped is not there (FileNotFoundError); one opened while it existed and read after it was
reaped fails with ESRCH (ProcessLookupError). Both mean that the process has gone."""

GONE = (FileNotFoundError, ProcessLookupError)


def read(pid, name):
    """The text of /proc/PID/NAME, or None once the process has gone."""
    try:
        with open(f"/proc/{pid}/{name}") as file:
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
