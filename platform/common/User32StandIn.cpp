/*
 * Keeps user32's pointer counter and screen-saver switch in memory, answering as the Windows calls
 * do.
 */
#include "platform/common/User32StandIn.h"

namespace kiv {

int User32StandIn::ShowCursor(int bShow) {
    const bool wasVisible = pointerVisible();
    displayCount_ += bShow ? 1 : -1;
    // Fires only when the counter crosses zero, e.g. 0 to -1 hides; -1 to -2 calls nothing.
    if (pointerVisible() != wasVisible && onPointerVisibilityChanged)
        onPointerVisibilityChanged(pointerVisible());
    return displayCount_;
}

int User32StandIn::SystemParametersInfoA(std::uint32_t uiAction, std::uint32_t uiParam,
                                         void* pvParam, std::uint32_t) {
    switch (uiAction) {
        case kSpiGetScreenSaveActive:
            // Without a place to write, the call fails and nothing changes.
            if (!pvParam) return 0;
            *static_cast<std::int32_t*>(pvParam) = screenSaverActive_ ? 1 : 0;  // a BOOL
            return 1;
        case kSpiSetScreenSaveActive:
            screenSaverActive_ = uiParam != 0;
            return 1;
        default:
            return 0;
    }
}

}  // namespace kiv
