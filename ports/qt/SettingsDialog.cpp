/*
 * Builds the settings form as a fixed-size widget from the shell's dialog layout. Each control's
 * twip geometry becomes pixels; buttons pass their clicks to the surface's event sink under the
 * control's click target, and labels show wrapped plain text. Focusable widgets are chained in the
 * layout's tab order, and a close goes through the form's unload handler first.
 */
#include "ports/qt/SettingsDialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "platform/DialogLayout.h"

namespace kiv::qt {
namespace {

// Integer division drops any remainder, so a twip count that is not a whole number of pixels
// rounds down.
int Pixels(int twips) {
    return twips / kTwipsPerPixel;
}

QRect PixelGeometry(const DialogControl& control) {
    return QRect(Pixels(control.left), Pixels(control.top), Pixels(control.width),
                 Pixels(control.height));
}

// The "&" of the caption becomes the button's Alt shortcut.
QWidget* AddButton(QWidget* dialog, SurfaceEvents& events, const DialogControl& control) {
    auto* button = new QPushButton(QString::fromUtf8(control.caption), dialog);
    // A focused button does not become the default, so Return presses nothing of its own on a form
    // without a default button.
    button->setAutoDefault(false);
    // Copied out so the handler holds the id by value; `events` is held by reference and must
    // outlive the button.
    const ObjectId target = control.clickTarget;
    QObject::connect(button, &QPushButton::clicked, dialog,
                     [&events, target] { events.Click(target); });
    return button;
}

QWidget* AddLabel(QWidget* dialog, const DialogControl& control) {
    auto* label = new QLabel(QString::fromUtf8(control.caption), dialog);
    // The caption is never read as rich text, whatever characters it holds.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

}  // namespace

SettingsDialog::SettingsDialog(PlatformSurface& surface)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      surface_(surface) {
    const DialogLayout& layout = SettingsDialogLayout();
    setWindowTitle(QString::fromUtf8(layout.caption));
    setFixedSize(Pixels(layout.clientWidth), Pixels(layout.clientHeight));

    QWidget* previous = nullptr;
    for (const DialogControl& control : ControlsInTabOrder(layout)) {
        QWidget* widget = control.kind == DialogControl::Kind::Button
                              ? AddButton(this, surface.events(), control)
                              : AddLabel(this, control);
        widget->setObjectName(control.name);
        widget->setGeometry(PixelGeometry(control));
        // Labels take no focus, so they stay out of the tab chain and never get the opening focus.
        if (widget->focusPolicy() == Qt::NoFocus) continue;
        if (previous)
            setTabOrder(previous, widget);
        else
            widget->setFocus();  // the first in the tab order has the focus on opening
        previous = widget;
    }
}

void SettingsDialog::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open when the unload handler refuses.
    if (!surface_.runUnloadHandler(FormId::frmKiv2)) event->ignore();
}

}  // namespace kiv::qt
