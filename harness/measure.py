"""What the measuring scripts share: Google Benchmark's medians, the peak memory of a run, a
saver run ended as a user would, and medians as text."""

import json
import os
import statistics
import subprocess
import time

from harness.xsession import wait_until

MICROSECONDS = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def benchmark_medians(bench, repetitions, env):
    """Runs a Google Benchmark program and returns {benchmark: median real time in
    microseconds}."""
    result = subprocess.run(
        [bench, f"--benchmark_repetitions={repetitions}", "--benchmark_format=json",
         "--benchmark_report_aggregates_only=true"],
        env=env, capture_output=True, text=True, check=True)
    return {b["run_name"]: b["real_time"] * MICROSECONDS[b["time_unit"]]
            for b in json.loads(result.stdout)["benchmarks"]
            if b.get("aggregate_name") == "median"}


def peak_kib(session, argv, env, workdir, finish):
    """The peak memory (max RSS) of argv in KiB, which finish(program) brings to its end, and
    what finish returns."""
    rss_file = os.path.join(workdir, "rss")
    program = session.start(["/usr/bin/time", "-f", "%M", "-o", rss_file, *argv], "run", env=env)
    figures = finish(program)
    if program.wait(timeout=30) != 0:
        raise RuntimeError(f"{argv[0]} ended with status {program.returncode}")
    with open(rss_file) as f:
        return int(f.read().split()[-1]), figures


def saver_run(probe, first_scene, started=None, grow=1.0):
    """A finish for peak_kib that ends a saver run as a user would: once first_scene() holds
    and the scene has grown for `grow` seconds, two pointer movements, the first of which the
    saver only records. Returns the seconds from `started` (by default, from the call) to the
    first scene, and from the movement that ended it to the end."""
    def finish(program):
        start = time.monotonic() if started is None else started
        wait_until(first_scene, 30, "the first scene")
        to_scene = time.monotonic() - start
        time.sleep(grow)
        probe.move_pointer(100, 100)
        time.sleep(0.3)
        # weston may have given a window that appeared under a pointer at rest the pointer only
        # with the first movement, so that the saver records the second.
        for x in (400, 500, 600):
            moved = time.monotonic()
            probe.move_pointer(x, 300)
            try:
                program.wait(timeout=5)
                break
            except subprocess.TimeoutExpired:
                pass
        program.wait(timeout=30)
        return to_scene, time.monotonic() - moved
    return finish


def median_ms(seconds):
    return f"{statistics.median(seconds) * 1000:.1f} ms"
