#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <functional>
#include <memory>

#include "platform/Surface.h"
#include "ports/linux/AudienceSource.h"
#include "ports/quick/PictureExchange.h"
#include "ports/quick/SceneThread.h"

namespace kiv::quick {

// An item of Qt Quick that shows the scene, which the saver's program draws on a thread of its
// own: the GUI thread only shows the pictures it finishes. While the item's window is not
// exposed, or the screen's power source says it is dark, the scene waits. The scene starts once
// the item has a window and a size, and stops, and its thread is joined, when the item goes or
// the application quits.
class SceneItem : public QQuickItem {
    Q_OBJECT
    // Where nobody watches it for long (a desktop's wallpaper behind windows): one scene drawn
    // to its end, then the picture stays and nothing runs. Set before the scene starts.
    Q_PROPERTY(bool oneScene MEMBER oneScene_ NOTIFY oneSceneChanged)

  public:
    // Runs the saver window's program on the surface it is given, on the scene's thread.
    using Program = std::function<void(Surface& surface)>;

    // `screenPower`: whether the monitors are off, where the display tells; may be null.
    SceneItem(Program program, std::unique_ptr<desktop::AudienceSource> screenPower,
              QQuickItem* parent = nullptr);
    ~SceneItem() override;

  signals:
    void oneSceneChanged();

  protected:
    void componentComplete() override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void followWindow(QQuickWindow* window);
    void followLayout();
    void followSight();
    void startWhenReady();
    void stop();

    Program program_;
    std::unique_ptr<desktop::AudienceSource> screenPower_;
    bool oneScene_ = false;
    QPointer<QQuickWindow> window_;
    PictureExchange exchange_;
    std::unique_ptr<SceneThread> thread_;
};

}  // namespace kiv::quick
