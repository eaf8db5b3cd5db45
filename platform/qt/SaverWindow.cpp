#include "platform/qt/SaverWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "platform/qt/InputCodes.h"

namespace kiv {
namespace {

// A window system that never maps the window must not hang the saver.
constexpr int kExposeWaitMs = 2000;

constexpr Qt::WindowFlags kTopLevelFlags =
    Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

}  // namespace

SaverWindow::SaverWindow(SurfaceEvents& events, QWindow* host, const QRect& area)
    : events_(events), store_(this), hosted_(host != nullptr) {
    setTitle("Kiv");
    if (hosted_) {
        // Inside the host's window; input and the pointer are the host's.
        setParent(host);
        setFlags(Qt::FramelessWindowHint);
    } else {
        setFlags(kTopLevelFlags);
    }
    setGeometry(area);
    create();  // the store needs the native window before the first picture is drawn
}

void SaverWindow::showOverScreen() {
    if (hosted_) {
        show();
        waitUntilExposed();
        return;
    }
    showFullScreen();
    raise();
    requestActivate();
    waitUntilExposed();
    // A screen saver takes all input; without a window manager this is also what gives it
    // the keyboard.
    setKeyboardGrabEnabled(true);
    setMouseGrabEnabled(true);
}

void SaverWindow::waitUntilExposed() {
    QTimer wakeUp;  // ends the wait should the expose never come
    wakeUp.setSingleShot(true);
    wakeUp.start(kExposeWaitMs);
    while (!isExposed() && wakeUp.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
}

void SaverWindow::present(const QRect& dirty) {
    if (!dirty.isEmpty() && isExposed()) store_.flush(dirty);
}

// The store still holds the whole picture: an expose only puts it on screen again.
void SaverWindow::exposeEvent(QExposeEvent*) {
    if (isExposed()) store_.flush(QRect(QPoint(0, 0), size()));
}

void SaverWindow::takeInput(QEvent* event) {
    QCoreApplication::sendEvent(this, event);
}

void SaverWindow::mousePressEvent(QMouseEvent*) {
    if (!hosted_) events_.Click(ObjectId::frmKiv);
}

// From the global position, so that a movement over another monitor's window counts in the
// same coordinates as one over ours.
void SaverWindow::mouseMoveEvent(QMouseEvent* event) {
    if (hosted_) return;
    const QPointF at = event->globalPosition() - QPointF(geometry().topLeft());
    events_.MouseMove(FormId::frmKiv, ButtonState(event->buttons()), ShiftState(event->modifiers()),
                      static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void SaverWindow::keyPressEvent(QKeyEvent* event) {
    if (!hosted_)
        events_.KeyDown(FormId::frmKiv, KeyCode(event->key()), ShiftState(event->modifiers()));
}

void SaverWindow::closeEvent(QCloseEvent* event) {
    std::int16_t cancel = 0;
    events_.Unload(FormId::frmKiv, cancel);
    if (cancel != 0) event->ignore();
}

}  // namespace kiv
