#include "ports/win32/SystemFont.h"

#include <cmath>

#include "ports/win32/Failure.h"
#include "ports/win32/WindowDpi.h"

namespace kiv::win32 {
namespace {

HFONT Created(HFONT font) {
    if (!font) Fail("CreateFontIndirectW");
    return font;
}

}  // namespace

HFONT CreateMessageFont(int dotsPerInch) {
    const LOGFONTW font = NonClientMetricsForDpi(dotsPerInch).lfMessageFont;
    return Created(CreateFontIndirectW(&font));
}

HFONT CreateDefaultFaceFont(float points, int dotsPerInch) {
    LOGFONTW font = NonClientMetricsForDpi(dotsPerInch).lfMessageFont;
    // A negative height asks for the character height, which is what a point size means.
    font.lfHeight = -std::lround(points * static_cast<float>(dotsPerInch) / 72.0f);
    font.lfWidth = 0;
    font.lfWeight = FW_NORMAL;
    font.lfItalic = FALSE;
    return Created(CreateFontIndirectW(&font));
}

}  // namespace kiv::win32
