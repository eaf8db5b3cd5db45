#include "ports/qt/SaverWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <chrono>

#include "ports/linux/MonitorRect.h"
#include "ports/qt/ActivationSource.h"
#include "ports/qt/CoverWindow.h"
#include "ports/qt/DpmsSource.h"
#include "ports/qt/QtX11Connection.h"
#include "ports/qt/UnexposedSource.h"
#include "ports/qt/X11Activation.h"
#include "ports/qt/X11InputGrab.h"
#include "ports/qt/X11RawKeys.h"
#include "ports/qt/X11Windows.h"
#include "ports/qt/XScreenSaverSource.h"

namespace kiv::qt {
namespace {

constexpr Qt::WindowFlags kTopLevelFlags =
    Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// How often a saver with nothing new to show puts a pixel of its picture on screen again, only
// to have a frame callback pending: a Wayland compositor whose outputs are off or locked sends
// none, and its silence is how the saver learns that nobody sees it.
constexpr std::chrono::milliseconds kFrameProbeInterval{1000};

// How often a saver waiting for another client's grab to end asks again.
constexpr std::chrono::milliseconds kGrabPoll{250};

// How long the window manager has to give the saver the keyboard at each step of asking for it:
// as any window asks, as a pager asks, and taken; a second in all.
constexpr std::chrono::milliseconds kFocusAsked{300};
constexpr std::chrono::milliseconds kFocusAskedAsPager{300};
constexpr std::chrono::milliseconds kFocusTaken{400};
constexpr std::chrono::milliseconds kFocusPoll{20};

bool OnWayland() {
    return QGuiApplication::platformName().startsWith("wayland");
}

std::vector<Monitor> ScreenMonitors() {
    std::vector<Monitor> monitors;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        monitors.push_back(
            {{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()},
             screen == primary});
    }
    return monitors;
}

}  // namespace

SaverWindow::SaverWindow(PlatformSurface& surface, X11Host* host)
    : input_(surface), host_(host), store_(this) {
    setTitle("Kiv");
    connect(&frameProbe_, &QTimer::timeout, this, [this] { probeFrame(); });
    input_.setScene(this, host_ != nullptr);
    const MonitorAssignment monitors = MonitorsNow(host_);
    const QRect area = desktop::MonitorRect(monitors.scene);
    if (host_) {
        // Inside the host's window; input and the pointer are the host's.
        setParent(host_->window());
        setFlags(Qt::FramelessWindowHint);
        host_->onResized = [this] { layOutMonitors(MonitorsNow(host_)); };
    } else {
        setFlags(kTopLevelFlags);
        // Full screen goes to the window's screen, which a compositor that places windows
        // itself (Wayland's) does not take from the geometry.
        if (QScreen* screen = QGuiApplication::screenAt(area.center())) setScreen(screen);
        followMonitors();
        rawKeys_ =
            X11RawKeys::Watch([this](std::uint32_t keycode, std::uint32_t keysym, bool pressed) {
                input_.keyAnywhere(keycode, keysym, pressed);
            });
    }
    setGeometry(area);
    create();  // the store needs the native window before the first picture is drawn
    layOutMonitors(monitors);
    watchAudience();
}

// The screen darkens for a host's saver as for ours, but only ours gives way when it is taken:
// a host decides itself when its saver ends.
void SaverWindow::watchAudience() {
    audience_.onChanged = [this] { sightChanged(); };
    audience_.add(XScreenSaverSource::Open());
    audience_.add(DpmsSource::Open());
    audience_.add(desktop::DesktopDarkSources());
    auto unexposed = std::make_unique<UnexposedSource>();
    unexposed_ = unexposed.get();
    audience_.add(std::move(unexposed));
    if (host_) return;
    audience_.add(desktop::DesktopLockSources());
    audience_.add(std::make_unique<ActivationSource>(this));
}

SaverWindow::~SaverWindow() {
    if (host_) host_->onResized = nullptr;
}

// Hosted, the host's window alone, which the host leaves to us whole; else the screens.
MonitorAssignment SaverWindow::MonitorsNow(const X11Host* host) {
    if (!host) return AssignMonitors(ScreenMonitors());
    // The host's size is in device pixels; ours are logical.
    const QSize logical = (QSizeF(host->size()) / host->window()->devicePixelRatio()).toSize();
    return {{0, 0, logical.width(), logical.height()}, {}};
}

ScreenTwips SaverWindow::SceneSizeNow(const X11Host* host) {
    return desktop::Canvas::Twips(desktop::MonitorRect(MonitorsNow(host).scene).size());
}

ScreenTwips SaverWindow::sceneSize() const {
    return desktop::Canvas::Twips(canvas_.size());
}

// Any monitor added, removed or changed lays the monitors out again, once the change is
// complete: Qt reports a screen's removal while it still lists it.
void SaverWindow::followMonitors() {
    const auto layOutLater = [this] {
        QMetaObject::invokeMethod(
            this, [this] { layOutMonitors(MonitorsNow(host_)); }, Qt::QueuedConnection);
    };
    const auto watch = [this, layOutLater](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, layOutLater);
    };
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [watch, layOutLater](QScreen* screen) {
        watch(screen);
        layOutLater();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, layOutLater);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, layOutLater);
}

void SaverWindow::layOutMonitors(const MonitorAssignment& monitors) {
    const QRect scene = desktop::MonitorRect(monitors.scene);
    if (scene.size() != canvas_.size()) {
        store_.resize(scene.size());
        canvas_.resize(scene.size(), devicePixelRatio());
    }
    setGeometry(scene);
    covers_.clear();
    for (const MonitorArea& area : monitors.covered)
        covers_.push_back(std::make_unique<CoverWindow>(input_, desktop::MonitorRect(area)));
    if (isVisible()) {
        showCovers();
        raise();
    }
}

void SaverWindow::showCovers() {
    for (const auto& cover : covers_) cover->showOverScreen();
}

bool SaverWindow::showOverScreen() {
    if (host_) {
        show();
        waitUntilExposed();
        host_->leavePointerToHost(winId());
        return true;
    }
    waitWhileInputGrabbed();
    showCovers();  // first, so that the scene's window ends up above them
    showFullScreen();
    raise();
    // The keyboard as any window gets it, with no grab, which would keep every locker from
    // locking: the window manager activates us, or without one Qt gives us the input focus.
    requestActivate();
    waitUntilExposed();
    if (waitForKeyboard()) return true;
    hideFromScreen();
    return false;
}

// Over another client's grab (an open menu, a game, a viewer) every key typed at the saver would
// go to that client, and none would end the saver: it comes only once the grab is gone.
void SaverWindow::waitWhileInputGrabbed() const {
    xcb_connection_t* x11 = QtX11Connection();
    if (!x11) return;
    const xcb_window_t root = X11RootWindow(x11);
    QTimer poll;
    poll.start(kGrabPoll);
    while (AnotherClientGrabsInput(x11, root))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A saver on screen without the keyboard would let every key reach the window under it. A window
// manager that withholds the focus from a new window (focus stealing prevention) is asked again
// as a pager asks, for the user; then the focus is taken.
bool SaverWindow::waitForKeyboard() {
    xcb_connection_t* x11 = QtX11Connection();
    if (!x11 || waitForFocus(kFocusAsked)) return true;
    AskToActivate(x11, X11RootWindow(x11), static_cast<xcb_window_t>(winId()));
    if (waitForFocus(kFocusAskedAsPager)) return true;
    TakeInputFocus(x11, static_cast<xcb_window_t>(winId()));
    return waitForFocus(kFocusTaken);
}

// Asked of the server: Qt may count the window as active while the window manager keeps the
// focus on another.
bool SaverWindow::waitForFocus(std::chrono::milliseconds most) {
    xcb_connection_t* x11 = QtX11Connection();
    const auto window = static_cast<xcb_window_t>(winId());
    QTimer poll;
    poll.start(kFocusPoll);
    QDeadlineTimer deadline(most);
    while (!HasInputFocus(x11, window) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
    return HasInputFocus(x11, window);
}

void SaverWindow::waitUntilExposed() {
    QTimer wakeUp;  // ends the wait should the expose never come
    wakeUp.setSingleShot(true);
    wakeUp.start(desktop::kWindowSystemPatience);
    while (!isExposed() && wakeUp.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
    followExposure();
}

void SaverWindow::hideFromScreen() {
    for (const auto& cover : covers_) cover->hide();
    hide();
    followExposure();
}

void SaverWindow::followExposure() {
    if (unexposed_) unexposed_->windowChanged(isVisible(), isExposed());
}

void SaverWindow::refresh() {
    leaveAllUnpresented();
    requestUpdate();
}

void SaverWindow::leaveAllUnpresented() {
    canvas_.finishDrawing();
    unpresented_ = QRegion(0, 0, width(), height());
}

// While unseen, what is drawn waits for the window to be seen again: an update asked for now
// would only wake the saver. (A compositor that stopped showing the window still owes it the
// frame callback of its last picture, and shows it again with that.)
void SaverWindow::present() {
    unpresented_ += canvas_.finishDrawing();
    if (!unpresented_.isEmpty() && !unseen()) requestUpdate();
}

bool SaverWindow::unseen() const {
    return isVisible() && audience_.sight() != desktop::Sight::Seen;
}

void SaverWindow::probeFrame() {
    if (!unpresented_.isEmpty()) return;  // a picture is on its way, and its frame callback
    unpresented_ = QRegion(0, 0, 1, 1);
    requestUpdate();
}

// Taken, the saver ends; back from the dark, the whole picture goes on screen, as it stands now.
void SaverWindow::sightChanged() {
    if (audience_.sight() == desktop::Sight::Taken) {
        if (onTaken) onTaken();
        return;
    }
    if (unseen()) return;
    leaveAllUnpresented();
    requestUpdate();
}

// Input and closes go where every window of the run sends them; an update presents what
// changed.
bool SaverWindow::event(QEvent* event) {
    if (input_.handle(event)) return true;
    if (event->type() != QEvent::UpdateRequest) return QWindow::event(event);
    presentUnpresented();
    return true;
}

// The whole picture is painted anew, which is what the store asks of the area it hands out,
// and only what changed is put on screen. What is drawn while the window is not exposed
// reaches the screen with the next expose.
void SaverWindow::presentUnpresented() {
    if (unpresented_.isEmpty() || canvas_.size().isEmpty() || !isExposed()) return;
    const QRect whole(QPoint(0, 0), canvas_.size());
    store_.beginPaint(whole);
    QPainter painter(store_.paintDevice());
    canvas_.paint(painter);
    painter.end();
    store_.endPaint();
    store_.flush(desktop::Canvas::PresentedRegion(unpresented_));
    unpresented_ = QRegion();
}

// The whole picture, since a store may have been given new buffers meanwhile, and at once: Qt's
// Wayland plugin delivers no update that was asked for while the window was not exposed.
void SaverWindow::exposeEvent(QExposeEvent*) {
    followExposure();
    if (!isExposed()) {
        frameProbe_.stop();  // the frame callback of the last picture still comes when seen
        return;
    }
    if (OnWayland()) frameProbe_.start(kFrameProbeInterval);
    leaveAllUnpresented();
    presentUnpresented();
}

}  // namespace kiv::qt
