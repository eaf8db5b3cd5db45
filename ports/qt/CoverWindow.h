#pragma once

#include <QRasterWindow>

#include "ports/qt/SaverInput.h"

namespace kiv::qt {

// A black, borderless window over a monitor that does not show the scene. Input on it counts
// as input on the scene window.
class CoverWindow final : public QRasterWindow {
  public:
    CoverWindow(SaverInput& input, const QRect& area);

    void showOverScreen();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    SaverInput& input_;
};

}  // namespace kiv::qt
