/*
 * Keeps the saver window's picture as a list of line, ring and text strokes, plus the dirty region
 * they touched. The drawing calls (line, circle, print) append a stroke and grow the dirty region.
 * paint() redraws every stroke on black, and finishDrawing() hands over the dirty region and
 * empties it for the next frame. resize() and clear() drop all strokes and mark the whole area
 * dirty. The static helpers convert the engine's colours and sizes and cap how many rectangles a
 * presentation names.
 */
#include "ports/linux/Canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "platform/common/CanvasRules.h"
#include "platform/common/PrintedNumber.h"

namespace kiv::desktop {
namespace {

// Lines and rings are hard-edged and one logical pixel wide, like the window system's own
// pens; at a higher density they stay that wide but are placed at device precision.
void PreparePen(QPainter& painter, QColor colour) {
    // A cosmetic width of 1 at the painter's logical scale.
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
}

// Room for the pen and rounding around an exact outline.
QRectF Grown(const QRectF& area) {
    // Normalized first, so a rectangle built from a line's end before its start still grows
    // outward, by 2 pixels on each side.
    return area.normalized().adjusted(-2, -2, 2, 2);
}

}  // namespace

void Canvas::resize(QSize logicalSize, qreal pixelRatio) {
    // Drops the dirty region of the old size, which means nothing to the new picture.
    finishDrawing();
    size_ = logicalSize;
    pixelRatio_ = pixelRatio;
    // Marks the whole new area dirty, unless the size is empty.
    clear();
}

void Canvas::paint(QPainter& painter) const {
    painter.fillRect(area(), Qt::black);
    // Off so that lines and rings stay hard-edged, as PreparePen describes.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Stroke& stroke : strokes_) Paint(painter, stroke);
}

void Canvas::Paint(QPainter& painter, const Stroke& stroke) {
    if (const auto* line = std::get_if<Line>(&stroke)) {
        PreparePen(painter, line->colour);
        painter.drawLine(line->from, line->to);
    } else if (const auto* ring = std::get_if<Ring>(&stroke)) {
        PreparePen(painter, ring->colour);
        painter.drawEllipse(ring->centre, ring->radius, ring->radius);
    } else if (const auto* text = std::get_if<Text>(&stroke)) {
        QFont font;
        font.setPointSizeF(text->points);
        painter.setFont(font);
        painter.setPen(text->colour);
        painter.drawText(text->baseline, text->text);
    }
}

void Canvas::clear() {
    strokes_.clear();
    if (!size_.isEmpty()) dirty_ = QRegion(area());
}

void Canvas::line(QPointF from, QPointF to, QColor colour) {
    // The position moves even when nothing is drawn, so a following print starts at `to`.
    position_ = to;
    if (OnlyMovesThePosition(from.x(), from.y(), to.x(), to.y()) || size_.isEmpty()) return;
    strokes_.push_back(Line{from, to, colour});
    markLineDirty(from, to);
}

void Canvas::circle(QPointF centre, float radius, QColor colour) {
    if (size_.isEmpty()) return;
    strokes_.push_back(Ring{centre, radius, colour});
    // The ring's bounding square: centre (10,10) and radius 5 mark (5,5)-(15,15) before growing.
    markDirty(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius));
}

// Measured on an image, as the picture is painted on one.
void Canvas::print(const std::string& text, std::int32_t number) {
    if (size_.isEmpty()) return;
    const QString line = QString::fromStdString(text + PrintedNumber(number));
    QFont font;
    font.setPointSizeF(fontPoints_);
    // A 1×1 image with the shown pixel ratio, so the metrics match text painted at that density.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDevicePixelRatio(pixelRatio_);
    const QFontMetricsF metrics(font, &device);
    strokes_.push_back(
        Text{position_ + QPointF(0, metrics.ascent()), line, fontPoints_, foreColor_});
    markDirty(QRectF(position_, QSizeF(metrics.horizontalAdvance(line), metrics.height())));
    // The next print starts at the left edge, one line height below this one.
    position_ = QPointF(0, position_.y() + metrics.height());
}

QRegion Canvas::finishDrawing() {
    // Clipped to the picture, since strokes may reach outside it.
    const QRegion dirty = dirty_ & area();
    dirty_ = QRegion();
    return dirty;
}

void Canvas::markDirty(const QRectF& area) {
    dirty_ += Grown(area).toAlignedRect();
}

void Canvas::markLineDirty(QPointF from, QPointF to) {
    const QPointF run = to - from;
    // The longer axis sets the length, so a diagonal is split as finely as its longer side needs.
    const qreal length = std::max(std::abs(run.x()), std::abs(run.y()));
    const auto pieces = static_cast<qreal>(DirtyPieceCount(length, kDirtyPieceLength));
    // Piece i spans from + run·i/n to from + run·(i+1)/n, so a diagonal marks a chain of small
    // boxes rather than its whole bounding box. With n = 4, (0,0)-(100,100) marks four 25-pixel
    // squares, each grown by 2.
    for (qreal i = 0; i < pieces; ++i)
        markDirty(QRectF(from + run * i / pieces, from + run * (i + 1) / pieces));
}

QColor Canvas::ToQColor(std::int32_t colour) {
    // The lowest byte is red, the next green, the next blue: 0x0000FF is pure red, 0xFF0000 pure
    // blue. Any higher byte is ignored.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

ScreenTwips Canvas::Twips(QSize logical) {
    // Each logical pixel counts as kTwipsPerPixel twips.
    return {static_cast<float>(logical.width() * kTwipsPerPixel),
            static_cast<float>(logical.height() * kTwipsPerPixel)};
}

QRegion Canvas::PresentedRegion(const QRegion& changed) {
    constexpr int kMostChangedRects = 64;
    // 64 rectangles pass as they are; at 65 they become one bounding box.
    return changed.rectCount() <= kMostChangedRects ? changed : QRegion(changed.boundingRect());
}

}  // namespace kiv::desktop
