#pragma once

#include <xcb/xcb.h>

#include <QByteArray>

namespace kiv {

// The X event behind one of Qt's native events, if it is an X event of the given type (the
// top bit of the type only says that another client sent it).
template <typename Event>
const Event* XcbEventOf(const QByteArray& eventType, void* message, std::uint8_t type) {
    if (eventType != "xcb_generic_event_t") return nullptr;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    return (event->response_type & 0x7F) == type ? static_cast<const Event*>(message) : nullptr;
}

}  // namespace kiv
