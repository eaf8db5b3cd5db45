"""What a test sees of `kiv --idle`: the savers the watcher has started, read from /proc."""

import os

from harness import procfs
from harness.xsession import wait_until


def children(pid):
    """The process ids of pid's running children now, without those that have ended but are
    not yet reaped; none once it has ended."""
    listed = procfs.read(pid, f"task/{pid}/children") or ""
    return [child for child in map(int, listed.split()) if procfs.is_running(child)]


def wait_for_saver(watcher, timeout):
    """The one saver the watcher runs, once it has started it."""
    def started():
        assert watcher.poll() is None, f"the watcher ended with {watcher.returncode}"
        return children(watcher.pid)
    savers = wait_until(started, timeout, "the watcher to start the saver")
    assert len(savers) == 1, f"savers: {savers}"
    return savers[0]


def wait_until_gone(pid, timeout):
    wait_until(lambda: not procfs.is_running(pid), timeout, f"process {pid} to end")


def wakeups(pid):
    """How often the process's threads have gone to sleep and been woken since they started
    (a thread that ends meanwhile counts no more)."""
    total = 0
    for thread in os.listdir(f"/proc/{pid}/task"):
        for line in (procfs.read(pid, f"task/{thread}/status") or "").splitlines():
            if line.startswith("voluntary_ctxt_switches:"):
                total += int(line.split()[1])
    return total
