#pragma once

#include <wayland-client.h>

#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/common/HeldKeys.h"
#include "platform/common/PlatformSurface.h"
#include "ports/wayland/BlankCursor.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace kiv::wayland {

// What the seat does to a saver run: a click or a turn of the wheel, a key or a pointer
// movement over any of its surfaces goes to frmKiv's handlers, the movement in the scene's
// logical pixels wherever it happened, so that it compares with the first one recorded. The
// pointer is hidden over every surface of the run. Keys are read with the keymap the compositor
// sends, and given the form's codes.
class SaverInput {
  public:
    // Where a surface lies from the scene's top-left corner, in logical pixels; none for a
    // surface that is not the run's.
    using Placement = std::function<std::optional<QPoint>(wl_surface*)>;

    // `seat` is the input's own from now on; the pointer shows `cursor` over the run's
    // surfaces, or none at all where there is none.
    SaverInput(PlatformSurface& surface, wl_seat* seat, std::unique_ptr<BlankCursor> cursor,
               Placement placement);
    ~SaverInput();
    SaverInput(const SaverInput&) = delete;
    SaverInput& operator=(const SaverInput&) = delete;

    wl_seat* seat() const { return seat_; }
    // How many input events have reached the form's handlers.
    int count() const { return count_; }
    // Whether a key pressed over the run's surfaces is still down.
    bool keysHeld() const { return held_.any(); }

    // The seat's keyboard entered or left a surface of this client's.
    std::function<void(wl_surface*)> onKeyboardEntered;
    std::function<void(wl_surface*)> onKeyboardLeft;

  private:
    struct XkbDeleter {
        void operator()(xkb_context* context) const;
        void operator()(xkb_keymap* keymap) const;
        void operator()(xkb_state* state) const;
    };

    static void Capabilities(void* data, wl_seat*, std::uint32_t capabilities);
    static void SeatName(void*, wl_seat*, const char*) {}
    static void PointerEnter(void* data, wl_pointer* pointer, std::uint32_t serial,
                             wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
    static void PointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface*);
    static void Motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y);
    static void Button(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
                       std::uint32_t state);
    static void Axis(void* data, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t);
    static void Keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                       std::uint32_t size);
    static void KeyboardEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface,
                              wl_array*);
    static void KeyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*);
    static void Key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
                    std::uint32_t state);
    static void Modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
                          std::uint32_t latched, std::uint32_t locked, std::uint32_t group);

    void useCapabilities(std::uint32_t capabilities);
    void readKeymap(std::int32_t fd, std::uint32_t size);
    void keyDown(std::uint32_t key);
    void pointerMoved(QPointF at);
    std::int16_t shiftState() const;
    std::int16_t buttonState() const { return buttons_; }
    void handled() { ++count_; }

    PlatformSurface& surface_;
    Placement placement_;
    wl_seat* seat_;
    std::unique_ptr<BlankCursor> cursor_;
    wl_pointer* pointer_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    std::unique_ptr<xkb_context, XkbDeleter> xkb_;
    std::unique_ptr<xkb_keymap, XkbDeleter> keymap_;
    std::unique_ptr<xkb_state, XkbDeleter> keys_;
    wl_surface* pointerOver_ = nullptr;
    std::int16_t buttons_ = 0;
    int count_ = 0;
    HeldKeys held_;
};

}  // namespace kiv::wayland
