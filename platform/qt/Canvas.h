#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <string>

namespace kiv::qt {

// The saver window's picture, kept in an image of our own. A window system's backing store
// may not keep what was painted into it (Wayland's clears every region it hands out for
// painting), so the store only ever receives copies of this picture. Coordinates are the
// window's logical pixels; at a device pixel ratio above 1 the image is at device resolution,
// and lines, rings and text land at that density. Every drawing operation adds what it touched
// to the dirty region that the next presentation copies and puts on screen.
class Canvas {
  public:
    // A new, black picture of this logical size, or none for an empty size, when drawing
    // goes nowhere.
    void resize(QSize logicalSize, qreal pixelRatio);
    QSize size() const { return size_; }
    const QImage& picture() const { return picture_; }

    void clear();
    void setForeColor(std::int32_t colour) { foreColor_ = ToQColor(colour); }
    void setFontSize(float points) { fontPoints_ = points; }
    void line(QPointF from, QPointF to, QColor colour);
    void line(QPointF from, QPointF to) { line(from, to, foreColor_); }
    void circle(QPointF centre, float radius, QColor colour);
    void print(const std::string& text, std::int32_t number);

    // Ends the drawing done since the last call, so the picture may be read, and returns the
    // part it changed.
    QRegion finishDrawing();

    static QColor ToQColor(std::int32_t colour);
    // The device pixels under a logical area of a picture at `pixelRatio`: every one it
    // touches, whole. What a presentation copies of the dirty region.
    static QRect DeviceArea(const QRect& logical, qreal pixelRatio);

  private:
    QPainter* painter();  // painting on the picture, begun when first needed; null without one
    QRect area() const { return QRect(QPoint(0, 0), size_); }
    void markDirty(const QRectF& area);
    void markLineDirty(QPointF from, QPointF to);

    QSize size_;
    QImage picture_;
    QPainter painter_;
    QColor foreColor_ = Qt::white;
    float fontPoints_ = 12;
    QPointF position_;  // where the next print starts, the top of its text
    QRegion dirty_;
};

}  // namespace kiv::qt
