#pragma once

#include "platform/win32/WinApi.h"

#include <memory>
#include <vector>

#include "platform/win32/CoverWindow.h"
#include "platform/win32/SaverInput.h"
#include "platform/common/MonitorLayout.h"

namespace kiv {

// The black windows over every monitor but the scene's, shown and hidden together.
class MonitorCovers {
  public:
    MonitorCovers(const SaverInput& input, HINSTANCE instance)
        : input_(input), instance_(instance) {}

    // Replaces the covers with one window for each area, shown if the covers are.
    void cover(const std::vector<MonitorArea>& areas);
    void show();
    void hide();

  private:
    const SaverInput& input_;
    HINSTANCE instance_;
    std::vector<std::unique_ptr<CoverWindow>> windows_;
    bool shown_ = false;
};

}  // namespace kiv
