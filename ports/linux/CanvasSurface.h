#pragma once

#include <cstdint>
#include <string>

#include "platform/common/PlatformSurface.h"
#include "ports/linux/ShownSaver.h"

namespace kiv::desktop {

// What the Linux backends do alike once the saver window is there: the drawing operations on its
// canvas, and the yield, which puts the new drawing on its way and waits while nobody sees it.
class CanvasSurface : public PlatformSurface {
  public:
    void setForeColor(std::int32_t colour) final;
    void setFontSize(float points) final;
    void line(float x1, float y1, float x2, float y2) final;
    void line(float x1, float y1, float x2, float y2, std::int32_t colour) final;
    void circle(float x, float y, float radius, std::int32_t colour) final;
    void print(const std::string& text, std::int32_t number) final;
    void yield() override;

  protected:
    using PlatformSurface::PlatformSurface;

    // The saver window, once loaded; null before and for the other forms.
    virtual ShownSaver* shownSaver() = 0;
    // Before the saver's windows go: until every key pressed over them is up, at most
    // kLongestKeyHold.
    void waitUntilKeysUp();

  private:
    void waitWhileUnseen();
};

}  // namespace kiv::desktop
