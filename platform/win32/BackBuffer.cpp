/*
 * Keeps an off-screen bitmap the size of the scene. Lines, outline circles and text are drawn into
 * it at logical coordinates scaled to device pixels. It also tracks the union of every changed
 * area, so takeDirty gives the area for copyTo to put on screen. The memory DC holds our pen, font
 * and bitmap, and the originals are kept so the destructor can select them back before deleting
 * ours.
 */
#include "platform/win32/BackBuffer.h"

#include <algorithm>

#include "platform/win32/SystemFont.h"

namespace kiv {
namespace {

// Room for rounding around an exact outline, besides the pen's own width.
constexpr long kMargin = 2;

// Made compatible with the screen rather than with the memory DC, whose default bitmap is a single
// monochrome pixel.
HBITMAP ScreenBitmap(int width, int height) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

}  // namespace

BackBuffer::BackBuffer(int width, int height, DpiScale scale)
    : width_(width), height_(height), scale_(scale), margin_(kMargin + scale.penWidth()) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = ScreenBitmap(width, height);
    originalBitmap_ = SelectObject(dc_, bitmap_);
    originalPen_ = SelectObject(dc_, GetStockObject(BLACK_PEN));
    originalBrush_ = SelectObject(dc_, GetStockObject(NULL_BRUSH));  // circles are outlines
    // Only the current font is recorded here; useFont selects our own at the first print.
    originalFont_ = GetCurrentObject(dc_, OBJ_FONT);
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    clear();
}

BackBuffer::~BackBuffer() {
    // The originals go back in before our objects are deleted, because GDI does not delete an
    // object that is selected into a DC.
    SelectObject(dc_, originalFont_);
    SelectObject(dc_, originalBrush_);
    SelectObject(dc_, originalPen_);
    SelectObject(dc_, originalBitmap_);
    if (font_) DeleteObject(font_);
    if (pen_) DeleteObject(pen_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void BackBuffer::resize(int width, int height) {
    HBITMAP bitmap = ScreenBitmap(width, height);
    // Copies the old picture into the new bitmap's top-left corner and fills the rest with black.
    // Growing from 800x600 to 1024x768 keeps the 800x600 and blackens the rest.
    HDC copy = CreateCompatibleDC(dc_);
    HGDIOBJ original = SelectObject(copy, bitmap);
    PatBlt(copy, 0, 0, width, height, BLACKNESS);
    BitBlt(copy, 0, 0, std::min(width, width_), std::min(height, height_), dc_, 0, 0, SRCCOPY);
    SelectObject(copy, original);
    DeleteDC(copy);
    SelectObject(dc_, bitmap);
    DeleteObject(bitmap_);
    bitmap_ = bitmap;
    width_ = width;
    height_ = height;
    // Marks the whole new size as changed, since the window has to show all of it.
    dirty_ = {0, 0, width_, height_};
}

void BackBuffer::clear() {
    PatBlt(dc_, 0, 0, width_, height_, BLACKNESS);
    dirty_ = {0, 0, width_, height_};
}

void BackBuffer::line(float x1, float y1, float x2, float y2, COLORREF colour) {
    positionX_ = x2;
    positionY_ = y2;
    // A zero-length line only moves the drawing position: that is how the title is placed.
    if (x1 == x2 && y1 == y2) return;
    usePen(colour);
    const long fromX = device(x1), fromY = device(y1), toX = device(x2), toY = device(y2);
    MoveToEx(dc_, fromX, fromY, nullptr);
    LineTo(dc_, toX, toY);
    // A line's dirty area is its bounding box; markDirty adds the pen margin.
    markDirty(std::min(fromX, toX), std::min(fromY, toY), std::max(fromX, toX),
              std::max(fromY, toY));
}

void BackBuffer::circle(float x, float y, float radius, COLORREF colour) {
    usePen(colour);
    const long cx = device(x), cy = device(y), r = device(radius);
    // Ellipse leaves out its right and bottom edges.
    Ellipse(dc_, cx - r, cy - r, cx + r + 1, cy + r + 1);
    // Marked up to cx+r; markDirty's extra pixel covers the edge that the +1 above adds.
    markDirty(cx - r, cy - r, cx + r, cy + r);
}

void BackBuffer::print(const std::wstring& text) {
    useFont();
    SetTextColor(dc_, foreColor_);
    const long x = device(positionX_), y = device(positionY_);
    const int length = static_cast<int>(text.size());
    TextOutW(dc_, x, y, text.c_str(), length);
    SIZE extent{};
    GetTextExtentPoint32W(dc_, text.c_str(), length, &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    markDirty(x, y, x + extent.cx, y + metrics.tmHeight);
    // The next print starts at the left edge, one font height lower in logical units.
    positionX_ = 0;
    positionY_ += scale_.toLogical(metrics.tmHeight);
}

void BackBuffer::copyTo(HDC target, const RECT& area) const {
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc_,
           area.left, area.top, SRCCOPY);
}

RECT BackBuffer::takeDirty() {
    const RECT screen{0, 0, width_, height_};
    RECT dirty{};
    // Clipped to the bitmap, since margins can reach past its edges. An empty result means there
    // is nothing to present.
    IntersectRect(&dirty, &dirty_, &screen);
    dirty_ = {};
    return dirty;
}

void BackBuffer::usePen(COLORREF colour) {
    // A new pen is made only when the colour changes, so a run of lines in one colour reuses it.
    if (pen_ && penColour_ == colour) return;
    HPEN pen = CreatePen(PS_SOLID, scale_.penWidth(), colour);
    // The new pen is selected before the old one is deleted, so a deleted pen is never left
    // selected.
    SelectObject(dc_, pen);
    if (pen_) DeleteObject(pen_);
    pen_ = pen;
    penColour_ = colour;
}

void BackBuffer::useFont() {
    // The font is remade only when the point size asked for differs from the one it was made for.
    if (font_ && fontMadeFor_ == fontPoints_) return;
    HFONT font = CreateDefaultFaceFont(fontPoints_, scale_.dotsPerInch());
    SelectObject(dc_, font);
    if (font_) DeleteObject(font_);
    font_ = font;
    fontMadeFor_ = fontPoints_;
}

void BackBuffer::markDirty(long left, long top, long right, long bottom) {
    // A RECT's right and bottom are exclusive, hence the +1: a point at (10,10) with margin 4
    // marks 6 to 15 inclusive.
    const RECT area{left - margin_, top - margin_, right + margin_ + 1, bottom + margin_ + 1};
    UnionRect(&dirty_, &dirty_, &area);  // an empty dirty_ counts for nothing
}

}  // namespace kiv
