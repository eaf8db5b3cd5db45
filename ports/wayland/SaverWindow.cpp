#include "ports/wayland/SaverWindow.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

#include "platform/common/MonitorLayout.h"
#include "ports/linux/MonitorRect.h"
#include "ports/wayland/FrameCallbackSource.h"
#include "ports/wayland/KeyboardFocusSource.h"
#include "ports/wayland/Output.h"
#include "ports/wayland/SaverInput.h"
#include "ports/wayland/WaylandConnection.h"

namespace kiv::wayland {
namespace {

// A new picture whose frame callback is this many refresh periods late was not shown: the
// compositor sleeps, or something covers the saver. Never less than the floor, which a loaded
// machine's compositor may take to draw a frame.
constexpr int kOverdueFrames = 8;
constexpr std::chrono::milliseconds kLeastOverdue{250};

QRect Whole(QSize size) {
    return QRect(QPoint(0, 0), size);
}

}  // namespace

SaverWindow::SaverWindow(PlatformSurface& surface, WaylandConnection& wayland, SurfaceRole role)
    : surface_(surface), wayland_(wayland), role_(role) {
    const Layout layout = layoutNow();
    sceneOutput_ = layout.scene;
    if (sceneOutput_)
        canvas_.resize(desktop::MonitorRect(sceneOutput_->area()).size(), sceneOutput_->scale());
    wayland_.onOutputGone = [this](const Output& output) { outputGone(output); };
    wayland_.onOutputsChanged = [this] { layOutOutputs(); };
    watchAudience();
    if (role_ != SurfaceRole::Saver) return;
    wayland_.onSeatChanged = [this] { useSeat(); };
    useSeat();
}

SaverWindow::~SaverWindow() {
    wayland_.onOutputGone = nullptr;
    wayland_.onOutputsChanged = nullptr;
    wayland_.onSeatChanged = nullptr;
}

// The seat's input, anew when the seat goes and another comes; the overlays that already took
// the keyboard have it from the new seat too.
void SaverWindow::useSeat() {
    input_.reset();
    const Globals& globals = wayland_.globals();
    if (!globals.seatName) return;
    input_ = std::make_unique<SaverInput>(surface_, wayland_.bindSeat(),
                                          BlankCursor::Create(globals.compositor, globals.shm),
                                          [this](wl_surface* s) { return placement(s); });
    // A window learns it from its activation instead: a compositor may take the keyboard from a
    // window it puts to sleep with its outputs.
    if (globals.layerShell) {
        input_->onKeyboardEntered = [this](wl_surface* s) { keyboard_->keyboardEntered(s); };
        input_->onKeyboardLeft = [this](wl_surface* s) { keyboard_->keyboardLeft(s); };
    }
}

// The desktop darkens for a lock's background as for the saver, but only the saver gives way
// when the screen is taken: a lock's background is what shows while it is.
void SaverWindow::watchAudience() {
    audience_.onChanged = [this] { sightChanged(); };
    audience_.add(desktop::DesktopDarkSources());
    auto frames = std::make_unique<FrameCallbackSource>();
    frames_ = frames.get();
    audience_.add(std::move(frames));
    if (role_ != SurfaceRole::Saver) return;
    audience_.add(desktop::DesktopLockSources());
    auto keyboard = std::make_unique<KeyboardFocusSource>();
    keyboard_ = keyboard.get();
    audience_.add(std::move(keyboard));
}

// The scene on the first output, which is Wayland's primary one, unless it only mirrors
// another; every other output covered.
SaverWindow::Layout SaverWindow::layoutNow() const {
    std::vector<Monitor> monitors;
    std::vector<const Output*> outputs;
    for (const auto& output : wayland_.outputs()) {
        if (!output->described()) continue;
        monitors.push_back({output->area(), outputs.empty()});
        outputs.push_back(output.get());
    }
    const MonitorAssignment assignment = AssignMonitors(monitors);
    const auto outputAt = [&](const MonitorArea& area) -> const Output* {
        for (const Output* output : outputs)
            if (output->area() == area) return output;
        return nullptr;
    };
    Layout layout;
    layout.scene = outputAt(assignment.scene);
    for (const MonitorArea& area : assignment.covered)
        if (const Output* output = outputAt(area)) layout.covered.push_back(output);
    return layout;
}

void SaverWindow::layOutOutputs() {
    const Layout layout = layoutNow();
    if (!shown_) {
        sceneOutput_ = layout.scene;
        return;
    }
    placeScene(layout.scene);
    placeCovers(layout.covered);
    wayland_.flush();
}

void SaverWindow::placeScene(const Output* output) {
    if (output == sceneOutput_ && scene_) return;
    sceneOutput_ = output;
    scene_ = output ? surfaceOn(*output) : nullptr;
    if (!scene_) return;
    scene_->onConfigured = [this] { sceneConfigured(); };
    scene_->onFrameShown = [this](bool newPicture) { frameShown(newPicture); };
}

// Covers stay on the outputs that keep one; the others get new ones.
void SaverWindow::placeCovers(const std::vector<const Output*>& outputs) {
    std::vector<std::unique_ptr<SurfaceOnOutput>> kept;
    for (const Output* output : outputs) {
        const auto existing = std::find_if(covers_.begin(), covers_.end(), [output](auto& cover) {
            return cover && &cover->output() == output;
        });
        if (existing != covers_.end()) {
            kept.push_back(std::move(*existing));
            continue;
        }
        auto cover = surfaceOn(*output);
        SurfaceOnOutput* black = cover.get();
        cover->onConfigured = [black] { black->presentBlack(); };
        kept.push_back(std::move(cover));
    }
    covers_ = std::move(kept);
}

std::unique_ptr<SurfaceOnOutput> SaverWindow::surfaceOn(const Output& output) {
    auto surface = std::make_unique<SurfaceOnOutput>(wayland_, output, role_);
    surface->onClosed = [this] {
        QMetaObject::invokeMethod(
            &queuedCalls_, [this] { dropClosedSurfaces(); }, Qt::QueuedConnection);
    };
    // Closing any of the saver's windows ends the saver.
    surface->onCloseRequested = [this] { surface_.runUnloadHandler(FormId::frmKiv); };
    surface->onFailed = [this](const std::string& problem) {
        if (onFailed) onFailed(problem);
    };
    if (role_ == SurfaceRole::Saver) surface->onActivationChanged = [this] { activationChanged(); };
    if (seenOnce_) takeKeyboard(*surface);
    return surface;
}

void SaverWindow::activationChanged() {
    keyboard_->activationChanged(anyActivated());
}

bool SaverWindow::anyActivated() const {
    const auto activated = [](const auto& surface) { return surface && surface->activated(); };
    return activated(scene_) || std::any_of(covers_.begin(), covers_.end(), activated);
}

void SaverWindow::dropClosedSurfaces() {
    if (scene_ && scene_->closed()) scene_.reset();
    std::erase_if(covers_, [](const auto& cover) { return cover->closed(); });
}

void SaverWindow::outputGone(const Output& output) {
    if (scene_ && &scene_->output() == &output) scene_.reset();
    if (sceneOutput_ == &output) sceneOutput_ = nullptr;
    std::erase_if(covers_, [&output](const auto& cover) { return &cover->output() == &output; });
}

ScreenTwips SaverWindow::sceneSize() const {
    return desktop::Canvas::Twips(canvas_.size());
}

void SaverWindow::showOverScreen() {
    shown_ = true;
    layOutOutputs();
    waitForScene();
}

void SaverWindow::waitForScene() {
    QTimer wakeUp;  // ends the wait should the configure never come
    wakeUp.setSingleShot(true);
    wakeUp.start(desktop::kWindowSystemPatience);
    wayland_.flush();
    while (scene_ && !scene_->configured() && wakeUp.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void SaverWindow::hideFromScreen() {
    shown_ = false;
    if (keyboard_) keyboard_->surfacesGone();
    scene_.reset();
    covers_.clear();
    wayland_.flush();
}

// A new size or scale: a new, black picture if the size changed, and all of it shown anew. At
// first black alone, in no memory to speak of: a compositor may tell the scale only once the
// surface is on its output, and the picture waits for that frame.
void SaverWindow::sceneConfigured() {
    if (!scene_->shownOnce()) {
        scene_->presentBlack();
        frames_->newPictureSent(frameBound());
    }
    const QSize size = scene_->logicalSize();
    const qreal ratio = scene_->scale().ratio();
    if (size != canvas_.size())
        canvas_.resize(size, ratio);
    else
        canvas_.setPixelRatio(ratio);
    refresh();
}

void SaverWindow::refresh() {
    canvas_.finishDrawing();
    unpresented_ = Whole(canvas_.size());
    present();
}

// While unseen, what is drawn waits for the saver to be seen again.
void SaverWindow::present() {
    unpresented_ += canvas_.finishDrawing();
    if (!scene_ || unpresented_.isEmpty() || unseen()) return;
    if (!scene_->present(unpresented_, [this](QPainter& painter) { canvas_.paint(painter); }))
        return;
    unpresented_ = QRegion();
    frames_->newPictureSent(frameBound());
}

// Shown: what was drawn meanwhile goes at once; with nothing new, a callback is asked for all
// the same, so that one is always pending.
void SaverWindow::frameShown(bool newPicture) {
    if (!seenOnce_ && role_ == SurfaceRole::Saver) {
        seenOnce_ = true;
        takeKeyboard(*scene_);
        for (const auto& cover : covers_) takeKeyboard(*cover);
    }
    if (newPicture)
        frames_->pictureShown();
    else
        frames_->callbackAnswered();
    present();
    if (scene_ && !scene_->frameOwed() && scene_->keepFrameCallbackPending())
        frames_->callbackAsked(frameBound());
}

// Only once the compositor has shown the saver: one under a lock takes no key of the user's.
void SaverWindow::takeKeyboard(SurfaceOnOutput& surface) const {
    if (input_) surface.takeKeyboard(input_->seat());
}

std::chrono::milliseconds SaverWindow::frameBound() const {
    const auto periods =
        sceneOutput_ ? kOverdueFrames * sceneOutput_->refreshPeriod() : std::chrono::nanoseconds(0);
    return std::max(kLeastOverdue, std::chrono::ceil<std::chrono::milliseconds>(periods));
}

bool SaverWindow::unseen() const {
    return shown_ && audience_.sight() != desktop::Sight::Seen;
}

int SaverWindow::inputCount() const {
    return input_ ? input_->count() : 0;
}

bool SaverWindow::keysHeld() const {
    return input_ && input_->keysHeld();
}

// Taken, the saver ends; back from the dark, what was drawn meanwhile goes on screen.
void SaverWindow::sightChanged() {
    if (audience_.sight() == desktop::Sight::Taken) {
        if (onTaken) onTaken();
        return;
    }
    if (!unseen()) present();
}

// The scene's surface at the origin; a cover where its output lies from the scene's.
std::optional<QPoint> SaverWindow::placement(wl_surface* surface) const {
    if (!surface || !sceneOutput_) return std::nullopt;
    const MonitorArea scene = sceneOutput_->area();
    if (scene_ && scene_->proxy() == surface) return QPoint(0, 0);
    for (const auto& cover : covers_) {
        if (cover->proxy() != surface) continue;
        const MonitorArea area = cover->output().area();
        return QPoint(area.left - scene.left, area.top - scene.top);
    }
    return std::nullopt;
}

}  // namespace kiv::wayland
