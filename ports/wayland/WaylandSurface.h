#pragma once

// Kiv's own Wayland backend, for the saver: a layer-shell overlay (sway, KWin) or full-screen
// xdg toplevels (mutter, weston) on every output, the scene on the primary one and black on the
// others, drawn with Qt's painter into shared-memory buffers at each output's exact device
// pixels; or, for a Wayland lock, its background. SIGTERM, SIGINT and SIGHUP end it its own way;
// one saver per compositor, as with the Qt backend.

#include <QGuiApplication>
#include <memory>
#include <optional>
#include <string>

#include "ports/linux/ProgramSurface.h"
#include "ports/wayland/SurfaceOnOutput.h"

namespace kiv::wayland {

class SaverWindow;
class WaylandConnection;

// The drawing surface on the compositor's own protocols, with Qt's GUI only for painting (its
// offscreen platform) and its event loop. The saver's form alone: the settings dialog and the
// message are the Qt backend's. The events handed to attach() must outlive it.
class WaylandSurface final : public desktop::ProgramSurface {
  public:
    // The saver, one per compositor (`instanceScope` names it), ending as the Qt backend's does
    // when the compositor goes.
    static std::unique_ptr<WaylandSurface> Saver(int argc, char** argv, std::string instanceScope);
    // A lock's background: no input, no instance lock, and the compositor's going is its end.
    static std::unique_ptr<WaylandSurface> Background(int argc, char** argv);
    ~WaylandSurface() override;

    void load(FormId form) override;
    void show(FormId form) override;
    void hide(FormId form) override;
    void refresh(FormId form) override;
    void clear(FormId form) override;

    ScreenTwips screenSize() override;

    void messageBox(const std::string& text) override;

  private:
    WaylandSurface(int argc, char** argv, SurfaceRole role, std::string instanceScope);
    void destroy(FormId form) override;
    desktop::ShownSaver* shownSaver() override;
    void start();

    int argc_;  // Qt keeps a reference to it, which ours outlives
    char** argv_;
    const SurfaceRole role_;
    // Made when first needed, before the connection and the window, so that it outlives them.
    std::optional<QGuiApplication> app_;
    std::unique_ptr<WaylandConnection> wayland_;
    std::unique_ptr<SaverWindow> saver_;
};

}  // namespace kiv::wayland
