#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>
#include <memory>

struct xcb_connection_t;
struct _XCBKeySymbols;

namespace kiv::qt {

// Every key pressed or released on the X display, by XInput 2's raw events, which reach a client
// whatever holds the key: a key that the window manager or another program binds (a passive
// grab) never comes to the focused window, and would otherwise neither end the saver nor be
// waited for.
class X11RawKeys final : public QAbstractNativeEventFilter {
  public:
    // `keycode` is X's; `keysym` the key's symbol without modifiers, for a pressed key.
    using OnKey = std::function<void(std::uint32_t keycode, std::uint32_t keysym, bool pressed)>;

    // Null where the application is not on X11 or its server lacks XInput 2.
    static std::unique_ptr<X11RawKeys> Watch(OnKey onKey);
    ~X11RawKeys() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    X11RawKeys(xcb_connection_t* connection, std::uint8_t opcode, OnKey onKey);

    xcb_connection_t* connection_;
    std::uint8_t opcode_;
    OnKey onKey_;
    _XCBKeySymbols* symbols_;
};

}  // namespace kiv::qt
