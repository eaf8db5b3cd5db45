#include "ports/qt/SaverInput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdint>
#include <utility>

namespace kiv::qt {
namespace {

// The form handlers take Windows virtual-key codes, and the shift and button masks 1 = Shift /
// left, 2 = Ctrl / right, 4 = Alt / middle.
constexpr std::pair<int, std::int16_t> kSpecialKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},    {Qt::Key_Pause, 19},
    {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},   {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},      {Qt::Key_Home, 36},    {Qt::Key_Left, 37},   {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},    {Qt::Key_Down, 40},    {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
};

std::int16_t KeyCode(int qtKey) {
    // Digits and capital letters share their codes with the virtual keys.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return static_cast<std::int16_t>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::int16_t>(112 + qtKey - Qt::Key_F1);
    for (const auto& [key, code] : kSpecialKeys)
        if (key == qtKey) return code;
    return 0;
}

std::int16_t ShiftState(Qt::KeyboardModifiers modifiers) {
    return static_cast<std::int16_t>((modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) |
                                     (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
                                     (modifiers.testFlag(Qt::AltModifier) ? 4 : 0));
}

std::int16_t ButtonState(Qt::MouseButtons buttons) {
    return static_cast<std::int16_t>((buttons.testFlag(Qt::LeftButton) ? 1 : 0) |
                                     (buttons.testFlag(Qt::RightButton) ? 2 : 0) |
                                     (buttons.testFlag(Qt::MiddleButton) ? 4 : 0));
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
            if (inputHandled())
                surface_.events().KeyDown(FormId::frmKiv, KeyCode(key.key()),
                                          ShiftState(key.modifiers()));
            return true;
        }
        case QEvent::Close:  // closing any of the run's windows ends the saver
            if (!surface_.runUnloadHandler(FormId::frmKiv)) event->ignore();
            return true;
        default:
            return false;
    }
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
