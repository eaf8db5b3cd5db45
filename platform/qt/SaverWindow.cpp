#include "platform/qt/SaverWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "platform/qt/InputCodes.h"

namespace kiv {
namespace {

// A window system that never maps the window must not hang the saver.
constexpr int kExposeWaitMs = 2000;

Qt::WindowFlags Flags(const QWindow* host) {
    const Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
    return host ? flags : flags | Qt::WindowStaysOnTopHint;
}

}  // namespace

SaverWindow::SaverWindow(SurfaceEvents& events, const Canvas& canvas, QWindow* host)
    : QWidget(nullptr, Flags(host)), events_(events), canvas_(canvas), hosted_(host != nullptr) {
    setWindowTitle("Kiv");
    setAttribute(Qt::WA_OpaquePaintEvent);  // the canvas covers every pixel, black when clear
    if (hosted_) {
        // Inside the host's window, at its size; input and the pointer are the host's.
        createWinId();
        windowHandle()->setParent(host);
        setGeometry(QRect(QPoint(0, 0), canvas.image().size()));
    } else {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setGeometry(QGuiApplication::primaryScreen()->geometry());
    }
}

void SaverWindow::showOverScreen() {
    if (hosted_) {
        show();
        waitUntilExposed();
        return;
    }
    showFullScreen();
    raise();
    activateWindow();
    waitUntilExposed();
    // A screen saver takes all input; without a window manager this is also what gives it
    // the keyboard.
    grabKeyboard();
    grabMouse();
}

void SaverWindow::waitUntilExposed() {
    QTimer wakeUp;  // ends the wait should the expose never come
    wakeUp.setSingleShot(true);
    wakeUp.start(kExposeWaitMs);
    while (!windowHandle()->isExposed() && wakeUp.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
}

void SaverWindow::cover(const QRect& area) {
    setGeometry(area);
    update();
}

void SaverWindow::present(const QRect& dirty) {
    if (!dirty.isEmpty()) repaint(dirty);
}

void SaverWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area, canvas_.image(), area);
}

void SaverWindow::mousePressEvent(QMouseEvent*) {
    if (!hosted_) events_.Click(ObjectId::frmKiv);
}

void SaverWindow::mouseMoveEvent(QMouseEvent* event) {
    if (hosted_) return;
    const QPointF at = event->position();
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
