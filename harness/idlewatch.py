"""What a test sees of `kiv --idle`: the savers the watcher has started, read from /proc."""

import os

from harness.xsession import wait_until


def children(pid):
    """The process ids of pid's running children now, without those that have ended but are
    not yet reaped; none once it has ended."""
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as file:
            return [int(child) for child in file.read().split() if not _is_zombie(int(child))]
    except FileNotFoundError:
        return []


def wait_for_saver(watcher, timeout):
    """The one saver the watcher runs, once it has started it."""
    def started():
        assert watcher.poll() is None, f"the watcher ended with {watcher.returncode}"
        return children(watcher.pid)
    savers = wait_until(started, timeout, "the watcher to start the saver")
    assert len(savers) == 1, f"savers: {savers}"
    return savers[0]


def wait_until_gone(pid, timeout):
    wait_until(lambda: not os.path.exists(f"/proc/{pid}") or _is_zombie(pid), timeout,
               f"process {pid} to end")


def _is_zombie(pid):
    try:
        with open(f"/proc/{pid}/stat") as file:
            return file.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


def wakeups(pid):
    """How often the process's threads have gone to sleep and been woken since they started."""
    total = 0
    for thread in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{thread}/status") as file:
            for line in file:
                if line.startswith("voluntary_ctxt_switches:"):
                    total += int(line.split()[1])
    return total
