/*
 * Implements the Surface calls on Qt. The saver window and the settings dialog are made at load,
 * shown or hidden on request and destroyed at unload, while all drawing goes to one Canvas that
 * outlives them. The GUI is started lazily through the starter callback, which must call attachGui
 * before load uses goneWatch_. With a host window, the saver follows the host's size; without one,
 * it follows the primary screen, including changes of which screen that is. yield() presents what
 * was drawn since the last call, then runs pending events, which is where input reaches the form
 * handlers.
 */
#include "platform/qt/QtSurface.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <cstdlib>
#include <utility>

#include "platform/qt/Canvas.h"
#include "platform/qt/SaverWindow.h"
#include "platform/qt/SettingsDialog.h"
#include "platform/qt/WindowGoneWatch.h"
#include "platform/qt/X11Host.h"

namespace kiv {
namespace {

// Sizes are reported in twips at 15 per pixel: 1920 pixels is 28800 twips.
constexpr float kTwipsPerPixel = 15;

}  // namespace

QtSurface::QtSurface(std::string commandLine, std::string instanceScope)
    : commandLine_(std::move(commandLine)),
      canvas_(std::make_unique<Canvas>()),
      instance_(std::move(instanceScope)) {}

void QtSurface::startGui() {
    // Only the first call runs the starter.
    if (guiStarted_) return;
    guiStarted_ = true;
    startGui_();
}

// A window of ours, or the host's, destroyed by another client takes the way out that its
// close would.
void QtSurface::attachGui(std::unique_ptr<X11Host> host) {
    host_ = std::move(host);
    // Made even without a host, so that load can watch the windows of our own.
    goneWatch_ = std::make_unique<WindowGoneWatch>([this] { closeFromOutside(); });
    if (host_) {
        goneWatch_->watch(host_->id());
        host_->onResized = [this] { followScreen(); };
    }
}

void QtSurface::followPrimaryScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // The saver window is the connection's context, so the connection is dropped when that window
    // is destroyed.
    QObject::connect(screen, &QScreen::geometryChanged, saver_.get(), [this] { followScreen(); });
}

void QtSurface::followScreen() {
    // Before load, and after the saver's unload, there is nothing to refit.
    if (!saver_) return;
    canvas_->resize(screenPixels());
    saver_->cover(host_ ? QRect(QPoint(0, 0), host_->size())
                        : QGuiApplication::primaryScreen()->geometry());
}

QtSurface::~QtSurface() = default;

void QtSurface::closeFromOutside() {
    std::int16_t cancel = 0;
    if (saver_)
        events_->Unload(FormId::frmKiv, cancel);
    else if (dialog_)
        events_->Unload(FormId::frmKiv2, cancel);
    else
        endProcess();
}

QSize QtSurface::screenPixels() const {
    // The host's size when hosted, else the primary screen's logical size.
    return host_ ? host_->size() : QGuiApplication::primaryScreen()->size();
}

void QtSurface::attach(SurfaceEvents& events) {
    events_ = &events;
}

void QtSurface::load(FormId form) {
    startGui();
    if (form == FormId::frmKiv) {
        // The picture is sized to the screen before the window that shows it is made.
        canvas_->resize(screenPixels());
        saver_ =
            std::make_unique<SaverWindow>(*events_, *canvas_, host_ ? host_->window() : nullptr);
        // The destruction of this window by another client then leads to closeFromOutside().
        goneWatch_->watch(saver_->winId());
        if (!host_) {
            followPrimaryScreen();
            // A new primary screen needs its own geometry connection, and the window is refitted
            // to it at once.
            QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, saver_.get(), [this] {
                followPrimaryScreen();
                followScreen();
            });
        }
    } else {
        dialog_ = std::make_unique<SettingsDialog>(*events_);
        goneWatch_->watch(dialog_->winId());
    }
    // The Load handler runs only once the window exists, so it may draw and show it.
    events_->Load(form);
}

void QtSurface::unload(FormId form) {
    std::int16_t cancel = 0;
    events_->Unload(form, cancel);
    // A handler that sets cancel keeps the form alive.
    if (cancel != 0) return;
    if (form == FormId::frmKiv)
        saver_.reset();
    else
        dialog_.reset();
}

void QtSurface::show(FormId form) {
    if (form == FormId::frmKiv) {
        saver_->showOverScreen();
        // A hosted saver leaves the pointer to the host.
        if (host_) host_->leavePointerToHost(saver_->winId());
    } else {
        // Raised and activated, so the dialog comes to the front with the focus.
        dialog_->show();
        dialog_->raise();
        dialog_->activateWindow();
    }
}

void QtSurface::hide(FormId form) {
    if (form == FormId::frmKiv)
        saver_->hide();
    else
        dialog_->hide();
}

void QtSurface::refresh(FormId form) {
    if (form == FormId::frmKiv) {
        canvas_->takeDirty();
        saver_->repaint();
    } else {
        dialog_->repaint();
    }
}

// Only the saver window is drawn on.
void QtSurface::clear(FormId form) {
    if (form == FormId::frmKiv) canvas_->clear();
}

void QtSurface::setForeColor(std::int32_t colour) {
    canvas_->setForeColor(colour);
}

void QtSurface::setFontSize(float points) {
    canvas_->setFontSize(points);
}

void QtSurface::line(float x1, float y1, float x2, float y2) {
    canvas_->line(QPointF(x1, y1), QPointF(x2, y2));
}

void QtSurface::line(float x1, float y1, float x2, float y2, std::int32_t colour) {
    canvas_->line(QPointF(x1, y1), QPointF(x2, y2), Canvas::ToQColor(colour));
}

void QtSurface::circle(float x, float y, float radius, std::int32_t colour) {
    canvas_->circle(QPointF(x, y), radius, Canvas::ToQColor(colour));
}

void QtSurface::print(const std::string& text, std::int32_t number) {
    canvas_->print(text, number);
}

ScreenTwips QtSurface::screenSize() {
    const QSize pixels = screenPixels();
    // At 15 twips a pixel, a 1920x1080 screen is 28800 by 16200.
    return {pixels.width() * kTwipsPerPixel, pixels.height() * kTwipsPerPixel};
}

// With nothing new drawn this costs only the event dispatch.
void QtSurface::yield() {
    // What was drawn since the last yield is put on screen before the pending events are handled.
    if (saver_) saver_->present(canvas_->takeDirty());
    QCoreApplication::processEvents();
}

void QtSurface::randomize() {
    random_.seedFromClock();
}

float QtSurface::rnd() {
    return random_.next();
}

void QtSurface::messageBox(const std::string& text) {
    startGui();
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(),
                    QString::fromStdString(text), QMessageBox::Ok);
    // Shown and activated before exec(), which blocks until OK is pressed.
    box.show();
    box.activateWindow();
    box.exec();
}

void QtSurface::endProcess() {
    // No destructors or atexit handlers run; the kernel closes the open descriptors, the instance
    // lock's file among them.
    std::_Exit(0);
}

bool QtSurface::previousInstance() {
    // True only when another process holds this scope's lock.
    return instance_.anotherRuns();
}

std::string QtSurface::commandLine() {
    return commandLine_;
}

}  // namespace kiv
