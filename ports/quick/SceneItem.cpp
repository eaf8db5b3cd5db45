#include "ports/quick/SceneItem.h"

#include <QCoreApplication>
#include <QSGSimpleTextureNode>
#include <cmath>

#include "ports/quick/WorkerSurface.h"

namespace kiv::quick {

SceneItem::SceneItem(Program program, std::unique_ptr<desktop::AudienceSource> screenPower,
                     QQuickItem* parent)
    : QQuickItem(parent), program_(std::move(program)), screenPower_(std::move(screenPower)) {
    setFlag(ItemHasContents);
    exchange_.onOffered = [this] { QMetaObject::invokeMethod(this, &QQuickItem::update); };
    exchange_.onChanged = [this] {
        if (thread_) thread_->wakeUp();
    };
    if (screenPower_) screenPower_->onChanged = [this] { followSight(); };
    // An application that quits without deleting its items still ends the scene first.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { stop(); });
    // A parent given here put the item in its window before this class could hear of it.
    if (window()) followWindow(window());
}

SceneItem::~SceneItem() {
    stop();
}

void SceneItem::stop() {
    if (!thread_) return;
    exchange_.askStop();
    thread_->join();
}

void SceneItem::componentComplete() {
    QQuickItem::componentComplete();
    startWhenReady();
}

QSGNode* SceneItem::updatePaintNode(QSGNode* node, UpdatePaintNodeData*) {
    auto* shown = static_cast<QSGSimpleTextureNode*>(node);
    std::optional<QImage> picture = exchange_.take();
    if (picture && !picture->isNull()) {
        if (!shown) {
            shown = new QSGSimpleTextureNode();
            shown->setOwnsTexture(true);
        }
        shown->setTexture(window()->createTextureFromImage(*picture));
    }
    if (shown) shown->setRect(boundingRect());
    return shown;
}

void SceneItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    followLayout();
}

void SceneItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) followWindow(value.window);
    if (change == ItemDevicePixelRatioHasChanged) followLayout();
}

// The greeter says nothing of being seen; only its window's exposure changes.
bool SceneItem::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Expose) followSight();
    return QQuickItem::eventFilter(watched, event);
}

void SceneItem::followWindow(QQuickWindow* window) {
    if (window_) window_->removeEventFilter(this);
    window_ = window;
    if (window_) window_->installEventFilter(this);
    followSight();
    followLayout();
}

void SceneItem::followLayout() {
    const qreal ratio = window_ ? window_->effectiveDevicePixelRatio() : 1;
    exchange_.setLayout(
        {QSize(static_cast<int>(std::lround(width())), static_cast<int>(std::lround(height()))),
         ratio});
    startWhenReady();
}

void SceneItem::followSight() {
    const bool dark = screenPower_ && screenPower_->sight() != desktop::Sight::Seen;
    exchange_.setUnseen(!window_ || !window_->isExposed() || dark);
}

// A scene laid out on no screen would be of no use; the properties are all set once the
// component is complete.
void SceneItem::startWhenReady() {
    if (thread_ || !isComponentComplete() || !window_ || exchange_.layout().logicalSize.isEmpty())
        return;
    thread_ = std::make_unique<SceneThread>([this] {
        WorkerSurface surface(exchange_, oneScene_);
        program_(surface);
    });
}

}  // namespace kiv::quick
