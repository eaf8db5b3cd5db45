#pragma once

#include <cstdint>
#include <set>

namespace kiv {

// The keys pressed over the saver's windows and not yet released, by the window system's own key
// codes. A release of a key pressed before the saver came counts for nothing.
class HeldKeys {
  public:
    void press(std::uint32_t key) { held_.insert(key); }
    void release(std::uint32_t key) { held_.erase(key); }
    void clear() { held_.clear(); }
    bool any() const { return !held_.empty(); }

  private:
    std::set<std::uint32_t> held_;
};

}  // namespace kiv
