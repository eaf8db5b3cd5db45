"""Other pixel densities under Wine: a prefix setting for the DPI, and the size of a screen for
200 %."""

from harness.winehost import reg_file

# Wine reads the DPI from both places, the system DPI from the second.
DPI_SETTINGS = r"""REGEDIT4

[HKEY_CURRENT_USER\Control Panel\Desktop]
"LogPixels"=dword:{dpi:08x}

[HKEY_CURRENT_CONFIG\Software\Fonts]
"LogPixels"=dword:{dpi:08x}
"""

LARGE_SCREEN = (2048, 1536)  # 1024 x 768 logical pixels at 200 %


def set_dpi(wine, dpi):
    """Sets the DPI of the prefix for the programs started from now on."""
    with reg_file(DPI_SETTINGS.format(dpi=dpi)) as reg:
        if wine.run("regedit", reg).returncode != 0:
            raise AssertionError("regedit failed")
