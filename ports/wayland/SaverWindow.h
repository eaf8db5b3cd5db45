#pragma once

#include <QObject>
#include <QPoint>
#include <QRegion>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Surface.h"
#include "platform/common/PlatformSurface.h"
#include "ports/linux/Audience.h"
#include "ports/linux/Canvas.h"
#include "ports/linux/ShownSaver.h"
#include "ports/wayland/SurfaceOnOutput.h"

struct wl_surface;

namespace kiv::wayland {

class FrameCallbackSource;
class KeyboardFocusSource;
class Output;
class SaverInput;
class WaylandConnection;

// frmKiv on Wayland: the canvas on a surface over the primary output, every other output
// covered in black, following outputs that come and go. As the saver, above everything, with
// the keyboard once the compositor shows it, and the pointer (hidden), which any input ends; it
// gives way when a locker takes the keyboard or the desktop locks. As a lock's background, below
// everything, taking no input.
class SaverWindow final : public desktop::ShownSaver {
  public:
    SaverWindow(PlatformSurface& surface, WaylandConnection& wayland, SurfaceRole role);
    ~SaverWindow();
    SaverWindow(const SaverWindow&) = delete;
    SaverWindow& operator=(const SaverWindow&) = delete;

    desktop::Canvas& picture() override { return canvas_; }
    // The scene's size in twips.
    ScreenTwips sceneSize() const;

    // On screen, black, once the compositor has placed the scene's surface.
    void showOverScreen();
    void hideFromScreen();
    // Puts what was drawn since the last presentation on screen, or with refresh() the whole
    // picture, with the compositor's next frame.
    void refresh();
    void present() override;
    // Shown, but seen by nobody: the compositor does not show it, or the screen is dark.
    bool unseen() const override;
    // How many input events have reached the form's handlers.
    int inputCount() const override;
    bool keysHeld() const override;

    // The screen was taken from the saver: locked, or handed to another program.
    std::function<void()> onTaken;
    // Something the saver cannot do without failed; the reason.
    std::function<void(const std::string&)> onFailed;

  private:
    struct Layout {
        const Output* scene = nullptr;
        std::vector<const Output*> covered;
    };
    Layout layoutNow() const;
    void layOutOutputs();
    void placeScene(const Output* output);
    void placeCovers(const std::vector<const Output*>& outputs);
    std::unique_ptr<SurfaceOnOutput> surfaceOn(const Output& output);
    void dropClosedSurfaces();
    void outputGone(const Output& output);
    void sceneConfigured();
    void useSeat();
    void activationChanged();
    bool anyActivated() const;
    void frameShown(bool newPicture);
    void takeKeyboard(SurfaceOnOutput& surface) const;
    void watchAudience();
    void sightChanged();
    std::optional<QPoint> placement(wl_surface* surface) const;
    std::chrono::milliseconds frameBound() const;
    void waitForScene();

    PlatformSurface& surface_;
    WaylandConnection& wayland_;
    const SurfaceRole role_;
    desktop::Canvas canvas_;
    desktop::Audience audience_;
    FrameCallbackSource* frames_ = nullptr;    // one of the audience's sources
    KeyboardFocusSource* keyboard_ = nullptr;  // one of the audience's sources, for the saver
    std::unique_ptr<SaverInput> input_;
    const Output* sceneOutput_ = nullptr;
    std::unique_ptr<SurfaceOnOutput> scene_;
    std::vector<std::unique_ptr<SurfaceOnOutput>> covers_;
    QRegion unpresented_;  // changed since the last presentation
    bool shown_ = false;
    bool seenOnce_ = false;  // the scene's first frame was shown: the overlays take the keyboard
    QObject queuedCalls_;    // of the calls queued, gone with this
};

}  // namespace kiv::wayland
