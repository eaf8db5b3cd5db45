#pragma once

#include "platform/Surface.h"

namespace kiv {

// The settings dialog: there is nothing to set, only a preview and two ways out.
class frmKiv2 {
  public:
    explicit frmKiv2(Surface& surface) : surface_(surface) {}

    void Form_Load();
    void cmdPreview_Click();
    void Command1_Click();
    void Command2_Click();
    void Form_Unload(std::int16_t& cancel);

  private:
    Surface& surface_;
};

}  // namespace kiv
