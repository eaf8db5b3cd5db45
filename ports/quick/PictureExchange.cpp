/*
 * The GUI and scene threads share state under one mutex. Each setter changes its field under the
 * lock and calls the callback only after releasing it, so a callback that reads the exchange does
 * not block on the mutex. Unchanged values call nothing, while askStop always calls.
 */
#include "ports/quick/PictureExchange.h"

namespace kiv::quick {

void PictureExchange::setLayout(PictureLayout layout) {
    {
        const std::lock_guard lock(mutex_);
        // An unchanged layout does not wake the scene.
        if (layout_ == layout) return;
        layout_ = layout;
    }
    changed();
}

void PictureExchange::setUnseen(bool unseen) {
    {
        const std::lock_guard lock(mutex_);
        if (unseen_ == unseen) return;
        unseen_ = unseen;
    }
    changed();
}

void PictureExchange::askStop() {
    {
        const std::lock_guard lock(mutex_);
        stopAsked_ = true;
    }
    changed();
}

std::optional<QImage> PictureExchange::take() {
    const std::lock_guard lock(mutex_);
    // Leaves the slot empty, so taken() turns true and a second take() returns nothing.
    return std::exchange(offered_, std::nullopt);
}

PictureLayout PictureExchange::layout() const {
    const std::lock_guard lock(mutex_);
    return layout_;
}

bool PictureExchange::unseen() const {
    const std::lock_guard lock(mutex_);
    return unseen_;
}

bool PictureExchange::stopAsked() const {
    const std::lock_guard lock(mutex_);
    return stopAsked_;
}

bool PictureExchange::taken() const {
    const std::lock_guard lock(mutex_);
    return !offered_;
}

// The picture is shared, not copied: the scene's next drawing into it copies it only if the GUI
// still holds it then.
void PictureExchange::offer(const QImage& picture) {
    {
        const std::lock_guard lock(mutex_);
        // Replaces any picture not yet taken; the GUI only ever gets the newest.
        offered_ = picture;
    }
    if (onOffered) onOffered();
}

void PictureExchange::changed() {
    if (onChanged) onChanged();
}

}  // namespace kiv::quick
