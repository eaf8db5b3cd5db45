#pragma once

#include <functional>

namespace kiv::qt {

// One way of learning that the screen the saver draws on is dark: turned off, asleep or blanked
// by the display server, so that nobody can see the saver.
class DarknessSource {
  public:
    virtual ~DarknessSource() = default;

    bool dark() const { return dark_; }
    std::function<void()> onChanged;

  protected:
    void setDark(bool dark) {
        if (dark == dark_) return;
        dark_ = dark;
        if (onChanged) onChanged();
    }

  private:
    bool dark_ = false;
};

}  // namespace kiv::qt
