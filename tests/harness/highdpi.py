"""What the Wine tests of other pixel densities share: a prefix setting for the DPI, the size
of a screen for 200 %, and where the settings dialog's parts belong at a DPI."""

from winehost import reg_file

# Wine reads the DPI from both places, the system DPI from the second.
DPI_SETTINGS = r"""REGEDIT4

[HKEY_CURRENT_USER\Control Panel\Desktop]
"LogPixels"=dword:{dpi:08x}

[HKEY_CURRENT_CONFIG\Software\Fonts]
"LogPixels"=dword:{dpi:08x}
"""

LARGE_SCREEN = (2048, 1536)  # 1024 x 768 logical pixels at 200 %

# The settings dialog in twips: its client area, and its controls in tab order.
DIALOG_CLIENT = (6540, 3690)
DIALOG_CONTROLS = [
    ("Button", "OK(&O)", (960, 2880, 1335, 375)),
    ("Button", "Cancel", (2820, 2880, 1335, 375)),
    ("Static", "設定はありません。", (1560, 1320, 2535, 375)),
    ("Static", "Kiv", (840, 120, 2775, 735)),
    ("Static", "by the Kiv developers", (2160, 2040, 1815, 495)),
    ("Button", "プレビュー(&P)", (4680, 2880, 1335, 375)),
]


def set_dpi(wine, dpi):
    """Sets the DPI of the prefix for the programs started from now on."""
    with reg_file(DPI_SETTINGS.format(dpi=dpi)) as reg:
        if wine.run("regedit", reg).returncode != 0:
            raise AssertionError("regedit failed")


def pixels(twips, dpi):
    return ",".join(str(t * dpi // 1440) for t in twips)


def assert_dialog_laid_out_at(test, dpi):
    """The dialog's client area and controls at their places for the DPI; returns what the
    probe tells of the dialog's window."""
    facts = test.window_facts("設定")
    test.assertEqual(facts["client"], pixels(DIALOG_CLIENT, dpi))
    children = test.child_windows("設定")
    test.assertEqual([c["caption"] for c in children],
                     [caption for _, caption, _ in DIALOG_CONTROLS])
    for child, (_, caption, twips) in zip(children, DIALOG_CONTROLS):
        with test.subTest(caption=caption, dpi=dpi):
            test.assertEqual(child["rect"], pixels(twips, dpi))
    return facts
