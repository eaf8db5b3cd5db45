#include "ports/qt/SaverInput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdint>

#include "ports/linux/VirtualKeys.h"

namespace kiv::qt {
namespace {

// The form handlers take the shift and button masks 1 = Shift / left, 2 = Ctrl / right,
// 4 = Alt / middle.
std::int16_t ShiftState(Qt::KeyboardModifiers modifiers) {
    return desktop::ShiftMask(modifiers.testFlag(Qt::ShiftModifier),
                              modifiers.testFlag(Qt::ControlModifier),
                              modifiers.testFlag(Qt::AltModifier));
}

std::int16_t ButtonState(Qt::MouseButtons buttons) {
    return static_cast<std::int16_t>((buttons.testFlag(Qt::LeftButton) ? 1 : 0) |
                                     (buttons.testFlag(Qt::RightButton) ? 2 : 0) |
                                     (buttons.testFlag(Qt::MiddleButton) ? 4 : 0));
}

// By the key's keysym, which Qt gives as the native virtual key on X11 and Wayland alike.
std::int16_t KeyCode(const QKeyEvent& key) {
    return desktop::VirtualKeyCode(key.nativeVirtualKey());
}

}  // namespace

void SaverInput::setScene(const QWindow* scene, bool hosted) {
    scene_ = scene;
    hosted_ = hosted;
}

bool SaverInput::handle(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove:
            if (inputHandled()) mouseMove(static_cast<const QMouseEvent&>(*event));
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:  // a turn of the wheel is a touch of the mouse like any button
            if (inputHandled()) surface_.events().Click(ObjectId::frmKiv);
            return true;
        case QEvent::KeyPress: {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            if (!hosted_ && !key.isAutoRepeat()) held_.press(key.nativeScanCode());
            if (inputHandled())
                surface_.events().KeyDown(FormId::frmKiv, KeyCode(key),
                                          ShiftState(key.modifiers()));
            return true;
        }
        case QEvent::KeyRelease: {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            if (!key.isAutoRepeat()) held_.release(key.nativeScanCode());
            return true;
        }
        case QEvent::Close:  // closing any of the run's windows ends the saver
            if (!surface_.runUnloadHandler(FormId::frmKiv)) event->ignore();
            return true;
        default:
            return false;
    }
}

// The same key may come as a window's event too: a second KeyDown only asks again for the end.
void SaverInput::keyAnywhere(std::uint32_t keycode, std::uint32_t keysym, bool pressed) {
    if (hosted_) return;
    if (!pressed) {
        held_.release(keycode);
        return;
    }
    held_.press(keycode);
    if (inputHandled())
        surface_.events().KeyDown(FormId::frmKiv, desktop::VirtualKeyCode(keysym), 0);
}

// Hosted, input is the host's and reaches no handler.
bool SaverInput::inputHandled() {
    if (hosted_) return false;
    ++count_;
    return true;
}

// From the global position, so that a movement over another monitor's window counts in the
// same coordinates as one over the scene's.
void SaverInput::mouseMove(const QMouseEvent& event) const {
    const QPointF at = event.globalPosition() - QPointF(scene_->geometry().topLeft());
    surface_.events().MouseMove(FormId::frmKiv, ButtonState(event.buttons()),
                                ShiftState(event.modifiers()), static_cast<float>(at.x()),
                                static_cast<float>(at.y()));
}

}  // namespace kiv::qt
