#pragma once

#include <QImage>
#include <string>

#include "ports/linux/CanvasSurface.h"
#include "ports/quick/PictureExchange.h"

namespace kiv::quick {

// Thrown by endProcess: the program's end ends the scene's thread, never the host's process.
struct SceneEnded {};

// The surface of a scene on a thread of its own, drawn for an item on the GUI thread: each yield
// handles this thread's pending events and, once the GUI has taken the last picture, offers it
// the next; it waits, with no step of the scene, while nobody sees the item. A stop asked by the
// GUI closes the saver window from outside at the next yield, whatever the scene is doing.
class WorkerSurface final : public desktop::CanvasSurface, private desktop::ShownSaver {
  public:
    // With `oneScene`, the end of the first scene ends the run and its picture stays.
    WorkerSurface(PictureExchange& exchange, bool oneScene);

    void load(FormId form) override;
    void show(FormId) override {}
    void hide(FormId) override {}
    void refresh(FormId) override {}
    void clear(FormId form) override;
    ScreenTwips screenSize() override;
    void yield() override;
    void messageBox(const std::string&) override {}
    [[noreturn]] void endProcess() override;
    bool previousInstance() override { return false; }

  private:
    void destroy(FormId form) override;
    desktop::ShownSaver* shownSaver() override;

    desktop::Canvas& picture() override { return canvas_; }
    void present() override;
    bool unseen() const override;
    // The host's input goes to the host: none reaches the scene.
    int inputCount() const override { return 0; }
    bool keysHeld() const override { return false; }

    void followLayout();
    [[noreturn]] void closeFromOutside();

    PictureExchange& exchange_;
    const bool oneScene_;
    bool loaded_ = false;
    bool repaintAll_ = true;
    PictureLayout layout_;
    desktop::Canvas canvas_;
    QImage image_;
};

}  // namespace kiv::quick
