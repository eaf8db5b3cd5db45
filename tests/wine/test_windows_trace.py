"""kiv-trace.exe under Wine against the native kiv-trace: the same draws give the same scene,
operation for operation, on both platforms."""

import os
import subprocess
import tempfile
import unittest

from harness.winetest import WineTestCase

# (seed, width, height, quit-at-yield); 3,000,000 yields run through two whole scenes.
CASES = [
    (1, 1024, 768, 5_000),
    (7, 1920, 1080, 60_000),
    (42, 800, 600, 3_000_000),
    (2026, 3840, 2160, 3_000_000),
    (5, 400, 300, 20_000),
]


class WindowsTraceTest(WineTestCase):
    def native(self, *args):
        result = subprocess.run([os.environ["KIV_TRACE"], *args], capture_output=True,
                                timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def windows(self, *args):
        result = self.wine.run(self.trace_exe, *args, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def test_same_seed_same_trace_byte_for_byte(self):
        for seed, width, height, quit_at in CASES:
            args = ["--seed", str(seed), "--width", str(width), "--height", str(height),
                    "--quit-at-yield", str(quit_at)]
            with self.subTest(args=" ".join(args)):
                native = self.native(*args)
                self.assertEqual(self.windows(*args), native)
                if quit_at == 3_000_000:
                    # Two scene clears, then the teardown's.
                    self.assertGreaterEqual(native.count(b"\nclear\n"), 3)

    def test_same_draws_file_same_trace(self):
        # The second name has no spelling in any ANSI code page but a Japanese one.
        for name in ("draws", "スクリーン セーバー"):
            with self.subTest(folder=name), tempfile.TemporaryDirectory() as parent:
                folder = os.path.join(parent, name)
                os.mkdir(folder)
                draws = os.path.join(folder, "d.txt")
                with open(draws, "w") as f:
                    f.write("0.5\n0.25\n0.125\n0.3\n0.7\n0.9\n" + "0.1\n0.9\n0.4\n0.6\n" * 30)
                args = ["--draws", draws, "--quit-at-yield", "100000"]
                windows_args = ["--draws", "Z:" + draws.replace("/", "\\"), "--quit-at-yield",
                                "100000"]
                native = self.native(*args)
                self.assertIn(b"\nclear\n", native)
                self.assertEqual(self.windows(*windows_args), native)

    def test_bad_option_says_one_line_and_exits_with_two(self):
        result = self.wine.run(self.trace_exe, "--width", "abc", "--quit-at-yield", "5")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr.decode().strip().count("\n"), 0)
        self.assertTrue(result.stderr.startswith(b"kiv-trace: "))


if __name__ == "__main__":
    unittest.main()
