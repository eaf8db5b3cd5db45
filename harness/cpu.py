"""The processor time a process takes, read from /proc: what a saver nobody sees must not
spend."""

import os
import time

MEASURE = 3  # seconds of processor time read
UNSEEN_AT_MOST = 0.01  # of a core
RUNNING_AT_LEAST = 0.1  # of a core: a saver that is seen never waits
SETTLE = 0.5  # for the saver to learn of a change

TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User and system time of the process so far."""
    with open(f"/proc/{pid}/stat") as file:
        fields = file.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS_PER_SECOND


def share_of_a_core(pid, seconds):
    """The share of one core that the process takes over the next `seconds`."""
    before, start = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(pid) - before) / (time.monotonic() - start)


def assert_rests_while_unseen(test, pid, darken, lighten, settle=SETTLE):
    """The saver's share of a core shown, unseen once darken() has run and the saver has had
    `settle` seconds to learn of it, and shown again once lighten() has: next to nothing while
    unseen, and running again after."""
    shown = share_of_a_core(pid, MEASURE)
    darken()
    time.sleep(settle)
    unseen = share_of_a_core(pid, MEASURE)
    lighten()
    time.sleep(SETTLE)
    again = share_of_a_core(pid, MEASURE)
    print(f"share of a core: shown {shown:.1%}, unseen {unseen:.1%}, again {again:.1%}")
    test.assertGreater(shown, RUNNING_AT_LEAST)
    test.assertLessEqual(unseen, UNSEEN_AT_MOST)
    test.assertGreater(again, RUNNING_AT_LEAST)
