#include "platform/qt/SaverWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "platform/qt/Canvas.h"
#include "platform/qt/InputCodes.h"

namespace kiv::qt {
namespace {

// A window system that never maps the window must not hang the saver.
constexpr int kExposeWaitMs = 2000;

constexpr Qt::WindowFlags kTopLevelFlags =
    Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// Wayland lets no client grab the keyboard or the mouse (Qt says so on every attempt); the
// compositor gives a full-screen window the input over its output anyway.
bool PlatformOffersGrabs() {
    return !QGuiApplication::platformName().startsWith("wayland");
}

// The device pixels under a logical area, whole.
QRect DeviceArea(const QRect& logical, qreal pixelRatio) {
    return QRectF(QPointF(logical.topLeft()) * pixelRatio, QSizeF(logical.size()) * pixelRatio)
        .toAlignedRect();
}

}  // namespace

SaverWindow::SaverWindow(SurfaceEvents& events, const Canvas& canvas, QWindow* host,
                         const QRect& area)
    : events_(events), canvas_(canvas), store_(this), hosted_(host != nullptr) {
    setTitle("Kiv");
    if (hosted_) {
        // Inside the host's window; input and the pointer are the host's.
        setParent(host);
        setFlags(Qt::FramelessWindowHint);
    } else {
        setFlags(kTopLevelFlags);
    }
    // Full screen goes to the window's screen, which a compositor that places windows itself
    // (Wayland's) does not take from the geometry.
    if (QScreen* screen = QGuiApplication::screenAt(area.center()); screen && !hosted_)
        setScreen(screen);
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
    if (!PlatformOffersGrabs()) return;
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

// What is drawn while the window is not exposed reaches the screen with the next expose.
void SaverWindow::present(const QRegion& dirty) {
    if (dirty.isEmpty() || !isExposed()) return;
    copyToStore(dirty);
    store_.flush(dirty);
}

// The whole picture, since a store may have been given new buffers meanwhile.
void SaverWindow::exposeEvent(QExposeEvent*) {
    if (isExposed()) present(QRegion(0, 0, width(), height()));
}

// Device pixel for device pixel: the source is the picture's own pixels under `area`, and the
// target the same pixels of the store.
void SaverWindow::copyToStore(const QRegion& area) {
    const QImage& picture = canvas_.picture();
    if (picture.isNull()) return;
    const qreal ratio = picture.devicePixelRatio();
    store_.beginPaint(area);
    QPainter painter(store_.paintDevice());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& rect : area) {
        const QRect source = DeviceArea(rect, ratio) & picture.rect();
        const QRectF target(QPointF(source.topLeft()) / ratio, QSizeF(source.size()) / ratio);
        painter.drawImage(target, picture, source);
    }
    painter.end();
    store_.endPaint();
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

// A turn of the wheel is a press of its button.
void SaverWindow::wheelEvent(QWheelEvent*) {
    if (!hosted_) events_.Click(ObjectId::frmKiv);
}

void SaverWindow::closeEvent(QCloseEvent* event) {
    std::int16_t cancel = 0;
    events_.Unload(FormId::frmKiv, cancel);
    if (cancel != 0) event->ignore();
}

}  // namespace kiv::qt
