#pragma once

#include <QImage>
#include <QSize>
#include <functional>
#include <mutex>
#include <optional>

namespace kiv::quick {

// The picture's size on screen: logical pixels, and device pixels to each of them.
struct PictureLayout {
    QSize logicalSize;
    qreal pixelRatio = 1;

    bool operator==(const PictureLayout&) const = default;
};

// What the item on the GUI thread and the scene on its own thread share, under one lock: the
// layout the picture should have, whether anybody sees it, whether the scene is to stop, and the
// last finished picture, which the GUI takes when it draws.
class PictureExchange {
  public:
    // Called on the scene's thread when it has offered a picture, and on the GUI thread when
    // the scene should look again at what it shares (its thread may be waiting).
    std::function<void()> onOffered;
    std::function<void()> onChanged;

    // GUI thread
    void setLayout(PictureLayout layout);
    void setUnseen(bool unseen);
    void askStop();
    // The picture offered since the last call, if any.
    std::optional<QImage> take();

    // Scene thread
    PictureLayout layout() const;
    bool unseen() const;
    bool stopAsked() const;
    // Whether the GUI has taken the last picture offered (or none was offered yet).
    bool taken() const;
    void offer(const QImage& picture);

  private:
    void changed();

    mutable std::mutex mutex_;
    PictureLayout layout_;
    bool unseen_ = false;
    bool stopAsked_ = false;
    std::optional<QImage> offered_;
};

}  // namespace kiv::quick
