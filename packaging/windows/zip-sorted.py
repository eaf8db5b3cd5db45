"""Writes a zip archive of the given files under their base names: sorted, each dated
SOURCE_DATE_EPOCH, with the same attributes, so that the same files give the same archive.

    zip-sorted.py ARCHIVE FILE..."""

import os
import sys
import time
import zipfile

ZIP_EARLIEST = 315532800  # 1980-01-01, the first time a zip entry can hold


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    archive, files = sys.argv[1], sorted(sys.argv[2:], key=os.path.basename)
    stamp = time.gmtime(max(int(os.environ["SOURCE_DATE_EPOCH"]), ZIP_EARLIEST))[:6]
    with zipfile.ZipFile(archive, "w") as out:
        for path in files:
            entry = zipfile.ZipInfo(os.path.basename(path), stamp)
            entry.create_system = 0  # made for Windows: no Unix owner or mode
            entry.external_attr = 0
            with open(path, "rb") as member:
                out.writestr(entry, member.read(), zipfile.ZIP_DEFLATED, 9)


if __name__ == "__main__":
    main()
