#pragma once

#include <QWidget>

#include "platform/qt/Canvas.h"
#include "shell/Surface.h"

namespace kiv {

// frmKiv: a borderless black window over the whole primary screen that shows the canvas and
// passes every click, key and mouse movement to the form's handlers. Inside a host's window
// (a screen-saver daemon's) it fills that window instead and leaves all input to the host,
// which decides when the saver ends.
class SaverWindow final : public QWidget {
  public:
    // `host` null: a top-level window over the primary screen.
    SaverWindow(SurfaceEvents& events, const Canvas& canvas, QWindow* host);

    // Visible and painted once the window system has mapped it; input stays queued meanwhile.
    void showOverScreen();
    // Covers the given area anew, after a change of the screen's or the host's size.
    void cover(const QRect& area);
    // Puts the canvas's changes on screen now.
    void present(const QRect& dirty);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void waitUntilExposed();

    SurfaceEvents& events_;
    const Canvas& canvas_;
    const bool hosted_;
};

}  // namespace kiv
