#include "ports/qt/QtSurface.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <cstdlib>
#include <vector>

#include "ports/linux/ArgumentText.h"
#include "ports/qt/SaverWindow.h"
#include "ports/qt/SettingsDialog.h"
#include "ports/qt/X11Windows.h"

namespace kiv::qt {

namespace {

// Qt's Wayland plugin sends no cursor at all for Qt::BlankCursor while it has no cursor image
// of its own yet, and KWin then keeps showing the last one; an image with nothing in it is
// sent like any other.
QCursor BlankPointer() {
    if (!QGuiApplication::platformName().startsWith("wayland")) return QCursor(Qt::BlankCursor);
    QPixmap nothing(1, 1);
    nothing.fill(Qt::transparent);
    return QCursor(nothing);
}

// While the host leaves the pointer to kiv.
void ShowPointer(bool visible) {
    if (visible)
        QGuiApplication::restoreOverrideCursor();
    else
        QGuiApplication::setOverrideCursor(BlankPointer());
}

}  // namespace

QtSurface::QtSurface(int argc, char** argv, User32StandIn* user32)
    : ProgramSurface(desktop::ArgumentText(argc, argv)),
      argc_(argc),
      argv_(argv),
      user32_(user32),
      hostRequest_(RequestedHostWindow(std::vector<std::string>(argv + 1, argv + argc),
                                       std::getenv("XSCREENSAVER_WINDOW"))),
      display_(ChooseDisplay()) {
    instance_.emplace(InstanceScope(display_.scope, hostRequest_.window));
}

// Qt itself, the signals that end kiv its own way, and the host's window. A window of ours, or
// the host's, destroyed by another client takes the way out that its close would.
void QtSurface::startGui() {
    if (guiStarted_) return;
    guiStarted_ = true;
    if (!display_.problem.empty()) fail(1, display_.problem);
    // Qt's Wayland plugin may end the process with _exit when the compositor goes; forked
    // while there is one thread, before Qt starts its own.
    instance_->cleanUpAfterAnyEnd();
    if (!QCoreApplication::instance()) {  // a benchmark brings its own
        UseDisplay(display_);
        app_.emplace(argc_, argv_);
        QApplication::setApplicationName("Kiv");
        // The Wayland app id, by which a compositor's rules name the saver's windows.
        QGuiApplication::setDesktopFileName("kiv");
    }
    display_.x11.reset();  // Qt has a connection of its own by now
    watchSignals();
    host_ = openHostWindow();
    if (!host_ && user32_) user32_->onPointerVisibilityChanged = ShowPointer;
    goneWatch_ = std::make_unique<WindowGoneWatch>([this] { closeFromOutside(); });
    if (host_) goneWatch_->watch(host_->id());
}

std::unique_ptr<X11Host> QtSurface::openHostWindow() {
    using Kind = HostWindowRequest::Kind;
    if (hostRequest_.kind == Kind::None) return nullptr;
    if (hostRequest_.kind == Kind::Malformed)
        fail(2, "not a window ID: '" + hostRequest_.text + "'");
    auto host = X11Host::Open(hostRequest_.window);
    if (!host) fail(1, "no X window " + std::to_string(hostRequest_.window) + " to draw in");
    return host;
}

int QtSurface::runEventLoop() {
    return app_ ? QApplication::exec() : 0;
}

QtSurface::~QtSurface() = default;

void QtSurface::load(FormId form) {
    startGui();
    if (form == FormId::frmKiv) {
        saver_ = std::make_unique<SaverWindow>(*this, host_.get());
        goneWatch_->watch(saver_->winId());
        saver_->onTaken = [this] { closeFromOutside(); };
    } else {
        dialog_ = std::make_unique<SettingsDialog>(*this);
        goneWatch_->watch(dialog_->winId());
    }
    events_->Load(form);
}

void QtSurface::destroy(FormId form) {
    if (form == FormId::frmKiv) {
        saver_.reset();
    } else {
        dialog_.reset();
    }
}

desktop::ShownSaver* QtSurface::shownSaver() {
    return saver_.get();
}

void QtSurface::show(FormId form) {
    if (form == FormId::frmKiv) {
        if (!saver_->showOverScreen())
            fail(1,
                 "the window manager gave the saver no keyboard within a second, so it leaves "
                 "the screen");
    } else {
        dialog_->show();
        dialog_->raise();
        dialog_->activateWindow();
    }
}

void QtSurface::hide(FormId form) {
    if (form == FormId::frmKiv) {
        waitUntilKeysUp();
        saver_->hideFromScreen();
    } else {
        dialog_->hide();
    }
}

void QtSurface::refresh(FormId form) {
    if (form == FormId::frmKiv) {
        saver_->refresh();
    } else {
        dialog_->repaint();
    }
}

// Only the saver window is drawn on.
void QtSurface::clear(FormId form) {
    if (form == FormId::frmKiv) saver_->picture().clear();
}

ScreenTwips QtSurface::screenSize() {
    // The picture's size once the saver is loaded; the engine asks for it for every point.
    return saver_ ? saver_->sceneSize() : SaverWindow::SceneSizeNow(host_.get());
}

void QtSurface::messageBox(const std::string& text) {
    startGui();
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.show();
    box.activateWindow();
    box.exec();
}

}  // namespace kiv::qt
