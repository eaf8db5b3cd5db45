#pragma once

#include <QBackingStore>
#include <QWindow>

#include "platform/Surface.h"

namespace kiv::qt {

class Canvas;

// frmKiv: a borderless black window over the scene's monitor that shows the canvas's picture,
// and which passes every click, key and mouse movement to the form's handlers. Inside
// a host's window (a screen-saver daemon's) it fills that window instead and leaves all input
// to the host, which decides when the saver ends.
class SaverWindow final : public QWindow {
  public:
    // `host` null: a top-level window over `area`; else a child of the host's window, over
    // `area` of it. The canvas must outlive the window.
    SaverWindow(SurfaceEvents& events, const Canvas& canvas, QWindow* host, const QRect& area);

    // The window's store takes this logical size; the canvas is sized apart.
    void resizeStore(QSize size) { store_.resize(size); }

    // Visible and painted once the window system has mapped it; input stays queued meanwhile.
    void showOverScreen();
    // Puts the given part of the canvas's picture on screen.
    void present(const QRegion& dirty);

    // Input from the black windows over the other monitors, handled as if it were ours.
    void takeInput(QEvent* event);

  protected:
    void exposeEvent(QExposeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void waitUntilExposed();
    void copyToStore(const QRegion& area);

    SurfaceEvents& events_;
    const Canvas& canvas_;
    QBackingStore store_;
    const bool hosted_;
};

}  // namespace kiv::qt
