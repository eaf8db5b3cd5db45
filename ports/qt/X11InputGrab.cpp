/*
 * Detects another client's keyboard or pointer grab by trying a grab of our own on the root:
 * keyboard first, then pointer. Whatever the server grants is released at once, and the flush
 * sends that release without delay.
 */
#include "ports/qt/X11InputGrab.h"

#include <cstdlib>

namespace kiv::qt {
namespace {

// Whether the server refused our grab because of another client's; one it gave is let go.
template <typename GrabReply, typename Ungrab>
bool RefusedForAnother(GrabReply* reply, Ungrab ungrab) {
    if (!reply) return false;
    // FROZEN also counts: another client's grab has frozen the device. Other refusals, such as an
    // unviewable window, do not.
    const bool taken =
        reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED || reply->status == XCB_GRAB_STATUS_FROZEN;
    // Only a granted grab is ours to release.
    if (reply->status == XCB_GRAB_STATUS_SUCCESS) ungrab();
    std::free(reply);
    return taken;
}

bool KeyboardTaken(xcb_connection_t* connection, xcb_window_t root) {
    return RefusedForAnother(
        xcb_grab_keyboard_reply(connection,
                                xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr),
        [connection] { xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME); });
}

bool PointerTaken(xcb_connection_t* connection, xcb_window_t root) {
    return RefusedForAnother(
        xcb_grab_pointer_reply(
            connection,
            xcb_grab_pointer(connection, 0, root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                             XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
            nullptr),
        [connection] { xcb_ungrab_pointer(connection, XCB_CURRENT_TIME); });
}

}  // namespace

bool AnotherClientGrabsInput(xcb_connection_t* connection, xcb_window_t root) {
    // A taken keyboard skips the pointer probe.
    const bool taken = KeyboardTaken(connection, root) || PointerTaken(connection, root);
    xcb_flush(connection);  // the ungrab, at once
    return taken;
}

}  // namespace kiv::qt
