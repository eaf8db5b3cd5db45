#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/Surface.h"

namespace kiv::desktop {

// The saver window's picture, kept as the strokes drawn since it was last cleared (a scene's
// worth at most), which paint() draws anew on black wherever the picture must be shown. No
// image of it is kept: the buffers it is shown in already hold one, though not one we may add
// to (a buffer that the compositor held meanwhile is stale where it is to be painted), and a
// second would double the saver's memory. Coordinates are the window's logical
// pixels; at a device pixel ratio above 1, lines, rings and text land at device precision.
// Every drawing operation adds what it touched to the dirty region: the part of the screen that
// the next presentation must update.
class Canvas {
  public:
    // A new, black picture of this logical size, or none for an empty size, when drawing
    // goes nowhere.
    void resize(QSize logicalSize, qreal pixelRatio);
    QSize size() const { return size_; }
    // The device pixel ratio it is shown at, for measuring text; the picture stays as it is.
    void setPixelRatio(qreal pixelRatio) { pixelRatio_ = pixelRatio; }
    // Paints the whole picture, from black, on a device of its size.
    void paint(QPainter& painter) const;

    void clear();
    void setForeColor(std::int32_t colour) { foreColor_ = ToQColor(colour); }
    void setFontSize(float points) { fontPoints_ = points; }
    void line(QPointF from, QPointF to, QColor colour);
    void line(QPointF from, QPointF to) { line(from, to, foreColor_); }
    void circle(QPointF centre, float radius, QColor colour);
    void print(const std::string& text, std::int32_t number);

    // Returns the part of the picture that the drawing since the last call changed.
    QRegion finishDrawing();

    static QColor ToQColor(std::int32_t colour);
    // The engine's screen size, in twips, of a picture of this logical size.
    static ScreenTwips Twips(QSize logical);
    // What a presentation names as changed: each rectangle is a request to the window system,
    // and a frame's drawing can change thousands (Wayland's client library of Debian 12 ends
    // the program when the compositor reads them more slowly than they come). Beyond a few
    // dozen, the box around them all.
    static QRegion PresentedRegion(const QRegion& changed);

  private:
    struct Line {
        QPointF from, to;
        QColor colour;
    };
    struct Ring {
        QPointF centre;
        qreal radius;
        QColor colour;
    };
    struct Text {
        QPointF baseline;  // where the text starts
        QString text;
        float points;
        QColor colour;
    };
    using Stroke = std::variant<Line, Ring, Text>;
    static void Paint(QPainter& painter, const Stroke& stroke);

    QRect area() const { return QRect(QPoint(0, 0), size_); }
    void markDirty(const QRectF& area);
    void markLineDirty(QPointF from, QPointF to);

    QSize size_;
    qreal pixelRatio_ = 1;
    std::vector<Stroke> strokes_;
    QColor foreColor_ = Qt::white;
    float fontPoints_ = 12;
    QPointF position_;  // where the next print starts, the top of its text
    QRegion dirty_;
};

}  // namespace kiv::desktop
