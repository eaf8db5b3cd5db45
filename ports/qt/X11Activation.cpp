/*
 * Brings a window forward by talking to the X server over XCB: one call asks the window manager
 * through an EWMH client message, one asks the server which window has the focus, and one sets the
 * focus directly. Atoms are interned by waiting for the server's reply.
 */
#include "ports/qt/X11Activation.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kiv::qt {
namespace {

constexpr std::uint32_t kSourcePager = 2;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    // A failed intern yields XCB_NONE, on which AskToActivate sends nothing.
    if (!reply) return XCB_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

}  // namespace

void AskToActivate(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(connection, "_NET_ACTIVE_WINDOW");
    if (message.type == XCB_NONE) return;
    message.data.data32[0] = kSourcePager;
    message.data.data32[1] = XCB_CURRENT_TIME;
    message.data.data32[2] = XCB_NONE;  // no window of ours is active
    // Sent to the root with these masks so that the window manager, which selects substructure
    // redirection there, receives the request.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    // Flushed so the request leaves at once, ahead of any wait for the focus.
    xcb_flush(connection);
}

bool HasInputFocus(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!reply) return false;
    const bool has = reply->focus == window;
    std::free(reply);
    return has;
}

void TakeInputFocus(xcb_connection_t* connection, xcb_window_t window) {
    // POINTER_ROOT: should the window stop being viewable, the focus reverts to the window under
    // the pointer.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

}  // namespace kiv::qt
