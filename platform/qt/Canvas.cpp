/*
 * Keeps the saver's picture in an image of its own and draws lines, rings and text on it through
 * one QPainter, which painter() begins when first needed and finishDrawing() ends. Each drawing
 * call adds the rectangles it touched, grown by two logical pixels, to dirty_; finishDrawing()
 * returns that region clipped to the picture and empties it, so the picture is read only after
 * that call. resize() ends any painting first and replaces the image. line() moves position_ to
 * the line's end, and print() moves it to the start of the next text line.
 */
#include "platform/qt/Canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "platform/common/PlatformSurface.h"
#include "platform/common/PrintedNumber.h"

namespace kiv::qt {
namespace {

// Lines and rings are hard-edged and one logical pixel wide, like the window system's own
// pens; at a higher density they stay that wide but are placed at device precision.
void PreparePen(QPainter& painter, QColor colour) {
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
}

// Room for the pen and rounding around an exact outline.
QRectF Grown(const QRectF& area) {
    // Normalized so that a box built from a line's end points in reverse still has a positive
    // size: (10,10) to (4,6) becomes (4,6)-(10,10), then (2,4)-(12,12).
    return area.normalized().adjusted(-2, -2, 2, 2);
}

}  // namespace

void Canvas::resize(QSize logicalSize, qreal pixelRatio) {
    // The painter must not stay active on an image that is about to be replaced.
    finishDrawing();
    size_ = logicalSize;
    if (logicalSize.isEmpty()) {
        picture_ = QImage();
        return;
    }
    // Device resolution: 1920x1080 logical at a ratio of 1.5 gives 2880x1620 pixels.
    picture_ = QImage((QSizeF(logicalSize) * pixelRatio).toSize(), QImage::Format_RGB32);
    // With the ratio set, painters keep working in logical coordinates.
    picture_.setDevicePixelRatio(pixelRatio);
    clear();
}

void Canvas::clear() {
    if (QPainter* painter = this->painter()) {
        // Runs only when there is a picture, so an empty canvas gets no dirty region.
        painter->fillRect(area(), Qt::black);
        dirty_ = QRegion(area());
    }
}

void Canvas::line(QPointF from, QPointF to, QColor colour) {
    position_ = to;
    // position_ has already moved, even when nothing is drawn or there is no picture.
    if (OnlyMovesThePosition(from.x(), from.y(), to.x(), to.y())) return;
    QPainter* painter = this->painter();
    if (!painter) return;
    PreparePen(*painter, colour);
    painter->drawLine(from, to);
    // Marked in short pieces, so a long diagonal dirties a staircase of small boxes instead of its
    // whole bounding box.
    markLineDirty(from, to);
}

void Canvas::circle(QPointF centre, float radius, QColor colour) {
    QPainter* painter = this->painter();
    if (!painter) return;
    PreparePen(*painter, colour);
    painter->drawEllipse(centre, radius, radius);
    markDirty(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius));
}

void Canvas::print(const std::string& text, std::int32_t number) {
    QPainter* painter = this->painter();
    if (!painter) return;
    const QString line = QString::fromStdString(text + PrintedNumber(number));
    QFont font;
    font.setPointSizeF(fontPoints_);
    painter->setFont(font);
    // Metrics are taken for the painter's device, so they match the image's resolution.
    const QFontMetricsF metrics(font, painter->device());
    painter->setPen(foreColor_);
    // drawText places the baseline, so the top-of-text position is moved down by the ascent.
    painter->drawText(position_ + QPointF(0, metrics.ascent()), line);
    markDirty(QRectF(position_, QSizeF(metrics.horizontalAdvance(line), metrics.height())));
    // The next print starts at the left edge, one line height lower.
    position_ = QPointF(0, position_.y() + metrics.height());
}

QRegion Canvas::finishDrawing() {
    if (painter_.isActive()) painter_.end();
    // Grown boxes can reach past the picture's edges, so the region is clipped to it.
    const QRegion dirty = dirty_ & area();
    dirty_ = QRegion();
    return dirty;
}

QPainter* Canvas::painter() {
    if (picture_.isNull()) return nullptr;
    if (!painter_.isActive()) {
        painter_.begin(&picture_);
        // Antialiasing is off, which keeps edges hard.
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }
    return &painter_;
}

void Canvas::markDirty(const QRectF& area) {
    // toAlignedRect rounds outward to whole logical pixels.
    dirty_ += Grown(area).toAlignedRect();
}

void Canvas::markLineDirty(QPointF from, QPointF to) {
    const QPointF run = to - from;
    const qreal length = std::max(std::abs(run.x()), std::abs(run.y()));
    const long pieces = DirtyPieceCount(length, kDirtyPieceLength);
    // Piece i covers the fractions i/pieces to (i+1)/pieces of the run. A run of (100,40) cut into
    // 4 pieces gives boxes (0,0)-(25,10), (25,10)-(50,20), and so on.
    for (long i = 0; i < pieces; ++i)
        markDirty(QRectF(from + run * i / pieces, from + run * (i + 1) / pieces));
}

QRect Canvas::DeviceArea(const QRect& logical, qreal pixelRatio) {
    // Origin and size are scaled, then rounded outward: logical (1,1) 3x3 at 1.5 spans 1.5 to 6.0,
    // which becomes device (1,1) 5x5.
    return QRectF(QPointF(logical.topLeft()) * pixelRatio, QSizeF(logical.size()) * pixelRatio)
        .toAlignedRect();
}

QColor Canvas::ToQColor(std::int32_t colour) {
    // The low byte is red, the next is green and the third is blue, and the top byte is ignored;
    // 0x0000FF is pure red.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace kiv::qt
