#include "ports/wayland/WaylandSurface.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "ports/linux/ArgumentText.h"
#include "ports/linux/SessionBus.h"
#include "ports/wayland/SaverWindow.h"
#include "ports/wayland/WaylandConnection.h"

namespace kiv::wayland {
namespace {

// Qt paints into memory of ours and shows nothing itself: its offscreen platform, without the
// OpenGL it could bring along.
void PaintWithoutDisplay() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_QPA_OFFSCREEN_NO_GLX", "1", 1);
}

}  // namespace

std::unique_ptr<WaylandSurface> WaylandSurface::Saver(int argc, char** argv,
                                                      std::string instanceScope) {
    return std::unique_ptr<WaylandSurface>(
        new WaylandSurface(argc, argv, SurfaceRole::Saver, std::move(instanceScope)));
}

std::unique_ptr<WaylandSurface> WaylandSurface::Background(int argc, char** argv) {
    return std::unique_ptr<WaylandSurface>(
        new WaylandSurface(argc, argv, SurfaceRole::Background, ""));
}

WaylandSurface::WaylandSurface(int argc, char** argv, SurfaceRole role, std::string instanceScope)
    : ProgramSurface(desktop::ArgumentText(argc, argv)), argc_(argc), argv_(argv), role_(role) {
    // A lock's background is no saver: it counts as none and takes no lock.
    if (role_ == SurfaceRole::Saver) instance_.emplace(std::move(instanceScope));
}

WaylandSurface::~WaylandSurface() = default;

// The compositor, what it offers for the surfaces, Qt for painting, and the signals that end
// kiv its own way. A saver whose compositor goes ends as the Qt backend's does; a lock's
// background simply ends with its lock.
void WaylandSurface::start() {
    if (wayland_) return;
    desktop::KeepSessionBusFromAutolaunching();
    std::string problem;
    wayland_ = WaylandConnection::Open(problem);
    if (!wayland_) fail(1, "no Wayland compositor to draw on: " + problem);
    const Globals& globals = wayland_->globals();
    if (!globals.layerShell && (role_ == SurfaceRole::Background || !globals.wmBase))
        fail(1, role_ == SurfaceRole::Background
                    ? "the Wayland compositor offers no layer-shell for a background"
                    : "the Wayland compositor offers neither layer-shell nor xdg-shell");
    if (!QCoreApplication::instance()) {  // a benchmark brings its own
        PaintWithoutDisplay();
        app_.emplace(argc_, argv_);
        QCoreApplication::setApplicationName("Kiv");
    }
    wayland_->onClosed = [this] { exitWith(role_ == SurfaceRole::Background ? 0 : 1); };
    wayland_->watchEvents();
    watchSignals();
}

// Only the saver's form is drawn here.
void WaylandSurface::load(FormId form) {
    if (form != FormId::frmKiv)
        fail(1, "the settings dialog is not shown on Wayland's own backend");
    start();
    saver_ = std::make_unique<SaverWindow>(*this, *wayland_, role_);
    saver_->onTaken = [this] { closeFromOutside(); };
    saver_->onFailed = [this](const std::string& problem) { fail(1, problem); };
    events_->Load(form);
}

void WaylandSurface::destroy(FormId) {
    saver_.reset();
}

desktop::ShownSaver* WaylandSurface::shownSaver() {
    return saver_.get();
}

void WaylandSurface::show(FormId) {
    saver_->showOverScreen();
}

void WaylandSurface::hide(FormId) {
    waitUntilKeysUp();
    saver_->hideFromScreen();
}

void WaylandSurface::refresh(FormId) {
    saver_->refresh();
}

void WaylandSurface::clear(FormId) {
    saver_->picture().clear();
}

ScreenTwips WaylandSurface::screenSize() {
    return saver_ ? saver_->sceneSize() : ScreenTwips{};
}

// The message is the Qt backend's; here it can only be said.
void WaylandSurface::messageBox(const std::string& text) {
    std::fprintf(stderr, "kiv: %s\n", text.c_str());
}

}  // namespace kiv::wayland
