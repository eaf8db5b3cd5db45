#pragma once

#include "ports/win32/WinApi.h"

#include <cstdint>
#include <string>
#include <vector>

#include "ports/win32/DpiScale.h"

namespace kiv::win32 {

// The saver window's picture: a bitmap the size of the scene's monitor in device pixels that every
// drawing operation goes to, so that a repaint never loses it. Drawing takes logical pixels,
// mapped to device ones by `scale`. Each operation adds what it touched, in device pixels, to the
// dirty region that the next yield puts on screen.
class Canvas {
  public:
    Canvas(int width, int height, DpiScale scale);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Gives the picture a new size in device pixels, keeping what fits of it.
    void resize(int width, int height);

    void clear();
    void setForeColor(std::int32_t colour) { foreColor_ = static_cast<COLORREF>(colour); }
    void setFontSize(float points) { fontPoints_ = points; }
    void line(float x1, float y1, float x2, float y2, COLORREF colour);
    void line(float x1, float y1, float x2, float y2) { line(x1, y1, x2, y2, foreColor_); }
    void circle(float x, float y, float radius, COLORREF colour);
    // One line of text from the drawing position, which then moves to the next line.
    void print(const std::wstring& text);

    // Copies the given part of the picture to the same place of a window's DC.
    void copyTo(HDC target, const RECT& area) const;

    // Copies what changed since the last call (or forgetDirty) to the same place of a window's
    // DC, one copy per changed piece: under Wine that is cheaper than one copy clipped to the
    // pieces' region, and far cheaper than a copy of their bounding box.
    void presentDirty(HDC target);
    // Forgets the changes, when the whole picture goes on screen anyway.
    void forgetDirty();

  private:
    void usePen(COLORREF colour);
    void useFont();
    void markDirty(long left, long top, long right, long bottom);
    void markLineDirty(long fromX, long fromY, long toX, long toY);

    long device(float logical) const { return scale_.toDevice(logical); }

    int width_, height_;
    DpiScale scale_;
    // Around each change, as wide as the pen: half a pen lies beyond the outline, and the other
    // half is room for rounding.
    long margin_;
    long piece_;  // the length of a dirty line's pieces, in device pixels
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ originalBitmap_, originalPen_, originalBrush_, originalFont_;
    HPEN pen_ = nullptr;
    COLORREF penColour_ = 0;
    HFONT font_ = nullptr;
    float fontMadeFor_ = 0;          // the point size font_ was made for
    COLORREF foreColor_ = 0xFFFFFF;  // white
    float fontPoints_ = 12;
    // Where the next print starts, the top of its text, in logical pixels.
    float positionX_ = 0, positionY_ = 0;
    std::vector<RECT> dirty_;  // what changed, in device pixels, overlaps and all
};

}  // namespace kiv::win32
