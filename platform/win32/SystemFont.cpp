#include "platform/win32/SystemFont.h"

#include <cmath>

namespace kiv {
namespace {

LOGFONTW MessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return metrics.lfMessageFont;
    LOGFONTW fallback{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof fallback, &fallback);
    return fallback;
}

}  // namespace

HFONT CreateMessageFont() {
    const LOGFONTW font = MessageFont();
    return CreateFontIndirectW(&font);
}

HFONT CreateDefaultFaceFont(float points, int dotsPerInch) {
    LOGFONTW font = MessageFont();
    // A negative height asks for the character height, which is what a point size means.
    font.lfHeight = -std::lround(points * static_cast<float>(dotsPerInch) / 72.0f);
    font.lfWidth = 0;
    font.lfWeight = FW_NORMAL;
    font.lfItalic = FALSE;
    return CreateFontIndirectW(&font);
}

}  // namespace kiv
