#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <string>

class QBackingStore;

namespace kiv {

// The saver window's picture, drawn straight into the window's backing store. The store keeps
// it between presentations, so an expose never loses it and no second copy is needed.
// Coordinates are the window's logical pixels; at a device pixel ratio above 1 the store is at
// device resolution, and lines, rings and text land at that density. Every drawing operation
// grows the dirty rectangle that the next presentation puts on screen.
class Canvas {
  public:
    // The store to draw into; null while there is no saver window, when drawing goes nowhere.
    void attach(QBackingStore* store);
    // A new, black picture of this logical size.
    void resize(QSize pixels);

    void clear();
    void setForeColor(std::int32_t colour) { foreColor_ = ToQColor(colour); }
    void setFontSize(float points) { fontPoints_ = points; }
    void line(QPointF from, QPointF to, QColor colour);
    void line(QPointF from, QPointF to) { line(from, to, foreColor_); }
    void circle(QPointF centre, float radius, QColor colour);
    void print(const std::string& text, std::int32_t number);

    // Ends the drawing done since the last call, so the store may be flushed, and returns the
    // part it changed.
    QRect finishDrawing();

    static QColor ToQColor(std::int32_t colour);

  private:
    QPainter* painter();  // painting on the store, begun when first needed; null without one
    QRect area() const;
    void markDirty(const QRectF& area);

    QBackingStore* store_ = nullptr;
    QPainter painter_;
    QColor foreColor_ = Qt::white;
    float fontPoints_ = 12;
    QPointF position_;  // where the next print starts, the top of its text
    QRect dirty_;
};

}  // namespace kiv
