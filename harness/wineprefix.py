"""Makes or removes the Wine prefix that the tests of one run share:
    python3 -m harness.wineprefix make DIR | remove DIR"""

import os
import sys
import tempfile

from harness.winehost import make_prefix, remove_prefix
from harness.xsession import XSession


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("make", "remove"):
        sys.exit(__doc__)
    command, prefix = sys.argv[1], os.path.abspath(sys.argv[2])
    remove_prefix(prefix)
    if command == "remove":
        return
    with tempfile.TemporaryDirectory(prefix="kiv-wineboot-") as logs:
        session = XSession(logs)  # wineboot draws nothing, but Wine wants a display
        try:
            make_prefix(prefix, session.env)
        finally:
            session.close()


if __name__ == "__main__":
    main()
