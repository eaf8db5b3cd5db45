/*
 * Keeps the picture in a memory DC with a screen-compatible bitmap selected, and draws into it
 * with a pen and a font that are made only when needed and kept while their colour or point size
 * stays the same. Each drawing call maps logical coordinates to device ones through the scale,
 * then records the rectangle it touched, widened by the margin, in dirty_. presentDirty later
 * copies each recorded piece, clipped to the bitmap, to a window DC and empties the list. The
 * objects first selected into the DC are kept so that the destructor can put them back before
 * deleting its own.
 */
#include "ports/win32/Canvas.h"

#include <algorithm>
#include <cstdlib>

#include "platform/common/CanvasRules.h"
#include "ports/win32/Failure.h"
#include "ports/win32/SystemFont.h"

namespace kiv::win32 {
namespace {

// At this many recorded pieces they collapse into their bounding box, so the list never grows past
// this length.
constexpr std::size_t kMostPieces = 512;

// Starts from an empty RECT; UnionRect ignores an empty rectangle, so the first piece alone sets
// the box.
RECT BoundingBox(const std::vector<RECT>& rects) {
    RECT box{};
    for (const RECT& rect : rects) UnionRect(&box, &box, &rect);
    return box;
}

// Made compatible with the screen DC rather than a fresh memory DC, which would yield a monochrome
// bitmap.
HBITMAP ScreenBitmap(int width, int height) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    if (!bitmap) Fail("CreateCompatibleBitmap");
    return bitmap;
}

HDC MemoryDc(HDC like) {
    HDC dc = CreateCompatibleDC(like);
    if (!dc) Fail("CreateCompatibleDC");
    return dc;
}

}  // namespace

Canvas::Canvas(int width, int height, DpiScale scale)
    : width_(width),
      height_(height),
      scale_(scale),
      margin_(scale.penWidth()),
      piece_(scale.toDevice(static_cast<float>(kDirtyPieceLength))) {
    dc_ = MemoryDc(nullptr);
    bitmap_ = ScreenBitmap(width, height);
    // The first objects are kept so the destructor can select them back, since GDI objects are not
    // deleted while selected.
    originalBitmap_ = SelectObject(dc_, bitmap_);
    originalPen_ = SelectObject(dc_, GetStockObject(BLACK_PEN));
    originalBrush_ = SelectObject(dc_, GetStockObject(NULL_BRUSH));  // circles are outlines
    originalFont_ = GetCurrentObject(dc_, OBJ_FONT);
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    clear();
}

Canvas::~Canvas() {
    SelectObject(dc_, originalFont_);
    SelectObject(dc_, originalBrush_);
    SelectObject(dc_, originalPen_);
    SelectObject(dc_, originalBitmap_);
    if (font_) DeleteObject(font_);
    if (pen_) DeleteObject(pen_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

// Builds the new bitmap in a second DC: blackens it, copies the overlap of the old and new sizes,
// then selects it into dc_ and deletes the old one. Going from 800x600 to 1024x500 keeps the
// top-left 800x500 and leaves the rest black.
void Canvas::resize(int width, int height) {
    HBITMAP bitmap = ScreenBitmap(width, height);
    HDC copy = MemoryDc(dc_);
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
    markDirty(0, 0, width_, height_);
}

void Canvas::clear() {
    PatBlt(dc_, 0, 0, width_, height_, BLACKNESS);
    markDirty(0, 0, width_, height_);
}

void Canvas::line(float x1, float y1, float x2, float y2, COLORREF colour) {
    positionX_ = x2;
    positionY_ = y2;
    // The position moves even when nothing is drawn, since print starts from it.
    if (OnlyMovesThePosition(x1, y1, x2, y2)) return;
    usePen(colour);
    const long fromX = device(x1), fromY = device(y1), toX = device(x2), toY = device(y2);
    MoveToEx(dc_, fromX, fromY, nullptr);
    LineTo(dc_, toX, toY);
    markLineDirty(fromX, fromY, toX, toY);
}

void Canvas::circle(float x, float y, float radius, COLORREF colour) {
    usePen(colour);
    const long cx = device(x), cy = device(y), r = device(radius);
    // Ellipse leaves out its right and bottom edges.
    Ellipse(dc_, cx - r, cy - r, cx + r + 1, cy + r + 1);
    // Marked only up to cx + r; markDirty itself adds one past the right and bottom edges.
    markDirty(cx - r, cy - r, cx + r, cy + r);
}

void Canvas::print(const std::wstring& text) {
    useFont();
    SetTextColor(dc_, foreColor_);
    const long x = device(positionX_), y = device(positionY_);
    const int length = static_cast<int>(text.size());
    TextOutW(dc_, x, y, text.c_str(), length);
    SIZE extent{};
    GetTextExtentPoint32W(dc_, text.c_str(), length, &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    // The height comes from the font's metrics, so the box spans the whole line whatever
    // characters it holds.
    markDirty(x, y, x + extent.cx, y + metrics.tmHeight);
    positionX_ = 0;
    // The next print starts at the left edge, one text height lower, converted back to logical
    // pixels.
    positionY_ += scale_.toLogical(metrics.tmHeight);
}

void Canvas::copyTo(HDC target, const RECT& area) const {
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc_,
           area.left, area.top, SRCCOPY);
}

void Canvas::presentDirty(HDC target) {
    const RECT screen{0, 0, width_, height_};
    for (const RECT& piece : dirty_) {
        RECT area{};
        if (IntersectRect(&area, &piece, &screen)) copyTo(target, area);
    }
    forgetDirty();
}

void Canvas::forgetDirty() {
    dirty_.clear();
}

void Canvas::usePen(COLORREF colour) {
    // The old pen is deleted only after the new one replaces it in the DC.
    if (pen_ && penColour_ == colour) return;
    HPEN pen = CreatePen(PS_SOLID, scale_.penWidth(), colour);
    if (!pen) Fail("CreatePen");
    SelectObject(dc_, pen);
    if (pen_) DeleteObject(pen_);
    pen_ = pen;
    penColour_ = colour;
}

void Canvas::useFont() {
    // Remade only when the point size has changed since the font was made.
    if (font_ && fontMadeFor_ == fontPoints_) return;
    HFONT font = CreateDefaultFaceFont(fontPoints_, scale_.dotsPerInch());
    SelectObject(dc_, font);
    if (font_) DeleteObject(font_);
    font_ = font;
    fontMadeFor_ = fontPoints_;
}

void Canvas::markDirty(long left, long top, long right, long bottom) {
    // With a margin of 2, a change from (10,10) to (10,10) marks left 8, top 8, right 13, bottom
    // 13, the RECT's right and bottom being exclusive.
    const RECT area{left - margin_, top - margin_, right + margin_ + 1, bottom + margin_ + 1};
    // Past so many pieces in one yield, their box is as cheap to present as the pieces.
    if (dirty_.size() == kMostPieces) dirty_.assign(1, BoundingBox(dirty_));
    dirty_.push_back(area);
}

void Canvas::markLineDirty(long fromX, long fromY, long toX, long toY) {
    const long runX = toX - fromX, runY = toY - fromY;
    const long length = std::max(std::abs(runX), std::abs(runY));
    // The line is split along its longer axis into pieces, so that a diagonal marks a chain of
    // small boxes rather than one large one.
    const long pieces = DirtyPieceCount(static_cast<double>(length), static_cast<double>(piece_));
    for (long i = 0; i < pieces; ++i) {
        // Integer division puts each piece's ends on the line, and neighbouring pieces share an
        // end.
        const long x1 = fromX + runX * i / pieces, y1 = fromY + runY * i / pieces;
        const long x2 = fromX + runX * (i + 1) / pieces, y2 = fromY + runY * (i + 1) / pieces;
        markDirty(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    }
}

}  // namespace kiv::win32
