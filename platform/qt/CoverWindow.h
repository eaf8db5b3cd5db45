#pragma once

#include <QRasterWindow>

namespace kiv::qt {

class SaverWindow;

// A black, borderless window over a monitor that does not show the scene. Its clicks, keys
// and mouse movements go to the saver window's handlers.
class CoverWindow final : public QRasterWindow {
  public:
    CoverWindow(SaverWindow& saver, const QRect& area);

    void showOverScreen();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    SaverWindow& saver_;
};

}  // namespace kiv::qt
