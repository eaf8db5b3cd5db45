/*
 * Turns a seat's pointer and keyboard into calls on frmKiv's handlers. The constructor listens to
 * the seat. Its capabilities event binds a pointer and a keyboard, each at most once. The keymap
 * event builds an xkb state; Modifiers keeps that state current, and keyDown and shiftState read
 * it. Motion is placed in scene coordinates through the placement callback, using the surface
 * recorded at pointer enter. Each event that reaches a handler raises count through handled().
 * Keyboard enter and leave go to the owner's callbacks, and held_ tracks the keys still down.
 */
#include "ports/wayland/SaverInput.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include "ports/linux/VirtualKeys.h"
#include "ports/wayland/WaylandConnection.h"

namespace kiv::wayland {
namespace {

// The form's button mask: 1 = left, 2 = right, 4 = middle.
std::int16_t ButtonBit(std::uint32_t button) {
    // An unknown button gives 0: the mask stays as it was, but its press still counts and clicks.
    switch (button) {
        case BTN_LEFT:
            return 1;
        case BTN_RIGHT:
            return 2;
        case BTN_MIDDLE:
            return 4;
        default:
            return 0;
    }
}

// wl_fixed_t is 24.8 fixed point; the result is in surface-local logical pixels.
QPointF At(wl_fixed_t x, wl_fixed_t y) {
    return {wl_fixed_to_double(x), wl_fixed_to_double(y)};
}

// Events the handlers have no use for are received and dropped.
void Frame(void*, wl_pointer*) {}
void AxisSource(void*, wl_pointer*, std::uint32_t) {}
void AxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void AxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
void RepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

}  // namespace

// One deleter type serves the three xkb pointers, each overload calling the matching unref.
void SaverInput::XkbDeleter::operator()(xkb_context* context) const {
    xkb_context_unref(context);
}
void SaverInput::XkbDeleter::operator()(xkb_keymap* keymap) const {
    xkb_keymap_unref(keymap);
}
void SaverInput::XkbDeleter::operator()(xkb_state* state) const {
    xkb_state_unref(state);
}

SaverInput::SaverInput(PlatformSurface& surface, wl_seat* seat, std::unique_ptr<BlankCursor> cursor,
                       Placement placement)
    : surface_(surface),
      placement_(std::move(placement)),
      seat_(seat),
      cursor_(std::move(cursor)),
      xkb_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
    static const wl_seat_listener listener = [] {
        wl_seat_listener events{};
        events.capabilities = Capabilities;
        events.name = SeatName;
        return events;
    }();
    // With no seat, no pointer or keyboard is ever bound and no input reaches the handlers.
    if (seat_) wl_seat_add_listener(seat_, &listener, this);
}

SaverInput::~SaverInput() {
    // The pointer and keyboard were made from the seat, so they go before the seat is handed back
    // to the connection.
    const bool releases = seat_ && wl_seat_get_version(seat_) >= WL_POINTER_RELEASE_SINCE_VERSION;
    if (pointer_) releases ? wl_pointer_release(pointer_) : wl_pointer_destroy(pointer_);
    if (keyboard_) releases ? wl_keyboard_release(keyboard_) : wl_keyboard_destroy(keyboard_);
    if (seat_) WaylandConnection::ReleaseSeat(seat_);
}

void SaverInput::Capabilities(void* data, wl_seat*, std::uint32_t capabilities) {
    static_cast<SaverInput*>(data)->useCapabilities(capabilities);
}

void SaverInput::useCapabilities(std::uint32_t capabilities) {
    static const wl_pointer_listener pointerListener = [] {
        wl_pointer_listener events{};
        events.enter = PointerEnter;
        events.leave = PointerLeave;
        events.motion = Motion;
        events.button = Button;
        events.axis = Axis;
        events.frame = Frame;
        events.axis_source = AxisSource;
        events.axis_stop = AxisStop;
        events.axis_discrete = AxisDiscrete;
        return events;
    }();
    static const wl_keyboard_listener keyboardListener = [] {
        wl_keyboard_listener events{};
        events.keymap = Keymap;
        events.enter = KeyboardEnter;
        events.leave = KeyboardLeave;
        events.key = Key;
        events.modifiers = Modifiers;
        events.repeat_info = RepeatInfo;
        return events;
    }();
    // A capability lost later does not drop the proxy here.
    if ((capabilities & WL_SEAT_CAPABILITY_POINTER) && !pointer_) {
        pointer_ = wl_seat_get_pointer(seat_);
        wl_pointer_add_listener(pointer_, &pointerListener, this);
    }
    if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !keyboard_) {
        keyboard_ = wl_seat_get_keyboard(seat_);
        wl_keyboard_add_listener(keyboard_, &keyboardListener, this);
    }
}

// The pointer is hidden over every surface of the run; its entry alone moves nothing.
void SaverInput::PointerEnter(void* data, wl_pointer* pointer, std::uint32_t serial,
                              wl_surface* surface, wl_fixed_t, wl_fixed_t) {
    auto* self = static_cast<SaverInput*>(data);
    self->pointerOver_ = surface;
    // A null cursor surface hides the pointer.
    wl_pointer_set_cursor(pointer, serial, self->cursor_ ? self->cursor_->proxy() : nullptr, 0, 0);
}

void SaverInput::PointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
    static_cast<SaverInput*>(data)->pointerOver_ = nullptr;
}

void SaverInput::Motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
    static_cast<SaverInput*>(data)->pointerMoved(At(x, y));
}

void SaverInput::pointerMoved(QPointF at) {
    // A pointer over no surface, or over one that is not the run's, gives no offset: that motion
    // is neither counted nor dispatched. With a cover 1920 to the right of the scene, (10, 5) on
    // it becomes (1930, 5).
    const std::optional<QPoint> offset = placement_(pointerOver_);
    if (!offset) return;
    const QPointF inScene = at + QPointF(*offset);
    handled();
    surface_.events().MouseMove(FormId::frmKiv, buttonState(), shiftState(),
                                static_cast<float>(inScene.x()), static_cast<float>(inScene.y()));
}

void SaverInput::Button(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
                        std::uint32_t state) {
    auto* self = static_cast<SaverInput*>(data);
    const std::int16_t bit = ButtonBit(button);
    // A release only clears its bit in the mask; it is neither counted nor dispatched.
    if (state != WL_POINTER_BUTTON_STATE_PRESSED) {
        self->buttons_ = static_cast<std::int16_t>(self->buttons_ & ~bit);
        return;
    }
    self->buttons_ = static_cast<std::int16_t>(self->buttons_ | bit);
    self->handled();
    self->surface_.events().Click(ObjectId::frmKiv);
}

// A turn of the wheel is a touch of the mouse like any button.
void SaverInput::Axis(void* data, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {
    auto* self = static_cast<SaverInput*>(data);
    self->handled();
    self->surface_.events().Click(ObjectId::frmKiv);
}

void SaverInput::Keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                        std::uint32_t size) {
    auto* self = static_cast<SaverInput*>(data);
    // The descriptor is closed in every case, whether the map was read or its format ignored.
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) self->readKeymap(fd, size);
    close(fd);
}

void SaverInput::readKeymap(std::int32_t fd, std::uint32_t size) {
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    // On this return the previous keymap and state stay in use.
    if (text == MAP_FAILED || !xkb_) return;  // keys then still end the saver, with code 0
    keymap_.reset(xkb_keymap_new_from_string(xkb_.get(), static_cast<const char*>(text),
                                             XKB_KEYMAP_FORMAT_TEXT_V1,
                                             XKB_KEYMAP_COMPILE_NO_FLAGS));
    munmap(text, size);
    // A fresh state starts with no modifiers active; if the compile failed, keys_ is null and
    // keyDown sends keysym 0.
    keys_.reset(keymap_ ? xkb_state_new(keymap_.get()) : nullptr);
}

void SaverInput::KeyboardEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface,
                               wl_array*) {
    auto* self = static_cast<SaverInput*>(data);
    if (self->onKeyboardEntered) self->onKeyboardEntered(surface);
}

void SaverInput::KeyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface) {
    auto* self = static_cast<SaverInput*>(data);
    self->held_.clear();  // their releases go where the keyboard went
    if (self->onKeyboardLeft) self->onKeyboardLeft(surface);
}

void SaverInput::Key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
                     std::uint32_t state) {
    auto* self = static_cast<SaverInput*>(data);
    // The press is recorded before dispatch, so keysHeld() is already true inside the handler.
    if (state == WL_KEYBOARD_KEY_STATE_PRESSED) {
        self->held_.press(key);
        self->keyDown(key);
    } else {
        self->held_.release(key);
    }
}

// Wayland's key numbers are the kernel's, eight below xkb's.
void SaverInput::keyDown(std::uint32_t key) {
    // For example, kernel key 30 is xkb keycode 38.
    const xkb_keysym_t keysym = keys_ ? xkb_state_key_get_one_sym(keys_.get(), key + 8) : 0;
    handled();
    surface_.events().KeyDown(FormId::frmKiv, desktop::VirtualKeyCode(keysym), shiftState());
}

void SaverInput::Modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
                           std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
    auto* self = static_cast<SaverInput*>(data);
    // Modifiers sent before any keymap are lost; the depressed and latched layouts are passed as
    // 0, with the group as the locked layout.
    if (self->keys_)
        xkb_state_update_mask(self->keys_.get(), depressed, latched, locked, 0, 0, group);
}

std::int16_t SaverInput::shiftState() const {
    // Each modifier is looked up by name in the effective mask; with no keymap every one reads as
    // inactive.
    const auto active = [this](const char* name) {
        return keys_ &&
               xkb_state_mod_name_is_active(keys_.get(), name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    return desktop::ShiftMask(active(XKB_MOD_NAME_SHIFT), active(XKB_MOD_NAME_CTRL),
                              active(XKB_MOD_NAME_ALT));
}

}  // namespace kiv::wayland
