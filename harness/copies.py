"""A program copied to a folder of its own for one test, where the test may rename or remove
it; the folder goes when the test ends."""

import os
import shutil
import tempfile


def copy_for_test(test, program, folder_prefix, name):
    """Copies program to folder_prefix + something unique, under name; returns the copy's path."""
    folder = tempfile.mkdtemp(prefix=folder_prefix)
    test.addCleanup(shutil.rmtree, folder)
    copy = os.path.join(folder, name)
    shutil.copy(program, copy)
    return copy
