"""Wine for the tests: the 64-bit loader, a private prefix made once per test run, and one
persistent wineserver per test, so that settings made in a test (the screen-saver switch is
kept only in memory) live until the test ends."""

import contextlib
import os
import shutil
import subprocess
import tempfile

WINE64 = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver64"

# Settings of the test machine, not of the program:
# - Wine's interface fonts have no Japanese glyphs; IPA P Gothic has them, underscores
#   included (the fixed-pitch IPA Gothic loses them at dialog sizes).
# - With no window manager under Xvfb, Wine waits two seconds for one on every hide of a
#   managed window; unmanaged windows need no window manager.
# - The tests' witness stands for an ordinary program's window: managed, so that a window
#   manager gives it the focus as it would on a desktop.
PREFIX_SETTINGS = r"""REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Tahoma"="IPAPGothic"
"MS Shell Dlg"="IPAPGothic"
"MS Shell Dlg 2"="IPAPGothic"

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\AppDefaults\kiv-witness.exe\X11 Driver]
"Managed"="Y"
"""


def wine_environment(base, prefix):
    env = dict(base, WINEPREFIX=prefix, WINEDEBUG="-all",
               # No Mono or Gecko: nothing here needs them, and there is no network.
               WINEDLLOVERRIDES="mscoree,mshtml=")
    env.pop("WINELOADER", None)
    return env


@contextlib.contextmanager
def reg_file(text):
    """The path of a .reg file holding text, for regedit to import inside the with block.
    The file is closed first: regedit opens it by name."""
    with tempfile.NamedTemporaryFile("w", suffix=".reg", delete=False) as reg:
        reg.write(text)
    try:
        yield reg.name
    finally:
        os.unlink(reg.name)


def make_prefix(prefix, display_env):
    env = wine_environment(display_env, prefix)
    subprocess.run([WINE64, "wineboot", "-i"], env=env, check=True, timeout=150,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with reg_file(PREFIX_SETTINGS) as reg:
        subprocess.run([WINE64, "regedit", reg], env=env, check=True, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run([WINESERVER, "-w"], env=env, check=True, timeout=60)


class Wine:
    """Runs Windows programs in the prefix on the display of an XSession."""

    def __init__(self, session, prefix):
        self.session = session
        self.env = wine_environment(session.env, prefix)
        subprocess.run([WINESERVER, "-p"], env=self.env, check=True, timeout=30)

    def start(self, exe, args, log_name, debug=None, env=None):
        """Starts exe; stdout and stderr go to a log in the shots dir. env replaces the Wine
        environment; debug sets its WINEDEBUG."""
        env = env or self.env
        env = dict(env, WINEDEBUG=debug) if debug else env
        return self.session.start([WINE64, exe, *args], log_name, env=env)

    def run(self, exe, *args, timeout=60):
        """Runs exe to its end. Output goes through files, not pipes: the first program of a
        wineserver starts Wine's own services, which would hold a pipe open long after."""
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            status = subprocess.run([WINE64, exe, *args], env=self.env, stdout=out, stderr=err,
                                    timeout=timeout).returncode
            out.seek(0)
            err.seek(0)
            return subprocess.CompletedProcess(exe, status, out.read(), err.read())

    def close(self):
        subprocess.run([WINESERVER, "-k"], env=self.env, timeout=30)
        subprocess.run([WINESERVER, "-w"], env=self.env, timeout=30)


def remove_prefix(prefix):
    if os.path.isdir(prefix):
        env = wine_environment(os.environ, prefix)
        subprocess.run([WINESERVER, "-k"], env=env, timeout=30)
        shutil.rmtree(prefix, ignore_errors=True)
