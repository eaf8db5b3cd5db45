// The canvas's dirty region against the pixels its drawing really changed: a pixel changed
// outside the region would never reach the screen.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <random>

#include "platform/Surface.h"
#include "ports/linux/Canvas.h"

namespace {

using kiv::desktop::Canvas;

constexpr QSize kLogicalSize(320, 240);

// The device pixels a presentation copies for a logical region: every one it touches, whole.
QRegion DeviceRegion(const QRegion& logical, qreal ratio) {
    QRegion device;
    for (const QRect& rect : logical)
        device +=
            QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
    return device;
}

// The canvas's whole picture, painted as a presentation paints it, at its pixel ratio.
QImage Painted(const Canvas& canvas, qreal ratio) {
    QImage picture((QSizeF(canvas.size()) * ratio).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    canvas.paint(painter);
    return picture;
}

// Lines may start or end off the picture and anywhere between pixels, as scenes' do after a
// change of monitor; rings are the scene's, radius 3, or larger.
class RandomDrawing {
  public:
    explicit RandomDrawing(unsigned seed) : random_(seed) {}

    void drawOn(Canvas& canvas) {
        const QColor colour(pick(0, 255), pick(0, 255), pick(0, 255));
        switch (pick(0, 9)) {
            case 0:
                canvas.circle(point(), static_cast<float>(pick(3, 40)), colour);
                break;
            case 1:
                canvas.setForeColor(kiv::RGB(colour.red(), colour.green(), colour.blue()));
                canvas.print("N=", pick(4, 49));
                break;
            default:
                canvas.line(point(), point(), colour);
        }
    }

  private:
    int pick(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    QPointF point() {
        std::uniform_real_distribution<qreal> x(-40, kLogicalSize.width() + 40);
        std::uniform_real_distribution<qreal> y(-40, kLogicalSize.height() + 40);
        return {x(random_), y(random_)};
    }

    std::mt19937 random_;
};

class CanvasDirtyRegion : public testing::TestWithParam<qreal> {};

TEST_P(CanvasDirtyRegion, HoldsEveryPixelADrawingChanged) {
    const qreal ratio = GetParam();
    Canvas canvas;
    canvas.resize(kLogicalSize, ratio);
    canvas.finishDrawing();
    RandomDrawing drawing(20261212);
    for (int step = 0; step < 150; ++step) {
        const QImage before = Painted(canvas, ratio);
        drawing.drawOn(canvas);
        const QRegion dirty = DeviceRegion(canvas.finishDrawing(), ratio);
        const QImage after = Painted(canvas, ratio);
        for (int y = 0; y < after.height(); ++y) {
            const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
            const auto* is = reinterpret_cast<const QRgb*>(after.constScanLine(y));
            for (int x = 0; x < after.width(); ++x) {
                if (was[x] != is[x]) {
                    ASSERT_TRUE(dirty.contains(QPoint(x, y)))
                        << "step " << step << ": pixel (" << x << ", " << y << ") changed";
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PixelRatios, CanvasDirtyRegion, testing::Values(1.0, 1.25, 1.5, 2.0));

}  // namespace
