#pragma once

#include <QWidget>

#include "platform/common/PlatformSurface.h"

namespace kiv::qt {

// frmKiv2, laid out from the shell's table of controls. A plain window rather than a QDialog:
// the form has no default or cancel button, so Return and Escape do nothing of their own.
class SettingsDialog final : public QWidget {
  public:
    explicit SettingsDialog(PlatformSurface& surface);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    PlatformSurface& surface_;
};

}  // namespace kiv::qt
