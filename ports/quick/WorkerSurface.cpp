#include "ports/quick/WorkerSurface.h"

#include <QPainter>
#include <cmath>

namespace kiv::quick {

WorkerSurface::WorkerSurface(PictureExchange& exchange, bool oneScene)
    : CanvasSurface(std::string()), exchange_(exchange), oneScene_(oneScene) {
    followLayout();
}

void WorkerSurface::load(FormId form) {
    if (form == FormId::frmKiv) loaded_ = true;
    events().Load(form);
}

void WorkerSurface::destroy(FormId form) {
    if (form == FormId::frmKiv) loaded_ = false;
}

desktop::ShownSaver* WorkerSurface::shownSaver() {
    return loaded_ ? this : nullptr;
}

// The clear that ends a scene: where one scene is all, its picture stays and the run ends.
void WorkerSurface::clear(FormId form) {
    if (form != FormId::frmKiv) return;
    if (oneScene_) closeFromOutside();
    canvas_.clear();
}

ScreenTwips WorkerSurface::screenSize() {
    const QSize size = canvas_.size();
    return {static_cast<float>(size.width() * kTwipsPerPixel),
            static_cast<float>(size.height() * kTwipsPerPixel)};
}

void WorkerSurface::yield() {
    CanvasSurface::yield();
    if (exchange_.stopAsked()) closeFromOutside();
}

void WorkerSurface::endProcess() {
    throw SceneEnded{};
}

// The saver window's Unload handler ends the program; a handler that did not is ended here.
void WorkerSurface::closeFromOutside() {
    unload(FormId::frmKiv);
    endProcess();
}

// Painted where the drawing changed since the last picture; the whole picture anew after a
// change of layout.
void WorkerSurface::present() {
    followLayout();
    if (!exchange_.taken()) return;
    const QRegion dirty = canvas_.finishDrawing();
    if (image_.isNull() || (dirty.isEmpty() && !repaintAll_)) return;
    {
        QPainter painter(&image_);
        if (!repaintAll_) painter.setClipRegion(dirty);
        canvas_.paint(painter);
    }
    repaintAll_ = false;
    exchange_.offer(image_);
}

// A stop asked ends the wait as being seen would.
bool WorkerSurface::unseen() const {
    return exchange_.unseen() && !exchange_.stopAsked();
}

// A size too large for memory leaves no image: the scene goes on, unseen, rather than fail.
void WorkerSurface::followLayout() {
    const PictureLayout layout = exchange_.layout();
    if (layout == layout_) return;
    if (layout.logicalSize != layout_.logicalSize)
        canvas_.resize(layout.logicalSize, layout.pixelRatio);
    else
        canvas_.setPixelRatio(layout.pixelRatio);
    layout_ = layout;
    const QSize device(
        static_cast<int>(std::ceil(layout.logicalSize.width() * layout.pixelRatio)),
        static_cast<int>(std::ceil(layout.logicalSize.height() * layout.pixelRatio)));
    image_ = device.isEmpty() ? QImage() : QImage(device, QImage::Format_RGB32);
    image_.setDevicePixelRatio(layout.pixelRatio);
    repaintAll_ = true;
}

}  // namespace kiv::quick
