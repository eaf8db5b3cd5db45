"""What the measuring scripts share: Google Benchmark's medians, the peak memory of a run, and
medians as text."""

import json
import os
import statistics
import subprocess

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


def median_ms(seconds):
    return f"{statistics.median(seconds) * 1000:.1f} ms"
