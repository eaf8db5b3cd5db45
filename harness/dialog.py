"""The settings dialog as both programs lay it out: its client area and controls in twips, where
they belong at a DPI, and a click on one of its buttons."""

TWIPS_PER_PIXEL = 15  # at 96 DPI

# The client area, and the controls in tab order: class, caption, (left, top, width, height).
CLIENT = (6540, 3690)
CONTROLS = [
    ("Button", "OK(&O)", (960, 2880, 1335, 375)),
    ("Button", "Cancel", (2820, 2880, 1335, 375)),
    ("Static", "設定はありません。", (1560, 1320, 2535, 375)),
    ("Static", "Kiv", (840, 120, 2775, 735)),
    ("Static", "by the Kiv developers", (2160, 2040, 1815, 495)),
    ("Button", "プレビュー(&P)", (4680, 2880, 1335, 375)),
]
TWIPS = {caption: twips for _, caption, twips in CONTROLS}
OK, CANCEL, PREVIEW = TWIPS["OK(&O)"], TWIPS["Cancel"], TWIPS["プレビュー(&P)"]


def pixels(twips, dpi):
    return ",".join(str(t * dpi // 1440) for t in twips)


def click(session, button, window=None, origin=(0, 0)):
    """Clicks the middle of a button at 96 DPI, the client area starting at origin: of the X
    window given, or of the screen."""
    left, top, width, height = button
    x = origin[0] + (left + width // 2) // TWIPS_PER_PIXEL
    y = origin[1] + (top + height // 2) // TWIPS_PER_PIXEL
    where = ["--window", str(window)] if window else []
    session.xdotool("mousemove", *where, str(x), str(y), "click", "1")


def assert_tab_order_leads_to_preview(test):
    """From OK, two tabs over Cancel reach the preview button, which a space presses; the
    preview ends on a click. For either program's test, which opens the dialog."""
    program, _ = test.open_dialog("/c")
    test.x.xdotool("key", "Tab", "Tab", "space")
    test.wait_for_saver(program)
    test.x.xdotool("click", "1")
    test.assert_ends_with_zero(program)


def assert_dialog_laid_out_at(test, dpi):
    """The dialog's client area and controls at their places for the DPI; returns what the
    probe tells of the dialog's window."""
    facts = test.window_facts("設定")
    test.assertEqual(facts["client"], pixels(CLIENT, dpi))
    children = test.child_windows("設定")
    test.assertEqual([c["caption"] for c in children], [caption for _, caption, _ in CONTROLS])
    for child, (_, caption, twips) in zip(children, CONTROLS):
        with test.subTest(caption=caption, dpi=dpi):
            test.assertEqual(child["rect"], pixels(twips, dpi))
    return facts
