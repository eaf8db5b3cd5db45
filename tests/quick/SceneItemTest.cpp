// The scene's item in a window of Qt Quick, drawn by Qt Quick's software renderer, no display:
// the scene on screen, any size of window, and the item's end while the scene runs.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QThread>
#include <memory>

#include "platform/common/User32StandIn.h"
#include "ports/quick/SceneItem.h"
#include "programs/kiv-plasma/SaverRun.h"

namespace {

void RunOnStandIn(kiv::Surface& surface) {
    kiv::User32StandIn user32;
    kiv::RunSaverWindow(surface, user32);
}

template <typename Condition>
bool WaitFor(Condition condition, int longestMs = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > longestMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

int CountOf(const QImage& picture, QColor colour) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) count += picture.pixelColor(x, y) == colour;
    return count;
}

class SceneInWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }
    void SetUp() override {
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(320, 240);
        item_ = new kiv::quick::SceneItem(&RunOnStandIn, nullptr, window_->contentItem());
        item_->setSize(QSizeF(320, 240));
        QObject::connect(window_.get(), &QWindow::widthChanged, item_,
                         [this](int width) { item_->setWidth(width); });
        QObject::connect(window_.get(), &QWindow::heightChanged, item_,
                         [this](int height) { item_->setHeight(height); });
        window_->show();
    }

    std::unique_ptr<QQuickWindow> window_;
    kiv::quick::SceneItem* item_ = nullptr;  // the window's
};

TEST_F(SceneInWindow, ShowsTheScenesRingsAndGraph) {
    QImage shown;
    EXPECT_TRUE(WaitFor([&] {
        shown = window_->grabWindow();
        return CountOf(shown, Qt::yellow) >= 20 && CountOf(shown, Qt::red) >= 20;
    })) << "yellow "
        << CountOf(shown, Qt::yellow) << ", red " << CountOf(shown, Qt::red);
}

// From one pixel to 8K, the item follows its window; it ends with the window, whatever the
// scene is doing.
TEST_F(SceneInWindow, FollowsAnySizeAndEndsWithItsWindow) {
    for (const QSize size : {QSize(1, 1), QSize(7680, 4320), QSize(3, 2000), QSize(1024, 768)}) {
        window_->resize(size);
        ASSERT_TRUE(WaitFor([&] { return window_->grabWindow().size() == size; }))
            << size.width() << "x" << size.height();
    }
    EXPECT_TRUE(WaitFor([&] { return CountOf(window_->grabWindow(), Qt::yellow) >= 20; }));
    window_.reset();
}

}  // namespace
